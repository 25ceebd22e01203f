// The character selection's name entry: the box over the plate, the plate's move while typing,
// the filter on every change (allowed characters, the plate's width) and the return.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/NineSliceSprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/widgets/ZelbarEditBox.h"
#include "hub/frontend/CharacterSelectionScreen.h"

// Takes the name from the chosen plate, through typing, to the confirmation. startEditing picks
// the plate and label by gender and must run first, since the later steps work on what it stored;
// openNameBox follows when the plate has had time to move. While the player types,
// editBoxTextChanged filters the text, and editBoxReturn stores the result, sends the plate back
// and schedules the overlay. makeNameBox has to come before all this, as it creates the box and
// the label that measures widths.
bool CharacterSelectionScreen::isAllowedNameCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ';
}

// 'c' gives 2 and 'z' gives 25; capitals, digits and the space lie below 'a' and clamp to 0, as
// 'A' does from -32.
int CharacterSelectionScreen::letterParameter(const std::string& text) {
    if (text.empty()) return 0;
    return std::clamp(int(text.back()) - int('a'), 0, 25);
}

void CharacterSelectionScreen::makeNameBox() {
    // The female label sets the look for both genders. Without it the box is 20 + 10 = 30 high and
    // uses the default font size.
    const eng::Size labelSize = _nameLblFemale ? _nameLblFemale->getContentSize() : eng::Size(0, 20);
    _nameBox = ZelbarEditBox::create(eng::Size(NAME_BOX_WIDTH, labelSize.height + NAME_BOX_EXTRA_HEIGHT),
                                     eng::NineSliceSprite::create());
    const float fontSize = _nameLblFemale ? _nameLblFemale->getFontSize() : eng::EditBox::DEFAULT_FONT_SIZE;
    if (_nameBox) {
        if (_nameLblFemale) {
            _nameBox->setPosition(_nameLblFemale->getPosition());
            _nameBox->setOpacity(_nameLblFemale->getOpacity());
            _nameBox->setFontColor(_nameLblFemale->getColor());
        }
        _nameBox->setFont(NAME_FONT, fontSize);
        _nameBox->setInputMode(eng::EditBox::InputMode::SINGLE_LINE);
        _nameBox->setInputFlag(eng::EditBox::InputFlag::INITIAL_CAPS_WORD);
        _nameBox->setDelegate(this);
        _nameBox->setVisible(false);
        // Under this parent the box goes out of sight with it: editBoxReturn hides the parent, not
        // the box.
        if (_namePositionWhenTyping) _namePositionWhenTyping->addChild(_nameBox);
        else addChild(_nameBox);
    } else {
        eng::log("CharacterSelectionScreen: the name entry box could not be made");
    }
    // Has the box's font and size, so its width stands for that of the typed text.
    _measuringLabel = eng::LabelTTF::create("", NAME_FONT, fontSize);
    _measuringLabel->setVisible(false);
    addChild(_measuringLabel);
}

void CharacterSelectionScreen::startEditing() {
    _editedPlate = _gender == 1 ? _nameMale : _nameFemale;
    _editedLabel = _gender == 1 ? _nameLblMale : _nameLblFemale;
    if (_editedPlate) {
        // Kept for editBoxReturn, which moves the plate back here. Without a typing position the
        // move's target is this same point, so the plate stays put.
        _plateStart = _editedPlate->getPosition();
        const eng::Vec2 typing = _namePositionWhenTyping ? _namePositionWhenTyping->getPosition() : _plateStart;
        _editedPlate->runAction(eng::MoveTo::create(PLATE_MOVE_SECONDS, typing));
    }
    scheduleOnce([this](float) { openNameBox(); }, PLATE_MOVE_SECONDS, "CharacterSelection.openNameBox");
}

void CharacterSelectionScreen::openNameBox() {
    // The timer and the move last equally long, so the move may lack its last step; stopping it
    // and setting the position puts the plate exactly in place.
    if (_editedPlate && _namePositionWhenTyping) {
        _editedPlate->stopAllActions();
        _editedPlate->setPosition(_namePositionWhenTyping->getPosition());
    }
    if (_namePositionWhenTyping) _namePositionWhenTyping->setVisible(true);
    if (_editedLabel) _editedLabel->setVisible(false);
    if (!_nameBox) return;
    _nameBox->setText(_name.c_str());
    _nameBox->setVisible(true);
    _nameBox->openKeyboard();
}

void CharacterSelectionScreen::editBoxTextChanged(eng::EditBox* editBox, const std::string& text) {
    if (text.empty()) return;
    // "Ann-Lee!" first becomes "AnnLee", then loses letters from the end while it measures wider
    // than 160. Without the measuring label any width is accepted.
    const std::string kept = keepAllowedName(text, [this](const std::string& candidate) {
        if (!_measuringLabel) return true;
        _measuringLabel->setString(candidate);
        if (_measuringLabel->getContentSize().width <= MAX_NAME_WIDTH) return true;
        eng::log("CharacterSelectionScreen::editBoxTextChanged exceeded maxnamewidth");
        return false;
    });
    // Filtering its own result changes nothing, so if setText reports a change again, that pass
    // does not write back.
    if (kept != text) editBox->setText(kept.c_str());
    // The sound's letter needs a last character.
    if (kept.empty()) return;
    AudioStatic::startEvent(AudioManager::FX_EnterText);
    if (AudioManager* audio = AudioStatic::manager())
        audio->setParameter(AudioManager::FX_EnterText, "Letter", float(letterParameter(kept)));
}

void CharacterSelectionScreen::editBoxReturn(eng::EditBox* editBox) {
    const std::string text = editBox ? editBox->getText() : "";
    // An empty entry keeps the name that genderComplete read from the label.
    if (!text.empty()) {
        _name = text;
        eng::log("Name: %s", _name.c_str());
    }
    if (_editedLabel) {
        _editedLabel->setString(_name);
        _editedLabel->setVisible(true);
    }
    if (_namePositionWhenTyping) _namePositionWhenTyping->setVisible(false);
    if (_editedPlate) _editedPlate->runAction(eng::MoveTo::create(PLATE_MOVE_SECONDS, _plateStart));
    // The wait of 0.6 s outlasts the plate's 0.1 s move, so the plate is back before the overlay
    // slides in.
    scheduleOnce([this](float) { showOverlay(); }, OVERLAY_DELAY, "CharacterSelection.overlay");
}
