// A portrait slot's stage changes and their animations.
#include "screens/CharacterSlot.h"

#include <algorithm>

#include "engine/Engine.h"
#include "frame/layout/SpriteLoader.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "screens/DialoguePortraits.h"

namespace {
// The actions that end an entry or an exit call back into the slot; they carry this tag so
// the slot can stop them when it goes.
constexpr int SLOT_CALLBACK_TAG = 0x51a7;

// Also false when there is no game or no player, which then selects the female portrait.
bool playerIsMale() {
    const GameManager* hub = GameManager::_instance;
    return hub && hub->getPlayer() && hub->getPlayer()->getIsMale();
}
}  // namespace

// The tagged callbacks capture this. Left running on a node that outlives the slot, they would
// call into a destroyed object.
CharacterSlot::~CharacterSlot() {
    cleanup();
    if (_characterNode) _characterNode->stopActionByTag(SLOT_CALLBACK_TAG);
}

void CharacterSlot::setSlotNode(eng::Node* node) {
    _slotNode.reset(node);
    if (!node) return;
    node->setVisible(false);
    node->removeAllChildren();
}

// Only prepares the entry: the portrait is attached now, but its slide waits for runAnimations. A
// portrait already here first becomes a pending exit, so replacing an actor plays both.
void CharacterSlot::assignCharacter(Actor::Name who) {
    if (_characterNode) removeCharacter();
    if (_slotNode) _slotNode->setVisible(true);
    pose = Conversation::NEUTRAL;
    // Recorded even when no portrait loads, so the slot can still be found by this name.
    actor = who;
    // Set although the pose is the default, so that runAnimations picks a picture and hides the
    // layout's others.
    poseChanged = true;
    _characterNode.reset(loadCharacter(who));
    if (_characterNode && _slotNode) _slotNode->addChild(_characterNode.get());
    entryPending = true;
}

void CharacterSlot::removeCharacter() {
    exitPending = true;
    // Parked here until the exit plays, which frees _characterNode for a new portrait in the
    // meantime.
    _leavingNode = _characterNode;
    _characterNode.reset();
    // The pose picture leaves with its portrait; the next entry picks its own.
    _poseSprite.reset();
    actor = Actor::UNNAMED;
}

void CharacterSlot::changePose(Conversation::CharacterPose newPose) {
    // Neither case clears poseChanged, so a change recorded earlier still reaches the next
    // runAnimations.
    if (newPose == Conversation::POSE_UNCHANGED || newPose == pose) return;
    pose = newPose;
    poseChanged = true;
}

void CharacterSlot::updateTalkingVisuals(bool talking) {
    if (!_characterNode) return;
    // The scale is a target and not a factor, so repeated calls do not add up.
    _characterNode->runAction(eng::ScaleTo::create(TALKING_SECONDS, talking ? TALKING_SCALE : 1.0f));
}

void CharacterSlot::updatePoseSprite() {
    if (!_characterNode) return;
    // The pictures are children tagged with their pose's value. A pose without a picture falls
    // back to the neutral one; if that is missing too, every child is hidden.
    eng::Node* shown = _characterNode->getChildByTag(int(pose));
    if (!shown) shown = _characterNode->getChildByTag(Conversation::NEUTRAL);
    for (eng::Node* child : _characterNode->getChildren())
        if (child != shown) child->setVisible(false);
    _poseSprite.reset(shown);
    if (shown) shown->setVisible(true);
}

// An exit and an entry on this slot in one wait window: the leaving portrait slides out while
// the new one, with its own pose picture, slides in.
void CharacterSlot::runAnimations() {
    // Must come before the entry, which fades in _poseSprite: a newly assigned portrait has none
    // until this call.
    if (poseChanged && _characterNode) updatePoseSprite();
    poseChanged = false;
    if (entryPending) {
        runEntryAnimation();
        entryPending = false;
    }
    if (exitPending) {
        runExitAnimation();
        exitPending = false;
    }
}

void CharacterSlot::runEntryAnimation() {
    // Without a portrait, entering is not raised here, so a failed load does not hold up the
    // closing.
    if (!_characterNode) return;
    entering = true;
    _characterNode->setPosition(eng::Vec2(OFFSTAGE_X, 0));
    _characterNode->runAction(eng::MoveTo::create(STAGE_SECONDS, eng::Vec2(0, 0)));
    if (_poseSprite) {
        _poseSprite->setOpacity(0);
        _poseSprite->runAction(eng::FadeIn::create(STAGE_SECONDS));
    }
    // A timer as long as the slide runs beside it and clears entering, which the closing screen
    // waits for.
    eng::Action* end = eng::Sequence::create(eng::DelayTime::create(STAGE_SECONDS),
                                             eng::CallFunc::create([this] { endEntry(); }));
    end->setTag(SLOT_CALLBACK_TAG);
    _characterNode->runAction(end);
}

void CharacterSlot::endEntry() { entering = false; }

void CharacterSlot::runExitAnimation() {
    if (!_leavingNode) return;
    eng::Node* leaving = _leavingNode.get();
    exiting = true;
    // This reference keeps the portrait alive until endExit, so the raw pointer captured below
    // stays valid.
    _leaving.push_back(_leavingNode);
    _leavingNode.reset();
    leaving->runAction(eng::MoveTo::create(STAGE_SECONDS, eng::Vec2(OFFSTAGE_X, 0)));
    for (eng::Node* child : leaving->getChildren())
        if (child->isVisible()) child->runAction(eng::FadeOut::create(STAGE_SECONDS));
    eng::Action* end = eng::Sequence::create(eng::DelayTime::create(STAGE_SECONDS),
                                             eng::CallFunc::create([this, leaving] { endExit(leaving); }));
    end->setTag(SLOT_CALLBACK_TAG);
    leaving->runAction(end);
}

void CharacterSlot::endExit(eng::Node* leaving) {
    // Keeps the portrait alive while its parent and the list let go of it, and serves as the value
    // to erase.
    kit::RefHolder<eng::Node> keep(leaving);
    leaving->removeFromParent();
    _leaving.erase(std::remove(_leaving.begin(), _leaving.end(), keep), _leaving.end());
    // With two portraits sliding out, the first to finish leaves one in the list, so exiting stays
    // true until the second ends.
    exiting = !_leaving.empty();
}

eng::Node* CharacterSlot::loadCharacter(Actor::Name who) {
    const std::string layout = DialoguePortraits::layoutFile(who, playerIsMale());
    if (layout.empty()) {
        eng::log("ERROR: Trying to load an UNNAMED character!!!");
        return nullptr;
    }
    return SpriteLoader::loadLayout(layout);
}

void CharacterSlot::cleanup() {
    // Stopped before the list is cleared, while its references still keep the nodes alive.
    for (const auto& leaving : _leaving) leaving->stopActionByTag(SLOT_CALLBACK_TAG);
    _leaving.clear();
}
