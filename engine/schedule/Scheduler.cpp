// Per-frame updates and timers on the director's frame clock.
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

struct Scheduler::Target {
    bool paused = false;
    std::vector<Timer*> timers;
    Update* update = nullptr;
};

struct Scheduler::Timer {
    Ref* target = nullptr;
    Target* owner = nullptr;  // valid only while !removed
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

Scheduler::Scheduler() { refholders::add(this); }

Scheduler::~Scheduler() {
    refholders::remove(this);
    for (Timer* timer : _timers) delete timer;  // null slots too
    for (Update* update : _updates) delete update;
    for (Update* update : _pendingUpdates) delete update;
    for (auto& [ref, target] : _targets) delete target;
}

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
    if (!_updating && _removedEntries * 2 >= _timers.size() + _updates.size()) sweep();
}

void Scheduler::sweep() {
    if (!_needsSweep && _pendingUpdates.empty()) return;
    if (_needsSweep) {
        auto dead = [](auto* entry) {
            if (!entry->removed) return false;
            delete entry;
            return true;
        };
        size_t kept = 0;
        for (size_t i = 0; i < _timers.size(); ++i) {
            Timer* timer = _timers[i];
            if (!timer || dead(timer)) continue;
            timer->slot = kept;
            _timers[kept++] = timer;
        }
        _timers.resize(kept);
        _updates.erase(std::remove_if(_updates.begin(), _updates.end(), dead), _updates.end());
        _pendingUpdates.erase(std::remove_if(_pendingUpdates.begin(), _pendingUpdates.end(), dead),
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
    auto* update = new Update;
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
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second->update) return;
    removeUpdate(it->second->update);
    forgetTargetIfUnused(target);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second->update != nullptr;
}

// --- timers ---

Scheduler::Target& Scheduler::targetFor(Ref* target, bool paused) {
    auto [it, made] = _targets.try_emplace(target, nullptr);
    if (made) {
        target->markHeldByEngine();
        it->second = new Target;
        it->second->paused = paused;
    }
    return *it->second;
}

void Scheduler::forgetTargetIfUnused(const Ref* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    if (!it->second->timers.empty() || it->second->update) return;
    delete it->second;
    _targets.erase(it);
}

Scheduler::Timer* Scheduler::findTimer(const Ref* target, TimerHandler selector, const std::string& key) const {
    auto it = _targets.find(target);
    if (it == _targets.end()) return nullptr;
    for (Timer* timer : it->second->timers) {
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
    state.timers.push_back(timer);
    timer->slot = _timers.size();
    _timers.push_back(timer);
    if (old) removeTimer(old);
}

void Scheduler::schedule(TimerHandler selector, Ref* target, float interval, unsigned repeat, float delay,
                         bool paused) {
    GF_ASSERT(target != nullptr && selector != nullptr, "schedule without a target or selector");
    if (!target || !selector) return;
    auto* timer = new Timer;
    timer->target = target;
    timer->selector = selector;
    addTimer(timer, interval, repeat, delay, paused);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    GF_ASSERT(target != nullptr && callback, "schedule without a target or callback");
    if (!target || !callback) return;
    auto* timer = new Timer;
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    addTimer(timer, interval, repeat, delay, paused);
}

void Scheduler::removeTimer(Timer* timer) {
    auto& list = timer->owner->timers;
    list.erase(std::find(list.begin(), list.end(), timer));
    forgetTargetIfUnused(timer->target);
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
    delete timer;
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
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    Target* state = it->second;
    _targets.erase(it);
    // Unreachable first, freed after: freeing a timer frees what its callback holds, which may
    // call back in here.
    for (Timer* timer : state->timers) {
        if (_updating) timer->removed = true;
        else _timers[timer->slot] = nullptr;
    }
    if (state->update) state->update->removed = true;
    const size_t removed = state->timers.size() + (state->update ? 1 : 0);
    if (!_updating) {
        for (Timer* timer : state->timers) delete timer;
    }
    delete state;
    noteRemoved(removed);
}

void Scheduler::unscheduleAll() {
    for (Timer* timer : _timers) {
        if (timer) timer->removed = true;
    }
    for (Update* update : _updates) update->removed = true;
    for (Update* update : _pendingUpdates) update->removed = true;
    for (auto& [ref, target] : _targets) delete target;
    _targets.clear();
    _needsSweep = true;
    if (!_updating) sweep();
}

// --- pausing ---

void Scheduler::pauseTarget(Ref* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(Ref* target) {
    auto it = _targets.find(target);
    if (it != _targets.end()) it->second->paused = false;
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second->paused;
}

}  // namespace eng
