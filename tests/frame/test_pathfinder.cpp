// Pathfinder: the two searches' tie-breaking, walkability of the target, the same-type
// search, the map flood's borders, the reachability flood's calls and path read-back.
#include <climits>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/grid/Pathfinder.h"
#include "frame/FakeTiles.h"

using gftest::FakeGrid;
using P = ZelbarGridPosition;
using Path = std::vector<P>;

namespace {
constexpr int kBoardColumns = 9, kBoardRows = 7;
}

TEST(Pathfinder, OpenBoardCornerToCornerIsFourteenSteps) {
    FakeGrid board(kBoardColumns, kBoardRows);
    ASSERT_TRUE(Pathfinder::isAPath({0, 0}, {8, 6}, board.grid, true));
    Path path = Pathfinder::reverseShortestPath({0, 0}, {8, 6}, board.grid);
    ASSERT_EQ(path.size(), 14u);
    EXPECT_EQ(path.front(), P(8, 6));
    EXPECT_TRUE(path.back().isNeighbor({0, 0}));
    for (size_t i = 1; i < path.size(); ++i) EXPECT_TRUE(path[i].isNeighbor(path[i - 1]));
}

// The unit-cost search settles equal distances in scan order (lower x first), the map flood
// in queue order (the (x + 1) neighbour first), so the same board gives different paths.
TEST(Pathfinder, TheTwoSearchesBreakTiesDifferently) {
    struct Case {
        P target;
        Path searchPath, floodPath;
    };
    const Case cases[] = {
        {{1, 1}, {{1, 1}, {0, 1}}, {{1, 1}, {1, 0}}},
        {{2, 1}, {{2, 1}, {1, 1}, {0, 1}}, {{2, 1}, {2, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        FakeGrid board(kBoardColumns, kBoardRows);
        ASSERT_TRUE(Pathfinder::isAPath({0, 0}, c.target, board.grid, true));
        EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, c.target, board.grid), c.searchPath) << c.target.toString();
        Pathfinder::setPaths({0, 0}, board.grid);
        EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, c.target, board.grid), c.floodPath) << c.target.toString();
    }
}

TEST(Pathfinder, TargetNeedNotBeWalkableUnlessAsked) {
    FakeGrid board(kBoardColumns, kBoardRows);
    board.at(1, 0).walkable = false;
    EXPECT_TRUE(Pathfinder::isAPath({0, 0}, {1, 0}, board.grid, false));
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {1, 0}, board.grid), (Path{{1, 0}}));
    EXPECT_FALSE(Pathfinder::isAPath({0, 0}, {1, 0}, board.grid, true));
}

TEST(Pathfinder, WallsAreWalkedAroundOrBlock) {
    FakeGrid board(3, 3);
    board.at(1, 0).walkable = false;
    board.at(1, 1).walkable = false;
    ASSERT_TRUE(Pathfinder::isAPath({0, 0}, {2, 0}, board.grid, true));
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {2, 0}, board.grid).size(), 6u);
    board.at(1, 2).walkable = false;
    EXPECT_FALSE(Pathfinder::isAPath({0, 0}, {2, 0}, board.grid, true));
}

TEST(Pathfinder, StartEqualToTargetIsAPathOfNoSteps) {
    FakeGrid board(3, 3);
    EXPECT_TRUE(Pathfinder::isAPath({1, 1}, {1, 1}, board.grid, true));
    EXPECT_TRUE(Pathfinder::reverseShortestPath({1, 1}, {1, 1}, board.grid).empty());
}

TEST(Pathfinder, ElementalPathFollowsOneTypeAndIgnoresWalkability) {
    // Row 0: Water Water Earth; row 1 all Water. Water is not walkable on the board.
    FakeGrid board(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            board.at(x, y).setType(PuzzleTile::WATER);
            board.at(x, y).walkable = false;
        }
    board.at(2, 0).setType(PuzzleTile::EARTH);
    // The target itself may be of another type.
    EXPECT_TRUE(Pathfinder::isAnElementalPath(PuzzleTile::WATER, {0, 0}, {2, 0}, board.grid));
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {2, 0}, board.grid), (Path{{2, 0}, {1, 0}}));
    // Earth in the way is not crossed: the way round goes through row 1.
    EXPECT_TRUE(Pathfinder::isAnElementalPath(PuzzleTile::WATER, {0, 0}, {2, 1}, board.grid));
    Path round = Pathfinder::reverseShortestPath({0, 0}, {2, 1}, board.grid);
    EXPECT_EQ(round.size(), 3u);
    board.at(1, 1).setType(PuzzleTile::FIRE);
    board.at(1, 0).setType(PuzzleTile::FIRE);
    EXPECT_FALSE(Pathfinder::isAnElementalPath(PuzzleTile::WATER, {0, 0}, {2, 1}, board.grid));
}

// Walkable tiles of another type are no way through, however short: the path keeps to the type.
TEST(Pathfinder, ElementalPathNeverCrossesWalkableTilesOfAnotherType) {
    // Row 0: Water, walkable Earth, target; row 1: Water Water Water, none walkable.
    FakeGrid board(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y) {
            board.at(x, y).setType(PuzzleTile::WATER);
            board.at(x, y).walkable = false;
        }
    board.at(1, 0).setType(PuzzleTile::EARTH);
    board.at(1, 0).walkable = true;
    ASSERT_TRUE(Pathfinder::isAnElementalPath(PuzzleTile::WATER, {0, 0}, {2, 0}, board.grid));
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {2, 0}, board.grid), (Path{{2, 0}, {2, 1}, {1, 1}, {0, 1}}));

    // With the water row walkable Earth too, there is no water way at all.
    for (int x = 0; x < 3; ++x) {
        board.at(x, 1).setType(PuzzleTile::EARTH);
        board.at(x, 1).walkable = true;
    }
    EXPECT_FALSE(Pathfinder::isAnElementalPath(PuzzleTile::WATER, {0, 0}, {2, 0}, board.grid));
}

TEST(Pathfinder, MapFloodGivesBordersADistanceButNeverExploresThem) {
    FakeGrid region(3, 1);
    region.at(0, 0).walkable = false;  // the start need not be walkable
    region.at(1, 0).walkable = false;
    Pathfinder::setPaths({0, 0}, region.grid);
    EXPECT_EQ(region.at(1, 0).distance, 1);
    EXPECT_EQ(region.at(1, 0).previousPosition, P(0, 0));
    EXPECT_TRUE(region.at(1, 0).reachable);
    EXPECT_EQ(region.at(2, 0).distance, INT_MAX);
    EXPECT_FALSE(region.at(2, 0).reachable);
    EXPECT_FALSE(region.at(0, 0).reachable);
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {2, 0}, region.grid), (Path{{2, 0}}));
}

TEST(Pathfinder, ReachabilityFloodIsDepthFirstThenReportsTheRest) {
    FakeGrid board(3, 2);
    board.at(1, 1).walkable = false;
    Pathfinder::setReachable({0, 0}, board.grid);
    EXPECT_EQ(board.journal,
              (std::vector<std::string>{"R(0, 0)", "R(1, 0)", "R(2, 0)", "R(2, 1)", "R(0, 1)", "U(1, 1)"}));

    // A second flood clears the flags directly: tiles reached again get no onUnreachable.
    board.journal.clear();
    board.at(2, 1).walkable = false;
    Pathfinder::setReachable({0, 0}, board.grid);
    EXPECT_EQ(board.journal,
              (std::vector<std::string>{"R(0, 0)", "R(1, 0)", "R(2, 0)", "R(0, 1)", "U(1, 1)", "U(2, 1)"}));
}

TEST(Pathfinder, ReachabilityFromAWallReportsEveryTileUnreachable) {
    FakeGrid board(2, 2);
    board.at(0, 0).walkable = false;
    Pathfinder::setReachable({0, 0}, board.grid);
    EXPECT_EQ(board.journal, (std::vector<std::string>{"U(0, 0)", "U(0, 1)", "U(1, 0)", "U(1, 1)"}));
}

TEST(Pathfinder, ReadBackStopsAtTheGridEdgeWithALog) {
    FakeGrid board(3, 3);
    Pathfinder::setPaths({0, 0}, board.grid);
    {
        eng::LogCapture log;
        EXPECT_TRUE(Pathfinder::reverseShortestPath({0, 0}, {3, 0}, board.grid).empty());
        EXPECT_TRUE(Pathfinder::reverseShortestPath({0, 0}, {0, -1}, board.grid).empty());
        EXPECT_TRUE(log.contains("array out of bounds"));
    }
    // A predecessor that points outside ends the list with what was read so far.
    board.at(2, 2).previousPosition = P(2, 5);
    eng::LogCapture log;
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {2, 2}, board.grid), (Path{{2, 2}}));
    EXPECT_TRUE(log.contains("Assert failed: array out of bounds"));
    // Both coordinates negative means "no predecessor".
    board.at(2, 2).previousPosition = P(-1, -1);
    EXPECT_EQ(Pathfinder::reverseShortestPath({0, 0}, {2, 2}, board.grid), (Path{{2, 2}}));
}

TEST(Pathfinder, EmptyGridIsReportedAndAnsweredSafely) {
    ZelbarTileGrid empty;
    eng::LogCapture log;
    EXPECT_FALSE(Pathfinder::isAPath({0, 0}, {1, 1}, empty, false));
    EXPECT_FALSE(Pathfinder::isAnElementalPath(PuzzleTile::WATER, {0, 0}, {1, 1}, empty));
    Pathfinder::setPaths({0, 0}, empty);
    Pathfinder::setReachable({0, 0}, empty);
    EXPECT_EQ(log.count("NULL grid!"), 4u);
}
