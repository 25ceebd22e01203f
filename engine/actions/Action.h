// Actions change a node over time. Interval actions end exactly: on the step that reaches
// their duration, update(1) is called, so end values are exact.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

// Declares actions that change a node when they fire or over a span of time, and the composites
// that combine them. A run begins with startWithTarget, which stores the node and lets an action
// capture its start values; step then turns seconds into a progress value and hands it to update,
// which changes the node. Composites keep their own clock and mostly drive their children through
// update, so a child's place in time is decided by its parent. stop clears the target, and that
// null is how a composite notices that a child call ended the whole action.
class Node;

class Action : public Ref {
public:
    // Marks an action that was never given a tag, so -1 is not usable as a tag of its own.
    static constexpr int INVALID_TAG = -1;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);    // advances by dt seconds
    virtual void update(float t) {} // t in [0, 1]
    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // The clones here are built through create from the action's settings. The tag, the target and
    // the progress of a run are not carried over.
    virtual Action* clone() const = 0;  // autoreleased

protected:
    // Held as plain pointers without a retain, so the action does not keep its node alive.
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float d) { _duration = d; }
    FiniteTimeAction* clone() const override = 0;
    virtual FiniteTimeAction* reverse() const;  // autoreleased; null where no reverse exists

protected:
    // Instant actions leave this at 0, so they take up no time within a Sequence.
    float _duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    // Can be larger than the duration after the last step; RepeatForever uses the difference as
    // time owed to the next run.
    float getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override = 0;

protected:
    // Only step advances this. A child that its parent drives through update stays at 0, so its
    // own isDone says nothing about its progress.
    float _elapsed = 0;
    bool _firstTick = true;
};

// The whole effect happens in a single update(1). A composite calls update directly, which leaves
// _done false, but the composites that accept instants do not ask their children whether they are
// done.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

// --- instants ---
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    static CallFunc* create(Ref* target, CallHandler selector);  // target is not retained
    void update(float t) override;
    CallFunc* clone() const override;

protected:
    std::function<void()> _fn;
};
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    static CallFuncN* create(Ref* target, NodeHandler selector);
    void update(float t) override;
    CallFuncN* clone() const override;

protected:
    std::function<void(Node*)> _fn;
};
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
    Show* clone() const override;
};
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
    Hide* clone() const override;
};
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

protected:
    bool _cleanup = true;
};
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

protected:
    Vec2 _position;
};

// --- intervals ---
class DelayTime : public ActionInterval {
public:
    // There is no update override, so time passes without touching the node. Composites use it as
    // padding and, with duration 0, as an empty partner.
    static DelayTime* create(float d);
    DelayTime* clone() const override;
};
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float d, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

protected:
    Vec2 _start, _end;
};
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    // Moves made by others while this runs are kept, so two MoveBy actions can run together.
    Vec2 _start, _delta, _previous;
};
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float scale);
    static ScaleTo* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
};
// Derives from ScaleTo to reuse its update: the factors are the settings, and the inherited end
// values are worked out from them at each start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float d, float scale);
    static ScaleBy* create(float d, float sx, float sy);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

protected:
    float _byX = 1, _byY = 1;
};
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float degrees);  // shortest way round
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

protected:
    // _diff is the signed turn from _start for the current run only; _end keeps the requested
    // angle for clones and for the last step.
    float _start = 0, _end = 0, _diff = 0;
};
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

protected:
    float _start = 0, _delta = 0;
};
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t _from = 0, _to = 0;
};
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
};
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
};
class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

protected:
    Color3B _from, _to;
};
class TintBy : public ActionInterval {
public:
    static TintBy* create(float d, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintBy* clone() const override;

protected:
    Color3B _from;
    // Signed and wider than a byte, so a channel can be lowered as well as raised across its full
    // range.
    int16_t _dr = 0, _dg = 0, _db = 0;
};
class Blink : public ActionInterval {
public:
    static Blink* create(float d, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* clone() const override;

protected:
    int _blinks = 1;
    // Captured at each start and put back both at the end and on stop.
    bool _originalVisible = true;
};

// --- composition ---

// The entries of the variadic Sequence/Spawn lists: an action, or a null terminator written
// as nullptr or NULL.
inline FiniteTimeAction* asFiniteAction(FiniteTimeAction* action) { return action; }
inline FiniteTimeAction* asFiniteAction(std::nullptr_t) { return nullptr; }
// NULL passed through a deduced parameter pack becomes an ordinary integer, which no longer
// converts to a pointer, so integers need their own overload. The value itself is ignored.
template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
FiniteTimeAction* asFiniteAction(I) {
    return nullptr;
}

// Holds exactly two actions; longer lists become nested pairs. Durations of 1, 2 and 3 seconds
// give an inner pair that splits at 1/3 inside an outer pair that splits at 3/6 = 0.5.
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Accepts any number of actions; null entries (such as a trailing terminator) are skipped.
    template <class... A>
    static Sequence* create(A... actions) {
        // The vector matches both create forms equally well, and the non-template one is then
        // preferred, so this does not call itself.
        return create(std::vector<FiniteTimeAction*>{asFiniteAction(actions)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;

protected:
    // Both are retained at creation and released in the destructor.
    FiniteTimeAction* _actions[2] = {nullptr, nullptr};
    // The share of the total time that belongs to the first action. Durations of 1 and 3 give
    // 0.25, so t = 0.5 reaches the second action as (0.5 - 0.25) / 0.75, about 0.33.
    float _split = 0;
    // Index of the child now started, or -1 for none; it tells update when to switch children and
    // stop which one to stop.
    int _last = -1;
};
// Runs two children on the same progress value. Since that needs equal lengths, children of 2 and
// 5 seconds turn the first into a Sequence with a 3 second delay.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{asFiniteAction(actions)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

protected:
    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
};
// Maps its progress onto runs of one child. With 3 runs, t = 0.5 scales to 1.5, which is the
// second run at 0.5. An instant child has no duration, so all its runs fire on a single step.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    Repeat* clone() const override;

protected:
    FiniteTimeAction* _inner = nullptr;
    // _total counts the runs already finished and restarted past in this pass; update catches up
    // until it matches the run that the progress falls in.
    unsigned _times = 1, _total = 0;
    float _nextDt = 0;
};
// Has to be stepped itself: it overrides step but not update, so a composite that drives it
// through update would not move its child.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

protected:
    // Retained. It must be an interval action, because step relies on its elapsed time and its own
    // isDone.
    ActionInterval* _inner = nullptr;
};

}  // namespace eng
