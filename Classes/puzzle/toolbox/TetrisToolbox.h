// The blue toolbox: up to four slots, each a shape and a count of pieces, and the pieces handed
// out for them. The player draws a slot's shape on the board; a full match places that piece.
// The pieces' shapes are drawn from the player's knowledge and changed by the scrolls switched on.
//
// Files: TetrisToolbox.cpp (slots, filling, validation, placement, queries),
// TetrisToolboxItems.cpp (what items and scrolls ask of the pieces).
#pragma once

#include <vector>

#include "frame/kit/RefHolder.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

class Scroll;

class TetrisToolbox : public PuzzleToolbox {
public:
    static constexpr int MAX_SLOTS = 4;
    static constexpr int PIECE_DEPTH = 0;

    struct Slot {
        ZelbarEnums::TETRIS_SHAPES shape;
        int remaining;
    };

    TetrisToolbox(Puzzle* puzzle, PlayerAbilities* abilities, const Element& unlockedPowers,
                  const Element& playerElement, PlayerInventory* inventory);
    ~TetrisToolbox() override;

    TetrisPiece* hitTetrisPiece(const eng::Vec2& point, bool skipHeldPiece) override;
    void setPieceFromDrawing(const ZelbarTileGrid& board, const std::vector<PuzzleCreature*>& creatures) override;
    void setPieceWithoutDrawing(TetrisPiece* piece, const ZelbarTileGrid& board,
                                const std::vector<PuzzleCreature*>& creatures) override;
    void resetForNewPuzzle(Puzzle* puzzle, Player* player, int seed, bool inTutorial) override;
    void validateDrawing(Drawing* drawing, const ZelbarTileGrid& board, ZelbarGridPosition player) override;
    void resetAvailableTetrisPieceTransformations() override;
    int getNumSlots() const override { return int(_slots.size()); }
    void displayAllPieces() override;
    void hideAllPieces() override;
    void onGoWithTheFlowUsed() override;
    void onChoseYourOwnLuckUsed() override;
    void onLiquidLuckUsed() override;
    void onEmpoweredPotionUsed() override;
    void onGeyserUsed() override;
    void onAquaticLifeUsed() override;
    void onRainbowUsed() override;
    void onScrollOn(Scroll* scroll) override;
    void onScrollOff(Scroll* scroll) override;
    void applyColorToAvailableTetrisPieces(PuzzleTile::Type colour, bool corrupted) override;
    void unhighlightAllAvailableTetrisPieces() override;
    void turnTileHighlightingOff() override;
    void removeRandomPiece() override;
    void displayPieceInSlot(int slot) override;
    void determineOutOfPieces() override;
    bool haveAnyPiecesBeenUsed() override;
    int getPiecesLeft() const override { return _piecesLeft; }
    using PuzzleToolbox::getRemainingAvailableTetrisPiecesInSlot;
    int getRemainingAvailableTetrisPiecesInSlot(int slot) override;
    void onEndurancePotionUsed() override;
    TetrisPiece* getAvailableVisibleTetrisPieceInSlot(int slot) override;
    std::vector<int> getSlotsWithVisiblePieces() override;
    bool doesToolboxContainShape(ZelbarEnums::TETRIS_SHAPES shape) override;
    ZelbarEnums::TETRIS_SHAPES getShapeInSlot(int slot) override;
    eng::Node* getNodeForPieceInSlot(int slot) override;

    void createAvailableTetrisPieces(int count, ZelbarEnums::TETRIS_SHAPES shape);
    void createNewAvailableTetrisPiece(bool useShape, ZelbarEnums::TETRIS_SHAPES shape, bool forceIcon);
    ZelbarEnums::TETRIS_SHAPES getRandomShape();
    int getSlotWithShape(ZelbarEnums::TETRIS_SHAPES shape) const;
    TetrisPiece* getAvailableTetrisPieceInSlot(int slot);
    std::vector<int> getRemainingAvailableTetrisPiecesInSlots() const;
    // Gives the first slot of shape `from` the shape `to` and remakes its pieces; false when no
    // slot has `from`.
    bool swapShapesInAvailableTetrisPieces(ZelbarEnums::TETRIS_SHAPES from, ZelbarEnums::TETRIS_SHAPES to);
    void removePieceFromSlot(int slot);
    void clearAvailableTetrisPiece(int index);
    void clearAllAvailableTetrisPieces();
    eng::Node* getAvailablePiecesParentNode() const { return _slotsNode.get(); }

    const std::vector<Slot>& getSlots() const { return _slots; }
    // The pieces handed out since the last fill, in the order made; used ones are empty.
    std::vector<TetrisPiece*> getPieces() const;
    const std::vector<Scroll*> getActiveScrolls() const;
    bool isReady() const { return _ready; }

private:
    struct HandedOut {
        kit::RefHolder<TetrisPiece> piece;  // empty once used
        int slot;
    };

    TetrisPiece* makePiece(ZelbarEnums::TETRIS_SHAPES shape, int slot);
    // Takes a piece out of its slot: hidden, off the list, onto the used list; the slot's next
    // piece is shown. Counts pieces left and the slot down.
    void takeOutOfSlot(TetrisPiece* piece);
    int indexOf(const TetrisPiece* piece) const;
    void showNextPieceOf(int slot);
    // Empties every piece and slot, then adds `count` pieces of random shapes.
    void replaceAllByRandomPieces(int count);
    void postPieceAdded(int slot, bool forceIcon);
    void swapScrollShapes(Scroll* scroll, bool on);
    template <class Visit>
    void forEachPiece(Visit visit) const {
        for (const HandedOut& entry : _pieces) {
            if (entry.piece) visit(entry.piece.get());
        }
    }

    std::vector<Slot> _slots;
    std::vector<HandedOut> _pieces;
    std::vector<kit::RefHolder<TetrisPiece>> _usedPieces;
    std::vector<kit::RefHolder<Scroll>> _activeScrolls;
    int _piecesLeft = 0;
    kit::RefHolder<eng::Node> _slotsNode;
    bool _validShown = false;
    bool _ready = false;
};
