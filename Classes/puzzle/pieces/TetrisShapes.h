// The table of piece shapes: the cells of each of the 41 shapes, x to the right and y upwards
// from the lower-left cell. Shape 28 has no fixed cells: it is drawn at random.
#pragma once

#include <utility>
#include <vector>

#include "frame/values/ZelbarEnums.h"

namespace TetrisShapes {

using Cell = std::pair<int, int>;  // (x, y)

constexpr int SHAPE_COUNT = 41;
constexpr int RANDOM_SHAPE = ZelbarEnums::SHAPE_28;
constexpr int RANDOM_SHAPE_SIZE = 7;
// A cell of the random shape is filled when a draw over 2^31 exceeds this.
constexpr double RANDOM_SHAPE_FILL_ABOVE = 0.6;

// The cells of a shape; empty for the random shape and for any value outside 0..40.
const std::vector<Cell>& cellsOf(ZelbarEnums::TETRIS_SHAPES shape);

}  // namespace TetrisShapes
