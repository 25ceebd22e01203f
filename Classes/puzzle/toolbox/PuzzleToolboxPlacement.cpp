// Placing a piece on the board: each covered tile takes the piece's colour power (or void power
// while that colour is corrupted), a creature there is attacked, and the player's turn ends.
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

// Turns the cells of a drawing or a piece into changes on the board. Both ways of placing look up
// the tile under each cell by position, apply a power to it and attack the creature standing
// there; a cell with no tile under it is skipped. setPieceFromDrawing uses the stored drawing and
// match, spends the one-shot freeze, may add corruption and ends the player's turn.
// setPieceWithoutDrawing takes its piece as an argument and does none of that.
PuzzleTile* PuzzleToolbox::boardTileUnder(eng::Node* cellNode, const ZelbarTileGrid& board) {
    if (!cellNode) return nullptr;
    eng::Node* parent = cellNode->getParent();
    eng::Vec2 world = parent ? parent->convertToWorldSpace(cellNode->getPosition()) : cellNode->getPosition();
    // Tile boxes are in the space of the tiles' parent (the board node), wherever that sits.
    eng::Node* tiles = nullptr;
    // The first tile stands for the whole board when looking for the common parent. If it is
    // missing, the world position is used unconverted.
    if (!board.empty() && !board[0].empty() && board[0][0] && board[0][0]->getNode()) {
        tiles = board[0][0]->getNode()->getParent();
    }
    const eng::Vec2 onBoard = tiles ? tiles->convertToNodeSpace(world) : world;
    return dynamic_cast<PuzzleTile*>(CollisionDetection::hitTile(onBoard, board, 0.0f));
}

// Stops at the first creature on the cell, so one placed cell attacks at most one creature.
void PuzzleToolbox::attackCreatureAt(const std::vector<PuzzleCreature*>& creatures, ZelbarGridPosition cell,
                                     PuzzleTile::Type colour, int freezeTurns, int damage) {
    for (PuzzleCreature* creature : creatures) {
        if (creature && creature->getGridPosition() == cell) {
            creature->acceptElementalAttack(colour, damage, freezeTurns, 0);
            return;
        }
    }
}

void PuzzleToolbox::setPieceFromDrawing(const ZelbarTileGrid& board, const std::vector<PuzzleCreature*>& creatures) {
    Drawing* drawing = _completedDrawing;
    bool touchedVoid = false;
    // Abilities would run their own effect here; the player's ability set never holds one.
    if (drawing && !_drawnPieceIsAbility) {
        // Corruption and freeze are read once before the loop, so every cell of the placement is
        // treated alike.
        const bool corrupted = isElementCorrupted(_pieceColor);
        const int freezeTurns = _freezeNextPlacement || _freezePassive ? FREEZE_TURNS : 0;
        bool flaggedOtherColour = false;
        drawing->defineMinMax(ZelbarEnums::ROTATION_0);
        for (int x = 0; x < Drawing::GRID_COLUMNS; ++x) {
            for (int y = 0; y < Drawing::GRID_ROWS; ++y) {
                TetrisTile* drawn = drawing->getTileAt(x, y);
                if (!drawn) continue;
                TetrisTile* pieceCell = _drawnPiece ? getCorrespondingPieceTileForDrawingPosition(x, y) : nullptr;
                // The matched piece cell decides the colour; the drawing's own cell is used when
                // no piece is recorded or no cell matches.
                const PuzzleTile::Type colour = pieceCell ? pieceCell->getType() : drawn->getType();
                PuzzleTile* tile = boardTileUnder(drawn->getNode(), board);
                if (!tile) continue;
                // Has to be read before the power is applied, which may change the type.
                const PuzzleTile::Type before = tile->getType();
                tile->useElementalPower(corrupted ? PuzzleTile::VOID_TILE : colour);
                if (!corrupted && !flaggedOtherColour && !PuzzleTile::TypeToElement(colour).isEqual(_playerElement)) {
                    flaggedOtherColour = true;
                    if (StateManager::_instance) StateManager::_instance->hasUsedAnotherColorPiece = true;
                }
                // The creature is attacked with the piece's colour even when corruption made the
                // tile take void power.
                attackCreatureAt(creatures, tile->gridPosition, colour, freezeTurns, placementDamage());
                if (before == PuzzleTile::VOID_TILE) touchedVoid = true;
            }
        }
    }
    // Raised once per placement, however many void tiles were covered, and after the loop, so it
    // first affects the next placement.
    if (touchedVoid) increaseCorruption(_pieceColor);
    // The one-shot freeze is spent even if no creature was hit; the passive one stays on.
    _freezeNextPlacement = false;
    turnTileHighlightingOff();
    // Dropped before the notifications, so observers no longer find a completed drawing.
    _completedDrawing = nullptr;
    auto* center = eng::NotificationCenter::getInstance();
    center->postNotification(Notifications::PLAYER_ACTION_ENDED);
    center->postNotification(Notifications::TRIGGER_END_OF_PLAYER_TURN);
    // Relies on the piece count being up to date, which is why TetrisToolbox takes the piece out
    // before calling this method.
    determineOutOfPieces();
}

void PuzzleToolbox::setPieceWithoutDrawing(TetrisPiece* piece, const ZelbarTileGrid& board,
                                           const std::vector<PuzzleCreature*>& creatures) {
    if (!piece) return;
    for (const auto& column : piece->getTiles()) {
        for (TetrisTile* cell : column) {
            if (!cell) continue;
            PuzzleTile* tile = boardTileUnder(cell->getNode(), board);
            if (!tile) continue;
            // The whole piece acts with a single colour, and the attack below passes 0 freeze
            // turns, so neither freeze applies here.
            tile->useElementalPower(piece->getType());
            attackCreatureAt(creatures, tile->gridPosition, piece->getType(), 0, placementDamage());
        }
    }
    // Only a cast piece is hidden here; TetrisToolbox hides its own pieces when it takes them out
    // of their slot.
    if (piece == _casterPiece.get()) piece->hide();
}
