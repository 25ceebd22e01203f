// The character selection: entering, the transition in, the gender buttons, the overlay's "Back",
// the back button and the variants' scenes.
#include "hub/frontend/CharacterSelectionScreen.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/widgets/ZelbarEditBox.h"
#include "hub/frontend/ElementSelectionScreen.h"

namespace {

// Runs the selection from entry to departure, with the name entry and the overlay as its middle
// steps. After the transition in, a gender button sets _gender and genderComplete locks the
// buttons and starts the typing; when that ends, showOverlay hands name, element and gender to the
// overlay. "Back" from the overlay undoes the choice and unlocks the buttons, while the back
// button leaves for the element selection. Delayed steps run as timers on the screen, and onExit
// cancels them.
constexpr const char* BACK = "Back";

const char* const CHARACTER_IMAGES[] = {
    "BLUE-select_bg.png",  "BLUE-select_M-select.png",       "BLUE-select_F-select.png", "BLUE-select_M.png",
    "BLUE-select_F.png",   "character-select_name-sign.png", "element-select_title.png",
};

// A member the layout did not bind stays null, so these helpers skip null and spare their callers
// the test.
void show(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

// Buttons are bound as plain nodes; the cast reaches their control side and passes over null or
// any other kind of node.
void enable(eng::Node* node, bool enabled) {
    if (auto* control = dynamic_cast<eng::Control*>(node)) control->setEnabled(enabled);
}

void fadeTo(eng::Node* node, float seconds, uint8_t opacity) {
    if (node) node->runAction(eng::FadeTo::create(seconds, opacity));
}

}  // namespace

GF_STATE_DEFINE(CharacterSelectionScreen, _el, Element());

const layoutbind::Table<CharacterSelectionScreen> CharacterSelectionScreen::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _maleBtn),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _femaleBtn),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _nameLblMale),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _nameLblFemale),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _nameMale),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _nameFemale),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _namePositionWhenTyping),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _maleSelectedSprite),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _femaleSelectedSprite),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _characterShadowF),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _characterShadowM),
            GF_LAYOUT_MEMBER(CharacterSelectionScreen, _backBtn),
        },
    .controls =
        {
            {"onBackBtnTapped", GF_CONTROL_HANDLER(CharacterSelectionScreen::onBackBtnTapped)},
            {"onMaleBtnTapped", GF_CONTROL_HANDLER(CharacterSelectionScreen::onMaleBtnTapped)},
            {"onFemaleBtnTapped", GF_CONTROL_HANDLER(CharacterSelectionScreen::onFemaleBtnTapped)},
        },
};
// The base has no layout of its own: its table is each variant's.
static const bool characterSelectionBindingsRegistered = [] {
    // The layouts carry the variants' class names, so the shared table is registered once under
    // each; a new variant needs its name here. The bool exists only to run this at static
    // initialization, and it must stay below LAYOUT_BINDINGS, which is initialized first because
    // it is defined first.
    for (const char* variant :
         {"RedCharacterSelectionScreen", "BlueCharacterSelectionScreen", "YellowCharacterSelectionScreen"})
        layoutbind::registerNames(layoutbind::namesOf(variant, CharacterSelectionScreen::LAYOUT_BINDINGS));
    return true;
}();

bool CharacterSelectionScreen::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler CharacterSelectionScreen::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

eng::Scene* CharacterSelectionScreen::variantScene(const Element& element, CharacterSelectionScreen* (*read)()) {
    // Static, so the variant scene made last decides the element that showOverlay passes on.
    _el = element;
    eng::Scene* scene = eng::Scene::create();
    if (CharacterSelectionScreen* screen = read()) {
        scene->addChild(screen);
    } else {
        // The caller still gets a scene, though an empty one, and not null.
        eng::log("CharacterSelectionScreen: the layout could not be read; the scene is empty");
    }
    return scene;
}

eng::Scene* RedCharacterSelectionScreen::scene() {
    // The return type is spelled out so that the lambda converts to the function pointer
    // variantScene takes; deduced, it would be a pointer to the derived class and would not match.
    return variantScene(Element::red(), []() -> CharacterSelectionScreen* { return readLayout<RedCharacterSelectionScreen>(); });
}

eng::Scene* BlueCharacterSelectionScreen::scene() {
    return variantScene(Element::blue(),
                        []() -> CharacterSelectionScreen* { return readLayout<BlueCharacterSelectionScreen>(); });
}

eng::Scene* YellowCharacterSelectionScreen::scene() {
    return variantScene(Element::yellow(),
                        []() -> CharacterSelectionScreen* { return readLayout<YellowCharacterSelectionScreen>(); });
}

// --- entering and leaving ---

void CharacterSelectionScreen::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    // The overlay and the name box are made on the first entry and reused on later ones, when the
    // pointers are already set.
    if (!_overlay) {
        _overlay = readLayout<CharacterSelectionOverlay>();
        if (_overlay) {
            addChild(_overlay, OVERLAY_Z_ORDER);
            _overlay->setVisible(false);
        }
    }
    if (!_nameBox) makeNameBox();
    show(_namePositionWhenTyping, false);
    showNeitherSelected();
    show(_backBtn, false);
    // Gender taps are ignored until _transitioning clears, about 0.35 + 0.3 = 0.65 s after entry:
    // this delay, then the back button's transition.
    scheduleOnce([this](float) { transitionIn(); }, TRANSITION_IN_DELAY, "CharacterSelection.transitionIn");
}

void CharacterSelectionScreen::onExit() {
    eng::Layer::onExit();
    // The observer is still registered if the screen leaves with the overlay up, as when a game
    // starts; left in place, it could call a screen that is gone.
    eng::NotificationCenter::getInstance()->removeObserver(this, BACK);
    // The pending callbacks capture this, so none may outlive the screen's time on stage.
    unscheduleAllTimers();
    auto* cache = eng::TextureCache::getInstance();
    for (const char* image : CHARACTER_IMAGES) cache->removeTextureForKey(image);
}

void CharacterSelectionScreen::update(float) {
    // FMOD needs regular updates to carry out its work; onEnter schedules this method for that.
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

void CharacterSelectionScreen::transitionIn() {
    // The shadows cover the characters on entry and fade to 0 here; onBackBtnTapped brings them
    // back to 255.
    fadeTo(_characterShadowF, SHADOW_FADE_SECONDS, 0);
    fadeTo(_characterShadowM, SHADOW_FADE_SECONDS, 0);
    if (_backBtn) {
        _backBtn->setVisible(true);
        ZelbarUtilities::transitionBackButton(_backBtn, true, 0, BACK_BUTTON_SECONDS);
    }
    scheduleOnce([this](float) { _transitioning = false; }, BACK_BUTTON_SECONDS, "CharacterSelection.ready");
}

void CharacterSelectionScreen::showNeitherSelected() {
    show(_maleSelectedSprite, false);
    show(_femaleSelectedSprite, false);
    show(_maleBtn, true);
    show(_femaleBtn, true);
}

void CharacterSelectionScreen::setGenderButtonsEnabled(bool enabled) {
    enable(_maleBtn, enabled);
    enable(_femaleBtn, enabled);
    // The back button is locked along with the gender buttons, so the screen cannot be left
    // through it during typing or confirmation.
    enable(_backBtn, enabled);
}

// --- the gender ---

void CharacterSelectionScreen::onMaleBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (_transitioning) return;
    // 1 is male and 0 female; startEditing, genderComplete and showOverlay choose the plate, the
    // label and the slide direction by this value, so it must be set before genderComplete runs.
    _gender = 1;
    AudioStatic::startEvent(AudioManager::FX_CharacterSelect);
    show(_maleBtn, false);
    show(_maleSelectedSprite, true);
    genderComplete();
}

void CharacterSelectionScreen::onFemaleBtnTapped(eng::Ref*, eng::Control::EventType) {
    if (_transitioning) return;
    _gender = 0;
    AudioStatic::startEvent(AudioManager::FX_CharacterSelect);
    show(_femaleBtn, false);
    show(_femaleSelectedSprite, true);
    genderComplete();
}

void CharacterSelectionScreen::chooseWithDefault(const std::string& name, bool male) {
    _name = name;
    // The label has to be written too, because genderComplete reads _name back from it: with
    // "Buuki" only in _name, the label's old text would replace it. During the transition the
    // button handler returns early, so the name is set but no typing starts.
    if (eng::LabelTTF* label = male ? _nameLblMale : _nameLblFemale) label->setString(name);
    if (male) onMaleBtnTapped();
    else onFemaleBtnTapped();
}

void CharacterSelectionScreen::genderComplete() {
    // Without a label _name keeps its earlier value. After a return from the overlay the label
    // holds the name typed last, so the same gender starts from that.
    if (eng::LabelTTF* label = _gender == 1 ? _nameLblMale : _nameLblFemale) _name = label->getString();
    // Locked before the plate moves: another tap would run startEditing again and could record a
    // position in mid-move as the plate's start.
    setGenderButtonsEnabled(false);
    startEditing();
}

// --- the overlay and the way back ---

void CharacterSelectionScreen::showOverlay() {
    if (!_overlay) {
        eng::log("CharacterSelectionScreen: no overlay to confirm the name with");
        return;
    }
    // Filled before it becomes visible, since its buttons respond only while it is shown. The same
    // overlay serves each confirmation, so the values are set anew.
    _overlay->setupOverlay(_name, _el, _gender);
    _overlay->setVisible(true);
    eng::playTimeline(_overlay, _gender == 1 ? "SlideInRight" : "SlideInLeft");
    // Paired with the removal in back, so going back and confirming again does not leave two
    // registrations.
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(CharacterSelectionScreen::back), BACK);
}

void CharacterSelectionScreen::back(eng::Ref*) {
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
    show(_nameBox, false);
    show(_overlay, false);
    eng::NotificationCenter::getInstance()->removeObserver(this, BACK);
    // Both genders return to their unselected look before the buttons are unlocked, as the tap
    // handlers hide only the chosen button and show only its sprite.
    showNeitherSelected();
    setGenderButtonsEnabled(true);
}

void CharacterSelectionScreen::onBackBtnTapped(eng::Ref*, eng::Control::EventType) {
    // _leaving is never cleared, so further taps during the 0.5 s fade neither build another scene
    // nor restart the transitions.
    if (_leaving) return;
    _leaving = true;
    AudioStatic::startEvent(AudioManager::FX_Button);
    fadeTo(_characterShadowF, TRANSITION_OUT_SECONDS, 255);
    fadeTo(_characterShadowM, TRANSITION_OUT_SECONDS, 255);
    // The button and the shadows finish in 0.2 s, within the 0.5 s fade to the next scene.
    if (_backBtn) ZelbarUtilities::transitionBackButton(_backBtn, false, 0, TRANSITION_OUT_SECONDS);
    ZelbarUtilities::replaceSceneWith(ElementSelectionScreen::scene(), ELEMENT_FADE_SECONDS, false);
}
