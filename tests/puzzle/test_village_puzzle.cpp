// The village defence: the turn limit from the danger, the houses round the player and the
// Eidolons outside them (the same board from the same seed), the two ways it ends and the count
// of houses saved, and the difficulty a village kind makes for itself freed with the puzzle.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/kit/Create.h"
#include "frame/values/Debug.h"
#include "puzzle/PuzzleLogicFixture.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/kinds/VillagePuzzle.h"

namespace {

using gftest::PuzzlePtr;
using T = PuzzleTile;

class VillagePuzzleTest : public gftest::PuzzleLogicTest {
protected:
    void SetUp() override {
        PuzzleLogicTest::SetUp();
        startGame(6);
        StateManager::_instance->hasVisitedVillage = true;  // the Eidolons come
    }
    // Launching makes the new village the one current() returns, so each call replaces the puzzle
    // before it.
    RandomVillagePuzzle* village(int seed, float danger) {
        return launch(new RandomVillagePuzzle(seed, difficulty(0, 0, 0.5f, danger)));
    }
    std::vector<ZelbarGridPosition> houses() const {
        return Puzzle::getGridPositionsOfType(T::HOUSE, current()->getTiles());
    }
    std::vector<ZelbarGridPosition> creatureCells() const { return current()->getGridPositionsOccupiedByGolems(); }
};

TEST_F(VillagePuzzleTest, TheTurnLimitGrowsWithTheDangerAndTheDescriptionNamesIt) {
    struct Case {
        float danger;
        int turns;
    };
    // The values fit 4 plus ten times the danger, cut down to a whole number: 0.99 gives 4 + 9 =
    // 13, where rounding would give 14.
    for (const Case& c : {Case{0.0f, 4}, Case{0.5f, 9}, Case{0.99f, 13}, Case{1.0f, 14}}) {
        PuzzleDifficulty* d = difficulty(0, 0, 1, c.danger);
        PuzzlePtr puzzle(new RandomVillagePuzzle(3, d));
        EXPECT_EQ(puzzle->getTurnLimit(), c.turns) << c.danger;
        EXPECT_TRUE(puzzle->hasTurnCountdown());
        EXPECT_EQ(puzzle->getDescription(), "Defend this [m]village[/m] from the [m]Eidolons[/m] for " +
                                                std::to_string(c.turns) + " turns.");
        EXPECT_EQ(puzzle->getPuzzleType(), PuzzleType::VILLAGE_ATTACK);
    }
}

TEST_F(VillagePuzzleTest, HousesStandRoundThePlayerAndTheSixEidolonsOutsideThem) {
    const std::vector<ZelbarGridPosition> central = Puzzle::getCentralGrid();
    std::vector<size_t> houseCounts;
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        village(seed, 0.3f);
        EXPECT_EQ(current()->getPlayerStartSpot(), ZelbarGridPosition(4, 3));
        EXPECT_FALSE(current()->hasEntranceVisuals());
        const std::vector<ZelbarGridPosition> built = houses();
        houseCounts.push_back(built.size());
        EXPECT_GE(built.size(), 3u) << seed;
        EXPECT_LE(built.size(), 6u) << seed;
        EXPECT_EQ(current()->getHousesAtStart(), int(built.size()));
        // The player's cell (4, 3) has to stay free; the others in the centre may hold a house or
        // nothing, so no obstacle is built among them.
        for (const ZelbarGridPosition& cell : central) {
            const T::Type type = tile(cell.x, cell.y)->getType();
            if (cell == ZelbarGridPosition(4, 3)) EXPECT_EQ(type, T::EMPTY) << seed;
            else EXPECT_TRUE(type == T::EMPTY || type == T::HOUSE) << seed << " " << cell.toString();
        }
        // Fatal, because with no creatures on the board the loop below would pass without checking
        // anything.
        ASSERT_EQ(current()->getCreatures().size(), 6u) << seed;
        for (const ZelbarGridPosition& cell : creatureCells())
            EXPECT_FALSE(Puzzle::isPositionListedInVector(cell.x, cell.y, central)) << seed << " " << cell.toString();
    }
    // A fixed count of, say, four would pass the range checks above for each seed; only a
    // difference between seeds shows that it varies.
    EXPECT_GT(*std::max_element(houseCounts.begin(), houseCounts.end()),
              *std::min_element(houseCounts.begin(), houseCounts.end()))
        << "the number of houses is drawn";
}

TEST_F(VillagePuzzleTest, TheSameSeedBuildsTheSameVillageAndARestartToo) {
    village(41, 0.6f);
    // Both are copied before the restart, since afterwards current() is the clone.
    const std::vector<std::string> board = gftest::boardPicture(*current());
    const std::vector<ZelbarGridPosition> eidolons = creatureCells();
    launch(current()->cloneAsNew());
    EXPECT_EQ(gftest::boardPicture(*current()), board);
    EXPECT_EQ(creatureCells(), eidolons);
    EXPECT_EQ(current()->getTurnLimit(), 10);
}

TEST_F(VillagePuzzleTest, TheDefenceEndsWhenTheTurnsRunOut) {
    village(12, 0.0f);  // four turns
    beginPuzzle();
    // Listens for victory and defeat alike, so the single expected entry also shows that no defeat
    // was posted.
    gftest::Posts posts({Notifications::LAUNCH_END_PUZZLE_OVERLAY, Notifications::LAUNCH_DEFEAT_OVERLAY});
    for (int turn = 1; turn <= 4; ++turn) {
        // Checked before each of the four turns, the last one included, so an end that comes a
        // turn early fails here.
        EXPECT_FALSE(current()->hasEnded()) << turn;
        current()->endPlayerTurn();  // the controller checks the end after each turn
        seconds(1.5f);               // the Eidolons' and the components' turns
        EXPECT_EQ(current()->getTurnsTaken(), turn);
    }
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    EXPECT_EQ(posts.posts, std::vector<std::string>{"Launch End Puzzle Overlay"}) << "once, however often it is checked";
    // One more check on a finished puzzle must not post the overlay a second time.
    current()->checkPuzzleEndCondition();
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(VillagePuzzleTest, DestroyingEveryEidolonEndsItAtOnceAndTheMessageCountsTheHousesLeft) {
    // A village of five houses, one of which an Eidolon has flattened.
    int seed = 1;
    // The number of houses depends on the seed, so villages are launched until one has five. The
    // break leaves that one current; if no seed fits, the assertion after the loop stops the test.
    for (; seed < 200; ++seed) {
        village(seed, 0.5f);
        if (houses().size() == 5) break;
    }
    ASSERT_EQ(houses().size(), 5u);
    auto* kind = dynamic_cast<VillagePuzzle*>(current());
    // Copied first, because houses() reads the live board and no longer lists this cell once Water
    // has replaced it.
    const ZelbarGridPosition flattened = houses().front();
    tile(flattened.x, flattened.y)->changeElementWithPower(T::WATER, true);
    // With one house lost and the creatures still there, a check must not end the defence.
    kind->checkPuzzleEndCondition();
    EXPECT_FALSE(current()->hasEnded()) << "six Eidolons are still there";
    killAllCreatures();
    kind->checkPuzzleEndCondition();
    EXPECT_TRUE(current()->hasEnded());
    EXPECT_EQ(current()->getOutcome().result, PuzzleOutcome::SOLVED);
    // Four houses still stand, out of the five counted at the start; the lost one stays in the
    // total.
    EXPECT_EQ(current()->getOutcomeMessage(), "4/5 houses saved");
}

// A village kind that makes a difficulty of its own, as the story villages do.
class MadeDifficultyVillage : public VillagePuzzle {
public:
    // Adopts a first difficulty, which generateGolems later replaces. The puzzle therefore has two
    // to free, not just the one it holds at the end.
    MadeDifficultyVillage() {
        adoptDifficulty(new PuzzleDifficulty(0, 0, 0.2f, 0, 0, 0, 0, 0, 0));
        createAuthoredPuzzle(AuthoredPuzzle::FIRST_VILLAGE, 5);
    }
    void generateGolems() override {
        adoptDifficulty(new PuzzleDifficulty(0, 0, 1, -1, 0, 0, 0, 0, 0));
        // The golem is autoreleased, so once the pool is drained only the puzzle's reference keeps
        // it alive.
        addCreatureToPuzzle(kit::createAutoreleased<Golem>(Golem::Blue, false), {1, 4});
    }
};

TEST_F(VillagePuzzleTest, TheDifficultiesAVillageMakesAreFreedWithIt) {
    // The fixture's own game is ended and the pool drained first, so that nothing left from it is
    // freed later and upsets the count.
    endGame();
    drainPool();
    const int live = Debug::NB_GAME_OBJECTS;
    {
        // The inner scope destroys the puzzle before the final count is taken.
        PuzzlePtr puzzle(new MadeDifficultyVillage());
        puzzle->generate();
        EXPECT_FLOAT_EQ(puzzle->getDifficulty()->danger, -1.0f) << "the replacement is the puzzle's";
        EXPECT_EQ(puzzle->getCreatures().front()->getGridPosition(), ZelbarGridPosition(1, 4));
        drainPool();
        // Shows that the counter does rise while the puzzle lives; without this, the equality
        // below could hold for a counter that never moves.
        EXPECT_GE(Debug::NB_GAME_OBJECTS, live + 2);
    }
    // Objects still waiting in the pool would count as alive, so it is drained once more before
    // the comparison.
    drainPool();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, live) << "a difficulty, a tile or a creature outlived the puzzle";
}

}  // namespace
