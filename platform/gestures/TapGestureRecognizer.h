// Taps: a set number of short presses in quick succession at one place (one for the overlays'
// tap to skip, two for the puzzle and map double tap). Reported once, Ended, at the last
// tap's release, at the place of the first tap.
#pragma once

#include "platform/gestures/GestureRecognizer.h"

namespace gfgesture {

class TapGestureRecognizer : public Recognizer<TapGestureRecognizer> {
public:
    static constexpr float TAP_MAX_DURATION = 0.35f;  // seconds a press may last
    static constexpr float TAP_MAX_INTERVAL = 0.3f;   // seconds from one release to the next press
    static constexpr float TAP_MAX_MOVEMENT = 12.0f;  // points a press may wander
    static constexpr float TAP_MAX_SPREAD = 40.0f;    // points between the taps of one gesture

    static TapGestureRecognizer* create(int numberOfTapsRequired = 1);
    void setNumberOfTapsRequired(int taps) { _tapsRequired = taps > 0 ? taps : 1; }
    int getNumberOfTapsRequired() const { return _tapsRequired; }

protected:
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch, bool cancelled) override;
    void resetGesture() override;

private:
    template <class T, class... Args>
    friend T* createRecognizer(Args&&...);
    explicit TapGestureRecognizer(int taps) { setNumberOfTapsRequired(taps); }
    int _tapsRequired = 1;
    int _tapsDone = 0;
    eng::Vec2 _firstTap;
};

}  // namespace gfgesture
