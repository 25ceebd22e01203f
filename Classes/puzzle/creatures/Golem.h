// An element-coloured creature (an Eidolon). So far its construction; colour, health, painting
// and moves grow with the creatures' own work.
#pragma once

#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/PuzzleCreature.h"

class Golem : public PuzzleCreature {
public:
    enum GolemColors {
        UNDEFINED_COLOR = -1, Red = 0, Yellow = 1, Blue = 2, Green = 3, Purple = 4, Orange = 5, Clear = 6
    };

    explicit Golem(bool stationary) { isStationary = stationary; }
    Golem(GolemColors golemColor, bool stationary) : color(golemColor) { isStationary = stationary; }
    int getType() const override { return EIDOLON; }

    int color = UNDEFINED_COLOR;
    PuzzleTile::Type tileType = PuzzleTile::UNDEFINED;  // the type it paints
};
