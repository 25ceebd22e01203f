// Actions made of other actions: sequence, spawn, repeat and repeat-forever.
//
// A composite that drives a child checks `_target` after each child call: a child may stop the
// whole action (a call-back that stops the node's actions or removes the node), and then the
// composite must not touch its children again.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionSupport.h"
#include "engine/scene/Node.h"

namespace eng {

using actiondetail::autoreleased;

namespace {

constexpr int MAX_RESTARTS_PER_STEP = 1000;  // a very short repeated action catching up after a long frame

std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* action : actions) {
        if (action) present.push_back(action);
    }
    return present;
}

// Folds a list into nested pairs: ((a, b), c), d ... A lone action gets an empty partner.
template <class Pair>
Pair* foldPairs(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> present = withoutNulls(actions);
    if (present.empty()) return Pair::createWithTwoActions(DelayTime::create(0), DelayTime::create(0));
    if (present.size() == 1) return Pair::createWithTwoActions(present[0], DelayTime::create(0));
    Pair* folded = Pair::createWithTwoActions(present[0], present[1]);
    for (size_t i = 2; i < present.size(); ++i) folded = Pair::createWithTwoActions(folded, present[i]);
    return folded;
}

}  // namespace

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return foldPairs<Sequence>(actions); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    auto* sequence = new Sequence;
    one->retain();
    two->retain();
    sequence->_actions[0] = one;
    sequence->_actions[1] = two;
    sequence->initWithDuration(one->getDuration() + two->getDuration());
    return autoreleased(sequence);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) {
        if (action) action->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _split = _duration > 0 ? _actions[0]->getDuration() / _duration : 0;
    _last = -1;
}

void Sequence::stop() {
    if (_last != -1) _actions[_last]->stop();
    _last = -1;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const int found = t < _split ? 0 : 1;
    float local;
    if (found == 0) {
        local = _split > 0 ? t / _split : 1;
    } else {
        local = _split >= 1 ? 1 : (t - _split) / (1 - _split);
    }

    if (found == 1 && _last != 1) {
        // Entering the second half: the first action always gets its exact end, even when one
        // long step skipped over it entirely.
        if (_last == -1) {
            _last = 0;
            _actions[0]->startWithTarget(_target);
        }
        _actions[0]->update(1);
        if (!_target) return;
        _actions[0]->stop();
        _last = 1;
        _actions[1]->startWithTarget(_target);
    } else if (found == 0 && _last != 0) {
        // An easing that swings back can move time to before the split again.
        if (_last == 1) {
            _actions[1]->update(0);
            if (!_target) return;
            _actions[1]->stop();
        }
        _last = 0;
        _actions[0]->startWithTarget(_target);
    }
    _actions[found]->update(local);
}

Sequence* Sequence::clone() const { return createWithTwoActions(_actions[0]->clone(), _actions[1]->clone()); }

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return foldPairs<Spawn>(actions); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    // The shorter one waits out the difference, so both reach their end on the same step.
    const float d1 = one->getDuration(), d2 = two->getDuration();
    if (d1 > d2) two = Sequence::createWithTwoActions(two, DelayTime::create(d1 - d2));
    if (d2 > d1) one = Sequence::createWithTwoActions(one, DelayTime::create(d2 - d1));
    auto* spawn = new Spawn;
    one->retain();
    two->retain();
    spawn->_one = one;
    spawn->_two = two;
    spawn->initWithDuration(std::max(d1, d2));
    return autoreleased(spawn);
}

Spawn::~Spawn() {
    if (_one) _one->release();
    if (_two) _two->release();
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::stop() {
    _one->stop();
    _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    _one->update(t);
    if (!_target) return;
    _two->update(t);
}

Spawn* Spawn::clone() const { return createWithTwoActions(_one->clone(), _two->clone()); }

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat;
    action->retain();
    repeat->_inner = action;
    repeat->_times = times;
    repeat->initWithDuration(action->getDuration() * times);
    return autoreleased(repeat);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _total = 0;
    _inner->startWithTarget(target);
}

void Repeat::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (_times == 0) return;
    unsigned run;
    float local;
    if (t >= 1) {
        run = _times - 1;
        local = 1;
    } else {
        const float scaled = t * _times;
        run = scaled <= 0 ? 0 : std::min(_times - 1, static_cast<unsigned>(scaled));
        local = scaled - run;
    }
    // Each run that a step passes over still ends exactly before the next one starts.
    while (_total < run) {
        _inner->update(1);
        if (!_target) return;
        _inner->stop();
        _inner->startWithTarget(_target);
        ++_total;
    }
    if (run < _total) local = 0;
    _inner->update(local);
}

bool Repeat::isDone() const { return ActionInterval::isDone(); }

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever;
    action->retain();
    repeat->_inner = action;
    repeat->initWithDuration(action->getDuration());
    return autoreleased(repeat);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    _firstTick = false;
    _inner->step(dt);
    // Time past the end of a run goes into the next run, so the cycle does not drift.
    for (int restarts = 0; _target && _inner->isDone() && restarts < MAX_RESTARTS_PER_STEP; ++restarts) {
        const float surplus = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(_target);
        if (surplus <= 0 || _inner->getDuration() <= 0) break;
        _inner->step(surplus);
    }
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

}  // namespace eng
