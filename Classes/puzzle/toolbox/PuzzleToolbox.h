// The player's means of acting on the board during a puzzle: its piece colour and the colours
// the player may use, endurance and knowledge (with the medallion bonuses), the last match of a
// drawing, corruption of each primary colour, the held piece of the drag-and-drop input and a
// caster's cast piece. Placing a drawing changes the tiles under it by the mixing rule, attacks
// the creatures there and ends the player's turn.
//
// The base answers nothing, 0, false or an empty list where a kind has nothing to say; each
// player colour has its own kind: TetrisToolbox (blue), BeamToolbox (red), ShadowToolbox (yellow).
// Files: PuzzleToolbox.cpp (set-up, colours, corruption, caster), PuzzleToolboxPlacement.cpp.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/Element.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/DrawingMatch.h"
#include "puzzle/pieces/TetrisPiece.h"

namespace eng {
class Node;
}
class Drawing;
class Player;
class PlayerAbilities;
class PlayerInventory;
class Puzzle;
class PuzzleCreature;
class Scroll;
class TetrisTile;

class PuzzleToolbox {
public:
    enum ToolboxType { TETRIS = 0, BEAM = 1, SHADOW = 2 };

    // The pieces of slot n are drawn at PIECES_ORIGIN + (0, SLOT_SPACING × n).
    static const eng::Vec2 PIECES_ORIGIN;
    static constexpr float SLOT_SPACING = 60;
    static constexpr int MEDALLION_BONUS = 1;
    static constexpr int TUTORIAL_ENDURANCE_FACTOR = 2;
    // A placed piece freezes a creature for this many turns when a freeze is on.
    static constexpr int FREEZE_TURNS = 3;
    static constexpr int DOUBLE_DAMAGE = 2;
    static constexpr int PLAIN_DAMAGE = 1;
    // The abilities that act passively from the start of a puzzle.
    static constexpr int FREEZE_ON_HIT_ABILITY = 4;
    static constexpr int DOUBLE_DAMAGE_ABILITY = 5;
    // Where a cast piece lands: the board's centre, then this far to the right.
    static constexpr float CAST_PIECE_SHIFT = 40;

    PuzzleToolbox(ToolboxType type, Puzzle* puzzle, PlayerAbilities* abilities, const Element& unlockedPowers,
                  const Element& playerElement, PlayerInventory* inventory);
    virtual ~PuzzleToolbox();
    PuzzleToolbox(const PuzzleToolbox&) = delete;
    PuzzleToolbox& operator=(const PuzzleToolbox&) = delete;

    // --- the kinds' operations ---
    // The piece being cast when the point lies inside it.
    virtual TetrisPiece* hitTetrisPiece(const eng::Vec2& point, bool skipHeldPiece);
    virtual void setPieceFromDrawing(const ZelbarTileGrid& board, const std::vector<PuzzleCreature*>& creatures);
    virtual void setPieceWithoutDrawing(TetrisPiece* piece, const ZelbarTileGrid& board,
                                        const std::vector<PuzzleCreature*>& creatures);
    virtual void resetForNewPuzzle(Puzzle* puzzle, Player* player, int seed, bool inTutorial);
    virtual void validateDrawing(Drawing* drawing, const ZelbarTileGrid& board, ZelbarGridPosition player) {}
    virtual void resetAvailableTetrisPieceTransformations() {}
    virtual int getNumSlots() const { return 0; }
    virtual int getRemainingAvailableTetrisPiecesInSlot() { return 0; }
    virtual void displayAllPieces() {}
    virtual void hideAllPieces() {}
    virtual void onGoWithTheFlowUsed() {}
    virtual void onChoseYourOwnLuckUsed() {}
    virtual void onLiquidLuckUsed() {}
    virtual void onEmpoweredPotionUsed() {}
    virtual void onGeyserUsed() {}
    virtual void onAquaticLifeUsed() {}
    virtual void onRainbowUsed() {}
    virtual void onScrollOn(Scroll* scroll) {}
    virtual void onScrollOff(Scroll* scroll) {}
    virtual void applyColorToAvailableTetrisPieces(PuzzleTile::Type colour, bool corrupted) {}
    virtual void unhighlightAllAvailableTetrisPieces() {}
    virtual void turnTileHighlightingOff() {}
    virtual void removeRandomPiece() {}
    virtual void displayPieceInSlot(int slot) {}
    virtual void determineOutOfPieces() {}
    virtual bool haveAnyPiecesBeenUsed() { return false; }
    virtual int getPiecesLeft() const { return 0; }
    virtual int getRemainingAvailableTetrisPiecesInSlot(int slot) { return 0; }
    virtual void onEndurancePotionUsed() {}
    virtual void cancelValidatingTiles() {}
    virtual TetrisPiece* getAvailableVisibleTetrisPieceInSlot(int slot) { return nullptr; }
    virtual std::vector<int> getSlotsWithVisiblePieces() { return {}; }
    virtual bool doesToolboxContainShape(ZelbarEnums::TETRIS_SHAPES shape) { return false; }
    virtual ZelbarEnums::TETRIS_SHAPES getShapeInSlot(int slot) { return ZelbarEnums::NO_SHAPE; }
    virtual eng::Node* getNodeForPieceInSlot(int slot) { return nullptr; }

    // --- colours ---
    eng::Node* getNode() const { return _node.get(); }
    PuzzleTile::Type getPieceColor() const { return _pieceColor; }
    const std::vector<PuzzleTile::Type>& getAvailableColors() const { return _availableColors; }
    ToolboxType getToolboxType() const { return _type; }
    // The tower vortex and village attack kinds, and the border-patrol board, refill every piece.
    bool hasInfinitePieces() const;
    bool isElementCorrupted(PuzzleTile::Type colour) const;
    void increaseCorruption(PuzzleTile::Type colour);
    int getCorruption(PuzzleTile::Type colour) const;
    void goToElement(ZelbarEnums::PrimaryElements primary, bool silent);
    void goToNextElement();
    void goToPrevElement();

    // --- the last match ---
    // The piece cell matched to the drawing's cell (column, row); null without a match there.
    TetrisTile* getCorrespondingPieceTileForDrawingPosition(int column, int row) const;
    TetrisPiece* getDrawnTetrisPiece() const { return _drawnPiece.get(); }
    Drawing* getCompletedDrawing() const { return _completedDrawing; }
    // The board input deletes its drawings: one it is about to delete is no longer pointed at.
    void forgetCompletedDrawing(const Drawing* drawing) {
        if (drawing && drawing == _completedDrawing) _completedDrawing = nullptr;
    }
    bool isDrawnPieceAnAbility() const { return _drawnPieceIsAbility; }

    // --- endurance, knowledge and one-shot effects ---
    int getEndurance() const { return _endurance; }
    int getKnowledge() const { return _knowledge; }
    int getEnduranceBottomLine() const { return _endurance + _enduranceBonus; }
    int getKnowledgeBottomLine() const { return _knowledge + _knowledgeBonus; }
    void onFreezeUsed() { _freezeNextPlacement = true; }

    // --- drag and drop, and the caster ---
    TetrisPiece* getHeldPiece() const { return _heldPiece.get(); }
    void setHeldPiece(TetrisPiece* piece) { _heldPiece.reset(piece); }
    void onCasterCast(TetrisPiece* piece);
    bool isCasterCasting() const { return _casterCasting; }
    void resetIsCasterCasting() { _casterCasting = false; }
    TetrisPiece* getCasterPiece() const { return _casterPiece.get(); }

    // Splits at each delimiter, logging each piece.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiter);

protected:
    // Records a full match of a slot's piece (never an ability's).
    void recordMatch(TetrisPiece* piece, Drawing* drawing, const DrawingMatch& match);
    void forgetMatch();
    // The board tile under a node of a piece or drawing (by its world position), or null.
    static PuzzleTile* boardTileUnder(eng::Node* cellNode, const ZelbarTileGrid& board);
    // The attack of a placed cell on a creature standing there.
    static void attackCreatureAt(const std::vector<PuzzleCreature*>& creatures, ZelbarGridPosition cell,
                                 PuzzleTile::Type colour, int freezeTurns, int damage);
    int placementDamage() const { return _doubleDamagePassive ? DOUBLE_DAMAGE : PLAIN_DAMAGE; }
    void switchColour(PuzzleTile::Type colour);
    void moveThroughColours(int step);

    ToolboxType _type;
    Puzzle* _puzzle = nullptr;  // not owned
    PuzzleType::Type _puzzleKind = PuzzleType::NO_PUZZLE;
    PlayerAbilities* _abilities = nullptr;
    Element _unlockedPowers;
    Element _playerElement;
    PlayerInventory* _inventory = nullptr;
    PuzzleTile::Type _pieceColor = PuzzleTile::WATER;
    std::vector<PuzzleTile::Type> _availableColors;
    int _endurance = 0;
    int _knowledge = 0;
    int _enduranceBonus = 0;
    int _knowledgeBonus = 0;

    kit::RefHolder<TetrisPiece> _drawnPiece;
    Drawing* _completedDrawing = nullptr;  // the draw input's
    DrawingMatch _match;
    bool _drawnPieceIsAbility = false;

    int _blueCorruption = 0, _redCorruption = 0, _yellowCorruption = 0;
    bool _freezeNextPlacement = false;
    bool _freezePassive = false;
    bool _doubleDamagePassive = false;

    kit::RefHolder<TetrisPiece> _heldPiece;
    kit::RefHolder<TetrisPiece> _casterPiece;
    bool _casterCasting = false;
    kit::RefHolder<eng::Node> _node;
};
