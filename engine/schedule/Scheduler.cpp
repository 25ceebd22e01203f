// Per-frame updates and timers on the director's frame clock.
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/RecordPool.h"

namespace eng {

namespace {

// The share of removed entries that makes a sweep outside update(): seven in eight.
constexpr size_t SWEEP_NUMERATOR = 7;
constexpr size_t SWEEP_DENOMINATOR = 8;

}  // namespace

// A target's timers are linked through the timers themselves, in the order they were made.
struct ScheduledTarget {
    using Timer = Scheduler::Timer;
    using Update = Scheduler::Update;
    Ref* ref = nullptr;
    QueueLinks* links = nullptr;  // the target's, when the scheduler links targets
    Timer* firstTimer = nullptr;
    Timer* lastTimer = nullptr;
    Update* update = nullptr;
    bool paused = false;
    bool unused() const { return !firstTimer && !update; }
};

struct Scheduler::Timer {
    Ref* target = nullptr;
    Target* owner = nullptr;  // valid only while !removed
    Timer* previousOfTarget = nullptr;  // the owner's list, while !removed
    Timer* nextOfTarget = nullptr;
    size_t slot = 0;          // its index in _timers
    TimerHandler selector = nullptr;
    std::string key;
    std::function<void(float)> callback;
    float interval = 0;
    float delay = 0;
    unsigned repeat = 0;
    float elapsed = 0;
    unsigned timesFired = 0;
    bool waitingForDelay = false;
    bool removed = false;
};

struct Scheduler::Update {
    Ref* target = nullptr;
    Target* owner = nullptr;  // valid only while !removed
    int priority = 0;
    std::function<void(float)> callback;
    bool removed = false;
};

struct Scheduler::Pools {
    RecordPool<Timer> timers;
    RecordPool<Update> updates;
    RecordPool<Target> targets;
};

Scheduler::Scheduler() : _pools(std::make_unique<Pools>()) { refholders::add(this); }

Scheduler::~Scheduler() {
    refholders::remove(this);
    _targets.forEach([this](const Ref*, Target* target) {
        if (target->links) target->links->scheduled = nullptr;
        _pools->targets.destroy(target);
    });
    for (Timer* timer : _timers) _pools->timers.destroy(timer);  // null slots too
    for (Update* update : _updates) _pools->updates.destroy(update);
    for (Update* update : _pendingUpdates) _pools->updates.destroy(update);
}

// By address alone: the target is never touched, it may have died (a query after its death
// answers that nothing is scheduled).
Scheduler::Target* Scheduler::find(const Ref* target) const { return _targets.find(target); }

// --- frame ---

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;

    for (Update* update : _updates) {
        if (update->removed || update->owner->paused) continue;
        update->callback(dt);
    }

    // Timers made during this frame sit past `count` and first advance on the next frame.
    const size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        Timer* timer = _timers[i];
        if (!timer || timer->removed || timer->owner->paused) continue;
        fireTimer(timer, dt);
    }

    _updating = false;
    sweep();
}

void Scheduler::fireTimer(Timer* timer, float dt) {
    timer->elapsed += dt;
    for (;;) {
        float threshold = timer->waitingForDelay ? timer->delay : timer->interval;
        if (timer->elapsed + TIME_TOLERANCE < threshold) return;
        float firedAfter = threshold > 0 ? threshold : timer->elapsed;
        timer->elapsed = std::max(0.0f, timer->elapsed - threshold);
        timer->waitingForDelay = false;
        ++timer->timesFired;
        const bool last = timer->repeat != REPEAT_FOREVER && timer->timesFired > timer->repeat;

        // The callback may unschedule or re-arm this timer; both mark it removed (re-arming
        // makes a fresh timer), and a removed timer is never touched again but for deletion.
        if (timer->callback) {
            timer->callback(firedAfter);
        } else {
            (timer->target->*timer->selector)(firedAfter);
        }
        if (timer->removed) return;
        if (last) {
            removeTimer(timer);
            return;
        }
        if (timer->owner->paused) return;
        // An every-frame timer fires once per frame however long the frame was.
        if (timer->interval <= 0) {
            timer->elapsed = 0;
            return;
        }
    }
}

void Scheduler::noteRemoved(size_t entries) {
    _removedEntries += entries;
    _needsSweep = true;
    // Outside update() the sweep waits until most entries are gone: it reads every entry that
    // stays, and over a long run of removals (a region torn down) those are out of the cache.
    if (!_updating && _removedEntries * SWEEP_DENOMINATOR >= (_timers.size() + _updates.size()) * SWEEP_NUMERATOR)
        sweep();
}

void Scheduler::sweep() {
    if (!_needsSweep && _pendingUpdates.empty()) return;
    if (_needsSweep) {
        auto deadUpdate = [this](Update* update) {
            if (!update->removed) return false;
            _pools->updates.destroy(update);
            return true;
        };
        size_t kept = 0;
        for (size_t i = 0; i < _timers.size(); ++i) {
            Timer* timer = _timers[i];
            if (!timer) continue;
            if (timer->removed) {
                _pools->timers.destroy(timer);
                continue;
            }
            timer->slot = kept;
            _timers[kept++] = timer;
        }
        _timers.resize(kept);
        _updates.erase(std::remove_if(_updates.begin(), _updates.end(), deadUpdate), _updates.end());
        _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), deadUpdate),
                              _pendingUpdates.end());
        _removedEntries = 0;
        _needsSweep = false;
    }
    for (Update* update : _pendingUpdates) insertUpdate(update);
    _pendingUpdates.clear();
}

// --- per-frame updates ---

void Scheduler::insertUpdate(Update* update) {
    // After every entry of the same priority: registration order breaks ties.
    auto at = std::upper_bound(_updates.begin(), _updates.end(), update->priority,
                               [](int priority, const Update* u) { return priority < u->priority; });
    _updates.insert(at, update);
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, std::function<void(float)> callback) {
    GF_ASSERT(target != nullptr, "scheduleUpdate without a target");
    if (!target || !callback) return;
    Target& state = targetFor(target, paused);
    if (state.update) removeUpdate(state.update);
    Update* update = _pools->updates.make();
    update->target = target;
    update->owner = &state;
    update->priority = priority;
    update->callback = std::move(callback);
    state.update = update;
    if (_updating) {
        _pendingUpdates.push_back(update);
    } else {
        insertUpdate(update);
    }
}

void Scheduler::removeUpdate(Update* update) {
    update->owner->update = nullptr;
    update->removed = true;
    noteRemoved(1);
}

void Scheduler::unscheduleUpdate(Ref* target) {
    Target* state = find(target);
    if (!state || !state->update) return;
    removeUpdate(state->update);
    forgetTargetIfUnused(state);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    const Target* state = find(target);
    return state && state->update != nullptr;
}

// --- timers ---

Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    if (Target* state = find(target)) return *state;
    target->markHeldByEngine();
    Target* state = _pools->targets.make();
    state->ref = target;
    state->paused = paused;
    _targets.insert(target, state);
    if (QueueLinks* links = _linksTargets ? target->queueLinks() : nullptr) {
        state->links = links;
        links->scheduled = state;
    }
    return *state;
}

// Out of the table and the target's links: nothing finds it any more.
void Scheduler::detachTarget(Target* target) {
    _targets.erase(target->ref);
    if (target->links) {
        target->links->scheduled = nullptr;
        target->links = nullptr;
    }
}

void Scheduler::forgetTargetIfUnused(Target* target) {
    if (!target->unused()) return;
    detachTarget(target);
    _pools->targets.destroy(target);
}

Scheduler::Timer* Scheduler::findTimer(const Ref* target, TimerHandler selector, const std::string& key) const {
    const Target* state = find(target);
    if (!state) return nullptr;
    for (Timer* timer = state->firstTimer; timer; timer = timer->nextOfTarget) {
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == key)) return timer;
    }
    return nullptr;
}

void Scheduler::addTimer(Timer* timer, float interval, unsigned repeat, float delay, bool paused) {
    // Re-arming replaces the old entry: its callback may be the one running right now, so it
    // is retired (and deleted after the frame) rather than overwritten. It leaves only after
    // the new one has joined the target, so the target's pause state carries over.
    Timer* old = findTimer(timer->target, timer->selector, timer->key);
    Target& state = targetFor(timer->target, paused);
    timer->owner = &state;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = timer->delay > 0;
    timer->previousOfTarget = state.lastTimer;
    if (state.lastTimer) state.lastTimer->nextOfTarget = timer;
    else state.firstTimer = timer;
    state.lastTimer = timer;
    timer->slot = _timers.size();
    _timers.push_back(timer);
    if (old) removeTimer(old);
}

void Scheduler::schedule(TimerHandler selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    GF_ASSERT(target != nullptr && selector != nullptr, "schedule without a target or selector");
    if (!target || !selector) return;
    Timer* timer = _pools->timers.make();
    timer->target = target;
    timer->selector = selector;
    addTimer(timer, interval, repeat, delay, paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    GF_ASSERT(target != nullptr && callback, "schedule without a target or callback");
    if (!target || !callback) return;
    Timer* timer = _pools->timers.make();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    addTimer(timer, interval, repeat, delay, paused);
}

void Scheduler::removeTimer(Timer* timer) {
    Target* owner = timer->owner;
    if (timer->previousOfTarget) timer->previousOfTarget->nextOfTarget = timer->nextOfTarget;
    else owner->firstTimer = timer->nextOfTarget;
    if (timer->nextOfTarget) timer->nextOfTarget->previousOfTarget = timer->previousOfTarget;
    else owner->lastTimer = timer->previousOfTarget;
    timer->previousOfTarget = timer->nextOfTarget = nullptr;
    forgetTargetIfUnused(owner);
    dropTimer(timer);
    noteRemoved(1);
}

// Outside update() a removed timer is freed at once, while its memory is still at hand; during
// one it is only marked (its callback may be the one running) and freed by the sweep after.
void Scheduler::dropTimer(Timer* timer) {
    if (_updating) {
        timer->removed = true;
        return;
    }
    _timers[timer->slot] = nullptr;
    _pools->timers.destroy(timer);
}

void Scheduler::unschedule(TimerHandler selector, Ref* target) {
    if (Timer* timer = findTimer(target, selector, {})) removeTimer(timer);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = findTimer(target, nullptr, key)) removeTimer(timer);
}

bool Scheduler::isScheduled(TimerHandler selector, const Ref* target) const {
    return findTimer(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return findTimer(target, nullptr, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    if (Target* state = find(target)) unscheduleAllOf(state);
}

void Scheduler::unscheduleAllLinked(const QueueLinks& links) {
    if (links.scheduled) unscheduleAllOf(links.scheduled);
}

void Scheduler::unscheduleAllOf(Target* state) {
    detachTarget(state);
    // Unreachable first, freed after: freeing a timer frees what its callback holds, which may
    // call back in here.
    size_t removed = state->update ? 1 : 0;
    for (Timer* timer = state->firstTimer; timer; timer = timer->nextOfTarget) {
        if (_updating) timer->removed = true;
        else _timers[timer->slot] = nullptr;
        ++removed;
    }
    if (state->update) state->update->removed = true;
    Timer* first = state->firstTimer;
    _pools->targets.destroy(state);
    for (Timer* timer = first; timer;) {
        Timer* next = timer->nextOfTarget;
        timer->previousOfTarget = timer->nextOfTarget = nullptr;
        if (!_updating) _pools->timers.destroy(timer);
        timer = next;
    }
    noteRemoved(removed);
}

void Scheduler::unscheduleAll() {
    _targets.forEach([this](const Ref*, Target* target) {
        if (target->links) target->links->scheduled = nullptr;
        _pools->targets.destroy(target);
    });
    _targets.clear();
    for (Timer* timer : _timers) {
        if (timer) timer->removed = true;
    }
    for (Update* update : _updates) update->removed = true;
    for (Update* update : _pendingUpdates) update->removed = true;
    _needsSweep = true;
    if (!_updating) sweep();
}

// --- pausing ---

void Scheduler::pauseTarget(Ref* target) {
    if (Target* state = find(target)) state->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    if (Target* state = find(target)) state->paused = false;
}

void Scheduler::pauseLinked(const QueueLinks& links) {
    if (links.scheduled) links.scheduled->paused = true;
}

void Scheduler::resumeLinked(const QueueLinks& links) {
    if (links.scheduled) links.scheduled->paused = false;
}

void Scheduler::forgetLinks(QueueLinks& links) {
    Target* state = links.scheduled;
    if (!state) return;
    state->links = nullptr;
    links.scheduled = nullptr;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    const Target* state = find(target);
    return state && state->paused;
}

}  // namespace eng
