// Scheduler: update order, timer timing, re-arming, changes made from inside callbacks, pausing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/schedule/Scheduler.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// Feeds Scheduler hand-made frame times and checks which callbacks ran, in what order and on which
// frame. Plain TEST cases own a local Scheduler and call update themselves, so one call is one
// frame; NodeTimers cases go through nodes to the Director's shared scheduler and advance it with
// gftest::stepFrames. Callbacks report through counters and strings owned by the test. That
// something did not run is shown by stepping past the moment it was due and finding the count
// unchanged.
constexpr float DT = gftest::FRAME;

// A timer target that records its firings. Tests declare probes before their scheduler, so
// the scheduler is gone before its targets die.
struct Probe : Ref {
    int fired = 0;
    std::vector<float> dts;
    void tick(float dt) {
        ++fired;
        dts.push_back(dt);
    }
    void other(float) { ++fired; }
};

// Steps one frame at a time and returns the 1-based number of the update in which the probe fired,
// or -1 if limit frames pass without a firing. The probe must come in unfired: with fired already
// above 0 the answer is 1 whatever the timer does.
int framesUntilFirstFiring(Scheduler& scheduler, const Probe& probe, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        scheduler.update(DT);
        if (probe.fired > 0) return frame;
    }
    return -1;
}

}  // namespace

// Lower numbers run first. PRIORITY_SYSTEM precedes -3, and a and c tie at 5 and keep their
// registration order, so "dbac" cannot come from registration order or from priority alone.
TEST(Scheduler, UpdatesRunByPriorityThenRegistration) {
    Probe a, b, c, d;
    Scheduler scheduler;
    std::string order;
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { order += "a"; });
    scheduler.scheduleUpdate(&b, -3, false, [&](float) { order += "b"; });
    scheduler.scheduleUpdate(&c, 5, false, [&](float) { order += "c"; });
    scheduler.scheduleUpdate(&d, Scheduler::PRIORITY_SYSTEM, false, [&](float) { order += "d"; });
    scheduler.update(DT);
    EXPECT_EQ(order, "dbac");
}

// The timer is registered first and the update has the late priority 100, so neither fact can
// explain the update running first: updates form a pass of their own ahead of the timers.
TEST(Scheduler, UpdatesRunBeforeTimers) {
    Probe target;
    Scheduler scheduler;
    std::string order;
    scheduler.schedule([&](float) { order += "timer "; }, &target, 0, REPEAT_FOREVER, 0, false, "t");
    scheduler.scheduleUpdate(&target, 100, false, [&](float) { order += "update "; });
    scheduler.update(DT);
    EXPECT_EQ(order, "update timer ");
}

TEST(Scheduler, DelayZeroFiresOnTheNextUpdateNotInsideSchedule) {
    Probe probe;
    Scheduler scheduler;
    // The numbers after the target are interval, repeat and delay, followed by the paused flag.
    // Repeat 0 means a single firing.
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, 0, 0, 0, false);
    EXPECT_EQ(probe.fired, 0);
    scheduler.update(DT);
    EXPECT_EQ(probe.fired, 1);
    scheduler.update(DT);
    EXPECT_EQ(probe.fired, 1) << "a one-shot timer fires once";
    // A timer that has used up its repeats is dropped from the scheduler, not just silenced, so
    // its key reads as unscheduled.
    EXPECT_FALSE(scheduler.isScheduled(static_cast<TimerHandler>(&Probe::tick), &probe));
}

// A positive delay alone decides the first firing, as in 0.25 s giving frame 15 although the
// interval is 0.5 s. With no delay the interval decides, and with neither the next update fires.
TEST(Scheduler, FirstFiringComesAfterTheDelayOrElseTheInterval) {
    struct Case {
        float interval, delay;
        int expectedFrame;
    };
    const Case cases[] = {
        {0, 0, 1},        // every frame
        {0.5f, 0, 30},    // 30 frames of 1/60 s reach 0.5 s despite rounding
        {0.5f, 0.25f, 15},
        {0, 1.0f, 60},
        {1.0f / 60, 0, 1},
    };
    // Each case gets its own probe and scheduler, because the frame count is only right for an
    // unfired probe and a clock that starts at zero.
    for (const Case& c : cases) {
        Probe probe;
        Scheduler scheduler;
        scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, c.interval, REPEAT_FOREVER, c.delay, false);
        EXPECT_EQ(framesUntilFirstFiring(scheduler, probe, 200), c.expectedFrame)
            << "interval " << c.interval << " delay " << c.delay;
    }
}

TEST(Scheduler, RepeatCountsExtraFiringsAndIntervalsFollowTheDelay) {
    Probe probe;
    Scheduler scheduler;
    // Fires at 0.1 s (delay), then every 0.2 s: 0.3, 0.5; repeat 2 = three firings in all.
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, 0.2f, 2, 0.1f, false);
    std::vector<int> firingFrames;
    for (int frame = 1; frame <= 120; ++frame) {
        // Comparing the count around each update ties a firing to the frame that caused it.
        int before = probe.fired;
        scheduler.update(DT);
        if (probe.fired != before) firingFrames.push_back(frame);
    }
    // At 60 frames a second 0.1 s is frame 6, 0.3 s frame 18 and 0.5 s frame 30. The loop runs on
    // to frame 120, so a wrong fourth firing at 0.7 s, frame 42, would show up in the list.
    EXPECT_EQ(firingFrames, (std::vector<int>{6, 18, 30}));
    EXPECT_FALSE(scheduler.isScheduled(static_cast<TimerHandler>(&Probe::tick), &probe));
}

// One update of 0.55 s holds five whole intervals of 0.1 s, so the endless timer fires five times
// within that call. The limited one stops at two, its first firing plus one repeat, although time
// for three more remains.
TEST(Scheduler, LongFrameCatchesUpOnElapsedIntervalsBoundedByRepeat) {
    Probe forever, limited;
    Scheduler scheduler;
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &forever, 0.1f, REPEAT_FOREVER, 0, false);
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &limited, 0.1f, 1, 0, false);
    scheduler.update(0.55f);
    EXPECT_EQ(forever.fired, 5);
    EXPECT_EQ(limited.fired, 2);
    scheduler.update(0.05f);  // the 0.05 s left over plus this reach the sixth interval
    EXPECT_EQ(forever.fired, 6);
}

TEST(Scheduler, SchedulingAnExistingKeyReArmsWithoutASecondCopy) {
    Probe probe;
    Scheduler scheduler;
    auto tick = static_cast<TimerHandler>(&Probe::tick);
    scheduler.schedule(tick, &probe, 0, 0, 0.5f, false);
    for (int i = 0; i < 20; ++i) scheduler.update(DT);
    scheduler.schedule(tick, &probe, 0, 0, 0.5f, false);  // re-armed: the clock starts again
    // 20 frames of the 30-frame delay had passed before the re-arm. Had the old clock gone on, the
    // timer would fire on the 10th frame of this loop; 29 silent frames show that it restarted.
    for (int i = 0; i < 29; ++i) scheduler.update(DT);
    EXPECT_EQ(probe.fired, 0);
    scheduler.update(DT);
    EXPECT_EQ(probe.fired, 1);
    for (int i = 0; i < 60; ++i) scheduler.update(DT);
    EXPECT_EQ(probe.fired, 1) << "the first arming must not fire as a second copy";

    int lambdaFirings = 0;
    scheduler.schedule([&](float) { lambdaFirings += 1; }, &probe, 0, 0, 0, false, "k");
    // Same target and same key, so this replaces the arming above. The steps of 1 and 10 let the
    // sum tell which callback ran: 1 for the old, 10 for the new, 11 for both.
    scheduler.schedule([&](float) { lambdaFirings += 10; }, &probe, 0, 0, 0, false, "k");
    for (int i = 0; i < 3; ++i) scheduler.update(DT);
    EXPECT_EQ(lambdaFirings, 10) << "only the latest arming of a key fires";
}

TEST(Scheduler, TimerMayUnscheduleItself) {
    Probe target;
    Scheduler scheduler;
    int firings = 0;
    // With interval 0 and endless repeat this would fire on all five updates below, so a count of
    // 1 can only come from the callback removing its own timer.
    scheduler.schedule(
        [&](float) {
            ++firings;
            scheduler.unschedule("self", &target);
        },
        &target, 0, REPEAT_FOREVER, 0, false, "self");
    for (int i = 0; i < 5; ++i) scheduler.update(DT);
    EXPECT_EQ(firings, 1);
    EXPECT_FALSE(scheduler.isScheduled("self", &target));
}

TEST(Scheduler, TimerMayReArmItselfWithANewCallback) {
    // The running callback is replaced while it runs: it must stay alive until it returns.
    Probe target;
    Scheduler scheduler;
    std::vector<std::string> log;
    std::string captured = "first";
    // The string is captured by value and so lives inside the callback object. If re-arming
    // destroyed that object at once, the later push_back would read freed memory.
    scheduler.schedule(
        [&log, &scheduler, &target, captured](float) {
            scheduler.schedule([&log](float) { log.push_back("second"); }, &target, 0, 0, 0, false, "k");
            log.push_back(captured);  // reads the old callback's state after replacing it
        },
        &target, 0, 0, 0, false, "k");
    scheduler.update(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"first"})) << "the new arming waits for the next update";
    scheduler.update(DT);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

// Both timers are due in the same update, and the one scheduled first gets its turn first. Removal
// must therefore take effect within the running pass; the second update shows that the firing was
// not merely postponed.
TEST(Scheduler, UnscheduledTimerThatHasNotRunYetDoesNotRun) {
    Probe first, second;
    Scheduler scheduler;
    int secondFirings = 0;
    scheduler.schedule([&](float) { scheduler.unschedule("later", &second); }, &first, 0, 0, 0, false, "early");
    scheduler.schedule([&](float) { ++secondFirings; }, &second, 0, 0, 0, false, "later");
    scheduler.update(DT);
    scheduler.update(DT);
    EXPECT_EQ(secondFirings, 0);
}

TEST(Scheduler, UnscheduleAllForTargetFromAnotherTargetsCallback) {
    Probe killer, victim;
    Scheduler scheduler;
    scheduler.schedule([&](float) { scheduler.unscheduleAllForTarget(&victim); }, &killer, 0, 0, 0, false, "k");
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &victim, 0, REPEAT_FOREVER, 0, false);
    // Adds 100 where a timer firing adds 1, so the total tells them apart: 100 is one update and
    // no tick. It staying at 100 after the second update shows that the update was removed along
    // with the timer.
    scheduler.scheduleUpdate(&victim, 10, false, [&](float) { victim.fired += 100; });
    scheduler.update(DT);
    EXPECT_EQ(victim.fired, 100) << "the update ran before the timers; the timer was removed before its turn";
    scheduler.update(DT);
    EXPECT_EQ(victim.fired, 100);
}

TEST(Scheduler, CallbackMayUnscheduleEverything) {
    Probe a, b;
    Scheduler scheduler;
    int later = 0;
    // The removal covers the timer now running as well as b, which is still waiting for its turn
    // in the same pass.
    scheduler.schedule([&](float) { scheduler.unscheduleAll(); }, &a, 0, REPEAT_FOREVER, 0, false, "all");
    scheduler.schedule([&](float) { ++later; }, &b, 0, REPEAT_FOREVER, 0, false, "b");
    scheduler.update(DT);
    scheduler.update(DT);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(scheduler.isScheduled("all", &a));
}

// The new timer has no delay and would be due at once, yet a timer added during a pass has to sit
// that pass out.
TEST(Scheduler, TimerMadeDuringAnUpdateStartsOnTheNextOne) {
    Probe a, b;
    Scheduler scheduler;
    int made = 0;
    scheduler.schedule(
        [&](float) { scheduler.schedule([&](float) { ++made; }, &b, 0, 0, 0, false, "made"); }, &a, 0, 0, 0, false,
        "maker");
    scheduler.update(DT);
    EXPECT_EQ(made, 0);
    scheduler.update(DT);
    EXPECT_EQ(made, 1);
}

TEST(Scheduler, UpdateMayUnscheduleItselfAndRegisterOthers) {
    Probe a, b;
    Scheduler scheduler;
    std::string order;
    scheduler.scheduleUpdate(&a, 0, false, [&](float) {
        order += "a";
        scheduler.unscheduleUpdate(&a);
        // Priority -1 lies ahead of the slot now running, so b first gets a turn on the second
        // update. By then a has removed itself, which gives "ab" with each letter once.
        scheduler.scheduleUpdate(&b, -1, false, [&](float) { order += "b"; });
    });
    scheduler.update(DT);
    scheduler.update(DT);
    EXPECT_EQ(order, "ab");
    EXPECT_FALSE(scheduler.isUpdateScheduled(&a));
}

TEST(Scheduler, PausedTargetDoesNotRunOrAdvance) {
    Probe probe;
    Scheduler scheduler;
    int updates = 0;
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, 0, 0, 0.5f, true);
    scheduler.scheduleUpdate(&probe, 0, true, [&](float) { ++updates; });
    EXPECT_TRUE(scheduler.isTargetPaused(&probe));
    // 120 frames are 2 s, four times the 0.5 s delay, so a clock that ran during the pause would
    // be long overdue at the resume.
    for (int i = 0; i < 120; ++i) scheduler.update(DT);
    EXPECT_EQ(probe.fired, 0);
    EXPECT_EQ(updates, 0);
    scheduler.resumeTarget(&probe);
    for (int i = 0; i < 29; ++i) scheduler.update(DT);
    EXPECT_EQ(probe.fired, 0) << "time spent paused does not count";
    scheduler.update(DT);
    EXPECT_EQ(probe.fired, 1);
    // 29 frames and then one more since the resume, one update call for each.
    EXPECT_EQ(updates, 30);
}

TEST(Scheduler, ReArmingTheOnlyTimerOfAPausedTargetKeepsItPaused) {
    Probe probe;
    Scheduler scheduler;
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, 0, 0, 0.5f, false);
    scheduler.pauseTarget(&probe);
    // Passes paused as false, but the target is already paused and that state wins. It must also
    // outlive the replacement of the target's only timer, or the new one would fire on the next
    // update.
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, 0, 0, 0, false);
    EXPECT_TRUE(scheduler.isTargetPaused(&probe));
    for (int i = 0; i < 10; ++i) scheduler.update(DT);
    EXPECT_EQ(probe.fired, 0);
    scheduler.resumeTarget(&probe);
    scheduler.update(DT);
    EXPECT_EQ(probe.fired, 1);
}

TEST(Scheduler, TimeScaleMultipliesDt) {
    Probe probe;
    Scheduler scheduler;
    float seen = 0;
    scheduler.setTimeScale(2);
    scheduler.scheduleUpdate(&probe, 0, false, [&](float dt) { seen = dt; });
    scheduler.schedule(static_cast<TimerHandler>(&Probe::tick), &probe, 0, 0, 0.5f, false);
    // 15 frames at double speed make 30/60 s, just the 0.5 s delay. Unscaled, they would reach
    // only 0.25 s and the timer would stay silent.
    for (int i = 0; i < 15; ++i) scheduler.update(DT);
    EXPECT_FLOAT_EQ(seen, 2 * DT);
    EXPECT_EQ(probe.fired, 1);
}

// --- through nodes and the director ---

class NodeTimers : public gftest::EngineTest {};

namespace {
struct TimedNode : Node {
    int ticks = 0;
    int updates = 0;
    void tick(float) { ++ticks; }
    void update(float) override { ++updates; }
    // The caller gets a node that only the autorelease pool holds. It must be retained or given to
    // a parent before a frame is stepped, or the drain at the end of that frame destroys it.
    static TimedNode* create() {
        auto* node = new TimedNode;
        node->autorelease();
        return node;
    }
};
}  // namespace

TEST_F(NodeTimers, TimersOfANodeWaitUntilItEntersAndStopWhenItExits) {
    auto* node = TimedNode::create();
    node->retain();
    // Scheduled before onEnter, so the timer is registered but held. The three frames that follow
    // leave no backlog: after entering, three frames give three ticks, not six.
    node->schedule(GF_TIMER(TimedNode::tick));
    node->scheduleUpdate();
    gftest::stepFrames(3);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->updates, 0);
    node->onEnter();
    gftest::stepFrames(3);
    EXPECT_EQ(node->ticks, 3);
    EXPECT_EQ(node->updates, 3);
    node->onExit();
    gftest::stepFrames(3);
    EXPECT_EQ(node->ticks, 3);
    // Leaving the tree only pauses the timers; cleanup is what unschedules them.
    node->cleanup();
    EXPECT_FALSE(node->isScheduled(GF_TIMER(TimedNode::tick)));
    node->release();
}

TEST_F(NodeTimers, ChildRemovedWithCleanupLosesItsTimersAndOneRemovedWithoutKeepsThem) {
    auto* root = Node::create();
    root->retain();
    root->onEnter();
    auto* kept = TimedNode::create();
    auto* cleaned = TimedNode::create();
    // Removal from root gives up the parent's reference, so this one keeps the node alive until it
    // is added back.
    kept->retain();
    root->addChild(kept);
    root->addChild(cleaned);
    kept->schedule(GF_TIMER(TimedNode::tick));
    // Due at 0.1 s, the sixth frame, which is well inside the ten frames stepped below. Without
    // the cleanup it would fire and fail the test.
    cleaned->scheduleOnce([](float) { FAIL() << "a cleaned-up node's timer fired"; }, 0.1f, "boom");
    root->removeChild(kept, false);
    root->removeChild(cleaned, true);
    gftest::stepFrames(10);
    EXPECT_EQ(kept->ticks, 0) << "paused while out of the tree";
    root->addChild(kept);
    gftest::stepFrames(2);
    EXPECT_EQ(kept->ticks, 2) << "resumed when it entered again";
    kept->release();
    root->onExit();
    root->cleanup();
    root->release();
}

TEST_F(NodeTimers, DestroyedNodeTakesItsTimersWithIt) {
    auto* node = TimedNode::create();
    // Entering makes the timer live. On a node that never entered it would be paused, and its
    // silence would prove nothing.
    node->onEnter();
    // The 0.05 s delay runs out on the third frame, after the node dies at the end of the first
    // and before the six frames are over.
    node->schedule([](float) { FAIL() << "timer of a destroyed node fired"; }, 0, REPEAT_FOREVER, 0.05f, "t");
    gftest::stepFrames(1);  // the pool drain destroys the node at the end of this frame
    gftest::stepFrames(5);
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isScheduled("t", node));
}

TEST_F(NodeTimers, PauseHoldsForTimersUpdatesAndActionsAddedAfterIt) {
    auto* node = TimedNode::create();
    node->retain();
    node->onEnter();
    // The pause comes before anything is registered, so it has to be remembered by the node and
    // applied to the timer, update and action added next.
    node->pause();
    node->schedule(GF_TIMER(TimedNode::tick));
    node->scheduleUpdate();
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    gftest::stepFrames(3);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    gftest::stepFrames(3);
    EXPECT_EQ(node->ticks, 3);
    EXPECT_EQ(node->updates, 3);
    // 60 units in one second is one unit a frame, so three frames after the resume the node stands
    // at 3. Time spent paused adds nothing.
    EXPECT_NEAR(node->getPositionX(), 3, 1e-3);
    node->onExit();
    node->cleanup();
    node->release();
}

TEST(Scheduler, RemovalsAndReArmsBetweenUpdatesLeaveEachTimerFiringOnce) {
    // Removed timers wait to be swept until they make up half the list; meanwhile nothing
    // removed may fire and a re-armed timer must not fire twice.
    constexpr int COUNT = 10;
    Probe probes[COUNT];
    Scheduler scheduler;
    const auto tick = static_cast<TimerHandler>(&Probe::tick);
    for (Probe& probe : probes) scheduler.schedule(tick, &probe, 0, REPEAT_FOREVER, 0, false);
    // Removes 0, 3, 6 and 9; the next loop re-arms 1, 4 and 7, and 2, 5 and 8 stay untouched. This
    // is why i % 3 gives the expected result below.
    for (int i = 0; i < COUNT; i += 3) scheduler.unschedule(tick, &probes[i]);
    for (int i = 1; i < COUNT; i += 3) scheduler.schedule(tick, &probes[i], 0, REPEAT_FOREVER, 0, false);
    scheduler.update(DT);
    for (int i = 0; i < COUNT; ++i) {
        EXPECT_EQ(probes[i].fired, i % 3 == 0 ? 0 : 1) << "probe " << i;
        EXPECT_EQ(scheduler.isScheduled(tick, &probes[i]), i % 3 != 0) << "probe " << i;
    }
}

namespace {
// Unschedules another target's timers when it dies.
struct Dier : Ref {
    // Both pointers must be set before the last reference goes, since the destructor uses them
    // without a check. The scheduler has to outlive this object.
    Scheduler* scheduler = nullptr;
    Ref* other = nullptr;
    ~Dier() override { scheduler->unscheduleAllForTarget(other); }
};
}  // namespace

TEST(Scheduler, ATimerWhoseCallbackHoldsTheLastReferenceOfWhatUnschedulesOthersIsFreedOnce) {
    Probe first, owner, many;
    Scheduler scheduler;
    for (int i = 0; i < 10; ++i)
        scheduler.schedule([&](float) { ++first.fired; }, &first, 0, REPEAT_FOREVER, 0, false, "f" + std::to_string(i));
    auto* dier = new Dier;
    dier->scheduler = &scheduler;
    dier->other = &many;
    // The deleter calls release instead of delete, so the shared pointer stands for the one
    // reference that new gave. Once holder is reset below, the copy inside the scheduled callback
    // is the last owner, and destroying that callback runs ~Dier.
    std::shared_ptr<Dier> holder(dier, [](Dier* d) { d->release(); });
    scheduler.schedule([&scheduler, &owner, holder](float) { scheduler.unschedule("once", &owner); }, &owner, 0,
                       REPEAT_FOREVER, 0, false, "once");
    holder.reset();
    // These make up 100 of the 111 timers. When ~Dier removes them all, well over half the list is
    // dead at once, so a removal that can trigger a sweep starts from within the destruction of
    // another timer's callback.
    for (int i = 0; i < 100; ++i)
        scheduler.schedule([&](float) { ++many.fired; }, &many, 0, REPEAT_FOREVER, 0, false, "m" + std::to_string(i));
    scheduler.update(DT);
    // Counts the second update alone: ten firings show that the timers of an uninvolved target
    // came through the nested removal, with none lost or doubled.
    first.fired = 0;
    scheduler.update(DT);
    EXPECT_EQ(first.fired, 10);
}
