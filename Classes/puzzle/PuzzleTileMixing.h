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

// Power is the colour applied (Water .. Fog); any other power counts as no colour, which leaves
// element cells and empty ground as they are and turns the other colourless cells to empty
// ground (rocks and the cells powers never change still wiggle).
Outcome mix(Type power, Type cell);

// Whether the cell's fate is the exclusive-or of the two colours (neither rocks nor a cell that
// powers never change), so that mixing reads both colours.
bool readsColours(Type cell);

}  // namespace PuzzleTileMixing
