// A scripted run's game: the player, the progress flags and the world, saved and loaded.
#include "host/ScriptedGame.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "hub/GameManager.h"
#include "hub/frontend/LoadingScreen.h"
#include "hub/frontend/SaveSlotScreen.h"
#include "frame/values/Element.h"
#include "frame/values/RegionKey.h"
#include "game/PlayerInventory.h"
#include "game/player/BluePlayer.h"
#include "game/player/RedPlayer.h"
#include "game/player/YellowPlayer.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveBlock.h"
#include "game/state/StateManager.h"
#include "host/MapView.h"
#include "world/WorldMap.h"

namespace {

constexpr const char* NEW_GAME_NAME = "Scripted";

struct Game {
    std::unique_ptr<Player> player;
    std::unique_ptr<WorldMap> world;
    ZelbarGridPosition playerCell;  // the player does not walk in a scripted run
};
std::unique_ptr<Game> running;

// The player's colour subclass: from the element for a new game, from the saved block's
// element for a loaded one (anything but Blue or Red is yellow).
std::unique_ptr<Player> makePlayer(const std::string& element, const std::string& name) {
    if (element == "Blue") return std::make_unique<BluePlayer>(name, true, 0, 2, 1);
    if (element == "Red") return std::make_unique<RedPlayer>(name, true, 0, 2, 1);
    return std::make_unique<YellowPlayer>(name, true, 0, 2, 1);
}

// Built the way the game hub builds one: player, progress flags, world.
std::unique_ptr<Game> buildGame(const std::string& elementName, const std::string& name) {
    auto game = std::make_unique<Game>();
    game->player = makePlayer(elementName, name);
    Element element = game->player->getElement();
    StateManager::createInstance(&element);
    game->world = std::make_unique<WorldMap>(&element);
    game->playerCell = game->world->getPlayerStartPosition();
    return game;
}

// The game the front end built (title, selection, loading screen), when the map view has none.
GameManager* frontEndGame() { return isMapGameRunning() ? nullptr : GameManager::_instance; }

}  // namespace

bool ScriptedGame::save(int slot) {
    if (GameManager* hub = frontEndGame()) {
        if (saveGameInto(hub, slot)) return true;
        eng::log("Script: the running game was not saved into slot %d", slot);
        return false;
    }
    if (isMapGameRunning()) {
        if (saveMapGame(slot)) return true;
        eng::log("Script: the map's game was not saved into slot %d", slot);
        return false;
    }
    if (!running) {
        // A slot that holds a save (one that did not load, too) is never replaced by a game
        // nobody played: what is there may be the only copy of a real game.
        if (GameSaves::doesSaveSlotExist(slot)) {
            eng::log("Script: no game is running and slot %d holds a save; nothing is written over it", slot);
            return false;
        }
        eng::log("Script: no game is running, a new one starts");
        GameSaves::isNewGame = true;
        running = buildGame("Blue", NEW_GAME_NAME);
        GameSaves::isNewGame = false;
    }
    running->world->updateSaveData(running->playerCell);
    running->player->updateSaveData();
    GameSaves::updateInventorySaveData(running->player->getInventory()->updateSaveData());
    StateManager::_instance->updateSaveData();
    const std::string region = RegionKey::regionKeyText(running->world->getCurrentRegionIndex());
    if (GameSaves::writeToSaveSlot(slot, region) == GameSaves::SaveResult::NOT_SAVED) {
        eng::log("Script: the game was not saved into slot %d", slot);
        return false;
    }
    eng::log("******* GAME SAVED *******");
    return true;
}

bool ScriptedGame::load(int slot) {
    // A slot that cannot be loaded leaves the running game as it is.
    if (!GameSaves::loadFromSaveSlot(slot)) {
        eng::log("Script: slot %d was not loaded; the running game goes on", slot);
        return false;
    }
    if (isMapGameRunning()) {
        showLoadedGameMap();
        return true;
    }
    if (frontEndGame()) {
        // The running game ends as the save-slot screen ends it; the loading screen builds the slot's.
        SaveSlotScreen::destroyGame();
        GameSaves::slotLoaded = slot;
        GameSaves::isNewGame = false;
        eng::Director::getInstance()->replaceScene(LoadingScreen::sceneAndLoadSavedGame(slot));
        return true;
    }
    end();
    GameSaves::isNewGame = false;
    const SaveBlockReader playerBlock(GameSaves::getPlayerSaveData(), "player");
    running = buildGame(playerBlock.block().readText("element"), "");
    eng::log("Script: loaded slot %d: %s, level %d, region %s", slot, running->player->getName().c_str(),
             running->player->getLevel(), RegionKey::regionKeyText(running->world->getCurrentRegionIndex()).c_str());
    return true;
}

bool ScriptedGame::cross(const std::string& direction) {
    GameManager* hub = GameManager::_instance;
    if (!hub || hub->isMoving() || hub->getExitReason() != GameManager::NO_EXIT) {
        eng::log("Script: no game stands still on its map; nothing crosses %s", direction.c_str());
        return false;
    }
    const ZelbarEnums::directions side = direction == "north"  ? ZelbarEnums::UP
                                         : direction == "east"  ? ZelbarEnums::RIGHT
                                         : direction == "south" ? ZelbarEnums::DOWN
                                                                : ZelbarEnums::LEFT;
    eng::log("Script: the player crosses the %s border", direction.c_str());
    hub->crossRegionBorder(side);
    return true;
}

void ScriptedGame::end() {
    running.reset();
    StateManager::resetInstance();
}
