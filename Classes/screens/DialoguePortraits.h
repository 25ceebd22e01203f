// Which portrait layout and which pictures each member of the cast has on the dialogue screen.
#pragma once

#include <string>
#include <vector>

#include "story/Actor.h"

namespace DialoguePortraits {

// The portrait layout file of the actor ("" for an actor with none); the player's depends on
// the player's gender.
std::string layoutFile(Actor::Name actor, bool playerIsMale);
// The pictures the portrait shows, preloaded when a conversation starts.
std::vector<std::string> images(Actor::Name actor, bool playerIsMale);

}  // namespace DialoguePortraits
