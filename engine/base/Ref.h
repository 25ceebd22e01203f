// Reference counting: every engine and game object derives from Ref.
// A new Ref has count 1 and belongs to whoever created it; autorelease() hands that
// reference to the pool, which releases it at the end of the current frame.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

struct ScheduledTarget;  // the scheduler's record of one target
struct ActionEntry;      // the action manager's record of one node's actions

// Where an object queued by the thousand (a node) keeps its records in the director's scheduler
// and action manager, so its own pausing and removal read no table. Written by those two alone:
// set when the record is made, cleared when it goes.
struct QueueLinks {
    ScheduledTarget* scheduled = nullptr;
    ActionEntry* actions = nullptr;
};

class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();  // deletes the object when the count reaches 0
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Set by the scheduler, the action manager and the notification centre when they first keep
    // this object, never cleared: an object none of them ever kept skips their look-ups when it
    // pauses, resumes and dies. The centre marks it observed as well, so an object only ever
    // queued skips the centre's look-ups.
    void markHeldByEngine() { _heldByEngine = true; }
    bool wasHeldByEngine() const { return _heldByEngine; }
    void markObserved() { _heldByEngine = _observed = true; }
    bool wasObserved() const { return _observed; }
    // The object's links, when it keeps them (a node does); asked only when a record is made.
    virtual QueueLinks* queueLinks() const { return nullptr; }

private:
    unsigned _referenceCount = 1;
    bool _heldByEngine = false;
    bool _observed = false;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased during the drain wait for the next one.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Member-function handler types used by timers, actions, menus and notifications.
using TimerHandler = void (Ref::*)(float);
using CallHandler = void (Ref::*)();
using NodeHandler = void (Ref::*)(class Node*);
using ObjectHandler = void (Ref::*)(Ref*);
using MenuHandler = void (Ref::*)(Ref*);

#define GF_TIMER(sel) static_cast<::eng::TimerHandler>(&sel)
#define GF_CALL(sel) static_cast<::eng::CallHandler>(&sel)
#define GF_CALL_N(sel) static_cast<::eng::NodeHandler>(&sel)
#define GF_OBSERVER(sel) static_cast<::eng::ObjectHandler>(&sel)
#define GF_MENU_HANDLER(sel) static_cast<::eng::MenuHandler>(&sel)

// Retain-on-assign helper for members that keep another Ref alive.
template <class T>
void assignRetained(T*& member, T* value) {
    if (value) value->retain();
    if (member) member->release();
    member = value;
}

}  // namespace eng
