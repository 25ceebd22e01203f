// The puzzle controller. So far what the board input and the puzzle scene call on it: set-up
// for a puzzle, the per-frame step and its running flag, pausing, the experience at the end and
// the tutorial hand-over; the turn logic, moves and the resolution of the outcome grow here
// with the controller's own work.
#pragma once

#include <vector>

class GameManager;
class PuzzleCreature;
class TetrisPiece;
class TutorialManager;

class PuzzleLogic {
public:
    // Has the toolbox place a held piece on the board without a drawing.
    void setPieceWithoutDrawing(TetrisPiece* piece, const std::vector<PuzzleCreature*>& creatures);

    // Stores the hub, clears the flags and the tutorial, puts the player's token on its cell at
    // once and floods the reachable tiles.
    void initForPuzzle(GameManager* hub);
    void removePuzzleStatusListeners() {}
    // The hub's per-frame update, then, while running, the puzzle's.
    void update(float dt);
    // Clear / set the running flag and pause / unpause the puzzle.
    void pausePuzzle();
    void unpausePuzzle();
    bool isRunning() const { return _running; }
    void setRunning(bool running) { _running = running; }
    // Hides the pop-ins and has the player work out the puzzle's experience.
    void onEndPuzzleOverlay();
    // The outcome into the world and the change of scene.
    void resolveEndOfPuzzle();
    void setTutorial(TutorialManager* tutorial) { _tutorial = tutorial; }
    TutorialManager* getTutorial() const { return _tutorial; }

    // The token stands this far right of its cell's point.
    static constexpr float TOKEN_OFFSET_X = 20;

private:
    GameManager* _hub = nullptr;  // not owned
    TutorialManager* _tutorial = nullptr;  // the scene's
    bool _running = false;
};
