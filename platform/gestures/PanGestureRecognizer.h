// Pan: one finger dragged. Began once it has moved far enough from where it went down, then
// Changed with every move, Ended at its release (Cancelled when the touch is cancelled).
// getDelta() is the movement since the last report (at Began: all of it since the press),
// so the deltas of one pan add up to its translation.
#pragma once

#include "platform/gestures/GestureRecognizer.h"

namespace gfgesture {

class PanGestureRecognizer : public Recognizer<PanGestureRecognizer> {
public:
    static constexpr float PAN_MIN_DISTANCE = 10.0f;  // points moved before a pan begins

    static PanGestureRecognizer* create();

    eng::Vec2 getStartLocation() const { return _start; }        // where the finger went down
    eng::Vec2 getTranslation() const { return getLocation() - _start; }
    eng::Vec2 getDelta() const { return _delta; }

protected:
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch, bool cancelled) override;
    void resetGesture() override {}

private:
    template <class T, class... Args>
    friend T* createRecognizer(Args&&...);
    PanGestureRecognizer() = default;
    bool isPanning() const { return getState() == GestureState::Began || getState() == GestureState::Changed; }
    void reportAt(GestureState state, eng::Vec2 location);
    eng::Vec2 _start;
    eng::Vec2 _delta;
};

}  // namespace gfgesture
