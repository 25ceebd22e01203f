// The confirmation popup: layout binding, set-up, the single answer and the owner's callback.
#include "frame/widgets/AreYouSurePopup.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/NineSliceSprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/RefHolder.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/TextFormatting.h"

namespace {

// Runs a yes/no or OK question from layout to answer. A createNew overload reads the layout,
// stores the owner and its operations, then calls setUpGraphics, which reads those fields and so
// must come last. A tap on a button records the answer, and close starts the closing animation and
// a timer. When the timer fires, callOwnerAndLeave picks the operation, calls the owner and takes
// the popup out of its parent. The _answered flag, set in close, lets one answer through.
const eng::Vec2 OFF_SCREEN(5000, 0);
constexpr const char* CLOSE_KEY = "AreYouSurePopup.close";

void setPriority(eng::ControlButton* button, int priority) {
    if (button) button->setTouchPriority(priority);
}

// The unused buttons are parked at x 5000 instead of being removed, so the bound pointers stay
// valid for both kinds of popup.
void moveOffScreen(eng::ControlButton* button) {
    if (button) button->setPosition(OFF_SCREEN);
}

}  // namespace

AreYouSurePopup* AreYouSurePopup::read() { return readLayout<AreYouSurePopup>(); }

AreYouSurePopup* AreYouSurePopup::createNew(eng::Ref* owner, eng::CallHandler yes, eng::CallHandler no,
                                            const std::string& message, bool addToRunningScene) {
    // Only this overload insists on an operation: a null `no`, or a null `ok` in the other
    // overload, just closes the popup.
    GF_ASSERT(yes, "A yes/no popup needs its yes operation");
    AreYouSurePopup* popup = read();
    if (!popup) return nullptr;
    popup->owner = owner;
    popup->yesOperation = yes;
    popup->noOperation = no;
    popup->message = message;
    popup->addToRunningScene = addToRunningScene;
    popup->setUpGraphics();
    return popup;
}

AreYouSurePopup* AreYouSurePopup::createNew(eng::Ref* owner, eng::CallHandler ok, const std::string& message,
                                            bool addToRunningScene) {
    AreYouSurePopup* popup = read();
    if (!popup) return nullptr;
    popup->owner = owner;
    popup->okOperation = ok;
    popup->message = message;
    popup->okOnly = true;
    popup->addToRunningScene = addToRunningScene;
    popup->setUpGraphics();
    return popup;
}

void AreYouSurePopup::setUpGraphics() {
    if (addToRunningScene) {
        // Without a running scene the popup is left with no parent.
        if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) scene->addChild(this);
    }
    setLocalZOrder(Z_ORDER);
    // Dividing by the scale cancels it on screen: at scale 0.8 the width becomes 248 / 0.8 = 310
    // points, drawn as 248. The 0.01 floor keeps a zero scale from dividing by zero.
    if (_lbl) {
        // 248 points on the screen whatever the label's scale: the layout draws the message a
        // little small, so the stand-in font's fixed advance fits a slot question on one line.
        _lbl->setWidth(LABEL_WIDTH / std::max(0.01f, _lbl->getScale()));
        _lbl->setAlignment(eng::TextHAlignment::CENTER);
        _lbl->setString(message);
        TextFormatting::formatBitmapLabel(_lbl);
    }
    // The buttons' numbers, -2001 to -2003, stay below the overlay's -2000, which sets them apart
    // from the overlay that swallows touches.
    setPriority(_grayOverlay, OVERLAY_TOUCH_PRIORITY);
    setPriority(_noBtn, NO_TOUCH_PRIORITY);
    setPriority(_yesBtn, YES_TOUCH_PRIORITY);
    setPriority(_okBtn, OK_TOUCH_PRIORITY);
    if (okOnly) {
        moveOffScreen(_yesBtn);
        moveOffScreen(_noBtn);
    } else {
        moveOffScreen(_okBtn);
    }
}

void AreYouSurePopup::onEnter() {
    eng::Layer::onEnter();
    AudioStatic::playDelayedSound(AudioManager::FX_PopUp, POP_UP_SOUND_DELAY);
}

// Dropping the timers also drops a pending close: a popup taken out of the scene in the 1/6 second
// after its answer does not call its owner.
void AreYouSurePopup::onExit() {
    eng::Layer::onExit();
    unscheduleAllTimers();
    stopAllActions();
}

void AreYouSurePopup::onYesBtnTapped(eng::Ref*, eng::Control::EventType) {
    // The popup stays on screen while it closes, so a second tap can still arrive and must not
    // change the answer or restart the timer.
    if (_answered) return;
    answeredYes = true;
    AudioStatic::startEvent(AudioManager::FX_Confirm);
    close();
}

void AreYouSurePopup::onNoBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (_answered) return;
    answeredYes = false;
    AudioStatic::startEvent(AudioManager::FX_Cancel);
    close();
}

// Leaves answeredYes alone, since callOwnerAndLeave looks at okOnly first.
void AreYouSurePopup::onOkBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (_answered) return;
    AudioStatic::startEvent(AudioManager::FX_Confirm);
    close();
}

void AreYouSurePopup::close() {
    _answered = true;
    eng::playTimeline(this, CLOSING_TIMELINE);
    AudioStatic::playDelayedSound(AudioManager::FX_PopDown, POP_DOWN_SOUND_DELAY);
    // The owner hears the answer only after CLOSE_DELAY, about 0.167 s, which gives the closing
    // timeline time to play.
    scheduleOnce([this](float) { callOwnerAndLeave(); }, CLOSE_DELAY, CLOSE_KEY);
}

void AreYouSurePopup::callOwnerAndLeave() {
    eng::CallHandler operation = okOnly ? okOperation : answeredYes ? yesOperation : noOperation;
    // The owner may tear down the layer we sit on; stay alive until we have left it.
    kit::KeepAlive<AreYouSurePopup> alive(this);
    // Runs while the popup is still in its parent, unless the owner removes it during the call.
    if (owner && operation) (owner->*operation)();
    removeFromParent();
}

// The handler names are strings looked up at run time, so they must keep matching the layout file
// when a method is renamed.
const layoutbind::Table<AreYouSurePopup> AreYouSurePopup::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(AreYouSurePopup, _grayOverlay),
            GF_LAYOUT_MEMBER(AreYouSurePopup, _bg),
            GF_LAYOUT_MEMBER(AreYouSurePopup, _lbl),
            GF_LAYOUT_MEMBER(AreYouSurePopup, _yesBtn),
            GF_LAYOUT_MEMBER(AreYouSurePopup, _noBtn),
            GF_LAYOUT_MEMBER(AreYouSurePopup, _okBtn),
        },
    .controls =
        {
            {"onGrayOverlayTapped", GF_CONTROL_HANDLER(AreYouSurePopup::onGrayOverlayTapped)},
            {"onNoBtnTapped", GF_CONTROL_HANDLER(AreYouSurePopup::onNoBtnTapped)},
            {"onYesBtnTapped", GF_CONTROL_HANDLER(AreYouSurePopup::onYesBtnTapped)},
            {"onOkBtnTapped", GF_CONTROL_HANDLER(AreYouSurePopup::onOkBtnTapped)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(AreYouSurePopup);

bool AreYouSurePopup::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler AreYouSurePopup::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}
