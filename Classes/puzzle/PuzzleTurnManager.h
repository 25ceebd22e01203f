// The turn cycle of one puzzle: five turns make a phase (player, creatures, three component
// turns), each announced by notifications that every board piece listens to.
//
// Posts are synchronous. A turn ended from inside a receiver of another turn post (a creature
// turn with nothing on the board ends as soon as it starts) waits until that post has reached
// all its receivers, so every receiver of "Turn Ended" runs before any receiver of
// "Late Turn Ended", and those before the next "Turn Started".
#pragma once

#include <string>

#include "engine/base/Ref.h"

class PuzzleTurnManager : public eng::Ref {
public:
    enum PuzzleTurn { Player = 0, Golem = 1, Component_P1 = 2, Component_P2 = 3, Component_P3 = 4 };
    static constexpr int TURNS_PER_PHASE = 5;
    static constexpr int NO_TURN = TURNS_PER_PHASE;  // before the first turn
    static constexpr int NO_PHASE = -1;

    // Read by every board piece; reset when a turn manager is made.
    static int _currentTurn;
    static int _currentPhase;

    PuzzleTurnManager();
    ~PuzzleTurnManager() override;

    // Turn Player of phase 0: "Phase Started", then "Turn Started".
    void beginFirstTurn();
    // "Turn Ended", "Late Turn Ended", the next turn (or the same one for a pending bonus
    // turn; a new phase after the last component turn, with "Phase Started"), "Turn Started".
    void advanceTurn();
    void endTurn();
    // Logs a failed check when the current turn is not `expected`, then advances all the same.
    void endTurn(PuzzleTurn expected);
    void addBonusTurn();
    void skipTurn() {}
    int getPendingBonusTurns() const { return _pendingBonusTurns; }
    // The owner is going away: nothing more is posted, not even what is waiting.
    void stop();

    static std::string getTurnName(int turn);

private:
    void onAddBonusTurn(eng::Ref*);
    void runWaitingAdvances();
    void stepToNextTurn();

    int _pendingBonusTurns = 0;
    int _waitingAdvances = 0;  // asked for while a turn post was still being delivered
    bool _posting = false;
    bool _stopped = false;
};
