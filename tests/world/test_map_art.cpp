// The map's art: every layout and image a world tile or a region can name ships, reads, and has
// the tagged children and timelines the code shows.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "world/effects/MapLabelNode.h"
#include "WorldTestSupport.h"

namespace {

// Checks the map's art by loading it. The helper builds layout names from stems, levels and
// variant numbers: 54 plain tiles, 12 mixes, 27 mountains, 4 villages and 12 single layouts, 109
// in all. The first test loads each of them, the next reads some landmarks and looks for their
// tagged children and timelines, and the last resolves image names to files. The names are spelled
// out by hand, so a new variant is tested only once its range or list here is extended.
std::vector<std::string> tileLayoutNames() {
    std::vector<std::string> names;
    for (const char* base : {"CoreMapTile", "LightMapTile", "WaterMapTile", "LifeMapTile", "FogMapTile", "FireMapTile"}) {
        for (const char* level : {"easy", "med", "hard"}) {
            for (int v = 1; v <= 3; ++v) names.push_back(std::string(base) + "_" + level + std::to_string(v));
        }
    }
    for (const char* mix : {"CoreCoreWater", "WaterCore", "LightLightWater", "WaterLight", "WaterWaterCore",
                            "WaterWaterLight"}) {
        for (int v = 0; v <= 1; ++v) names.push_back(mix + std::to_string(v));
    }
    // The number is the last variant, not a count, because the loop below includes it. Variant 0
    // carries no digit: Blue with 3 gives UnpassableBlueMapTile, then the same name ending in 1, 2
    // and 3. The empty colour gives UnpassableMapTile and its variants 1 and 2.
    const std::pair<const char*, int> mountains[] = {{"Blue", 3},   {"Red", 5},   {"Yellow", 3}, {"Purple", 3},
                                                     {"Green", 2}, {"Orange", 2}, {"", 2}};
    for (const auto& [colour, last] : mountains) {
        for (int v = 0; v <= last; ++v) {
            names.push_back(std::string("Unpassable") + colour + "MapTile" + (v ? std::to_string(v) : ""));
        }
    }
    // Here the bound is exclusive and 0 is written out, so the names run from VillageMapTile0 to
    // VillageMapTile3.
    for (int v = 0; v < 4; ++v) names.push_back("VillageMapTile" + std::to_string(v));
    for (const char* other : {"RuinMapTile", "TowerMapTile", "HavenTile", "AlertBubble", "TestTile",
                              "CreatureMapTile", "ShrineMapTile", "FowMapTile", "RegionBorderName",
                              "RegionBorderButton", "BackgroundTexture", "CliffTexture"}) {
        names.push_back(other);
    }
    return names;
}

class MapArtTest : public gftest::WorldTest {};

TEST_F(MapArtTest, EveryTileLookReadsAtTheFirstAttempt) {
    for (const std::string& name : tileLayoutNames()) {
        // A fresh capture for each name, opened before the load, ties any logged text to the
        // layout being read. A layout that loads but logs something fails too.
        eng::LogCapture log;
        eng::Node* node = SpriteLoader::loadLayout(name + LAYOUT_FILE_EXTENSION, SpriteLoader::LAST_ATTEMPT);
        EXPECT_NE(node, nullptr) << name;
        EXPECT_EQ(log.gameLog(), "") << name;
    }
}

TEST_F(MapArtTest, LandmarksHaveTheTaggedChildrenTheTileShows) {
    auto read = [](const char* name) { return SpriteLoader::loadLayout(std::string(name) + LAYOUT_FILE_EXTENSION); };
    eng::Node* ruin = read("RuinMapTile");
    // The ruin's tagged children must exist and also start hidden. The assert ends the test on a
    // missing tag, before the next line would call through a null child.
    for (int tag : {0, 1, 2, 100, 101, 102, 103, 104, 105, 106}) {
        ASSERT_NE(ruin->getChildByTag(tag), nullptr) << tag;
        EXPECT_FALSE(ruin->getChildByTag(tag)->isVisible()) << tag;
    }
    eng::Node* tower = read("TowerMapTile");
    for (int tag : {9, 10, 11, 20, 21, 30, 31, 100, 106}) ASSERT_NE(tower->getChildByTag(tag), nullptr) << tag;

    eng::Node* sign = read("HavenTile")->getChildByTag(0);
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(sign->getChildByTag(0), nullptr);
    // The cast yields null both for a missing child and for one of another type, so this single
    // check covers presence and kind.
    EXPECT_NE(dynamic_cast<eng::LabelTTF*>(sign->getChildByTag(1)), nullptr);

    eng::Node* shrine = read("ShrineMapTile");
    for (const char* timeline : {"B-R", "B-Y", "R-Y"}) {
        EXPECT_TRUE(eng::getAnimationManager(shrine)->hasTimeline(timeline)) << timeline;
    }
    EXPECT_TRUE(eng::getAnimationManager(read("FowMapTile"))->hasTimeline("FadeOut"));

    eng::Node* button = read("RegionBorderButton");
    EXPECT_TRUE(eng::getAnimationManager(button)->hasTimeline("Be Excited"));
    ASSERT_NE(button->getChildByTag(0), nullptr);
    EXPECT_NE(button->getChildByTag(0)->getChildByTag(0), nullptr);
    EXPECT_NE(button->getChildByTag(0)->getChildByTag(1), nullptr);
    eng::Node* name = read("RegionBorderName");
    // Guards the index below: the label is found as the first child, not by a tag, so its place in
    // the layout matters.
    ASSERT_FALSE(name->getChildren().empty());
    EXPECT_NE(dynamic_cast<eng::LabelTTF*>(name->getChildren()[0]), nullptr);

    MapLabelNode* label = MapLabelNode::create(eng::Vec2(10, 20), 15, scene);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getLabel(), nullptr);
    EXPECT_FLOAT_EQ(label->getRotation(), 15);
}

TEST_F(MapArtTest, TheImagesTheMapNamesShip) {
    std::vector<std::string> images = {"water-solved.png", "VoidMapTile_temp.png", "region-border_W.png",
                                       "region-border_NW.png"};
    for (const char* piece : {"top-mid", "mid-right", "bot-mid", "mid-left", "mid", "top-right-in", "top-right-out",
                              "bot-right-in", "bot-right-out", "top-left-in", "top-left-out", "bot-left-in",
                              "bot-left-out"}) {
        images.push_back(std::string("map-fraust_fence-tile_") + piece + ".png");
    }
    for (const char* overlay : {"cascaides", "everflect", "fraust", "fraust_ship"}) {
        images.push_back(std::string("map-fraust_fence-tile_mid_overlay_") + overlay + ".png");
    }
    for (const char* ground : {"blue", "red", "yellow", "cascaides", "purple", "green", "orange"}) {
        images.push_back(std::string("region-bg_") + ground + "_sq.png");
    }
    auto* files = eng::FileUtils::getInstance();
    // Each name is first resolved to a full path, and the existence check runs on that result.
    for (const std::string& image : images) EXPECT_TRUE(files->isFileExist(files->fullPathForFilename(image))) << image;
}

}  // namespace
