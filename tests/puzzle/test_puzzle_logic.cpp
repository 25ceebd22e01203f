// The puzzle controller: whole puzzles played as the scene plays them (taps, drawn pieces,
// walks on the frame clock, the end overlays, the resolution), the entrance, the board check's
// defeats, currents, and the resolution of each kind of outcome into the game.
#include <gtest/gtest.h>

#include "frame/kit/Create.h"
#include "frame/util/GameRandom.h"
#include "game/state/DebugFlags.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/kinds/GatePuzzle.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"

namespace {

using gftest::Posts;

// Columns 4 and 5 are a wall of water; everything else is open.
const std::vector<std::string> WALLED = {
    "....BB...", "....BB...", "....BB...", "....BB...", "....BB...", "....BB...", "....BB...",
};
// The block spans both water columns in rows 0 and 1, so one piece opens a way through the wall. A
// piece over column 4 alone would still leave column 5 closed.
const std::vector<std::pair<int, int>> BREACH = {{4, 0}, {5, 0}, {4, 1}, {5, 1}};

// The played-through test compares its log with exact lists, so these names decide what can break
// it. The defeat and run-away posts are in no expected list there: they are listened for so that a
// stray one shows up as a mismatch. Adding a name here may mean extending those lists.
const std::vector<const char*> FLOW = {
    Notifications::PLAYER_ACTION_ENDED, Notifications::TRIGGER_END_OF_PLAYER_TURN, Notifications::LATE_TURN_ENDED,
    Notifications::LAUNCH_END_PUZZLE_OVERLAY, Notifications::LAUNCH_DEFEAT_OVERLAY, Notifications::ENTRANCE_REACHED,
    Notifications::RUN_AWAY_BUTTON_TAPPED, Notifications::GOAL_REACHED};

class PuzzleLogicTest : public gftest::PuzzleLogicTest {
protected:
    // A map puzzle on the walled board, its goal where the generation put it.
    MapPathfindingPuzzle* walledPuzzle(int pieces) {
        // The order matters: the game has to exist before a puzzle is launched into it, and the
        // board is painted after the launch because it is the launched puzzle's tiles that get
        // overwritten.
        startGame(pieces);
        auto* map = launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
        paintBoard(WALLED);
        // Fills the toolbox with one shape, so that a test can place the square BREACH whichever
        // piece comes up.
        fillWith(std::vector<ZelbarEnums::TETRIS_SHAPES>(size_t(pieces), ZelbarEnums::SHAPE_2));
        return map;
    }
    ZelbarGridPosition goal() const {
        // Only for a path-finding puzzle: with any other kind the cast gives null and the call
        // fails on it.
        return dynamic_cast<PathfindingPuzzle*>(current())->getGoalTile()->gridPosition;
    }
    // Taps, then runs frames until the walk is over; the frames it took.
    int walkTo(int column, int row) {
        // A refused tap starts no walk, so the loop is skipped and the result is 0. The limit of
        // 600 frames keeps a walk that never ends from hanging the run; at 6 frames a step it
        // still leaves room for 100 steps.
        tapCell(column, row);
        int frames = 0;
        while (logic->isWalking() && frames < 600) {
            // The local counter hides the fixture's method of the same name, hence the explicit
            // this.
            this->frames(1);
            ++frames;
        }
        return frames;
    }
    static std::string voice(AudioManager::Event event) { return AudioManager::eventPath(event); }
};

TEST_F(PuzzleLogicTest, APuzzleIsPlayedFromItsStartToItsWin) {
    Posts posts(FLOW);  // before the controller, so the log keeps the order of the posts
    walledPuzzle(2);
    const WorldTile::TileType tileType = mapTile()->getType();
    // Starting and launching may already have saved, so the count is taken here and compared at
    // the end instead of being expected to be zero.
    const int savesBefore = story->saves;
    const ZelbarGridPosition start = current()->getPlayerStartSpot();
    // Column -1 lies just left of the board. The walk to column 2 therefore takes three steps:
    // into columns 0, 1 and 2.
    ASSERT_EQ(start.x, -1);
    ASSERT_EQ(playerCell(), start);
    tile(2, start.y)->setItem(Item::Gold, 5);
    tile(2, start.y)->placeItemNode();
    drainPool();
    posts.posts.clear();
    beginPuzzle();

    // A walk along the row picks up the gold and ends the turn.
    walkTo(2, start.y);
    EXPECT_EQ(playerCell(), ZelbarGridPosition(2, start.y));
    // Picked-up gold is held apart as collected gold during the puzzle. It becomes the player's
    // own when the win is resolved, where the 5 moves from one count to the other.
    EXPECT_EQ(player->getInventory()->getCollectedGold(), 5);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"Player Action Ended", "Trigger End of Player Turn",
                                                     "Late Turn Ended", "Late Turn Ended", "Late Turn Ended",
                                                     "Late Turn Ended", "Late Turn Ended"}));
    EXPECT_EQ(PuzzleTurnManager::_currentTurn, PuzzleTurnManager::Player);

    // The wall keeps the goal out of reach: the token shakes and says no.
    posts.posts.clear();
    // Both logs are emptied so that the empty list and the count of one below speak for this tap
    // alone.
    journal().clear();
    tapCell(goal().x, goal().y);
    EXPECT_FALSE(logic->isWalking());
    // A refused tap does not end the action, so it costs the player no turn.
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(started(voice(AudioManager::FX_PlyrM_MoveNo)), 1u);

    // A piece breaches the wall at the bottom; the board check floods the new way.
    EXPECT_EQ(toolbox->getPiecesLeft(), 2);
    placePiece(BREACH);
    EXPECT_EQ(toolbox->getPiecesLeft(), 1);
    EXPECT_EQ(tile(4, 0)->getType(), PuzzleTile::EMPTY);
    EXPECT_TRUE(tile(goal().x, goal().y)->reachable);

    // Drops whatever the placed piece has posted, leaving the walk to the goal by itself.
    posts.posts.clear();
    walkTo(goal().x, goal().y);
    EXPECT_EQ(playerCell(), goal());
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    // Reaching the goal is reported between the end of the action and the end of the turn. Where
    // the first walk ran through five late turn ends before the player's turn came back, here one
    // is followed by the overlay.
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"Player Action Ended", "Goal Reached",
                                                     "Trigger End of Player Turn", "Late Turn Ended",
                                                     "Launch End Puzzle Overlay"}));

    // The end overlay: the pop-ins fold away and the experience comes from the one piece left;
    // then its closing resolves.
    current()->animatePuzzleAtStart(player);
    // The start animation above supplies the pop-in; without one, at(0) would throw. The pointer
    // has to be taken before the overlay, because the manager's list is empty afterwards while the
    // folding pop-in is still to be looked at.
    PuzzleNarrativePopIn* hint = current()->getPopInManager()->getNarrativePopIns().at(0);
    logic->onEndPuzzleOverlay();
    EXPECT_TRUE(hint->destroying);
    EXPECT_TRUE(current()->getPopInManager()->getNarrativePopIns().empty());
    EXPECT_EQ(player->lastPuzzlePieceCount, 2) << "the piece left and the one more every path-finding win counts";
    const int xp = player->lastPuzzleXp;
    EXPECT_GT(xp, 0);
    // A fresh player given the same experience works out the expected level, so the test need not
    // repeat the level thresholds. This holds as long as the game's player also begins with the
    // starting experience and level.
    Player reference("Ref", Element::blue(), true, 2, 3, 1);
    reference.increaseXp(xp);
    logic->resolveEndOfPuzzle();

    EXPECT_EQ(player->getXp(), reference.getXp());
    EXPECT_EQ(player->getLevel(), reference.getLevel());
    EXPECT_EQ(player->getInventory()->getGold(), 5);
    EXPECT_EQ(player->getInventory()->getCollectedGold(), 0);
    EXPECT_EQ(player->lastPuzzleXp, 0);
    // After a win nothing is left to restore, so the copy of the inventory made at the start of
    // the puzzle is emptied. A defeat on a random board puts that copy back instead.
    EXPECT_TRUE(player->getInventory()->getBackup(GameManager::PUZZLE_START_BACKUP).empty());
    EXPECT_EQ(StateManager::_instance->solvedPuzzleCount, 1);
    EXPECT_TRUE(mapTile()->isSolved());
    // An ordinary win marks the tile as solved and keeps its type; a new type needs an outcome
    // that asks for it.
    EXPECT_EQ(mapTile()->getType(), tileType);
    EXPECT_EQ(story->saves, savesBefore) << "no save outside the tutorial";
    EXPECT_EQ(story->triggersChecked, std::vector<StoryTrigger::Type>{StoryTrigger::ON_PUZZLE_ENDED});
    EXPECT_EQ(story->scenes, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::MAP});
    EXPECT_EQ(story->fades, std::vector<float>{0.3f});
}


// --- walking ---

// Each step sets the cell at once and slides the token for 0.1 s of frame time; the turn ends
// when the last slide has ended.
TEST_F(PuzzleLogicTest, AWalkTakesATenthOfASecondAStepOnTheFrameClock) {
    Posts posts({Notifications::TRIGGER_END_OF_PLAYER_TURN});
    walledPuzzle(2);
    logic->movePlayerOneStep({0, 3}, 0, false);  // an instant placement calls nothing back
    EXPECT_FALSE(logic->isWalking());
    beginPuzzle();
    // Run after the placement, so that the reachable tiles are worked out from {0, 3} and not from
    // the start spot.
    logic->updateReachableTiles();
    tapCell(3, 3);
    // The first entry is read after the tap, and a step sets the cell before its slide, so it
    // already holds {1, 3} and not {0, 3}. The later entries come when a slide ends and the next
    // step begins: {2, 3} at frame 6 and {3, 3} at frame 12. The last slide then runs to frame 18
    // without another change of cell.
    std::vector<std::pair<int, ZelbarGridPosition>> changes{{0, playerCell()}};
    int frame = 0;
    while (logic->isWalking() && frame < 120) {
        frames(1);
        ++frame;
        if (!(playerCell() == changes.back().second)) changes.push_back({frame, playerCell()});
    }
    const std::vector<std::pair<int, ZelbarGridPosition>> expected = {{0, {1, 3}}, {6, {2, 3}}, {12, {3, 3}}};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(frame, 18);
    EXPECT_EQ(posts.posts, std::vector<std::string>{"Trigger End of Player Turn"});
    // The board begins at (37, 15) and a cell is 40 wide, so cell {3, 3} puts the node at x = 37 +
    // 120 + 20 = 177, the middle of the column, and y = 15 + 120 = 135, the lower edge of the row.
    // The inner node must be back at zero, or the token would be drawn beside its cell.
    EXPECT_EQ(player->getNode()->getPosition(), eng::Vec2(37 + 3 * 40 + 20, 15 + 3 * 40));
    EXPECT_EQ(player->getInnerNode()->getPosition(), eng::Vec2(0, 0));
}

TEST_F(PuzzleLogicTest, ATapWhileWalkingOrOutsideThePlayersTurnMovesNothing) {
    walledPuzzle(2);
    beginPuzzle();
    logic->movePlayerOneStep({0, 3}, 0, false);
    logic->updateReachableTiles();
    tapCell(3, 3);
    ASSERT_TRUE(logic->isWalking());
    eng::LogCapture printed;
    // Listening begins after the accepted tap, whose own post came with the tap. The list can
    // therefore stay empty to the end of the test, covering the tap during the walk and the two
    // outside the player's turn.
    Posts posts({Notifications::PLAYER_ACTION_ENDED});
    tapCell(0, 0);
    EXPECT_TRUE(printed.contains("ERROR: Tried to move when the player was already moving"));
    EXPECT_TRUE(posts.posts.empty());
    // The three steps need 18 frames, so 30 see the walk out. It ends at its first target: the
    // second tap neither redirects it nor is kept for later.
    frames(30);
    EXPECT_EQ(playerCell(), ZelbarGridPosition(3, 3));

    // The turn is a static value and is set directly, without playing the turns before it. The
    // journal is emptied in each round so that the refusal is counted once per turn.
    for (int turn : {int(PuzzleTurnManager::Golem), int(PuzzleTurnManager::Component_P2)}) {
        PuzzleTurnManager::_currentTurn = turn;
        journal().clear();
        tapCell(2, 3);
        EXPECT_FALSE(logic->isWalking()) << turn;
        EXPECT_EQ(started(voice(AudioManager::FX_PlyrM_MoveNo)), 1u) << turn;
    }
    EXPECT_TRUE(posts.posts.empty());
}

TEST_F(PuzzleLogicTest, TouchingAWallWalksToTheCellTheSearchReachedItFrom) {
    walledPuzzle(2);
    beginPuzzle();
    logic->movePlayerOneStep({1, 3}, 0, false);
    logic->updateReachableTiles();
    walkTo(4, 3);  // water
    // The water at {4, 3} has water above, below and to its right, so {3, 3} is the one open cell
    // the search can have come from. The walk goes there instead of being refused.
    EXPECT_EQ(playerCell(), ZelbarGridPosition(3, 3));
    walkTo(2, 2);
    EXPECT_EQ(playerCell(), ZelbarGridPosition(2, 2));
}

// The scene leaves while the token is under way: nothing calls back into the gone controller.
TEST_F(PuzzleLogicTest, AControllerThatGoesMidWalkStopsTheWalk) {
    Posts posts({Notifications::TRIGGER_END_OF_PLAYER_TURN});
    walledPuzzle(2);
    beginPuzzle();
    logic->movePlayerOneStep({0, 3}, 0, false);
    logic->updateReachableTiles();
    tapCell(3, 3);
    // Three frames are half of the first step: the cell is already {1, 3} while the token is still
    // sliding towards it.
    frames(3);
    logic.reset();
    // The walk had 15 frames left, so 30 would be enough for a surviving callback to move the
    // player on or end the turn.
    for (int i = 0; i < 30; ++i) gftest::stepFrames(1);
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(playerCell(), ZelbarGridPosition(1, 3));
}

// --- the entrance ---

class ExitWinsKind : public MapPathfindingPuzzle {
public:
    using MapPathfindingPuzzle::MapPathfindingPuzzle;
    // Changes this one answer and keeps the rest of the map puzzle, so the paired cases below
    // differ by nothing else.
    bool winsPuzzleOnExitFromStart() override { return true; }
};

struct EntranceCase {
    const char* name;
    bool winsOnExit;
    int standColumn;  // -1: the entrance column; 0: the entrance cell; 3: farther on the board
    float tapX;       // level with the start row
    // In order. An empty list also stands for a refused tap, for which the loop expects the
    // refusal sound once.
    std::vector<std::string> expected;
};

// Every answer at the entrance is a move: the token does not shake and the action ends.
TEST_F(PuzzleLogicTest, TheEntranceLetsTheKindWinOrAsksWhetherToRunAway) {
    // Standing on the entrance cell, the answer comes at once and the end of the action follows
    // it. Walking back from column 3, the action ends with the tap, the answer waits for the
    // arrival, and the turn ends last. A kind that wins on exit does so from the entrance cell;
    // from the column outside, the same kind asks about running away.
    const EntranceCase cases[] = {
        {"entrance cell, exit wins", true, 0, 10,
         {"Entrance Reached", "Trigger End of Player Turn", "Player Action Ended"}},
        {"entrance cell, path finding", false, 0, 10, {"onRunAwayBtnTapped", "Player Action Ended"}},
        {"entrance column, away from the board", true, -1, -100, {"onRunAwayBtnTapped", "Player Action Ended"}},
        {"walking back from the board, exit wins", true, 3, 10,
         {"Player Action Ended", "Entrance Reached", "Trigger End of Player Turn"}},
        {"walking back from the board, path finding", false, 3, 10,
         {"Player Action Ended", "onRunAwayBtnTapped", "Trigger End of Player Turn"}},
        {"entrance cell, tap beyond the area", false, 0, -170, {}},
    };
    for (const EntranceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Posts posts({Notifications::ENTRANCE_REACHED, Notifications::RUN_AWAY_BUTTON_TAPPED,
                     Notifications::TRIGGER_END_OF_PLAYER_TURN, Notifications::PLAYER_ACTION_ENDED});
        startGame(2);
        if (c.winsOnExit) launch(new ExitWinsKind(5, difficulty(0, 0, 1, 0)));
        else launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
        paintBoard(WALLED);
        const int row = current()->getPlayerStartSpot().y;
        // For -1 the token is left where the launch put it, outside the board.
        if (c.standColumn >= 0) logic->movePlayerOneStep({c.standColumn, row}, 0, false);
        logic->updateReachableTiles();
        beginPuzzle();
        // Placing the token and beginning the puzzle may post and play sounds of their own; the
        // lists are to hold what the tap brings about.
        posts.posts.clear();
        journal().clear();
        // The height is the middle of the start row: the board's lower edge at 15, the rows below,
        // then half a cell. An x of 10 is left of the board, whose first column begins at 37.
        tap({c.tapX, 15.0f + 40 * row + 20});
        while (logic->isWalking()) frames(1);
        EXPECT_EQ(posts.posts, c.expected);
        EXPECT_EQ(started(voice(AudioManager::FX_PlyrM_MoveNo)), c.expected.empty() ? 1u : 0u);
        const std::string steps = "event:/FX_Puzzle/FX_PuzzleMoveSpace";
        // Compares stops with starts, so it also holds for the cases without a step, where both
        // are zero.
        EXPECT_EQ(journal().count("stop " + steps + " immediate"), started(steps)) << "every step sound ends";
    }
}

TEST_F(PuzzleLogicTest, FromTheEntranceColumnATapOnTheRowAheadStepsOnAndEndsTheTurn) {
    Posts posts({Notifications::TRIGGER_END_OF_PLAYER_TURN});
    walledPuzzle(2);
    beginPuzzle();
    const int row = current()->getPlayerStartSpot().y;
    walkTo(0, row);
    EXPECT_EQ(playerCell(), ZelbarGridPosition(0, row));
    // A single step from column -1 to column 0 counts as a full move: it ends the turn once and
    // sets the first-move flag.
    EXPECT_EQ(posts.posts, std::vector<std::string>{"Trigger End of Player Turn"});
    EXPECT_TRUE(logic->isFirstMoveMade());
}

// --- the board check ---

class GhostStandIn : public PuzzleCreature {
public:
    // The board check picks the cause of defeat by the creature's type: this one curses, where the
    // other test creature gives the general defeat by a creature.
    int getType() const override { return GHOST; }
    eng::Node* initializeVisuals(PuzzleDifficulty*) override { return eng::Node::create(); }
};

struct CollisionCase {
    const char* name;
    PuzzleTile::Type tileType;
    int creature;  // -1 none, else its type
    bool defeated;
    // Not compared when the player survives, so the value in the open-ground row has no effect.
    PuzzleOutcome::CauseOfDefeat cause;
};

TEST_F(PuzzleLogicTest, TheBoardCheckDefeatsAPlayerCaughtOnTheirCell) {
    const CollisionCase cases[] = {
        {"open ground", PuzzleTile::EMPTY, -1, false, PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE},
        {"an eidolon", PuzzleTile::EMPTY, PuzzleCreature::EIDOLON, true, PuzzleOutcome::DEFEATED_BY_CREATURE},
        {"a ghost", PuzzleTile::EMPTY, PuzzleCreature::GHOST, true, PuzzleOutcome::CURSED_BY_GHOST},
        {"covered by water", PuzzleTile::WATER, -1, true, PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE},
        {"carried into rocks", PuzzleTile::ROCKS, -1, true, PuzzleOutcome::CARRIED_INTO_ROCKS},
        {"a creature first", PuzzleTile::ROCKS, PuzzleCreature::EIDOLON, true, PuzzleOutcome::DEFEATED_BY_CREATURE},
    };
    for (const CollisionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Posts posts({Notifications::LAUNCH_DEFEAT_OVERLAY});
        walledPuzzle(2);
        logic->movePlayerOneStep({2, 2}, 0, false);
        // The token is placed while the cell is open and the ground changes beneath it, as when a
        // tile covers the player.
        paint(2, 2, c.tileType);
        if (c.creature == PuzzleCreature::EIDOLON)
            current()->addCreatureToPuzzle(kit::createAutoreleased<gftest::TargetCreature>(), {2, 2});
        if (c.creature == PuzzleCreature::GHOST)
            current()->addCreatureToPuzzle(kit::createAutoreleased<GhostStandIn>(), {2, 2});
        logic->puzzleBoardCheck();
        EXPECT_EQ(current()->isDefeated(), c.defeated);
        if (c.defeated) {
            EXPECT_EQ(current()->getOutcome().causeOfDefeat, c.cause);
            // The tile is recorded whatever the cause: an eidolon on open ground leaves EMPTY
            // here, and one on rocks leaves ROCKS although the creature is named as the cause.
            EXPECT_EQ(current()->getOutcome().tileTypeUnderPlayer, c.tileType);
            EXPECT_EQ(posts.posts, std::vector<std::string>{"Launch Defeat Overlay"});
        }
    }
}

TEST_F(PuzzleLogicTest, TheEntranceColumnIsSafeAndTheDebugSwitchWinsAtOnce) {
    walledPuzzle(2);
    current()->addCreatureToPuzzle(kit::createAutoreleased<gftest::TargetCreature>(), {0, 0});
    logic->puzzleBoardCheck();
    EXPECT_FALSE(current()->hasEnded());
    // The switch is shared state, so it is turned off again right after the one check that needs
    // it; left on, it would win the puzzles of later tests.
    DebugFlags::instantlyWinPuzzle = true;
    logic->puzzleBoardCheck();
    DebugFlags::instantlyWinPuzzle = false;
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
}

TEST_F(PuzzleLogicTest, ACurrentCarriesThePlayerAndOffTheBoardWashesThemAway) {
    walledPuzzle(2);
    logic->movePlayerOneStep({2, 2}, 0, false);
    tile(2, 2)->setCurrentDirection(ZelbarEnums::UP);
    const eng::Vec2 before = player->getNode()->getPosition();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CURRENTS_START_MOVING);
    // The start of the currents moves the picture by one cell, 40 upwards, while the rules still
    // count the player on the old cell until the update.
    EXPECT_EQ(player->getNode()->getPosition(), before + eng::Vec2(0, 40));
    EXPECT_EQ(playerCell(), ZelbarGridPosition(2, 2)) << "the cell moves when the currents update";
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CURRENTS_UPDATED);
    EXPECT_EQ(playerCell(), ZelbarGridPosition(2, 3));
    // The puzzle holds a position of its own, which has to follow the player's cell.
    EXPECT_EQ(current()->getPlayerPosition(), ZelbarGridPosition(2, 3));
    EXPECT_FALSE(current()->hasEnded());

    // Column 8 is the last of the nine, so a current to the right leads to column 9, off the
    // board. The update alone is posted here: the defeat comes from the change of cell and does
    // not need the slide.
    logic->movePlayerOneStep({8, 1}, 0, false);
    tile(8, 1)->setCurrentDirection(ZelbarEnums::RIGHT);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::CURRENTS_UPDATED);
    EXPECT_TRUE(current()->isDefeated());
    EXPECT_EQ(current()->getOutcome().causeOfDefeat, PuzzleOutcome::WASHED_AWAY);
}

// --- resolving the outcome ---

TEST_F(PuzzleLogicTest, ADefeatOnARandomBoardRestoresTheInventoryAndReturnsToTheMap) {
    startGame(2);
    // Added before the launch so that the copy made at the start of the puzzle contains it. Added
    // later, it would not come back with the restored inventory.
    player->getInventory()->addItemToInventory(make(Item::EndurancePotion));
    launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
    player->getInventory()->removeItem(Item::EndurancePotion, false);  // drunk during the puzzle
    current()->defeatPlayer(PuzzleOutcome::DEFEATED_BY_CREATURE);
    logic->resolveEndOfPuzzle();
    EXPECT_TRUE(player->getInventory()->hasItem(Item::EndurancePotion));
    EXPECT_EQ(StateManager::_instance->solvedPuzzleCount, 0);
    EXPECT_EQ(StateManager::_instance->restartCount, 0);
    EXPECT_FALSE(mapTile()->isSolved());
    EXPECT_EQ(story->scenes, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::MAP});
}

TEST_F(PuzzleLogicTest, ADefeatOnAnAuthoredBoardRestartsTheSamePuzzle) {
    startGame(2);
    Puzzle* first = launch(new gftest::TestPuzzle(AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_1, 11,
                                                  PuzzleTypes::PATHFINDING));
    current()->defeatPlayer(PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE);
    logic->resolveEndOfPuzzle();
    // The restart builds a new puzzle object of the same authored type, and the hub gives the old
    // one back as the previous puzzle. Pointers to the current puzzle taken before the resolution
    // no longer mean the current one.
    EXPECT_NE(current(), first);
    EXPECT_EQ(hub->getPreviousPuzzle(), first);
    EXPECT_EQ(current()->getAuthoredPuzzleType(), AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_1);
    EXPECT_EQ(StateManager::_instance->restartCount, 1);
    EXPECT_EQ(story->scenes, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::PUZZLE});
    EXPECT_EQ(story->fades, std::vector<float>{0}) << "no fade into the next puzzle";
}

TEST_F(PuzzleLogicTest, ASolvedTowerEntranceCostsAKeyAndLeadsIntoTheTower) {
    class TowerGate : public GatePuzzle {
    public:
        explicit TowerGate(PuzzleDifficulty* difficulty) { createRandomPuzzle(9, difficulty); }
    };
    startGame(2, WorldTile::TOWER);
    // Two keys, so that paying one (2 - 1 = 1) can be told apart from losing them all.
    player->getInventory()->addItemToInventory(make(Item::Key));
    player->getInventory()->addItemToInventory(make(Item::Key));
    launch(new TowerGate(difficulty(0, 0, 1, 0)));
    current()->solvePuzzle();
    logic->resolveEndOfPuzzle();
    int keys = 0;
    // The comparison adds 1 for a key and 0 for anything else.
    for (const auto& item : player->getInventory()->getItems()) keys += item->getType() == Item::Key;
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(mapTile()->isTowerOpen());
    EXPECT_FALSE(mapTile()->isSolved()) << "the tower itself is still to climb";
    EXPECT_EQ(current()->getPuzzleType(), PuzzleTypes::TOWER_VORTEX) << "the tile's puzzle, launched by the hub";
    EXPECT_EQ(hub->getExitReason(), GameManager::PUZZLE_OR_SCAVENGE);
    EXPECT_EQ(story->scenes, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::PUZZLE});
}

struct TutorialCase {
    const char* name;
    PuzzleOutcome::Result result;
    std::vector<AuthoredPuzzleTypes::Type> boardsLeft;
    bool stillInTutorial;
    size_t boardsAfter;
    int saves;
};

TEST_F(PuzzleLogicTest, TheTutorialSavesBetweenItsBoardsAndEndsAfterTheLastOrARetreat) {
    // The resolution does not take a board off the stack itself: with one left, one remains after
    // the win. A retreat throws away both boards that were still to come, and leaving the tutorial
    // makes no save.
    const TutorialCase cases[] = {
        {"a win with boards left", PuzzleOutcome::SOLVED, {AuthoredPuzzleTypes::Type(3)}, true, 1, 1},
        {"a win on the last board", PuzzleOutcome::SOLVED, {}, false, 0, 0},
        {"a retreat", PuzzleOutcome::RETREATED, {AuthoredPuzzleTypes::Type(3), AuthoredPuzzleTypes::Type(2)}, false,
         0, 0},
    };
    for (const TutorialCase& c : cases) {
        SCOPED_TRACE(c.name);
        startGame(2);
        launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
        // Set after the launch, so an ordinary map puzzle is resolved as if it were a tutorial
        // board.
        StateManager::_instance->inTutorial = true;
        StateManager::_instance->tutorialStack = c.boardsLeft;
        if (c.result == PuzzleOutcome::SOLVED) current()->solvePuzzle();
        else current()->retreatFromPuzzle();
        const int savesBefore = story->saves;
        logic->resolveEndOfPuzzle();
        EXPECT_EQ(StateManager::_instance->inTutorial, c.stillInTutorial);
        EXPECT_EQ(StateManager::_instance->tutorialStack.size(), c.boardsAfter);
        EXPECT_EQ(StateManager::_instance->solvedPuzzleCount, 0) << "tutorial wins are not counted";
        EXPECT_EQ(story->saves - savesBefore, c.saves);
    }
}

TEST_F(PuzzleLogicTest, ASolvedShrineFloorClimbsTheShrineOfTheTileAndSaves) {
    startGame(2, WorldTile::SHRINE_BLUE_RED);
    launch(new gftest::TestPuzzle(AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_1, 11, PuzzleTypes::SHRINE));
    current()->solvePuzzle();
    const int savesBefore = story->saves;
    logic->resolveEndOfPuzzle();
    // The map tile decides which shrine is climbed: its floor goes from 0 to 1 and the other
    // shrine's stays at 0. Unlike an ordinary win, this one is saved at once.
    EXPECT_EQ(StateManager::_instance->cascaidesShrineFloor, 1);
    EXPECT_EQ(StateManager::_instance->everflectShrineFloor, 0);
    EXPECT_EQ(story->saves - savesBefore, 1);
    EXPECT_TRUE(mapTile()->isSolved());
}

TEST_F(PuzzleLogicTest, AnOutcomeThatSendsThePlayerToTheLastHavenHandsOverToTheHub) {
    startGame(2);
    launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
    current()->retreatFromPuzzle();
    // Set after the retreat and before the resolution, which reads it from the outcome. Without a
    // recorded haven the player goes to the map, as after a plain ending.
    current()->getOutcome().returnMode = PuzzleOutcome::TO_LAST_HAVEN;
    logic->resolveEndOfPuzzle();
    EXPECT_EQ(story->scenes, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::MAP}) << "no haven recorded yet";

    // The story keeps adding to its lists, so they are emptied before the second round is compared
    // with exact ones.
    story->scenes.clear();
    story->triggersChecked.clear();
    launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
    // The haven is recorded in the current region at the player's own position, so the return
    // needs no change of region.
    StateManager::_instance->lastHaven = WorldTile::HavenTypes(1);
    StateManager::_instance->lastHavenRegion = hub->getWorldMap()->getCurrentRegionIndex();
    StateManager::_instance->lastHavenPosition = player->getMapPosition();
    current()->solvePuzzle();
    current()->getOutcome().returnMode = PuzzleOutcome::TO_LAST_HAVEN;
    // A solved outcome with a tile change would normally alter the tile and mark it solved.
    // Setting it here shows that the return to the haven comes first and leaves the tile unsolved.
    current()->getOutcome().changesMapTile = true;
    logic->resolveEndOfPuzzle();
    // The hub's return to the haven in this region, with the haven's trigger.
    EXPECT_EQ(hub->getExitReason(), GameManager::HAVEN);
    EXPECT_EQ(story->triggersChecked,
              (std::vector<StoryTrigger::Type>{StoryTrigger::ON_PUZZLE_ENDED, StoryTrigger::ON_ENTER_HAVEN}));
    EXPECT_EQ(story->scenes, std::vector<ZelbarEnums::SceneName>{ZelbarEnums::HAVEN});
    EXPECT_FALSE(mapTile()->isSolved()) << "the hub's return takes over";
}

TEST_F(PuzzleLogicTest, AnOutcomeThatChangesTheMapTileChangesIt) {
    startGame(2, WorldTile::VILLAGE);
    launch(new MapPathfindingPuzzle(5, difficulty(0, 0, 1, 0)));
    current()->solvePuzzle();
    current()->getOutcome().changesMapTile = true;
    // The new type is applied along with the solved mark: the village becomes EMPTY and counts as
    // solved. The type has an effect because the flag above is set.
    current()->getOutcome().newMapTileType = WorldTile::EMPTY;
    logic->resolveEndOfPuzzle();
    EXPECT_EQ(mapTile()->getType(), WorldTile::EMPTY);
    EXPECT_TRUE(mapTile()->isSolved());
}

}  // namespace
