// The frame helpers that work on the engine: scene switching by name, label markup and
// reveal, node geometry, the back-button slide, the clock, the capsule payload and the
// small widget classes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"
#include "frame/util/NodeDownstreamAnimation.h"
#include "frame/values/Notifications.h"
#include "frame/util/SceneRegistry.h"
#include "frame/layout/SpriteLoader.h"
#include "engine/layout/AnimationManager.h"
#include "frame/util/TextFormatting.h"
#include "frame/widgets/ZelbarButton.h"
#include "frame/values/ZelbarCapsule.h"
#include "frame/widgets/ZelbarEditBox.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "support/GameTest.h"

using U = ZelbarUtilities;

namespace {

class FrameNodes : public gftest::GameTest {
protected:
    // Steps one frame after handing over the scene, so that it is up and running before a test
    // replaces it or adds nodes to it.
    eng::Scene* runFirstScene() {
        eng::Scene* first = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(first);
        gftest::stepFrames(1);
        return first;
    }
};

}  // namespace

TEST_F(FrameNodes, ReplaceSceneWithoutARegisteredScreenLogsAndStays) {
    eng::Scene* first = runFirstScene();
    eng::LogCapture log;
    U::replaceScene(ZelbarEnums::HAVEN, 0.3f, false);
    // Gives a scene change a frame to take effect, so that one queued by mistake would show in the
    // check of the running scene.
    gftest::stepFrames(1);
    EXPECT_TRUE(log.contains("no screen is registered for scene 3"));
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), first);
}

TEST_F(FrameNodes, ReplaceSceneBuildsTheRegisteredSceneWithItsTransition) {
    runFirstScene();
    eng::Scene* built = nullptr;
    // The factory stores its scene in built on every call, so each pass below compares against the
    // scene made for that pass.
    SceneRegistry::setFactory(ZelbarEnums::MAP, [&] { return built = eng::Scene::create(); });
    struct Case {
        float fade;
        bool crossFade;
    };
    for (Case c : {Case{0, false}, Case{0.3f, false}, Case{0.3f, true}}) {
        U::replaceScene(ZelbarEnums::MAP, c.fade, c.crossFade);
        // Read before a frame is stepped, while the replacement is still waiting. With a fade the
        // waiting scene is the transition; with a fade of 0 it is the built scene itself.
        eng::Scene* next = eng::Director::getInstance()->getNextScene();
        if (c.fade == 0) EXPECT_EQ(next, built);
        else if (c.crossFade) EXPECT_NE(dynamic_cast<eng::TransitionCrossFade*>(next), nullptr);
        else EXPECT_NE(dynamic_cast<eng::TransitionFade*>(next), nullptr);
        // Half a second outlasts the 0.3 second fade, so the transition has handed over to the
        // built scene by then.
        gftest::stepSeconds(0.5f);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), built);
    }
}

TEST_F(FrameNodes, ScreenShapeReadsTheViewsFrame) {
    // 1334 by 750 is about 1.78 to 1, while 2048 by 1536 is exactly 4 to 3.
    eng::Director::getInstance()->getOpenGLView()->setFrameSize(1334, 750);
    EXPECT_EQ(U::getAspectRatio(), U::ASPECT_OTHER);
    EXPECT_EQ(U::getPlatform(), U::PLATFORM_1334);
    eng::Director::getInstance()->getOpenGLView()->setFrameSize(2048, 1536);
    EXPECT_EQ(U::getAspectRatio(), U::ASPECT_4_3);
}

TEST_F(FrameNodes, ColourMarkupColoursTheLabelsGlyphs) {
    eng::LabelBMFont* label = eng::LabelBMFont::create("[r]Fire[/r] and [b]Water[/b]", "missing.fnt");
    // Set before the markup is applied, because glyphs outside the tags keep the label's own
    // colour.
    label->setColor({10, 20, 30});
    TextFormatting::formatBitmapLabel(label);
    ASSERT_EQ(label->getString(), "Fire and Water");
    // Tags leave no glyphs behind, but spaces have theirs: 4 + 1 + 3 + 1 + 5 makes 14.
    ASSERT_EQ(label->getLetterCount(), 14);
    const eng::Color3B red{193, 59, 69}, blue{84, 157, 255}, base{10, 20, 30};
    for (int i = 0; i < 14; ++i) {
        // Indices count in the text without tags: Fire is 0 to 3, the middle with its spaces 4 to
        // 8, and Water 9 to 13.
        const eng::Color3B expected = i < 4 ? red : (i >= 9 ? blue : base);
        EXPECT_EQ(label->getLetter(i)->getColor(), expected) << "glyph " << i;
    }
}

TEST_F(FrameNodes, LetterByLetterRevealShowsGlyphsUpToTheIndex) {
    eng::LabelBMFont* label = eng::LabelBMFont::create("Hello", "missing.fnt");
    // The index is that of the last glyph shown and not a count: 0 already shows one letter and 3
    // shows four.
    U::setBMFLabelCharsVisible(label, 0);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(label->getLetter(i)->isVisible(), i == 0) << i;
    U::setBMFLabelCharsVisible(label, 3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(label->getLetter(i)->isVisible(), i <= 3) << i;
}

TEST_F(FrameNodes, NodeGeometry) {
    eng::Node* root = eng::Node::create();
    root->setPosition(100, 50);
    eng::Node* child = eng::Node::create();
    child->setPosition(10, 20);
    child->setContentSize({30, 30});
    root->addChild(child);
    // The parent's position is added to the child's own: (100, 50) plus (10, 20).
    EXPECT_EQ(U::getWorldPositionForNode(child), eng::Vec2(110, 70));
    EXPECT_EQ(U::getWorldPosition({1, 1}, child), eng::Vec2(111, 71));
    EXPECT_EQ(U::convertPointBetweenNodeSpaces({0, 0}, child, root), eng::Vec2(10, 20));
    EXPECT_EQ(U::getWorldRect(eng::Rect(5, 5, 7, 7), root), eng::Rect(105, 55, 7, 7));

    // In world space the child covers 110 to 140 across and 70 to 100 up. This touch starts and
    // ends inside it. The second one ends inside but starts at x = 90, and that alone rules it
    // out.
    eng::Touch inside(1, {115, 75});
    inside.moveTo({135, 95});
    EXPECT_TRUE(U::isTouchCompletelyContainedInsideNode(&inside, child));
    eng::Touch startedOutside(2, {90, 75});
    startedOutside.moveTo({115, 75});
    EXPECT_FALSE(U::isTouchCompletelyContainedInsideNode(&startedOutside, child));

    eng::LogCapture log;
    // A node without a parent is reported in the log, yet the call still returns the node's own
    // position.
    EXPECT_EQ(U::getWorldPositionForNode(root), eng::Vec2(100, 50));
    EXPECT_TRUE(log.contains("ERROR: NODE USED IN GET WORLD POSITION MUST HAVE A PARENT"));
    // Touch points count down from the top and screen points up from the bottom. The screen is 320
    // high, so a touch at y = 20 becomes 300.
    EXPECT_EQ(U::convertTouchPointToScreenPoint({5, 20}), eng::Vec2(5, 300));
    EXPECT_EQ(U::centerOfScreen(), eng::Vec2(284, 160));
}

TEST_F(FrameNodes, ReplaceNodeSwapsInTheParentAndLeavesOrphansAlone) {
    eng::Node* parent = eng::Node::create();
    eng::Node* old = eng::Node::create();
    parent->addChild(old);
    eng::Node* fresh = eng::Node::create();
    eng::Node* slot = old;
    // The pointer is passed by reference and ends up on the new node, so the caller's variable
    // does not go on naming the removed one.
    U::replaceNode(slot, fresh);
    EXPECT_EQ(slot, fresh);
    EXPECT_EQ(fresh->getParent(), parent);
    // One child, so the old node was taken out and not just covered by the new one.
    EXPECT_EQ(parent->getChildrenCount(), 1u);

    eng::Node* orphan = eng::Node::create();
    eng::Node* orphanSlot = orphan;
    // An orphan has no parent to make the swap in, so nothing happens and the pointer keeps its
    // node.
    U::replaceNode(orphanSlot, eng::Node::create());
    EXPECT_EQ(orphanSlot, orphan);
}

TEST_F(FrameNodes, RetainCountLinePrintsTheLabelAndEveryHoldersShare) {
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    eng::LogCapture capture;
    U::displayRetainCount(child, "child");
    parent->addChild(child);  // the parent holds it too
    U::displayRetainCount(child, "child");
    EXPECT_EQ(capture.gameLog(), "child rCount: 1\nchild rCount: 2\n");
}

TEST_F(FrameNodes, BackButtonSlidesInFromTheLeftAndOutToTheLeft) {
    eng::Scene* scene = runFirstScene();
    eng::Node* button = eng::Node::create();
    button->setPosition(80, 40);
    scene->addChild(button);
    // The button jumps at once to 50 points left of its place, from 80 to 30, and then waits and
    // slides back. Its position at the time of the call is the target, so it must be placed
    // before.
    U::transitionBackButton(button, true, 0.2f, 0.3f);
    EXPECT_EQ(button->getPosition(), eng::Vec2(30, 40));
    gftest::stepSeconds(0.1f);
    EXPECT_EQ(button->getPosition(), eng::Vec2(30, 40));  // still waiting out the delay
    // 0.6 seconds have passed in all, more than the 0.5 of delay and slide together.
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(button->getPosition(), eng::Vec2(80, 40));
    // On the way out the button starts from where it stands and ends 50 points further left; 0.1
    // and 0.3 fit into the half second below.
    U::transitionBackButton(button, false, 0.1f, 0.3f);
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(button->getPosition(), eng::Vec2(30, 40));
}

TEST_F(FrameNodes, DownstreamAnimationInterpolates) {
    eng::Node* node = eng::Node::create();
    NodeDownstreamAnimation move(node, {0, 10}, {100, 30});
    // The argument is the share of the whole way and not a step: a quarter of 100 is 25, and 10
    // plus a quarter of 20 is 15. The later call with 1 therefore lands exactly on the end point.
    move.updatePosition(0.25f);
    EXPECT_EQ(node->getPosition(), eng::Vec2(25, 15));
    move.updatePosition(1);
    EXPECT_EQ(node->getPosition(), eng::Vec2(100, 30));
}

TEST_F(FrameNodes, ClockCountsFromInitOnTheInjectedSource) {
    int64_t now = 5000;
    // The source reads now by reference, so the test moves time by changing the variable. The
    // values are milliseconds: 2500 more reads as 2.5 seconds.
    ZelbarTime::setClockSource([&] { return now; });
    // Called after the source is set, so that the zero point is this source's 5000 and not a
    // reading of another clock.
    ZelbarTime::initTime();
    now += 2500;
    EXPECT_FLOAT_EQ(ZelbarTime::getSeconds(), 2.5f);
}

// Without a source of its own the clock is the frame clock: a fixed-step run reads the same
// times on every run, however fast the machine is.
TEST_F(FrameNodes, ClockFollowsTheFramesByDefault) {
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    // These seven frames come before initTime and must not show in the result.
    gftest::stepFrames(7);
    ZelbarTime::initTime();
    gftest::stepFrames(60);
    // An exact comparison on purpose: sixty frames must give 1.0 with no rounding drift.
    EXPECT_EQ(ZelbarTime::getSeconds(), 1.0f);
    gftest::stepFrames(30);
    EXPECT_EQ(ZelbarTime::getSeconds(), 1.5f);
}

namespace {
class CapsuleReceiver : public eng::Ref {
public:
    // The cast is unchecked, so the type must match the one the sender wrapped. The vector is
    // copied out during the call, because the capsule and its target live on the sender's stack.
    void onMove(eng::Ref* payload) { received = *static_cast<ZelbarCapsule<eng::Vec2*>*>(payload)->getValue(); }
    eng::Vec2 received;
};
}  // namespace

TEST_F(FrameNodes, StackCapsuleCarriesItsValueThroughAPost) {
    CapsuleReceiver receiver;
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(&receiver, GF_OBSERVER(CapsuleReceiver::onMove), Notifications::MOVE_PLAYER_TO_TARGET);
    {
        // The target and the capsule end with this block, while the check comes after it. This
        // works because the observer has run by the time postNotification returns.
        eng::Vec2 target(12, 34);
        ZelbarCapsule<eng::Vec2*> capsule(&target);
        center->postNotification(Notifications::MOVE_PLAYER_TO_TARGET, &capsule);
    }
    EXPECT_EQ(receiver.received, eng::Vec2(12, 34));
    // The receiver is a local object, so it has to be off the observer list before the test ends.
    center->removeAllObservers(&receiver);

    const std::vector<int> slots = {0, 3};
    ZelbarCapsule<std::vector<int>> copied(slots);
    EXPECT_EQ(copied.getValue(), slots);
}

TEST_F(FrameNodes, EditBoxNeedsANormalBackgroundAndOpensItsKeyboardByCode) {
    // Without a background create gives null, so callers have to check the result.
    EXPECT_EQ(ZelbarEditBox::create({100, 30}, nullptr), nullptr);
    ZelbarEditBox* box = ZelbarEditBox::create({100, 30}, eng::NineSliceSprite::create("missing.png"));
    ASSERT_NE(box, nullptr);
    box->openKeyboard();
    EXPECT_TRUE(box->isEditing());
    box->closeKeyboard();
}

TEST_F(FrameNodes, ButtonRunsItsActionWhenActivated) {
    int taps = 0;
    ZelbarButton* button = ZelbarButton::create("a.png", "b.png", "", [&](eng::Ref*) { ++taps; });
    ASSERT_NE(button, nullptr);
    button->activate();  // the click sound is skipped while no sound manager is ready
    // No frame was stepped in between, so activate runs the action before it returns.
    EXPECT_EQ(taps, 1);
}

TEST_F(FrameNodes, PlayLayoutAnimationRunsTheNamedTimelineAndLogsAnUnknownOne) {
    eng::FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts")});
    eng::Scene* scene = runFirstScene();
    eng::Node* root = SpriteLoader::loadLayout("Timeline.layout");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);

    U::playLayoutAnimation(root, "Popout");
    // Read without stepping a frame, so the timeline is already running when the call returns.
    EXPECT_EQ(eng::getAnimationManager(root)->getRunningTimelineName(), "Popout");

    // Capturing starts after the good call, so the name found in the log can only come from the
    // failed look-up.
    eng::LogCapture log;
    U::playLayoutAnimation(root, "NoSuchTimeline");
    EXPECT_TRUE(log.contains("NoSuchTimeline"));
}
