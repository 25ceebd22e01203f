// The recogniser base: registration with the touch dispatcher while running, the touches it
// follows, frame-clock timers, and reporting a gesture (taking its touches from the others).
//
// Every entry from outside (a touch callback, a timer) holds a reference to the recogniser
// for its length, since a handler may remove it; it touches nothing of its own after that.
#include "platform/gestures/GestureRecognizer.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace gfgesture {

namespace {
eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }
}  // namespace

GestureRecognizer::~GestureRecognizer() {
    unregisterFromDispatcher();
    for (eng::Touch* touch : _touches) touch->release();
}

void GestureRecognizer::onEnter() {
    eng::Node::onEnter();
    if (_enabled) registerWithDispatcher();
}

void GestureRecognizer::onExit() {
    unregisterFromDispatcher();
    letGoOfEverything();
    eng::Node::onExit();
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithDispatcher();
    } else {
        unregisterFromDispatcher();
        letGoOfEverything();
    }
}

void GestureRecognizer::setSwallowsTouches(bool swallows) {
    _swallowsTouches = swallows;
    reregister();
}

void GestureRecognizer::setTouchPriority(int priority) {
    _touchPriority = priority;
    reregister();
}

void GestureRecognizer::registerWithDispatcher() {
    if (_registered) return;
    dispatcher()->addTargetedDelegate(this, _touchPriority, _swallowsTouches);
    _registered = true;
}

void GestureRecognizer::unregisterFromDispatcher() {
    if (!_registered) return;
    dispatcher()->removeDelegate(static_cast<eng::TargetedTouchDelegate*>(this));
    _registered = false;
}

// A new priority or swallow setting takes effect with the next touch; the touches in progress
// are let go.
void GestureRecognizer::reregister() {
    if (!_registered) return;
    unregisterFromDispatcher();
    letGoOfEverything();
    registerWithDispatcher();
}

void GestureRecognizer::letGoOfEverything() {
    for (eng::Touch* touch : _touches) touch->release();
    _touches.clear();
    unscheduleAllTimers();
    resetGesture();
    _state = GestureState::Possible;
}

bool GestureRecognizer::isFollowing(const eng::Touch* touch) const {
    return std::find(_touches.begin(), _touches.end(), touch) != _touches.end();
}

void GestureRecognizer::forget(eng::Touch* touch) {
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it == _touches.end()) return;
    _touches.erase(it);
    touch->release();
}

bool GestureRecognizer::handleTouchBegan(eng::Touch* touch, eng::Event*) {
    if (!_enabled || !isRunning()) return false;
    retain();
    const bool claimed = touchBegan(touch) && _registered;
    if (claimed) {
        touch->retain();
        _touches.push_back(touch);
    }
    release();
    return claimed;
}

void GestureRecognizer::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!isFollowing(touch)) return;
    retain();
    touchMoved(touch);
    release();
}

void GestureRecognizer::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (!isFollowing(touch)) return;
    retain();
    touchEnded(touch, false);
    forget(touch);
    release();
}

void GestureRecognizer::handleTouchCancelled(eng::Touch* touch, eng::Event*) {
    if (!isFollowing(touch)) return;
    retain();
    touchEnded(touch, true);
    forget(touch);
    release();
}

void GestureRecognizer::report(GestureState state, eng::Vec2 location) {
    const bool recognising =
        state == GestureState::Began || (state == GestureState::Ended && _state == GestureState::Possible);
    _state = state;
    _location = location;
    if (recognising && _cancelsTouches) {
        // Held for the loop: a cancelled claimant may remove this recogniser and its list.
        const std::vector<eng::Touch*> followed = _touches;
        for (eng::Touch* touch : followed) touch->retain();
        for (eng::Touch* touch : followed) dispatcher()->cancelTouchForOthers(touch, this);
        for (eng::Touch* touch : followed) touch->release();
        if (!isRunning()) return;
    }
    callHandler();
}

void GestureRecognizer::startTimer(const std::string& key, float delay, std::function<void()> fire) {
    scheduleOnce(
        [this, fire = std::move(fire)](float) {
            retain();
            fire();
            release();
        },
        delay, key);
}

void GestureRecognizer::stopTimer(const std::string& key) { unschedule(key); }

}  // namespace gfgesture
