// A game-level test with an empty save image, the region seeds fixed, and helpers that build a
// world for a new or a loaded game.
#pragma once

#include <memory>
#include <string>

#include "engine/files/FileUtils.h"
#include "frame/values/Element.h"
#include "game/save/GameSaves.h"
#include "support/GameTest.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace gftest {

class WorldTest : public GameTest {
protected:
    static constexpr long FIXED_SEED_BASE = 4242;

    void SetUp() override {
        GameTest::SetUp();
        // The authored tile maps and the map's layouts.
        eng::FileUtils::getInstance()->setSearchPaths({sourcePath("assets/layoutResources/MapScreenResources")});
        GameSaves::clearSaveData();
        GameSaves::isNewGame = true;
        GameSaves::slotLoaded = -1;
        Region::setSeedSource([] { return FIXED_SEED_BASE; });
    }
    void TearDown() override {
        world.reset();
        GameSaves::clearSaveData();
        GameSaves::isNewGame = false;
        GameSaves::slotLoaded = -1;
        Region::setSeedSource(nullptr);
        GameTest::TearDown();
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
