// Long press: one finger held still long enough. Began when the time is up, Changed as the
// held finger moves, Ended at its release (Cancelled when the touch is cancelled).
#pragma once

#include "platform/gestures/GestureRecognizer.h"

namespace gfgesture {

class LongPressGestureRecognizer : public Recognizer<LongPressGestureRecognizer> {
public:
    static constexpr float LONG_PRESS_DURATION = 0.5f;     // seconds held before it begins
    static constexpr float LONG_PRESS_MAX_MOVEMENT = 10.0f;  // points it may wander before that

    static LongPressGestureRecognizer* create();
    void setMinimumPressDuration(float seconds) { _duration = seconds; }
    float getMinimumPressDuration() const { return _duration; }

protected:
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch, bool cancelled) override;
    void resetGesture() override { _pressing = false; }

private:
    template <class T, class... Args>
    friend T* createRecognizer(Args&&...);
    LongPressGestureRecognizer() = default;
    bool isPressing() const { return getState() == GestureState::Began || getState() == GestureState::Changed; }
    float _duration = LONG_PRESS_DURATION;
    bool _pressing = false;  // a finger is down and being timed or held
};

}  // namespace gfgesture
