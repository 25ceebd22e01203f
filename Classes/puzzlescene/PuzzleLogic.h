// The puzzle controller, between the puzzle scene (which holds one) and the running puzzle that
// the game hub owns: it walks the player's token on the board, checks the board after every
// turn, carries the player along currents, and when the puzzle is over works out the experience
// and resolves the outcome into the world (spoils, inventory backups, progress, the map tile,
// chained puzzles, story triggers and the next scene).
//
// Files: PuzzleLogic.cpp (set-up, turns, the board check, currents), PuzzleLogicMoves.cpp
// (taps, walking and the entrance), PuzzleLogicOutcome.cpp (experience and the resolution).
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "frame/values/ZelbarCapsule.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"

namespace eng {
class Node;
}
class GameManager;
class Player;
class Puzzle;
class PuzzleCreature;
class TetrisPiece;
class TutorialManager;

class PuzzleLogic : public eng::Ref {
public:
    static constexpr float STEP_SECONDS = 0.1f;
    static constexpr float CELL_SIZE = 40;
    static constexpr float TOKEN_OFFSET_X = 20;  // the token stands this far right of a cell's point
    static constexpr float TOUCH_EDGE_MARGIN = 40;
    // The entrance area: a strip left of the entrance cell, level with it.
    static constexpr float ENTRANCE_AREA_LEFT = 200;
    static constexpr float ENTRANCE_AREA_WIDTH_FROM_ENTRANCE = 160;  // standing in the entrance column
    static constexpr float ENTRANCE_AREA_WIDTH_FROM_BOARD = 190;     // standing on the board
    static constexpr float ENTRANCE_AREA_HEIGHT = 40;
    static constexpr float CURRENT_SLIDE_SECONDS = 0.5f;
    static constexpr float MAP_FADE_SECONDS = 0.3f;
    static constexpr float PUZZLE_FADE_SECONDS = 0;
    static constexpr const char* MOVE_EVENT = "event:/FX_Puzzle/FX_PuzzleMoveSpace";
    static constexpr const char* ALREADY_MOVING = "ERROR: Tried to move when the player was already moving\n";
    static constexpr const char* SET_WITHOUT_DRAWING = "is it being called??\n";

    PuzzleLogic() = default;
    ~PuzzleLogic() override;
    PuzzleLogic(const PuzzleLogic&) = delete;
    PuzzleLogic& operator=(const PuzzleLogic&) = delete;

    // --- life ---
    void initForPuzzle(GameManager* hub);
    void removePuzzleStatusListeners();
    void update(float dt);
    void pausePuzzle();
    void unpausePuzzle();
    void setTutorial(TutorialManager* tutorial);

    // --- turns ---
    void endPlayerTurn();
    void puzzleBoardCheck();
    void onLateTurnEnded() { puzzleBoardCheck(); }
    void puzzlePlayerCollisionCheck();
    void onCurrentsStartMoving();
    void onCurrentsUpdated();
    void onPlayerDrawValidPiece() {}

    // --- moving the token ---
    void tryToMovePlayer(ZelbarCapsule<eng::Vec2*>* capsule);
    // Whether the touch at the point (in the board's space) moved the player.
    bool movePlayer(const eng::Vec2& point);
    void movePlayerOneStep(ZelbarGridPosition cell, float seconds, bool endTurnAfter);
    // The cells to walk, the next step last.
    void movePlayerAlongPath(const std::vector<ZelbarGridPosition>& path);
    bool movePlayerToEntrance(ZelbarGridPosition from, ZelbarGridPosition entranceCell, bool arrived);
    void setPlayerStartingSpot();
    void updateReachableTiles();
    virtual void onOneStepMoveFinished(eng::Node* node);
    virtual void onFinishedMoving();

    // --- the end ---
    void onEndPuzzleOverlay();
    void resolveEndOfPuzzle();
    void setPieceWithoutDrawing(TetrisPiece* piece, const std::vector<PuzzleCreature*>& creatures);

    bool isWalking() const { return _walking; }
    bool isRunning() const { return _running; }
    // The puzzle scene sets it straight when a start is skipped and clears it at the end.
    void setRunning(bool running) { _running = running; }
    bool isFirstMoveMade() const { return _firstMoveMade; }
    bool willGoToEntrance() const { return _goToEntranceAfterWalk; }
    const std::vector<ZelbarGridPosition>& getRemainingPath() const { return _path; }
    const eng::Vec2& getLastTouchPoint() const { return _lastTouchPoint; }
    TutorialManager* getTutorial() const { return _tutorial; }
    bool isTutorial() const { return _isTutorial; }

private:
    void handleMoveRequest(eng::Ref* capsule) { tryToMovePlayer(static_cast<ZelbarCapsule<eng::Vec2*>*>(capsule)); }
    void handleCurrentsUpdated(eng::Ref*) { onCurrentsUpdated(); }
    void handleCurrentsStartMoving(eng::Ref*) { onCurrentsStartMoving(); }
    void handleLateTurnEnded(eng::Ref*) { onLateTurnEnded(); }
    void handleEndPlayerTurn(eng::Ref*) { endPlayerTurn(); }
    void handleValidPiece(eng::Ref*) { onPlayerDrawValidPiece(); }

    void removeObservers();
    Puzzle* puzzle() const;
    Player* player() const;
    ZelbarGridPosition playerCell() const;
    void setPlayerCell(ZelbarGridPosition cell);
    // The board cell right of the start spot.
    ZelbarGridPosition entranceCell() const;
    bool isInEntranceArea(const eng::Vec2& point, float width) const;
    static eng::Vec2 tokenPoint(ZelbarGridPosition cell);
    void takeNextStep();
    void stopWalking();
    bool isOnBoardTileWithCurrent(ZelbarEnums::directions* direction) const;

    GameManager* _hub = nullptr;  // not owned
    eng::Vec2 _lastTouchPoint;
    bool _walking = false;
    bool _firstMoveMade = false;
    bool _endTurnAfterWalk = false;
    bool _goToEntranceAfterWalk = false;
    bool _running = false;
    TutorialManager* _tutorial = nullptr;
    bool _isTutorial = false;
    std::vector<ZelbarGridPosition> _path;  // the next step last
};
