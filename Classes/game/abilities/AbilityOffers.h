// Which abilities a spire may offer: an ability is available for purchase when each of its
// requirement words holds for the running game (the player's colour powers, the first village
// visited, abilities already unlocked); a haven's offer is the available ones of its spire list.
#pragma once

#include <string>

#include "frame/values/Element.h"

namespace eng {
class Node;
}
class Ability;
class Haven;
class Player;
class PlayerAbilities;

namespace AbilityOffers {

// What the requirement words ask of a running game.
struct Progress {
    Element unlockedPowers;
    bool hasVisitedVillage = false;
    const PlayerAbilities* abilities = nullptr;
};
// The player's powers and abilities, and the progress flags' first village (clear without them).
Progress progressOf(const Player& player);

// Each word in order, stopping at the first that fails; an unknown word is logged and fails.
bool isAvailable(const Ability& ability, const Progress& progress);
// Marks every ability of the set whose words hold as available for purchase.
void refresh(PlayerAbilities& abilities, const Progress& progress);
// Refreshes, then shows the haven's spire list in the set's display node, which it gives.
eng::Node* show(PlayerAbilities& abilities, const Progress& progress, const Haven& haven);

}  // namespace AbilityOffers
