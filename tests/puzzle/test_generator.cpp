// Board generation: colour shares, rocks, volcanic tiles, authored boards, the random
// components, and one board pinned draw for draw.
#include <climits>

#include <gtest/gtest.h>

#include "frame/util/ZelbarUtilities.h"
#include "puzzle/components/Current.h"
#include "puzzle/generation/PuzzleGenerator.h"
#include "puzzle/PuzzleTestSupport.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/VoidGrowth.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"

namespace {

using gftest::PuzzlePtr;
using gftest::TestPuzzle;

template <class T>
int countComponents(const Puzzle& puzzle) {
    int n = 0;
    for (PuzzleComponent* component : puzzle.getComponents()) n += dynamic_cast<T*>(component) != nullptr;
    return n;
}

std::vector<const Current*> currents(const Puzzle& puzzle) {
    std::vector<const Current*> found;
    for (PuzzleComponent* component : puzzle.getComponents())
        if (auto* current = dynamic_cast<Current*>(component)) found.push_back(current);
    return found;
}

// Notes the chain's draw count where the generation hands over to the kind: after the tiles and
// the start (addAdditionalElements) and after the components and the looks (postTileGeneration).
class CheckpointPuzzle : public TestPuzzle {
public:
    using TestPuzzle::TestPuzzle;
    void addAdditionalElements() override { drawsAt.push_back(ZelbarUtilities::nbRandomCallsTest); }
    void postTileGeneration() override { drawsAt.push_back(ZelbarUtilities::nbRandomCallsTest); }
    std::vector<int> drawsAt;
};

class GeneratorTest : public gftest::PuzzleTest {};

TEST_F(GeneratorTest, EachColourTakesItsShareOfTheCellsStillFree) {
    struct Case {
        float red, blue, voidEl;
        int earth, water, voids;
    };
    // 63 x 0.5 = 31.5 rounds up to 32, then 31 x 0.5 = 15.5 to 16; void alone: 63 x 0.3 = 18.9.
    const Case cases[] = {{0.5f, 0.5f, 0, 32, 16, 0}, {0, 0, 0.3f, 0, 0, 19}};
    for (const Case& c : cases) {
        PuzzlePtr puzzle = generated(new TestPuzzle(21, difficulty(c.red, 0, c.blue, 0, 0, 0, 0, 0, c.voidEl)));
        EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::EARTH), c.earth);
        EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::WATER), c.water);
        EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::VOID_TILE), c.voids);
    }
}

// Void is not normalised with the colours: a share above what is left stops at a full board.
TEST_F(GeneratorTest, SharesAskingForMoreCellsThanAreLeftStopWhenTheBoardIsFull) {
    PuzzlePtr puzzle = generated(new TestPuzzle(21, difficulty(0.6f, 0, 0.4f, 0, 0, 0, 0, 0, 2.5f)));
    const int coloured = puzzle->numTiles(PuzzleTileTypes::EARTH) + puzzle->numTiles(PuzzleTileTypes::WATER);
    EXPECT_EQ(coloured + puzzle->numTiles(PuzzleTileTypes::VOID_TILE), PuzzleBoard::CELLS);
}

// A damaged save may hold any finite share or danger: the board and its creatures still come,
// with no count converted beyond the int range (the sanitizer build stops at one that is).
TEST_F(GeneratorTest, AbsurdVoidAndDangerStillGiveABoard) {
    for (float huge : {1e30f, -1e30f}) {
        SCOPED_TRACE(huge);
        PuzzlePtr puzzle = generated(new TestPuzzle(21, difficulty(0.5f, 0, 0.5f, huge, 0, 0, 0, 0, huge)));
        EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::VOID_TILE), huge > 0 ? PuzzleBoard::CELLS - 32 - 16 : 0);
        auto* stormy = new TimedPathfindingPuzzle(21, difficulty(0.5f, 0, 0.5f, huge));
        PuzzlePtr held = generated(stormy);
        if (huge > 0) EXPECT_EQ(stormy->getDuration(), INT_MAX);
        else EXPECT_LT(stormy->getDuration(), 0);
    }
}

TEST_F(GeneratorTest, RocksStayOffTheOuterRingButEveryCellDraws) {
    ZelbarUtilities::nbRandomCallsTest = 0;
    auto* puzzle = new TestPuzzle(5, difficulty(0, 0, 0, 0, 0, 0, 0, 1.0f));
    puzzle->setPlayerStartSpot(-1, 0);
    PuzzleGenerator::generateRandomPuzzle(nullptr, puzzle);  // no difficulty: nothing happens
    PuzzlePtr board = generated(puzzle);
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            const bool inner = column >= 1 && column <= 7 && row >= 1 && row <= 5;
            EXPECT_EQ(board->getTileAt(column, row)->getType() == PuzzleTileTypes::ROCKS, inner)
                << column << ", " << row;
        }
    }
    EXPECT_EQ(board->getNumRocks(), 35);
    EXPECT_GE(ZelbarUtilities::nbRandomCallsTest, PuzzleBoard::CELLS);
}

TEST_F(GeneratorTest, ATowerVortexGetsNeitherVolcanicTilesNorComponents) {
    PuzzleDifficulty* fierce = difficulty(0.3f, 0, 0.7f, 1.9f, 0, 0, 0, 0, 0.2f);
    PuzzlePtr tower = generated(new TestPuzzle(77, fierce, PuzzleTypes::TOWER_VORTEX));
    PuzzlePtr path = generated(new TestPuzzle(77, fierce, PuzzleTypes::PATHFINDING));
    auto volcanic = [](const Puzzle& p) {
        int n = 0;
        for (const auto& column : p.getTiles())
            for (const PuzzleTile* tile : column) n += tile->isVolcanic();
        return n;
    };
    EXPECT_EQ(volcanic(*tower), 0);
    EXPECT_TRUE(tower->getComponents().empty());
    EXPECT_GT(volcanic(*path), 0);
    EXPECT_EQ(countComponents<VoidGrowth>(*path), 1);
    EXPECT_GT(countComponents<Current>(*path), 0);
}

TEST_F(GeneratorTest, CurrentsAlongColumnsAvoidTheStartColumnAndTheVillage) {
    PuzzleDifficulty* flooded = difficulty(0, 0, 1.0f, 1.0f);  // three currents
    auto* village = new TestPuzzle(13, flooded, PuzzleTypes::VILLAGE_ATTACK);
    village->setPlayerStartSpot(1, 0);
    PuzzlePtr puzzle = generated(village);
    const auto found = currents(*puzzle);
    ASSERT_EQ(found.size(), 2u);  // three asked for, but only columns 2 and 6 are left
    for (const Current* current : found) {
        EXPECT_TRUE(current->direction == ZelbarEnums::UP || current->direction == ZelbarEnums::DOWN);
        EXPECT_TRUE(current->line == 2 || current->line == 6) << current->line;
    }
}

TEST_F(GeneratorTest, AuthoredCurrentsFlowAwayFromTheirEdge) {
    PuzzlePtr rescue = generated(new TestPuzzle(AuthoredPuzzleTypes::STORY_RIVER_RESCUE, 3, PuzzleTypes::RESCUE));
    std::vector<std::pair<int, int>> lines;
    for (const Current* current : currents(*rescue)) lines.push_back({current->direction, current->line});
    // '~' at (8, 5) and (8, 0): right-hand cells flow left along their rows.
    EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{ZelbarEnums::LEFT, 0}, {ZelbarEnums::LEFT, 5}}));
    EXPECT_EQ(rescue->getPlayerStartSpot(), ZelbarGridPosition(0, 1));

    PuzzlePtr floor = generated(new TestPuzzle(AuthoredPuzzleTypes::SANCTUARY_A_FLOOR_2, 3));
    int up = 0;
    for (const Current* current : currents(*floor)) up += current->direction == ZelbarEnums::UP;
    EXPECT_EQ(up, 8);  // ':' on the bottom row, every column but the rocks'
}

TEST_F(GeneratorTest, ALayoutWithoutAStartLeavesItToThePuzzle) {
    PuzzlePtr puzzle = generated(new TestPuzzle(AuthoredPuzzleTypes::BLUE_TUTORIAL_2, 8, PuzzleTypes::PATHFINDING));
    EXPECT_EQ(puzzle->getPlayerStartSpot().x, PuzzleBoard::ENTRANCE_COLUMN);
    EXPECT_GE(puzzle->getPlayerStartSpot().y, 0);
    EXPECT_LE(puzzle->getPlayerStartSpot().y, 2);
    EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::WATER), 7);
}

TEST_F(GeneratorTest, ALayoutTypeWithoutAGridLeavesTheBoardEmpty) {
    PuzzlePtr puzzle = generated(new TestPuzzle(AuthoredPuzzleTypes::Type(31), 8));
    EXPECT_EQ(puzzle->numTiles(PuzzleTileTypes::EMPTY), PuzzleBoard::CELLS);
}

TEST_F(GeneratorTest, ASolarFlareComesOnlyToLightPathFindingBoards) {
    int flares = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        PuzzlePtr path = generated(new TestPuzzle(seed, difficulty(0, 0.9f, 0, 0.9f), PuzzleTypes::PATHFINDING));
        PuzzlePtr rescue = generated(new TestPuzzle(seed, difficulty(0, 0.9f, 0, 0.9f), PuzzleTypes::RESCUE));
        flares += countComponents<SolarFlare>(*path);
        EXPECT_EQ(countComponents<SolarFlare>(*rescue), 0);
    }
    EXPECT_EQ(flares, 20);  // 0.9 + 0.9 is above every draw from 0.7..1.5
}

TEST_F(GeneratorTest, TheSameSeedAndDifficultyGiveTheSameBoard) {
    PuzzleDifficulty* mid = difficulty(0.35f, 0.25f, 0.4f, 0.5f, 0, 0, 0, 0.15f);
    PuzzlePtr first = generated(new TestPuzzle(424242, mid));
    for (int i = 0; i < 17; ++i) ZelbarUtilities::randBetween(0, 9);  // plain draws in between
    PuzzlePtr second = generated(new TestPuzzle(424242, mid));
    PuzzlePtr other = generated(new TestPuzzle(424243, mid));
    EXPECT_EQ(gftest::boardPicture(*first), gftest::boardPicture(*second));
    EXPECT_EQ(gftest::boardExtras(*first), gftest::boardExtras(*second));
    EXPECT_NE(gftest::boardPicture(*first), gftest::boardPicture(*other));
}

// One board pinned: its tiles, items and volcanic cells, its start, and how many chain draws
// it took by each step (colours, rocks, items and start; components; looks). Adding, dropping or moving a draw anywhere
// in the generation changes these.
TEST_F(GeneratorTest, OneBoardIsPinnedDrawForDraw) {
    PuzzleDifficulty* mid = difficulty(0.35f, 0.25f, 0.4f, 0.5f, 0, 0, 0, 0.15f);
    auto* pinned = new CheckpointPuzzle(20261227, mid);
    PuzzlePtr puzzle = generated(pinned);
    const std::vector<std::string> picture = gftest::boardPicture(*puzzle);
    const std::vector<std::string> extras = gftest::boardExtras(*puzzle);
    const int draws = ZelbarUtilities::nbRandomCallsTest;
    EXPECT_EQ(picture, (std::vector<std::string>{"BL.BB.LBE", "..LLL.LR.", ".E.EER.EE", "ER.LEB.E.", "EE.REEBRE",
                                                 "E.LEEB.RB", "B..BE.EBE"}));
    EXPECT_EQ(extras, (std::vector<std::string>{
                          "(0, 4) item 1", "(0, 5) item 1", "(1, 0) item 1", "(1, 1) item 1", "(1, 5) item 1",
                          "(2, 0) item 1", "(2, 2) item 1", "(2, 3) item 1", "(2, 4) item 1", "(2, 6) item 1",
                          "(4, 1) volcanic", "(4, 3) volcanic", "(4, 4) volcanic", "(5, 0) item 1", "(5, 5) item 1",
                          "(5, 6) item 1", "(6, 0) volcanic", "(6, 1) item 1", "(6, 3) item 1", "(6, 4) item 1",
                          "(8, 3) item 1", "(8, 4) volcanic", "(8, 5) item 1"}));
    EXPECT_EQ(pinned->drawsAt, (std::vector<int>{206, 217}));
    EXPECT_EQ(draws, 217);
    EXPECT_EQ(puzzle->getPlayerStartSpot(), ZelbarGridPosition(-1, 1));
}

}  // namespace
