// An ability's icon piece from its cells.
#include "puzzle/pieces/AbilityPiece.h"

#include "frame/kit/Create.h"
#include "puzzle/pieces/TetrisPiece.h"

// Builds a water tile for each distinct cell inside the 9 by 7 grid, skipping outsiders and
// repeats so no tile is overwritten, then hands the tiles to a new piece, which owns them, and
// draws it.
Ability::MadePiece AbilityPiece::make(const std::vector<ZelbarGridPosition>& cells) {
    TetrisPiece::CellGrid grid{};
    for (const ZelbarGridPosition& cell : cells) {
        if (cell.x < 0 || cell.x >= TetrisPiece::GRID_COLUMNS || cell.y < 0 || cell.y >= TetrisPiece::GRID_ROWS) continue;
        if (!grid[cell.x][cell.y]) grid[cell.x][cell.y] = new TetrisTile(cell.x, cell.y, PuzzleTile::WATER);
    }
    TetrisPiece* piece = kit::createAutoreleased<TetrisPiece>(ZelbarEnums::SHAPE_24, PuzzleTile::WATER, &grid);
    piece->drawPiece(0, 0);
    return {piece, piece, piece->getNode()};
}
