// The world map's tests: the world fixture with an empty save image, and helpers that build a
// world for a new or a loaded game.
#pragma once

#include <memory>
#include <string>

#include "frame/values/Element.h"
#include "game/save/GameSaves.h"
#include "tests/world/WorldTestSupport.h"
#include "world/WorldMap.h"

namespace gftest {

class WorldMapTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        GameSaves::isNewGame = true;
    }
    void TearDown() override {
        world.reset();
        WorldTest::TearDown();
    }

    WorldMap& newWorld(Element element = Element::blue()) {
        world.reset();
        GameSaves::isNewGame = true;
        world = std::make_unique<WorldMap>(&element);
        return *world;
    }
    // A loaded game: the save image holds these texts (the player block lists the unlocked keys).
    WorldMap& loadedWorld(const std::string& currentRegion, const std::string& currentPos,
                          const std::string& unlockedKeys = "", Element element = Element::blue()) {
        world.reset();
        GameSaves::isNewGame = false;
        GameSaves::currentRegionSaveData = currentRegion;
        GameSaves::currentPosSaveData = currentPos;
        GameSaves::playerSaveData = "<player><unlockedRegions>" + unlockedKeys + "</unlockedRegions></player>";
        world = std::make_unique<WorldMap>(&element);
        return *world;
    }

    std::unique_ptr<WorldMap> world;
};

}  // namespace gftest
