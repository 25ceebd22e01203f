// The element selection: the player chooses the colour power of the new character. Blue is
// always offered; red and yellow show their coming-soon art and cannot be chosen unless all
// starting elements are unlocked. A choice goes straight on to that element's character
// selection through the overlay; the back button returns to the save-slot screen.
#pragma once

#include <vector>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/values/ZelbarEnums.h"

class Element;
class ElementSelectionOverlay;

class ElementSelectionScreen : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr int OVERLAY_Z_ORDER = 6;
    static constexpr float BACK_BUTTON_DELAY = 0.3f;
    static constexpr float BACK_BUTTON_SECONDS = 0.3f;
    static constexpr float SAVE_SLOT_FADE_SECONDS = 0.5f;
    static constexpr int NO_CHOICE = 3;

    static eng::Scene* scene();
    // Offers scene() to ZelbarUtilities::replaceScene under the selection's scene name.
    static void registerScene();

    ElementSelectionScreen();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool handleTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void handleTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void handleTouchEnded(eng::Touch* touch, eng::Event* event) override;

    void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    // "Back Element": the overlay was closed without a choice.
    void onBackElement(eng::Ref* sender);

    static const layoutbind::Table<ElementSelectionScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    bool isReady() const { return _ready; }
    int getChosenIndex() const { return _chosen; }
    const std::vector<eng::Node*>& getReactingButtons() const { return _buttons; }

    eng::Node* _selectYellowBtn = nullptr;
    eng::Node* _selectRedBtn = nullptr;
    eng::Node* _selectBlueBtn = nullptr;
    eng::Node* _yellowBgComingSoon = nullptr;
    eng::Node* _redBgComingSoon = nullptr;
    eng::Node* _yellowBgAvailable = nullptr;
    eng::Node* _blueBgAvailable = nullptr;
    eng::Node* _redBgAvailable = nullptr;
    eng::Node* _yellowIconUp = nullptr;
    eng::Node* _yellowIconDn = nullptr;
    eng::Node* _redIconUp = nullptr;
    eng::Node* _redIconDn = nullptr;
    eng::Node* _blueIconUp = nullptr;
    eng::Node* _blueIconDn = nullptr;
    eng::Node* _redComingSoonTextBox = nullptr;
    eng::Node* _yellowComingSoonTextBox = nullptr;
    eng::Node* _blackCover = nullptr;
    eng::Node* _backBtn = nullptr;

private:
    void setUpInterface();
    // The reacting button whose box holds both points, or null.
    eng::Node* buttonUnder(const eng::Vec2& point, const eng::Vec2& start) const;
    void pressButton(eng::Node* button);
    void resetBlueIcons();
    void chooseElement(eng::Node* button);

    ElementSelectionOverlay* _overlay = nullptr;  // a child
    std::vector<eng::Node*> _buttons;
    bool _ready = false;
    bool _leaving = false;
    bool _backTapped = false;
    int _chosen = NO_CHOICE;
};

// The overlay between the element choice and the character selection. It takes the chosen element
// and moves on at once: the confirmation it could show is never reached.
class ElementSelectionOverlay : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr float FADE_SECONDS = 0.5f;
    static const eng::Color3B BLUE_FADE_COLOR;

    // Owns the element (deleted once the character selection is picked, or on back).
    void setupOverlay(Element* element, bool flag);
    void chooseElement(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void back(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    // The confirmation text for an element (unused while setupOverlay moves on at once).
    static const char* chooseDialogue(const Element& element);

    static const layoutbind::Table<ElementSelectionOverlay> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    static inline Element* _element = nullptr;  // owned
    eng::Node* _elementDialogue = nullptr;
    eng::Node* _okText = nullptr;
    eng::Node* _okButton = nullptr;

private:
    static void dropElement();
    bool _flag = false;
};
