// Follows the first two fingers down; the pinch is measured from the moment both are down.
#include "platform/gestures/PinchGestureRecognizer.h"

#include <cmath>

namespace gfgesture {

PinchGestureRecognizer* PinchGestureRecognizer::create() { return createRecognizer<PinchGestureRecognizer>(); }

float PinchGestureRecognizer::distance() const {
    return touches()[0]->getLocation().distance(touches()[1]->getLocation());
}

eng::Vec2 PinchGestureRecognizer::middle() const {
    return (touches()[0]->getLocation() + touches()[1]->getLocation()) * 0.5f;
}

bool PinchGestureRecognizer::touchBegan(eng::Touch* touch) {
    if (touches().size() >= PINCH_TOUCHES) return false;
    if (touches().empty()) {
        beginWatching();
        return true;
    }
    // The second finger: the pinch is measured from here.
    _startDistance = touches()[0]->getLocation().distance(touch->getLocation());
    _scale = 1;
    return true;
}

void PinchGestureRecognizer::touchMoved(eng::Touch*) {
    if (touches().size() < PINCH_TOUCHES || _startDistance <= 0) return;
    const float now = distance();
    if (!isPinching() && std::fabs(now - _startDistance) < PINCH_MIN_CHANGE) return;
    _scale = now / _startDistance;
    report(isPinching() ? GestureState::Changed : GestureState::Began, middle());
}

void PinchGestureRecognizer::touchEnded(eng::Touch*, bool cancelled) {
    const bool wasPinching = isPinching();
    const eng::Vec2 at = touches().size() >= PINCH_TOUCHES ? middle() : getLocation();
    _startDistance = 0;  // the finger left behind does not pinch alone
    if (wasPinching) report(cancelled ? GestureState::Cancelled : GestureState::Ended, at);
    else beginWatching();
}

}  // namespace gfgesture
