// Writing the whole game into its save slot: the world, the player, the inventory, the
// progress flags and the story, in this order, then the slot's files.
#include "engine/base/Log.h"
#include "frame/kit/Check.h"
#include "frame/values/RegionKey.h"
#include "game/PlayerInventory.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "story/StoryDirectorInterface.h"
#include "world/WorldMap.h"

bool GameManager::updateAllSaveData(bool force) { return finishSavingAllData(startSavingAllData(force)); }

GameSaves::PendingSave GameManager::startSavingAllData(bool force) {
    StoryDirectorInterface* story = StoryDirectorInterface::_instance;
    if (!force && story && story->isStoryEventInProgress()) {
        GF_ASSERT(false, "Can't save while a story event is in progress!");
    }
    // Never save a cell the player could not stand on when the game is loaded.
    WorldTile* tile = getCurrentMapTile();
    const ZelbarGridPosition cell =
        tile && tile->isWalkable() ? _player->getMapPosition() : _player->getPreviousMapPosition();
    _worldMap->updateSaveData(cell);
    _player->updateSaveData();
    GameSaves::updateInventorySaveData(_player->getInventory()->updateSaveData());
    if (StateManager::_instance) StateManager::_instance->updateSaveData();
    if (story) story->saveStoryProgress();
    const std::string key = RegionKey::regionKeyText(_worldMap->getCurrentRegionIndex());
    return GameSaves::startWriteToSaveSlot(GameSaves::slotLoaded, key);
}

bool GameManager::finishSavingAllData(const GameSaves::PendingSave& save) {
    switch (GameSaves::finishWriteToSaveSlot(save)) {
        case GameSaves::SaveResult::NOT_SAVED:
            eng::log("******* GAME NOT SAVED: the save files of slot %d could not be written *******", save.slot);
            return false;
        case GameSaves::SaveResult::SAVED_SLOT_NOT_REMEMBERED:
            eng::log("******* GAME SAVED *******");
            eng::log("The general data file could not be written: the next start may not offer slot %d first",
                     save.slot);
            return true;
        case GameSaves::SaveResult::SAVED: break;
    }
    eng::log("******* GAME SAVED *******");
    return true;
}
