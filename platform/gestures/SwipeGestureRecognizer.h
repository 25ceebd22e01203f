// Swipe: one quick, straight stroke in one of the allowed directions. Reported once, Ended,
// as soon as the stroke is long enough, with the direction it took, at the place it started.
#pragma once

#include "platform/gestures/GestureRecognizer.h"

namespace gfgesture {

// Bits, so one recogniser can take several directions (up and down for a page flip).
enum SwipeDirection : unsigned {
    SWIPE_RIGHT = 1 << 0,
    SWIPE_LEFT = 1 << 1,
    SWIPE_UP = 1 << 2,
    SWIPE_DOWN = 1 << 3,
    SWIPE_ANY = SWIPE_RIGHT | SWIPE_LEFT | SWIPE_UP | SWIPE_DOWN,
};

class SwipeGestureRecognizer : public Recognizer<SwipeGestureRecognizer> {
public:
    static constexpr float SWIPE_MIN_DISTANCE = 50.0f;  // points along its direction
    static constexpr float SWIPE_MAX_DURATION = 0.5f;   // seconds from press to that distance
    static constexpr float SWIPE_MAX_SLANT = 0.5f;      // sideways movement per point along it

    static SwipeGestureRecognizer* create(unsigned directions = SWIPE_ANY);
    void setDirections(unsigned directions) { _directions = directions; }
    unsigned getDirections() const { return _directions; }
    // The direction of the swipe last recognised.
    SwipeDirection getDirection() const { return _direction; }

protected:
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch, bool cancelled) override;
    void resetGesture() override {}

private:
    template <class T, class... Args>
    friend T* createRecognizer(Args&&...);
    explicit SwipeGestureRecognizer(unsigned directions) : _directions(directions) {}
    unsigned _directions;
    SwipeDirection _direction = SWIPE_RIGHT;
    bool _done = false;  // this stroke has been judged (recognised or failed)
};

}  // namespace gfgesture
