// One row or column of the board in flow order, as a current or a void line runs along it.
#pragma once

#include <vector>

#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTileGrid.h"

namespace BoardLine {

// Up: column `line`, rows bottom to top; right: row `line`, columns left to right; down and left
// the reverse. Cells off the grid are left out; no direction gives no cells.
std::vector<ZelbarGridPosition> cells(ZelbarEnums::directions direction, int line, const PuzzleTileGrid& tiles);

}  // namespace BoardLine
