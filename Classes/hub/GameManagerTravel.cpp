// Leaving the map: region borders, the loading screen between regions, the return to a
// remembered place, the travel to the last haven, haven visits and scavenges.
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/director/Transition.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/Check.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/Haven.h"
#include "hub/frontend/LoadingScreen.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "story/StoryDirectorInterface.h"
#include "world/WorldMap.h"

namespace {

// Takes the player off the map, into another region or into a haven. A departure first records its
// reason in exitReason, then posts the exit notification, brings up the loading screen or replaces
// the scene. For another region _targetRegionKey must be set before the loading screen is
// launched, and switchToNextRegion reads it to swap the map. A teleport inside the current region
// needs no loading screen.
void postStartExitMapSequence() {
    eng::NotificationCenter::getInstance()->postNotification(Notifications::START_EXIT_MAP_SEQUENCE);
}

}  // namespace

void GameManager::crossRegionBorder(ZelbarEnums::directions direction) {
    _borderDirection = direction;
    _targetRegionKey = _worldMap->getRegionKeyInDirection(direction);
    exitReason = REGION_BORDER;
    // Posted last, so observers find the direction, the target region and the reason already set.
    postStartExitMapSequence();
}

void GameManager::switchToNextRegion() {
    // When the target is the current region, nothing is loaded and its coordinates are not
    // unlocked again.
    if (_targetRegionKey == _worldMap->getCurrentRegionIndex()) return;
    _worldMap->switchRegion(_targetRegionKey);
    _player->unlockRegionCoordinates(_targetRegionKey);
}

void GameManager::launchRegionLoadingScreen() {
    if (AudioManager* audio = AudioStatic::manager()) audio->stopRegionAmbiance();
    eng::Scene* scene = LoadingScreen::sceneAndSwitchBetweenRegions(this);
    GF_CHECK_RETURN(scene, "There is no loading screen to switch regions with");
    eng::Director::getInstance()->replaceScene(
        eng::TransitionFade::create(SCENE_FADE_SECONDS, scene, eng::Color3B::BLACK));
}

void GameManager::teleportToSavedGlobalPosition() {
    if (!_player->hasRememberedGlobalPosition()) return;
    if (_player->getRememberedRegion() == _worldMap->getCurrentRegionIndex()) {
        setPlayerMapPosition(_player->getRememberedCell(), true);
        // Forgotten only in this branch, where the cell has been applied. For another region just
        // the region key is taken over, so the remembered cell has to be kept.
        _player->forgetGlobalPosition();
    } else {
        exitReason = RETURN_TO_REMEMBERED_PLACE;
        _targetRegionKey = _player->getRememberedRegion();
        launchRegionLoadingScreen();
    }
    // Played for both branches, but not when no place was remembered.
    AudioStatic::startEvent(AudioManager::FX_FastTravelToHaven);
}

void GameManager::teleportToLastVisitedHaven(bool rememberHere) {
    StateManager* state = StateManager::_instance;
    GF_CHECK_RETURN(state, "teleportToLastVisitedHaven without progress flags");
    // Done before anything moves, so teleportToSavedGlobalPosition can later bring the player back
    // to this cell.
    if (rememberHere) _player->rememberGlobalPosition(_player->getMapPosition(), _worldMap->getCurrentRegionIndex());
    // The map learns the haven's type and position in both cases, before story triggers run or the
    // loading screen is made.
    _worldMap->setCurrentHavenType(state->lastHaven);
    _worldMap->setCurrentHavenPos(state->lastHavenPosition);
    exitReason = HAVEN;
    if (state->lastHavenRegion == _worldMap->getCurrentRegionIndex()) {
        if (StoryDirectorInterface* story = StoryDirectorInterface::_instance) {
            // The triggers are checked before the director is asked to run its events and change
            // the scene. Without a director the scene is replaced directly.
            story->checkStoryTriggers(StoryTrigger::ON_ENTER_HAVEN);
            story->triggerStoryEventsThenReplaceScene(ZelbarEnums::HAVEN, SCENE_FADE_SECONDS, false);
        } else {
            ZelbarUtilities::replaceScene(ZelbarEnums::HAVEN, SCENE_FADE_SECONDS, false);
        }
    } else {
        _targetRegionKey = state->lastHavenRegion;
        launchRegionLoadingScreen();
    }
    AudioStatic::startEvent(AudioManager::FX_FastTravelToHaven);
}

void GameManager::visitHaven(WorldTile::HavenTypes type) {
    if (type == WorldTile::NO_HAVEN) return;
    // Set on each visit, while the progress flags below are written only for a haven not yet
    // marked as visited.
    _haven->setType(type);
    StateManager* state = StateManager::_instance;
    GF_CHECK_RETURN(state, "visitHaven without progress flags");
    const auto visited = state->visitedHavens.find(type);
    // An entry may exist and still be false, so both are tested. Using find instead of [] keeps
    // the lookup from adding an entry.
    if (visited != state->visitedHavens.end() && visited->second) return;
    state->visitHaven(type, _worldMap->getCurrentHavenPos(), _worldMap->getCurrentRegionIndex());
}

void GameManager::scavengeCurrentTile() {
    // During a step the request is dropped, not kept for later.
    if (_moving) return;
    // Puzzles share this reason; launchPuzzleFromMap tells them apart by asking the map whether
    // the cell has a scavenge.
    exitReason = PUZZLE_OR_SCAVENGE;
    postStartExitMapSequence();
}
