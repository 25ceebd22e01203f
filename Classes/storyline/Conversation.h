// A conversation: a linear script of steps. Characters enter the four portrait slots, speak
// lines, change pose and leave; the script may pause or show a picture. The conversation
// holds its steps, its music and its background; its script (createSteps) appends the steps.
// The dialogue screen plays it.
#pragma once

#include <string>
#include <vector>

#include "frame/vocabulary/CharacterPoses.h"
#include "story/Actor.h"
#include "world/RegionType.h"
#include "world/WorldTile.h"

namespace eng {
class Sprite;
}

class Conversation : public CharacterPoses {
public:
    enum CharacterAction {
        NO_CHARACTER_ACTION = 0,
        ENTER_LEFT_FRONT = 1,
        ENTER_LEFT_BACK = 2,
        ENTER_RIGHT_FRONT = 3,
        ENTER_RIGHT_BACK = 4,
        EXIT = 5
    };
    enum SystemAction { NO_SYSTEM_ACTION = 0, PAUSE = 1, SHOW_IMAGE = 2 };

    // One step, copied when it is played.
    struct Step {
        SystemAction systemAction = NO_SYSTEM_ACTION;
        Actor::Name actor = Actor::UNNAMED;
        CharacterPose pose = POSE_UNCHANGED;
        CharacterAction characterAction = NO_CHARACTER_ACTION;
        std::string text;         // the line; "" = no line
        std::string displayName;  // the name shown with the line
        std::string imageName;    // the picture of a SHOW_IMAGE step; "" = none
        float seconds = 0;        // the length of a PAUSE
    };

    // Every play begins with this pause, before the script's first step.
    static constexpr float OPENING_PAUSE_SECONDS = 0.5f;
    // backgroundType 0: worked out from the place on each play.
    static constexpr int BACKGROUND_FROM_PLACE = 0;
    static constexpr int SHRINE_BACKGROUND = 8;

    Conversation() = default;
    virtual ~Conversation() = default;
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // Prepares a play: the steps of an earlier play are dropped and the next step is the
    // first again, the music and background are the script's own, then the opening pause and
    // the script's steps.
    void init();
    virtual void createSteps() = 0;

    // The step builders the scripts use, each appending one step.
    void addStep(Actor::Name actor, CharacterPose pose);
    void addStep(Actor::Name actor, CharacterAction action, CharacterPose pose);
    void addStep(Actor::Name actor, const std::string& text, CharacterPose pose);
    void addStep(Actor::Name actor, const std::string& displayName, const std::string& text, CharacterPose pose);
    void addStep(SystemAction action, float seconds);
    void addStep(SystemAction action, const std::string& imageName);

    bool hasNextStep() const { return nextStep < int(steps.size()); }
    // A copy of the next step; the one after it becomes next.
    Step consumeNextStep();
    // The distinct actors of the steps, in the order they first appear.
    std::vector<Actor::Name> getCharacterNames() const;

    // The name shown with a line of the actor (the player's name as it is now).
    static std::string displayNameFor(Actor::Name actor);
    // Where a play happens: the current region and the map tile the player stands on.
    struct Place {
        RegionType::Type region = RegionType::NONE;
        WorldTile::TileType tile = WorldTile::EMPTY;
    };
    // The background of a play: the script's own, or the one of the place when the script
    // fixes none (worked out for each play, never kept, so a chatter follows the player).
    int backgroundTypeForPlay(const Place& place) const;
    static int backgroundTypeForPlace(const Place& place);
    static const char* backgroundImage(int backgroundType);
    // The background picture of this play (autoreleased).
    eng::Sprite* loadBackgroundSprite(const Place& place) const;

    // The sound event path of the music, "" = the music playing before goes on.
    std::string music;
    std::vector<Step> steps;
    int nextStep = 0;
    int backgroundType = BACKGROUND_FROM_PLACE;
};
