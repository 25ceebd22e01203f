// The controller's set-up, per-frame step, pausing and end-of-puzzle experience.
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/grid/Pathfinder.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/GameManager.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleLogic.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

namespace {

// Lets the callers make one null test: a puzzle returned here also proves that the hub exists.
Puzzle* currentPuzzle(GameManager* hub) { return hub ? hub->getCurrentPuzzle() : nullptr; }

}  // namespace

// The state is reset before the null test, so the controller is left stopped even when the puzzle
// or the player is missing. Only unpausePuzzle starts it running.
void PuzzleLogic::initForPuzzle(GameManager* hub) {
    _hub = hub;
    _running = false;
    _tutorial = nullptr;
    Puzzle* puzzle = currentPuzzle(hub);
    Player* player = hub ? hub->getPlayer() : nullptr;
    if (!puzzle || !player) return;
    const ZelbarGridPosition cell = player->getPuzzlePosition();
    player->setNodePosition(ZelbarUtilities::puzzlePositionToPoint(cell) + eng::Vec2(TOKEN_OFFSET_X, 0));
    // The token is drawn at the player's real cell, which may lie outside the board, while the
    // path search needs a start on it and so gets the nearest board cell.
    Pathfinder::setReachable(Puzzle::constrainPositionToGrid(cell), hub->copyOfBoard());
}

void PuzzleLogic::update(float dt) {
    // The hub gets its step before the running test, so it goes on updating while the puzzle is
    // paused.
    if (_hub) _hub->update(dt);
    if (!_running) return;
    Puzzle* puzzle = currentPuzzle(_hub);
    if (!puzzle) return;
    // The timed kinds count their clock in their own step.
    if (auto* timed = dynamic_cast<TimedPuzzle*>(puzzle)) {
        timed->update(dt);
    } else {
        puzzle->update(dt);
    }
}

void PuzzleLogic::pausePuzzle() {
    _running = false;
    if (Puzzle* puzzle = currentPuzzle(_hub)) puzzle->pause();
}

void PuzzleLogic::unpausePuzzle() {
    _running = true;
    if (Puzzle* puzzle = currentPuzzle(_hub)) puzzle->unpause();
}

void PuzzleLogic::onEndPuzzleOverlay() {
    Puzzle* puzzle = currentPuzzle(_hub);
    if (!puzzle) return;
    // Pop-ins are hidden before the player is looked up, so they go even when there is no player
    // to receive experience.
    if (PuzzlePopInManager* popIns = puzzle->getPopInManager()) popIns->hideAllPopIns();
    Player* player = _hub->getPlayer();
    PuzzleToolbox* toolbox = _hub->getToolbox();
    if (!player) return;
    // A missing toolbox counts as no pieces left.
    player->calculateXpCollectedFromPuzzle(toolbox ? toolbox->getPiecesLeft() : 0, puzzle->getHousesLost(),
                                           puzzle->getPuzzleType(), puzzle->getDifficulty());
}

void PuzzleLogic::resolveEndOfPuzzle() {
    eng::log("PuzzleLogic: the outcome of the puzzle is not resolved yet (the controller's resolution is not built)");
}
