// A ray that flies across the board cell by cell, acting on each cell it enters until a
// blocking cell stops it or it leaves the board (the splasher's spray, the solar flare's rays).
#pragma once

#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleTileTypes.h"
#include "puzzle/PuzzleTileGrid.h"

namespace eng {
class Node;
}
class PuzzleTile;

class PuzzleProjectile {
public:
    static constexpr float SPEED = 300;      // points per second
    static constexpr float MAX_STEP = 40;    // points in one frame, one cell at most
    static constexpr int DEPTH = 99;
    static constexpr float CELL_CENTRE = 20;  // from a cell's corner

    virtual ~PuzzleProjectile();
    void init(ZelbarEnums::directions flight, float pointsPerSecond, eng::Node* parent);
    // Flies anew from one step behind `cell`, so `cell` is the first one entered.
    void setStartingGridPos(ZelbarGridPosition cell);
    // One frame of flight; sets movedThisFrame when it entered (and acted on) a new cell.
    void update(float dt, PuzzleTileGrid& tiles);

    virtual eng::Node* loadNode();
    virtual void onEnterTile(PuzzleTile* tile) {}
    virtual bool blockedByTile(PuzzleTile* tile);

    ZelbarEnums::directions direction = ZelbarEnums::NO_DIRECTION;
    ZelbarGridPosition position{-1, -1};
    ZelbarGridPosition previousPosition{-1, -1};
    eng::Node* node = nullptr;
    float speed = -1;
    bool isFinished = false;
    bool hasEnteredGrid = false;
    bool movedThisFrame = false;

private:
    kit::RefHolder<eng::Node> _nodeHeld;
};

// A ray of the solar flare: lights every cell it crosses that is not Light.
class SolarFlareProjectile : public PuzzleProjectile {
public:
    static SolarFlareProjectile* create(ZelbarEnums::directions flight, eng::Node* parent);
    void onEnterTile(PuzzleTile* tile) override;
};
