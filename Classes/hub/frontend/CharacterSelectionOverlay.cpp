// The character selection's confirmation: OK builds the new game through the loading screen.
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/frontend/CharacterSelectionScreen.h"
#include "hub/frontend/LoadingScreen.h"

// Asks the player to confirm the name and then either starts the game or goes back. setupOverlay
// has to run before the overlay is shown, because startGame passes the stored name, element and
// gender to the loading screen. Going back only posts "Back", which the selection screen observes
// from showing the overlay until its own back runs. The element and gender are static, while the
// name belongs to the instance.
GF_STATE_DEFINE(CharacterSelectionOverlay, _element, Element());
GF_STATE_DEFINE(CharacterSelectionOverlay, _gender, 1);

const layoutbind::Table<CharacterSelectionOverlay> CharacterSelectionOverlay::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(CharacterSelectionOverlay, _backBtn),
            GF_LAYOUT_MEMBER(CharacterSelectionOverlay, _okBtn),
            GF_LAYOUT_MEMBER(CharacterSelectionOverlay, _nameLbl),
        },
    .controls =
        {
            {"back:", GF_CONTROL_HANDLER(CharacterSelectionOverlay::back)},
            {"startGame:", GF_CONTROL_HANDLER(CharacterSelectionOverlay::startGame)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(CharacterSelectionOverlay);

bool CharacterSelectionOverlay::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler CharacterSelectionOverlay::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

void CharacterSelectionOverlay::setupOverlay(std::string name, Element element, int gender) {
    _name = std::move(name);
    _element = element;
    _gender = gender;
    // The member is bound as a plain node; if it is null or not a LabelTTF the cast gives null and
    // only the display of the name is skipped.
    if (auto* label = dynamic_cast<eng::LabelTTF*>(_nameLbl)) label->setString(_name);
}

void CharacterSelectionOverlay::startGame(eng::Ref*, eng::Control::EventType) {
    // _started is never reset, so one overlay starts at most one game and a second tap during the
    // 0.5 s fade builds no second loading scene.
    if (_started || !isVisible()) return;
    _started = true;
    AudioStatic::startEvent(AudioManager::FX_Confirm);
    if (_backBtn) _backBtn->setVisible(false);
    if (_okBtn) _okBtn->setVisible(false);
    ZelbarUtilities::replaceSceneWith(LoadingScreen::sceneAndStartNewGame(_name, _element, _gender),
                                      LOADING_FADE_SECONDS, false);
}

void CharacterSelectionOverlay::back(eng::Ref*, eng::Control::EventType) {
    // Once the game is starting, the gender choice must not come back under the fade.
    if (_started || !isVisible()) return;
    AudioStatic::startEvent(AudioManager::FX_Cancel);
    eng::NotificationCenter::getInstance()->postNotification("Back");
}
