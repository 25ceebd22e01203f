// The scheduler: per-frame updates and timers, all driven by the director's frame clock.
//
// Per-frame updates run in order of priority (lowest first), then of registration.
// Timers are keyed by (target, selector) or (target, key). Scheduling a key that is already
// scheduled re-arms it with the new interval, repeat and delay: there is never a second copy.
// A timer never fires from inside schedule(); a delay of 0 fires on the next update.
// Callbacks may schedule or unschedule anything, themselves included.
// A paused target's updates and timers do not run (and its timers do not advance).
// Targets are not retained: a target must unschedule itself before it dies (Node does so in
// its destructor and in cleanup()). A target's pause state lives as long as it has entries;
// the `paused` argument applies when a target's first entry is made.
// Timing: a timer fires once for every interval that has elapsed (a long frame catches up,
// bounded by repeat); times within TIME_TOLERANCE of a threshold count as reached, so
// 30 steps of 1/60 s reach 0.5 s despite float rounding.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefHolders.h"
#include "engine/base/RefTable.h"

namespace eng {

constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;
// Slack for float rounding when frame times add up to a timer's or an action's duration.
constexpr float TIME_TOLERANCE = 1e-4f;

class Scheduler : private RefHolder {
public:
    static constexpr int PRIORITY_SYSTEM = INT_MIN;  // the action manager runs first

    Scheduler();
    ~Scheduler() override;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Advances every update and timer by dt seconds.
    void update(float dt);

    void scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback);
    void unscheduleUpdate(Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // repeat: extra firings after the first; REPEAT_FOREVER for endless.
    void schedule(TimerHandler selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(TimerHandler selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(TimerHandler selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const Ref* target) const;
    void unscheduleAllForTarget(Ref* target);  // timers and update
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // The director's scheduler also keeps each target's record in the target's QueueLinks, when
    // it has them; the target then pauses, resumes and leaves through its links, no look-up.
    void linkTargets() { _linksTargets = true; }
    void pauseLinked(const QueueLinks& links);
    void resumeLinked(const QueueLinks& links);
    void unscheduleAllLinked(const QueueLinks& links);
    // For a target dying with records it did not make itself (a fault the debug build
    // reports): the records stay, but no longer point into it.
    void forgetLinks(QueueLinks& links);

    // Multiplies dt for everything this scheduler runs (1 by default).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

private:
    struct Timer;
    struct Update;
    using Target = ScheduledTarget;
    friend struct ScheduledTarget;
    Target* find(const Ref* target) const;
    Timer* findTimer(const Ref* target, TimerHandler selector, const std::string& key) const;
    void addTimer(Timer* timer, float interval, unsigned repeat, float delay, bool paused);
    Target& targetFor(Ref* target, bool paused);
    void removeTimer(Timer* timer);
    void dropTimer(Timer* timer);
    void removeUpdate(Update* update);
    void forgetTargetIfUnused(Target* target);
    void unscheduleAllOf(Target* target);
    void detachTarget(Target* target);
    void fireTimer(Timer* timer, float dt);
    void insertUpdate(Update* update);
    void noteRemoved(size_t entries);
    void sweep();
    const char* refHolderName() const override { return "scheduler"; }
    bool holdsRef(const Ref* object) const override { return _targets.contains(object); }
    // Timers, updates and targets are made in these pools (declared first, so they go last).
    struct Pools;
    std::unique_ptr<Pools> _pools;
    // Registration order is firing order. Removed entries stay (marked, or as an empty slot for
    // a timer removed outside update()) until a sweep: after each update, and outside one once
    // they make up most of the entries, so a long run of removals or re-arms stays linear.
    std::vector<Timer*> _timers;
    std::vector<Update*> _updates;          // sorted by priority, then registration
    std::vector<Update*> _pendingUpdates;   // registered during update(); join after it
    RefTable<Target> _targets;
    size_t _removedEntries = 0;  // marked entries in _timers and _updates
    float _timeScale = 1;
    bool _updating = false;
    bool _needsSweep = false;
    bool _linksTargets = false;
};

}  // namespace eng
