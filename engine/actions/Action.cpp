// The action base classes, the instant actions and the simple interval actions.
#include "engine/actions/Action.h"

#include <cmath>

#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"
#include "engine/schedule/Scheduler.h"

namespace eng {

using actiondetail::autoreleased;
using actiondetail::lerpByte;
using actiondetail::offsetByte;

// --- bases ---

void Action::startWithTarget(Node* target) { _originalTarget = _target = target; }
// Clears _target but keeps _originalTarget. Composites take a null _target after a child call as
// the sign that the whole action was stopped, so overrides must still reach this base version.
void Action::stop() { _target = nullptr; }
bool Action::isDone() const { return true; }
void Action::step(float dt) {}

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

// A negative duration becomes 0, and such an action reaches its end on its first step.
bool ActionInterval::initWithDuration(float d) {
    _duration = std::max(0.0f, d);
    _elapsed = 0;
    _firstTick = true;
    return true;
}

// Resets the clock so that the same object can run again; Repeat and RepeatForever restart their
// child this way after each run. Overrides call it first and then capture their start values from
// the node.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
    _firstTick = true;
}

// Without the _firstTick test, an action of duration 0 would count as done before its first step
// and its update(1) would never run.
bool ActionInterval::isDone() const {
    return !_firstTick && _elapsed + TIME_TOLERANCE >= _duration;
}

void ActionInterval::step(float dt) {
    _firstTick = false;
    // The sum is not capped at the duration. With a duration of 1 and 1.25 elapsed, RepeatForever
    // reads the extra 0.25 and feeds it to the next run.
    _elapsed += dt;
    // The step that reaches the end passes exactly 1, so end values land exactly.
    float t = _elapsed + TIME_TOLERANCE >= _duration ? 1.0f : std::max(0.0f, _elapsed / _duration);
    // Stays the last statement, because an update may run a callback or remove the node, which can
    // stop this action.
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    // Set before update, so the action already counts as done if its effect stops it or removes
    // the node. dt plays no part.
    _done = true;
    update(1);
}

// --- instants ---

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = new CallFunc;
    action->_fn = std::move(fn);
    return autoreleased(action);
}

// Wraps the object and the member pointer in a lambda, so both create forms share one stored
// function. The object must outlive each run of this action and of its clones, since they copy the
// same captured pointer.
CallFunc* CallFunc::create(Ref* target, CallHandler selector) {
    return create([target, selector] { (target->*selector)(); });
}

void CallFunc::update(float t) {
    // Calling an empty std::function throws, so an action created without a function does nothing
    // instead.
    if (_fn) _fn();
}

CallFunc* CallFunc::clone() const { return create(_fn); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    auto* action = new CallFuncN;
    action->_fn = std::move(fn);
    return autoreleased(action);
}

CallFuncN* CallFuncN::create(Ref* target, NodeHandler selector) {
    return create([target, selector](Node* node) { (target->*selector)(node); });
}

void CallFuncN::update(float t) {
    // Passes the node the action was started on, not the object that was given to create as the
    // receiver of the call.
    if (_fn) _fn(_target);
}

CallFuncN* CallFuncN::clone() const { return create(_fn); }

Show* Show::create() { return autoreleased(new Show); }
// Like the other node actions here, writes straight to _target, so startWithTarget has to come
// before any update.
void Show::update(float t) { _target->setVisible(true); }
Show* Show::clone() const { return create(); }

Hide* Hide::create() { return autoreleased(new Hide); }
void Hide::update(float t) { _target->setVisible(false); }
Hide* Hide::clone() const { return create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf;
    action->_cleanup = cleanup;
    return autoreleased(action);
}

// May destroy the target; whoever steps this checks whether it was stopped before going on.
void RemoveSelf::update(float t) { _target->removeFromParentAndCleanup(_cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

Place* Place::create(const Vec2& position) {
    auto* action = new Place;
    action->_position = position;
    return autoreleased(action);
}
void Place::update(float t) { _target->setPosition(_position); }
Place* Place::clone() const { return create(_position); }

// --- intervals ---

DelayTime* DelayTime::create(float d) {
    auto* action = new DelayTime;
    action->initWithDuration(d);
    return autoreleased(action);
}
DelayTime* DelayTime::clone() const { return create(_duration); }

MoveTo* MoveTo::create(float d, const Vec2& position) {
    auto* action = new MoveTo;
    action->initWithDuration(d);
    action->_end = position;
    return autoreleased(action);
}
// The start position is read here and not in create, so a MoveTo placed later in a Sequence sets
// off from wherever the earlier actions left the node.
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}
// Writes an absolute position each time, so moves made by others during the run are overwritten.
// From (0, 0) to (10, 20), t = 0.25 gives (2.5, 5).
void MoveTo::update(float t) { _target->setPosition(t >= 1 ? _end : _start + (_end - _start) * t); }
MoveTo* MoveTo::clone() const { return create(_duration, _end); }

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* action = new MoveBy;
    action->initWithDuration(d);
    action->_delta = delta;
    return autoreleased(action);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // _previous begins equal to _start, so the first update sees only movement that happened after
    // this point.
    _start = _previous = target->getPosition();
}
// Whatever the node moved since the last write is added to _start before the new position is
// worked out. With start x 0 and delta 10, t = 0.5 writes 5; if something else then moves the node
// to 8, _start becomes 3 and t = 0.6 writes 3 + 6 = 9.
void MoveBy::update(float t) {
    _start += _target->getPosition() - _previous;
    _previous = _start + _delta * std::min(t, 1.0f);
    _target->setPosition(_previous);
}
MoveBy* MoveBy::clone() const { return create(_duration, _delta); }
MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

ScaleTo* ScaleTo::create(float d, float scale) { return create(d, scale, scale); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* action = new ScaleTo;
    action->initWithDuration(d);
    action->_endX = sx;
    action->_endY = sy;
    return autoreleased(action);
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    // Sets the stored end values themselves, since start plus difference can miss them by a
    // rounding error.
    if (t >= 1) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
        return;
    }
    _target->setScaleX(_startX + (_endX - _startX) * t);
    _target->setScaleY(_startY + (_endY - _startY) * t);
}
ScaleTo* ScaleTo::clone() const { return create(_duration, _endX, _endY); }

ScaleBy* ScaleBy::create(float d, float scale) { return create(d, scale, scale); }
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* action = new ScaleBy;
    action->initWithDuration(d);
    action->_byX = sx;
    action->_byY = sy;
    return autoreleased(action);
}
// The base call must come first, because it captures the start scale that the end is computed
// from; ScaleTo::update then does the rest. A factor of 1.5 takes a scale of 2 to 3, and a second
// run started there goes on to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}
// Passes the factors, not _endX and _endY, which hold only for the node and start scale of the
// current run.
ScaleBy* ScaleBy::clone() const { return create(_duration, _byX, _byY); }
// Uses reciprocals, so a factor of 2 is undone by one of 0.5.
ScaleBy* ScaleBy::reverse() const { return create(_duration, 1 / _byX, 1 / _byY); }

RotateTo* RotateTo::create(float d, float degrees) {
    auto* action = new RotateTo;
    action->initWithDuration(d);
    action->_end = degrees;
    return autoreleased(action);
}
// From 350 to 10 degrees the plain difference is -340, which std::remainder turns into 20. The
// node therefore turns through 360 and not back through 340 degrees.
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    _diff = std::remainder(_end - _start, 360.0f);  // the shorter way, in [-180, 180]
}
// The last step sets the requested angle itself, which equals start + diff modulo 360.
void RotateTo::update(float t) { _target->setRotation(t >= 1 ? _end : _start + _diff * t); }
RotateTo* RotateTo::clone() const { return create(_duration, _end); }

RotateBy* RotateBy::create(float d, float degrees) {
    auto* action = new RotateBy;
    action->initWithDuration(d);
    action->_delta = degrees;
    return autoreleased(action);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}
// The delta is not reduced modulo 360, so 720 makes two full turns, which RotateTo cannot do.
void RotateBy::update(float t) { _target->setRotation(_start + _delta * std::min(t, 1.0f)); }
RotateBy* RotateBy::clone() const { return create(_duration, _delta); }
RotateBy* RotateBy::reverse() const { return create(_duration, -_delta); }

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* action = new FadeTo;
    action->initWithDuration(d);
    action->_to = opacity;
    return autoreleased(action);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}
void FadeTo::update(float t) { _target->setOpacity(lerpByte(_from, _to, t)); }
FadeTo* FadeTo::clone() const { return create(_duration, _to); }

// Fades run from the node's current opacity.
FadeIn* FadeIn::create(float d) {
    // Only the end opacity is set; capturing the start and blending are inherited from FadeTo.
    auto* action = new FadeIn;
    action->initWithDuration(d);
    action->_to = 255;
    return autoreleased(action);
}
FadeIn* FadeIn::clone() const { return create(_duration); }

FadeOut* FadeOut::create(float d) {
    auto* action = new FadeOut;
    action->initWithDuration(d);
    action->_to = 0;
    return autoreleased(action);
}
FadeOut* FadeOut::clone() const { return create(_duration); }

TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* action = new TintTo;
    action->initWithDuration(d);
    action->_to = Color3B{r, g, b};
    return autoreleased(action);
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintTo::update(float t) {
    // Each channel is blended on its own between the colour captured at the start and the
    // requested one.
    _target->setColor(Color3B{lerpByte(_from.r, _to.r, t), lerpByte(_from.g, _to.g, t), lerpByte(_from.b, _to.b, t)});
}
TintTo* TintTo::clone() const { return create(_duration, _to.r, _to.g, _to.b); }

TintBy* TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) {
    auto* action = new TintBy;
    action->initWithDuration(d);
    action->_dr = dr;
    action->_dg = dg;
    action->_db = db;
    return autoreleased(action);
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintBy::update(float t) {
    t = std::min(t, 1.0f);
    _target->setColor(Color3B{offsetByte(_from.r, _dr, t), offsetByte(_from.g, _dg, t), offsetByte(_from.b, _db, t)});
}
TintBy* TintBy::clone() const { return create(_duration, _dr, _dg, _db); }

Blink* Blink::create(float d, int blinks) {
    auto* action = new Blink;
    action->initWithDuration(d);
    // At least one blink, because update divides by this count.
    action->_blinks = std::max(1, blinks);
    return autoreleased(action);
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}
// Each blink takes an equal slice of the run, hidden in its first half and visible in the second.
// With 2 blinks a slice is 0.5: t = 0.3 is past 0.25, so the node shows, while t = 0.6 is 0.1 into
// the second slice, so it is hidden.
void Blink::update(float t) {
    if (t >= 1) {
        // The end restores the visibility found at the start, so a node that was hidden ends
        // hidden.
        _target->setVisible(_originalVisible);
        return;
    }
    float slice = 1.0f / _blinks;
    _target->setVisible(std::fmod(t, slice) > slice / 2);
}
// Stopping in the middle of a blink must not leave the node hidden. The visibility is restored
// before the base call clears _target, and the check covers a stop that arrives when there is no
// target.
void Blink::stop() {
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}
Blink* Blink::clone() const { return create(_duration, _blinks); }

}  // namespace eng
