// The board's tiles, indexed [column][row]: 9 columns (0 left) of 7 rows (0 at the bottom).
#pragma once

#include <cstddef>
#include <vector>

class PuzzleTile;

using PuzzleTileGrid = std::vector<std::vector<PuzzleTile*>>;

namespace PuzzleBoard {
inline constexpr int COLUMNS = 9;
inline constexpr int ROWS = 7;
inline constexpr int CELLS = COLUMNS * ROWS;
inline constexpr int ENTRANCE_COLUMN = -1;  // where the player stands before stepping on

// The tile at (column, row) of the grid, or null off it (or without a grid).
inline PuzzleTile* tileOnGrid(const PuzzleTileGrid* tiles, int column, int row) {
    if (!tiles || column < 0 || row < 0 || column >= int(tiles->size())) return nullptr;
    const std::vector<PuzzleTile*>& cells = (*tiles)[std::size_t(column)];
    return row < int(cells.size()) ? cells[std::size_t(row)] : nullptr;
}
}  // namespace PuzzleBoard
