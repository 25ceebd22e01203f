// A row or column of water that slides one cell downstream each phase. So far its line and its
// turn; the slide grows with the board components' own work.
#pragma once

#include "frame/values/ZelbarEnums.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/PuzzleTurnManager.h"

class Current : public PuzzleComponent {
public:
    Current(ZelbarEnums::directions flow, int lineIndex, PuzzleTileGrid* boardTiles)
        : direction(flow), line(lineIndex), tiles(boardTiles) {}
    void turnUpdate() override {}
    int getTurn() override { return PuzzleTurnManager::Component_P3; }

    ZelbarEnums::directions direction;
    int line;  // the column of an up or down current, else the row
    PuzzleTileGrid* tiles;
};
