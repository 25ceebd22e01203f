// The icon piece of an ability drawn from cells: a blue piece of shape 24 holding exactly those
// water cells, drawn at its origin. The hub hands this maker down to the abilities.
#pragma once

#include <vector>

#include "game/abilities/Ability.h"

namespace AbilityPiece {
Ability::MadePiece make(const std::vector<ZelbarGridPosition>& cells);
}
