// The player's pieces for the current colour. So far only what the game hub calls; the three
// toolboxes (tetris for blue, beam for red, shadow for yellow) grow here with their own work.
#pragma once

#include "frame/grid/ZelbarTile.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/pieces/Drawing.h"

class Element;
class Player;
class PlayerAbilities;
class PlayerInventory;
class Puzzle;
class Scroll;

class PuzzleToolbox {
public:
    virtual ~PuzzleToolbox() = default;

    // The toolbox of a pure colour power; null for a mix, and until the toolboxes are built.
    static PuzzleToolbox* createForElement(const Element& element, Puzzle* puzzle, PlayerAbilities* abilities,
                                           Element* unlockedPowers, PlayerInventory* inventory);

    virtual Drawing::Matchability validateDrawing(Drawing* drawing, const ZelbarTileGrid& board,
                                                  ZelbarGridPosition playerCell) = 0;
    virtual void onScrollOn(Scroll* scroll) = 0;
    virtual void onScrollOff(Scroll* scroll) = 0;
    virtual void displayPieceInSlot(int slot) = 0;
    virtual void hideAllPieces() = 0;
    virtual void displayAllPieces() = 0;
    virtual void resetToolbox(Puzzle* puzzle, Player* player, bool inTutorial) = 0;
};
