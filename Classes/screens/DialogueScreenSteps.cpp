// The dialogue screen's steps: advancing through the conversation and running one step (its
// line, its pause or picture, its entry or exit, its pose, the entry's voice).
#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarTime.h"
#include "screens/DialogueScreen.h"

namespace {
// Carries out the conversation's steps one after another until one has to wait for a tap or a
// pause. runStep splits a step into its line, its system action and its character action, handing
// on the index of the actor's slot, or -1 for none. The wait flags raised on the way stop the
// loop; update and onTap clear them and start it again. Entries, exits and pose changes are only
// recorded by the steps and are played when the loop stops.
constexpr const char* LOW_ANCHORED_IMAGE = "element-select_bg.png";
}  // namespace

void DialogueScreen::advanceToNextStep() {
    // Steps that neither show a line nor wait run on at once, within this frame.
    while (true) {
        // A missing conversation is treated like a finished one.
        if (!_conversation || !_conversation->hasNextStep()) {
            startExitConversation();
            return;
        }
        runStep(_conversation->consumeNextStep());
        if (_waitingForTap || _pausing || _showingImage) break;
    }
    // The stage changes gathered since the last wait play together.
    runAllSlotAnimations();
}

void DialogueScreen::runAllSlotAnimations() {
    for (CharacterSlot& slot : _characterSlots) slot.runAnimations();
}

int DialogueScreen::slotOf(Actor::Name actor) const {
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (_characterSlots[size_t(i)].actor == actor) return i;
    return -1;
}

void DialogueScreen::runStep(const Conversation::Step& step) {
    // UNNAMED must not be looked up: empty slots carry that name, so slotOf would return one of
    // them.
    int slot = step.actor == Actor::UNNAMED ? -1 : slotOf(step.actor);
    if (!step.text.empty()) runLine(step, slot);
    runSystemAction(step);
    // An entry gives the actor a slot and an exit takes it away, so the pose below has to use the
    // updated index.
    slot = runCharacterAction(step, slot);
    if (slot >= 0) _characterSlots[size_t(slot)].changePose(step.pose);
    // Relies on the four entry values standing together in the enum, with left front first and
    // right back last.
    const bool entered = step.characterAction >= Conversation::ENTER_LEFT_FRONT &&
                         step.characterAction <= Conversation::ENTER_RIGHT_BACK;
    if (entered && slot >= 0 && _playPoseVoices) {
        if (AudioManager* audio = AudioStatic::manager()) {
            // An entering portrait starts out neutral, so an unchanged pose gets the neutral
            // voice.
            const auto pose = step.pose == Conversation::POSE_UNCHANGED ? Conversation::NEUTRAL : step.pose;
            audio->playCharacterPoseSfx(step.actor, pose);
        }
    }
}

void DialogueScreen::runLine(const Conversation::Step& step, int slot) {
    if (_speakingSlot >= 0 && _speakingSlot != slot) _characterSlots[size_t(_speakingSlot)].updateTalkingVisuals(false);
    // Further lines from the same slot skip this, so the speaker timeline is not replayed. A
    // speaker without a slot (-1) only quiets the previous one.
    if (slot != _speakingSlot) {
        _speakingSlot = slot;
        if (slot >= 0) _characterSlots[size_t(slot)].updateTalkingVisuals(true);
        eng::playTimeline(this, CHANGE_SPEAKER_TIMELINE);
    }
    // The formatted text is kept because typing and taps measure progress against its length,
    // which may differ from that of step.text.
    _currentText = TextFormatting::formatText(step.text);
    if (_dialogueField) {
        _dialogueField->setString(_currentText);
        TextFormatting::formatBitmapLabel(_dialogueField);
    }
    _visibleCharacters = 0;
    if (_dialogueBox) _dialogueBox->setVisible(true);
    _waitingForTap = true;
    if (_nameField) _nameField->setString(step.displayName);
}

void DialogueScreen::runSystemAction(const Conversation::Step& step) {
    if (step.systemAction == Conversation::PAUSE) {
        _pausing = true;
        _pauseStart = ZelbarTime::getSeconds();
        _pauseDuration = step.seconds;
    } else if (step.systemAction == Conversation::SHOW_IMAGE && !step.imageName.empty()) {
        // A step without an image name does not get here and so raises no wait. The special
        // picture's anchor lies a quarter of its height away from the middle.
        const eng::Vec2 anchor =
            step.imageName == LOW_ANCHORED_IMAGE ? eng::Vec2(0.5f, 0.75f) : eng::Vec2(0.5f, 0.5f);
        _imageSprite.reset(
            SpriteLoader::loadSprite(step.imageName.c_str(), eng::PixelFormat::RGB565, anchor, eng::Vec2(0, 0)));
        if (_imageSprite && _imageSocket) _imageSocket->addChild(_imageSprite.get());
        _showingImage = true;
    }
}

int DialogueScreen::runCharacterAction(const Conversation::Step& step, int slot) {
    int target = -1;
    switch (step.characterAction) {
        case Conversation::ENTER_LEFT_FRONT: target = LEFT_FRONT; break;
        case Conversation::ENTER_LEFT_BACK: target = LEFT_BACK; break;
        case Conversation::ENTER_RIGHT_FRONT: target = RIGHT_FRONT; break;
        case Conversation::ENTER_RIGHT_BACK: target = RIGHT_BACK; break;
        case Conversation::EXIT:
            if (slot >= 0) _characterSlots[size_t(slot)].removeCharacter();
            // Looked up again after the removal: -1 unless the actor also stands in another slot,
            // so normally no pose change follows.
            return slot < 0 ? -1 : slotOf(step.actor);
        default: return slot;
    }
    // If the slot is taken, assignCharacter first sends its portrait out.
    _characterSlots[size_t(target)].assignCharacter(step.actor);
    return slotOf(step.actor);
}
