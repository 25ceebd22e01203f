// One portrait slot of the dialogue screen: the actor it shows and its pose, the stage changes
// a step asked for (gathered until the screen waits, then played together), and the 0.4 s
// slide-and-fade of an entry or an exit.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/kit/RefHolder.h"
#include "story/Actor.h"
#include "storyline/Conversation.h"

namespace eng {
class Node;
}

class CharacterSlot : public eng::Ref {
public:
    static constexpr float STAGE_SECONDS = 0.4f;
    static constexpr float OFFSTAGE_X = -50;
    static constexpr float TALKING_SCALE = 1.02f;
    static constexpr float TALKING_SECONDS = 0.15f;

    CharacterSlot() = default;
    ~CharacterSlot() override;

    // Hides the slot's node and empties it.
    void setSlotNode(eng::Node* node);
    void assignCharacter(Actor::Name actor);
    void removeCharacter();
    void changePose(Conversation::CharacterPose pose);
    void updateTalkingVisuals(bool talking);
    void updatePoseSprite();
    void runAnimations();
    void runEntryAnimation();
    void runExitAnimation();
    // The actor's portrait (autoreleased), or null with a log line for an actor with none.
    static eng::Node* loadCharacter(Actor::Name actor);
    // Stops the exits still under way (their portraits stay where they are).
    void cleanup();
    void update(float) {}

    Actor::Name actor = Actor::UNNAMED;
    Conversation::CharacterPose pose = Conversation::NEUTRAL;
    bool poseChanged = false;
    bool entryPending = false;
    bool exitPending = false;
    bool entering = false;
    bool exiting = false;
    eng::Node* getSlotNode() const { return _slotNode.get(); }
    eng::Node* getCharacterNode() const { return _characterNode.get(); }
    eng::Node* getPoseSprite() const { return _poseSprite.get(); }
    eng::Node* getLeavingNode() const { return _leavingNode.get(); }

private:
    void endEntry();
    void endExit(eng::Node* leaving);

    kit::RefHolder<eng::Node> _slotNode;
    kit::RefHolder<eng::Node> _characterNode;
    kit::RefHolder<eng::Node> _poseSprite;
    kit::RefHolder<eng::Node> _leavingNode;
    // Every portrait still sliding out; a slot may be left twice within one slide.
    std::vector<kit::RefHolder<eng::Node>> _leaving;
};
