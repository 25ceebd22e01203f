// Element mixing: what a colour power does to a board cell. Colours combine per primary by
// exclusive-or (equal colours cancel to empty ground, different ones mix, all three primaries
// cancel too); rocks yield only to Earth; gates, locks, up-stairs and golem portals never change.
#pragma once

#include "puzzle/PuzzleTile.h"

namespace PuzzleTileMixing {

using Type = PuzzleTile::Type;

enum Effect {
    UNCHANGED,     // nothing happens
    CHANGE,        // the cell becomes `result`, with the power's sound and animation
    WIGGLE,        // the cell resists and wiggles
    DESTROY_ROCK,  // "Rock Destroyed" is posted, then as CHANGE
};

struct Outcome {
    Effect effect;
    Type result;  // the cell's type after the power
};

// Power is the colour applied (Water .. Fog); a power that is no colour leaves every cell as it
// is, apart from the wiggle of rocks and of the cells powers never change.
Outcome mix(Type power, Type cell);

}  // namespace PuzzleTileMixing
