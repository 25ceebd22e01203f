// The director: the no-border view for several frames, one frame's steps, scene switches at
// the end of the frame with the life cycle of both scenes, push/pop, pause and reset.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/LifecycleScene.h"
#include "support/TestSupport.h"

using namespace eng;
using gftest::Journal;
using gftest::LifecycleScene;

namespace {

// The sizes and the origin are in design units except frame, which is in pixels. One scale is
// enough for both axes because NO_BORDER stretches them equally.
struct ViewCase {
    Size frame, design;
    float scale;
    Size visible;
    Vec2 origin;
};

// The expected sizes are rounded to two decimals, so they are compared to within a hundredth of a
// design unit. The scale has its own tighter tolerance.
constexpr float EPS = 0.01f;

class DirectorTest : public gftest::EngineTest {
protected:
    // Fetches the instance on every call, so a test that calls Director::reset() carries no
    // pointer over from before it.
    Director* director() { return Director::getInstance(); }
    // Scenes made with this journal append "name:event" entries. Tests clear it after their setup
    // frame, so that the expected list holds just the events of the step under test.
    Journal journal;
};

}  // namespace

TEST(GLViewNoBorder, ScaleAndVisibleAreaForFrames) {
    // The scale is the larger of the two frame-to-design ratios, and the overflow is cut equally
    // on both sides. For 1024x600 over 568x320 the ratios are 1.803 and 1.875. With 1.875 the
    // visible width is 1024 / 1.875 = 546.13, and the origin is (568 - 546.13) / 2 = 10.93.
    const ViewCase cases[] = {
        {{1136, 640}, {568, 320}, 2.0f, {568, 320}, {0, 0}},
        {{2048, 1536}, {512, 384}, 4.0f, {512, 384}, {0, 0}},
        {{1334, 750}, {569, 320}, 2.34447f, {569, 319.90f}, {0, 0.05f}},
        {{1024, 600}, {568, 320}, 1.875f, {546.13f, 320}, {10.93f, 0}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)));
        auto* view = GLView::create("t");
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NO_BORDER);
        EXPECT_NEAR(view->getScaleX(), c.scale, 1e-4);
        EXPECT_NEAR(view->getScaleY(), c.scale, 1e-4);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, EPS);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, EPS);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.origin.x, EPS);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, EPS);
        // The frame's top-left pixel is the visible area's top-left corner, and back.
        const Vec2 topLeft = view->frameToDesign(Vec2(0, 0));
        EXPECT_NEAR(topLeft.x, c.origin.x, EPS);
        EXPECT_NEAR(topLeft.y, c.origin.y + c.visible.height, EPS);
        const Vec2 pixel = view->designToFrame(Vec2(100, 50));
        // designToFrame counts y from the bottom of the frame while frameToDesign counts it from
        // the top, so y is flipped between them. In the first case (100, 50) becomes pixel (200,
        // 100), then 640 - 100 = 540 from the top, which maps back to 50.
        const Vec2 back = view->frameToDesign(Vec2(pixel.x, c.frame.height - pixel.y));
        EXPECT_TRUE(back.fuzzyEquals(Vec2(100, 50), EPS));
        // No frame runs in this test to drain the pool, so it is drained by hand after each case.
        AutoreleasePool::getInstance().clear();
    }
}

TEST_F(DirectorTest, SizesComeFromTheViewAndContentScale) {
    director()->setContentScaleFactor(2);
    EXPECT_EQ(director()->getWinSize(), Size(568, 320));
    // The pixel size is the design size times the content scale: 568 x 2 = 1136 and 320 x 2 = 640.
    // The factor leaves getWinSize() alone.
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(1136, 640));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(568, 320));
    EXPECT_TRUE(Layer::create()->isIgnoreAnchorPointForPosition());
}

TEST_F(DirectorTest, RunWithSceneEntersAtTheEndOfTheFirstFrame) {
    auto* scene = LifecycleScene::make("title", journal);
    director()->runWithScene(scene);
    // runWithScene only queues the scene. Code that runs before the first frame has ended must
    // cope with a null running scene.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    gftest::stepFrames(1);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(journal, (Journal{"title:onEnter", "title:onEnterFinished"}));
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheEndOfTheFrameAndReleasesTheOldScene) {
    director()->runWithScene(LifecycleScene::make("old", journal));
    gftest::stepFrames(1);
    journal.clear();

    // Replaced from inside a timer: the rest of the frame still sees the old scene.
    Scene* seenAfterReplace = nullptr;
    auto* next = LifecycleScene::make("new", journal);
    // Keeps the test's own reference, so the pointer stays valid for the comparisons whatever the
    // director does with the scene. The release at the end pairs with it.
    next->retain();
    Scene* old = director()->getRunningScene();
    // With a delay of 0 the timer fires during the next step, while the locals it captures by
    // reference are still alive.
    old->scheduleOnce(
        [&](float) {
            director()->replaceScene(next);
            seenAfterReplace = director()->getRunningScene();
        },
        0, "switch");
    gftest::stepFrames(1);
    // The old scene has been destroyed by now, so its pointer is compared as an address and must
    // not be dereferenced.
    EXPECT_EQ(seenAfterReplace, old);
    EXPECT_EQ(director()->getRunningScene(), next);
    // The old scene exits, is cleaned up and is freed before the new one enters, so the new
    // scene's onEnter can't rely on anything the old one owned.
    EXPECT_EQ(journal, (Journal{"old:onExitStarting", "old:onExit", "old:cleanup", "old:destroyed",
                                "new:onEnter", "new:onEnterFinished"}));
    next->release();
}

TEST_F(DirectorTest, SecondReplaceInOneFrameWins) {
    director()->runWithScene(LifecycleScene::make("a", journal));
    gftest::stepFrames(1);
    director()->replaceScene(LifecycleScene::make("b", journal));
    director()->replaceScene(LifecycleScene::make("c", journal));
    journal.clear();
    // The queue has room for one replacement, so c takes the place of b. That b:destroyed comes
    // last shows the switch happening before the pool drain in the same frame.
    gftest::stepFrames(1);
    // b never entered; it dies with the frame's autorelease drain.
    EXPECT_EQ(journal, (Journal{"a:onExitStarting", "a:onExit", "a:cleanup", "a:destroyed", "c:onEnter",
                                "c:onEnterFinished", "b:destroyed"}));
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowWithoutCleanupAndPopBringsItBack) {
    director()->runWithScene(LifecycleScene::make("map", journal));
    gftest::stepFrames(1);
    journal.clear();
    director()->pushScene(LifecycleScene::make("popup", journal));
    gftest::stepFrames(1);
    // There is no map:cleanup and no map:destroyed, because the stack still holds the scene.
    EXPECT_EQ(journal, (Journal{"map:onExitStarting", "map:onExit", "popup:onEnter",
                                "popup:onEnterFinished"}));
    journal.clear();
    director()->popScene();
    gftest::stepFrames(1);
    // The same map object gets onEnter a second time, so work done there must bear repeating.
    EXPECT_EQ(journal, (Journal{"popup:onExitStarting", "popup:onExit", "popup:cleanup", "popup:destroyed",
                                "map:onEnter", "map:onEnterFinished"}));
    director()->popScene();
    // Popping the last scene ends the director at once, without waiting for a frame.
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(DirectorTest, StoppedLoopDoesNothingAndPauseStopsOnlyTheClockwork) {
    int updates = 0, draws = 0;
    // Serves as the key of the timer. It lives on the stack, so it is unscheduled before the test
    // returns.
    Ref ticker;
    director()->getScheduler()->scheduleUpdate(&ticker, 0, false, [&](float) { ++updates; });
    director()->setFrameDrawer([&](Scene*) { ++draws; });
    director()->runWithScene(Scene::create());
    gftest::stepFrames(1);

    director()->stopAnimation();
    gftest::stepFrames(3);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
    // The three stopped steps add no update, no draw and no frame to the count.
    EXPECT_EQ(director()->getTotalFrames(), 1u);

    director()->startAnimation();
    director()->pause();
    gftest::stepFrames(2);
    EXPECT_EQ(updates, 1);
    // Drawing goes on while paused: one draw from the first frame and two from the paused ones.
    EXPECT_EQ(draws, 3);
    director()->resume();
    gftest::stepFrames(1);
    EXPECT_EQ(updates, 2);
    // Paused frames count towards elapsed time and stopped ones don't: 1 running + 2 paused + 1
    // resumed = 4.
    EXPECT_NEAR(director()->getElapsedTime(), 4 * gftest::FRAME, 1e-6);
    director()->getScheduler()->unscheduleUpdate(&ticker);
}

TEST_F(DirectorTest, ActionsStepBeforeEveryOtherUpdate) {
    auto* scene = Scene::create();
    director()->runWithScene(scene);
    gftest::stepFrames(1);
    auto* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(10 * gftest::FRAME, Vec2(10, 0)));
    // The move runs from 0 to 10, so -1 can't match a real position if the watcher never runs.
    float seenX = -1;
    Ref watcher;
    // One above the system priority is the earliest slot after it. If actions ran later than this,
    // seenX would lag a frame behind the node, about 1 unit at 10 units over 10 frames.
    director()->getScheduler()->scheduleUpdate(&watcher, Scheduler::PRIORITY_SYSTEM + 1, false,
                                               [&](float) { seenX = node->getPositionX(); });
    gftest::stepFrames(2);
    EXPECT_GT(node->getPositionX(), 0);
    EXPECT_EQ(seenX, node->getPositionX());  // this frame's action step already happened
    director()->getScheduler()->unscheduleUpdate(&watcher);
}

TEST_F(DirectorTest, AutoreleasedObjectsDieAtTheEndOfTheFrame) {
    Journal destroyed;
    // The scene is never handed to the director, so the pool's reference is the only one keeping
    // it alive until the frame ends.
    LifecycleScene::make("loose", destroyed);
    EXPECT_TRUE(destroyed.empty());
    gftest::stepFrames(1);
    EXPECT_EQ(destroyed, (Journal{"loose:destroyed"}));
}

TEST_F(DirectorTest, ResetExitsAndReleasesEverything) {
    director()->runWithScene(LifecycleScene::make("running", journal));
    gftest::stepFrames(1);
    // No frame follows, so this scene is still queued at the reset. It never entered, and so it is
    // destroyed without any exit or cleanup events.
    director()->pushScene(LifecycleScene::make("pending", journal));
    TextureCache::getInstance()->addImage("no_such_image.png");
    director()->setContentScaleFactor(2);
    journal.clear();
    Director::reset();
    // Both scenes are gone when reset() returns, with no frame stepped in between, so the reset
    // also gives up the pool's reference to the pending scene.
    EXPECT_EQ(journal, (Journal{"running:onExitStarting", "running:onExit", "running:cleanup",
                                "running:destroyed", "pending:destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
    EXPECT_EQ(director()->getContentScaleFactor(), 1.0f);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
}

TEST_F(DirectorTest, DefaultsAndGLJournal) {
    director()->setAnimationInterval(1.0 / 30);
    director()->setDisplayStats(true);
    director()->setDefaultValues();
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director()->isDisplayStats());
    gl::invalidateStateCache();
    gl::reloadDefaultShaders();
    gl::initPrimitives();
    director()->setGLDefaultValues();
    // The director's call lands in the same list as the gl functions, in call order. The exact
    // match also requires that nothing was recorded earlier in the test, not even by
    // setDefaultValues().
    EXPECT_EQ(gl::journal(), (std::vector<std::string>{"invalidateStateCache", "reloadDefaultShaders",
                                                       "initPrimitives", "setGLDefaultValues"}));
}
