// The controller's end of a puzzle: the experience it gives, and the resolution of its outcome
// into the inventory, the progress, the map tile, a chained puzzle and the next scene.
#include "frame/values/ZelbarEnums.h"
#include "hub/GameManager.h"
#include "game/PlayerInventory.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzlescene/PuzzleLogic.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "story/StoryDirectorInterface.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"

void PuzzleLogic::onEndPuzzleOverlay() {
    Puzzle* current = puzzle();
    if (!current || !player()) return;
    if (current->getPopInManager()) current->getPopInManager()->hideAllPopIns();
    const int piecesLeft = _hub->getToolbox() ? _hub->getToolbox()->getPiecesLeft() : 0;
    player()->calculateXpCollectedFromPuzzle(piecesLeft, current->getHousesLost(), current->getPuzzleType(),
                                            current->getDifficulty());
}

namespace {

struct Resolution {
    ZelbarEnums::SceneName next = ZelbarEnums::MAP;
};

// Progress after a win: the count outside the tutorial; inside it, the end of the tutorial or
// a save between its boards.
void recordSolvedProgress(StateManager& state, GameManager& hub) {
    if (!state.inTutorial) StateManager::countOneMore(state.solvedPuzzleCount);
    else if (state.tutorialStack.empty()) state.inTutorial = false;
    else hub.updateAllSaveData(true);
}

ZelbarEnums::SceneName resolveSolved(GameManager& hub, Puzzle& puzzle, StateManager* state) {
    Player& player = *hub.getPlayer();
    player.collectPuzzleSpoils();
    if (state) recordSolvedProgress(*state, hub);
    if (puzzle.getPuzzleType() == PuzzleType::SHRINE) {
        WorldTile* tile = hub.getCurrentMapTile();
        if (state && tile) state->incrementShrineFloor(tile->getType());
        hub.updateAllSaveData(true);
    }
    if (Puzzle* next = puzzle.createSequentialPuzzle()) {
        hub.launchPuzzle(next);
        return ZelbarEnums::PUZZLE;
    }
    player.getInventory()->deleteUsedItems(GameManager::PUZZLE_START_BACKUP);
    if (puzzle.getPuzzleType() == PuzzleType::TOWER_ENTRANCE) {
        player.getInventory()->removeItem(Item::Key, true);
        if (WorldTile* tile = hub.getCurrentMapTile()) tile->openTower();
        hub.launchPuzzleFromMap();
        return ZelbarEnums::PUZZLE;
    }
    return ZelbarEnums::MAP;
}

ZelbarEnums::SceneName resolveDefeated(GameManager& hub, Puzzle& puzzle) {
    if (puzzle.getAuthoredPuzzleType() != AuthoredPuzzle::RANDOM) {
        hub.restartCurrentPuzzle();
        return ZelbarEnums::PUZZLE;
    }
    hub.getPlayer()->getInventory()->revertToBackupInventory(GameManager::PUZZLE_START_BACKUP);
    return ZelbarEnums::MAP;
}

ZelbarEnums::SceneName resolveRetreated(GameManager& hub, StateManager* state) {
    hub.getPlayer()->getInventory()->revertToBackupInventory(GameManager::PUZZLE_START_BACKUP);
    if (state && state->inTutorial) {
        state->inTutorial = false;
        state->tutorialStack.clear();
    }
    return ZelbarEnums::MAP;
}

// Back on the map: the tile shows what the puzzle left of it.
void updateMapAfterPuzzle(GameManager& hub, PuzzleType::Type kind, const PuzzleOutcome& outcome) {
    if (WorldTile* tile = hub.getCurrentMapTile()) {
        if (outcome.changesMapTile) tile->changeTile(WorldTile::TileType(outcome.newMapTileType));
        if (outcome.result == PuzzleOutcome::SOLVED) tile->setSolved(true);
    }
    if (kind == PuzzleType::SCAVENGE && outcome.result != PuzzleOutcome::RETREATED && hub.getWorldMap())
        hub.getWorldMap()->clearScavengeDifficulty(hub.getPlayer()->getMapPosition());
}

}  // namespace

// The story's puzzle-ended trigger comes first, while the puzzle and its outcome still exist;
// a restart or a chained puzzle then replaces the hub's current puzzle, so everything after
// reads the copy of the outcome and the kind taken here.
void PuzzleLogic::resolveEndOfPuzzle() {
    Puzzle* current = puzzle();
    if (!current || !player()) return;
    if (StoryDirectorInterface::_instance) StoryDirectorInterface::_instance->checkStoryTriggers(StoryTrigger::ON_PUZZLE_ENDED);
    const PuzzleOutcome outcome(current->getOutcome());
    const PuzzleType::Type kind = current->getPuzzleType();
    StateManager* state = StateManager::_instance;
    current->retain();  // a restart or a chained puzzle may let the hub drop it
    ZelbarEnums::SceneName next = ZelbarEnums::MAP;
    switch (outcome.result) {
        case PuzzleOutcome::SOLVED: next = resolveSolved(*_hub, *current, state); break;
        case PuzzleOutcome::DEFEATED: next = resolveDefeated(*_hub, *current); break;
        case PuzzleOutcome::RETREATED: next = resolveRetreated(*_hub, state); break;
    }
    current->release();
    player()->clearCollectedPuzzleSpoils();
    float fade = PUZZLE_FADE_SECONDS;
    if (next == ZelbarEnums::MAP) {
        if (outcome.returnMode == PuzzleOutcome::TO_LAST_HAVEN && state && state->lastHaven != WorldTile::NO_HAVEN) {
            _hub->teleportToLastVisitedHaven(false);
            return;
        }
        updateMapAfterPuzzle(*_hub, kind, outcome);
        fade = MAP_FADE_SECONDS;
    }
    if (StoryDirectorInterface::_instance) StoryDirectorInterface::_instance->triggerStoryEventsThenReplaceScene(next, fade, false);
}
