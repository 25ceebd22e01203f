// The in-puzzle pop-ins on the game's layouts: a remark's timing and icon rows, notices that end
// with their own timeline, pointers on cells, and the reaping of pop-ins with nothing to show.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/LabelBMFont.h"
#include "frame/kit/Create.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/Item.h"
#include "game/items/ItemGenerator.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "support/GameTest.h"

namespace {

using PopIn = PuzzleNarrativePopIn;

// Gives each test a running scene and a fresh manager whose parent node hangs in it. Time moves
// when a test steps frames, so the durations below are exact counts of frames, not wall-clock
// waits.
class PopInTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The pop-ins build their bubbles from the game's layout files, so the search paths have
        // to be in place before a test creates one.
        eng::FileUtils::getInstance()->setSearchPaths(gftest::gameAssetFolders());
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);
        manager.reset(kit::createAutoreleased<PuzzlePopInManager>());
        scene->addChild(manager->getParentNode());
    }
    void TearDown() override {
        // The manager goes first, while the director and the scene holding its parent node are
        // still there.
        manager.reset();
        eng::Director::getInstance()->reset();
        GameTest::TearDown();
    }
    // Frames with the manager's reaping, as the puzzle runs it.
    void play(float seconds) {
        // Runs whole frames, so a part of a frame at the end counts as a full one. The frame is
        // stepped before the update, so a pop-in whose timeline ends in a frame can be reaped in
        // that same frame.
        for (float t = 0; t < seconds; t += gftest::FRAME) {
            gftest::stepFrames(1);
            manager->update(gftest::FRAME);
        }
    }

    eng::Scene* scene = nullptr;
    kit::RefHolder<PuzzlePopInManager> manager;
};

TEST_F(PopInTest, ARemarkShowsItsBubbleThenCollapsesToItsIconAfterItsTime) {
    PopIn* remark = manager->createNarrativePopIn(PopIn::RED_COMPANION, "Hey! Watch it!", 500, false);
    ASSERT_NE(remark->getBubbleGroup(), nullptr) << "the character layout was read";
    EXPECT_FALSE(remark->hidden);
    // Both companions' nodes sit in the same layout with their type value as tag, so picking a
    // type means showing one and hiding the other.
    EXPECT_TRUE(remark->getBubbleGroup()->getChildByTag(PopIn::RED_COMPANION)->isVisible());
    EXPECT_FALSE(remark->getBubbleGroup()->getChildByTag(PopIn::YELLOW_COMPANION)->isVisible());
    EXPECT_FALSE(remark->getIcon()->isVisible()) << "the icon waits until the bubble folds";
    // The remark was given 500 ms: 0.45 s falls short of that, and the further 0.1 s takes it to
    // 0.55 s.
    play(0.45f);
    EXPECT_FALSE(remark->hidden);
    play(0.1f);
    EXPECT_TRUE(remark->hidden);
    EXPECT_TRUE(remark->getIcon()->isVisible());
    EXPECT_TRUE(manager->isLastNarrativePopinHiding());
    EXPECT_EQ(manager->getPopIns().size(), 1u) << "a collapsed remark stays until it is destroyed";
}

TEST_F(PopInTest, ARemarkStartedHiddenShowsOnlyItsIconAndStaysOpenOnceOpened) {
    PopIn* remark = manager->createNarrativePopIn(PopIn::GOAL_HINT, "Reach the exit.", 300, true);
    EXPECT_TRUE(remark->hidden);
    EXPECT_TRUE(remark->getIcon()->isVisible());
    // The hidden flag and the icon are right at once; the bubble group is looked at after a few
    // frames have run.
    play(0.1f);
    EXPECT_FALSE(remark->getBubbleGroup()->isVisible());
    remark->showPopIn();
    EXPECT_FALSE(remark->hidden);
    // More than three times the 300 ms passed above, so a timer that was still armed would have
    // folded the bubble by now.
    play(1.0f);
    EXPECT_FALSE(remark->hidden) << "no timer folds a remark that started hidden";
    EXPECT_TRUE(remark->getBubbleGroup()->isVisible());
}

TEST_F(PopInTest, RemarkIconsStackOneIconHeightApartDownward) {
    std::vector<float> ys;
    for (int i = 0; i < 4; ++i)
        ys.push_back(manager->createNarrativePopIn(PopIn::CHARACTER_0, "line", 5000, false)->getIcon()->getPositionY());
    // Y grows upward, so a positive difference from one row to the next means downward: the icons
    // lie at y, y - 44, y - 88 and y - 132.
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(ys[i - 1] - ys[i], 44.0f) << "row " << i;
}

TEST_F(PopInTest, TappingTheIconOfARemarkOnItsWayOutDoesNothing) {
    PopIn* remark = manager->createNarrativePopIn(PopIn::YELLOW_COMPANION, "line", 5000, true);
    // The remarks leave the narrative list right here, but leaving the manager's full list and the
    // parent node is the work of the next update.
    manager->hideThenDestroyNarrativePopIns();
    remark->showPopIn();
    EXPECT_TRUE(remark->hidden);
    EXPECT_TRUE(manager->getNarrativePopIns().empty());
    EXPECT_FALSE(manager->isLastNarrativePopinHiding()) << "no remark left";
    manager->update();
    EXPECT_TRUE(manager->getPopIns().empty());
    EXPECT_EQ(remark->getParent(), nullptr);
}

TEST_F(PopInTest, NoticesEndWithTheirOwnTimelineAndAGoalMakesNone) {
    kit::RefHolder<Item> goal(ItemGenerator::getItemFromType(Item::Goal, 0));
    EXPECT_EQ(manager->createItemPopIn(goal.get()), nullptr);
    EXPECT_TRUE(manager->getPopIns().empty());
    // The 5000 ms do not decide when this notice goes: it is still there after 1.0 s and gone
    // after 3.5 s, so its timeline ended it earlier.
    PopIn* last = manager->createPopIn(PopIn::LAST_PIECE, "", 5000);
    EXPECT_FALSE(last->hasLeftIcon);
    play(1.0f);
    EXPECT_EQ(manager->getPopIns().size(), 1u);
    play(2.5f);
    EXPECT_TRUE(manager->getPopIns().empty()) << "reaped once its timeline hid the bubble";
}

TEST_F(PopInTest, GoldAndItemNoticesSayWhatWasFound) {
    kit::RefHolder<Item> gold(ItemGenerator::getItemFromType(Item::Gold, 5));
    PopIn* notice = manager->createItemPopIn(gold.get());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type, PopIn::GOLD_FOUND);
    // No duration was passed, so the 3000 ms come from createItemPopIn itself.
    EXPECT_EQ(notice->milliseconds, 3000);
    auto* label = dynamic_cast<eng::LabelBMFont*>(notice->getBubbleGroup()->getChildByTag(PopIn::TEXT_LABEL_TAG));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "You found " + gold->toString() + "!\n");
    // This overload takes two texts; the second one lands in the label with the lower tag.
    PopIn* lines = manager->createPopIn("3", "turns until the flare", 2000);
    auto* lower = dynamic_cast<eng::LabelBMFont*>(lines->getBubbleGroup()->getChildByTag(PopIn::LOWER_LABEL_TAG));
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->getString(), "turns until the flare");
}

TEST_F(PopInTest, APointerSitsOnItsCellAndLivesUntilDestroyed) {
    PopIn* pointer = manager->createPopIn(PopIn::TAP_POINTER, ZelbarGridPosition(10, 3));
    EXPECT_TRUE(pointer->isTutorialAssist);
    // Cells are 40 apart and the first one lies at (37, 15), so cell (10, 3) gives (437, 135).
    EXPECT_EQ(pointer->getPosition(), eng::Vec2(10 * 40 + 37, 3 * 40 + 15));
    play(3.0f);
    ASSERT_EQ(manager->getPopIns().size(), 1u);
    pointer->hideThenDestroy();
    manager->update();
    EXPECT_TRUE(manager->getPopIns().empty());
}

// Pop-ins with nothing to show count as inactive and go on the next update, without reading a
// child that is not there.
TEST_F(PopInTest, PopInsWithNothingToShowAreReapedOnTheNextUpdate) {
    PopIn* none = manager->createPopIn(PopIn::NO_POPIN, "", 1000);
    EXPECT_FALSE(none->isVisible());
    // These casts make values on both sides of the enum's range, so a lookup by type has to cope
    // with too large and negative ones.
    manager->createPopIn(PopIn::PopInType(42), "", 1000);
    manager->createPopIn(PopIn::PopInType(-3), "", 1000);
    PopIn* bare = manager->createPopIn(PopIn::COVERED_IN_WATER, "", 1000);
    // Takes the bubble away by hand, so the update meets a pop-in of an ordinary type whose
    // expected child is missing.
    bare->getKindNode()->removeChildByTag(PopIn::BUBBLE_GROUP_TAG);
    // All four were registered first, so the empty list further down is the work of the update and
    // not of a refused creation.
    EXPECT_EQ(manager->getPopIns().size(), 4u);
    manager->update();
    EXPECT_TRUE(manager->getPopIns().empty());
}

// A remark's marked words are drawn in their markup's colours, as in every other text of the
// game: the bubble's label must not tint them into its own colour.
TEST_F(PopInTest, ARemarksMarkedWordsDrawInTheirMarkupColours) {
    manager->createNarrativePopIn(PopIn::CHARACTER_0, "Over the [b]water[/b], past the [r]rocks[/r].", 7000, false);
    play(0.4f);  // the bubble has popped in
    eng::Renderer renderer;
    renderer.renderFrame(scene, *eng::Director::getInstance()->getOpenGLView());
    const struct {
        const char* key;
        eng::Color4B colour;
    } marks[] = {{"b", {84, 157, 255, 255}}, {"r", {193, 59, 69, 255}}};
    for (const auto& mark : marks) {
        // The comparison adds 1 for a pixel that equals the mark's colour exactly. Blended glyph
        // edges do not count, and a tinted label would leave the sum at or near 0.
        int pixels = 0;
        for (int x = 0; x < renderer.canvas().width(); ++x)
            for (int y = 0; y < renderer.canvas().height(); ++y) pixels += renderer.canvas().pixel(x, y) == mark.colour;
        EXPECT_GT(pixels, 20) << "no glyph drawn in the colour of [" << mark.key << "]";
    }
}

TEST_F(PopInTest, OnlyRemarksHaveALeftIcon) {
    PopIn* notice = manager->createPopIn(PopIn::LAST_PIECE, "", 1000);
    const eng::Vec2 before = notice->getPosition();
    // On a remark, row 2 would mean an icon 88 below row 0; a notice has no icon to place and must
    // not move instead.
    notice->placeIconInRow(2);
    EXPECT_EQ(notice->getPosition(), before);
}

}  // namespace
