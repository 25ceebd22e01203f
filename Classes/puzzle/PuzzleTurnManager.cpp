// The turn cycle: notification order, bonus turns and phases.
#include "puzzle/PuzzleTurnManager.h"

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/kit/RefHolder.h"
#include "frame/kit/SingleInstance.h"
#include "frame/values/Notifications.h"

// Steps a puzzle from turn to turn and announces each step with synchronous posts. An advance is
// first counted, then carried out by the outermost call on the stack, so a receiver that ends a
// turn during a post adds to the count and does not nest a second sequence. The current turn and
// phase are static, shared with the code that reads them during those posts.
GF_STATE_DEFINE(PuzzleTurnManager, _currentTurn, PuzzleTurnManager::NO_TURN);
GF_STATE_DEFINE(PuzzleTurnManager, _currentPhase, PuzzleTurnManager::NO_PHASE);

namespace {

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

constexpr const char* TURN_NAMES[PuzzleTurnManager::TURNS_PER_PHASE] = {"Player", "Golem", "Component_P1",
                                                                        "Component_P2", "Component_P3"};

}  // namespace

PuzzleTurnManager::PuzzleTurnManager() {
    _currentTurn = NO_TURN;
    _currentPhase = NO_PHASE;
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(PuzzleTurnManager::onAddBonusTurn),
                                                        Notifications::ADD_BONUS_TURN);
}

PuzzleTurnManager::~PuzzleTurnManager() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

void PuzzleTurnManager::beginFirstTurn() {
    if (_stopped) return;
    // A receiver may release the last reference to this manager during a post, yet members are
    // read afterwards.
    kit::KeepAlive<PuzzleTurnManager> alive(this);
    // When called from inside another post, the loop already running keeps control of _posting and
    // of the waiting advances.
    const bool outermost = !_posting;
    _posting = true;
    _currentTurn = Player;
    _currentPhase = 0;
    post(Notifications::PHASE_STARTED);
    post(Notifications::TURN_STARTED);
    if (outermost) runWaitingAdvances();
}

void PuzzleTurnManager::advanceTurn() {
    if (_stopped) return;
    // Counted before the check below, so two requests made during one post give two full advances.
    ++_waitingAdvances;
    if (_posting) return;  // the delivery under way finishes first; the loop below picks it up
    kit::KeepAlive<PuzzleTurnManager> alive(this);
    _posting = true;
    runWaitingAdvances();
}

// Runs the advances asked for so far, one whole advance at a time; the caller set _posting.
void PuzzleTurnManager::runWaitingAdvances() {
    while (_waitingAdvances > 0 && !_stopped) {
        --_waitingAdvances;
        post(Notifications::TURN_ENDED);
        // Checked after each post because a receiver may have called stop().
        if (_stopped) break;
        post(Notifications::LATE_TURN_ENDED);
        if (_stopped) break;
        stepToNextTurn();
        if (_stopped) break;
        post(Notifications::TURN_STARTED);
    }
    _posting = false;
}

// A bonus turn leaves turn and phase alone. Otherwise, after Component_P3 (4) the increment gives
// 5, so the turn wraps to Player and the phase rises by one. Both are set before the post, so
// receivers read the new values.
void PuzzleTurnManager::stepToNextTurn() {
    if (_pendingBonusTurns > 0) {
        --_pendingBonusTurns;  // the same turn again
        return;
    }
    ++_currentTurn;
    if (_currentTurn >= TURNS_PER_PHASE) {
        ++_currentPhase;
        _currentTurn = Player;
        post(Notifications::PHASE_STARTED);
    }
}

void PuzzleTurnManager::endTurn() { advanceTurn(); }

void PuzzleTurnManager::endTurn(PuzzleTurn expected) {
    GF_ASSERT(_currentTurn == expected, "It's not the turn you think it is!!!");
    advanceTurn();
}

void PuzzleTurnManager::addBonusTurn() { ++_pendingBonusTurns; }

void PuzzleTurnManager::onAddBonusTurn(eng::Ref*) { addBonusTurn(); }

void PuzzleTurnManager::stop() {
    _stopped = true;
    _waitingAdvances = 0;
}

std::string PuzzleTurnManager::getTurnName(int turn) {
    // NO_TURN (5) also falls outside the table and gives an empty name.
    if (turn < 0 || turn >= TURNS_PER_PHASE) return "";
    return TURN_NAMES[turn];
}
