// A ray that flies across the board cell by cell (the splasher's spray); the puzzle holds its
// projectiles and flies them in the creatures' turn. So far only what the turn cycle calls;
// the flight grows with the creatures' own work.
#pragma once

#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleTileTypes.h"
#include "puzzle/PuzzleTileGrid.h"

namespace eng {
class Node;
}

class PuzzleProjectile {
public:
    static constexpr float SPEED = 300;  // points per second

    virtual ~PuzzleProjectile() = default;
    // One frame of flight; sets movedThisFrame when it entered (and acted on) a new cell.
    virtual void update(float dt, PuzzleTileGrid& tiles) { movedThisFrame = false; }

    ZelbarEnums::directions direction = ZelbarEnums::NO_DIRECTION;
    ZelbarGridPosition position{-1, -1};
    ZelbarGridPosition previousPosition{-1, -1};
    eng::Node* node = nullptr;
    float speed = -1;
    bool isFinished = false;
    bool hasEnteredGrid = false;
    bool movedThisFrame = false;
};
