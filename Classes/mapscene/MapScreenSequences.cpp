// The map scene's enter sequence (placing the player after a region change, a return, a
// puzzle, a village or a haven), the iris, and the exit sequence that leaves the map. Every
// step runs on the frame clock and unschedules itself before it runs.
#include "mapscene/MapScreen.h"

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioStatic.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "frame/util/ZelbarUtilities.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "puzzle/Puzzle.h"
#include "story/StoryDirectorInterface.h"
#include "story/StoryTrigger.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"
#include "world/camera/Camera.h"

namespace {

// Names for the delayed steps. FINISH_ENTER_KEY serves both the region slide and the step off a
// tile, and one entry goes through only one of these. IRIS_KEY likewise serves opening and
// closing.
constexpr const char* REGION_ENTER_KEY = "MapScreen.enterRegion";
constexpr const char* FINISH_ENTER_KEY = "MapScreen.finishEnter";
constexpr const char* ENTRY_SAVE_KEY = "MapScreen.entrySave";
constexpr const char* FINISH_EXIT_KEY = "MapScreen.finishExit";
constexpr const char* IRIS_KEY = "MapScreen.iris";

}  // namespace

// A step is a member function without arguments, so it cannot be told why it runs. The steps read
// _manager->exitReason for that, which is why the reason has to stay unchanged until a sequence is
// over.
void MapScreen::runAfter(float seconds, const char* key, void (MapScreen::*step)()) {
    screenkit::runOnce(this, seconds, key, [this, step] { (this->*step)(); });
}

void MapScreen::placePlayer(const ZelbarGridPosition& cell) { _manager->setPlayerMapPosition(cell, true); }

// Unlike placePlayer, this is a move that takes time. playExitTileAnimation waits for the same
// STEP_OFF_SECONDS before it goes on.
void MapScreen::stepPlayerTo(const ZelbarGridPosition& cell) {
    _manager->movePlayerToMapPosition(cell, STEP_OFF_SECONDS);
}

void MapScreen::shakePlayer() { _manager->getPlayer()->playShakeAnimation(); }

// --- entering ---

void MapScreen::startEnterMapSequence() {
    // Map touches stay off until finishEnterMapSequence turns them on again. Each branch below
    // leads there, directly or through delayed steps, and a new branch has to do the same or the
    // map stays locked.
    _inputEnabled = false;
    if (Camera* camera = _worldMap->getCamera()) camera->centerOnFocalNode();
    eng::log("Transition Type: %d", _manager->exitReason);
    Player* player = _manager->getPlayer();
    switch (_manager->exitReason) {
        case GameManager::REGION_BORDER:
            placePlayer(WorldMap::getPlayerBorderEntryPosition(player->getMapPosition(), _manager->getBorderDirection()));
            // The player is already on the entry cell but hidden for the delay, so that it first
            // appears when playEnterRegionAnimation slides it in.
            if (player->getNode()) player->getNode()->setVisible(false);
            runAfter(REGION_ENTER_DELAY, REGION_ENTER_KEY, &MapScreen::playEnterRegionAnimation);
            break;
        case GameManager::RETURN_TO_REMEMBERED_PLACE:
            // The remembered cell is read before the position is forgotten; the other way round
            // there might be nothing left to read.
            placePlayer(player->getRememberedCell());
            player->forgetGlobalPosition();
            finishEnterMapSequence();
            break;
        case GameManager::PUZZLE_OR_SCAVENGE:
        case GameManager::VILLAGE:
            // The iris opens first and the player moves afterwards: onIrisInComplete goes on to
            // playExitTileAnimation.
            playIrisEffect(false);
            break;
        case GameManager::HAVEN:
            placePlayer(_worldMap->getCurrentHavenPos());
            playIrisEffect(false);
            break;
        default:
            finishEnterMapSequence();
            break;
    }
}

void MapScreen::playEnterRegionAnimation() {
    Player* player = _manager->getPlayer();
    placePlayer(player->getMapPosition());
    if (player->getNode()) player->getNode()->setVisible(true);
    player->moveInnerNodeFromDirection(_manager->getBorderDirection(), REGION_SLIDE_DISTANCE, REGION_SLIDE_SECONDS);
    // The wait has its own constant, apart from the slide's length. If the slide is made longer,
    // this has to be checked too, or input returns while the player is still moving.
    runAfter(REGION_SLIDE_WAIT, FINISH_ENTER_KEY, &MapScreen::finishEnterMapSequence);
}

// True closes the iris to leave the map, false opens it on entry. Both ways end in the matching
// completion step, with or without the art.
void MapScreen::playIrisEffect(bool out) {
    if (!_spotlight) {
        // Without the iris art the sequence goes on at once.
        if (out) {
            onIrisOutComplete();
        } else {
            onIrisInComplete();
        }
        return;
    }
    _spotlight->setVisible(true);
    _spotlight->setLocalZOrder(IRIS_Z);
    if (out) {
        eng::playTimeline(_spotlight.get(), IRIS_CLOSE_TIMELINE);
        // The closed iris is not hidden afterwards, so it keeps covering the map while the next
        // scene is prepared. Only onIrisInComplete hides it.
        runAfter(IRIS_CLOSE_SECONDS, IRIS_KEY, &MapScreen::onIrisOutComplete);
    } else {
        eng::playTimeline(_spotlight.get(), IRIS_OPEN_TIMELINE);
        runAfter(IRIS_OPEN_SECONDS, IRIS_KEY, &MapScreen::onIrisInComplete);
    }
}

void MapScreen::onIrisOutComplete() { finishExitMapSequence(); }

void MapScreen::onIrisInComplete() {
    if (_spotlight) _spotlight->setVisible(false);
    playExitTileAnimation();
}

void MapScreen::playExitTileAnimation() {
    Player* player = _manager->getPlayer();
    switch (_manager->exitReason) {
        case GameManager::PUZZLE_OR_SCAVENGE: {
            const Puzzle* puzzle = _manager->getCurrentPuzzle();
            // Without a current puzzle the outcome is a default one, and the test for a defeat
            // below also asks for the puzzle itself.
            const PuzzleOutcome outcome = puzzle ? puzzle->getOutcome() : PuzzleOutcome();
            if (puzzle && outcome.result == PuzzleOutcome::DEFEATED) stepPlayerTo(player->getPreviousMapPosition());
            // A retreat leaves the player on a tile it cannot stand on: step back off it.
            WorldTile* under = _worldMap->getTileAt(player->getMapPosition());
            if (under && !under->isWalkable()) stepPlayerTo(player->getPreviousMapPosition());
            break;
        }
        case GameManager::HAVEN: {
            const ZelbarGridPosition haven = _worldMap->getCurrentHavenPos();
            // Rows grow north, so the player steps one row south of the haven: from a haven at
            // (5,3) to (4,3).
            stepPlayerTo({haven.x - 1, haven.y});
            break;
        }
        // Of the reasons that open the iris on entry, this is the one for a village: the player
        // goes back to the cell it came from.
        default:
            stepPlayerTo(player->getPreviousMapPosition());
            break;
    }
    // The wait is the same when no step was taken, as after a puzzle whose tile can now be walked
    // on.
    runAfter(STEP_OFF_SECONDS, FINISH_ENTER_KEY, &MapScreen::finishEnterMapSequence);
}

void MapScreen::finishEnterMapSequence() {
    Player* player = _manager->getPlayer();
    const Puzzle* puzzle = _manager->getCurrentPuzzle();
    if (_manager->exitReason == GameManager::PUZZLE_OR_SCAVENGE && puzzle &&
        puzzle->getOutcome().result == PuzzleOutcome::RETREATED) {
        player->playShakeAnimation();
    }
    if (_manager->exitReason == GameManager::HAVEN && player->hasRememberedGlobalPosition()) {
        AreYouSurePopup::createNew(this, GF_CALL(MapScreen::onConfirmTeleportBackFromHaven),
                                   GF_CALL(MapScreen::onCancelTeleportBackFromHaven),
                                   "Teleport back to your previous position?", false);
    }
    // False in one case only: the first load of the map in a game that is not new, where nothing
    // has happened yet that is worth announcing. A new game's first load gives !(true && false),
    // which is true, and so does any later entry. It has to be worked out before the next line
    // clears the flag.
    const bool announceSave = !(_firstTimeLoadingMap && !GameSaves::isNewGame);
    _firstTimeLoadingMap = false;
    refreshAccessibilityIcons();
    checkPopupDisplayConditions();
    refreshScavengeBtn(true);
    _inputEnabled = true;
    // Cleared only here, because the shake and the teleport question above still depend on the
    // reason.
    _manager->exitReason = GameManager::NO_EXIT;
    // The banner says the game was saved only when it was: the files go to the save writer now,
    // the outcome is taken a fixed time later.
    _entrySave = _manager->startSavingAllData(false);
    _entrySavePending = true;
    _announceEntrySave = announceSave;
    runAfter(ENTRY_SAVE_ANNOUNCE_SECONDS, ENTRY_SAVE_KEY, &MapScreen::finishEntrySave);
}

void MapScreen::finishEntrySave() {
    // The pending mark lets one entry save be finished once; a further call returns without
    // touching _entrySave.
    if (!_entrySavePending) return;
    _entrySavePending = false;
    // The order of the tests matters: finishSavingAllData comes first so that the save is finished
    // even when no banner is wanted or the screen is no longer running.
    if (GameManager::finishSavingAllData(_entrySave) && _announceEntrySave && isRunning())
        eng::playTimeline(this, GAME_SAVED_TIMELINE);
}

// --- leaving ---

void MapScreen::startExitMapSequence(eng::Ref*) {
    // Nothing in the exit sequence turns the keypad or the map touches back on, so no second exit
    // can be started by them while the iris or the slide plays.
    setKeypadEnabled(false);
    _inputEnabled = false;
    switch (_manager->exitReason) {
        case GameManager::REGION_BORDER:
            playExitRegionAnimation();
            break;
        case GameManager::PUZZLE_OR_SCAVENGE:
            AudioStatic::startEvent(AudioManager::FX_TapToContinue);
            playIrisEffect(true);
            break;
        case GameManager::VILLAGE:
        case GameManager::HAVEN:
        case GameManager::STORY_TRIGGER:
            playIrisEffect(true);
            break;
        // Any other reason has no animation and goes straight to the scene change.
        default:
            finishExitMapSequence();
            break;
    }
}

void MapScreen::playExitRegionAnimation() {
    _manager->getPlayer()->moveInnerNodeInDirection(_manager->getBorderDirection(), REGION_SLIDE_DISTANCE,
                                                    REGION_SLIDE_SECONDS);
    runAfter(REGION_SLIDE_WAIT, FINISH_EXIT_KEY, &MapScreen::finishExitMapSequence);
}

void MapScreen::finishExitMapSequence() {
    StoryDirectorInterface* story = StoryDirectorInterface::_instance;
    // The map itself is the default destination: a village visit or a story trigger plays its
    // story events and then loads the map again.
    ZelbarEnums::SceneName next = ZelbarEnums::MAP;
    switch (_manager->exitReason) {
        case GameManager::REGION_BORDER:
            _manager->launchRegionLoadingScreen();
            // The region loading screen takes over from here, so the shared scene change at the
            // end must not run as well.
            return;
        case GameManager::PUZZLE_OR_SCAVENGE:
            if (story) {
                // The triggers are checked before the pending events are started, so an event that
                // this check makes pending can still play ahead of the puzzle.
                story->checkStoryTriggers(StoryTrigger::ON_LAUNCH_MAP_PUZZLE);
                story->triggerPendingStoryEvents();
            }
            _manager->launchPuzzleFromMap();
            next = ZelbarEnums::PUZZLE;
            break;
        case GameManager::VILLAGE:
            if (story) story->triggerStoryEvent(StoryEventNames::TALK_TO_VILLAGERS);
            break;
        case GameManager::HAVEN:
            if (story) story->checkStoryTriggers(StoryTrigger::ON_ENTER_HAVEN);
            next = ZelbarEnums::HAVEN;
            break;
        default:
            break;
    }
    // With a story director the scene change waits for the story events. Without one the same
    // scene is loaded directly, with the same fade time.
    if (story) {
        story->triggerStoryEventsThenReplaceScene(next, SCENE_FADE_SECONDS, false);
    } else {
        ZelbarUtilities::replaceScene(next, SCENE_FADE_SECONDS, false);
    }
}
