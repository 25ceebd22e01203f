// The splasher's spray: one of four projectiles that paint the cells they cross with the
// splasher's type.
#pragma once

#include "puzzle/creatures/PuzzleProjectile.h"

class SplasherGolemProjectile : public PuzzleProjectile {
public:
    // A spray of `type` from the splasher's `cell` in `flight` direction, shown under `parent`.
    static SplasherGolemProjectile* create(ZelbarGridPosition cell, PuzzleTileTypes::Type type,
                                           ZelbarEnums::directions flight, eng::Node* parent);
    void onEnterTile(PuzzleTile* tile) override;

    PuzzleTileTypes::Type tileType = PuzzleTileTypes::UNDEFINED;
    ZelbarGridPosition startCell{-1, -1};
};
