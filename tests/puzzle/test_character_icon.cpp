// The walking character token: paths walked from their end, facing looks, speed, and a move of
// no length that ends at once.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/kit/Create.h"
#include "puzzle/components/CharacterIcon.h"
#include "support/GameTest.h"

namespace {

// Drives one walking token by hand, frame by frame, and compares its grid cell, its two nodes and
// the observer's counts with worked values. Each test gets a fresh board and icon from the
// fixture, which hooks up the counting observer before any move, and then alternates a move call
// with run(). The grid cell changes as soon as a step starts, while the nodes need frames to catch
// up.
struct Counts : CharacterIconObserver {
    int newCells = 0;
    int ends = 0;
    void onMoveIntoNewPosition() override { ++newCells; }
    void onReachEndOfMovement() override { ++ends; }
};

class CharacterIconTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gftest::gameAssetFolders());
        board.reset(eng::Node::create());
        icon.reset(kit::createAutoreleased<CharacterIcon>("RedFPlayer", board.get()));
        icon->setObserver(&counts);
        // Every expected cell counts from here: (3, 3) is one step left, (6, 3) two steps right.
        icon->setPosition({4, 3}, true);
    }
    void run(float seconds) {
        // Time passes in whole frames, so a run can overshoot the seconds asked for by part of a
        // frame.
        for (float t = 0; t < seconds; t += gftest::FRAME) icon->update(gftest::FRAME);
    }
    eng::Node* front() { return icon->getVisualNode()->getChildByTag(CharacterIcon::FRONT_VIEW_TAG); }
    eng::Node* back() { return icon->getVisualNode()->getChildByTag(CharacterIcon::BACK_VIEW_TAG); }

    kit::RefHolder<eng::Node> board;
    kit::RefHolder<CharacterIcon> icon;
    Counts counts;
};

TEST_F(CharacterIconTest, APathIsWalkedFromItsEndWithEachCellAndOneEndReported) {
    icon->moveAlongPath({{0, -1}, {1, 0}});  // down, right: right first
    EXPECT_EQ(icon->getPosition(), ZelbarGridPosition(5, 3));
    EXPECT_EQ(icon->getFacing(), ZelbarGridPosition(1, 0));
    // A step of 40 points at 200 a second takes 0.2 s, so 0.25 s ends the first and starts the
    // second, whose target (5, 2) is reported at once.
    run(0.25f);
    EXPECT_EQ(icon->getPosition(), ZelbarGridPosition(5, 2));
    run(0.25f);
    EXPECT_EQ(counts.newCells, 2);
    EXPECT_EQ(counts.ends, 1);
    EXPECT_FALSE(icon->getIsMoving());
    EXPECT_FALSE(icon->getIsFollowingPath());
    // Anchor x is 37 + 200 = 237 and y is 15 + 80 = 95; the visual node stands half a cell further
    // right, at 257.
    EXPECT_EQ(icon->getAnchorNode()->getPosition(), eng::Vec2(37 + 5 * 40, 15 + 2 * 40));
    EXPECT_EQ(icon->getVisualNode()->getPosition(), eng::Vec2(37 + 5 * 40 + 20, 15 + 2 * 40));
}

TEST_F(CharacterIconTest, WalkingLeftFlipsBothViewsAndWalkingUpShowsTheBack) {
    ASSERT_NE(front(), nullptr);
    ASSERT_NE(back(), nullptr);
    icon->moveToPosition({3, 3});
    EXPECT_FLOAT_EQ(front()->getScaleX(), -1);
    EXPECT_FLOAT_EQ(back()->getScaleX(), -1);
    EXPECT_TRUE(front()->isVisible());
    run(0.3f);
    icon->moveToPosition({3, 4});
    EXPECT_TRUE(back()->isVisible());
    EXPECT_FALSE(front()->isVisible());
    EXPECT_FLOAT_EQ(front()->getScaleX(), -1) << "an up step keeps the side it faced";
}

TEST_F(CharacterIconTest, TwoCellsAtTwoHundredPointsASecondTakeFourTenths) {
    icon->moveToPosition({6, 3});
    EXPECT_FLOAT_EQ(icon->getMoveDuration(), 0.4f);
    run(0.38f);
    EXPECT_TRUE(icon->getIsMoving());
    run(0.05f);
    EXPECT_FALSE(icon->getIsMoving());
    EXPECT_EQ(counts.ends, 1);
}

// A move onto its own cell has no length: it ends on the next frame, never dividing by zero.
TEST_F(CharacterIconTest, AMoveOfNoLengthFinishesAtOnce) {
    icon->moveToPosition({4, 3});
    EXPECT_FLOAT_EQ(icon->getMoveDuration(), 0);
    icon->update(gftest::FRAME);
    EXPECT_FALSE(icon->getIsMoving());
    EXPECT_EQ(counts.ends, 1);
    const eng::Vec2 at = icon->getAnchorNode()->getPosition();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
    EXPECT_EQ(at, eng::Vec2(37 + 4 * 40, 15 + 3 * 40));
}

TEST_F(CharacterIconTest, TokensLowerOnTheBoardDrawOverHigherOnes) {
    // Row 3 gives 42 - 9 = 33; by the same formula row 2 gives 36 and is drawn later.
    EXPECT_EQ(icon->getVisualNode()->getLocalZOrder(), 42 - 3 * 3);
}

}  // namespace
