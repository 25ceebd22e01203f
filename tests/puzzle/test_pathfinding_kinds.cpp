// The path-finding kinds: where the goal goes and when it counts, the rule that no exit is free
// at the start, the gate and test kinds, the stormy kind's timer length, restarts that rebuild
// the same board, and the companions' remarks reaching the pop-ins.
#include <gtest/gtest.h>

#include "frame/util/GameRandom.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/kinds/GatePuzzle.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/TestPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"

namespace {

using gftest::PuzzlePtr;

// The goal without the rule that closes the exits: what the map kinds start from.
class PlainPathfinding : public PathfindingPuzzle {
public:
    // Fills the board straight from the base class's generator, so the exit test can put the same
    // seed and difficulty through this class and through the map kinds and compare the two.
    PlainPathfinding(int seed, PuzzleDifficulty* difficulty) { createRandomPuzzle(seed, difficulty); }
};

class PathfindingKindsTest : public gftest::PuzzleLogicTest {};

// Follows one goal from placement to solved. The seed fixes the board, yet the row is checked as a
// range from 4 to 6, while the column must be exactly 8.
TEST_F(PathfindingKindsTest, TheGoalSitsInTheRightColumnHighUpAndIsSolvedOnceReached) {
    PuzzlePtr puzzle = generated(new MapPathfindingPuzzle(21, difficulty(0, 0, 0.3f, 0)));
    auto* kind = dynamic_cast<MapPathfindingPuzzle*>(puzzle.get());
    ASSERT_NE(kind->getGoalTile(), nullptr);
    EXPECT_EQ(kind->getGoalTile()->gridPosition.x, 8);
    EXPECT_GE(kind->getGoalTile()->gridPosition.y, 4);
    EXPECT_LE(kind->getGoalTile()->gridPosition.y, 6);
    EXPECT_EQ(kind->getGoalTile()->getItemType(), Item::Goal);
    EXPECT_EQ(puzzle->getExitPositions_Grid(), std::vector<ZelbarGridPosition>{kind->getGoalTile()->gridPosition});

    // The recorder has to be listening before the first end check. The list compared at the end
    // then also shows an overlay launched too early or twice.
    gftest::Posts posts({Notifications::LAUNCH_END_PUZZLE_OVERLAY});
    kind->checkPuzzleEndCondition();
    EXPECT_FALSE(puzzle->hasEnded());
    // Posting the notification by hand stands for the player's arrival, so no walk has to be
    // played. It marks the goal as reached but must not end the puzzle by itself.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::GOAL_REACHED);
    EXPECT_FALSE(puzzle->hasEnded()) << "solved only at the next end check";
    kind->checkPuzzleEndCondition();
    EXPECT_TRUE(puzzle->hasEnded());
    EXPECT_EQ(puzzle->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(kind->getOutcomeMessage(), "Puzzle Complete!");
    EXPECT_EQ(posts.posts, std::vector<std::string>{"Launch End Puzzle Overlay"});
}

TEST_F(PathfindingKindsTest, AGoalOnRocksTurnsTheTileIntoTheMajorityColour) {
    PuzzlePtr puzzle = generated(new PlainPathfinding(4, difficulty(0.2f, 0, 0.6f, 0)));
    auto* kind = dynamic_cast<PathfindingPuzzle*>(puzzle.get());
    // Rocks are forced onto the tile first, so that a changed type can come from createGoalAt
    // alone. With blue at 0.6 against red at 0.2, the tile is expected to turn into WATER.
    puzzle->getTileAt(8, 1)->setType(PuzzleTileTypes::ROCKS);
    kind->createGoalAt(8, 1, false);
    EXPECT_EQ(puzzle->getTileAt(8, 1)->getType(), PuzzleTile::WATER);
    EXPECT_EQ(puzzle->getTileAt(8, 1)->getItemType(), Item::Goal);
    EXPECT_FALSE(puzzle->getTileAt(8, 1)->getItem()->getNode()->isVisible());
}

// Mostly Empty boards: without the rule the goal can often be walked to before any piece. The
// same seeds with the rule never can.
TEST_F(PathfindingKindsTest, NoExitIsFreeAtTheStartOfTheMapKinds) {
    // Counts the seeds whose plain board starts with an open way to the goal. Those are the boards
    // on which the rule has something to prevent.
    int freeBoards = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        PuzzlePtr plain = generated(new PlainPathfinding(seed, difficulty(0, 0, 0.1f, 0)));
        // A start spot may lie off the board, as the gate kind's (-1, 3) does, so it is moved onto
        // the grid before the paths are worked out. hasPathToAnExit is asked after that, since it
        // depends on the paths found here.
        plain->calculateOpenPaths(Puzzle::constrainPositionToGrid(plain->getPlayerStartSpot()));
        // A seed whose plain board is already closed says nothing about the rule, so it is skipped
        // before the two map kinds are built.
        if (!dynamic_cast<PathfindingPuzzle*>(plain.get())->hasPathToAnExit()) continue;
        ++freeBoards;
        // The casts give both pointers the common type Puzzle*, which the braced list needs for
        // its element type to be deduced.
        for (Puzzle* made : {static_cast<Puzzle*>(new MapPathfindingPuzzle(seed, difficulty(0, 0, 0.1f, 0))),
                             static_cast<Puzzle*>(new TimedPathfindingPuzzle(seed, difficulty(0, 0, 0.1f, 0)))}) {
            PuzzlePtr puzzle = generated(made);
            auto* kind = dynamic_cast<PathfindingPuzzle*>(puzzle.get());
            puzzle->calculateOpenPaths(Puzzle::constrainPositionToGrid(puzzle->getPlayerStartSpot()));
            EXPECT_FALSE(kind->hasPathToAnExit()) << seed;
            EXPECT_EQ(kind->getGoalTile()->getType(), PuzzleTile::WATER) << seed;
        }
    }
    // Keeps the test from passing on nothing: if the generator changed so that hardly any plain
    // board were free, the checks inside the loop would seldom run. At least 3 of the 20 seeds
    // must get that far.
    EXPECT_GE(freeBoards, 3);
}

TEST_F(PathfindingKindsTest, TheGateKindStartsMidLeftWithItsGoalBehindAGate) {
    // A local subclass is enough here, as no other test needs a gate board. It fixes the seed at 9
    // and leaves just the difficulty to the caller.
    class Gate : public GatePuzzle {
    public:
        explicit Gate(PuzzleDifficulty* difficulty) { createRandomPuzzle(9, difficulty); }
    };
    PuzzlePtr puzzle = generated(new Gate(difficulty(0, 0, 0.2f, 0)));
    EXPECT_EQ(puzzle->getPuzzleType(), PuzzleTypes::TOWER_ENTRANCE);
    // Column -1 is one step left of the board's first column, in the same row 3 as the gate at (8,
    // 3).
    EXPECT_EQ(puzzle->getPlayerStartSpot(), ZelbarGridPosition(-1, 3));
    EXPECT_EQ(puzzle->getTileAt(8, 3)->getType(), PuzzleTile::GATE);
    EXPECT_EQ(puzzle->getTileAt(8, 3)->getItemType(), Item::Goal);
}

TEST_F(PathfindingKindsTest, TheTestKindPlaysItsOwnDifficultyWithASplasherTopRight) {
    // The difficulty passed in is all red with full danger, the opposite of what the kind should
    // play. Finding red at 0 below therefore shows that the argument was replaced, not merged.
    PuzzlePtr puzzle = generated(new TestPuzzle(5, difficulty(1, 0, 0, 1)));
    EXPECT_EQ(puzzle->getPuzzleType(), PuzzleTypes::TEST);
    EXPECT_EQ(puzzle->getDescription(), "Global warming!");
    // Blue is the third argument and rocks the eighth, which is why 0.1 and 0.2 are the values
    // looked for on the puzzle.
    const PuzzleDifficulty own(0, 0, 0.1f, 0, 0, 0, 0, 0.2f, 0);
    EXPECT_FLOAT_EQ(puzzle->getDifficulty()->blue, own.blue);
    EXPECT_FLOAT_EQ(puzzle->getDifficulty()->rocks, 0.2f);
    EXPECT_FLOAT_EQ(puzzle->getDifficulty()->red, 0);
    ASSERT_NE(puzzle->getCreatureAtPosition({5, 5}), nullptr);
    EXPECT_EQ(puzzle->getExitPositions_Grid().size(), 1u);
}

// The mix of red, blue and danger gives the two boards plenty to differ in if the copy did not
// start from the same seed. The type is compared too, so a stormy board must come back as a stormy
// one.
TEST_F(PathfindingKindsTest, ARestartRebuildsTheSameBoardAndGoal) {
    for (Puzzle* made : {static_cast<Puzzle*>(new MapPathfindingPuzzle(31, difficulty(0.3f, 0, 0.5f, 0.4f))),
                         static_cast<Puzzle*>(new TimedPathfindingPuzzle(31, difficulty(0.3f, 0, 0.5f, 0.4f)))}) {
        PuzzlePtr first = generated(made);
        PuzzlePtr again = generated(first->cloneAsNew());
        EXPECT_EQ(again->getPuzzleType(), first->getPuzzleType());
        EXPECT_EQ(gftest::boardPicture(*again), gftest::boardPicture(*first));
        EXPECT_EQ(again->getExitPositions_Grid(), first->getExitPositions_Grid());
    }
}

// One row of the timer table: the colour shares and danger handed to the difficulty, and the whole
// seconds expected from them.
struct StormCase {
    float red, yellow, blue, danger;
    int seconds;
};

// Danger counts in proportion: 1.0 adds 20 seconds and 0.5 adds 10. The bonus for a mixed board
// starts somewhere between 0.15 and 0.3 beyond the main colour; the rows hold it between those two
// values without fixing the exact limit.
TEST_F(PathfindingKindsTest, TheStormLastsByTheBoardsMixAndDanger) {
    const StormCase cases[] = {
        {0, 0, 1.0f, 0, 40},         // one colour: 15 + 25
        {0.5f, 0, 0.5f, 0.5f, 80},   // 40, then 50 with the danger, +20 and +10 for the even mix
        {0.3f, 0, 0.7f, 0, 60},      // a mix of 0.3 beyond the main colour: +20 only
        {0, 0, 1.0f, 1.0f, 60},      // danger adds 20
        {0.15f, 0, 0.85f, 0, 40},    // 0.15 beyond the main colour adds nothing
    };
    for (const StormCase& c : cases) {
        // The duration is read without passing the puzzle through generated(), so it must already
        // be known after construction.
        auto* storm = new TimedPathfindingPuzzle(2, difficulty(c.red, c.yellow, c.blue, c.danger));
        EXPECT_EQ(storm->getDuration(), c.seconds) << c.red << " " << c.blue << " " << c.danger;
        EXPECT_EQ(storm->getPuzzleType(), PuzzleTypes::STORMY_PATHFINDING);
        EXPECT_TRUE(storm->hasTimer());
        // This puzzle is held by a raw pointer and not by a PuzzlePtr, so the loop has to give up
        // the reference itself.
        storm->release();
    }
}

TEST_F(PathfindingKindsTest, TheStormSoundsFromTheBoardToTheEnd) {
    PuzzlePtr storm = generated(new TimedPathfindingPuzzle(2, difficulty(0, 0, 1, 0)));
    EXPECT_EQ(started("event:/FX_Puzzle/FX_Storm"), 1u);
    // Checked before solving, so that the single stop found afterwards must come from solvePuzzle
    // and not from the set-up.
    EXPECT_EQ(journal().count("stop event:/FX_Puzzle/FX_Storm immediate"), 0u);
    storm->solvePuzzle();
    EXPECT_EQ(journal().count("stop event:/FX_Puzzle/FX_Storm immediate"), 1u);
}

TEST_F(PathfindingKindsTest, TheStartShowsTheGoalHintCollapsedToItsIcon) {
    startGame(2);
    // Plays the start of one puzzle, checks the single pop-in it leaves and returns its text, so
    // both kinds share the checks and differ just in the wording compared below.
    const auto hintOf = [&](Puzzle* puzzle) {
        puzzle->animatePuzzleAtStart(player);
        const auto& remarks = puzzle->getPopInManager()->getNarrativePopIns();
        EXPECT_EQ(remarks.size(), 1u);
        // EXPECT_EQ carries on after a failure, so this return keeps remarks[0] from being read
        // out of an empty list. ASSERT_EQ would not compile here, because it returns without a
        // value from a lambda that returns a string.
        if (remarks.size() != 1) return std::string();
        EXPECT_EQ(remarks[0]->type, PuzzleNarrativePopIn::GOAL_HINT);
        EXPECT_EQ(remarks[0]->milliseconds, 3000);
        EXPECT_TRUE(remarks[0]->hidden);
        return remarks[0]->text;
    };
    EXPECT_EQ(hintOf(launch(new TimedPathfindingPuzzle(2, difficulty(0, 0, 1, 0)))),
              "Reach the [m]exit[/m] to the right before the [m]timer[/m] runs out, and gain extra "
              "[m]experience[/m]!");
    EXPECT_EQ(hintOf(launch(new MapPathfindingPuzzle(2, difficulty(0, 0, 1, 0)))),
              "Reach the [m]exit[/m] to the right.");
}

// The remark wiring: a flooded board at the first turn, for a player who has the earth power.
TEST_F(PathfindingKindsTest, AFloodedFirstTurnGetsTheEarthCompanionsComplaint) {
    startGame(2);
    player->getUnlockedPowers().addElement(true, false, false);
    auto* map = launch(new MapPathfindingPuzzle(2, difficulty(0, 0, 1, 0)));
    map->setPlayerSource([this] { return player; });  // the hub hands in its player
    // The phase is a static member shared by all puzzles, so it is set here and not left to
    // whatever ran before. Zero makes the next turn end count as the first turn's.
    PuzzleTurnManager::_currentPhase = 0;
    map->onPlayerTurnEnded();
    map->onPlayerTurnEnded();  // one opening per puzzle
    const auto& remarks = map->getPopInManager()->getNarrativePopIns();
    ASSERT_EQ(remarks.size(), 1u);
    EXPECT_EQ(remarks[0]->type, PuzzleNarrativePopIn::RED_COMPANION);
    EXPECT_EQ(remarks[0]->milliseconds, 5000);
    EXPECT_FALSE(remarks[0]->hidden);
    bool fromTheFloodLines = false;
    // Which line is spoken is left open: a match with any of the first three entries of LINES will
    // do.
    for (int line = 0; line < 3; ++line) fromTheFloodLines |= remarks[0]->text == CompanionRemarks::LINES[line];
    EXPECT_TRUE(fromTheFloodLines) << remarks[0]->text;
}

}  // namespace
