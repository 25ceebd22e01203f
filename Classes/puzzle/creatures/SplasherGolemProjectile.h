// The splasher's spray: one of four projectiles that paint the cells they cross with the
// splasher's type.
#pragma once

#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/PuzzleProjectile.h"

class SplasherGolemProjectile : public PuzzleProjectile {
public:
    // A spray of `type` from the splasher's `cell` in `flight` direction, shown under `parent`.
    static SplasherGolemProjectile* create(ZelbarGridPosition cell, PuzzleTile::Type type,
                                           ZelbarEnums::directions flight, eng::Node* parent);
    void onEnterTile(PuzzleTile* tile) override;

    PuzzleTile::Type tileType = PuzzleTile::UNDEFINED;
    ZelbarGridPosition startCell{-1, -1};
};
