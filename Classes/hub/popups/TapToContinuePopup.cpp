// The tap-to-continue popups' shared life: the delayed tap, the pop-out and the closing notification.
#include "hub/popups/TapToContinuePopup.h"

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/RefHolder.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/values/Notifications.h"
#include "hub/popups/OverlaySupport.h"

namespace {
constexpr const char* CONTINUE_KEY = "TapToContinuePopup.continue";
constexpr const char* CLOSE_KEY = "TapToContinuePopup.close";
}  // namespace

void TapToContinuePopup::allowContinuingAfterDelay(eng::Node* tapToContinueGraphic) {
    screenkit::runOnce(this, CONTINUE_DELAY, CONTINUE_KEY, [this, tapToContinueGraphic] {
        _canContinue = true;
        overlay::setVisible(tapToContinueGraphic, true);
        eng::playTimeline(this, SHOW_TAP_TIMELINE);
    });
}

bool TapToContinuePopup::takeContinueTap() {
    if (!_canContinue || _continueTapTaken) return false;
    _continueTapTaken = true;
    return true;
}

bool TapToContinuePopup::popOut(const std::string& closedNotification) {
    if (_closing) return false;
    _closing = true;
    eng::NotificationCenter::getInstance()->removeObserver(this, Notifications::ON_ALL_TILES_SWITCHED);
    eng::playTimeline(this, POP_OUT_TIMELINE);
    AudioStatic::playDelayedSound(AudioManager::FX_PopDown, POP_DOWN_SOUND_DELAY);
    screenkit::runOnce(this, CLOSE_DELAY, CLOSE_KEY, [this, closedNotification] {
        // A receiver may tear down the layer we sit on; stay alive until we have left it.
        kit::KeepAlive<TapToContinuePopup> alive(this);
        eng::NotificationCenter::getInstance()->postNotification(closedNotification);
        removeFromParent();
    });
    return true;
}
