// A fixed small game for the save image tests: a blue player with a name that needs escaping,
// gold and items, progress flags, a story block, two shop blocks and a region text, saved in the
// hub's order and built back from a loaded image the way a loaded game builds itself.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "frame/values/Element.h"
#include "game/PlayerInventory.h"
#include "game/player/BluePlayer.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveFileSystem.h"
#include "game/state/StateManager.h"
#include "tests/game/SaveDirectory.h"
#include "tests/game/TestItems.h"

namespace gftest {

// Stand-ins for the texts of the parts not built here (the world's region, the story, the shops).
inline const std::string REGION_KEY = "0_2";
inline const std::string REGION_TEXT = "1:[2_1804289383_(0,0,0,0,0,0,0,0,0.520000)_NULL_0_0_0][6_42_NULL_NULL_1_0_0]\n";
inline const std::string STORY_BLOCK = "<story><inProgress><e>3</e></inProgress><completed><e>0</e><e>1</e></completed></story>";
inline const std::string SHOP_1 = "<shop><havenType>1</havenType><inventory><item value=\"20\">3</item></inventory></shop>";
inline const std::string SHOP_4 = "<shop><havenType>4</havenType><inventory></inventory></shop>";

class SavedGameTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        // After the fixture's reset, which drops the installed services.
        saves = std::make_unique<SaveDirectory>();
        eng::FileUtils::getInstance()->setSearchPaths(
            {sourcePath("tests/fixtures/layouts"), sourcePath("assets/layoutResources/Common"),
             sourcePath("assets/layoutResources/Common/PlayerIcons")});
    }
    void TearDown() override {
        SaveFileSystem::install(nullptr);  // a test's damaged file system goes before the folder
        endGame();
        saves.reset();
        ItemTest::TearDown();
    }

    // A file of the data folder, read or written whole.
    std::string file(const std::string& name) const { return SaveDirectory::read(saves->file(name)); }
    void writeFile(const std::string& name, const std::string& text) const {
        SaveDirectory::write(saves->file(name), text);
    }

    void newGame() {
        endGame();
        GameSaves::isNewGame = true;
        player = std::make_unique<BluePlayer>("Ada <&> \"Quill\" 'Moss' %s%n", true, 0, 2, 1);
        player->increaseXp(7);
        player->getInventory()->increaseGold(40);
        player->getInventory()->addItemToInventory(make(Item::Key, 5));
        player->getInventory()->addItemToInventory(make(Item::Jewel, 14));
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
        StateManager::_instance->solvedPuzzleCount = 3;
        GameSaves::updateStorySaveData(STORY_BLOCK);
        GameSaves::updateShopSaveData(4, SHOP_4);
        GameSaves::updateShopSaveData(1, SHOP_1);
        GameSaves::isNewGame = false;
    }

    // The game as the loading screen builds it from the image.
    void gameFromImage() {
        endGame();
        GameSaves::isNewGame = false;
        player = std::make_unique<BluePlayer>("", false, 0, 2, 1);
        Element blue = Element::blue();
        StateManager::createInstance(&blue);
    }

    // The hub's order: world, player, inventory, progress; the story and shop blocks stand as
    // the image holds them. The world re-writes its region text as it read it.
    bool saveGame(int slot, const std::string& regionText) {
        GameSaves::updateRegionSaveData("25_10", REGION_KEY, regionText);
        player->updateSaveData();
        GameSaves::updateInventorySaveData(player->getInventory()->updateSaveData());
        StateManager::_instance->updateSaveData();
        return GameSaves::writeToSaveSlot(slot, REGION_KEY) == GameSaves::SaveResult::SAVED;
    }

    void endGame() {
        player.reset();
        StateManager::resetInstance();
        drainPool();
    }

    std::unique_ptr<Player> player;
    std::unique_ptr<SaveDirectory> saves;
};

}  // namespace gftest
