// Value types: rectangle union and the affine-transform arithmetic.
#include <gtest/gtest.h>

#include "engine/base/Types.h"

using namespace eng;

// Checks rectangle union and affine transforms with numbers small enough to work out by hand,
// without a fixture or a running engine.
TEST(Types, RectUnionCoversBothAndIgnoresEmpty) {
    struct Case {
        Rect a, b, expected;
    };
    // In the second row x runs from -5 to 10 and y from 0 to 21, which gives the size 15 by 21.
    const Case cases[] = {
        {Rect(0, 0, 10, 10), Rect(5, 5, 10, 10), Rect(0, 0, 15, 15)},
        {Rect(0, 0, 10, 10), Rect(-5, 20, 1, 1), Rect(-5, 0, 15, 21)},
        {Rect::ZERO, Rect(3, 4, 5, 6), Rect(3, 4, 5, 6)},  // a union can start from nothing
        {Rect(3, 4, 5, 6), Rect::ZERO, Rect(3, 4, 5, 6)},
        {Rect(2, 2, 1, 1), Rect(0, 0, 10, 10), Rect(0, 0, 10, 10)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a.unionWithRect(c.b), c.expected);
}

TEST(Types, ConcatAppliesTheOtherTransformFirst) {
    AffineTransform scale{2, 0, 0, 2, 0, 0};
    AffineTransform move{1, 0, 0, 1, 10, 0};
    // (1, 1) becomes (2, 2), then (12, 2); the other way round it becomes (11, 1), then (22, 2).
    EXPECT_EQ(move.concat(scale).apply(Vec2(1, 1)), Vec2(12, 2));  // scaled, then moved
    EXPECT_EQ(scale.concat(move).apply(Vec2(1, 1)), Vec2(22, 2));  // moved, then scaled
}

TEST(Types, InverseUndoesATransform) {
    const AffineTransform t{0, -2, 3, 0, 5, -7};  // rotates, scales unevenly, moves
    const AffineTransform back = t.inverse();
    for (Vec2 p : {Vec2(0, 0), Vec2(1, 2), Vec2(-30, 4.5f)}) {
        EXPECT_TRUE(back.apply(t.apply(p)).fuzzyEquals(p, 1e-5f));
    }
    // All four factors are zero, so nothing can be undone; the fallback drops the (1, 1) offset as
    // well.
    const AffineTransform flat{0, 0, 0, 0, 1, 1};
    EXPECT_EQ(flat.inverse().apply(Vec2(3, 4)), Vec2(3, 4)) << "no inverse: identity, never NaN";
}

TEST(Types, TransformedRectIsTheBoundingBoxOfItsCorners) {
    // The corner (4, 2) lands on (2, -4), so the box's lowest y is -4.
    const AffineTransform quarterTurn{0, -1, 1, 0, 0, 0};  // clockwise by 90 degrees
    EXPECT_EQ(quarterTurn.apply(Rect(0, 0, 4, 2)), Rect(0, -4, 2, 4));
}
