// The puzzle controller. So far only what the board input calls on it; the turn logic, moves and
// the resolution of the outcome grow here with the controller's own work.
#pragma once

#include <vector>

class PuzzleCreature;
class TetrisPiece;

class PuzzleLogic {
public:
    // Has the toolbox place a held piece on the board without a drawing.
    void setPieceWithoutDrawing(TetrisPiece* piece, const std::vector<PuzzleCreature*>& creatures);
};
