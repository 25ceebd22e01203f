// Walking on the map: a tap on a tile, one-cell steps, walks along a path, stopping a walk, and
// what is checked when a movement ends.
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "story/StoryDirectorInterface.h"
#include "world/camera/Camera.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

// Moves the player over the map one cell at a time and decides what follows when the movement
// ends. A tap enters at movePlayerToTile, which starts a single step, a step that leads off the
// map, or a walk that takes its cells from _walkPath. Each step ends in onPlayerReachMapPosition,
// which either starts the next step of the path or goes on to finishMovement. Three members carry
// the state between these calls: _moving during a step, _walkingAlongPath during a walk, and
// _exitPending from the tap until the exit notification is posted.
bool isStoryEventInProgress() {
    return StoryDirectorInterface::_instance && StoryDirectorInterface::_instance->isStoryEventInProgress();
}

void playPlayerVoice(int cue) {
    if (AudioManager* audio = AudioStatic::manager()) audio->playPlayerSfx(cue);
}

}  // namespace

eng::Vec2 GameManager::playerPointForCell(ZelbarGridPosition cell) {
    return ZelbarUtilities::mapPositionToPoint(cell) + eng::Vec2(PLAYER_NODE_OFFSET_X, 0);
}

// A step that keeps x has its duration scaled by HORIZONTAL_STEP_FACTOR; a step that changes x
// takes the given duration unchanged.
float GameManager::stepDuration(ZelbarGridPosition from, ZelbarGridPosition to, float duration) {
    return to.x == from.x ? duration * HORIZONTAL_STEP_FACTOR : duration;
}

WorldTile* GameManager::getCurrentMapTile() const {
    return _worldMap && _player ? _worldMap->getTileAt(_player->getMapPosition()) : nullptr;
}

void GameManager::addPlayerNodeToWorldMap() {
    Region* region = _worldMap->getCurrentRegionObject();
    GF_CHECK_RETURN(region && region->getRootNode(), "No region to put the player on");
    _player->addPlayerNodeToOtherNode(region->getRootNode(), Player::MAP_NODE_SCALE);
    // Back from a puzzle the node still stands where it stood on the board: it goes back to its
    // map cell before anything (the camera first) reads where the player is.
    placePlayerNodeOnItsCell();
}

void GameManager::placePlayerNodeOnItsCell() {
    _player->setNodePosition(playerPointForCell(_player->getMapPosition()));
    _player->updateMapZOrder();
}

// Node and pathfinding both follow the cell stored in the player, so that cell has to be updated
// before this is called, as setPlayerMapPosition does.
void GameManager::updatePlayerNodeMapPosition() {
    placePlayerNodeOnItsCell();
    _worldMap->setPathfinding(_player->getMapPosition());
}

// Puts the player on a cell without a walk. Both movement flags are dropped, so taps are accepted
// again and no path step follows.
void GameManager::setPlayerMapPosition(ZelbarGridPosition cell, bool centreCamera) {
    _player->updateMapPosition(cell);
    updatePlayerNodeMapPosition();
    _moving = false;
    _walkingAlongPath = false;
    if (Region* region = _worldMap->getCurrentRegionObject()) region->revealNearbyTiles(cell, _worldMap->getCamera());
    if (centreCamera) _worldMap->getCamera()->centerOnFocalNode();
}

// --- a tap ---

void GameManager::stepTowardsExit(WorldTile* tile, ExitReason reason) {
    // The step only starts here. The exit itself waits in _exitPending until
    // checkEndOfMovementMapTriggers sees it at the end of the step.
    movePlayerToMapPosition(tile->gridPosition, EXIT_STEP_SECONDS);
    exitReason = reason;
    _exitPending = true;
}

void GameManager::movePlayerToTile(WorldTile* tile) {
    // A tap during a running step is dropped silently, without the refusing voice or the shake.
    if (_moving || !tile) return;
    const ZelbarGridPosition here = _player->getMapPosition();
    const ZelbarGridPosition there = tile->gridPosition;
    // A tile that is not next to the player can only be walked towards. No exit is started from
    // here, even if the tile is a puzzle or a village.
    if (!here.isNeighbor(there)) {
        if (AudioManager* audio = AudioStatic::manager()) audio->setNextToPuzzle(false);
        ZelbarTile* target = _worldMap->getMoveTarget(tile);
        if (target && target->reachable) {
            _worldMap->getShortestPath(&_walkPath, here, target);
            movePlayerAlongPath();
        }
    } else if (WorldTile::isPuzzleTile(tile->getType()) && !tile->isSolved()) {
        // A tower needs to be open already or the key in the inventory; other puzzle types pass
        // this test at once. The element test below applies to both. A puzzle that fails stays in
        // this branch and is not tried as a walkable tile.
        const bool towerPassable = tile->getType() != WorldTile::TOWER || tile->isTowerOpen() ||
                                   _player->getInventory()->hasItem(Item::Key);
        Element element = _player->getElement();
        if (tile->hasElementNeeded(&element) && towerPassable) stepTowardsExit(tile, PUZZLE_OR_SCAVENGE);
    } else if (tile->getType() == WorldTile::VILLAGE) {
        if (tile->isInteractive()) stepTowardsExit(tile, VILLAGE);
    } else if (tile->getType() == WorldTile::HAVEN) {
        _worldMap->setCurrentHavenType(tile->getHavenType());
        _worldMap->setCurrentHavenPos(there);
        stepTowardsExit(tile, HAVEN);
    } else if (tile->isWalkable()) {
        movePlayerToMapPosition(there, WALK_STEP_SECONDS);
    }

    // _moving was false on entry, so it now tells whether one of the branches above really started
    // a step.
    if (_moving) {
        playPlayerVoice(AudioManager::MOVE_YES);
    } else {
        playPlayerVoice(AudioManager::MOVE_NO);
        _player->playShakeAnimation();
    }
    if (exitReason == HAVEN) {
        AudioStatic::startEvent(AudioManager::FX_FadeStandardIntoHaven);
        AudioStatic::startEvent(AudioManager::FX_EnterHaven);
    }
}

// --- steps and walks ---

void GameManager::movePlayerToMapPosition(ZelbarGridPosition cell, float duration) {
    _moving = true;
    const ZelbarGridPosition from = _player->getMapPosition();
    const eng::Vec2 oldPoint = playerPointForCell(from);
    // The stored cell changes at the start of the step, so getMapPosition already gives the
    // destination while the figure is still on its way.
    _player->updateMapPosition(cell);
    if (Region* region = _worldMap->getCurrentRegionObject()) region->revealNearbyTiles(cell, _worldMap->getCamera());
    // A step south is drawn in front at once; a step north only once it has ended.
    if (cell.x < from.x) _player->updateMapZOrder();
    const float seconds = stepDuration(from, cell, duration);
    const eng::Vec2 newPoint = playerPointForCell(cell);
    // The outer node jumps to the destination and the inner node is given the way back as its
    // starting offset. Going from point x 100 to x 160, the offset is -60, so the figure first
    // appears at the old place.
    _player->setNodePosition(newPoint);
    _player->moveInnerNodeFromPosition(oldPoint - newPoint, seconds,
                                       eng::CallFunc::create([this] { onPlayerReachMapPosition(); }));
}

void GameManager::onPlayerReachMapPosition() {
    _moving = false;
    _player->updateMapZOrder();
    // In a walk the next step starts straight away, so finishMovement runs once per walk and not
    // once per cell.
    if (_walkingAlongPath) {
        movePlayerAlongPath();
        return;
    }
    finishMovement();
}

void GameManager::movePlayerAlongPath() {
    _walkingAlongPath = true;
    if (_walkPath.empty()) {
        onPlayerReachEndOfPath();
        return;
    }
    // The path is consumed from its back: with {C, B, A} the player walks A, B, C, and front() is
    // the destination for as long as cells remain.
    const ZelbarGridPosition next = _walkPath.back();
    _walkPath.pop_back();
    movePlayerToMapPosition(next, WALK_STEP_SECONDS);
}

void GameManager::onPlayerReachEndOfPath() {
    _walkingAlongPath = false;
    AudioStatic::stopEventImmediate(AudioManager::FX_PuzzleMoveSpace);
    finishMovement();
}

void GameManager::finishMovement() {
    _worldMap->setPathfinding(_player->getMapPosition());
    eng::NotificationCenter::getInstance()->postNotification(Notifications::PLAYER_REACHED_END_OF_MOVEMENT);
    checkEndOfMovementMapTriggers();
}

void GameManager::cancelPlayerMovement(ZelbarGridPosition cell) {
    if (_walkPath.empty()) return;
    // Only the cells not yet started are dropped. The current step runs to its end, finds the path
    // empty and finishes the walk in the usual way.
    if (ZelbarGridPosition::dist(cell, _walkPath.front()) > CANCEL_WALK_DISTANCE) _walkPath.clear();
}

void GameManager::checkEndOfMovementMapTriggers() {
    const WorldTile* tile = getCurrentMapTile();
    const bool onUnsolvedPuzzle = tile && WorldTile::isPuzzleTile(tile->getType()) && !tile->isSolved();
    const bool onHaven = tile && tile->getType() == WorldTile::HAVEN;
    // checkStoryTriggers comes last in the chain, so it is asked only when no story event is
    // running and the tile is neither an unsolved puzzle nor a haven. A trigger replaces the
    // reason of an exit already pending, such as VILLAGE.
    if (!isStoryEventInProgress() && !onUnsolvedPuzzle && !onHaven && StoryDirectorInterface::_instance &&
        StoryDirectorInterface::_instance->checkStoryTriggers(StoryTrigger::AT_MAP_LOCATION)) {
        exitReason = STORY_TRIGGER;
        _exitPending = true;
    }
    if (_exitPending) {
        // Cleared before posting, so one pending exit gives one notification.
        _exitPending = false;
        eng::NotificationCenter::getInstance()->postNotification(Notifications::START_EXIT_MAP_SEQUENCE);
    }
}
