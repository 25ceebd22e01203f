// The element selection's overlay: it owns the chosen element, picks that element's character
// selection and moves on at once; its back handler returns to the element buttons.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Element.h"
#include "hub/frontend/CharacterSelectionScreen.h"
#include "hub/frontend/ElementSelectionScreen.h"

// Turns a chosen element into the matching character selection and fades over to it. setupOverlay
// takes ownership of the element and calls chooseElement in the same breath, so the overlay is
// hidden and the scene change requested before it returns. The back handler instead gives the
// choice up and tells the selection screen by notification. Both ways end in dropElement, and
// _element is null whenever nothing is pending.
const eng::Color3B ElementSelectionOverlay::BLUE_FADE_COLOR{219, 247, 255};

const layoutbind::Table<ElementSelectionOverlay> ElementSelectionOverlay::LAYOUT_BINDINGS = {
    .members =
        {
            GF_LAYOUT_MEMBER(ElementSelectionOverlay, _elementDialogue),
            GF_LAYOUT_MEMBER(ElementSelectionOverlay, _okText),
            GF_LAYOUT_MEMBER(ElementSelectionOverlay, _okButton),
        },
    .controls =
        {
            {"chooseElement:", GF_CONTROL_HANDLER(ElementSelectionOverlay::chooseElement)},
            {"back:", GF_CONTROL_HANDLER(ElementSelectionOverlay::back)},
        },
};
GF_REGISTER_LAYOUT_BINDINGS(ElementSelectionOverlay);

bool ElementSelectionOverlay::bindMember(eng::Ref* target, const char* memberName, eng::Node* node) {
    GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
}

eng::ControlHandler ElementSelectionOverlay::resolveControlHandler(eng::Ref* target, const char* name) {
    return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
}

// Clearing the pointer makes a repeated call harmless, since deleting null does nothing.
void ElementSelectionOverlay::dropElement() {
    delete _element;
    _element = nullptr;
}

// The caller must not use the element afterwards: chooseElement has already deleted it by the time
// this returns.
void ElementSelectionOverlay::setupOverlay(Element* element, bool flag) {
    // Handing in the element already held must not free it, hence the comparison before the old
    // one is dropped.
    if (element != _element) dropElement();
    _element = element;
    _flag = flag;
    setVisible(false);
    chooseElement();
}

void ElementSelectionOverlay::chooseElement(eng::Ref*, eng::Control::EventType) {
    // The element is gone after the first choice, so a second call cannot start another
    // transition.
    if (!_element) return;
    AudioStatic::startEvent(AudioManager::FX_Confirm);
    // Kept in a local because the fade colour is picked after dropElement has deleted the element.
    const bool blue = _element->isPureBlue();
    // Red is tested first, then blue; whatever is neither goes to the yellow screen.
    eng::Scene* next = _element->isPureRed()  ? RedCharacterSelectionScreen::scene()
                       : blue                 ? BlueCharacterSelectionScreen::scene()
                                              : YellowCharacterSelectionScreen::scene();
    dropElement();
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(FADE_SECONDS, next, blue ? BLUE_FADE_COLOR : eng::Color3B::BLACK));
}

void ElementSelectionOverlay::back(eng::Ref*, eng::Control::EventType) {
    if (_okText) _okText->setVisible(true);
    if (_okButton) _okButton->setVisible(true);
    // This reaches ElementSelectionScreen::onBackElement, which hides the overlay and accepts
    // touches again. The text must stay equal to the name that screen observes.
    eng::NotificationCenter::getInstance()->postNotification("Back Element");
    dropElement();
}

// As in chooseElement, an element that is neither pure blue nor pure red gets the yellow
// character's text.
const char* ElementSelectionOverlay::chooseDialogue(const Element& element) {
    if (element.isPureBlue()) return "You are about to begin your adventure as a Hydromancer. Proceed?";
    if (element.isPureRed()) return "You are about to begin your adventure as a Cindermage. Proceed?";
    return "You are about to begin your adventure as a Lightcaster. Proceed?";
}
