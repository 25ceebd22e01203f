// Routes injected touches to targeted delegates (by priority, claim and swallow) and to
// standard delegates (the touches no swallowing delegate claimed).
//
// Every call into a delegate goes through one check: the delegate is still registered and
// still a receiver of that touch. Removal marks a record and takes it off every list; the
// loops walk retained copies, so nothing they hold is freed under them.
#include <algorithm>

#include "engine/input/Touch.h"

namespace eng {

struct TouchDispatcher::Targeted {
    TargetedTouchDelegate* delegate;
    int priority;
    bool swallows;
    unsigned arrival;
    bool removed = false;
};

struct TouchDispatcher::Standard {
    StandardTouchDelegate* delegate;
    int priority;
    unsigned arrival;
    bool removed = false;
};

// One touch between its start and its end, with the delegates that receive its moves and end.
struct TouchDispatcher::Active {
    Active(int id, Vec2 location) : id(id), touch(new Touch(id, location)) {}
    ~Active() { touch->release(); }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;
    int id;
    Touch* touch;
    bool over = false;  // its end is being delivered; a new touch may take the id
    bool kept = false;  // a claimant keeps it to itself: nobody else is asked any more
    std::vector<TargetedRecord> claimants;
    std::vector<StandardRecord> standards;
};

namespace {

template <class Record>
bool byPriorityThenArrival(const std::shared_ptr<Record>& a, const std::shared_ptr<Record>& b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->arrival < b->arrival;
}

template <class Record, class Delegate>
std::shared_ptr<Record> findRecord(const std::vector<std::shared_ptr<Record>>& records, const Delegate* delegate) {
    for (const auto& record : records)
        if (record->delegate == delegate) return record;
    return nullptr;
}

template <class Record>
bool contains(const std::vector<std::shared_ptr<Record>>& list, const std::shared_ptr<Record>& record) {
    return std::find(list.begin(), list.end(), record) != list.end();
}

template <class Record>
void eraseFrom(std::vector<std::shared_ptr<Record>>& list, const std::shared_ptr<Record>& record) {
    std::erase(list, record);
}

template <class Record>
std::vector<std::shared_ptr<Record>> byPriority(std::vector<std::shared_ptr<Record>> records) {
    std::stable_sort(records.begin(), records.end(), byPriorityThenArrival<Record>);
    return records;
}

// Calls each receiver on the list, in its order, that is still registered and still on the
// list when its turn comes (a handler may remove others or cancel the touch for them).
template <class Record, class Call>
void deliver(const std::vector<std::shared_ptr<Record>>& receivers, Call call) {
    const std::vector<std::shared_ptr<Record>> snapshot = receivers;
    for (const auto& record : snapshot)
        if (!record->removed && contains(receivers, record)) call(*record->delegate);
}

}  // namespace

TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || findRecord(_targeted, delegate)) return;
    _targeted.push_back(std::make_shared<Targeted>(Targeted{delegate, priority, swallowsTouches, _arrival++}));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    if (!delegate || findRecord(_standard, delegate)) return;
    _standard.push_back(std::make_shared<Standard>(Standard{delegate, priority, _arrival++}));
}

void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate) {
    TargetedRecord record = findRecord(_targeted, delegate);
    if (!record) return;
    record->removed = true;
    eraseFrom(_targeted, record);
    for (const ActiveTouch& active : _active) eraseFrom(active->claimants, record);
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate) {
    StandardRecord record = findRecord(_standard, delegate);
    if (!record) return;
    record->removed = true;
    eraseFrom(_standard, record);
    for (const ActiveTouch& active : _active) eraseFrom(active->standards, record);
}

void TouchDispatcher::removeAllDelegates() {
    for (const TargetedRecord& record : _targeted) record->removed = true;
    for (const StandardRecord& record : _standard) record->removed = true;
    _targeted.clear();
    _standard.clear();
    for (const ActiveTouch& active : _active) {
        active->claimants.clear();
        active->standards.clear();
    }
}

void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority) {
    if (TargetedRecord record = findRecord(_targeted, delegate)) record->priority = priority;
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const {
    return findRecord(_targeted, delegate) != nullptr;
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const {
    return findRecord(_standard, delegate) != nullptr;
}

void TouchDispatcher::setDispatchEvents(bool dispatch) {
    if (_dispatchEvents && !dispatch) {
        const std::vector<ActiveTouch> inProgress = _active;
        for (const ActiveTouch& active : inProgress)
            if (!active->over) finish(active->id, active->touch->getLocation(), Event::Type::TouchCancelled);
    }
    _dispatchEvents = dispatch;
}

std::vector<Touch*> TouchDispatcher::touchesHeldBy(const TargetedTouchDelegate* delegate) const {
    std::vector<Touch*> touches;
    for (const ActiveTouch& active : _active)
        if (!active->over && findRecord(active->claimants, delegate)) touches.push_back(active->touch);
    return touches;
}

std::vector<Touch*> TouchDispatcher::touchesHeldBy(const StandardTouchDelegate* delegate) const {
    std::vector<Touch*> touches;
    for (const ActiveTouch& active : _active)
        if (!active->over && findRecord(active->standards, delegate)) touches.push_back(active->touch);
    return touches;
}

std::vector<TouchDispatcher::TargetedRecord> TouchDispatcher::sortedTargeted() const { return byPriority(_targeted); }

std::vector<TouchDispatcher::StandardRecord> TouchDispatcher::sortedStandard() const { return byPriority(_standard); }

TouchDispatcher::ActiveTouch TouchDispatcher::findActive(int id) const {
    for (const ActiveTouch& active : _active)
        if (active->id == id && !active->over) return active;
    return nullptr;
}

TouchDispatcher::ActiveTouch TouchDispatcher::findActive(const Touch* touch) const {
    for (const ActiveTouch& active : _active)
        if (active->touch == touch) return active;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 location) {
    if (!_dispatchEvents) return;
    // A start for an id that never ended: the old touch is cancelled first.
    if (findActive(id)) finish(id, location, Event::Type::TouchCancelled);

    const ActiveTouch active = std::make_shared<Active>(id, location);
    _active.push_back(active);
    Touch* touch = active->touch;
    Event event(Event::Type::TouchBegan);
    bool swallowed = false;
    for (const TargetedRecord& record : sortedTargeted()) {
        if (active->over || active->kept) break;
        if (record->removed) continue;
        if (!record->delegate->handleTouchBegan(touch, &event)) continue;
        // A claimant that left inside its own began keeps nothing to be called for; a
        // swallowing one still took the touch (a popup closed from its button's touch-down
        // must not let the press fall through to the screen below).
        if (!record->removed && !active->over && !active->kept) active->claimants.push_back(record);
        if (record->swallows) {
            swallowed = true;
            break;
        }
    }
    if (swallowed || active->over || active->kept) return;
    active->standards = sortedStandard();
    const std::vector<Touch*> touches{touch};
    deliver(active->standards, [&](StandardTouchDelegate& d) { d.handleTouchesBegan(touches, &event); });
}

void TouchDispatcher::touchMoved(int id, Vec2 location) {
    if (!_dispatchEvents) return;
    const ActiveTouch active = findActive(id);
    if (!active) return;
    active->touch->moveTo(location);
    deliverMoved(active);
}

void TouchDispatcher::deliverMoved(const ActiveTouch& active) {
    Touch* touch = active->touch;
    Event event(Event::Type::TouchMoved);
    deliver(active->claimants, [&](TargetedTouchDelegate& d) { d.handleTouchMoved(touch, &event); });
    if (active->over) return;  // ended from inside a move
    const std::vector<Touch*> touches{touch};
    deliver(active->standards, [&](StandardTouchDelegate& d) { d.handleTouchesMoved(touches, &event); });
}

void TouchDispatcher::touchEnded(int id, Vec2 location) { finish(id, location, Event::Type::TouchEnded); }

void TouchDispatcher::touchCancelled(int id, Vec2 location) { finish(id, location, Event::Type::TouchCancelled); }

void TouchDispatcher::tap(Vec2 location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void TouchDispatcher::finish(int id, Vec2 location, Event::Type type) {
    const ActiveTouch active = findActive(id);
    if (!active) return;
    // Marked over first, so a callback starting a new touch with this id starts a clean one;
    // it stays listed until its end is delivered, so a receiver can still keep it.
    active->over = true;
    if (_dispatchEvents) {
        if (!(active->touch->getLocation() == location)) active->touch->moveTo(location);
        deliverEnd(active, type);
    }
    std::erase(_active, active);
}

void TouchDispatcher::deliverEnd(const ActiveTouch& active, Event::Type type) {
    Touch* touch = active->touch;
    const std::vector<Touch*> touches{touch};
    // A receiver that keeps the touch during its end takes the rest off the lists:
    // they get cancelTouchForOthers' cancel instead of this end.
    Event event(type);
    deliver(active->claimants, [&](TargetedTouchDelegate& d) {
        if (type == Event::Type::TouchEnded) d.handleTouchEnded(touch, &event);
        else d.handleTouchCancelled(touch, &event);
    });
    deliver(active->standards, [&](StandardTouchDelegate& d) {
        if (type == Event::Type::TouchEnded) d.handleTouchesEnded(touches, &event);
        else d.handleTouchesCancelled(touches, &event);
    });
}

void TouchDispatcher::cancelTouchForOthers(Touch* touch, TargetedTouchDelegate* keeper) {
    const ActiveTouch active = findActive(touch);
    if (!active) return;
    const TargetedRecord kept = findRecord(active->claimants, keeper);
    if (!kept) return;
    // Off the lists before anyone is told, so none of them hears more of this touch.
    const std::vector<TargetedRecord> others = [&] {
        std::vector<TargetedRecord> rest = active->claimants;
        eraseFrom(rest, kept);
        return rest;
    }();
    const std::vector<StandardRecord> standards = std::move(active->standards);
    active->claimants = {kept};
    active->standards.clear();
    active->kept = true;

    Event event(Event::Type::TouchCancelled);
    for (const TargetedRecord& record : others)
        if (!record->removed) record->delegate->handleTouchCancelled(touch, &event);
    const std::vector<Touch*> touches{touch};
    for (const StandardRecord& record : standards)
        if (!record->removed) record->delegate->handleTouchesCancelled(touches, &event);
}

}  // namespace eng
