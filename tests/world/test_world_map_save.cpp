// The world's save texts: golden texts, a round trip through the save image, the border regions
// a loaded game registers, key parsing, and damaged saved keys and positions.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/world/WorldMapTestSupport.h"
#include "frame/values/RegionKey.h"
#include "world/WorldTile.h"

namespace {

using gftest::WorldMapTest;
using RT = RegionType;

// Both goldens cover the complete text of region 0_2 in a new blue game, so a change to the
// authored map, a seed or the tile string format moves them, even where the game still loads its
// own saves.
constexpr size_t GOLDEN_FRAUST_TEXT_SIZE = 146614;
constexpr unsigned long long GOLDEN_FRAUST_TEXT_CHECKSUM = 10239851197497228880ull;

TEST_F(WorldMapTest, SavingHandsTheTaggedPositionAndRegionAndTheRegionTextToTheImage) {
    WorldMap& map = newWorld(Element::blue());
    // updateSaveData must run before the GameSaves getters below, since it is the step that hands
    // over the position and the region text. The pair goes in as {35, 25} and is written in the
    // same order, as 35_25.
    map.updateSaveData({35, 25});
    EXPECT_EQ(GameSaves::getCurrentPosSaveData(), "<currentPos>35_25</currentPos>");
    EXPECT_EQ(GameSaves::getCurrentRegionSaveData(), "<currentRegion>0_2</currentRegion>");
    EXPECT_EQ(GameSaves::mainSaveData,
              "<?xml version='1.0' ?><currentRegion>0_2</currentRegion><currentPos>35_25</currentPos>"
              "<shopInventories></shopInventories>");
    // Region texts are filed under the bare key, while the current region is stored with its tag.
    const std::string regionText = GameSaves::getRegionSaveData("0_2");
    EXPECT_EQ(regionText, map.getCurrentRegionObject()->regionStateToString());
    EXPECT_EQ(regionText.substr(0, 3), "1:[");
    EXPECT_EQ(regionText.back(), '\n');
    EXPECT_EQ(Region::readSavedTileStrings(regionText).size(), size_t(Region::CELLS));
    // The whole region text of this fixed world (authored map, fixed seeds), too long to keep.
    EXPECT_EQ(regionText.size(), GOLDEN_FRAUST_TEXT_SIZE);
    EXPECT_EQ(gftest::checksum(regionText), GOLDEN_FRAUST_TEXT_CHECKSUM);
}

// The underscore separates the two numbers and a minus sign stays with its own number, so {0, -12}
// becomes 0_-12 and the reader can split at the underscore without losing a sign.
TEST_F(WorldMapTest, KeyTextsCarryTheirSigns) {
    EXPECT_EQ(RegionKey::regionKeyText({-1, 3}), "-1_3");
    EXPECT_EQ(RegionKey::regionKeyText({0, -12}), "0_-12");
}

// A fixed small world: the start region of a red game with two changed tiles.
TEST_F(WorldMapTest, TheWorldsSaveTextsRoundTripThroughALoadedGame) {
    WorldMap& map = newWorld(Element::red());
    const ZelbarGridPosition solvedCell(20, 20), emptiedCell(21, 22);
    // Both changes have to come before updateSaveData, because regionText is taken from what that
    // call stores. A solved flag and a changed type are two different pieces of a tile's string.
    map.getTileAt(solvedCell)->setSolved(true);
    map.changeTile(emptiedCell, WorldTile::EMPTY);
    map.updateSaveData({36, 15});
    const std::string regionText = GameSaves::getRegionSaveData("1_1");
    const std::string regionBlock = GameSaves::getCurrentRegionSaveData();
    const std::string positionBlock = GameSaves::getCurrentPosSaveData();
    EXPECT_EQ(regionBlock, "<currentRegion>1_1</currentRegion>");
    EXPECT_EQ(positionBlock, "<currentPos>36_15</currentPos>");

    // regionText is not passed to loadedWorld, so the loaded world can get it only from what
    // updateSaveData left in GameSaves.
    for (const std::string& savedKey : {regionBlock, std::string("1_1")}) {  // tagged, or bare after a load
        WorldMap& loaded = loadedWorld(savedKey, positionBlock, "<r>1_1</r>", Element::red());
        EXPECT_EQ(loaded.getCurrentRegionIndex(), ZelbarGridPosition(1, 1)) << savedKey;
        EXPECT_EQ(loaded.getCurrentRegion(), RT::Kabuzan);
        EXPECT_TRUE(loaded.getCurrentRegionObject()->wasReadFromSavedText());
        // Equal texts cover the whole region. The two cell checks below then show that the reader
        // really applied the changes to the tiles.
        EXPECT_EQ(loaded.getCurrentRegionObject()->regionStateToString(), regionText);
        EXPECT_EQ(loaded.getPlayerStartPosition(), ZelbarGridPosition(36, 15));
        EXPECT_TRUE(loaded.getTileAt(solvedCell)->isSolved());
        EXPECT_EQ(loaded.getTileAt(emptiedCell)->getType(), WorldTile::EMPTY);
    }
}

// A new world has no stored text for its region, so loadSaveData gives an empty string and the
// region comes from the generator.
TEST_F(WorldMapTest, ANewRegionIsGeneratedFreshAndOnlyAStoredTextIsRead) {
    WorldMap& map = newWorld(Element::red());
    EXPECT_FALSE(map.getCurrentRegionObject()->wasReadFromSavedText());
    EXPECT_EQ(map.loadSaveData(), "");
}

TEST_F(WorldMapTest, ALoadedGameRegistersTheSavedRegionsBeyondTheBoundsBeforeEnteringItsRegion) {
    // The keys (1, 6) and (-2, 0) asked for below are not in the saved list, yet they have types:
    // growing the bounds out to -2_6 also fills in the regions between.
    WorldMap& map = loadedWorld("-2_6", "<currentPos>10_10</currentPos>", "<r>0_2</r><r>-2_6</r>");
    EXPECT_EQ(map.getCurrentRegionIndex(), ZelbarGridPosition(-2, 6));
    EXPECT_EQ(map.getCurrentRegion(), RT::Endwilde);
    EXPECT_EQ(map.getMinRow(), -3);  // entering (-2, 6) then asked for its south neighbour
    EXPECT_EQ(map.getMaxCol(), 7);   // and its east one
    EXPECT_EQ(map.getRegionTypeByKey({2, 6}), RT::TheLongFlame);
    EXPECT_EQ(map.getRegionTypeByKey({1, 6}), RT::Endwilde);
    EXPECT_EQ(map.getRegionTypeByKey({-2, 0}), RT::Fogs);
    EXPECT_EQ(map.getPlayerStartPosition(), ZelbarGridPosition(10, 10));
}

TEST_F(WorldMapTest, SavedRegionsInsideTheBoundsAddNothing) {
    WorldMap& map = loadedWorld("1_1", "<currentPos>10_10</currentPos>", "<r>1_1</r><r>0_3</r><r>2_4</r>",
                                Element::red());
    // The count is the same 15 that the red world has when its saved keys are left out as damaged,
    // so three keys within the bounds created no duplicates.
    EXPECT_EQ(map.getRegions().size(), 15u);
}

// --- key parsing ---

struct KeyTextCase {
    const char* text;
    ZelbarGridPosition key;
    bool logsError;
};

// The logged error is about a missing second piece, not about letters: "5" has one piece and logs,
// while "north_east" has two and reads quietly as {0, 0}. A result of {0, 0} therefore does not
// tell a real 0_0 from bad text.
TEST_F(WorldMapTest, KeyTextsParseBareOrInsideOneTag) {
    const KeyTextCase cases[] = {
        {"0_2", {0, 2}, false},
        {"<currentRegion>0_2</currentRegion>", {0, 2}, false},
        {"<r>-1_3</r>", {-1, 3}, false},
        {"5", {0, 0}, true},
        {"", {0, 0}, true},
        {"north_east", {0, 0}, false},
    };
    for (const KeyTextCase& c : cases) {
        eng::LogCapture log;
        EXPECT_EQ(RegionKey::regionKeyStringToCoords(c.text), c.key) << c.text;
        EXPECT_EQ(log.contains("ERROR: Failed to load region coordinates"), c.logsError) << c.text;
    }
}

// --- damaged saves ---

TEST_F(WorldMapTest, ADamagedSavedRegionIsLoggedAndReadAsTheStartRegion) {
    const char* damaged[] = {
        "",
        "garbage",
        "<currentRegion>99999_2</currentRegion>",
        "<currentRegion>7_7</currentRegion>",  // a key text, but no region was ever made there
        "<currentRegion>1_1_1</currentRegion>",
        "<currentRegion> 1_1</currentRegion>",
        "<currentRegion>2147483648_1</currentRegion>",
        "<currentRegion>-2147483648_0</currentRegion>",  // the lowest int: no distance can be taken of it
        "<currentRegion>0_-2147483648</currentRegion>",
    };
    for (const char* text : damaged) {
        // The capture starts before loadedWorld because the damaged region is reported while the
        // world loads. A new capture per text keeps one case's message from satisfying the next.
        eng::LogCapture log;
        WorldMap& map = loadedWorld(text, "<currentPos>3_4</currentPos>", "<r>1_1</r>", Element::red());
        EXPECT_TRUE(log.contains("The saved current region")) << text;
        EXPECT_EQ(map.getCurrentRegionIndex(), ZelbarGridPosition(1, 1)) << text;
        EXPECT_EQ(map.getCurrentRegion(), RT::Kabuzan) << text;
        // The saved 3_4 is a valid cell, but it belonged to the region that could not be read, so
        // it is dropped with it and the player starts at the start region's own cell.
        EXPECT_EQ(map.getPlayerStartPosition(), ZelbarGridPosition(35, 15)) << text;
    }
}

TEST_F(WorldMapTest, ADamagedSavedPositionIsLoggedAndReadAsTheStartCell) {
    // Cells run from 0 to 49, so 50_3 is one row too far and -1_3 one too few. The last text does
    // not fit an int.
    const char* damaged[] = {
        "<currentPos>50_3</currentPos>", "<currentPos>-1_3</currentPos>", "<currentPos>3</currentPos>",
        "<currentPos>x_y</currentPos>",  "",                              "<currentPos>99999999999_1</currentPos>",
    };
    for (const char* text : damaged) {
        WorldMap& map = loadedWorld("1_1", text, "<r>1_1</r>", Element::red());
        // Here the capture starts after loading, because getPlayerStartPosition is what parses the
        // position and logs. The message check must therefore follow that call.
        eng::LogCapture log;
        EXPECT_EQ(map.getPlayerStartPosition(), ZelbarGridPosition(35, 15)) << text;
        EXPECT_TRUE(log.contains("The saved position")) << text;
    }
}

TEST_F(WorldMapTest, DamagedUnlockedRegionKeysAreLeftOutAndGrowNothing) {
    eng::LogCapture log;
    WorldMap& map =
        loadedWorld("1_1", "<currentPos>3_4</currentPos>",
                    "<r>2000000000_1</r><r>-65_0</r><r>0_65</r><r>abc</r><r>1_1</r>"
                    "<r>-2147483648_0</r><r>0_-2147483648</r>",
                    Element::red());
    // The limit is applied before the bounds grow. Without it, 2000000000_1 would ask for about
    // two billion rows of regions.
    EXPECT_EQ(map.getRegions().size(), 15u);
    // "abc" is not two integers, so the save image already leaves it out; the five beyond the
    // growth limit (the lowest int among them) are left out here.
    EXPECT_EQ(log.count("is damaged and is left out"), 5u);
}

TEST_F(WorldMapTest, SavedRegionsUpToTheGrowthLimitAreRegistered) {
    const int edge = WorldMap::MAX_SAVED_KEY_COORDINATE;
    const std::string key = "0_" + std::to_string(edge);
    // The limit itself still counts as allowed. The game enters 1_1 rather than the far region, so
    // no neighbour beyond the edge is asked for and the largest column stays exactly at edge.
    WorldMap& map = loadedWorld("1_1", "<currentPos>3_4</currentPos>", "<r>" + key + "</r>", Element::red());
    EXPECT_EQ(map.getMaxCol(), edge);
    EXPECT_EQ(map.getRegionTypeByKey({0, edge}), RT::Endwilde);
}

}  // namespace
