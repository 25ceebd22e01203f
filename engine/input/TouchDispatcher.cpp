// Routes injected touches to targeted delegates (by priority, claim and swallow) and to
// standard delegates (the touches no swallowing delegate claimed).
#include <algorithm>

#include "engine/input/Touch.h"

namespace eng {

struct TouchDispatcher::Targeted {
    TargetedTouchDelegate* delegate;
    int priority;
    bool swallows;
    unsigned arrival;
    bool removed;
};

struct TouchDispatcher::Standard {
    StandardTouchDelegate* delegate;
    int priority;
    unsigned arrival;
    bool removed;
};

// One touch between its start and its end, with the delegates that receive its moves and end.
struct TouchDispatcher::Active {
    int id;
    Touch* touch;
    std::vector<Targeted*> claimants;
    std::vector<Standard*> standards;
};

namespace {

template <class Record>
bool byPriorityThenArrival(const Record* a, const Record* b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->arrival < b->arrival;
}

template <class Record, class Delegate>
Record* findLive(const std::vector<Record*>& records, const Delegate* delegate) {
    for (Record* record : records)
        if (record->delegate == delegate && !record->removed) return record;
    return nullptr;
}

template <class Record>
void eraseFrom(std::vector<Record*>& list, const Record* record) {
    list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

}  // namespace

TouchDispatcher::~TouchDispatcher() {
    for (Active* active : _active) {
        active->touch->release();
        delete active;
    }
    for (Targeted* record : _targeted) delete record;
    for (Standard* record : _standard) delete record;
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || findLive(_targeted, delegate)) return;
    _targeted.push_back(new Targeted{delegate, priority, swallowsTouches, _arrival++, false});
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || findLive(_standard, delegate)) return;
    _standard.push_back(new Standard{delegate, priority, _arrival++, false});
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    if (Targeted* record = findLive(_targeted, delegate)) {
        record->removed = true;
        for (Active* active : _active) eraseFrom(active->claimants, record);
    }
    collect();
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    if (Standard* record = findLive(_standard, delegate)) {
        record->removed = true;
        for (Active* active : _active) eraseFrom(active->standards, record);
    }
    collect();
}

void TouchDispatcher::removeAllDelegates() {
    for (Targeted* record : _targeted) record->removed = true;
    for (Standard* record : _standard) record->removed = true;
    for (Active* active : _active) {
        active->claimants.clear();
        active->standards.clear();
    }
    collect();
}

void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority) {
    if (Targeted* record = findLive(_targeted, delegate)) record->priority = priority;
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return findLive(_targeted, delegate) != nullptr;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return findLive(_standard, delegate) != nullptr;
}

std::vector<TouchDispatcher::Targeted*> TouchDispatcher::sortedTargeted() const {
    std::vector<Targeted*> live;
    for (Targeted* record : _targeted)
        if (!record->removed) live.push_back(record);
    std::stable_sort(live.begin(), live.end(), byPriorityThenArrival<Targeted>);
    return live;
}

std::vector<TouchDispatcher::Standard*> TouchDispatcher::sortedStandard() const {
    std::vector<Standard*> live;
    for (Standard* record : _standard)
        if (!record->removed) live.push_back(record);
    std::stable_sort(live.begin(), live.end(), byPriorityThenArrival<Standard>);
    return live;
}

TouchDispatcher::Active* TouchDispatcher::findActive(int id) const {
    for (Active* active : _active)
        if (active->id == id) return active;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!_dispatchEvents) return;
    // A start for an id that never ended: the old touch is cancelled first.
    if (findActive(id)) finish(id, location, Event::Type::TouchCancelled);

    auto* active = new Active{id, new Touch(id, location), {}, {}};
    _active.push_back(active);
    Touch* touch = active->touch;
    touch->retain();  // survives an end of the same id from inside a callback
    Event event(Event::Type::TouchBegan);
    ++_dispatching;
    bool swallowed = false;
    for (Targeted* record : sortedTargeted()) {
        if (record->removed) continue;
        if (!record->delegate->handleTouchBegan(touch, &event)) continue;
        if (findActive(id) != active) break;  // the touch was ended from inside the callback
        active->claimants.push_back(record);
        if (record->swallows) {
            swallowed = true;
            break;
        }
    }
    if (!swallowed && findActive(id) == active) {
        active->standards = sortedStandard();
        const std::vector<Touch*> touches{touch};
        for (Standard* record : std::vector<Standard*>(active->standards))
            if (!record->removed) record->delegate->handleTouchesBegan(touches, &event);
    }
    --_dispatching;
    touch->release();
    collect();
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    if (!_dispatchEvents) return;
    Active* active = findActive(id);
    if (!active) return;
    Touch* touch = active->touch;
    touch->retain();
    touch->moveTo(location);
    Event event(Event::Type::TouchMoved);
    ++_dispatching;
    for (Targeted* record : std::vector<Targeted*>(active->claimants))
        if (!record->removed) record->delegate->handleTouchMoved(touch, &event);
    if (findActive(id) == active) {
        const std::vector<Touch*> touches{touch};
        for (Standard* record : std::vector<Standard*>(active->standards))
            if (!record->removed) record->delegate->handleTouchesMoved(touches, &event);
    }
    --_dispatching;
    touch->release();
    collect();
}

void TouchDispatcher::touchEnded(int id, Vec2 location) { finish(id, location, Event::Type::TouchEnded); }

void TouchDispatcher::touchCancelled(int id, Vec2 location) { finish(id, location, Event::Type::TouchCancelled); }

void TouchDispatcher::tap(Vec2 location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void TouchDispatcher::finish(int id, Vec2 location, Event::Type type) {
    Active* active = findActive(id);
    if (!active) return;
    // Taken off the active list first, so a callback starting a new touch with this id is clean.
    eraseFrom(_active, active);
    if (_dispatchEvents) {
        Touch* touch = active->touch;
        if (!(touch->getLocation() == location)) touch->moveTo(location);
        Event event(type);
        const bool ended = type == Event::Type::TouchEnded;
        ++_dispatching;
        for (Targeted* record : active->claimants) {
            if (record->removed) continue;
            if (ended) record->delegate->handleTouchEnded(touch, &event);
            else record->delegate->handleTouchCancelled(touch, &event);
        }
        const std::vector<Touch*> touches{touch};
        for (Standard* record : active->standards) {
            if (record->removed) continue;
            if (ended) record->delegate->handleTouchesEnded(touches, &event);
            else record->delegate->handleTouchesCancelled(touches, &event);
        }
        --_dispatching;
    }
    active->touch->release();
    delete active;
    collect();
}

void TouchDispatcher::collect() {
    if (_dispatching > 0) return;
    auto dropRemoved = [](auto& records) {
        auto keep = std::stable_partition(records.begin(), records.end(), [](auto* r) { return !r->removed; });
        for (auto it = keep; it != records.end(); ++it) delete *it;
        records.erase(keep, records.end());
    };
    dropRemoved(_targeted);
    dropRemoved(_standard);
}

}  // namespace eng
