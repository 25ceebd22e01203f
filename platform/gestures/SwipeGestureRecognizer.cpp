// Judges one finger's stroke: long enough, quick enough (frame clock), straight enough and in
// an allowed direction, or it fails for the rest of that touch.
#include "platform/gestures/SwipeGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace gfgesture {

namespace {
const char* const STROKE_TIMER = "swipe.stroke";

// The direction along the stroke's longer axis (y grows upwards in design coordinates).
SwipeDirection directionOf(eng::Vec2 stroke) {
    if (std::fabs(stroke.x) >= std::fabs(stroke.y)) return stroke.x >= 0 ? SWIPE_RIGHT : SWIPE_LEFT;
    return stroke.y >= 0 ? SWIPE_UP : SWIPE_DOWN;
}
}  // namespace

SwipeGestureRecognizer* SwipeGestureRecognizer::create(unsigned directions) {
    return createRecognizer<SwipeGestureRecognizer>(directions);
}

bool SwipeGestureRecognizer::touchBegan(eng::Touch* touch) {
    if (!touches().empty()) {  // a second finger spoils the stroke in progress
        _done = true;
        stopTimer(STROKE_TIMER);
        markFailed();
        return false;
    }
    beginWatching();
    _done = false;
    startTimer(STROKE_TIMER, SWIPE_MAX_DURATION, [this] {
        _done = true;
        markFailed();
    });
    return true;
}

void SwipeGestureRecognizer::touchMoved(eng::Touch* touch) {
    if (_done) return;
    const eng::Vec2 stroke = touch->getLocation() - touch->getStartLocation();
    const float along = std::max(std::fabs(stroke.x), std::fabs(stroke.y));
    const float across = std::min(std::fabs(stroke.x), std::fabs(stroke.y));
    if (along < SWIPE_MIN_DISTANCE) return;
    _done = true;
    stopTimer(STROKE_TIMER);
    const SwipeDirection direction = directionOf(stroke);
    if (across > along * SWIPE_MAX_SLANT || !(_directions & direction)) {
        markFailed();
        return;
    }
    _direction = direction;
    report(GestureState::Ended, touch->getStartLocation());
}

void SwipeGestureRecognizer::touchEnded(eng::Touch*, bool) {
    stopTimer(STROKE_TIMER);
    _done = true;
}

}  // namespace gfgesture
