// The generic popup: its texts, pop-in and closing.
#include "hub/popups/GenericPopup.h"

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/values/Notifications.h"
#include "hub/popups/OverlaySupport.h"

// Reads the popup from its layout and keeps both texts until onEnter, when the bound labels can
// take them. onEnter also starts the wait before a tap counts and listens for the swipe through
// the tiles. The tap and the swipe both end in close(), which leans on the base class's popOut to
// let the closing run once. A layout that can't be read gives the caller null, so the result needs
// a check before use.
GenericPopup* GenericPopup::createNew(std::string title, std::string message) {
    GenericPopup* popup = readLayout<GenericPopup>();
    if (!popup) return nullptr;
    popup->_title = std::move(title);
    popup->_message = std::move(message);
    return popup;
}

const layoutbind::Table<GenericPopup> GenericPopup::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(GenericPopup, _messageLbl),
            GF_LAYOUT_MEMBER(GenericPopup, _titleLbl),
            GF_LAYOUT_MEMBER(GenericPopup, _tapToContinueGraphic),
        },
    .controls = {{"onTapToContinueBtnTapped", GF_CONTROL_HANDLER(GenericPopup::onTapToContinueBtnTapped)}},
};
GF_REGISTER_LAYOUT_BINDINGS(GenericPopup);

bool GenericPopup::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler GenericPopup::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

void GenericPopup::onEnter() {
    NarrativeSlide::onEnter();
    AudioStatic::startEvent(AudioManager::FX_PopUp);
    overlay::setText(_titleLbl, _title);
    if (_messageLbl) {
        _messageLbl->setWidth(MESSAGE_WIDTH);
        overlay::setMarkedUpText(_messageLbl, _message);
        _messageLbl->setOpacity(MESSAGE_OPACITY);
    }
    // Hidden first: the delayed step started below shows it at the moment a tap begins to count.
    overlay::setVisible(_tapToContinueGraphic, false);
    eng::playTimeline(this, POP_IN_TIMELINE);
    allowContinuingAfterDelay(_tapToContinueGraphic);
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(GenericPopup::onAllTilesSwitched),
                                                        Notifications::ON_ALL_TILES_SWITCHED);
}

void GenericPopup::onExit() {
    // popOut drops only the tile observer, and only when it runs; this also covers a popup taken
    // off its parent before it was closed.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllTimers();
    NarrativeSlide::onExit();
}

void GenericPopup::onTapToContinueBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (takeContinueTap()) close();
}

// The swipe doesn't go through takeContinueTap, so it closes the popup even during the first
// second.
void GenericPopup::onAllTilesSwitched(eng::Ref*) { close(); }

void GenericPopup::close() {
    if (popOut(Notifications::CLOSED_GENERIC_POPUP)) overlay::setVisible(_tapToContinueGraphic, false);
}
