// The board's tiles, indexed [column][row]: 9 columns (0 left) of 7 rows (0 at the bottom).
#pragma once

#include <vector>

class PuzzleTile;

using PuzzleTileGrid = std::vector<std::vector<PuzzleTile*>>;

namespace PuzzleBoard {
inline constexpr int COLUMNS = 9;
inline constexpr int ROWS = 7;
inline constexpr int CELLS = COLUMNS * ROWS;
inline constexpr int ENTRANCE_COLUMN = -1;  // where the player stands before stepping on
}  // namespace PuzzleBoard
