// The cells of a board line in flow order.
#include "puzzle/components/BoardLine.h"

namespace BoardLine {

// Lists one whole row or column in flow order, turning each step along the line into a grid
// position. The grid is indexed column first, and the first column's height stands for all.
std::vector<ZelbarGridPosition> cells(ZelbarEnums::directions direction, int line, const PuzzleTileGrid& tiles) {
    const int columns = int(tiles.size());
    const int rows = columns > 0 ? int(tiles[0].size()) : 0;
    std::vector<ZelbarGridPosition> found;
    const bool vertical = direction == ZelbarEnums::UP || direction == ZelbarEnums::DOWN;
    if (direction == ZelbarEnums::NO_DIRECTION || line < 0 || line >= (vertical ? columns : rows)) return found;
    const int length = vertical ? rows : columns;
    const bool reversed = direction == ZelbarEnums::DOWN || direction == ZelbarEnums::LEFT;
    for (int i = 0; i < length; ++i) {
        const int along = reversed ? length - 1 - i : i;
        found.push_back(vertical ? ZelbarGridPosition(line, along) : ZelbarGridPosition(along, line));
    }
    return found;
}

}  // namespace BoardLine
