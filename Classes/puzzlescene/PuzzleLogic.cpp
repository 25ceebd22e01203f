// The controller's set-up, its turn hooks, the board check after every turn and the currents.
#include "puzzlescene/PuzzleLogic.h"

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/state/DebugFlags.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

// With no walk under way this does not touch the hub, because stopWalking tests _walking before it
// asks for the player.
PuzzleLogic::~PuzzleLogic() { removePuzzleStatusListeners(); }

// Asked of the hub on each call and not stored, since a restart or a chained puzzle replaces the
// hub's current puzzle.
Puzzle* PuzzleLogic::puzzle() const { return _hub ? _hub->getCurrentPuzzle() : nullptr; }
Player* PuzzleLogic::player() const { return _hub ? _hub->getPlayer() : nullptr; }
// Without a player the answer is (0, 0), the same as for a player standing there, so
// isOnBoardTileWithCurrent tests player() as well.
ZelbarGridPosition PuzzleLogic::playerCell() const {
    return player() ? player()->getPuzzlePosition() : ZelbarGridPosition(0, 0);
}

// The player and the puzzle each keep the cell: the puzzle's creatures and switches read it.
void PuzzleLogic::setPlayerCell(ZelbarGridPosition cell) {
    if (player()) player()->setPuzzlePosition(cell);
    if (puzzle()) puzzle()->setPlayerPosition(cell);
}

// The hub given before may be gone by now: only the registrations are dropped here.
void PuzzleLogic::initForPuzzle(GameManager* hub) {
    // A second set-up on the same controller would otherwise register each handler again next to
    // the old one.
    removeObservers();
    _hub = hub;
    // The tutorial is cleared along with the walk, so setTutorial has an effect only when it is
    // called after this set-up.
    _walking = _firstMoveMade = _endTurnAfterWalk = _goToEntranceAfterWalk = _running = false;
    _tutorial = nullptr;
    _isTutorial = false;
    _path.clear();
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(PuzzleLogic::handleValidPiece), Notifications::PLAYER_DREW_VALID_PIECE);
    center->addObserver(this, GF_OBSERVER(PuzzleLogic::handleMoveRequest), Notifications::MOVE_PLAYER_TO_TARGET);
    center->addObserver(this, GF_OBSERVER(PuzzleLogic::handleCurrentsUpdated), Notifications::CURRENTS_UPDATED);
    center->addObserver(this, GF_OBSERVER(PuzzleLogic::handleCurrentsStartMoving),
                        Notifications::CURRENTS_START_MOVING);
    center->addObserver(this, GF_OBSERVER(PuzzleLogic::handleLateTurnEnded), Notifications::LATE_TURN_ENDED);
    center->addObserver(this, GF_OBSERVER(PuzzleLogic::handleEndPlayerTurn), Notifications::TRIGGER_END_OF_PLAYER_TURN);
    // Places the token without a walk and tells the new puzzle which cell the player is on. It
    // comes before the reachable tiles, which are worked out from that cell.
    setPlayerStartingSpot();
    updateReachableTiles();
}

// The names must match those registered in initForPuzzle: one added there and left out here would
// keep its registration after the controller is gone.
void PuzzleLogic::removeObservers() {
    auto* center = eng::NotificationCenter::getInstance();
    for (const char* name : {Notifications::PLAYER_DREW_VALID_PIECE, Notifications::MOVE_PLAYER_TO_TARGET,
                             Notifications::CURRENTS_UPDATED, Notifications::CURRENTS_START_MOVING,
                             Notifications::LATE_TURN_ENDED, Notifications::TRIGGER_END_OF_PLAYER_TURN})
        center->removeObserver(this, name);
}

// A walk under way is stopped too: its step callbacks must not reach a controller that is gone.
void PuzzleLogic::removePuzzleStatusListeners() {
    removeObservers();
    stopWalking();
}

// The controller keeps a plain pointer and does not retain it, so the owner passes null before
// letting the tutorial go, as PuzzleScreen::onExit does.
void PuzzleLogic::setTutorial(TutorialManager* tutorial) {
    _tutorial = tutorial;
    _isTutorial = tutorial != nullptr;
}

// A timed kind runs its timer in its own frame step.
void PuzzleLogic::update(float dt) {
    if (_hub) _hub->update(dt);
    // The puzzle gets no frame step until unpausePuzzle or setRunning(true) sets the flag.
    if (!_running || !puzzle()) return;
    if (auto* timed = dynamic_cast<TimedPuzzle*>(puzzle())) timed->update(dt);
    else puzzle()->update(dt);
}

// Changes both the controller's flag and the puzzle's own state. The header's setRunning changes
// the flag alone.
void PuzzleLogic::pausePuzzle() {
    _running = false;
    if (puzzle()) puzzle()->pause();
}

void PuzzleLogic::unpausePuzzle() {
    _running = true;
    if (puzzle()) puzzle()->unpause();
}

// Usually reached through TRIGGER_END_OF_PLAYER_TURN, which the end of a walk posts. The board
// check is separate and follows on LATE_TURN_ENDED.
void PuzzleLogic::endPlayerTurn() {
    if (puzzle()) puzzle()->endPlayerTurn();
}

void PuzzleLogic::updateReachableTiles() {
    // The player may stand off the board, in the entrance column, so the cell is brought onto the
    // grid before the search starts from it.
    if (puzzle()) puzzle()->calculateOpenPaths(Puzzle::constrainPositionToGrid(playerCell()));
}

// The end condition is tested first, and a puzzle that has ended skips the collision check, so a
// player who has just won is not then defeated by a creature on the same cell. The tile joints are
// refreshed in both cases.
void PuzzleLogic::puzzleBoardCheck() {
    Puzzle* current = puzzle();
    if (!current) return;
    current->checkPuzzleEndCondition();
    if (!current->hasEnded()) {
        puzzlePlayerCollisionCheck();
        updateReachableTiles();
    }
    current->updateTileJoints();
    if (DebugFlags::instantlyWinPuzzle) current->solvePuzzle();
}

// At most one defeat is reported, and a creature goes before the tile: a ghost on a rocks tile
// gives CURSED_BY_GHOST, not CARRIED_INTO_ROCKS. A player off the grid is not checked, which also
// keeps getTileAt within the board.
void PuzzleLogic::puzzlePlayerCollisionCheck() {
    Puzzle* current = puzzle();
    const ZelbarGridPosition cell = playerCell();
    if (!current || !Puzzle::isPositionOnGrid(cell)) return;
    if (PuzzleCreature* creature = current->getCreatureAtPosition(cell)) {
        current->defeatPlayer(creature->getType() == PuzzleCreature::GHOST ? PuzzleOutcome::CURSED_BY_GHOST
                                                                           : PuzzleOutcome::DEFEATED_BY_CREATURE);
        return;
    }
    PuzzleTile* tile = current->getTileAt(cell);
    if (tile->isWalkable()) return;
    current->defeatPlayer(tile->getType() == PuzzleTile::ROCKS ? PuzzleOutcome::CARRIED_INTO_ROCKS
                                                                    : PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE);
}

// --- currents ---

bool PuzzleLogic::isOnBoardTileWithCurrent(ZelbarEnums::directions* direction) const {
    // The direction is written only when the answer is true. Both callers pass an uninitialised
    // variable and must return on false without reading it.
    const ZelbarGridPosition cell = playerCell();
    if (!puzzle() || !player() || !Puzzle::isPositionOnGrid(cell)) return false;
    const PuzzleTile* tile = puzzle()->getTileAt(cell);
    if (!tile->hasCurrent()) return false;
    *direction = tile->getCurrentDirection();
    return true;
}

// The token drifts one cell with the water; the cell itself changes when the currents update.
void PuzzleLogic::onCurrentsStartMoving() {
    ZelbarEnums::directions direction;
    if (!isOnBoardTileWithCurrent(&direction)) return;
    const eng::Vec2 drift = ZelbarUtilities::directionToPoint(direction) * CELL_SIZE;
    eng::Node* token = player()->getNode();
    // The outer node jumps to its new place while the inner node starts one drift back and slides
    // over CURRENT_SLIDE_SECONDS, so the jump is not seen. For a direction of (1, 0) the drift is
    // (40, 0) and the inner node starts at (-40, 0).
    token->setPosition(token->getPosition() + drift);
    player()->moveInnerNodeFromPosition(drift * -1.0f, CURRENT_SLIDE_SECONDS);
}

// Changes the cell but not the token, which onCurrentsStartMoving has already moved. The direction
// is read again from the player's cell, so that cell must stay the same between the two
// notifications. A current that leads off the grid defeats the player and leaves the cell
// unchanged.
void PuzzleLogic::onCurrentsUpdated() {
    ZelbarEnums::directions direction;
    if (!isOnBoardTileWithCurrent(&direction)) return;
    const ZelbarGridPosition next = playerCell().getAdjacentPuzzlePosition(direction);
    if (Puzzle::isPositionOnGrid(next)) setPlayerCell(next);
    else puzzle()->defeatPlayer(PuzzleOutcome::WASHED_AWAY);
}

void PuzzleLogic::setPieceWithoutDrawing(TetrisPiece* piece, const std::vector<PuzzleCreature*>& creatures) {
    eng::printOut("%s", SET_WITHOUT_DRAWING);
    if (!_hub || !_hub->getToolbox()) return;
    _hub->getToolbox()->setPieceWithoutDrawing(piece, _hub->copyOfBoard(), creatures);
}
