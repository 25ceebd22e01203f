// The controller's moves: a tap on the board, the walk along the path search one step at a
// time, and the way out through the entrance.
#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/grid/Pathfinder.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "puzzle/Puzzle.h"
#include "puzzlescene/PuzzleLogic.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/popins/PuzzlePopInManager.h"

namespace {

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

bool isInEntranceColumn(ZelbarGridPosition cell) { return cell.x == Player::BOARD_ENTRANCE_COLUMN; }

// The player's cell with negative coordinates raised to 0.
ZelbarGridPosition clampedToBoardStart(ZelbarGridPosition cell) { return {std::max(0, cell.x), std::max(0, cell.y)}; }

// Without an audio manager the cue is dropped and the move goes on.
void playVoice(AudioManager::plyrSfx cue) {
    if (AudioManager* audio = AudioStatic::manager()) audio->playPlayerSfx(cue);
}

}  // namespace

eng::Vec2 PuzzleLogic::tokenPoint(ZelbarGridPosition cell) {
    return ZelbarUtilities::puzzlePositionToPoint(cell) + eng::Vec2(TOKEN_OFFSET_X, 0);
}

// A start spot of (-1, 3) gives the entrance cell (0, 3). With no puzzle the result is (0, 0).
ZelbarGridPosition PuzzleLogic::entranceCell() const {
    const ZelbarGridPosition start = puzzle() ? puzzle()->getPlayerStartSpot() : ZelbarGridPosition(-1, 0);
    return {start.x + 1, start.y};
}

// The area is a rectangle with its edges included. With the entrance cell's point at x 300 it
// starts at 100 and ends at 260 for the width used from the entrance column, or at 290 for the
// width used from the board.
bool PuzzleLogic::isInEntranceArea(const eng::Vec2& point, float width) const {
    const eng::Vec2 corner = ZelbarUtilities::puzzlePositionToPoint(entranceCell());
    const float left = corner.x - ENTRANCE_AREA_LEFT;
    return point.x >= left && point.x <= left + width && point.y >= corner.y &&
           point.y <= corner.y + ENTRANCE_AREA_HEIGHT;
}

// --- a tap ---

void PuzzleLogic::tryToMovePlayer(ZelbarCapsule<eng::Vec2*>* capsule) {
    if (!capsule || !capsule->getValue() || !player()) return;
    // True means the tap was answered, by a walk that has begun or by the entrance. False covers a
    // tap out of turn, during a walk, or with no way to the tile, and each of these shakes the
    // token.
    if (movePlayer(*capsule->getValue())) {
        if (AudioManager* audio = AudioStatic::manager()) {
            if (!audio->isPlaying(AudioManager::FX_PuzzleMoveSpace)) audio->startEvent(AudioManager::FX_PuzzleMoveSpace);
            // Only the end of a walk stops the step sound; an answer at the entrance walks nowhere.
            if (!_walking) audio->stopEventImmediate(AudioManager::FX_PuzzleMoveSpace);
        }
        playVoice(AudioManager::MOVE_YES);
        // Posted as the walk starts, not when it ends: the steps run on in the token's actions,
        // and the end of the turn is posted by onFinishedMoving.
        post(Notifications::PLAYER_ACTION_ENDED);
    } else {
        player()->playShakeAnimation();
        playVoice(AudioManager::MOVE_NO);
    }
}

// Finds the tile under the tap, searches a path to it and starts the walk, or hands the tap to the
// entrance. The checks that refuse a tap for the wrong turn or a walk under way come first, so
// such a tap changes nothing here.
bool PuzzleLogic::movePlayer(const eng::Vec2& point) {
    Puzzle* current = puzzle();
    if (!current || !player()) return false;
    if (PuzzleTurnManager::_currentTurn != PuzzleTurnManager::Player) return false;
    if (_walking) {
        eng::printOut("%s", ALREADY_MOVING);
        return false;
    }
    const ZelbarTileGrid board = _hub->copyOfBoard();
    const ZelbarGridPosition here = playerCell();
    auto* touched = static_cast<PuzzleTile*>(CollisionDetection::hitTile(point, board, TOUCH_EDGE_MARGIN));
    if (!touched) {
        // A tap beside the board counts only for a player still in the entrance column. It passes
        // arrived as false, so it asks about running away even where leaving would win the puzzle.
        if (current->hasEntranceVisuals() && isInEntranceColumn(here) &&
            isInEntranceArea(point, ENTRANCE_AREA_WIDTH_FROM_ENTRANCE))
            return movePlayerToEntrance(here, entranceCell(), false);
        return false;
    }
    _lastTouchPoint = point;
    // The search needs a cell on the board, so from an entrance column at -1 in row 3 it starts at
    // (0, 3).
    const ZelbarGridPosition start = clampedToBoardStart(here);
    // The only way in is the first cell of the player's own row. If that cell is blocked the tap
    // is refused before any path is searched.
    if (isInEntranceColumn(here) && !current->isTileWalkableAt({0, here.y})) return false;
    if (!_firstMoveMade) {
        _firstMoveMade = true;
        player()->stopShrinkingAndGrowingNode();
    }
    const ZelbarGridPosition target = touched->gridPosition;
    // The search has to run before the destination is chosen, because it leaves the
    // previousPosition read below on the tile, and the tile must come from the same board that is
    // searched.
    if (!Pathfinder::isAPath(start, target, board, false)) return false;
    // An unwalkable tile is reached from the cell the search came to it from.
    const ZelbarGridPosition destination = touched->isWalkable() ? target : touched->previousPosition;
    const bool towardsEntrance = current->hasEntranceVisuals() && target == entranceCell() &&
                                 isInEntranceArea(point, ENTRANCE_AREA_WIDTH_FROM_BOARD);
    // There is nothing to walk on the board itself. From the entrance column in row 3, a tap on
    // (0, 3) is one step onto that cell. On the board, a tap that ends on the player's own cell is
    // answered only when it points at the entrance.
    if (destination == start) {
        if (isInEntranceColumn(here)) {
            movePlayerOneStep({0, here.y}, STEP_SECONDS, true);
            return true;
        }
        return towardsEntrance && movePlayerToEntrance(here, entranceCell(), true);
    }
    // The path is searched from the first board cell and not from the entrance column, so that
    // cell is marked as passed here.
    if (isInEntranceColumn(here)) current->getTileAt(start)->onPassed();
    movePlayerAlongPath(Pathfinder::reverseShortestPath(start, destination, board));
    // Written for each walk, true or false, so that a wish to leave from an earlier walk does not
    // carry over. onFinishedMoving reads it.
    _goToEntranceAfterWalk = towardsEntrance;
    return true;
}

// Leaving through the entrance ends the puzzle where the kind wins that way; elsewhere the scene
// asks whether to run away. Either is an answer to the tap, so it counts as a move.
bool PuzzleLogic::movePlayerToEntrance(ZelbarGridPosition, ZelbarGridPosition, bool arrived) {
    Puzzle* current = puzzle();
    if (current && current->winsPuzzleOnExitFromStart() && arrived) {
        // The entrance is announced before the turn ends, the same order as in onFinishedMoving.
        post(Notifications::ENTRANCE_REACHED);
        post(Notifications::TRIGGER_END_OF_PLAYER_TURN);
    } else {
        post(Notifications::RUN_AWAY_BUTTON_TAPPED);
    }
    return true;
}

// --- the walk ---

void PuzzleLogic::setPlayerStartingSpot() { movePlayerOneStep(playerCell(), 0, false); }

// The steps are taken from the back: {(3, 0), (2, 0), (1, 0)} walks to (1, 0) first. An empty path
// starts no walk, so no step callback comes and no turn ends.
void PuzzleLogic::movePlayerAlongPath(const std::vector<ZelbarGridPosition>& path) {
    _path = path;
    if (_path.empty()) return;
    _walking = true;
    takeNextStep();
}

// The path must not be empty, which both callers check. The step is removed before it is walked,
// so that an empty path in the callback means the last step is done.
void PuzzleLogic::takeNextStep() {
    const ZelbarGridPosition next = _path.back();
    _path.pop_back();
    movePlayerOneStep(next, STEP_SECONDS, true);
}

void PuzzleLogic::movePlayerOneStep(ZelbarGridPosition cell, float seconds, bool endTurnAfter) {
    Player* token = player();
    if (!token) return;
    // Taken before setPlayerCell, because playerCell gives the new cell afterwards.
    const eng::Vec2 from = tokenPoint(playerCell());
    setPlayerCell(cell);
    const eng::Vec2 to = tokenPoint(cell);
    token->setNodePosition(to);
    // With no duration the token is only placed: no slide, no callback and no end of turn.
    // setPlayerStartingSpot relies on this.
    if (seconds <= 0) return;
    _walking = true;
    _endTurnAfterWalk = endTurnAfter;
    // The cell and the outer node are already at the target. Only the inner node slides, from the
    // old place relative to the new one, and its callback leads to the next step.
    token->moveInnerNodeFromPosition(from - to, seconds,
                                     eng::CallFuncN::create(this, GF_CALL_N(PuzzleLogic::onOneStepMoveFinished)));
}

// Cells along the way get onPassed, but the last one does not: a walk over three cells marks the
// first two, and the third goes to onFinishedMoving, which collects its item.
void PuzzleLogic::onOneStepMoveFinished(eng::Node*) {
    if (_path.empty()) {
        onFinishedMoving();
        return;
    }
    if (puzzle() && Puzzle::isPositionOnGrid(playerCell())) puzzle()->getTileAt(playerCell())->onPassed();
    takeNextStep();
}

void PuzzleLogic::onFinishedMoving() {
    // Cleared before anything is posted, so that a listener that asks finds no walk under way.
    _walking = false;
    Puzzle* current = puzzle();
    if (current && Puzzle::isPositionOnGrid(playerCell())) {
        if (Item* found = current->getTileAt(playerCell())->collectReachedItem()) {
            player()->getInventory()->collect(found);
            if (current->getPopInManager()) current->getPopInManager()->createItemPopIn(found);
        }
    }
    AudioStatic::stopEventImmediate(AudioManager::FX_PuzzleMoveSpace);
    // The flag is cleared before the post. The end of the turn comes after the entrance or
    // run-away notification, so a listener hears of the exit first.
    if (_goToEntranceAfterWalk) {
        _goToEntranceAfterWalk = false;
        post(current && current->winsPuzzleOnExitFromStart() ? Notifications::ENTRANCE_REACHED
                                                               : Notifications::RUN_AWAY_BUTTON_TAPPED);
    }
    if (_endTurnAfterWalk) {
        _endTurnAfterWalk = false;
        post(Notifications::TRIGGER_END_OF_PLAYER_TURN);
    }
}

void PuzzleLogic::stopWalking() {
    // Stopping the inner node's actions also drops the step callback, so onFinishedMoving does not
    // run and the walk's state has to be cleared here. The cell and the outer node already stand
    // at the step's target.
    if (_walking && player() && player()->getInnerNode()) player()->getInnerNode()->stopAllActions();
    _walking = false;
    _path.clear();
}
