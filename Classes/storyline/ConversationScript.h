// The conversations as plays: each script is a list of cues, one step a line, which its
// conversation turns into steps with the step builders when it is played. The cue helpers
// (enter, leave, say, sayAs, pose, pause) read like stage directions.
#pragma once

#include <string>
#include <vector>

#include "story/Actor.h"
#include "storyline/Conversation.h"

namespace play {

// The four portrait slots by the side and row an actor enters.
enum Slot {
    LF = Conversation::ENTER_LEFT_FRONT,
    LB = Conversation::ENTER_LEFT_BACK,
    RF = Conversation::ENTER_RIGHT_FRONT,
    RB = Conversation::ENTER_RIGHT_BACK
};

struct Cue {
    enum Kind { ENTER, EXIT, SAY, SAY_AS, POSE, PAUSE };
    Kind kind;
    Actor::Name actor = Actor::UNNAMED;
    Conversation::CharacterPose pose = Conversation::POSE_UNCHANGED;
    Conversation::CharacterAction action = Conversation::NO_CHARACTER_ACTION;
    const char* displayName = "";
    const char* text = "";
    float seconds = 0;
};

inline Cue enter(Actor::Name actor, Slot slot, Conversation::CharacterPose pose = Conversation::NEUTRAL) {
    return {Cue::ENTER, actor, pose, Conversation::CharacterAction(slot)};
}
inline Cue leave(Actor::Name actor) {
    return {Cue::EXIT, actor, Conversation::POSE_UNCHANGED, Conversation::EXIT};
}
inline Cue say(Actor::Name actor, const char* text, Conversation::CharacterPose pose = Conversation::POSE_UNCHANGED) {
    return {Cue::SAY, actor, pose, Conversation::NO_CHARACTER_ACTION, "", text};
}
// A line shown under another name than the actor's own (a stranger not yet introduced).
inline Cue sayAs(Actor::Name actor, const char* displayName, const char* text,
                 Conversation::CharacterPose pose = Conversation::POSE_UNCHANGED) {
    return {Cue::SAY_AS, actor, pose, Conversation::NO_CHARACTER_ACTION, displayName, text};
}
inline Cue pose(Actor::Name actor, Conversation::CharacterPose pose) { return {Cue::POSE, actor, pose}; }
inline Cue pause(float seconds) {
    return {Cue::PAUSE, Actor::UNNAMED, Conversation::POSE_UNCHANGED, Conversation::NO_CHARACTER_ACTION, "", "",
            seconds};
}

// The music a script plays over itself; none leaves the current music playing.
constexpr const char* MX_NONE = "";
constexpr const char* MX_QUIRKY = "event:/MX/MX_Quirky";
constexpr const char* MX_NEUTRAL = "event:/MX/MX_Neutral";
constexpr const char* MX_INTENSE = "event:/MX/MX_Intense";
constexpr const char* MX_HALF_INTENSE = "event:/MX/MX_HalfIntense";

// The backgrounds a script may fix; the others are worked out from the place.
constexpr int FROM_THE_PLACE = 0;
constexpr int TUTORIAL_SHRINE = 1;
constexpr int FRAUST_OUTSIDE = 2;

// The story event (or the run of events) that plays a script, and its index among that
// event's conversations.
struct Owner {
    int firstEvent;
    int lastEvent;
    int index;
    bool ownedBy(int event) const { return event >= firstEvent && event <= lastEvent; }
};
constexpr Owner event(int event, int index) { return {event, event, index}; }
constexpr Owner events(int first, int last, int index) { return {first, last, index}; }
constexpr Owner NO_EVENT = {-1, -1, -1};
constexpr int VILLAGE_CHATTER_EVENT = 3;
constexpr int INN_CHATTER_EVENT = 2;

struct Script {
    const char* name;
    Owner owner;
    const char* music;
    int backgroundType;
    std::vector<Cue> cues;
};

// Every script of the game, story conversations first, then the village and inn chatter.
const std::vector<Script>& allScripts();
// The script of that name, or null.
const Script* findScript(const std::string& name);
// The names of an event's scripts, by their index.
std::vector<std::string> scriptNamesOfEvent(int event);

// The three tables allScripts joins; a chatter script's index is its place in its table.
std::vector<Script> storyScripts();
std::vector<Script> villageChatterScripts();
std::vector<Script> innChatterScripts();

}  // namespace play
