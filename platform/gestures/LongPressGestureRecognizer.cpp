// Times one held finger on the frame clock; a second finger or wandering too far before the
// time is up fails the press.
#include "platform/gestures/LongPressGestureRecognizer.h"

namespace gfgesture {

namespace {
const char* const HOLD_TIMER = "longpress.hold";
}  // namespace

LongPressGestureRecognizer* LongPressGestureRecognizer::create() {
    return createRecognizer<LongPressGestureRecognizer>();
}

bool LongPressGestureRecognizer::touchBegan(eng::Touch* touch) {
    if (_pressing) {  // a second finger: a press not yet begun fails, a begun one ignores it
        if (!isPressing()) {
            stopTimer(HOLD_TIMER);
            markFailed();
        }
        return false;
    }
    _pressing = true;
    beginWatching();
    startTimer(HOLD_TIMER, _duration, [this, touch] { report(GestureState::Began, touch->getLocation()); });
    return true;
}

void LongPressGestureRecognizer::touchMoved(eng::Touch* touch) {
    if (isPressing()) {
        report(GestureState::Changed, touch->getLocation());
    } else if (!hasFailed() && touch->getLocation().distance(touch->getStartLocation()) > LONG_PRESS_MAX_MOVEMENT) {
        stopTimer(HOLD_TIMER);
        markFailed();
    }
}

void LongPressGestureRecognizer::touchEnded(eng::Touch* touch, bool cancelled) {
    stopTimer(HOLD_TIMER);
    const bool wasPressing = isPressing();
    _pressing = false;
    if (wasPressing) report(cancelled ? GestureState::Cancelled : GestureState::Ended, touch->getLocation());
}

}  // namespace gfgesture
