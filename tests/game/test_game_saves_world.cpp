// The save image with the world as it is built: a new game's world saved, loaded into a world
// built from the slot, and saved again gives the same files; the start region's file holds the
// region's state text.
#include <gtest/gtest.h>

#include "frame/values/RegionKey.h"
#include "launch/LaunchSettings.h"
#include "tests/game/SavedGameSupport.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

class GameSavesWorldTest : public gftest::SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        std::vector<std::string> paths = {gftest::sourcePath("tests/fixtures/layouts")};
        for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136)) paths.push_back(path);
        eng::FileUtils::getInstance()->setSearchPaths(paths);
        Region::setSeedSource([] { return 4242L; });
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        gftest::stepFrames(1);
    }
    void TearDown() override {
        world.reset();
        endGame();
        // The region kinds make their tables' objects on first use and keep them; real leaks are
        // the sanitizer's to find.
        _liveObjectsAtStart = Debug::NB_GAME_OBJECTS;
        SavedGameTest::TearDown();
    }
    // The hub's save: the world first, with the player's cell, then the other blocks.
    bool saveWithWorld(int slot) {
        world->updateSaveData(world->getPlayerStartPosition());
        player->updateSaveData();
        GameSaves::updateInventorySaveData(player->getInventory()->updateSaveData());
        StateManager::_instance->updateSaveData();
        return GameSaves::writeToSaveSlot(slot, RegionKey::regionKeyText(world->getCurrentRegionIndex())) ==
               GameSaves::SaveResult::SAVED;
    }
    std::unique_ptr<WorldMap> world;
};

TEST_F(GameSavesWorldTest, AWorldSavedLoadedAndSavedAgainWritesTheSameFiles) {
    const Element blue = Element::blue();
    newGame();
    GameSaves::isNewGame = true;
    world = std::make_unique<WorldMap>(&blue);
    GameSaves::isNewGame = false;
    ASSERT_TRUE(saveWithWorld(0));
    const auto firstSave = saves->snapshot();
    const std::string regionFile = gftest::SaveDirectory::read(saves->file("slot_0_0_2.xml"));
    EXPECT_EQ(regionFile, world->getCurrentRegionObject()->regionStateToString());
    EXPECT_EQ(Region::readSavedTileStrings(regionFile).size(), size_t(Region::CELLS));

    world.reset();
    endGame();
    GameSaves::clearSaveData();
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    gameFromImage();
    world = std::make_unique<WorldMap>(&blue);
    EXPECT_EQ(world->getCurrentRegionIndex(), ZelbarGridPosition(0, 2));
    ASSERT_TRUE(saveWithWorld(0));

    EXPECT_EQ(saves->snapshot(), firstSave);
}

}  // namespace
