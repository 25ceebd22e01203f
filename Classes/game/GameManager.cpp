// The hub: ownership of the player, toolbox and puzzle, and what the overlays forward to them.
#include "game/GameManager.h"

#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

GF_SINGLE_INSTANCE_DEFINE(GameManager);

GameManager::GameManager(Player* player, PuzzleToolbox* toolbox, Puzzle* currentPuzzle)
    : _player(player), _toolbox(toolbox), _currentPuzzle(currentPuzzle) {
    if (_currentPuzzle) _currentPuzzle->retain();
}

GameManager::~GameManager() {
    if (_currentPuzzle) _currentPuzzle->release();
    delete _toolbox;
    delete _player;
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

void GameManager::update() {
    if (_player) _player->update();
}

int GameManager::getPartyComposition() const {
    if (!_player) return 0;
    const Element& powers = _player->getUnlockedPowers();
    if (powers.hasRed()) return 2;
    return powers.hasYellow() ? 1 : 0;
}
