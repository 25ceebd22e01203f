// A creature immune to powers that turns the walkable cells it occupies into Invisible Blocks.
// So far its construction.
#pragma once

#include "puzzle/creatures/PuzzleCreature.h"

class Ghost : public PuzzleCreature {
public:
    int getType() const override { return GHOST; }
};
