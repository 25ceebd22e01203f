// Fade and cross-fade: the incoming scene enters at once, the outgoing one lives until the
// end, touches are off during the fade, and the hand-over runs on the frame clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/Engine.h"
#include "support/LifecycleScene.h"
#include "support/TestSupport.h"

using namespace eng;
using gftest::Journal;
using gftest::LifecycleScene;

namespace {

// Steps a director through scene replacements frame by frame and compares what the scenes write to
// a shared journal with the expected order of callbacks. The fixture brings up a first scene and
// then empties the journal, so a test reads only what its own replacement caused. One life-cycle
// check serves both kinds of fade through a function pointer, and a table covers what may replace
// a fade before its middle. Time moves by stepped frames, which is why the fade's length is also
// kept as a frame count.
constexpr float FADE = 0.3f;
constexpr int FADE_FRAMES = 18;  // 0.3 s at 1/60 s

class Transitions : public gftest::EngineTest {
protected:
    Director* director() { return Director::getInstance(); }
    // The stepped frame lets the scene enter, and the clear afterwards drops its entry callbacks.
    // Expected lists can therefore begin with the first effect of the next replacement.
    void startOn(const char* name) {
        director()->runWithScene(LifecycleScene::make(name, journal));
        gftest::stepFrames(1);
        journal.clear();
    }
    // The scenes write here up to their own destruction, so the journal has to outlive them.
    Journal journal;
};

// Runs a fade from "map" to "puzzle" and checks the whole life cycle of both scenes.
void checkFadeLifeCycle(Director* director, Journal& journal, TransitionScene* (*make)(Scene*)) {
    auto* incoming = LifecycleScene::make("puzzle", journal);
    Scene* outgoing = director->getRunningScene();
    outgoing->retain();  // to watch it; the destruction journal shows when the last other holder lets go
    TransitionScene* transition = make(incoming);
    ASSERT_NE(transition, nullptr);
    EXPECT_EQ(transition->getOutScene(), outgoing);
    director->replaceScene(transition);
    gftest::stepFrames(1);

    // The transition runs; the incoming scene entered at once, the outgoing one is still running.
    EXPECT_EQ(director->getRunningScene(), transition);
    // Neither "map:onExit" nor "puzzle:onEnterFinished" may show up yet: both belong to the
    // hand-over on the last frame.
    EXPECT_EQ(journal, (Journal{"map:onExitStarting", "puzzle:onEnter"}));
    EXPECT_TRUE(outgoing->isRunning());
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());

    // One frame has gone by, so these 17 make 18 and the fade is still just short of its end. The
    // hand-over falls on the nineteenth frame, stepped below.
    gftest::stepFrames(FADE_FRAMES - 1);
    EXPECT_EQ(director->getRunningScene(), transition);
    EXPECT_LT(transition->getProgress(), 1.0f);
    // The extra reference has to go before the last frame, or "map:destroyed" would be missing
    // from the list below.
    outgoing->release();  // from here only the transition holds it
    journal.clear();
    gftest::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), incoming);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    // The outgoing scene exits before the incoming one is told that its entry is finished, and is
    // cleaned up and freed only after that.
    EXPECT_EQ(journal, (Journal{"map:onExit", "puzzle:onEnterFinished", "map:cleanup", "map:destroyed"}));
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_TRUE(incoming->isVisible());
}

// Plain functions with the signature the life-cycle check takes; they also fill in the fade's
// length.
TransitionScene* makeFade(Scene* s) { return TransitionFade::create(FADE, s); }
TransitionScene* makeCrossFade(Scene* s) { return TransitionCrossFade::create(FADE, s); }

}  // namespace

TEST_F(Transitions, FadeLifeCycleOfBothScenes) {
    startOn("map");
    checkFadeLifeCycle(director(), journal, makeFade);
}

TEST_F(Transitions, CrossFadeLifeCycleOfBothScenes) {
    startOn("map");
    checkFadeLifeCycle(director(), journal, makeCrossFade);
}

TEST_F(Transitions, TouchesDuringTheFadeAreDropped) {
    startOn("map");
    struct Counter : TargetedTouchDelegate {
        int began = 0;
        // The comma expression counts the touch and then returns true, which claims it.
        bool handleTouchBegan(Touch*, Event*) override { return ++began, true; }
    } counter;
    director()->getTouchDispatcher()->addTargetedDelegate(&counter, 0, true);
    director()->replaceScene(TransitionFade::create(FADE, LifecycleScene::make("puzzle", journal)));
    gftest::stepFrames(2);
    director()->getTouchDispatcher()->tap(Vec2(5, 5));
    EXPECT_EQ(counter.began, 0);
    // With the two frames above this makes 20, one past the nineteenth, on which the hand-over
    // switches touches back on.
    gftest::stepFrames(FADE_FRAMES);
    director()->getTouchDispatcher()->tap(Vec2(5, 5));
    EXPECT_EQ(counter.began, 1);
    // The counter lives on this function's stack, so the dispatcher must let go of it before the
    // test returns.
    director()->getTouchDispatcher()->removeDelegate(&counter);
}

TEST_F(Transitions, FadeShowsTheOutgoingSceneFirstAndTheIncomingSceneAfterHalfway) {
    startOn("map");
    Scene* outgoing = director()->getRunningScene();
    auto* incoming = LifecycleScene::make("puzzle", journal);
    auto* fade = TransitionFade::create(FADE, incoming, Color3B::WHITE);
    EXPECT_EQ(fade->getColor(), Color3B::WHITE);
    director()->replaceScene(fade);
    gftest::stepFrames(2);
    EXPECT_TRUE(outgoing->isVisible());
    EXPECT_FALSE(incoming->isVisible());
    // Eleven frames in all, past the middle of an 18-frame fade, so the two scenes have swapped
    // visibility.
    gftest::stepFrames(FADE_FRAMES / 2);
    EXPECT_FALSE(outgoing->isVisible());
    EXPECT_TRUE(incoming->isVisible());
}

TEST_F(Transitions, FadeWithoutARunningSceneStillHandsOver) {
    auto* incoming = LifecycleScene::make("title", journal);
    director()->runWithScene(TransitionFade::create(FADE, incoming));
    // One frame to start and 18 to fade. With no scene before it, the journal holds nothing but
    // the entry of "title".
    gftest::stepFrames(FADE_FRAMES + 1);
    EXPECT_EQ(director()->getRunningScene(), incoming);
    EXPECT_EQ(journal, (Journal{"title:onEnter", "title:onEnterFinished"}));
}

namespace {

// What replaces a fade from "map" to "puzzle" two frames in, before its halfway point.
enum class Replacement { Plain, Fade };

// One row of the table: what takes over from the running fade and the complete journal that must
// follow.
struct ReplacedFadeCase {
    const char* what;
    Replacement kind;
    const char* target;  // "haven" is a new scene; "puzzle" and "map" are the fade's own
    Journal journal;     // from the replacement until everything has settled
};

// The target decides who leaves. A new scene sends both old ones away, though a fade lets "haven"
// enter before they exit. If "puzzle" is the target, it gets no exit and no second entry, only the
// end of the entry it had begun. If "map" is the target, it exits and enters again without cleanup
// or destruction. No row has "map:onExitStarting", as that was written when the first fade began,
// before the journal was cleared.
const ReplacedFadeCase REPLACED_FADE_CASES[] = {
    {"a plain scene", Replacement::Plain, "haven",
     {"map:onExit", "puzzle:onExitStarting", "puzzle:onExit", "map:cleanup", "puzzle:cleanup", "puzzle:destroyed",
      "map:destroyed", "haven:onEnter", "haven:onEnterFinished"}},
    {"another fade", Replacement::Fade, "haven",
     {"haven:onEnter", "map:onExit", "puzzle:onExitStarting", "puzzle:onExit", "haven:onEnterFinished",
      "map:cleanup", "puzzle:cleanup", "puzzle:destroyed", "map:destroyed"}},
    {"a fade to the same target", Replacement::Fade, "puzzle",
     {"map:onExit", "puzzle:onEnterFinished", "map:cleanup", "map:destroyed"}},
    {"its own target", Replacement::Plain, "puzzle",
     {"map:onExit", "puzzle:onEnterFinished", "map:cleanup", "map:destroyed"}},
    {"its own outgoing scene", Replacement::Plain, "map",
     {"map:onExit", "puzzle:onExitStarting", "puzzle:onExit", "puzzle:cleanup", "puzzle:destroyed", "map:onEnter",
      "map:onEnterFinished"}},
    {"a fade back to its outgoing scene", Replacement::Fade, "map",
     {"map:onExit", "puzzle:onExitStarting", "puzzle:onExit", "puzzle:cleanup", "puzzle:destroyed", "map:onEnter",
      "map:onEnterFinished"}},
};

}  // namespace

TEST_F(Transitions, WhatReplacesARunningFadeDecidesWhichScenesLeaveAndWhichRunsOn) {
    for (const ReplacedFadeCase& c : REPLACED_FADE_CASES) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh engine for each row
        // Cleared after SetUp, so that anything the previous row's scenes write while their engine
        // goes away stays out of this row.
        journal.clear();
        std::map<std::string, int> ticks;
        // Each scene counts the frames its own endless timer fires on.
        auto timedScene = [&](const char* name) {
            auto* scene = LifecycleScene::make(name, journal);
            scene->setName(name);
            // An interval of 0 fires on each frame. The closure keeps only the pointer to the
            // name, which is fine because the names are string literals.
            scene->schedule([&ticks, name](float) { ++ticks[name]; }, 0, REPEAT_FOREVER, 0, "tick");
            return scene;
        };
        Scene* map = timedScene("map");
        director()->runWithScene(map);
        gftest::stepFrames(1);
        Scene* puzzle = timedScene("puzzle");
        director()->replaceScene(TransitionFade::create(FADE, puzzle));
        gftest::stepFrames(2);
        ASSERT_FALSE(puzzle->isVisible()) << "still in the fade's first half";
        journal.clear();

        const std::string target = c.target;
        // For "map" and "puzzle" the scene object already in the fade is passed on, not a new one
        // of the same name; the rows about the fade's own scenes depend on that.
        Scene* next = target == "map" ? map : target == "puzzle" ? puzzle : timedScene(c.target);
        director()->replaceScene(c.kind == Replacement::Fade ? TransitionFade::create(FADE, next) : next);
        gftest::stepFrames(3 * FADE_FRAMES);  // well past the end of any fade

        EXPECT_EQ(journal, c.journal);
        Scene* running = director()->getRunningScene();
        ASSERT_EQ(running->getName(), target);
        EXPECT_TRUE(running->isRunning());
        EXPECT_TRUE(running->isVisible());
        EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
        // Only the difference over three frames counts, as the total depends on how long the scene
        // has run in this row. For "map" it shows that the timer outlived an exit and a new entry.
        const int before = ticks[target];
        gftest::stepFrames(3);
        EXPECT_EQ(ticks[target], before + 3) << "the running scene's timer survived";
    }
}

TEST_F(Transitions, ResetDuringAFadeLeavesNothingRunning) {
    startOn("map");
    auto* incoming = LifecycleScene::make("puzzle", journal);
    // Keeps the scene alive through the reset, so that its state can still be read afterwards.
    incoming->retain();
    director()->replaceScene(TransitionCrossFade::create(FADE, incoming));
    gftest::stepFrames(3);
    Director::reset();
    EXPECT_FALSE(incoming->isRunning());
    // The fade had switched dispatching off and never reached the hand-over that switches it on
    // again.
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    incoming->release();
}

TEST_F(Transitions, ATransitionReplacedByAnotherMidFadeNeverFinishesAndItsSceneLeaves) {
    startOn("map");
    director()->replaceScene(TransitionFade::create(FADE, LifecycleScene::make("puzzle", journal)));
    gftest::stepFrames(2);
    auto* haven = LifecycleScene::make("haven", journal);
    // Keeps the pointer valid for the comparison below, whatever the transitions do with the
    // scene.
    haven->retain();
    director()->replaceScene(TransitionFade::create(FADE, haven));
    gftest::stepFrames(3 * FADE_FRAMES);  // well past the end of both fades

    EXPECT_EQ(director()->getRunningScene(), haven);
    // Counts, not order: a callback that ran twice, once for each fade, would show here.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "haven:onEnter"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "puzzle:onExit"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "puzzle:destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "map:destroyed"), 1);
    EXPECT_TRUE(director()->getTouchDispatcher()->isDispatchEvents());
    haven->release();
}
