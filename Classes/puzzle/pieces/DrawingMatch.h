// Matching a drawing against one piece in its base orientation: the drawing may be turned by a
// quarter turn at a time and shifted, never mirrored. The first rotation (in increasing order)
// and the first offset that put every drawn cell on a filled cell of the piece win.
#pragma once

#include <vector>

#include "frame/values/ZelbarEnums.h"

class Drawing;
class TetrisPiece;
class TetrisTile;

struct DrawingMatch {
    bool accepted = false;
    ZelbarEnums::TETRIS_ROTATIONS rotation = ZelbarEnums::ROTATION_0;
    std::vector<TetrisTile*> coveredCells;  // the piece's cells under the drawing
    bool full = false;                      // accepted, and as many cells as the piece
    bool partial = false;                   // accepted, with fewer cells: it can still grow into it

    // The rule itself; touches no display.
    static DrawingMatch of(const Drawing& drawing, const TetrisPiece& piece);
    // The rule, then the piece shows what the drawing covers (all dimmed when nothing).
    static DrawingMatch andHighlight(const Drawing& drawing, TetrisPiece& piece);
};
