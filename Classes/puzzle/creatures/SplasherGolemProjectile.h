// The splasher's spray: one of four projectiles that paint the cells they cross with the
// splasher's type. So far its construction; the flight grows with the creatures' own work.
#pragma once

#include "puzzle/creatures/PuzzleProjectile.h"

class SplasherGolemProjectile : public PuzzleProjectile {
public:
    // A spray of `type` from the splasher's `cell` in `flight` direction, shown under `parent`.
    static SplasherGolemProjectile* create(ZelbarGridPosition cell, PuzzleTile::Type type,
                                           ZelbarEnums::directions flight, eng::Node* parent) {
        auto* projectile = new SplasherGolemProjectile();
        projectile->tileType = type;
        projectile->direction = flight;
        projectile->speed = SPEED;
        projectile->startCell = cell;
        return projectile;
    }

    PuzzleTile::Type tileType = PuzzleTile::UNDEFINED;
    ZelbarGridPosition startCell{-1, -1};
};
