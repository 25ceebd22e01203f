// Walks a script's cues over four slots and reports each cue that breaks a staging rule.
#include "storyline/ScriptStaging.h"

#include <array>

#include "storyline/ConversationScript.h"

namespace play {

namespace {

// Replays a script's entrances and exits on a model of the stage and collects a message for each
// broken rule, without stopping at the first. An empty result means that no rule was broken.
constexpr int SLOT_COUNT = 4;

// Maps the entrance actions 1 to 4 to indexes 0 to 3; other actions fall outside the array.
int slotIndex(Conversation::CharacterAction action) { return int(action) - Conversation::ENTER_LEFT_FRONT; }

}  // namespace

std::vector<std::string> stagingFaults(const Script& script) {
    // Zero-filled, so the empty test relies on UNNAMED being the enum's zero value.
    std::array<Actor::Name, SLOT_COUNT> slots{};
    std::vector<std::string> faults;
    auto held = [&](Actor::Name actor) {
        for (int i = 0; i < SLOT_COUNT; ++i)
            if (slots[size_t(i)] == actor) return i;
        return -1;
    };
    for (size_t i = 0; i < script.cues.size(); ++i) {
        const Cue& cue = script.cues[i];
        auto fault = [&](const std::string& what) {
            faults.push_back(std::string(script.name) + " cue " + std::to_string(i + 1) + ": actor " +
                             std::to_string(int(cue.actor)) + " " + what);
        };
        if (cue.kind == Cue::PAUSE) continue;
        // Must come before held, where UNNAMED would match an empty slot.
        if (cue.actor == Actor::UNNAMED) {
            fault("is no one");
            continue;
        }
        const int slot = held(cue.actor);
        if (cue.kind == Cue::ENTER) {
            const int target = slotIndex(cue.action);
            if (slot >= 0) fault("enters while it holds a slot");
            if (slots[size_t(target)] != Actor::UNNAMED) fault("enters an occupied slot");
            // A faulty entrance changes nothing, so an actor refused an occupied slot is reported
            // again when it speaks.
            if (slot < 0 && slots[size_t(target)] == Actor::UNNAMED) slots[size_t(target)] = cue.actor;
        } else if (slot < 0) {
            fault(cue.kind == Cue::EXIT ? "leaves before it entered" : cue.kind == Cue::POSE
                                                                           ? "changes pose before it entered"
                                                                           : "speaks before it entered");
        } else if (cue.kind == Cue::EXIT) {
            slots[size_t(slot)] = Actor::UNNAMED;
        }
    }
    return faults;
}

}  // namespace play
