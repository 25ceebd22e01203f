// CollisionDetection: board hits with edge margins and corner squares, hit quality, segments
// and rectangles, and the map-border look-ups.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/FakeTiles.h"
#include "frame/util/ZelbarUtilities.h"

using CD = CollisionDetection;
using gftest::FakeGrid;
using P = ZelbarGridPosition;

namespace {

constexpr float kCell = 40;
constexpr float kBoardMargin = 40;

// A 9 x 7 board of 40-point cells with its lower-left corner at (0, 0).
class Board : public ::testing::Test {
protected:
    // The tiles cover 0 to 360 across and 0 to 280 up. The margin used below is as wide as a cell,
    // so hits reach out to -40 and to 400 and 320.
    Board() : board(9, 7) { board.addNodes({0, 0}, {kCell, kCell}); }
    FakeGrid board;
};

// A 50 x 50 map region laid out as the map draws it: [row][column], 56 x 34 tiles.
class Region : public ::testing::Test {
protected:
    Region() : region(50, 50) {
        // The look-ups work from the tiles' nodes, so each tile gets one with the map's tile size
        // and position. Together they cover 0 to 2800 across and 0 to 1700 up. Positions here read
        // (row, column), while on the board above they read (x, y).
        for (auto& row : region.grid)
            for (ZelbarTile* t : row) {
                auto* n = new eng::Node();
                n->setContentSize(ZelbarUtilities::getWorldTileSize());
                n->setPosition(ZelbarUtilities::mapPositionToPoint(t->gridPosition));
                t->node = n;
            }
    }
    // The centre of a column: half of the 56 points is 28, so column 10 gives 588. levelWithRow
    // does the same for rows, and row 5 gives 187.
    static float overColumn(int column) { return 56.0f * column + 28; }
    static float levelWithRow(int row) { return 34.0f * row + 17; }
    std::vector<P> cellsOf(const std::vector<ZelbarTile*>& tiles) {
        std::vector<P> cells;
        for (ZelbarTile* t : tiles) cells.push_back(t->gridPosition);
        return cells;
    }
    FakeGrid region;
};

// A type of the test's own: all it offers is getNode(), so that is all hitObject can ask of its
// objects.
struct Shown {
    eng::Node* node;
    eng::Node* getNode() const { return node; }
};

}  // namespace

TEST_F(Board, HitsWithTheEdgeMargin) {
    // A cell no board has stands for a miss, so hits and misses fit into one table and one
    // comparison.
    const P none(-9, -9);
    struct Case {
        eng::Vec2 point;
        float margin;
        P expected;
        const char* what;
    };
    // The point (380, 140) lies 20 past the right edge at 360, within the margin, so it counts for
    // the last column, 8; 140 falls in 120 to 160, which is row 3. The point (200, 300) lies 20
    // above the top at 280, and x = 200 is shared by columns 4 and 5, so the lower one wins and
    // the hit is (4, 6).
    const Case cases[] = {
        {{100, 100}, kBoardMargin, {2, 2}, "inside"},
        {{-30, 140}, kBoardMargin, {0, 3}, "30 left of the first column"},
        {{-30, 140}, 0, none, "no margin"},
        {{-41, 140}, kBoardMargin, none, "beyond the margin"},
        {{380, 140}, kBoardMargin, {8, 3}, "right of the last column"},
        {{100, -40}, kBoardMargin, {2, 0}, "below the bottom row, on the margin's edge"},
        {{200, 300}, kBoardMargin, {4, 6}, "above the top row, on a shared edge"},
        {{-20, -20}, kBoardMargin, {0, 0}, "lower-left corner square"},
        {{380, -20}, kBoardMargin, {8, 0}, "lower-right corner square"},
        {{-20, 300}, kBoardMargin, {0, 6}, "upper-left corner square"},
        {{380, 300}, kBoardMargin, {8, 6}, "upper-right corner square"},
        {{-20, -20}, 0, none, "corner without margin"},
        {{40, 50}, 0, {0, 1}, "shared edge goes to the lower x"},
        {{40, 40}, 0, {0, 0}, "shared corner goes to the lower x, then the lower y"},
        {{500, 500}, kBoardMargin, none, "far away"},
    };
    for (const Case& c : cases) {
        ZelbarTile* hit = CD::hitTile(c.point, board.grid, c.margin);
        EXPECT_EQ(hit ? hit->gridPosition : none, c.expected) << c.what;
    }
}

TEST_F(Board, HitQualityOfTheFullForm) {
    struct Case {
        eng::Vec2 point;
        int before, after;
        const char* what;
    };
    // Tile (2, 2) spans 80..120; its centre is (100, 100), half-width 20.
    const Case cases[] = {
        {{100, 100}, 9, CD::INNER, "centre"},
        {{117, 100}, 9, CD::OUTER, "outside 0.8 half-widths, inside 1.1"},
        {{119, 119}, 9, CD::CORNER, "tile corner"},
        {{-30, 140}, 9, CD::INNER, "side margin"},
        {{-20, -20}, 9, 9, "corner square leaves info alone"},
    };
    for (const Case& c : cases) {
        // None of the rated cases leaves 9 behind, so a 9 afterwards means that info was not
        // written.
        int info = c.before;
        // The distance from the tile's centre decides. (117, 100) is 17 away, or 0.85 half-widths,
        // which is past 0.8 but within 1.1. (119, 119) is about 26.9 away, or 1.34 half-widths,
        // and rates as a corner.
        EXPECT_NE(CD::hitTile(c.point, board.grid, 0.8f, info, kBoardMargin), nullptr) << c.what;
        EXPECT_EQ(info, c.after) << c.what;
    }
    // The point is the exact centre of a tile, so only the radius of 0 can be the reason that
    // nothing is rated.
    int info = 9;
    CD::hitTile({100, 100}, board.grid, 0, info, kBoardMargin);
    EXPECT_EQ(info, 9) << "no inner radius leaves info alone";
}

TEST(Collision, RadiusContainment) {
    const eng::Rect tile(0, 0, 40, 40);
    // The radius is 0.8 of the half-width 20, so 16 around the centre (20, 20). A point at y = 36
    // is exactly 16 away and still counts; y = 37 does not.
    EXPECT_TRUE(CD::isContainedWithinRadius({20, 36}, tile, 0.8f));
    EXPECT_FALSE(CD::isContainedWithinRadius({20, 37}, tile, 0.8f));
    // The far edges belong to the rectangle, so neighbouring tiles share their border points.
    EXPECT_TRUE(CD::isContained({40, 40}, tile));
    EXPECT_FALSE(CD::isContained({40.1f, 40}, tile));
}

TEST(Collision, OrientationTruncatesSmallCrossProductsToCollinear) {
    const eng::Vec2 p(0, 0), q(1, 0);
    EXPECT_EQ(CD::orientation(p, q, {2, -0.6f}), 0);  // cross product 0.6
    EXPECT_EQ(CD::orientation(p, q, {2, 0.9f}), 0);
    // The cross product is 3 here and gives 1; in the next case it is -3 and gives 2. Values
    // strictly between -1 and 1 are cut to 0, as the two cases above show.
    EXPECT_EQ(CD::orientation(p, q, {2, -3}), 1);
    EXPECT_EQ(CD::orientation(p, q, {2, 3}), 2);
}

TEST(Collision, SegmentsAndRectangles) {
    struct Case {
        eng::Vec2 p1, q1, p2, q2;
        bool expected;
        const char* what;
    };
    // In the collinear cases the orientations alone cannot decide, so the extents must: 5 to 20
    // overlaps 0 to 10, while 11 to 20 begins just past it. A shared end point counts as a
    // crossing.
    const Case segments[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true, "crossing"},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, false, "parallel"},
        {{0, 0}, {10, 0}, {5, 0}, {20, 0}, true, "collinear overlap"},
        {{0, 0}, {10, 0}, {11, 0}, {20, 0}, false, "collinear apart"},
        {{0, 0}, {10, 0}, {10, 0}, {10, 10}, true, "touching at an end"},
    };
    for (const Case& c : segments) EXPECT_EQ(CD::doIntersect(c.p1, c.q1, c.p2, c.q2), c.expected) << c.what;

    const eng::Rect rect(10, 10, 20, 20);
    EXPECT_TRUE(CD::doesLineIntersectRect({0, 20}, {40, 20}, rect));   // straight through
    // This segment crosses none of the four edges, so edge tests alone would miss it.
    EXPECT_TRUE(CD::doesLineIntersectRect({15, 15}, {20, 20}, rect));  // wholly inside
    EXPECT_TRUE(CD::doesLineIntersectRect({0, 0}, {15, 15}, rect));    // ends inside
    // The rectangle starts at y = 10, but at its right edge, x = 30, the line has only climbed to
    // 3.75.
    EXPECT_FALSE(CD::doesLineIntersectRect({0, 0}, {40, 5}, rect));    // passes below
}

TEST(Collision, HitObjectSkipsHiddenAndGivesIndex) {
    eng::Node a, b, c;
    for (eng::Node* n : {&a, &b, &c}) n->setContentSize({10, 10});
    b.setVisible(false);
    Shown first{&a}, hidden{&b}, last{&c};
    // The three nodes cover the same square, so only visibility and list order decide. With the
    // hidden object in front, the index 1 shows that skipped entries are still counted.
    const std::vector<Shown*> objects = {&hidden, &first, &last};
    // Neither result below is 7, so both calls must write the index; a miss sets it to -1.
    int index = 7;
    EXPECT_EQ(CD::hitObject({5, 5}, objects, index), &first);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(CD::hitObject({50, 5}, objects, index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST_F(Region, BorderTouched) {
    struct Case {
        eng::Vec2 point;
        ZelbarEnums::directions side;
    };
    // The region ends at 2800 and 1700. A point that is outside on both axes belongs to no single
    // side and gives NO_DIRECTION.
    const Case cases[] = {
        {{-10, 1800}, ZelbarEnums::NO_DIRECTION},  // beyond the upper-left corner
        {{-10, -10}, ZelbarEnums::NO_DIRECTION},   {{2900, 1800}, ZelbarEnums::NO_DIRECTION},
        {{-10, 500}, ZelbarEnums::LEFT},           {{2900, 500}, ZelbarEnums::RIGHT},
        {{500, -5}, ZelbarEnums::DOWN},            {{500, 1800}, ZelbarEnums::UP},
    };
    for (const Case& c : cases) EXPECT_EQ(CD::getBorderTouched(c.point, region.grid), c.side);
    eng::LogCapture log;
    // A point inside the region is past no border. It gives the same NO_DIRECTION as a corner, so
    // the log line is what tells of the misuse.
    EXPECT_EQ(CD::getBorderTouched({500, 500}, region.grid), ZelbarEnums::NO_DIRECTION);
    EXPECT_TRUE(log.contains("ERROR: CANNOT FIND BORDER"));
}

TEST_F(Region, NearestBorderTiles) {
    struct Case {
        ZelbarEnums::directions side;
        eng::Vec2 point;
        std::vector<P> cells;  // (row, column)
    };
    // The list opens with the nearest tile, then walks up to three tiles towards higher indices
    // and up to three towards lower ones, with both walks starting on the nearest tile again. It
    // can therefore appear three times, as column 10 does. A walk stops at the region's edge: from
    // column 49 the upward walk yields only 49, and the downward one 49, 48, 47.
    const Case cases[] = {
        {ZelbarEnums::DOWN, {overColumn(10), -20}, {{0, 10}, {0, 10}, {0, 11}, {0, 12}, {0, 10}, {0, 9}, {0, 8}}},
        {ZelbarEnums::DOWN, {overColumn(49), -20}, {{0, 49}, {0, 49}, {0, 49}, {0, 48}, {0, 47}}},
        {ZelbarEnums::UP, {overColumn(0), 1800}, {{49, 0}, {49, 0}, {49, 1}, {49, 2}, {49, 0}}},
        {ZelbarEnums::LEFT, {-20, levelWithRow(5)}, {{5, 0}, {5, 0}, {6, 0}, {7, 0}, {5, 0}, {4, 0}, {3, 0}}},
        {ZelbarEnums::RIGHT, {2900, levelWithRow(48)}, {{48, 49}, {48, 49}, {49, 49}, {48, 49}, {47, 49}, {46, 49}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellsOf(CD::getNearestWorldTilesToPointOnBorder(c.side, c.point, 3, region.grid)), c.cells)
            << "side " << c.side;
}

TEST_F(Region, NoBorderTileLevelWithThePointGivesAnEmptyList) {
    eng::LogCapture log;
    // The columns end at 2800, so x = 3000 has no tile level with it. The failed assert is logged
    // and the call still returns, so callers must cope with an empty list.
    EXPECT_TRUE(CD::getNearestWorldTilesToPointOnBorder(ZelbarEnums::DOWN, {3000, -20}, 3, region.grid).empty());
    EXPECT_TRUE(log.contains("Assert failed: ERROR: CANNOT FIND APPROPRIATE TILE!"));
}
