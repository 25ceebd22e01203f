// The confirmation popup: a message with Yes and No, or OK alone, over any layer. It swallows
// the touches beneath it and, after its closing animation, calls back a member operation of
// its owner with the answer and removes itself. It answers once: later taps are ignored.
#pragma once

#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"

namespace eng {
class ControlButton;
class LabelBMFont;
class NineSliceSprite;
}  // namespace eng

class AreYouSurePopup : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int Z_ORDER = 2000;
    static constexpr float LABEL_WIDTH = 248;
    static constexpr int OVERLAY_TOUCH_PRIORITY = -2000;
    static constexpr int NO_TOUCH_PRIORITY = -2001;
    static constexpr int YES_TOUCH_PRIORITY = -2002;
    static constexpr int OK_TOUCH_PRIORITY = -2003;
    static constexpr float POP_UP_SOUND_DELAY = 0.05f;
    static constexpr float POP_DOWN_SOUND_DELAY = 0.1f;
    static constexpr float CLOSE_DELAY = 1.0f / 6.0f;
    static constexpr const char* CLOSING_TIMELINE = "Popout";

    // A Yes/No popup; `no` may be null. When addToRunningScene is false the caller adds it.
    static AreYouSurePopup* createNew(eng::Ref* owner, eng::CallHandler yes, eng::CallHandler no,
                                      const std::string& message, bool addToRunningScene);
    // An OK popup.
    static AreYouSurePopup* createNew(eng::Ref* owner, eng::CallHandler ok, const std::string& message,
                                      bool addToRunningScene);

    void onEnter() override;
    void onExit() override;

    void onYesBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onNoBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void onOkBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    // The overlay only swallows touches.
    void onGrayOverlayTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE) {}

    // The members and handlers its layout binds.
    static const layoutbind::Table<AreYouSurePopup> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    bool isOkOnly() const { return okOnly; }
    bool hasAnswered() const { return _answered; }
    const std::string& getMessage() const { return message; }

    eng::ControlButton* _grayOverlay = nullptr;
    eng::NineSliceSprite* _bg = nullptr;
    eng::LabelBMFont* _lbl = nullptr;
    eng::ControlButton* _yesBtn = nullptr;
    eng::ControlButton* _noBtn = nullptr;
    eng::ControlButton* _okBtn = nullptr;

private:
    static AreYouSurePopup* read();
    void setUpGraphics();
    void close();
    void callOwnerAndLeave();

    eng::Ref* owner = nullptr;  // not retained: it must outlive the closing time
    eng::CallHandler yesOperation = nullptr;
    eng::CallHandler noOperation = nullptr;
    eng::CallHandler okOperation = nullptr;
    std::string message = "error";
    bool answeredYes = false;
    bool okOnly = false;
    bool addToRunningScene = false;
    bool _answered = false;
};
