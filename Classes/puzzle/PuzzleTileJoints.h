// Which joints of a board cell show, so that neighbouring cells of one colour are drawn as one
// mass. Slots: 0 up, 1 up-right, 2 right; on the left column and the bottom row also 3..7, the
// joints out to the board's edge (4 below, 3 below-right, 5 below-left, 6 left, 7 up-left).
#pragma once

#include <bitset>
#include <optional>

#include "puzzle/PuzzleTile.h"

namespace PuzzleTileJoints {

using Type = PuzzleTile::Type;
using Slots = std::bitset<8>;
enum Slot { UP = 0, UP_RIGHT = 1, RIGHT = 2, BELOW_RIGHT = 3, BELOW = 4, BELOW_LEFT = 5, LEFT = 6, UP_LEFT = 7 };

// The joints of a cell of joint type `self` at (column, row); a neighbour is its joint type, or
// nothing off the board (the edge joins like a cell of the same colour). Non-element cells show none.
Slots visibleJoints(Type self, int column, int row, std::optional<Type> right, std::optional<Type> up,
                    std::optional<Type> upRight);

}  // namespace PuzzleTileJoints
