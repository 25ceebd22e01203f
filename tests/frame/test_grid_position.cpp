// ZelbarGridPosition: steps, distance, neighbourhoods, directions, scaling and text.
#include <gtest/gtest.h>

#include "frame/values/ZelbarGridPosition.h"

using P = ZelbarGridPosition;

TEST(GridPosition, Neighbourhoods) {
    struct Case {
        P a, b;
        bool four, eight;
    };
    // Equal positions are not neighbours under either rule. (3, 4) is one off (2, 3) on both axes,
    // so just the wider rule takes it, and (4, 3) is two columns off, so both refuse it.
    const Case cases[] = {
        {{2, 3}, {3, 4}, false, true}, {{2, 3}, {2, 3}, false, false}, {{2, 3}, {2, 4}, true, true},
        {{2, 3}, {1, 3}, true, true},  {{2, 3}, {4, 3}, false, false}, {{-1, 0}, {0, 0}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.isNeighbor(c.b), c.four) << c.a.toString() << c.b.toString();
        EXPECT_EQ(c.a.isNeighborOrDiagonal(c.b), c.eight) << c.a.toString() << c.b.toString();
    }
}

TEST(GridPosition, StepsAndDistance) {
    EXPECT_EQ(P::stepsBetween({0, 0}, {8, 6}), 14);
    // The differences 3 and -4 count by size, 3 + 4 = 7; adding them with their signs would give
    // -1.
    EXPECT_EQ(P::stepsBetween({-1, 3}, {2, -1}), 7);
    EXPECT_FLOAT_EQ(P::dist({0, 0}, {3, 4}), 5.0f);
}

TEST(GridPosition, NormaliseAndScaleTruncateTowardZero) {
    EXPECT_EQ(P(-7, 0).normalized(), P(-1, 0));
    P p(4, -9);
    p.normalize();
    EXPECT_EQ(p, P(1, -1));
    EXPECT_EQ(P(3, 5) * 0.5f, P(1, 2));
    // -1.5 becomes -1 and 2.5 becomes 2; rounding down would give -2 for the first.
    EXPECT_EQ(P(-3, 5) * 0.5f, P(-1, 2));
}

TEST(GridPosition, AdjacentPositionsOnBoardAndMapDiffer) {
    const P origin(3, 5);
    // The lists are compared in order: the board starts with y + 1, the map with x + 1.
    EXPECT_EQ(origin.getAdjacentPuzzlePositions(), (std::vector<P>{{3, 6}, {4, 5}, {3, 4}, {2, 5}}));
    EXPECT_EQ(origin.getAdjacentMapPositions(), (std::vector<P>{{4, 5}, {3, 6}, {2, 5}, {3, 4}}));
    EXPECT_EQ(origin.getAdjacentPuzzlePosition(ZelbarEnums::NO_DIRECTION), origin);
    EXPECT_EQ(origin.getAdjacentMapPosition(ZelbarEnums::NO_DIRECTION), origin);
}

TEST(GridPosition, Text) {
    EXPECT_EQ(P(3, -1).toString(), "(3, -1)");
    EXPECT_EQ(P().toString(), "(0, 0)");
}
