// Pinch: two fingers moving apart or together. Began once their distance has changed enough,
// then Changed with every move, Ended when either finger lifts (Cancelled when a touch is
// cancelled). getScale() is their distance now over their distance when the second went down;
// the location is the middle of the two.
#pragma once

#include "platform/gestures/GestureRecognizer.h"

namespace gfgesture {

class PinchGestureRecognizer : public Recognizer<PinchGestureRecognizer> {
public:
    static constexpr float PINCH_MIN_CHANGE = 8.0f;  // points the distance changes before it begins
    static constexpr int PINCH_TOUCHES = 2;

    static PinchGestureRecognizer* create();
    float getScale() const { return _scale; }

protected:
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch, bool cancelled) override;
    void resetGesture() override { _scale = 1; }

private:
    template <class T, class... Args>
    friend T* createRecognizer(Args&&...);
    PinchGestureRecognizer() = default;
    bool isPinching() const { return getState() == GestureState::Began || getState() == GestureState::Changed; }
    float distance() const;
    eng::Vec2 middle() const;
    float _startDistance = 0;
    float _scale = 1;
};

}  // namespace gfgesture
