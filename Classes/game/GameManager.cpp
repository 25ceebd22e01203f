// The hub's board-input forwarding.
#include "game/GameManager.h"

#include "engine/base/Types.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

GF_SINGLE_INSTANCE_DEFINE(GameManager);

GameManager::GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle)
    : _player(player), _toolbox(toolbox), _currentPuzzle(currentPuzzle) {
    _instance = this;
}

GameManager::~GameManager() {
    if (_instance == this) _instance = nullptr;
    delete _toolbox;
    delete _player;
    if (_currentPuzzle) _currentPuzzle->release();
    if (_previousPuzzle) _previousPuzzle->release();
}

ZelbarTileGrid GameManager::copyOfBoard() const {
    ZelbarTileGrid board;
    if (!_currentPuzzle) return board;
    for (const auto& column : _currentPuzzle->getTiles()) board.emplace_back(column.begin(), column.end());
    return board;
}

void GameManager::validateDrawing(Drawing* drawing) {
    if (!_toolbox || !drawing) return;
    ZelbarGridPosition cell = _player ? _player->getPuzzlePosition() : ZelbarGridPosition{0, 0};
    _toolbox->validateDrawing(drawing, copyOfBoard(), cell);
}

void GameManager::sketchTile(Drawing* drawing, int column, int row, const eng::Vec2& point, float scale) {
    if (drawing) drawing->sketchTile(copyOfBoard(), column, row, point, scale);
}

void GameManager::updateTetrisPieceHover(TetrisPiece* piece) {
    if (piece) piece->updateHover(copyOfBoard());
}

void GameManager::displayPieceInSlot(int slot) {
    if (_toolbox) _toolbox->displayPieceInSlot(slot);
}

void GameManager::hideAllPieces() {
    if (_toolbox) _toolbox->hideAllPieces();
}

void GameManager::displayAllPieces() {
    if (_toolbox) _toolbox->displayAllPieces();
}
