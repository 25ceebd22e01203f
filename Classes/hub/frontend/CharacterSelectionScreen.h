// The character selection of one element: the player picks the male or the female character and
// types a name on the name plate; a confirmation overlay then starts the loading screen in
// new-game mode. Three variants (red, blue, yellow) differ only in their layout and their
// default names. Files: CharacterSelectionScreen.cpp (the screen), CharacterSelectionName.cpp
// (the name entry and its filter), CharacterSelectionOverlay.cpp.
#pragma once

#include <string>

#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/EditBox.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/values/Element.h"

namespace eng {
class LabelTTF;
}  // namespace eng
class CharacterSelectionOverlay;
class ZelbarEditBox;

class CharacterSelectionScreen : public eng::Layer,
                                 public eng::MemberBinder,
                                 public eng::HandlerResolver,
                                 public eng::EditBoxDelegate {
public:
    static constexpr int OVERLAY_Z_ORDER = 6;
    static constexpr float TRANSITION_IN_DELAY = 0.35f;
    static constexpr float SHADOW_FADE_SECONDS = 0.3f;
    static constexpr float BACK_BUTTON_SECONDS = 0.3f;
    static constexpr float TRANSITION_OUT_SECONDS = 0.2f;
    static constexpr float PLATE_MOVE_SECONDS = 0.1f;
    static constexpr float OVERLAY_DELAY = 0.6f;
    static constexpr float ELEMENT_FADE_SECONDS = 0.5f;
    static constexpr float MAX_NAME_WIDTH = 160;
    static constexpr float NAME_BOX_WIDTH = 170;
    static constexpr float NAME_BOX_EXTRA_HEIGHT = 10;
    static constexpr const char* NAME_FONT = "Windy Wood Demo";

    // The name as the entry keeps it: only 0-9, A-Z, a-z and the space, in every position, then
    // cut from the end until `fits` says the text fits (the measure of the screen's label).
    template <class Fits>
    static std::string keepAllowedName(const std::string& text, Fits fits);
    static bool isAllowedNameCharacter(char c);
    // The "Letter" parameter of the typing sound: the last character's distance from 'a', 0..25.
    static int letterParameter(const std::string& text);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    virtual void onMaleBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    virtual void onFemaleBtnTapped(eng::Ref* sender = nullptr,
                                   eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    // "Back" from the overlay: choosing a gender again.
    virtual void back(eng::Ref* sender = nullptr);
    virtual void onBackBtnTapped(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void editBoxReturn(eng::EditBox* editBox) override;
    void editBoxTextChanged(eng::EditBox* editBox, const std::string& text) override;

    static const layoutbind::Table<CharacterSelectionScreen> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    const std::string& getName() const { return _name; }
    int getGender() const { return _gender; }
    bool isTransitioning() const { return _transitioning; }
    ZelbarEditBox* getNameBox() const { return _nameBox; }
    CharacterSelectionOverlay* getOverlay() const { return _overlay; }

    static Element _el;  // no colour until a variant's scene sets it

    eng::Node* _maleBtn = nullptr;
    eng::Node* _femaleBtn = nullptr;
    eng::LabelTTF* _nameLblMale = nullptr;
    eng::LabelTTF* _nameLblFemale = nullptr;
    eng::Node* _nameMale = nullptr;
    eng::Node* _nameFemale = nullptr;
    eng::Node* _namePositionWhenTyping = nullptr;
    eng::Node* _maleSelectedSprite = nullptr;
    eng::Node* _femaleSelectedSprite = nullptr;
    eng::Node* _characterShadowF = nullptr;
    eng::Node* _characterShadowM = nullptr;
    eng::Node* _backBtn = nullptr;

protected:
    // A variant's scene: sets the element, then holds the variant's screen read from its layout.
    static eng::Scene* variantScene(const Element& element, CharacterSelectionScreen* (*read)());
    // Sets the name to the default, writes it on that gender's label and acts as its button.
    void chooseWithDefault(const std::string& name, bool male);

private:
    void makeNameBox();
    void transitionIn();
    void showNeitherSelected();
    void setGenderButtonsEnabled(bool enabled);
    void genderComplete();
    void startEditing();
    void openNameBox();
    void showOverlay();

    CharacterSelectionOverlay* _overlay = nullptr;  // a child
    bool _transitioning = true;
    bool _leaving = false;
    std::string _name = "ERROR";
    int _gender = 1;
    ZelbarEditBox* _nameBox = nullptr;  // a child of _namePositionWhenTyping
    eng::LabelTTF* _measuringLabel = nullptr;
    eng::Node* _editedPlate = nullptr;
    eng::LabelTTF* _editedLabel = nullptr;
    eng::Vec2 _plateStart;
};

class RedCharacterSelectionScreen : public CharacterSelectionScreen {
public:
    static eng::Scene* scene();
    void maleChosen() { chooseWithDefault("Oseki Hana", true); }
    void femaleChosen() { chooseWithDefault("Oseki Ganta", false); }
};

class BlueCharacterSelectionScreen : public CharacterSelectionScreen {
public:
    static eng::Scene* scene();
    void maleChosen() { chooseWithDefault("Noah Riftwood III", true); }
    void femaleChosen() { chooseWithDefault("Freya Meltwater", false); }
};

class YellowCharacterSelectionScreen : public CharacterSelectionScreen {
public:
    static eng::Scene* scene();
    void maleChosen() { chooseWithDefault("Buuki", true); }
    void femaleChosen() { chooseWithDefault("Isis", false); }
};

// The confirmation after the name: OK starts the new game, back returns to the gender choice.
class CharacterSelectionOverlay : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static constexpr float LOADING_FADE_SECONDS = 0.5f;

    void setupOverlay(std::string name, Element element, int gender);
    void startGame(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);
    void back(eng::Ref* sender = nullptr, eng::Control::EventType event = eng::Control::TOUCH_UP_INSIDE);

    static const layoutbind::Table<CharacterSelectionOverlay> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override;

    const std::string& getName() const { return _name; }

    static Element _element;
    static int _gender;
    eng::Node* _backBtn = nullptr;
    eng::Node* _okBtn = nullptr;
    eng::Node* _nameLbl = nullptr;  // shows the name being confirmed (may be absent)

private:
    std::string _name = "ERROR";
    bool _started = false;
};

template <class Fits>
std::string CharacterSelectionScreen::keepAllowedName(const std::string& text, Fits fits) {
    std::string kept;
    for (char c : text)
        if (isAllowedNameCharacter(c)) kept.push_back(c);
    while (!kept.empty() && !fits(kept)) kept.pop_back();
    return kept;
}
