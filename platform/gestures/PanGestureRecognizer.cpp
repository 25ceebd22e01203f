// Follows the first finger down; later fingers are left to the others.
#include "platform/gestures/PanGestureRecognizer.h"

namespace gfgesture {

// Turns the touches of one followed finger into pan reports, each passing through reportAt, which
// works out the step since the last one.
PanGestureRecognizer* PanGestureRecognizer::create() { return createRecognizer<PanGestureRecognizer>(); }

bool PanGestureRecognizer::touchBegan(eng::Touch* touch) {
    if (!touches().empty()) return false;
    beginWatching();
    _start = touch->getLocation();
    _delta = eng::Vec2::ZERO;
    return true;
}

void PanGestureRecognizer::reportAt(GestureState state, eng::Vec2 location) {
    // Must be read before report() overwrites the location. Pressed at x 100 and moved to 112,
    // Began carries a delta of 12; a move to 115 then carries 3.
    const eng::Vec2 lastReported = isPanning() ? getLocation() : _start;
    _delta = location - lastReported;
    report(state, location);
}

void PanGestureRecognizer::touchMoved(eng::Touch* touch) {
    if (isPanning()) reportAt(GestureState::Changed, touch->getLocation());
    else if (touch->getLocation().distance(_start) >= PAN_MIN_DISTANCE) reportAt(GestureState::Began, touch->getLocation());
}

void PanGestureRecognizer::touchEnded(eng::Touch* touch, bool cancelled) {
    // A finger lifted before the pan began reports nothing.
    if (isPanning()) reportAt(cancelled ? GestureState::Cancelled : GestureState::Ended, touch->getLocation());
}

}  // namespace gfgesture
