// The player's pieces for the current colour. So far only what the start overlay asks of it:
// its slots, the pieces left in each, their shapes and nodes, the piece colour, and showing or
// hiding every piece. Matching, placement and the item effects grow here with its own work;
// each player colour's kind overrides these.
#pragma once

#include "frame/values/ZelbarEnums.h"
#include "puzzle/PuzzleTile.h"

namespace eng {
class Node;
}

class PuzzleToolbox {
public:
    virtual ~PuzzleToolbox() = default;

    virtual int getNumSlots() const { return 0; }
    virtual int getRemainingAvailableTetrisPiecesInSlot(int slot) { return 0; }
    virtual ZelbarEnums::TETRIS_SHAPES getShapeInSlot(int slot) { return ZelbarEnums::NO_SHAPE; }
    virtual eng::Node* getNodeForPieceInSlot(int slot) { return nullptr; }
    virtual void displayPieceInSlot(int slot) {}
    virtual void displayAllPieces() {}
    virtual void hideAllPieces() {}

    PuzzleTile::Type getPieceColor() const { return _pieceColor; }

protected:
    PuzzleTile::Type _pieceColor = PuzzleTile::WATER;
};
