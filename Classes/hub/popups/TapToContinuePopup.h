// What the defeat popup and the generic popup share: tapping may continue one second after
// they show (their tap-to-continue graphic appears), a tap or the swipe through their tiles
// pops them out once, and after the pop-out they post their closing notification and remove
// themselves.
#pragma once

#include <string>

#include "frame/widgets/NarrativeSlide.h"

class TapToContinuePopup : public NarrativeSlide {
public:
    static constexpr float CONTINUE_DELAY = 1.0f;
    static constexpr float POP_DOWN_SOUND_DELAY = 0.05f;
    static constexpr float CLOSE_DELAY = 0.51f;
    static constexpr const char* SHOW_TAP_TIMELINE = "ShowTapToContinue";
    static constexpr const char* POP_OUT_TIMELINE = "Popout";

    bool canContinue() const { return _canContinue; }
    bool isClosing() const { return _closing; }

protected:
    // After CONTINUE_DELAY: tapping may continue and the graphic shows.
    void allowContinuingAfterDelay(eng::Node* tapToContinueGraphic);
    // True for the first tap once tapping may continue; false before and after it.
    bool takeContinueTap();
    // Once: the pop-out animation and sound, then the notification and the popup's removal.
    // False when it is already closing.
    bool popOut(const std::string& closedNotification);

private:
    bool _canContinue = false;
    bool _continueTapTaken = false;
    bool _closing = false;
};
