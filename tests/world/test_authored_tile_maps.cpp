// The authored region maps hold exactly what the story and the havens rely on: every count of
// the legend's kinds and every listed cell. The reader refuses damaged files.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "support/TestSupport.h"
#include "world/RegionTileMapParser.h"

namespace {

using Cell = std::pair<int, int>;  // (row, column)

// One map's expected table. The rows of allMaps fill it by position, so a field added or moved
// here must be added or moved in each row too.
struct MapFacts {
    const char* file;
    int empty, mountains;
    // The six colours split up the elemental cells; out counts those of them that carry the out
    // flag, so these cells are counted twice.
    int red, yellow, blue, green, purple, orange, out;
    int villages, ruins, questRuins, towers, scavenge, fence, features;
    // The map id of the feature cells, 0 on maps that have none.
    int featureId;
    std::vector<Cell> villageCells, questRuinCells, featureCells, havenAndShrineCells;
};

// Built on the first call, so it is ready whenever the test suite asks for its values. Apart from
// out, a row's counts must add up to the 2500 cells of a map.
const std::vector<MapFacts>& allMaps() {
    static const std::vector<MapFacts> maps = {
        {"FraustTileMap.map", 969, 95, 29, 16, 140, 54, 53, 12, 19, 15, 15, 0, 3, 2, 1094, 3, 36,
         {{35, 26}, {34, 35}, {31, 43}, {29, 31}, {28, 5}, {27, 10}, {27, 45}, {25, 17}, {25, 32}, {24, 28},
          {24, 42}, {23, 13}, {22, 7}, {19, 44}, {16, 12}},
         {},
         {{16, 22}, {16, 38}, {5, 5}},
         {{28, 28}, {16, 43}, {19, 11}}},
        {"CascaidesTileMap.map", 1135, 136, 151, 32, 86, 14, 107, 11, 53, 3, 12, 0, 3, 3, 807, 0, 0,
         {{13, 37}, {8, 26}, {5, 32}}, {}, {}, {{7, 21}, {40, 40}}},
        {"EverflectTileMap.map", 1156, 128, 2, 147, 42, 42, 3, 4, 58, 1, 4, 3, 2, 3, 919, 44, 35,
         {{22, 43}}, {{32, 27}, {28, 36}, {19, 20}}, {}, {{10, 42}, {42, 6}}},
        {"FogsSouthOfCascaidesTileMap.map", 854, 295, 43, 4, 51, 21, 859, 0, 115, 0, 19, 0, 1, 1, 352, 0, 0,
         {}, {}, {}, {}},
        {"EndwildeEastOfEverflectTileMap.map", 985, 126, 0, 40, 43, 211, 10, 0, 42, 0, 11, 0, 1, 1, 1072, 0, 0,
         {}, {}, {}, {}},
        {"EndwildeSouthOfEverflectTileMap.map", 1046, 31, 0, 28, 38, 246, 15, 33, 61, 0, 12, 0, 1, 0, 1050, 0, 0,
         {}, {}, {}, {}},
        {"EndwildeSouthOfFraustTileMap.map", 1258, 137, 9, 22, 69, 155, 306, 4, 174, 0, 16, 0, 2, 1, 521, 0, 0,
         {}, {}, {}, {}},
    };
    return maps;
}

// Counts by the legend: what the region generator will make of each cell.
struct Counts {
    // A kind that no cell has is absent here; reading it with operator[] gives 0.
    std::map<std::string, int> of;
};

// Reads MAP_CELLS entries without a bounds check, so the caller must have checked the map's size
// first.
Counts countMap(const std::vector<int>& map) {
    Counts counts;
    for (int i = 0; i < RegionTileMapParser::MAP_CELLS; ++i) {
        int id = map[i];
        Element element;
        bool out = false;
        WorldTile::TileType type = RegionTileMapParser::tileTypeOfId(id, &element, &out);
        std::string kind;
        switch (type) {
            // The legend gives a scavenge spot the type EMPTY and a quest ruin the type RUIN, so
            // only the id tells them from the ordinary ones.
            case WorldTile::EMPTY: kind = id == RegionTileMapParser::SCAVENGE_SPOT_ID ? "scavenge" : "empty"; break;
            case WorldTile::UNPASSABLE: kind = "mountains"; break;
            case WorldTile::VILLAGE: kind = "villages"; break;
            case WorldTile::RUIN: kind = id == RegionTileMapParser::QUEST_RUIN_ID ? "questRuins" : "ruins"; break;
            case WorldTile::TOWER: kind = "towers"; break;
            case WorldTile::FENCE_FEATURE:
            case WorldTile::FENCE_FEATURE_SHIP: kind = "features"; break;
            case WorldTile::ELEMENTAL:
                // An element that fits none of the six leaves kind blank. The cell is then missing
                // from the named kinds, which fall short of the table's 2500, and a count fails.
                if (element.isPureRed()) kind = "red";
                else if (element.isPureYellow()) kind = "yellow";
                else if (element.isPureBlue()) kind = "blue";
                else if (element.isGreen()) kind = "green";
                else if (element.isPurple()) kind = "purple";
                else if (element.isOrange()) kind = "orange";
                // Counted on top of the colour. Plain land can carry the flag too, as id 34 does,
                // but is not counted here.
                if (out) ++counts.of["out"];
                break;
            // Relies on the order of the enum: a type from FENCE_TOP_MID up is a fence, once the
            // cases above have taken out the two feature types. What is left is other, which the
            // table expects to be 0.
            default: kind = type >= WorldTile::FENCE_TOP_MID ? "fence" : "other"; break;
        }
        ++counts.of[kind];
    }
    return counts;
}

class AuthoredTileMap : public gftest::EngineTest, public ::testing::WithParamInterface<MapFacts> {
protected:
    void SetUp() override {
        gftest::EngineTest::SetUp();
        // Must follow the base SetUp, which clears the search paths.
        eng::FileUtils::getInstance()->setSearchPaths(
            {gftest::sourcePath("assets/layoutResources/MapScreenResources")});
    }
    int idAt(const std::vector<int>& map, Cell cell) {
        return map[RegionTileMapParser::gridPositionToIndex(cell.first, cell.second)];
    }
};

TEST_P(AuthoredTileMap, HoldsEveryCountOfItsTable) {
    const MapFacts& facts = GetParam();
    auto map = RegionTileMapParser::loadTileMap(facts.file);
    // A refused or missing file gives an empty map, so this has to stop the test before countMap
    // indexes it.
    ASSERT_EQ(map.size(), static_cast<size_t>(RegionTileMapParser::MAP_CELLS));
    auto counts = countMap(map).of;
    const std::pair<const char*, int> expected[] = {
        {"empty", facts.empty}, {"mountains", facts.mountains}, {"red", facts.red}, {"yellow", facts.yellow},
        {"blue", facts.blue}, {"green", facts.green}, {"purple", facts.purple}, {"orange", facts.orange},
        {"out", facts.out}, {"villages", facts.villages}, {"ruins", facts.ruins}, {"questRuins", facts.questRuins},
        {"towers", facts.towers}, {"scavenge", facts.scavenge}, {"fence", facts.fence}, {"features", facts.features},
        {"other", 0}};
    // Sums the table, not the map, to catch a mistyped row. Fraust's counts make 2500 without its
    // 19 out cells, which are already in the colours.
    int total = 0;
    for (const auto& [kind, count] : expected) {
        EXPECT_EQ(counts[kind], count) << facts.file << " " << kind;
        if (std::string(kind) != "out") total += count;
    }
    EXPECT_EQ(total, RegionTileMapParser::MAP_CELLS);
}

TEST_P(AuthoredTileMap, HoldsTheCellsTheStoryAndHavensFind) {
    const MapFacts& facts = GetParam();
    auto map = RegionTileMapParser::loadTileMap(facts.file);
    ASSERT_EQ(map.size(), static_cast<size_t>(RegionTileMapParser::MAP_CELLS));
    for (Cell cell : facts.villageCells) {
        EXPECT_EQ(idAt(map, cell), 3) << cell.first << "," << cell.second;
    }
    for (Cell cell : facts.questRuinCells) {
        EXPECT_TRUE(RegionTileMapParser::isQuestRuinAtPosition(cell.first, cell.second, map.data()));
    }
    for (Cell cell : facts.featureCells) {
        EXPECT_EQ(idAt(map, cell), facts.featureId);
    }
    // Everflect lists no feature cells, so its 44 are checked by number alone. Maps without
    // features are passed over because their featureId of 0 is also an id of plain land, which
    // would be found in many cells.
    if (facts.features > 0) {
        EXPECT_EQ(RegionTileMapParser::findPositionsWithID(facts.featureId, map.data()).size(),
                  static_cast<size_t>(facts.features));
    }
    // A haven or shrine cell is plain land (id 5); the region turns it into its landmark.
    for (Cell cell : facts.havenAndShrineCells) {
        EXPECT_EQ(idAt(map, cell), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(SevenMaps, AuthoredTileMap, ::testing::ValuesIn(allMaps()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name stops before the dot: FraustTileMap.map becomes FraustTileMap.
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// A new game's first errands are walks in Fraust: from the start cell to Quelmar, then, once
// the haven lets the player out one row below it, to the village of the first attack. Each is
// plain land all the way (no field or landmark a first game might not be able to clear).
struct Errand {
    // Serves as the test's name too, so it must be unique and free of spaces and punctuation.
    const char* what;
    Cell from, to;
};

class FraustTileMap : public gftest::EngineTest, public ::testing::WithParamInterface<Errand> {
protected:
    void SetUp() override {
        gftest::EngineTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(
            {gftest::sourcePath("assets/layoutResources/MapScreenResources")});
    }
};

// Spreads out from the start over walkable cells until one has the goal as a neighbour. It proves
// that a way exists, not that it is short.
TEST_P(FraustTileMap, ANewGameWalksThereOnPlainLand) {
    const Errand errand = GetParam();
    const std::vector<int> map = RegionTileMapParser::loadTileMap("FraustTileMap.map");
    ASSERT_EQ(map.size(), static_cast<size_t>(RegionTileMapParser::MAP_CELLS));
    auto walkable = [&](int row, int col) {
        // Has to come before the lookup: by the index order, row -1 and column 0 would give 2500,
        // one past the end of the map.
        if (row < 0 || col < 0 || row >= RegionTileMapParser::MAP_SIZE || col >= RegionTileMapParser::MAP_SIZE)
            return false;
        const int id = map[RegionTileMapParser::gridPositionToIndex(row, col)];
        Element element;
        // Scavenge spots and id 5, the id of haven and shrine cells, have the type EMPTY as well,
        // so they are ruled out by id.
        return RegionTileMapParser::tileTypeOfId(id, &element, nullptr) == WorldTile::EMPTY &&
               id != RegionTileMapParser::SCAVENGE_SPOT_ID && id != 5;
    };
    ASSERT_TRUE(walkable(errand.from.first, errand.from.second)) << errand.what << ": the walk starts on plain land";
    // A cell is pushed only when it is new to this set, so no cell is visited twice and the search
    // ends even if the goal is out of reach.
    std::set<Cell> seen{errand.from};
    std::vector<Cell> open{errand.from};
    bool beside = false;
    while (!open.empty() && !beside) {
        const Cell here = open.back();
        open.pop_back();
        for (Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
            const Cell next{here.first + step.first, here.second + step.second};
            // Tested apart from walkable, since both goals are themselves not walkable: Quelmar's
            // cell has id 5 and the village id 3.
            if (next == errand.to) beside = true;
            if (walkable(next.first, next.second) && seen.insert(next).second) open.push_back(next);
        }
    }
    EXPECT_TRUE(beside) << errand.what << ": " << seen.size() << " cells walkable, none beside the goal";
}

INSTANTIATE_TEST_SUITE_P(FirstErrands, FraustTileMap,
                         ::testing::Values(Errand{"StartToQuelmar", {35, 25}, {28, 28}},
                                           Errand{"QuelmarToTheFirstAttackedVillage", {27, 28}, {34, 35}}),
                         [](const auto& info) { return std::string(info.param.what); });

// Rows count up from the bottom while the file starts at the top, so the index is (49 - row) * 50
// + column; row 35, column 25 gives 14 * 50 + 25 = 725.
TEST(TileMapLegend, IndexOrderPutsTheTopRowFirst) {
    EXPECT_EQ(RegionTileMapParser::gridPositionToIndex(49, 0), 0);
    EXPECT_EQ(RegionTileMapParser::gridPositionToIndex(0, 49), 2499);
    EXPECT_EQ(RegionTileMapParser::gridPositionToIndex(35, 25), 14 * 50 + 25);
    // The two ends, the step from one row to the next at 49 and 50, and a cell in the middle must
    // all survive the way there and back.
    for (int i : {0, 1, 49, 50, 1234, 2499}) {
        ZelbarGridPosition p = RegionTileMapParser::indexToGridPosition(i);
        EXPECT_EQ(RegionTileMapParser::gridPositionToIndex(p.x, p.y), i);
    }
}

TEST(TileMapLegend, MapIdsGiveKindElementAndOutFlag) {
    struct Case {
        int id;
        WorldTile::TileType type;
        bool out;
    };
    const Case cases[] = {{2, WorldTile::UNPASSABLE, false}, {3, WorldTile::VILLAGE, false},
                          {4, WorldTile::RUIN, false},       {27, WorldTile::RUIN, false},
                          {6, WorldTile::TOWER, false},      {9, WorldTile::ELEMENTAL, false},
                          {30, WorldTile::ELEMENTAL, true},  {34, WorldTile::EMPTY, true},
                          {13, WorldTile::FENCE_TOP_LEFT_OUT, false}, {26, WorldTile::FENCE_BOT_RIGHT_IN, false},
                          {35, WorldTile::FENCE_FEATURE, false},      {36, WorldTile::FENCE_FEATURE_SHIP, false},
                          {0, WorldTile::EMPTY, false},      {5, WorldTile::EMPTY, false},
                          {24, WorldTile::EMPTY, false},     {99, WorldTile::EMPTY, false}};
    for (const Case& c : cases) {
        // Both outputs start out wrong, the element as red and the flag as the opposite of what is
        // expected, so a call that leaves either one unset fails.
        Element element = Element::red();
        bool out = !c.out;
        EXPECT_EQ(RegionTileMapParser::tileTypeOfId(c.id, &element, &out), c.type) << c.id;
        EXPECT_EQ(out, c.out) << c.id;
        if (c.type != WorldTile::ELEMENTAL) {
            EXPECT_TRUE(element.isNone()) << c.id;
        }
    }
    // Covers what the table leaves out: the colour of an elemental id, and a call that passes no
    // out flag.
    Element element;
    RegionTileMapParser::tileTypeOfId(31, &element, nullptr);
    EXPECT_TRUE(element.isGreen());
    EXPECT_FALSE(element.hasRed());
}

TEST(TileMapReader, RefusesDamagedTextWithALogLine) {
    std::string whole;
    // Makes 2500 zeros, fifty to a line. The text opens with a newline, so the reader must accept
    // an empty first line as well.
    for (int i = 0; i < RegionTileMapParser::MAP_CELLS; ++i) whole += (i % 50 ? " 0" : "\n0");
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"too few ids", "# a map\n0 0 0\n", "3 map ids instead of 2500"},
        {"too many ids", whole + " 7", "more than 2500 map ids"},
        {"a letter", "0 0 x 0", "unexpected character on line 1"},
        {"a negative id", "0\n-1", "unexpected character on line 2"},
        {"an oversized id", "0 123456789012345678901234567890", "map id out of range on line 1"},
        {"empty", "", "0 map ids instead of 2500"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a line logged for an earlier case cannot satisfy this one.
        eng::LogCapture capture;
        EXPECT_TRUE(RegionTileMapParser::parseTileMap(c.text, "test").empty()) << c.what;
        EXPECT_TRUE(capture.contains(c.logged)) << c.what << ": " << capture.gameLog();
    }
    // The same text without the extra 7 is accepted, which shows that the 7 alone made the second
    // case fail.
    EXPECT_EQ(RegionTileMapParser::parseTileMap(whole, "test").size(), 2500u);
}

// A missing file ends in an empty map, just as damaged text does, so one size check after loading
// covers both.
TEST(TileMapReader, AMissingFileIsLoggedAndGivesNoMap) {
    eng::LogCapture capture;
    EXPECT_TRUE(RegionTileMapParser::loadTileMap("NoSuchTileMap.map").empty());
    EXPECT_TRUE(capture.contains("Tile map NoSuchTileMap.map not found"));
}

}  // namespace
