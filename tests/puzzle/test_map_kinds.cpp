// The map puzzle kinds besides the village: the fish rescue (its board, the fish's swim, both
// endings and the tile's blue), the scavenges (the prize, the quest key kept by a restart, the
// exit, the two retreats), the vault's layouts, the abandoned spire's rocks and clear-board
// goal, the spire gate's switches and remarks, the ruin escape's layouts and reward tiers, and
// the trapped ruin's door.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "frame/values/Debug.h"
#include "game/items/BoardItems.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/kinds/FishPuzzle.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "puzzle/kinds/RuinEscapePuzzles.h"
#include "puzzle/kinds/ScavengePuzzles.h"
#include "puzzle/kinds/SpirePuzzles.h"

namespace {

using T = PuzzleTile;
using P = ZelbarGridPosition;

// Plays each kind in a started game. A test launches a puzzle, reads the result through current(),
// and moves time or turns on by hand. The helpers ask current() again on every call, so after a
// second launch they describe the new board, not the one before it.
class MapKindsTest : public gftest::PuzzleLogicTest {
protected:
    void SetUp() override {
        PuzzleLogicTest::SetUp();
        startGame(6);
        StateManager::_instance->hasVisitedVillage = true;  // the Eidolons come
        // The board's own entrance: hidden until the player stands on it or walks through it.
        ItemGenerator::setMaker(Item::Entrance, [](int) -> Item* { return new Entrance(true); });
    }
    // The tests compare this list with == against literal cells, so its order counts as well as
    // its content. It runs column by column, with rows rising inside a column, as in (2, 4), (2,
    // 5), (2, 6), (6, 0).
    std::vector<P> cellsOf(T::Type type) const { return Puzzle::getGridPositionsOfType(type, current()->getTiles()); }
    // Gives one entry for each creature of the type, in the order of the creature list. Its size
    // is therefore also the number of such creatures, which is how the ghosts are counted.
    std::vector<P> creatureCells(int creatureType) const {
        std::vector<P> cells;
        for (PuzzleCreature* creature : current()->getCreatures())
            if (creature->getType() == creatureType) cells.push_back(creature->getGridPosition());
        return cells;
    }
    // True as soon as one cell is in both lists. With no cells to look at the loop finds nothing
    // and the answer is false, so "no Eidolon on these cells" also holds on a board without
    // Eidolons.
    static bool anyIn(const std::vector<P>& cells, const std::vector<P>& among) {
        for (const P& cell : cells)
            if (Puzzle::isPositionListedInVector(cell.x, cell.y, among)) return true;
        return false;
    }
    // The first seed from `from` whose puzzle `pick` accepts (the puzzle stays launched).
    template <class Kind>
    Kind* seedWhere(const std::function<Kind*(int)>& make, const std::function<bool(Kind&)>& pick, int from = 1) {
        // Tries at most 300 seeds, 1 to 300 by default. The puzzle is launched before `pick` sees
        // it, so `pick` may judge what the generation made and not just what the constructor set.
        for (int seed = from; seed < from + 300; ++seed) {
            Kind* kind = launch(make(seed));
            if (pick(*kind)) return kind;
        }
        // ADD_FAILURE marks the test failed but does not leave it, so callers stop at
        // ASSERT_NE(..., nullptr) before they use the result. The last seed's puzzle is still
        // current then.
        ADD_FAILURE() << "no seed fits";
        return nullptr;
    }
    const std::vector<PuzzleNarrativePopIn*>& remarks() const {
        return current()->getPopInManager()->getNarrativePopIns();
    }
    void paintPath(const std::vector<P>& cells, T::Type type) {
        for (const P& cell : cells) paint(cell.x, cell.y, type);
    }
};

// --- the fish rescue ---

TEST_F(MapKindsTest, ARescueBoardWithMuchBlueIsBuiltWithLittleAndTheTileKeepsIt) {
    PuzzleDifficulty* tileDifficulty = difficulty(0, 0, 0.8f, 0.2f);
    // Written straight to the field, so the puzzle starts from exactly 0.8 whatever difficulty()
    // makes of its arguments.
    tileDifficulty->blue = 0.8f;  // as a saved tile holds it
    launch(new RandomFishPuzzle(T::WATER, 3, tileDifficulty));
    // The lower blue lands in the caller's own object, and the next line shows that the board
    // plays that same object and not a copy. This is why the tile still has 0.2 once the puzzle is
    // gone.
    EXPECT_FLOAT_EQ(tileDifficulty->blue, 0.2f);
    EXPECT_EQ(current()->getDifficulty(), tileDifficulty);
    // The clone meets a blue of 0.2, which is not above one half, so it must not be lowered a
    // second time.
    launch(current()->cloneAsNew());
    EXPECT_FLOAT_EQ(tileDifficulty->blue, 0.2f) << "a later launch keeps the tile's 0.2";
    tileDifficulty->blue = 0.4f;
    launch(new RandomFishPuzzle(T::WATER, 3, tileDifficulty));
    EXPECT_FLOAT_EQ(tileDifficulty->blue, 0.4f) << "at most one half stays as it is";
}

TEST_F(MapKindsTest, TheFishWaitsOnTheLeftItsExitOnTheRightAndTheEntranceInThePlayersRow) {
    // The cells of the fish and its exit depend on the seed, so several seeds are checked against
    // ranges: the fish in columns 0 to 2 from row 4 on, the exit in column 8 in rows 0 to 2.
    for (int seed : {1, 2, 3, 4, 5}) {
        auto* rescue = launch(new RandomFishPuzzle(T::WATER, seed, difficulty(0.3f, 0, 0.4f, 0.5f)));
        EXPECT_EQ(current()->getPlayerStartSpot(), P(4, 3));
        EXPECT_EQ(rescue->getDescription(), RandomFishPuzzle::DESCRIPTION);
        const P fish = rescue->getFish()->getGridPosition();
        EXPECT_LE(fish.x, 2) << seed;
        EXPECT_GE(fish.y, 4) << seed;
        EXPECT_EQ(tile(fish.x, fish.y)->getType(), T::WATER) << seed;
        EXPECT_EQ(tile(fish.x, fish.y)->getItemType(), Item::NoItem) << seed;
        EXPECT_EQ(rescue->getFish()->getNode()->getParent(), current()->getBoardNode());
        const P goal = rescue->getGoalCell();
        EXPECT_EQ(goal.x, 8);
        EXPECT_LE(goal.y, 2) << seed;
        EXPECT_EQ(tile(goal.x, goal.y)->getItemType(), Item::CreatureGoal) << seed;
        EXPECT_EQ(rescue->getEntranceTile(), tile(0, 3));
        EXPECT_EQ(tile(0, 3)->getItemType(), Item::Entrance);
        EXPECT_TRUE(tile(0, 3)->getItem()->getNode()->isVisible());
        // The cells where no Eidolon may start: the central grid and the fish's exit. An Eidolon
        // paints the cell it is on, so one on the exit would change the tile that the fish has to
        // swim through.
        std::vector<P> keptFree = Puzzle::getCentralGrid();
        keptFree.push_back(goal);
        EXPECT_FALSE(anyIn(creatureCells(PuzzleCreature::EIDOLON), keptFree)) << seed;
    }
}

TEST_F(MapKindsTest, LeavingBeforeTheFishHasAWaterPathSolvesItWithTheSadMessage) {
    auto* rescue = launch(new RandomFishPuzzle(T::WATER, 4, difficulty(0, 0, 0.3f, 0)));
    // A dry exit rules out a water path whatever the seed made of the other tiles.
    paint(rescue->getGoalCell().x, rescue->getGoalCell().y, T::EMPTY);
    rescue->checkPuzzleEndCondition();
    EXPECT_FALSE(current()->hasEnded()) << "not before the player is back on the entrance";
    // Stands in for the player's step onto the entrance. The rescue ends on this together with the
    // next end check, not on the state of the fish alone.
    rescue->getEntranceTile()->collectReachedItem();
    // The recorder has to exist before the check that ends the puzzle, or the overlay's
    // notification would be missed.
    gftest::Posts posts({Notifications::LAUNCH_END_PUZZLE_OVERLAY});
    rescue->checkPuzzleEndCondition();
    EXPECT_TRUE(current()->hasEnded());
    // Leaving without the fish still counts as solved. Only the message and the sting tell this
    // ending from the happy one.
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(current()->getOutcomeMessage(), "The fish did not reach its goal :(");
    EXPECT_EQ(current()->getOutcome().endSting, 1);
    rescue->checkPuzzleEndCondition();  // the controller checks again after an item, say
    EXPECT_EQ(posts.count("Launch End Puzzle Overlay"), 1);
}

TEST_F(MapKindsTest, AWaterPathToTheExitSendsTheFishSwimmingAndItsRescueCounts) {
    auto* rescue = launch(new RandomFishPuzzle(T::WATER, 4, difficulty(0, 0, 0.3f, 0)));
    const P fish = rescue->getFish()->getGridPosition();
    const P goal = rescue->getGoalCell();
    // Down the fish's column to the goal's row, then right along it; the rest not water.
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) paint(column, row, T::EMPTY);
    std::vector<P> path;
    // The fish is in row 4 or above and the goal in row 2 or below, so counting down always
    // reaches the goal's row. From (1, 5) to (8, 1) this loop adds the 5 cells (1, 5) to (1, 1),
    // and the next adds the 7 cells (2, 1) to (8, 1). Starting that one at fish.x + 1 keeps the
    // corner from being listed twice.
    for (int row = fish.y; row >= goal.y; --row) path.push_back({fish.x, row});
    for (int column = fish.x + 1; column <= goal.x; ++column) path.push_back({column, goal.y});
    paintPath(path, T::WATER);
    // Everything up to the exit is water now and the exit alone is dry, so the refusal below can
    // come from nothing but the goal tile.
    paint(goal.x, goal.y, T::EMPTY);
    rescue->updateFish(current()->getPlayerPosition());
    EXPECT_FALSE(rescue->isFishMoving()) << "no way in while its exit is dry";
    paint(goal.x, goal.y, T::WATER);
    ASSERT_TRUE(rescue->fishCanReachGoal());
    current()->endPlayerTurn();  // the fish moves after the player's turn
    EXPECT_TRUE(rescue->isFishMoving());
    // The path includes the cell the fish starts on, so 12 cells take 11 moves. Waiting for 12
    // steps and another half second leaves room for the end of the swim.
    seconds(FishPuzzle::FISH_STEP_SECONDS * float(path.size()) + 0.5f);
    EXPECT_FALSE(rescue->isFishMoving());
    EXPECT_TRUE(rescue->isFishAtGoal());
    EXPECT_FALSE(rescue->getFish()->getNode()->isVisible()) << "through its exit";
    // The player leaves just as in the sad ending. The message differs because the fish is at its
    // goal by now.
    rescue->getEntranceTile()->collectReachedItem();
    rescue->checkPuzzleEndCondition();
    EXPECT_EQ(current()->getOutcomeMessage(), "The fish reached its goal!");
    EXPECT_EQ(current()->getOutcome().endSting, PuzzleOutcome::VICTORY_STING);
}

// --- the scavenges ---

TEST_F(MapKindsTest, AScavengePutsAPrizeInTheFarCornerAndAQuestScavengeAKeyAlsoAfterARestart) {
    PuzzleDifficulty* plain = difficulty(0.3f, 0, 0.4f, 0.4f);
    auto* scavenge = launch(new RandomScavengePuzzle(7, plain));
    EXPECT_FALSE(scavenge->isQuest());
    // The cast drops the fraction: a total of 0.7 would give int(5.6) = 5. The check below asks
    // getRandomItem for the same power again, so it relies on equal powers giving equal items.
    const int power = int(plain->getTotalDifficulty() * 8);
    EXPECT_EQ(tile(8, 6)->getItemType(), ItemGenerator::getRandomItem(power));
    EXPECT_EQ(scavenge->getEntranceCell(), P(0, current()->getPlayerStartSpot().y));
    EXPECT_EQ(tile(0, current()->getPlayerStartSpot().y)->getItemType(), Item::Entrance);
    EXPECT_FALSE(anyIn(creatureCells(PuzzleCreature::EIDOLON), {P(0, current()->getPlayerStartSpot().y)}));

    // A negative danger is what marks a scavenge as a quest. The sign stays on the tile's
    // difficulty while the puzzle plays a positive danger.
    PuzzleDifficulty* quest = difficulty(0.3f, 0, 0.4f, -0.4f);
    launch(new RandomScavengePuzzle(7, quest));
    // The first round looks at the launched puzzle and the second at its clone. The played danger
    // is already positive, so a clone cannot learn from that sign that it is a quest; it must get
    // this another way, or its key would be lost.
    for (int restart = 0; restart < 2; ++restart) {
        auto* copy = dynamic_cast<RandomScavengePuzzle*>(current());
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(copy->isQuest()) << restart;
        EXPECT_EQ(tile(8, 6)->getItemType(), Item::Key) << restart;
        EXPECT_FLOAT_EQ(current()->getDifficulty()->danger, 0.4f) << "it plays the danger made positive";
        EXPECT_FLOAT_EQ(quest->danger, -0.4f) << "the tile's stays negative";
        launch(current()->cloneAsNew());
    }
}

TEST_F(MapKindsTest, TheDifficultiesAQuestScavengeMakesGoWithItAndItsRestarts) {
    PuzzleDifficulty* quest = difficulty(0.3f, 0, 0.4f, -0.4f);
    // The running game goes first and the pool is drained, so that nothing of it is released later
    // and shifts the count. `quest` exists already, so it is part of the baseline.
    endGame();
    drainPool();
    const int live = Debug::NB_GAME_OBJECTS;
    {
        // The three puzzles die at the end of this block in reverse order, the copy of the copy
        // first. Each copy is therefore gone before the puzzle it was cloned from.
        gftest::PuzzlePtr first(new RandomScavengePuzzle(7, quest));
        gftest::PuzzlePtr copy(first->cloneAsNew());
        gftest::PuzzlePtr copyOfCopy(copy->cloneAsNew());
        EXPECT_NE(copyOfCopy->getDifficulty(), quest);
    }
    // Objects waiting in the pool still count as live, so it has to be drained before the
    // comparison.
    drainPool();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, live) << "a cloned difficulty outlived its puzzle";
}

TEST_F(MapKindsTest, AScavengeEndsWhenThePlayerLeavesByTheShownEntrance) {
    auto* scavenge = launch(new RandomScavengePuzzle(9, difficulty(0, 0, 0.4f, 0)));
    EXPECT_TRUE(scavenge->winsPuzzleOnExitFromStart());
    Item* entrance = scavenge->getEntranceTile()->getItem();
    ASSERT_NE(entrance, nullptr);
    // The notification alone is not enough. While the entrance is hidden the scavenge must not
    // take it as leaving, or a player could finish without having found the way out.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ENTRANCE_REACHED);
    scavenge->checkPuzzleEndCondition();
    EXPECT_FALSE(current()->hasEnded()) << "the entrance does not show yet";
    // Passing the tile makes the entrance show. The notification is then posted again, as the
    // earlier one came while it was hidden.
    scavenge->getEntranceTile()->onPassed();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ENTRANCE_REACHED);
    scavenge->checkPuzzleEndCondition();
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(current()->getOutcomeMessage(), "Done scavenging");
}

TEST_F(MapKindsTest, RetreatingFromAScavengeStaysOnTheTileFromAVaultPutsThePlayerBack) {
    struct Case {
        // A factory and not a finished puzzle, so that each puzzle is made only when its turn in
        // the loop comes.
        std::function<Puzzle*()> make;
        PuzzleOutcome::ReturnMode mode;
    };
    PuzzleDifficulty* d = difficulty(0, 0, 0.4f, 0.3f);
    const Case cases[] = {
        {[&] { return new RandomScavengePuzzle(5, d); }, PuzzleOutcome::STAY_ON_TILE},
        {[&] { return new RuinScavengePuzzle(5, d); }, PuzzleOutcome::PUT_BACK_IF_UNWALKABLE},
    };
    for (const Case& c : cases) {
        launch(c.make());
        // Made after the launch, so it hears only what the retreat posts. Neither overlay may
        // appear: a retreat ends the puzzle without an end screen.
        gftest::Posts posts({Notifications::LAUNCH_END_PUZZLE_OVERLAY, Notifications::LAUNCH_DEFEAT_OVERLAY});
        current()->retreatFromPuzzle();
        EXPECT_TRUE(current()->hasEnded());
        EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::RETREATED);
        EXPECT_EQ(current()->getOutcome().returnMode, c.mode);
        EXPECT_TRUE(posts.posts.empty());
    }
}

TEST_F(MapKindsTest, EachVaultLayoutHasItsGatesLocksRocksAndTreasures) {
    struct Layout {
        std::vector<P> gates, locks, rocks, treasures;
    };
    // The index is the value of getLayout(). Gates and locks must be listed in the order of
    // cellsOf, and treasures in the order of getTreasurePower, since cell i is checked against
    // power i. The rocks may stand in any order.
    const Layout layouts[] = {
        {{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}, {{7, 1}}, {}, {{4, 1}, {7, 5}, {1, 5}}},
        {{{0, 4}, {1, 4}, {2, 4}, {2, 5}, {2, 6}, {6, 0}, {6, 1}, {6, 2}, {7, 2}, {8, 2}}, {{7, 5}}, {}, {{4, 3}, {7, 1}, {1, 5}}},
        {{{7, 3}, {8, 3}}, {{0, 5}}, {{0, 3}, {1, 3}, {6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}}, {{4, 3}, {7, 4}, {7, 2}}},
    };
    PuzzleDifficulty* d = difficulty(0.3f, 0, 0.4f, 0.5f);  // rocks 0: every Rocks tile is the layout's
    // The layout follows from the seed, so a fitting seed is searched for each one instead of
    // being written down here.
    for (int which = 0; which < RuinScavengePuzzle::LAYOUT_COUNT; ++which) {
        auto* vault = seedWhere<RuinScavengePuzzle>([&](int seed) { return new RuinScavengePuzzle(seed, d); },
                                                    [&](RuinScavengePuzzle& v) { return v.getLayout() == which; });
        ASSERT_NE(vault, nullptr);
        const Layout& expected = layouts[which];
        EXPECT_EQ(cellsOf(T::GATE), expected.gates) << which;
        EXPECT_EQ(cellsOf(T::LOCK), expected.locks) << which;
        // Checks only that the listed cells are rocks, not that there are no others. The first two
        // layouts list none, so the loop does nothing for them.
        for (const P& rocks : expected.rocks) EXPECT_EQ(tile(rocks.x, rocks.y)->getType(), T::ROCKS) << which;
        const float total = d->getTotalDifficulty();
        // With a total of 0.5 these are int(5) = 5, int(10 + 75) = 85 and int(10 + 3.75) = 13. The
        // second treasure is far stronger than the others, so swapping two cells in the table
        // would matter.
        const int powers[] = {int(total * 10), int(10 + total * 30 * 0.5f * 10), int(10 + total * 30 * 0.25f)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(vault->getTreasurePower(i), powers[i]);
            const P cell = expected.treasures[size_t(i)];
            EXPECT_EQ(tile(cell.x, cell.y)->getItemType(), ItemGenerator::getRandomItem(powers[i])) << which << i;
        }
        EXPECT_EQ(creatureCells(PuzzleCreature::GHOST).size(), 2u);
        EXPECT_TRUE(current()->showsRocksAsWalls());
    }
}

// --- the spires ---

TEST_F(MapKindsTest, TheAbandonedSpireIsWonOnlyOnceNoElementTileIsLeft) {
    StateManager::_instance->showCantSolveMiniTutorial = false;  // no mini tutorial either
    auto* spire = launch(new TowerPuzzle(6, difficulty(0.3f, 0, 0.5f, 0.4f, 0, 0, 0, 0.2f)));
    EXPECT_EQ(current()->getPlayerStartSpot(), P(4, 3));
    EXPECT_FALSE(spire->hasEntranceVisuals());
    EXPECT_EQ(tile(3, 3)->getType(), T::ROCKS);
    EXPECT_EQ(tile(5, 3)->getType(), T::ROCKS);
    // The loop body is itself the failure: any component at all fails the test, and the type's
    // name tells which one came.
    for (PuzzleComponent* component : current()->getComponents())
        ADD_FAILURE() << "a component on the spire's board: " << typeid(*component).name();
    EXPECT_EQ(spire->getDuration(), 120);
    ASSERT_NE(current()->getSpecialReward(), nullptr);
    EXPECT_EQ(current()->getSpecialReward()->getType(), Item::FreeLevel);
    EXPECT_FALSE(anyIn(creatureCells(PuzzleCreature::EIDOLON), Puzzle::getCentralGrid()));

    // Every Eidolon paints its cell: they go first.
    killAllCreatures();
    // Paints over element tiles only, so tiles of other types stay. The win must not depend on
    // those.
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row)
            if (tile(column, row)->isElement()) paint(column, row, T::EMPTY);
    // A single element tile, away from the start, must be enough to hold back the win.
    paint(7, 6, T::FIRE);
    spire->checkPuzzleEndCondition();
    EXPECT_FALSE(current()->hasEnded()) << "one element tile is left";
    paint(7, 6, T::EMPTY);
    spire->checkPuzzleEndCondition();
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(current()->getOutcomeMessage(), "You cleared the board!");
}

TEST_F(MapKindsTest, TheSpireGateHasASwitchInEachCornerAndTheGateOnTheRight) {
    launch(new TowerGateOpeningPuzzle(8, difficulty(0.3f, 0, 0.5f, 0.2f)));
    // The whole list is compared, so a lock anywhere but in the corners fails too.
    EXPECT_EQ(cellsOf(T::LOCK), (std::vector<P>{{0, 0}, {0, 6}, {8, 0}, {8, 6}}));
    EXPECT_EQ(tile(8, 3)->getType(), T::GATE);
    EXPECT_EQ(tile(8, 3)->getItemType(), Item::Goal);
    // Column -1 lies outside the board: the player enters from the left, in the same row as the
    // gate at (8, 3).
    EXPECT_EQ(current()->getPlayerStartSpot(), P(-1, 3));
    EXPECT_EQ(current()->getSwitches().size(), 4u);
}

TEST_F(MapKindsTest, TheSpireGateRemarksGoByThePowersAndTheSeed) {
    struct Case {
        bool red, yellow;
        int seed;
        PuzzleNarrativePopIn::PopInType atStart;
        PuzzleNarrativePopIn::PopInType afterTurn;  // NO_POPIN: none
    };
    const auto portrait = PuzzleNarrativePopIn::PLAYER_MALE;  // the new game's player
    // All cases share one player, so they are ordered by growing powers: none, then yellow, then
    // red and yellow. No case needs a power to be taken away again.
    const Case cases[] = {
        {false, false, 3, portrait, portrait},
        {false, true, 4, PuzzleNarrativePopIn::YELLOW_COMPANION, PuzzleNarrativePopIn::NO_POPIN},
        {false, true, 5, PuzzleNarrativePopIn::YELLOW_COMPANION, PuzzleNarrativePopIn::NO_POPIN},
        {true, true, 3, portrait, PuzzleNarrativePopIn::RED_COMPANION},
        {true, true, 4, portrait, PuzzleNarrativePopIn::RED_COMPANION},
    };
    std::vector<std::string> startTexts, answerTexts;
    for (const Case& c : cases) {
        player->getUnlockedPowers().addElement(c.red, c.yellow, true);
        launch(new TowerGateOpeningPuzzle(c.seed, difficulty(0.3f, 0, 0.5f, 0.2f)));
        ASSERT_EQ(player->getIsMale(), true);
        current()->animatePuzzleAtStart(player);
        ASSERT_EQ(remarks().size(), 2u) << c.seed;
        EXPECT_EQ(remarks()[0]->type, PuzzleNarrativePopIn::GOAL_HINT);
        EXPECT_EQ(remarks()[1]->type, c.atStart) << c.seed;
        EXPECT_EQ(remarks()[1]->milliseconds, 5000);
        EXPECT_FALSE(remarks()[1]->hidden) << "the remark is not collapsed";
        startTexts.push_back(remarks()[1]->text);
        // The answer comes at the end of phase 0, so the phase is set by hand before the turn
        // ends.
        PuzzleTurnManager::_currentPhase = 0;
        current()->onPlayerTurnEnded();
        if (c.afterTurn == PuzzleNarrativePopIn::NO_POPIN) {
            EXPECT_EQ(remarks().size(), 2u) << c.seed;
        } else {
            ASSERT_EQ(remarks().size(), 3u) << c.seed;
            EXPECT_EQ(remarks()[2]->type, c.afterTurn) << c.seed;
            answerTexts.push_back(remarks()[2]->text);
        }
        PuzzleTurnManager::_currentPhase = 1;
        current()->onPlayerTurnEnded();
        // The count must be the one reached after phase 0: 2 where no companion or player
        // answered, else 3.
        EXPECT_EQ(remarks().size(), c.afterTurn == PuzzleNarrativePopIn::NO_POPIN ? 2u : 3u) << "phase 0 only";
    }
    // startTexts has one entry for each case, so 1 and 2 are the yellow-only cases with seeds 4
    // and 5.
    EXPECT_NE(startTexts[1], startTexts[2]) << "even and odd seeds";
    EXPECT_NE(startTexts[3], startTexts[4]) << "seeds 3 and 4 (mod 3: 0 and 1)";
    // Only cases with an answer add to answerTexts, so its indexes are not those of the cases.
    // Cases 0, 3 and 4 fill entries 0, 1 and 2; this compares red and yellow with seeds 3 and 4.
    EXPECT_NE(answerTexts[1], answerTexts[2]);
}

// --- the ruin traps ---

TEST_F(MapKindsTest, EachRuinEscapeLayoutHasItsStartItsExitAndItsWalls) {
    struct Layout {
        P start;
        int goalRow;
        std::vector<P> rocks;
    };
    const Layout layouts[] = {
        {{0, 0}, 5, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {6, 3}, {6, 4}, {6, 5}, {6, 6}}},
        {{3, 3}, 1, {{2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
        {{0, 3}, 3, {{2, 2}, {2, 3}, {2, 4}, {4, 0}, {4, 1}, {4, 5}, {4, 6}, {6, 2}, {6, 3}, {6, 4}}},
    };
    // The rocks share starts at 0.5 on purpose. The puzzle sets it to 0 in this shared object,
    // which is why the full list of rocks can later be compared with the layout's own.
    PuzzleDifficulty* d = difficulty(0.3f, 0, 0.5f, 0.4f, 0, 0, 0, 0.5f);
    for (int which = 0; which < EscapeRuinPuzzle::LAYOUT_COUNT; ++which) {
        auto* escape = seedWhere<EscapeRuinPuzzle>([&](int seed) { return new EscapeRuinPuzzle(seed, d); },
                                                   [&](EscapeRuinPuzzle& e) { return e.getLayout() == which; });
        ASSERT_NE(escape, nullptr);
        EXPECT_FLOAT_EQ(d->rocks, 0.0f) << "the tile's rocks are gone for good";
        EXPECT_EQ(current()->getPlayerStartSpot(), layouts[which].start) << which;
        EXPECT_EQ(cellsOf(T::ROCKS), layouts[which].rocks) << which;
        EXPECT_EQ(escape->getGoalTile(), tile(8, layouts[which].goalRow)) << which;
        EXPECT_FALSE(escape->hasEntranceVisuals());
        EXPECT_EQ(creatureCells(PuzzleCreature::GHOST).size(), 4u);
        // No golem may stand on the player's tile or beside it at the start. The three layouts
        // start in different places, so this is checked for each.
        const std::vector<P> nearPlayer = current()->getPlayerTileAndAdjacent();
        EXPECT_FALSE(anyIn(current()->getGridPositionsOccupiedByGolems(), nearPlayer)) << which;
        ASSERT_NE(current()->getSpecialReward(), nullptr);
    }
}

TEST_F(MapKindsTest, TheRuinRewardTierCountsTheVillageAndTheDifficulty) {
    struct Case {
        float red, yellow, blue, danger;
        bool visited;
        int escapeTier, trappedTier;
    };
    // The first two rows differ only in the village visit, worth one tier in both kinds. In the
    // last row 0.75 + 0.2 = 0.95 is not above 1 and 0.2 is not above 0.8, so its tiers come from
    // the total and the mix of colours alone.
    const Case cases[] = {
        {0, 0, 0.3f, 0.1f, false, 0, 0},
        {0, 0, 0.3f, 0.1f, true, 1, 1},
        {0, 0, 0.5f, 0.9f, false, 2, 2},            // total + danger > 1, danger > 0.8
        {0.42f, 0.35f, 0.2f, 1.0f, true, 6, 5},     // every rule
        {0.3f, 0.2f, 0.25f, 0.2f, false, 2, 1},     // total 0.75: above 0.7 not 0.8; mixed by 0.45
    };
    for (const Case& c : cases) {
        PuzzleDifficulty* d = difficulty(c.red, c.yellow, c.blue, c.danger);
        EXPECT_EQ(EscapeRuinPuzzle::rewardTier(*d, c.visited), c.escapeTier) << c.red << " " << c.danger;
        EXPECT_EQ(TrappedInRuinPuzzle::rewardTier(*d, c.visited), c.trappedTier) << c.red << " " << c.danger;
    }
}

TEST_F(MapKindsTest, TheTrappedRuinsDoorShutsBehindThePlayerAndItsSwitchOpensIt) {
    auto* trap = launch(new TrappedInRuinPuzzle(12, difficulty(0.3f, 0, 0.5f, 0.2f)));
    EXPECT_EQ(current()->getPlayerStartSpot(), P(7, 3));
    EXPECT_FALSE(trap->hasEntranceVisuals());
    // Every row of column 8 but row 3 is rock, so the gate at (8, 3) is the one opening on that
    // side.
    for (int row : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(tile(8, row)->getType(), T::ROCKS) << row;
    for (const P& pillar : {P(6, 1), P(6, 5), P(7, 1), P(7, 5)}) EXPECT_EQ(tile(pillar.x, pillar.y)->getType(), T::ROCKS);
    PuzzleTile* door = tile(8, 3);
    EXPECT_EQ(door->getType(), T::GATE);
    const std::vector<P> locks = cellsOf(T::LOCK);
    ASSERT_EQ(locks.size(), 1u);
    EXPECT_EQ(locks[0].x, 0);
    EXPECT_FALSE(anyIn(current()->getGridPositionsOccupiedByGolems(), current()->getPlayerTileAndAdjacent()));

    // Cleared so that the gate sound is counted from the start animation on, not from the launch.
    journal().clear();
    trap->animatePuzzleAtStart(player);
    EXPECT_FALSE(door->isGateClosed()) << "open as the player comes in";
    EXPECT_EQ(started("event:/FX_Puzzle/FX_Gate"), 0u) << "without a sound";
    // The two waits bracket the closing: still open at 0.2 s, shut at 0.5 s.
    seconds(0.2f);
    EXPECT_FALSE(door->isGateClosed());
    seconds(0.3f);
    EXPECT_TRUE(door->isGateClosed()) << "shut 0.35 s after the start";
    EXPECT_FALSE(trap->isGateClosingScheduled());
    // The call toggles the gate, so it opens here. A closing that was still scheduled or ran again
    // would shut it within the second that follows.
    door->activateTileSpecial(false, true);
    seconds(1.0f);
    EXPECT_FALSE(door->isGateClosed()) << "the closing runs once";

    door->activateTileSpecial(false, true);  // shut again
    // The board and the player each hold a position, and both are moved onto the lock before the
    // switches are checked.
    current()->setPlayerPosition(locks[0]);
    player->setPuzzlePosition(locks[0]);
    current()->checkSwitchActivation();
    EXPECT_FALSE(door->isGateClosed()) << "the switch opens it again";
}

// --- every kind's start hint ---

TEST_F(MapKindsTest, EveryKindButTheRescueShowsItsHintCollapsedAtTheStart) {
    struct Case {
        std::function<Puzzle*(PuzzleDifficulty*)> make;
        const char* hint;  // null: nothing at the start
    };
    const Case cases[] = {
        {[](PuzzleDifficulty* d) { return new RandomFishPuzzle(T::WATER, 2, d); }, nullptr},
        {[](PuzzleDifficulty* d) { return new RandomScavengePuzzle(2, d); }, ScavengePuzzle::HINT},
        {[](PuzzleDifficulty* d) { return new RuinScavengePuzzle(2, d); }, ScavengePuzzle::HINT},
        {[](PuzzleDifficulty* d) { return new TowerPuzzle(2, d); }, "Clear the area by removing all [m]unstable[/m] tiles"},
        {[](PuzzleDifficulty* d) { return new EscapeRuinPuzzle(2, d); },
         "Reach the [m]exit[/m] to the right to escape with the reward. But beware of ghosts!"},
        {[](PuzzleDifficulty* d) { return new TrappedInRuinPuzzle(2, d); },
         "Find the [m]switch[/m] that will unlock the gate to the right and get to the [m]exit[/m]."},
    };
    for (const Case& c : cases) {
        launch(c.make(difficulty(0.2f, 0, 0.5f, 0.2f)));
        current()->animatePuzzleAtStart(player);
        // The rescue has no start hint, so its list must be empty, and the checks on the first
        // remark are skipped.
        if (!c.hint) {
            EXPECT_TRUE(remarks().empty());
            continue;
        }
        ASSERT_FALSE(remarks().empty()) << c.hint;
        EXPECT_EQ(remarks()[0]->type, PuzzleNarrativePopIn::GOAL_HINT);
        EXPECT_EQ(remarks()[0]->text, c.hint);
        EXPECT_EQ(remarks()[0]->milliseconds, 3000);
        EXPECT_TRUE(remarks()[0]->hidden) << c.hint;
    }
}

}  // namespace

namespace {

// --- from the map ---

TEST_F(MapKindsTest, EachMapTileLaunchesItsKindAndTheKindReadsTheGamesPlayer) {
    struct Case {
        WorldTile::TileType tile;
        bool towerOpen;
        std::function<bool(Puzzle*)> isKind;
    };
    const Case cases[] = {
        {WorldTile::VILLAGE, false, [](Puzzle* p) { return dynamic_cast<RandomVillagePuzzle*>(p) != nullptr; }},
        {WorldTile::CREATURE, false,
         [](Puzzle* p) {
             auto* rescue = dynamic_cast<RandomFishPuzzle*>(p);
             return rescue && rescue->getFishType() == T::WATER;
         }},
        {WorldTile::TOWER, true, [](Puzzle* p) { return dynamic_cast<TowerPuzzle*>(p) != nullptr; }},
        {WorldTile::TOWER, false, [](Puzzle* p) { return dynamic_cast<TowerGateOpeningPuzzle*>(p) != nullptr; }},
    };
    for (const Case& c : cases) {
        startGame(6, c.tile);
        // The tower has to be opened before the launch, because its state decides between the two
        // spire kinds.
        if (c.towerOpen) mapTile()->openTower();
        hub->launchPuzzleFromMap();
        EXPECT_TRUE(c.isKind(current())) << WorldTile::tileTypeName(c.tile) << " " << typeid(*current()).name();
        // Compares pointers: the puzzle plays the tile's own difficulty, so a change made by the
        // puzzle stays with the tile.
        EXPECT_EQ(current()->getDifficulty(), mapTile()->getPuzzleDifficulty());
        // The cast gives null for kinds that do not read a player, and those skip the check.
        if (auto* remarks = dynamic_cast<PuzzlePlayerSource*>(current()))
            EXPECT_EQ(remarks->sourcePlayer(), player);
    }
    // A ruin's kind is its seed's; a cleared tile with a scavenge launches the scavenge.
    startGame(6, WorldTile::RUIN);
    hub->launchPuzzleFromMap();
    EXPECT_EQ(current()->getPuzzleType(), WorldMap::getPuzzleTypeFromTile(mapTile()));
    startGame(6, WorldTile::ELEMENTAL);
    mapTile()->setSolved(true);
    // The negative danger makes this a quest scavenge. It is set on a solved tile, whose launch
    // takes the scavenge instead of the tile's first puzzle.
    mapTile()->setScavengeDifficulty(new PuzzleDifficulty(0, 0, 0.3f, -0.2f, 0, 0, 0, 0, 0));
    hub->launchPuzzleFromMap();
    auto* scavenge = dynamic_cast<RandomScavengePuzzle*>(current());
    ASSERT_NE(scavenge, nullptr);
    EXPECT_TRUE(scavenge->isQuest());
    EXPECT_EQ(scavenge->sourcePlayer(), player) << "the scavenge is launched on its own path, and reads the player too";
}

}  // namespace
