// Ice that melts one random Empty tile a turn (the tile's melting state, two turns). Nothing in
// the game makes one.
#pragma once

#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/PuzzleComponent.h"

class MeltingIce : public PuzzleComponent {
public:
    static constexpr int MELTING_TURNS = 2;

    explicit MeltingIce(PuzzleTileGrid* boardTiles) : tiles(boardTiles) {}

    void turnUpdate() override { meltRandomIceTile(); }
    int getTurn() override { return PuzzleTurnManager::Component_P2; }
    void meltRandomIceTile();

    PuzzleTileGrid* tiles;
};
