// Touches, their delegates and the touch and back-key dispatchers.
//
// Targeted delegates are asked in order of priority (lowest first, ties in order of
// registration) when a touch begins; the first that claims it gets its moves and end, and
// when it swallows, no later delegate sees that touch. Standard delegates get the touches no
// swallowing delegate claimed. Delegates added during a dispatch take effect for the next
// touch. A delegate that leaves (removed, or its layer gone) at any point is never called
// again, even for a touch it had claimed in the same callback: a handler may disable its
// touches, remove its layer or close its popup from inside any touch callback.
// A claimant may keep a touch for itself (a recognised gesture): the others get a cancel.
// Locations are in design coordinates (the host and the tests inject them that way).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Node;

class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : _id(id), _start(location), _previous(location), _location(location) {}
    int getID() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    void moveTo(Vec2 location) { _previous = _location; _location = location; }

private:
    int _id;
    Vec2 _start, _previous, _location;
};

class Event {
public:
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled };
    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }

private:
    Type _type;
};

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool handleTouchBegan(Touch* touch, Event* event) = 0;  // true claims the touch
    virtual void handleTouchMoved(Touch* touch, Event* event) {}
    virtual void handleTouchEnded(Touch* touch, Event* event) {}
    virtual void handleTouchCancelled(Touch* touch, Event* event) {}
};

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void handleTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void handleTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void handleTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void handleTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}
};

class TouchDispatcher {
public:
    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void removeAllDelegates();
    void setPriority(TargetedTouchDelegate* delegate, int priority);
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    // Off while a transition runs: touches are dropped. Turning it off cancels every touch in
    // progress for its receivers, so nothing stays pressed across a scene change.
    void setDispatchEvents(bool dispatch);
    bool isDispatchEvents() const { return _dispatchEvents; }

    // The touches in progress (not ending) that the delegate receives, oldest first.
    std::vector<Touch*> touchesHeldBy(const TargetedTouchDelegate* delegate) const;
    std::vector<Touch*> touchesHeldBy(const StandardTouchDelegate* delegate) const;

    // Input from the host or a test, in design coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    // A tap: began then ended at the same place.
    void tap(Vec2 location, int id = 0);

    // The keeper, a claimant of the touch, keeps it to itself: every other claimant and standard
    // delegate of that touch gets a cancel now and nothing more of it. Also from inside a
    // callback of the touch (an end in progress reaches the rest as a cancel). Ignored when
    // the keeper does not hold the touch.
    void cancelTouchForOthers(Touch* touch, TargetedTouchDelegate* keeper);

private:
    struct Targeted;
    struct Standard;
    struct Active;
    // Records are shared with the touches in progress, so one that leaves mid-dispatch is only
    // marked and never freed under a running loop.
    using TargetedRecord = std::shared_ptr<Targeted>;
    using StandardRecord = std::shared_ptr<Standard>;
    using ActiveTouch = std::shared_ptr<Active>;
    void finish(int id, Vec2 location, Event::Type type);
    void deliverMoved(const ActiveTouch& active);
    void deliverEnd(const ActiveTouch& active, Event::Type type);
    std::vector<TargetedRecord> sortedTargeted() const;
    std::vector<StandardRecord> sortedStandard() const;
    ActiveTouch findActive(int id) const;  // the touch of this id that has not ended
    ActiveTouch findActive(const Touch* touch) const;
    std::vector<TargetedRecord> _targeted;
    std::vector<StandardRecord> _standard;
    std::vector<ActiveTouch> _active;
    unsigned _arrival = 0;
    bool _dispatchEvents = true;

public:
    TouchDispatcher() = default;
    ~TouchDispatcher();
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;
};

class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;
    // The back key. True consumes it: the layers after this one do not get it. By default it
    // runs onBackKey and passes the key on.
    virtual bool handleBackKey() {
        onBackKey();
        return false;
    }
    virtual void onBackKey() {}
    virtual void onMenuKey() {}
};

// The back and menu keys go to the keypad-enabled layers of the running scene, most recently
// enabled first; a layer may consume the back key. During a fade the running scene is the
// transition, so neither of its two scenes gets a key (touches are off then too). A delegate
// that is no node belongs to no scene and always gets the keys.
class KeypadDispatcher {
public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates() { _delegates.clear(); }
    bool isRegistered(const KeypadDelegate* delegate) const;
    void dispatchBackKey(const Node* runningScene);
    void dispatchMenuKey(const Node* runningScene);

private:
    std::vector<KeypadDelegate*> _delegates;
};

}  // namespace eng
