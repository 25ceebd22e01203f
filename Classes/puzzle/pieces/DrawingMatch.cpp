// The drawing-to-piece matching rule.
#include "puzzle/pieces/DrawingMatch.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/TetrisPiece.h"

namespace {

using Cell = std::pair<int, int>;

// Searches for a way to lay the drawing on the piece's filled cells. The drawn cells are first
// made relative to their own box, then each rotation and each offset inside the piece's box is
// tried until one fits, and cell counts then tell a full match from a partial one. A box starts
// with its limits inverted, so the first added cell sets all four, and minX still at INT_MAX means
// that nothing was added.
struct Box {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    void add(int x, int y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

// The drawn cells relative to the drawing's lower-left corner, and that box.
std::vector<Cell> drawnCells(const Drawing& drawing, Box& box) {
    std::vector<Cell> cells;
    for (int x = 0; x < Drawing::GRID_COLUMNS; ++x) {
        for (int y = 0; y < Drawing::GRID_ROWS; ++y) {
            if (drawing.getTileAt(x, y)) {
                cells.emplace_back(x, y);
                box.add(x, y);
            }
        }
    }
    // Board cells (3, 2) and (4, 2) become (0, 0) and (1, 0). The box itself keeps board
    // coordinates, of which the caller uses only the width and height.
    for (auto& [x, y] : cells) {
        x -= box.minX;
        y -= box.minY;
    }
    return cells;
}

// A cell turned within the drawing's own w x h box.
Cell turnedInBox(Cell cell, int rotation, int w, int h) {
    auto [x, y] = cell;
    // Results stay at zero or above and fill the turned box. In a box 3 wide and 1 high, cell (2,
    // 0) goes to (0, 2) for rotation 1, inside a box 1 wide and 3 high.
    switch (rotation) {
        case 1: return {h - 1 - y, x};
        case 2: return {w - 1 - x, h - 1 - y};
        case 3: return {y, w - 1 - x};
        default: return {x, y};
    }
}

}  // namespace

DrawingMatch DrawingMatch::of(const Drawing& drawing, const TetrisPiece& piece) {
    DrawingMatch match;
    Box drawn;
    std::vector<Cell> cells = drawnCells(drawing, drawn);
    if (cells.empty()) return match;

    Box pieceBox;  // the piece in its base orientation
    for (int x = 0; x < TetrisPiece::GRID_COLUMNS; ++x) {
        for (int y = 0; y < TetrisPiece::GRID_ROWS; ++y) {
            if (piece.isFilledAt(x, y)) pieceBox.add(x, y);
        }
    }
    // Leaves before the width of a box without cells is computed, which would overflow an int.
    if (pieceBox.minX == INT_MAX) return match;

    const int w = drawn.width(), h = drawn.height();
    for (int rotation = 0; rotation < 4 && !match.accepted; ++rotation) {
        const bool quarter = rotation % 2 == 1;
        const int tw = quarter ? h : w, th = quarter ? w : h;
        // A turned drawing larger than the piece's box has no offset to try, so the rotation is
        // skipped.
        if (tw > pieceBox.width() || th > pieceBox.height()) continue;
        // A piece 4 wide and a turned drawing 2 wide give offsets 0, 1 and 2.
        for (int ox = 0; ox <= pieceBox.width() - tw && !match.accepted; ++ox) {
            for (int oy = 0; oy <= pieceBox.height() - th && !match.accepted; ++oy) {
                std::vector<TetrisTile*> covered;
                bool fits = true;
                for (const Cell& cell : cells) {
                    auto [x, y] = turnedInBox(cell, rotation, w, h);
                    // Moves the cell from the drawing's box into the piece's own grid. A gap in
                    // the shape gives null, which rejects this offset.
                    TetrisTile* under = piece.getTileAt(x + ox + pieceBox.minX, y + oy + pieceBox.minY);
                    if (!under) {
                        fits = false;
                        break;
                    }
                    covered.push_back(under);
                }
                if (!fits) continue;
                match.accepted = true;
                match.rotation = ZelbarEnums::TETRIS_ROTATIONS(rotation);
                match.coveredCells = std::move(covered);
            }
        }
    }
    if (match.accepted) {
        // The drawing's count is the sketched count, which removeTile does not lower. A count
        // above the piece's leaves both flags false.
        match.full = drawing.getNumTilesSketched() == piece.getNumTilesFilled();
        match.partial = drawing.getNumTilesSketched() < piece.getNumTilesFilled();
    }
    return match;
}

// Tile highlighting is switched on in the piece even without a match, and stays on until
// tileHighlightingOff.
DrawingMatch DrawingMatch::andHighlight(const Drawing& drawing, TetrisPiece& piece) {
    DrawingMatch match = of(drawing, piece);
    piece.highlightTiles(match.coveredCells);
    return match;
}
