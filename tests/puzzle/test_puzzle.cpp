// The puzzle core: board access, turns as the board plays them, switches and gates, the ending,
// restarts, and the effects the scene applies.
#include <gtest/gtest.h>

#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarTime.h"
#include "frame/values/Debug.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "puzzle/components/NewElementMiniTutorial.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/creatures/SplasherGolem.h"
#include "puzzle/creatures/SplasherGolemProjectile.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/PuzzleTestSupport.h"

namespace {

using gftest::PuzzlePtr;
using gftest::TestPuzzle;
using Log = std::vector<std::string>;

// Records which overlay the ending asks for.
class OverlayRecorder : public eng::Ref {
public:
    OverlayRecorder() {
        auto* center = eng::NotificationCenter::getInstance();
        center->addObserver(this, GF_OBSERVER(OverlayRecorder::onEnd), Notifications::LAUNCH_END_PUZZLE_OVERLAY);
        center->addObserver(this, GF_OBSERVER(OverlayRecorder::onDefeat), Notifications::LAUNCH_DEFEAT_OVERLAY);
    }
    // Unregisters both observers before the object goes; a later post would otherwise call into
    // freed memory.
    ~OverlayRecorder() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    Log posts;

private:
    void onEnd(eng::Ref*) { posts.push_back("end"); }
    void onDefeat(eng::Ref*) { posts.push_back("defeat"); }
};

// A component whose turn lasts until the test lets it finish.
class SlowComponent : public PuzzleComponent {
public:
    // The turn given here is what getTurn reports, and the board uses it to decide in which
    // component turn this component takes part.
    explicit SlowComponent(int turn) : _turn(turn) {}
    void turnUpdate() override { ++turnUpdates; }
    void postTurnUpdate() override { ++postTurnUpdates; }
    // The board asks this again on each update during the component's turn, so a test ends the
    // turn by setting the flag.
    bool finishedUpdating() override { return finished; }
    int getTurn() override { return _turn; }
    int turnUpdates = 0, postTurnUpdates = 0;
    bool finished = false;

private:
    int _turn;
};

// A golem that steps one cell right in every creature turn.
class SteppingGolem : public Golem {
public:
    SteppingGolem() : Golem(Golem::Red, false) {}
    // Ignores the cell it is handed, so the golem's path is known in advance: from (4, 3) it goes
    // to (5, 3).
    void updateMovement(ZelbarGridPosition) override { position = position + ZelbarGridPosition(1, 0); }
};

class PuzzleCoreTest : public gftest::PuzzleTest {
protected:
    // An all-Empty board (no colours, no rocks), so only what a test adds is on it.
    PuzzlePtr emptyBoard() { return generated(new TestPuzzle(7, difficulty(0, 0, 0, 0))); }
};

TEST_F(PuzzleCoreTest, TilesOutsideTheBoardAreNullWithALogLine) {
    PuzzlePtr puzzle = emptyBoard();
    // The board has columns 0 to 8 and rows 0 to 6. The cells go one step past each of the four
    // sides, with a corner and a second cell on the left.
    const ZelbarGridPosition outside[] = {{-1, 0}, {0, -1}, {9, 0}, {0, 7}, {9, 7}, {-1, 3}};
    for (const ZelbarGridPosition& cell : outside) {
        // A new capture for each cell, so the log line of one cell cannot satisfy the check of the
        // next.
        eng::LogCapture capture;
        EXPECT_EQ(puzzle->getTileAt(cell), nullptr) << cell.toString();
        EXPECT_TRUE(capture.contains("Assert failed: Attempting to return a tile")) << cell.toString();
    }
    EXPECT_NE(puzzle->getTileAt(8, 6), nullptr);
    EXPECT_EQ(puzzle->getTileAt(8, 6)->gridPosition, ZelbarGridPosition(8, 6));
}

TEST_F(PuzzleCoreTest, BoardOfEmptyTilesAtTheirPoints) {
    PuzzlePtr puzzle = emptyBoard();
    EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::EMPTY), PuzzleBoard::CELLS);
    // Tiles are 40 apart starting from (37, 15), so column 2 and row 3 give (117, 135).
    EXPECT_EQ(puzzle->getTileAt(2, 3)->getPoint(), eng::Vec2(37 + 80, 15 + 120));
    EXPECT_EQ(puzzle->getTurnsTaken(), 0);
    EXPECT_NE(puzzle->getTurnManager(), nullptr);
}

TEST_F(PuzzleCoreTest, SeedMinusOneDrawsItsSeedFromTheClock) {
    // The clock stands still, so the two puzzles cannot fall on either side of a change of second
    // and draw different seeds.
    ZelbarTime::setClockSource([] { return int64_t(1234567) * 1000; });
    PuzzlePtr first = generated(new TestPuzzle(Puzzle::RANDOM_SEED, difficulty(0.5f, 0, 0.5f, 0)));
    PuzzlePtr second = generated(new TestPuzzle(Puzzle::RANDOM_SEED, difficulty(0.5f, 0, 0.5f, 0)));
    // Takes the fixed clock away again, so that later tests do not run on it.
    ZelbarTime::setClockSource({});
    EXPECT_NE(first->getSeed(), Puzzle::RANDOM_SEED);
    EXPECT_EQ(first->getSeed(), second->getSeed());  // the same second gives the same board
    EXPECT_EQ(gftest::boardPicture(*first), gftest::boardPicture(*second));
}

TEST_F(PuzzleCoreTest, APuzzleWithoutADifficultyMakesAndFreesItsOwn) {
    const int liveBefore = Debug::NB_GAME_OBJECTS;
    {
        auto* puzzle = new TestPuzzle(3, nullptr);
        puzzle->generate();
        ASSERT_NE(puzzle->getDifficulty(), nullptr);
        const PuzzleDifficulty& made = *puzzle->getDifficulty();  // blue only, by a plain draw
        EXPECT_EQ(made.getTotalDifficulty(), made.blue);
        EXPECT_EQ(made.danger + made.rocks + made.voidEl, 0.0f);
        puzzle->release();
    }
    // Generating a board can leave autoreleased objects waiting in the pool. They have to go
    // before the live count can match the one taken at the start.
    drainPool();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, liveBefore);
    // The second way to a difficulty of its own: nothing is generated, and getDifficulty makes one
    // when asked. It must be freed with the puzzle as well.
    auto* asked = new TestPuzzle(3, nullptr);
    EXPECT_EQ(asked->getDifficulty()->getTotalDifficulty(), 0.0f);  // made on request, all zero
    asked->release();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, liveBefore);
}

TEST_F(PuzzleCoreTest, AGivenDifficultyIsNeverFreedByThePuzzle) {
    // The puzzle lives just inside the braces below, so the value is read after its end; had the
    // puzzle freed the difficulty, that read would touch freed memory.
    PuzzleDifficulty* mine = difficulty(0.5f, 0, 0.5f, 0);
    { PuzzlePtr puzzle = generated(new TestPuzzle(3, mine)); }
    EXPECT_EQ(mine->red, 0.5f);  // still ours: the fixture frees it
}

TEST_F(PuzzleCoreTest, AFullPhaseWithNothingOnTheBoardPassesWithinOneEndOfTurn) {
    PuzzlePtr puzzle = emptyBoard();
    Log log;
    auto* recorder = new gftest::TurnRecorder("r", &log);
    puzzle->getTurnManager()->beginFirstTurn();
    // With no creature and no component to wait for, each turn ends as soon as it starts. The
    // whole round therefore runs inside this one call, and no frame is needed.
    puzzle->endPlayerTurn();
    // Turn and phase are static members, shared by all puzzles and not stored per board. That is
    // why the tests reading them call beginFirstTurn on their own puzzle first.
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);
    EXPECT_EQ(PuzzleTurnManager::_currentPhase, 1);
    EXPECT_EQ(puzzle->getTurnsTaken(), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:TS:Golem"), 1);
    recorder->release();
}

TEST_F(PuzzleCoreTest, AComponentTurnWaitsForItsComponentsAndSkipsOthers) {
    PuzzlePtr puzzle = emptyBoard();
    auto* slow = new SlowComponent(PuzzleTurnManager::Component_P2);
    auto* other = new SlowComponent(PuzzleTurnManager::Component_P3);
    // Already finished, so this component cannot hold up its turn once the round gets there; the
    // first one alone decides how long the wait is.
    other->finished = true;
    puzzle->addComponent(slow);
    puzzle->addComponent(other);
    puzzle->getTurnManager()->beginFirstTurn();
    puzzle->endPlayerTurn();

    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Component_P2);
    EXPECT_EQ(slow->turnUpdates, 1);
    // The post-turn call comes right after the turn call, without waiting for the component to
    // finish. The wait concerns the step to the next turn alone.
    EXPECT_EQ(slow->postTurnUpdates, 1);
    EXPECT_EQ(other->turnUpdates, 0);
    // An update with the component unfinished changes nothing: the turn stays where it is.
    puzzle->update(gftest::FRAME);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Component_P2);

    slow->finished = true;
    // One update is enough for the rest of the round: it ends this turn, runs the other
    // component's turn, which is finished at once, and arrives at the player's.
    puzzle->update(gftest::FRAME);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);
    EXPECT_EQ(other->turnUpdates, 1);
    slow->release();
    other->release();
}

TEST_F(PuzzleCoreTest, TheCreatureTurnWaitsAQuarterOfAMoveThenEnds) {
    PuzzlePtr puzzle = emptyBoard();
    auto* golem = new SteppingGolem();
    puzzle->addCreatureToPuzzle(golem, {4, 3});
    // The puzzle keeps its own reference, so the test can give up the one from new and still use
    // the pointer while the puzzle lives.
    golem->release();
    EXPECT_EQ(golem->indexInArray, 0);
    puzzle->getTurnManager()->beginFirstTurn();
    puzzle->endPlayerTurn();

    // The grid position changes at once, while the visible move takes time. The rules already see
    // the golem on its new cell although it still counts as moving.
    EXPECT_EQ(golem->getGridPosition(), ZelbarGridPosition(5, 3));
    EXPECT_TRUE(puzzle->areCreaturesMoving());
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);
    // 0.5 s moves: the turn may end after 0.125 s of frames.
    gftest::stepFrames(7);
    // Whether the turn may end is decided in update. Seven frames stay below 0.125 s and the turn
    // goes on; two more pass it, and the next update ends the turn.
    puzzle->update(gftest::FRAME);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);
    gftest::stepFrames(2);
    puzzle->update(gftest::FRAME);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);
}

TEST_F(PuzzleCoreTest, ASplashSpraysFourWaysAndTheCreatureTurnWaitsForIt) {
    PuzzlePtr puzzle = emptyBoard();
    auto* splasher = new SplasherGolem(Golem::Blue);
    splasher->tileType = PuzzleTileTypes::WATER;
    puzzle->addCreatureToPuzzle(splasher, {4, 3});
    splasher->release();
    // The capsule lives on the stack. That is enough because the post is handled before it
    // returns, as the four projectiles counted on the following line show.
    ZelbarCapsule<SplasherGolem*> capsule(splasher);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SPAWN_SPLASHER_PROJECTILE, &capsule);
    ASSERT_EQ(puzzle->getProjectiles().size(), 4u);
    // The sprays are compared by index, so the order in which they are created is part of the
    // check.
    const ZelbarEnums::directions order[] = {ZelbarEnums::UP, ZelbarEnums::RIGHT, ZelbarEnums::LEFT, ZelbarEnums::DOWN};
    for (int i = 0; i < 4; ++i) {
        auto* spray = static_cast<SplasherGolemProjectile*>(puzzle->getProjectiles()[i]);
        EXPECT_EQ(spray->direction, order[i]);
        EXPECT_EQ(spray->startCell, ZelbarGridPosition(4, 3));
        EXPECT_EQ(spray->tileType, PuzzleTileTypes::WATER);
    }
    // A stationary creature would let the turn end after one frame. With the golem out of the way
    // like this, nothing but the sprays can still hold the turn after two.
    splasher->isStationary = true;
    puzzle->getTurnManager()->beginFirstTurn();
    puzzle->endPlayerTurn();
    gftest::stepFrames(2);
    puzzle->update(gftest::FRAME);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);  // the sprays still fly
}

TEST_F(PuzzleCoreTest, AStationaryCreatureEndsItsTurnOnTheNextFrame) {
    PuzzlePtr puzzle = emptyBoard();
    auto* golem = new Golem(Golem::Blue, true);
    puzzle->addCreatureToPuzzle(golem, {4, 3});
    golem->release();
    puzzle->getTurnManager()->beginFirstTurn();
    puzzle->endPlayerTurn();
    // Even a creature that does not move keeps the turn open past endPlayerTurn; an empty board
    // would be back at the player's turn here.
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);
    gftest::stepFrames(1);
    puzzle->update(gftest::FRAME);
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);
}

TEST_F(PuzzleCoreTest, SolvingAndDefeatAskForTheirOverlaysARetreatForNone) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*end)(Puzzle&);
        Log posts;
        PuzzleOutcome::Result result;
    };
    const Case cases[] = {
        {"solve", [](Puzzle& p) { p.solvePuzzle(); }, {"end"}, PuzzleOutcome::SOLVED},
        {"retreat", [](Puzzle& p) { p.retreatFromPuzzle(); }, {}, PuzzleOutcome::RETREATED},
        {"defeat", [](Puzzle& p) { p.defeatPlayer(PuzzleOutcome::OUT_OF_TIME); }, {"defeat"}, PuzzleOutcome::DEFEATED},
    };
    for (const Case& c : cases) {
        PuzzlePtr puzzle = emptyBoard();
        // Each case has its own puzzle and its own recorder, released before the next case, so its
        // posts belong to one ending.
        auto* overlays = new OverlayRecorder();
        c.end(*puzzle);
        EXPECT_EQ(overlays->posts, c.posts) << c.name;
        EXPECT_EQ(puzzle->getOutcome().result, c.result) << c.name;
        EXPECT_TRUE(puzzle->hasEnded()) << c.name;
        overlays->release();
    }
}

TEST_F(PuzzleCoreTest, OnlyTheFirstDefeatCountsAndRecordsTheTileUnderThePlayer) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(2, 2)->setType(PuzzleTileTypes::FOG);
    puzzle->setPlayerPosition({2, 2});
    auto* overlays = new OverlayRecorder();
    puzzle->defeatPlayer(PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE);
    // The second defeat must neither post another overlay nor replace the cause: the log keeps one
    // entry and the first cause stands.
    puzzle->defeatPlayer(PuzzleOutcome::DEFEATED_BY_CREATURE);
    EXPECT_EQ(overlays->posts, Log{"defeat"});
    EXPECT_EQ(puzzle->getOutcome().causeOfDefeat, PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE);
    EXPECT_EQ(puzzle->getOutcome().tileTypeUnderPlayer, PuzzleTileTypes::FOG);
    EXPECT_EQ(puzzle->getOutcome().endSting, PuzzleOutcome::DEFEAT_STING);
    overlays->release();
}

TEST_F(PuzzleCoreTest, AnEndedPuzzleIgnoresTurnStarts) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTurnManager()->beginFirstTurn();
    puzzle->solvePuzzle();
    // On a live empty board this same call would run the whole round and come back to the player's
    // turn. Here the turn manager moves on to the creature turn, and the board no longer answers.
    puzzle->endPlayerTurn();
    // The creature turn is not ended by the board any more.
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Golem);
}

// Which mini tutorial a board gets, from the progress flags and the colours on it.
TEST_F(PuzzleCoreTest, TheMiniTutorialFollowsTheProgressFlags) {
    struct Flags {
        bool showRed, showYellow, showCantSolve, usedAnotherColour;
    };
    // The fields from tutorials on are expectations. The element and newPower are compared only
    // when a tutorial is expected, so they are fillers in the rows with 0; hintLeft is the
    // can't-solve flag after generating.
    struct Case {
        const char* name;
        Flags flags;
        float red, yellow;
        int tutorials;
        PuzzleTileTypes::Type element;
        bool newPower;
        bool hintLeft;
    };
    using F = Flags;
    // A power tutorial needs its colour on the board. With red armed and red at 0.5 the board gets
    // an EARTH tutorial marked as a new power; with red at 0 it gets the can't-solve hint, also
    // EARTH but not marked. The hint needs another colour too: with red and yellow both 0 nothing
    // is made, and its flag stays set for a later board.
    const Case cases[] = {
        {"red armed", F{true, false, true, false}, 0.5f, 0.5f, 1, PuzzleTileTypes::EARTH, true, false},
        {"red armed, no red", F{true, false, true, false}, 0, 0.5f, 1, PuzzleTileTypes::EARTH, false, false},
        {"yellow armed", F{false, true, true, false}, 0.5f, 0.5f, 1, PuzzleTileTypes::LIGHT, true, false},
        {"other colour used", F{true, true, false, true}, 0.5f, 0.5f, 0, PuzzleTileTypes::UNDEFINED, false,
         false},
        {"hint only", F{false, false, true, false}, 0, 0.5f, 1, PuzzleTileTypes::EARTH, false, false},
        {"hint, water only", F{false, false, true, false}, 0, 0, 0, PuzzleTileTypes::UNDEFINED, false, true},
    };
    GameSaves::isNewGame = true;
    StateManager::createInstance(nullptr);
    StateManager& progress = *StateManager::_instance;
    for (const Case& c : cases) {
        // All four flags are written for every case, because generating a board can clear the hint
        // flag and the state object is shared by the whole loop.
        progress.showRedMiniTutorial = c.flags.showRed;
        progress.showYellowMiniTutorial = c.flags.showYellow;
        progress.showCantSolveMiniTutorial = c.flags.showCantSolve;
        progress.hasUsedAnotherColorPiece = c.flags.usedAnotherColour;
        auto* puzzle = new TestPuzzle(4, difficulty(c.red, c.yellow, 0.5f, 0));
        PuzzlePtr held = generated(puzzle);
        std::vector<NewElementMiniTutorial*> tutorials;
        // A board may carry other components too, so the cast picks out the mini tutorials before
        // they are counted.
        for (PuzzleComponent* component : puzzle->getComponents())
            if (auto* tutorial = dynamic_cast<NewElementMiniTutorial*>(component)) tutorials.push_back(tutorial);
        ASSERT_EQ(int(tutorials.size()), c.tutorials) << c.name;
        if (c.tutorials) {
            EXPECT_EQ(tutorials[0]->element, c.element) << c.name;
            EXPECT_EQ(tutorials[0]->isNewPower, c.newPower) << c.name;
        }
        EXPECT_EQ(progress.showCantSolveMiniTutorial, c.hintLeft) << c.name;
    }
    GameSaves::isNewGame = false;
    // The instance is global, and the next test requires that there is none.
    StateManager::resetInstance();
}

TEST_F(PuzzleCoreTest, WithoutARunningGameThereIsNoMiniTutorial) {
    ASSERT_EQ(StateManager::_instance, nullptr);
    // Both colours that could call for a tutorial are on this board, so the missing game state is
    // what keeps it without one.
    PuzzlePtr puzzle = generated(new TestPuzzle(4, difficulty(0.5f, 0.5f, 0, 0)));
    EXPECT_TRUE(puzzle->getComponents().empty());
}

// A kind that places creatures, and counts whether it was asked to.
class VillagePuzzle : public TestPuzzle {
public:
    using TestPuzzle::TestPuzzle;
    // Generating the board calls this hook only when creatures are allowed, so the counter shows
    // the decision itself, apart from how many golems found a place.
    void generateGolems() override {
        ++asked;
        generateGolemsRandomly(2);
    }
    int asked = 0;
};

TEST_F(PuzzleCoreTest, CreaturesComeToTheFirstVillageAndOnceAVillageWasVisited) {
    // No game state exists yet, so the first village gets its creatures whatever the progress
    // flags would say.
    auto* first = new VillagePuzzle(AuthoredPuzzleTypes::FIRST_VILLAGE, 3, PuzzleTypes::VILLAGE_ATTACK);
    PuzzlePtr village = generated(first);
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(village->getCreatures().size(), 2u);

    // An ordinary board, still without a game state: the hook is not called at all.
    auto* before = new VillagePuzzle(3, difficulty(0.5f, 0, 0.5f, 0.4f));
    PuzzlePtr early = generated(before);
    EXPECT_EQ(before->asked, 0);

    GameSaves::isNewGame = true;
    StateManager::createInstance(nullptr);
    GameSaves::isNewGame = false;
    StateManager::_instance->hasVisitedVillage = true;
    // The same seed and difficulty as the board above that got no creatures. What has changed is
    // the game state with its visited flag, so that is what lets them in.
    auto* after = new VillagePuzzle(3, difficulty(0.5f, 0, 0.5f, 0.4f));
    PuzzlePtr later = generated(after);
    EXPECT_EQ(after->asked, 1);
    EXPECT_EQ(later->getCreatures().size(), 2u);
    StateManager::resetInstance();
}

TEST_F(PuzzleCoreTest, OutcomeDefaults) {
    PuzzleOutcome outcome;
    EXPECT_EQ(outcome.result, PuzzleOutcome::RETREATED);
    EXPECT_TRUE(outcome.changesMapTile);
    EXPECT_EQ(outcome.newMapTileType, PuzzleOutcome::WORLD_TILE_EMPTY);
    outcome.setDefaultSolved();
    // Copied after the solved values were set, so the checks show that the copy carries them and
    // does not fall back to the defaults.
    PuzzleOutcome copy(outcome);
    EXPECT_EQ(copy.result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(copy.endSting, PuzzleOutcome::VICTORY_STING);
    EXPECT_FALSE(copy.changesMapTile);
    // Called on an outcome that was already set to solved, so it has to overwrite the victory
    // sting and not just rely on a fresh object.
    outcome.setDefaultRetreated();
    EXPECT_EQ(outcome.returnMode, PuzzleOutcome::PUT_BACK_IF_UNWALKABLE);
    EXPECT_EQ(outcome.endSting, PuzzleOutcome::NO_STING);
}

TEST_F(PuzzleCoreTest, HousesLostIsMinusOneWithoutHousesAtStart) {
    PuzzlePtr puzzle = emptyBoard();
    // -1 tells a board that never had houses from a village that has lost none, which gives 0.
    EXPECT_EQ(puzzle->getHousesLost(), -1);
    PuzzlePtr village = generated(new TestPuzzle(AuthoredPuzzleTypes::YOUR_VILLAGE, 5, PuzzleTypes::VILLAGE_ATTACK));
    EXPECT_EQ(village->getHousesAtStart(), 5);
    EXPECT_EQ(village->getHousesLost(), 0);
    // The cell holds one of the five houses. Losses are counted from what stands on the board now:
    // 5 at the start less 4 left gives 1.
    village->getTileAt(5, 5)->changeElement(PuzzleTileTypes::EARTH, false);
    EXPECT_EQ(village->getHousesLost(), 1);
}

// The first sanctuary floor: start bottom left, locks in the top corners, stairs up behind four
// gates that open once both locks have been stepped on.
TEST_F(PuzzleCoreTest, SteppingOnEveryLockOpensTheGates) {
    eng::FileUtils::getInstance()->addSearchPath(gftest::sourcePath("assets/AudioAssets"));
    AudioStatic::initSoundNow();
    // Counts the starts of the unlock sound in the journal since the audio began, so the result is
    // a running total and not the number since the last call.
    auto unlocks = [] {
        return AudioStatic::manager()->studioSystem()->journal().count("start event:/FX_Puzzle/FX_PillarUnlock");
    };
    auto* floor = new TestPuzzle(AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_1, 11);
    PuzzlePtr puzzle = generated(floor);
    EXPECT_EQ(puzzle->getPlayerStartSpot(), ZelbarGridPosition(0, 0));
    // The size is asserted because the next lines index into the list.
    ASSERT_EQ(puzzle->getSwitches().size(), 2u);
    EXPECT_EQ(puzzle->getSwitches()[0].cell, ZelbarGridPosition(0, 6));
    EXPECT_EQ(puzzle->getSwitches()[1].cell, ZelbarGridPosition(8, 6));
    EXPECT_EQ(puzzle->getTileAt(7, 1)->getType(), PuzzleTileTypes::STAIRS_UP);
    // The four direct neighbours of the stairs at (7, 1): left, right, above and below.
    const ZelbarGridPosition gates[] = {{6, 1}, {8, 1}, {7, 2}, {7, 0}};
    for (const ZelbarGridPosition& gate : gates) {
        ASSERT_EQ(puzzle->getTileAt(gate)->getType(), PuzzleTileTypes::GATE) << gate.toString();
        EXPECT_FALSE(puzzle->getTileAt(gate)->isWalkable());
    }
    puzzle->getTurnManager()->beginFirstTurn();

    // Standing on the lock does nothing yet; the switch is activated when the player's turn ends.
    // With one of two locks lit, the gates must stay shut.
    puzzle->setPlayerPosition({0, 6});
    puzzle->endPlayerTurn();
    EXPECT_EQ(floor->switchCalls, std::vector<int>{0});
    EXPECT_EQ(floor->allSwitchCalls, 0);
    EXPECT_FALSE(puzzle->getTileAt(6, 1)->isWalkable());

    puzzle->setPlayerPosition({8, 6});
    puzzle->endPlayerTurn();
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments;
    // the single-value list above needs none.
    EXPECT_EQ(floor->switchCalls, (std::vector<int>{0, 1}));
    EXPECT_EQ(floor->allSwitchCalls, 1);
    for (const ZelbarGridPosition& gate : gates) EXPECT_TRUE(puzzle->getTileAt(gate)->isWalkable()) << gate.toString();

    // One sound for each lock lit for the first time, two in all.
    EXPECT_EQ(unlocks(), 2u);

    // A lit switch stood on again is activated again, without the sound.
    puzzle->endPlayerTurn();
    EXPECT_EQ(floor->switchCalls, (std::vector<int>{0, 1, 1}));
    EXPECT_TRUE(puzzle->getSwitches()[1].lit);
    EXPECT_EQ(unlocks(), 2u);
    // Comes last because the sound count reads the journal through the audio manager.
    AudioStatic::shutdown();
}

TEST_F(PuzzleCoreTest, WithoutLocksTheGatesOpenAtTheFirstEndOfTurn) {
    PuzzlePtr puzzle = generated(new TestPuzzle(AuthoredPuzzleTypes::YELLOW_TUTORIAL_1, 2, PuzzleTypes::PATHFINDING));
    PuzzleTile* gate = puzzle->getTileAt(4, 4);
    ASSERT_EQ(gate->getType(), PuzzleTileTypes::GATE);
    EXPECT_FALSE(gate->isWalkable());
    puzzle->getTurnManager()->beginFirstTurn();
    // With no switches on the board there is none left to light, so the first end of turn already
    // counts as all lit.
    puzzle->endPlayerTurn();
    EXPECT_TRUE(gate->isWalkable());
    puzzle->closeAllGates();
    EXPECT_FALSE(gate->isWalkable());
}

TEST_F(PuzzleCoreTest, ARestartRebuildsTheSameBoard) {
    PuzzlePtr first = generated(new TestPuzzle(991, difficulty(0.4f, 0.2f, 0.3f, 0.6f, 0, 0, 0, 0.2f)));
    gftest::ItemTest::make(Item::Gold, 1);  // plain draws and other work in between change nothing
    // The clone takes over what the board was made from, not its finished tiles. It has to be
    // generated itself, and the comparisons below show that this gives the same result.
    PuzzlePtr again = generated(first->cloneAsNew());
    EXPECT_EQ(gftest::boardPicture(*again), gftest::boardPicture(*first));
    EXPECT_EQ(gftest::boardExtras(*again), gftest::boardExtras(*first));
    EXPECT_EQ(again->getPlayerStartSpot(), first->getPlayerStartSpot());
    EXPECT_EQ(again->getComponents().size(), first->getComponents().size());
}

TEST_F(PuzzleCoreTest, AnItemTypeWithoutAKindLeavesTheTileWithoutAnItem) {
    PuzzlePtr puzzle = emptyBoard();
    eng::LogCapture capture;
    puzzle->setItemAtTilePosition(3, 3, Item::CreatureGoal, 0);
    // The failed request leaves the tile as it was, and the same tile still accepts a proper item
    // afterwards.
    EXPECT_EQ(puzzle->getTileAt(3, 3)->getItemType(), Item::NoItem);
    EXPECT_EQ(puzzle->getTileAt(3, 3)->getItem(), nullptr);
    EXPECT_TRUE(capture.contains("No item of type 16"));
    puzzle->setItemAtTilePosition(3, 3, Item::Goal, 0);
    EXPECT_EQ(puzzle->getTileAt(3, 3)->getItemType(), Item::Goal);
    // The list holds the one goal, so the failed request before it did not register an exit.
    EXPECT_EQ(puzzle->getExitPositions_Grid(), (std::vector<ZelbarGridPosition>{{3, 3}}));
}

TEST_F(PuzzleCoreTest, InstabilitiesAroundThePlayerIncludeTheDiagonalsFromTheEntrance) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(0, 2)->setType(PuzzleTileTypes::WATER);  // ahead
    puzzle->getTileAt(0, 3)->setType(PuzzleTileTypes::EARTH);  // diagonally up
    puzzle->getTileAt(0, 1)->setType(PuzzleTileTypes::LIGHT);  // diagonally down
    puzzle->getTileAt(1, 2)->setType(PuzzleTileTypes::ROCKS);  // not an element
    // Column -1 is the entrance, one step left of the board. From there the cell ahead and its two
    // diagonals count, (0, 2), (0, 3) and (0, 1), which gives 3.
    EXPECT_EQ(puzzle->getNumInstabilitiesAroundPlayer({-1, 2}), 3);
    EXPECT_EQ(puzzle->getNumInstabilitiesAroundPlayer({-1, 0}), 1);  // only the Light above: none below row 0
    auto* golem = new Golem(Golem::Blue, true);
    puzzle->addCreatureToPuzzle(golem, {1, 1});
    golem->release();
    // On the board itself the diagonals no longer count: Light at (0, 1) and Earth at (0, 3) touch
    // (1, 2) by a corner and are left out. A creature of a colour counts like a tile.
    EXPECT_EQ(puzzle->getNumInstabilitiesAroundPlayer({1, 2}), 2);  // Water left, blue golem below
}

TEST_F(PuzzleCoreTest, OpenTilesAndTeleportTargetsLeaveOutWhatCannotBeEntered) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(4, 4)->setType(PuzzleTileTypes::GATE);   // up: immutable
    puzzle->getTileAt(3, 3)->setType(PuzzleTileTypes::ROCKS);  // left: open, rocks are not immutable
    auto* golem = new Golem(Golem::Red, true);
    puzzle->addCreatureToPuzzle(golem, {5, 3});  // right: taken
    golem->release();
    std::vector<ZelbarGridPosition> open;
    for (PuzzleTile* tile : puzzle->getOpenTilesAroundPlayer({4, 3})) open.push_back(tile->gridPosition);
    // The order is checked along with the cells. The gate above and the golem on the right are
    // missing; the rocks on the left stay in.
    EXPECT_EQ(open, (std::vector<ZelbarGridPosition>{{4, 2}, {3, 3}}));  // down, left

    const auto targets = puzzle->getPositionsOnGridAvailableForTeleportation({0, 0});
    EXPECT_EQ(targets.size(), size_t(PuzzleBoard::CELLS - 3));  // not (0, 0), the gate or the rocks
    EXPECT_FALSE(Puzzle::isPositionListedInVector(4, 4, targets));
    // A creature's cell remains a teleport target although it is not an open tile; the two lists
    // follow different rules.
    EXPECT_TRUE(Puzzle::isPositionListedInVector(5, 3, targets));
}

TEST_F(PuzzleCoreTest, OpenPathsReachWhatTheWalkableGroundJoins) {
    PuzzlePtr puzzle = emptyBoard();
    // A wall of water over the full height of column 3 cuts the board in two, with no gap to slip
    // through.
    for (int row = 0; row < PuzzleBoard::ROWS; ++row) puzzle->getTileAt(3, row)->setType(PuzzleTileTypes::WATER);
    puzzle->calculateOpenPaths({0, 0});
    EXPECT_TRUE(puzzle->getTileAt(2, 6)->reachable);
    EXPECT_FALSE(puzzle->getTileAt(3, 3)->reachable);
    // This tile is empty and could be walked on, but no path leads to it from (0, 0); being
    // walkable is not enough to be reachable.
    EXPECT_FALSE(puzzle->getTileAt(4, 0)->reachable);
}

TEST_F(PuzzleCoreTest, TheBalanceCrystalBalancesTheRingButNotRocksHousesOrTheCentre) {
    PuzzlePtr puzzle = emptyBoard();
    const ZelbarGridPosition center{4, 3};
    puzzle->getTileAt(center)->setType(PuzzleTileTypes::WATER);
    puzzle->getTileAt(5, 3)->setType(PuzzleTileTypes::WATER);
    puzzle->getTileAt(3, 4)->setType(PuzzleTileTypes::FOG);
    puzzle->getTileAt(4, 4)->setType(PuzzleTileTypes::ROCKS);
    puzzle->getTileAt(5, 2)->setType(PuzzleTileTypes::HOUSE);
    // The ring includes the diagonals: the fog at (3, 4) and the house at (5, 2) touch the centre
    // by a corner, and the fog is cleared.
    puzzle->onBalanceCrystalUsed(center);
    EXPECT_EQ(puzzle->getTileAt(center)->getType(), PuzzleTileTypes::WATER);
    EXPECT_EQ(puzzle->getTileAt(5, 3)->getType(), PuzzleTileTypes::EMPTY);
    EXPECT_EQ(puzzle->getTileAt(3, 4)->getType(), PuzzleTileTypes::EMPTY);
    EXPECT_EQ(puzzle->getTileAt(4, 4)->getType(), PuzzleTileTypes::ROCKS);
    EXPECT_EQ(puzzle->getTileAt(5, 2)->getType(), PuzzleTileTypes::HOUSE);
}

// Each tile of the kind takes its own plain draw: about half the rocks turn to water, about a
// fifth of the fog blows away, and nothing else changes.
TEST_F(PuzzleCoreTest, TsunamiAndFreshWindsChangeSomeTilesOfTheirKindOnly) {
    PuzzlePtr puzzle = emptyBoard();
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row)
            puzzle->getTileAt(column, row)->changeElement(row < 3 ? PuzzleTileTypes::ROCKS : PuzzleTileTypes::FOG, false);
    }
    puzzle->getTileAt(4, 6)->changeElement(PuzzleTileTypes::EARTH, false);
    // Rows 0 to 2 give 27 rocks. Rows 3 to 6 give 36 tiles, one of them turned to Earth, so 35
    // fog.
    const int rocks = puzzle->getNumRocks(), fog = puzzle->numTiles(PuzzleTileTypes::FOG);
    puzzle->onTsunamiWaveUsed();
    const int water = puzzle->numTiles(PuzzleTileTypes::WATER);
    // The draws differ from run to run, so the limits are wide: of 27 rocks between 6 and 26 may
    // turn, with about 13 expected.
    EXPECT_GT(water, rocks / 5);
    EXPECT_LT(water, rocks);
    // Each rock is either still there or has become water; none may vanish into another type.
    EXPECT_EQ(puzzle->getNumRocks() + water, rocks);
    puzzle->onFreshWindsUsed();
    const int cleared = fog - puzzle->numTiles(PuzzleTileTypes::FOG);
    EXPECT_GT(cleared, 0);
    // Of 35 fog tiles at most 16 may go, with about 7 expected.
    EXPECT_LT(cleared, fog / 2);
    // The board had no empty tile before, so the empty ones are exactly those where the fog went.
    EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::EMPTY), cleared);
    EXPECT_EQ(puzzle->getTileAt(4, 6)->getType(), PuzzleTileTypes::EARTH);
}

TEST_F(PuzzleCoreTest, StunningAListStunsOnlyThoseCellsAnEmptyListStunsAll) {
    PuzzlePtr puzzle = emptyBoard();
    auto* a = new Golem(Golem::Red, false);
    auto* b = new Golem(Golem::Blue, false);
    puzzle->addCreatureToPuzzle(a, {1, 1});
    puzzle->addCreatureToPuzzle(b, {2, 2});
    puzzle->stunCreatures(2, {{2, 2}});
    EXPECT_FALSE(a->isStunned);
    EXPECT_TRUE(b->isStunned);
    puzzle->stunCreatures(1, {});
    EXPECT_TRUE(a->isStunned);
    // Stuns add up and do not replace each other: 2 turns from the list and 1 from the call for
    // all make 3.
    EXPECT_EQ(b->stunnedTurns, 3);
    a->release();
    b->release();
}

TEST_F(PuzzleCoreTest, RandomGolemsAvoidTheStartRocksAndOtherCreatures) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(0, 0)->setType(PuzzleTileTypes::ROCKS);
    // The start lies at column -1, off the board, so the cell to be kept free is the one the
    // player enters first, (0, 1).
    puzzle->setPlayerStartSpot(-1, 1);
    auto* first = new Golem(Golem::Red, true);
    puzzle->addCreatureToPuzzle(first, {0, 2});
    first->release();
    // Asks for as many golems as there are cells, more than can find a place. Every allowed cell
    // is filled, so a forbidden cell wrongly let in would show in the count.
    puzzle->generateGolemsRandomly(PuzzleBoard::CELLS, {{0, 3}});
    // Every cell but the start's (0, 1), the excluded (0, 3), the rocks (0, 0) and (0, 2).
    EXPECT_EQ(puzzle->getCreatures().size(), size_t(PuzzleBoard::CELLS - 4 + 1));
    for (const ZelbarGridPosition& taken :
         {ZelbarGridPosition(0, 0), ZelbarGridPosition(0, 1), ZelbarGridPosition(0, 3)}) {
        // Starts at 1 because index 0 is the golem placed by hand, which stands where the test put
        // it.
        for (size_t i = 1; i < puzzle->getCreatures().size(); ++i)
            EXPECT_FALSE(puzzle->getCreatures()[i]->getGridPosition() == taken) << taken.toString();
    }
}

}  // namespace
