// Counts taps on the frame clock: a press that lasts too long, wanders too far or is joined
// by a second finger fails the sequence; a pause too long between taps starts it afresh.
#include "platform/gestures/TapGestureRecognizer.h"

namespace gfgesture {

namespace {
const char* const PRESS_TIMER = "tap.press";
const char* const INTERVAL_TIMER = "tap.interval";
}  // namespace

TapGestureRecognizer* TapGestureRecognizer::create(int numberOfTapsRequired) {
    return createRecognizer<TapGestureRecognizer>(numberOfTapsRequired);
}

void TapGestureRecognizer::resetGesture() {
    _tapsDone = 0;
    stopTimer(PRESS_TIMER);
    stopTimer(INTERVAL_TIMER);
}

bool TapGestureRecognizer::touchBegan(eng::Touch* touch) {
    if (!touches().empty()) {  // a second finger: no tap
        resetGesture();
        markFailed();
        return false;
    }
    stopTimer(INTERVAL_TIMER);
    const bool startsAnew = _tapsDone == 0 || touch->getLocation().distance(_firstTap) > TAP_MAX_SPREAD;
    if (startsAnew) {
        _tapsDone = 0;
        _firstTap = touch->getLocation();
    }
    beginWatching();
    startTimer(PRESS_TIMER, TAP_MAX_DURATION, [this] { markFailed(); });
    return true;
}

void TapGestureRecognizer::touchMoved(eng::Touch* touch) {
    if (touch->getLocation().distance(touch->getStartLocation()) > TAP_MAX_MOVEMENT) markFailed();
}

void TapGestureRecognizer::touchEnded(eng::Touch* touch, bool cancelled) {
    stopTimer(PRESS_TIMER);
    if (cancelled || hasFailed()) {
        resetGesture();
        return;
    }
    if (++_tapsDone < _tapsRequired) {
        startTimer(INTERVAL_TIMER, TAP_MAX_INTERVAL, [this] { resetGesture(); });
        return;
    }
    const eng::Vec2 at = _firstTap;
    resetGesture();
    report(GestureState::Ended, at);
}

}  // namespace gfgesture
