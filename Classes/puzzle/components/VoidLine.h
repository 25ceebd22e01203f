// A row or column of void that spreads along its line after each player turn until the line
// holds Earth, Light and Water together; then it gives way to Empty ground. It has no turn of
// its own, and nothing in the game makes one.
#pragma once

#include <vector>

#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/components/PuzzleComponent.h"

class PuzzleTile;

class VoidLine : public PuzzleComponent {
public:
    // The line's walkable tiles become void at once.
    VoidLine(ZelbarEnums::directions direction, int line, PuzzleTileGrid* boardTiles);

    void turnUpdate() override {}
    void fillLine() {}
    void update(float) override {}
    void onPlayerTurnCompleted();
    const std::vector<ZelbarGridPosition>& getCells() const { return cells; }

    ZelbarEnums::directions direction;
    int line;
    PuzzleTileGrid* tiles;
    std::vector<ZelbarGridPosition> cells;  // in line order
    bool isActive = true;

private:
    PuzzleTile* tileAt(size_t index) const;
    bool holdsEarthLightAndWater() const;
    void voidWalkableTiles();
};
