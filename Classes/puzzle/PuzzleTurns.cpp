// Puzzle: what each turn does on the board, the end of the player's turn with its switches,
// the per-frame step and the ending.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/schedule/Scheduler.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/values/Notifications.h"
#include "puzzle/Puzzle.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzle/creatures/PuzzleProjectile.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"

namespace {

constexpr const char* SWITCH_UNLOCK_EVENT = "event:/FX_Puzzle/FX_PillarUnlock";

bool isComponentTurn(int turn) {
    return turn >= PuzzleTurnManager::Component_P1 && turn <= PuzzleTurnManager::Component_P3;
}

}  // namespace

// --- turn starts ---

void Puzzle::onTurnStarted() {
    if (_ended) return;
    switch (PuzzleTurnManager::_currentTurn) {
        case PuzzleTurnManager::Player:
            for (PuzzleCreature* creature : std::vector<PuzzleCreature*>(_creatures)) creature->updateStatusEffects();
            break;  // the player's move comes from the controller
        case PuzzleTurnManager::Golem:
            startCreatureTurn();
            break;
        default:
            if (isComponentTurn(PuzzleTurnManager::_currentTurn)) startComponentTurn();
            break;
    }
}

// Each creature moves toward the player; the turn waits a share of the longest move, and for
// every projectile to land.
void Puzzle::startCreatureTurn() {
    if (!_creatures.empty()) {
        float longestMove = 0;
        for (PuzzleCreature* creature : std::vector<PuzzleCreature*>(_creatures)) {
            const ZelbarGridPosition before = creature->getGridPosition();
            creature->turnUpdate(getPlayerPosition());
            if (!(creature->getGridPosition() == before)) longestMove = PuzzleCreature::MOVE_SECONDS;
        }
        _creaturesMoving = true;
        eng::Director::getInstance()->getScheduler()->schedule(GF_TIMER(Puzzle::onCreaturesStoppedMoving), this, 0,
                                                               0, longestMove * CREATURE_MOVE_WAIT_SHARE, false);
    }
    endTurnIfDone();
}

void Puzzle::onCreaturesStoppedMoving(float) { _creaturesMoving = false; }

void Puzzle::startComponentTurn() {
    const int turn = PuzzleTurnManager::_currentTurn;
    std::vector<PuzzleComponent*> acting;
    for (PuzzleComponent* component : getComponents())
        if (component->getTurn() == turn) acting.push_back(component);
    for (PuzzleComponent* component : acting) component->turnUpdate();
    for (PuzzleComponent* component : acting) component->postTurnUpdate();
    endTurnIfDone();
}

bool Puzzle::isComponentTurnFinished() {
    const int turn = PuzzleTurnManager::_currentTurn;
    GF_CHECK_RETURN_VALUE(isComponentTurn(turn), "It's not a component turn right now!", false);
    for (PuzzleComponent* component : getComponents())
        if (component->getTurn() == turn && !component->finishedUpdating()) return false;
    return true;
}

// Run at a turn's start and then every frame: ends the creatures' or a component turn once
// everything in it has finished.
void Puzzle::endTurnIfDone() {
    if (_ended || !_turnManager) return;
    const int turn = PuzzleTurnManager::_currentTurn;
    if (turn == PuzzleTurnManager::Golem) {
        if (!_creaturesMoving && _projectiles.empty()) _turnManager->endTurn(PuzzleTurnManager::Golem);
    } else if (isComponentTurn(turn)) {
        if (isComponentTurnFinished()) _turnManager->endTurn(PuzzleTurnManager::PuzzleTurn(turn));
    }
}

// --- the player's turn ends ---

void Puzzle::endPlayerTurn() {
    ++_turnsTaken;
    for (auto& column : _tiles)
        for (PuzzleTile* tile : column) tile->onPlayerTurnCompleted();
    checkSwitchActivation();
    onPlayerTurnEnded();
    if (_turnManager) _turnManager->endTurn(PuzzleTurnManager::Player);
}

// A switch is lit the first time the player ends a turn on it (with its sound); standing on it
// again repeats the activation without the sound.
void Puzzle::checkSwitchActivation() {
    const ZelbarGridPosition player = getPlayerPosition();
    for (size_t index = 0; index < _switches.size(); ++index) {
        Switch& lock = _switches[index];
        if (!(lock.cell == player)) continue;
        if (!lock.lit) {
            AudioStatic::startEvent(SWITCH_UNLOCK_EVENT);
            lock.lit = true;
        }
        getTileAt(lock.cell)->activateTileSpecial(true, false);
        onSwitchActivated(int(index));
    }
    const bool allLit = std::all_of(_switches.begin(), _switches.end(), [](const Switch& s) { return s.lit; });
    if (allLit) onAllSwitchesActivated();
}

void Puzzle::onAllSwitchesActivated() { openAllGates(); }

void Puzzle::toggleGates(bool open) {
    for (PuzzleTile* gate : getTilesOfType(PuzzleTile::GATE))
        if (gate->isGateClosed() == open) gate->activateTileSpecial(true, false);
}

void Puzzle::openAllGates() { toggleGates(true); }

void Puzzle::closeAllGates() { toggleGates(false); }

// --- every frame ---

void Puzzle::update(float dt) {
    for (auto& column : _tiles)
        for (PuzzleTile* tile : column) tile->update(dt);
    if (_popInManager) _popInManager->update(dt);
    for (PuzzleComponent* component : getComponents()) component->update(dt);
    if (PuzzleTurnManager::_currentTurn == PuzzleTurnManager::Golem) updateProjectiles(dt);
    endTurnIfDone();
}

// Last first, so a finished projectile can leave the list as it goes.
void Puzzle::updateProjectiles(float dt) {
    bool boardChanged = false;
    for (size_t i = _projectiles.size(); i-- > 0;) {
        PuzzleProjectile& projectile = *_projectiles[i];
        projectile.update(dt, _tiles);
        boardChanged = boardChanged || projectile.movedThisFrame;
        if (projectile.isFinished) _projectiles.erase(_projectiles.begin() + long(i));
    }
    if (boardChanged) updateTileJoints();
}

// --- the ending ---

void Puzzle::solvePuzzle() {
    _outcome.setDefaultSolved();
    endPuzzle(true);
}

// The scene goes straight to the resolution: no overlay is announced.
void Puzzle::retreatFromPuzzle() {
    _outcome.setDefaultRetreated();
    endPuzzle(false);
}

void Puzzle::defeatPlayer(PuzzleOutcome::CauseOfDefeat cause) {
    if (_defeated) return;
    _defeated = true;
    _outcome.causeOfDefeat = cause;
    const ZelbarGridPosition player = getPlayerPosition();
    if (isPositionOnGrid(player)) _outcome.tileTypeUnderPlayer = getTileAt(player)->getType();
    _outcome.setDefaultDefeated();
    endPuzzle(true);
}

void Puzzle::endPuzzle(bool notify) {
    _ended = true;
    static const char* const RESULTS[] = {"solved", "retreated", "defeated"};
    eng::log("Puzzle ended (%s)%s%s", RESULTS[_outcome.result], outcomeMessage.empty() ? "" : ": ",
             outcomeMessage.c_str());
    if (!notify) return;
    const bool defeated = _outcome.result == PuzzleOutcome::DEFEATED;
    eng::NotificationCenter::getInstance()->postNotification(
        defeated ? Notifications::LAUNCH_DEFEAT_OVERLAY : Notifications::LAUNCH_END_PUZZLE_OVERLAY);
}
