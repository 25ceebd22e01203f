// The hub's puzzle side: launching, restarting, generating and timing the current puzzle, and
// the world-side entry points a finished puzzle calls.
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "game/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "world/WorldMap.h"

void GameManager::update(float dt) {
    if (_player) _player->update();
    // The audio manager may be absent, and then the frame simply skips the sound update.
    if (AudioManager* audio = AudioStatic::manager()) audio->updateFmod();
}

// Takes over the caller's reference without retaining again. With P previous and A current,
// launching B releases P, keeps A as previous and makes B current. A then stays alive until
// generatePuzzle or the next launch releases it.
void GameManager::launchPuzzle(Puzzle* puzzle) {
    _exitReason = PUZZLE;
    if (_previousPuzzle) _previousPuzzle->release();
    _previousPuzzle = _currentPuzzle;
    _currentPuzzle = puzzle;
}

void GameManager::restartCurrentPuzzle() {
    GF_CHECK_RETURN(_currentPuzzle, "restartCurrentPuzzle: there is no current puzzle");
    if (StateManager::_instance) ++StateManager::_instance->restartCount;
    if (_player) {
        _player->clearCollectedPuzzleSpoils();
        // Reverting empties this backup slot; generatePuzzle fills it again, so a restart should
        // be followed by a generation before the next restart.
        _player->getInventory()->revertToBackupInventory(GENERATION_BACKUP);
    }
    // The clone is made before launchPuzzle moves the current puzzle to previous. The board is not
    // built here; that is left to generatePuzzle.
    launchPuzzle(_currentPuzzle->cloneAsNew());
}

void GameManager::generatePuzzle() {
    // The previous puzzle is let go first, even when the check below then fails.
    if (_previousPuzzle) {
        _previousPuzzle->release();
        _previousPuzzle = nullptr;
    }
    GF_CHECK_RETURN(_currentPuzzle, "generatePuzzle: there is no current puzzle");
    // The board has to be generated before its node and the start spot are read below.
    _currentPuzzle->generate();
    if (!_player) return;
    _player->addPlayerNodeToOtherNode(_currentPuzzle->getBoardNode(), Player::BOARD_NODE_SCALE);
    _player->getNode()->setVisible(false);
    // The player and the puzzle each store the position, so both are set to the same spot.
    _player->setPuzzlePosition(_currentPuzzle->getPlayerStartSpot());
    _currentPuzzle->setPlayerPosition(_currentPuzzle->getPlayerStartSpot());
    // This is the state restartCurrentPuzzle goes back to.
    _player->getInventory()->saveBackupInventory(GENERATION_BACKUP);
    const bool inTutorial = StateManager::_instance && StateManager::_instance->inTutorial;
    if (_toolbox) _toolbox->resetForNewPuzzle(_currentPuzzle, _player, _currentPuzzle->getSeed(), inTutorial);
}

void GameManager::startTimer() {
    // The cast of a null puzzle is null too, so having no puzzle and having an untimed one fail
    // the same check.
    auto* timed = dynamic_cast<TimedPuzzle*>(_currentPuzzle);
    GF_CHECK_RETURN(timed, "startTimer: the current puzzle has no timer");
    timed->startTimer();
}

int GameManager::getTimeLeft() const {
    auto* timed = dynamic_cast<TimedPuzzle*>(_currentPuzzle);
    GF_CHECK_RETURN_VALUE(timed, "getTimeLeft: the current puzzle has no timer", 0);
    return timed->getTimeLeft();
}

// Null unless there are both a world map and a player.
WorldTile* GameManager::getCurrentMapTile() {
    return _worldMap && _player ? _worldMap->getTileAt(_player->getMapPosition()) : nullptr;
}

void GameManager::launchPuzzleFromMap() { GF_LOG("GameManager: launching a puzzle from the map is not built yet"); }

void GameManager::teleportToLastVisitedHaven(bool) {
    GF_LOG("GameManager: the return to the last visited haven is not built yet");
}

void GameManager::updateAllSaveData(bool) { GF_LOG("GameManager: saving the whole game is not built yet"); }
