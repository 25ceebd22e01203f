// The in-puzzle tutorial. So far only what the board input and the puzzle scene call: its count
// of moves on the current tutorial board, its creation, the choice of flow, the next message
// and its per-frame step. The flows and their messages grow here with the tutorial's own work.
#pragma once

#include "frame/vocabulary/AuthoredPuzzle.h"

class GameManager;

class TutorialManager {
public:
    // Reset by the puzzle scene when a tutorial starts.
    static int numMoves;

    explicit TutorialManager(GameManager* hub) : _hub(hub) {}
    virtual ~TutorialManager() = default;

    virtual void chooseTutorialFlow(AuthoredPuzzle::Type board) {}
    virtual void triggerNextTutorialMessage() {}
    virtual void update(float dt) {}

protected:
    GameManager* _hub;  // not owned
};
