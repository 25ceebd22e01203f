// The region base: fresh generation from an authored map or a procedural rule, the golden state
// text and its round trip, damaged saved texts, the legend's havens, shrines and quest ruins,
// z-orders, the fog reveal around the player, border names and buttons, labels and clearing.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/util/ZelbarTime.h"
#include "frame/values/Notifications.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/camera/Camera.h"
#include "world/effects/MapLabelNode.h"
#include "world/RegionFromTables.h"
#include "world/RegionTileMapParser.h"
#include "WorldTestSupport.h"

namespace {

using W = WorldTile;
using gftest::checksum;

// An empty saved text asks for a fresh generation, and any other text is tried as a saved state
// first. The key is the region's place on the world grid. Tests for kinds whose place matters,
// such as Everflect at (0, 3), pass their own instead of the default.
std::unique_ptr<Region> generated(RegionType::Type kind, const std::string& saved = "",
                                  ZelbarGridPosition key = ZelbarGridPosition(0, 2)) {
    auto region = std::make_unique<RegionFromTables>(kind, key);
    region->generateRegion(saved);
    return region;
}

// The tile strings of a state text, in order.
std::vector<std::string> tileStrings(const std::string& text) {
    // Skips the kind number and its colon before splitting. Without a colon, find gives npos, and
    // npos + 1 wraps to 0, so the whole text is split.
    return Region::parseRegionStateIntoTiles(text.substr(text.find(':') + 1));
}

class RegionTest : public gftest::WorldTest {};

// Fraust from its map with the fixture's seed source.
const std::string GOLDEN_START =
    "1:[17_1326358145_(0,0,0,0,0,0,0,0,0.931614)_NULL_0_0_0][17_691970998_(0,0,0,0,0,0,0,0,0.824534)_NULL_0_0_0]"
    "[17_57583850_(0,0,0,0,0,0,0,0,0.817453)_NULL_0_0_0][17_1570680351_(0,0,0,0,0,0,0,0,0.810373)_NULL_0_0_0]";
// Taken from GOLDEN_START, so it must stay below it: globals of one source file are initialised in
// the order they are written.
const size_t GOLDEN_START_LENGTH = GOLDEN_START.size();
// Covers the whole state text, including its kind number and final newline. An intended change to
// generation, to the draw order or to the text format needs a new value here and in the strings
// compared below.
constexpr unsigned long long GOLDEN_CHECKSUM = 17625458346346972153ull;

// The state text of Fraust from its map with a fixed seed source: its start and a checksum of
// the whole are kept here, so any change to generation, difficulties or the string shows.
TEST_F(RegionTest, FraustsStateTextForAFixedSeedSourceIsTheGoldenText) {
    // The test pins the text at three depths. The opening tiles show at a glance what moved, two
    // single tiles pin a haven cell and a coloured cell, and the checksum catches a difference
    // anywhere else.
    auto region = generated(RegionType::Fraust);
    const std::string text = region->regionStateToString();
    EXPECT_EQ(text.substr(0, GOLDEN_START_LENGTH), GOLDEN_START);
    EXPECT_EQ(checksum(text), GOLDEN_CHECKSUM);
    // The text closes with a newline after the last bracket. The damaged-text test counts on this
    // when it cuts one character off the end to append a tile.
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(region->getTileAt(28, 28)->getStateString(), "[6_1659610971_(0,0,0,0,0,0,0,0,0.001044)_NULL_1_1_0]");
    EXPECT_EQ(region->getTileAt(35, 26)->getStateString(), "[7_240449458_(0,0,0.394060,0,0,0,0,0.109902,0)_NULL_0_0_0]");
    // One string per cell, 50 rows of 50.
    EXPECT_EQ(tileStrings(text).size(), 2500u);
}

// The six decimals of a difficulty's text can move its last digit once when read back (the
// colours are normalised again); from then on the text is a fixed point.
void expectSameDifficulty(const PuzzleDifficulty* a, const PuzzleDifficulty* b, const std::string& where) {
    // Either both difficulties are missing or neither is. A failed ASSERT leaves just this helper,
    // not the calling test, so the caller goes on to its next comparison.
    ASSERT_EQ(a == nullptr, b == nullptr) << where;
    if (!a) return;
    // Both arrays must list the nine values in the same order, since the loop pairs them by index
    // and reports that index on a mismatch.
    const float av[] = {a->red, a->yellow, a->blue, a->green, a->purple, a->orange, a->danger, a->rocks, a->voidEl};
    const float bv[] = {b->red, b->yellow, b->blue, b->green, b->purple, b->orange, b->danger, b->rocks, b->voidEl};
    for (int i = 0; i < 9; ++i) {
        // Writing six decimals can round a value by up to 0.0000005, and the second normalising
        // can shift the last digit by one step of 0.000001. A tolerance of 0.000002 covers both
        // together.
        EXPECT_NEAR(av[i], bv[i], 2e-6) << where << " value " << i;
    }
}

// Three kinds are taken through text and back. Each tile is compared by its getters and not by its
// string, because a difficulty's last digit may differ after the first reading.
TEST_F(RegionTest, ReadingTheStateTextBackRebuildsEveryTile) {
    for (RegionType::Type kind : {RegionType::Fraust, RegionType::Kabuzan, RegionType::Everflect}) {
        auto fresh = generated(kind);
        const std::string text = fresh->regionStateToString();
        auto loaded = generated(kind, text);
        // Without this check the test could pass for the wrong reason: a refused text leads to a
        // fresh generation from the same seeds, which gives equal tiles too.
        EXPECT_TRUE(loaded->wasReadFromSavedText());
        for (int r = 0; r < Region::SIZE; ++r) {
            for (int c = 0; c < Region::SIZE; ++c) {
                W* a = fresh->getTileAt(r, c);
                W* b = loaded->getTileAt(r, c);
                const std::string where = Region::typeToString(kind) + " " + ZelbarGridPosition(r, c).toString();
                // A different type makes the remaining comparisons of the cell pointless, so this
                // one ends the test while the others carry on.
                ASSERT_EQ(a->getType(), b->getType()) << where;
                EXPECT_EQ(a->getSeed(), b->getSeed()) << where;
                EXPECT_EQ(a->isRevealed(), b->isRevealed()) << where;
                EXPECT_EQ(a->isSolved(), b->isSolved()) << where;
                EXPECT_EQ(a->isTowerOpen(), b->isTowerOpen()) << where;
                EXPECT_EQ(a->getHavenType(), b->getHavenType()) << where;
                EXPECT_EQ(a->getLookName(), b->getLookName()) << where;
                // The z-order is not compared as text but on the node itself, so it shows that the
                // loaded region also built its nodes as the fresh one did.
                EXPECT_EQ(a->getNode()->getLocalZOrder(), b->getNode()->getLocalZOrder()) << where;
                expectSameDifficulty(a->getPuzzleDifficulty(), b->getPuzzleDifficulty(), where);
                expectSameDifficulty(a->getScavengeDifficulty(), b->getScavengeDifficulty(), where);
            }
        }
        // The second text is not compared with the first, which may differ in a last digit. What
        // must hold is that reading the second and writing it once more changes nothing.
        const std::string again = loaded->regionStateToString();
        EXPECT_EQ(generated(kind, again)->regionStateToString(), again) << Region::typeToString(kind);
    }
}

TEST_F(RegionTest, TheKindNumberIsWrittenButNotReadBack) {
    auto fresh = generated(RegionType::Fraust);
    const std::string text = fresh->regionStateToString();
    ASSERT_EQ(text.substr(0, 2), "1:");
    // Swaps the leading 1 for a 5 and leaves the colon and tiles alone. The kind comes from the
    // constructor, so the text written afterwards starts with 1 again.
    auto loaded = generated(RegionType::Fraust, "5" + text.substr(1));
    EXPECT_TRUE(loaded->wasReadFromSavedText());
    EXPECT_EQ(loaded->regionStateToString(), text);
}

TEST_F(RegionTest, TheSameSeedSourceGivesTheSameRegionAndAnotherADifferentOne) {
    const std::string first = generated(RegionType::Kabuzan)->regionStateToString();
    EXPECT_EQ(generated(RegionType::Kabuzan)->regionStateToString(), first);
    // A constant source replaces the fixture's one, so the seeds the region derives from it change
    // and with them the text.
    Region::setSeedSource([] { return 7L; });
    EXPECT_NE(generated(RegionType::Kabuzan)->regionStateToString(), first);
}

// A saved text is outside input: one that does not hold a tile per cell is refused and the
// region generated anew; one damaged tile string costs only that tile.
TEST_F(RegionTest, ADamagedSavedTextIsLoggedAndTheRegionGeneratedAnew) {
    const std::string text = generated(RegionType::Fraust)->regionStateToString();
    // Finds the second opening bracket, which starts the tile at (0, 1). The search begins one
    // character past the first bracket so that it does not find that one again.
    const size_t secondTile = text.find('[', text.find('[') + 1);
    // Each entry breaks the text in a different way. The first joins everything before the second
    // tile to everything from the third on, leaving 2499 tiles. The second puts an extra tile
    // before the final newline, making 2501.
    const std::vector<std::string> damaged = {
        text.substr(0, secondTile) + text.substr(text.find('[', secondTile + 1)),  // a tile short
        text.substr(0, text.size() - 1) + "[2_0_NULL_NULL_0_0_0]\n",                // a tile too many
        text.substr(2),                                                             // no kind separator
        "1:",                                                                       // no tiles
        "garbage",
    };
    // All five texts must end in the same state: not marked as read, one log message, and a region
    // equal to a fresh one. The equality holds because the seed source gives the same seeds for
    // every generation.
    for (const std::string& saved : damaged) {
        eng::LogCapture log;
        auto region = generated(RegionType::Fraust, saved);
        EXPECT_FALSE(region->wasReadFromSavedText());
        EXPECT_TRUE(log.contains("cannot be read; the region is generated anew"));
        EXPECT_EQ(region->regionStateToString(), text);  // fresh with the same seeds
    }

    std::string oneBad = text;
    // Overwrites the first digit of the second tile's type, so "17_691970998" becomes
    // "x7_691970998". The brackets stay whole and the count is still 2500, so the text as a whole
    // is accepted and the fault stays with that tile.
    oneBad.replace(secondTile + 1, 1, "x");
    eng::LogCapture log;
    auto region = generated(RegionType::Fraust, oneBad);
    EXPECT_TRUE(region->wasReadFromSavedText());
    EXPECT_TRUE(log.contains("Damaged world tile string at (0, 1)"));
    // The unreadable tile becomes an empty one, and its neighbour at (0, 2) must still match its
    // own string, which shows that the tiles after the damage have not shifted.
    EXPECT_EQ(region->getTileAt(0, 1)->getType(), W::EMPTY);
    // Splitting strips the brackets, so they are put back before the comparison. Index 2 is cell
    // (0, 2), as the text runs along row 0 first.
    EXPECT_EQ(region->getTileAt(0, 2)->getStateString(), tileStrings(text)[2].insert(0, "[") + "]");
}

TEST_F(RegionTest, ParsingTheTilePartDropsWhatLiesOutsideTheBrackets) {
    // Text before, between and after the bracket pairs is dropped and the order is kept. Without
    // any bracket the result is an empty list and not one string holding the whole text.
    EXPECT_EQ(Region::parseRegionStateIntoTiles("lead[a_1]x[b_2][c]tail"),
              (std::vector<std::string>{"a_1", "b_2", "c"}));
    EXPECT_TRUE(Region::parseRegionStateIntoTiles("no brackets").empty());
}

TEST_F(RegionTest, AStateTextLongerThanARegionsOrWithTooManyTilesIsRefusedBeforeItIsSplit) {
    struct Case {
        std::string text;
        const char* logged;
    };
    std::string tooManyTiles = "2:";
    // Counting up to and including CELLS gives 2501 tiles, one more than fits. At five characters
    // each the text stays short, so it passes the length check and is stopped by the tile count.
    for (int i = 0; i <= Region::CELLS; ++i) tooManyTiles += "[0_1]";
    // The first two texts also open far too many tiles, yet they must be refused for their length,
    // so the length is checked before the brackets are counted. The second is just two bytes over
    // the bound, from its "2:" prefix.
    const Case cases[] = {
        {std::string(100 * 1024 * 1024, '['), "longer than a region's can be"},
        {"2:" + std::string(Region::MAX_SAVED_TEXT_BYTES, '['), "longer than a region's can be"},
        {tooManyTiles + "\n", "opens 2501 tile strings, more than its 2500 cells"},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        // The texts were built before the clock starts, so the half second covers the refusal
        // alone. Splitting a hundred megabytes of brackets into strings first would take far more
        // time and memory.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(Region::readSavedTileStrings(c.text).empty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    // A real region's text is well inside the bound.
    auto region = generated(RegionType::Fraust);
    // A factor of three leaves room for longer seeds and names. If the tile string grows, this
    // fails before real saves come near the bound and are refused.
    EXPECT_LT(region->regionStateToString().size() * 3, Region::MAX_SAVED_TEXT_BYTES);
}

// --- the authored map's legend in the grid ---

TEST_F(RegionTest, TheMapsFirstIdIsTheTopLeftTileAndItsLastTheBottomRight) {
    auto region = generated(RegionType::Fraust);
    const std::vector<int> map = RegionTileMapParser::loadTileMap("FraustTileMap.map");
    // Checked with ASSERT because front and back below are undefined on an empty vector, which a
    // missing map would give.
    ASSERT_EQ(map.size(), 2500u);
    // The map is written from the top down while grid rows count from the bottom up, so the first
    // id belongs to row 49 and the last to row 0. Mixing up the two directions mirrors the region
    // from north to south.
    EXPECT_EQ(region->getTileAt(49, 0)->getType(), RegionTileMapParser::tileTypeOfId(map.front(), nullptr, nullptr));
    EXPECT_EQ(region->getTileAt(0, 49)->getType(), RegionTileMapParser::tileTypeOfId(map.back(), nullptr, nullptr));
}

TEST_F(RegionTest, AHavenCellBecomesAHavenAndItsNeighboursStartRevealed) {
    auto region = generated(RegionType::Fraust);
    const std::vector<int> map = RegionTileMapParser::loadTileMap("FraustTileMap.map");
    for (const auto& haven : region->getHavens()) {
        const W* tile = region->getTileAt(haven.row, haven.col);
        EXPECT_EQ(tile->getType(), W::HAVEN);
        EXPECT_EQ(tile->getHavenType(), haven.type);
        EXPECT_TRUE(tile->isRevealed());
        // Walks the eight cells around the haven. The havens of this region lie away from the
        // edge, at (28, 28), (19, 11) and (16, 43), so each neighbour exists and needs no null
        // check.
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int r = haven.row + dr, c = haven.col + dc;
                const W* next = region->getTileAt(r, c);
                EXPECT_TRUE(next->isRevealed());
                // The type is read straight from the map, so a neighbour must keep what was drawn
                // there. Cells that are elemental on the map are left out, as beside a haven they
                // need not stay elemental.
                const W::TileType mapType = RegionTileMapParser::getTileType(r, c, nullptr, map.data(), nullptr);
                if (mapType != W::ELEMENTAL) {
                    EXPECT_EQ(next->getType(), mapType) << r << "," << c;
                }
            }
        }
    }
    EXPECT_FALSE(region->getTileAt(35, 40)->isRevealed());
    EXPECT_TRUE(region->checkIfNextToHaven(28, 28));  // the haven cell itself counts
    EXPECT_TRUE(region->checkIfNextToHaven(27, 29));
    // (30, 28) is two rows from the haven at (28, 28). Next to a haven means at most one step in
    // row and column, diagonals included, which is why (27, 29) counts.
    EXPECT_FALSE(region->checkIfNextToHaven(30, 28));
    EXPECT_EQ(region->checkIfHavenFromHavenPositions(28, 28), W::QUELMAR);
    EXPECT_EQ(region->checkIfHavenFromHavenPositions(28, 29), W::NO_HAVEN);
    EXPECT_EQ(region->getHavenTypeAt(ZelbarGridPosition(19, 11)), W::OSTREL);
    // Row 50 is one past the last row. The lookup answers that there is no haven instead of
    // reading outside the grid.
    EXPECT_EQ(region->getHavenTypeAt(ZelbarGridPosition(50, 11)), W::NO_HAVEN);
    EXPECT_EQ(region->getHavenTile(W::QUELMAR), region->getTileAt(28, 28));
    EXPECT_EQ(region->getHavenPos(W::TREVASK), ZelbarGridPosition(16, 43));
    EXPECT_TRUE(region->containsHaven(W::OSTREL));
    EXPECT_FALSE(region->containsHaven(W::TUVO));
    eng::LogCapture log;
    // A haven that is not in the region gives (0, 0), which is also a real cell. Callers that
    // can't be sure must ask containsHaven first, since the position alone does not tell a miss
    // from a hit.
    EXPECT_EQ(region->getHavenPos(W::TUVO), ZelbarGridPosition(0, 0));
    EXPECT_TRUE(log.contains("ERROR: haven could not be found in this region"));
}

TEST_F(RegionTest, TheShrineCellOfCascaidesIsASolvedShrineOfItsColours) {
    auto region = generated(RegionType::Cascaides, "", ZelbarGridPosition(0, 1));
    const W* shrine = region->getTileAt(40, 40);
    // The shrine types are tested as a range here and for Fraust below, so they must stay next to
    // each other in the enum, with blue-red first and red-yellow last.
    ASSERT_GE(shrine->getType(), W::SHRINE_BLUE_RED);
    ASSERT_LE(shrine->getType(), W::SHRINE_RED_YELLOW);
    EXPECT_TRUE(shrine->isSolved());
    const PuzzleDifficulty* d = shrine->getPuzzleDifficulty();
    // Works out the type again from the two colours in the mix. Blue with yellow is asked first,
    // then blue with red, and what is left must be red with yellow. The type and the mix are
    // stored separately, so they could drift apart.
    const W::TileType expected = d->hasBlue() && d->hasYellow() ? W::SHRINE_BLUE_YELLOW
                                 : d->hasBlue() && d->hasRed()  ? W::SHRINE_BLUE_RED
                                                                : W::SHRINE_RED_YELLOW;
    EXPECT_EQ(shrine->getType(), expected);

    auto fraust = generated(RegionType::Fraust);
    for (int r = 0; r < Region::SIZE; ++r) {
        for (int c = 0; c < Region::SIZE; ++c) {
            const W::TileType t = fraust->getTileAt(r, c)->getType();
            EXPECT_FALSE(t >= W::SHRINE_BLUE_RED && t <= W::SHRINE_RED_YELLOW) << r << "," << c;
        }
    }
}

TEST_F(RegionTest, QuestRuinsNeverLaunchATreasureVaultAndStartSolved) {
    for (long base : {1L, 2L, 3L, 99L, 12345L}) {
        // The base is captured by value because the source is stored by the region class and must
        // not refer to a loop variable that has gone.
        Region::setSeedSource([base] { return base; });
        auto region = generated(RegionType::Everflect, "", ZelbarGridPosition(0, 3));
        const auto ruins = region->getQuestRuinPositions();
        ASSERT_EQ(ruins.size(), 3u);
        for (const auto& pos : ruins) {
            const W* ruin = region->getTileAt(pos);
            EXPECT_EQ(ruin->getType(), W::RUIN);
            // A ruin's seed also chooses what it launches, and a remainder of 1 after division by
            // 3 would choose the vault. A seed of 7 would therefore be wrong here, while 6 or 8
            // would do. Several bases are tried so that a lucky draw can't hide a mistake.
            EXPECT_NE(ruin->getSeed() % 3, 1u) << "base " << base;
            EXPECT_TRUE(ruin->isSolved());
        }
    }
}

TEST_F(RegionTest, AnElementalCellCanBeScavengedAndAScavengeSpotHasALighterMix) {
    auto region = generated(RegionType::Fraust);
    const std::vector<int> map = RegionTileMapParser::loadTileMap("FraustTileMap.map");
    for (int i = 0; i < RegionTileMapParser::MAP_CELLS; ++i) {
        const ZelbarGridPosition pos = RegionTileMapParser::indexToGridPosition(i);
        const W* tile = region->getTileAt(pos);
        // The order of the branches matters: the tile's own type is asked first, and the map id is
        // looked at for tiles that did not become elemental. Havens are left out of the last
        // branch, so nothing is claimed about their scavenge mix.
        if (tile->getType() == W::ELEMENTAL) {
            EXPECT_EQ(tile->getScavengeStateText(), tile->getPuzzleStateText());
        } else if (map[i] == RegionTileMapParser::SCAVENGE_SPOT_ID) {
            ASSERT_NE(tile->getScavengeDifficulty(), nullptr);
            // The danger of a scavenge spot is negative, at -0.1 or below. The small addition
            // allows for float rounding at exactly -0.1.
            EXPECT_LT(tile->getScavengeDifficulty()->danger, -0.1f + 1e-6f);
        } else if (tile->getType() != W::HAVEN) {
            EXPECT_EQ(tile->getScavengeDifficulty(), nullptr) << pos.toString();
        }
    }
}

// --- z-orders ---

TEST_F(RegionTest, ZOrdersPutRaisedCellsOverFlatOnesAndSouthernRowsInFront) {
    auto region = generated(RegionType::Fraust);
    for (int r = 0; r < Region::SIZE; ++r) {
        for (int c = 0; c < Region::SIZE; ++c) {
            W* tile = region->getTileAt(r, c);
            // Raised cells run from 202 in row 0 down to 54 in row 49, and flat ones from 51 down
            // to 2, so the lowest raised cell is still above the highest flat one. The step of
            // three keeps southern rows in front: in row 9 the lower raised level has 174, above
            // the 172 of the higher level in row 10.
            int expected = tile->getZorder() == 2 ? 202 - 3 * r : tile->getZorder() == 1 ? 201 - 3 * r : 51 - r;
            if (tile->getType() == W::FENCE_FEATURE || tile->getType() == W::FENCE_FEATURE_SHIP) expected += 10;
            EXPECT_EQ(tile->getNode()->getLocalZOrder(), expected) << r << "," << c;
        }
    }
    // Worked out, this is 202 - 48 + 10 = 164. The fixed cell makes sure that the fence branch
    // above is met at least once.
    EXPECT_EQ(region->getTileAt(16, 22)->getNode()->getLocalZOrder(), 202 - 3 * 16 + 10);  // the ship
}

// --- fog reveal ---

TEST_F(RegionTest, RevealingAroundThePlayerCoversSixRowsAndFiveColumnsClippedToTheGrid) {
    struct Case {
        ZelbarGridPosition at;
        int rowLow, rowHigh, colLow, colHigh;
    } cases[] = {{{0, 0}, 0, 6, 0, 5}, {{49, 49}, 43, 49, 44, 49}, {{20, 30}, 14, 26, 25, 35}};
    for (const Case& c : cases) {
        Region::setSeedSource([] { return 5L; });
        auto region = generated(RegionType::Kuu);
        // Generation may already have revealed some cells. They are noted first, because the check
        // below must accept them outside the rectangle without mistaking them for the player's
        // reveal.
        std::set<std::pair<int, int>> before;
        for (int r = 0; r < Region::SIZE; ++r) {
            for (int col = 0; col < Region::SIZE; ++col) {
                if (region->getTileAt(r, col)->isRevealed()) before.insert({r, col});
            }
        }
        // Without a camera no tile counts as being in view, and this test looks just at the
        // revealed flag, not at how the fog leaves.
        region->revealNearbyTiles(c.at, nullptr);
        for (int r = 0; r < Region::SIZE; ++r) {
            for (int col = 0; col < Region::SIZE; ++col) {
                const bool inside = r >= c.rowLow && r <= c.rowHigh && col >= c.colLow && col <= c.colHigh;
                EXPECT_EQ(region->getTileAt(r, col)->isRevealed(), inside || before.count({r, col}))
                    << c.at.toString() << " " << r << "," << col;
            }
        }
    }
}

TEST_F(RegionTest, TilesInTheCamerasViewFadeWhileTheRestClearAtOnce) {
    auto region = generated(RegionType::Kuu);
    scene->addChild(region->getRootNode());
    Camera camera;
    // A cell is 56 wide and 34 high, so the view starts at x 1120 and y 680 and spans three cells
    // each way. Cell (21, 21) lies inside it. Cell (15, 16) is within the player's reach but
    // starts at x 896, left of the view.
    camera.setVisibleRect(eng::Rect(56 * 20, 34 * 20, 56 * 3, 34 * 3));  // cells (20..22, 20..22)
    region->revealNearbyTiles(ZelbarGridPosition(20, 20), &camera);
    W* inView = region->getTileAt(21, 21);
    W* outOfView = region->getTileAt(15, 16);
    ASSERT_NE(inView->getFogNode(), nullptr);
    ASSERT_NE(outOfView->getFogNode(), nullptr);
    // The tile in view is already revealed, but its fog node stays visible while it fades and is
    // hidden within the second stepped below. Code that needs the state of a tile must not read it
    // from the fog node.
    EXPECT_TRUE(inView->getFogNode()->isVisible());
    EXPECT_FALSE(outOfView->getFogNode()->isVisible());
    gftest::stepSeconds(1.0f);
    EXPECT_FALSE(inView->getFogNode()->isVisible());
}

// --- villages, names, borders, labels, clearing ---

TEST_F(RegionTest, VillagesAreListedOnceAndTheNearestIsFound) {
    auto region = generated(RegionType::Fraust);
    const auto villages = region->getVillagePositions();
    EXPECT_EQ(villages.size(), 15u);
    EXPECT_EQ(region->getClosestVillagePosition(ZelbarGridPosition(16, 13)), ZelbarGridPosition(16, 12));
    region->solveAllVillages();
    for (const auto& pos : villages) {
        EXPECT_TRUE(region->getTileAt(pos)->isSolved());
    }
    region->unsolveAllVillages();
    for (const auto& pos : villages) {
        EXPECT_FALSE(region->getTileAt(pos)->isSolved());
    }

    auto kuu = generated(RegionType::Kuu);
    // A region without villages answers (0, 0), the same as a village standing in that corner
    // would. Kuu's rule gives just mountains and elemental tiles, so it has none to find.
    EXPECT_EQ(kuu->getClosestVillagePosition(ZelbarGridPosition(30, 30)), ZelbarGridPosition(0, 0));
}

TEST_F(RegionTest, TheStoryCanListTheQuestRuinsOfARegionNotYetEntered) {
    RegionFromTables everflect(RegionType::Everflect, ZelbarGridPosition(0, 3));
    eng::LogCapture log;
    // No generateRegion has run here, so the grid is empty. The first question reads the locations
    // from the map and caches them, and the village question after it is answered without a
    // generation too.
    const auto ruins = everflect.getQuestRuinPositions();
    EXPECT_TRUE(log.contains("Cached all tile locations for Everflect"));
    EXPECT_EQ(ruins, (std::vector<ZelbarGridPosition>{{32, 27}, {28, 36}, {19, 20}}));
    EXPECT_EQ(everflect.getVillagePositions(), (std::vector<ZelbarGridPosition>{{22, 43}}));
    EXPECT_FALSE(everflect.areLocationsPending());
}

TEST_F(RegionTest, NamesOfTheKinds) {
    EXPECT_EQ(Region::typeToString(RegionType::NongShah), "Nong-Shah");
    EXPECT_EQ(Region::typeToString(RegionType::TheLongFlameEastCorridor), "The Long Flame East Corridor");
    EXPECT_EQ(Region::typeToString(RegionType::NONE), "");
    EXPECT_EQ(Region::typeToString(RegionType::Type(14)), "");
    for (int t = 1; t <= RegionType::LAST; ++t) {
        // Each kind's name must lead back to the same kind, so two kinds can't share a name and a
        // new kind needs an entry in both directions.
        EXPECT_EQ(Region::stringToType(Region::typeToString(RegionType::Type(t))), t);
    }
    eng::LogCapture log;
    // An unknown name still yields a usable kind, so a misspelt name shows up in the log and not
    // in the return value.
    EXPECT_EQ(Region::stringToType("Atlantis"), RegionType::TheLongFlame);
    EXPECT_TRUE(log.contains("ERROR - Region Name 'Atlantis' not recognized. Defaulting to The Long Flame."));
}

TEST_F(RegionTest, BorderNamesReadToTheirNeighbourAndSlideWithTheCamera) {
    auto region = generated(RegionType::Fraust);
    // The neighbours are passed clockwise from the top: up, right, down, left.
    region->setRegionBordersText(RegionType::TheGreatSea, RegionType::Everflect, RegionType::Endwilde,
                                 RegionType::Kabuzan);
    EXPECT_EQ(region->getBorderLabel(ZelbarEnums::UP)->getString(), "To The Great Sea");
    EXPECT_EQ(region->getBorderLabel(ZelbarEnums::RIGHT)->getString(), "To Everflect");
    EXPECT_EQ(region->getBorderLabel(ZelbarEnums::DOWN)->getString(), "To Endwilde");
    EXPECT_EQ(region->getBorderLabel(ZelbarEnums::LEFT)->getString(), "To Kabuzan");
    // The region is 50 * 56 = 2800 wide and 50 * 34 = 1700 high, so both names stand 30 inside
    // their edge.
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::RIGHT)->getPositionX(), 2770);
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::UP)->getPositionY(), 1670);

    // Each name moves along its own edge only. Left and right take the camera's y, up and down
    // take its x, and the distance to the edge stays as it was, which the last line checks for the
    // right one.
    region->updateBorderNameAndButtonPositions(eng::Vec2(700, 400));
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::RIGHT)->getPositionY(), 400);
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::LEFT)->getPositionY(), 400);
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::UP)->getPositionX(), 700);
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::DOWN)->getPositionX(), 700);
    EXPECT_FLOAT_EQ(region->getBorderNameNode(ZelbarEnums::RIGHT)->getPositionX(), 2770);
}

TEST_F(RegionTest, ATouchedBorderButtonShowsItsPressedLookUntilReleased) {
    auto region = generated(RegionType::Fraust);
    // The child with tag 0 holds both looks of the button: its own child 0 is the pressed one and
    // child 1 the idle one. Exactly one of them may show at a time.
    eng::Node* looks = region->getButtonForRegionBorder(ZelbarEnums::LEFT)->getChildByTag(0);
    region->touchRegionButton(ZelbarEnums::LEFT, true);
    EXPECT_TRUE(looks->getChildByTag(0)->isVisible());
    EXPECT_FALSE(looks->getChildByTag(1)->isVisible());
    EXPECT_EQ(region->getTouchedBorderDirection(), ZelbarEnums::LEFT);
    region->untouchRegionButtons();
    EXPECT_FALSE(looks->getChildByTag(0)->isVisible());
    EXPECT_TRUE(looks->getChildByTag(1)->isVisible());
    EXPECT_EQ(region->getTouchedBorderDirection(), ZelbarEnums::NO_DIRECTION);

    EXPECT_EQ(region->getButtonForRegionBorder(ZelbarEnums::NO_DIRECTION), nullptr);
    eng::LogCapture log;
    region->touchRegionButton(ZelbarEnums::NO_DIRECTION, true);
    // The number 7 is cast to a direction to reach the fallback. The capture starts after the null
    // lookup above, so the two messages counted come from these two calls.
    region->animateRegionButton(ZelbarEnums::directions(7));
    EXPECT_EQ(log.count("INVALID DIRECTION"), 2u);
}

TEST_F(RegionTest, PlaceLabelsStandAtTheirCellCountedFromTheTop) {
    auto region = generated(RegionType::Fraust);
    std::vector<MapLabelNode*> labels;
    for (eng::Node* child : region->getRootNode()->getChildren()) {
        // The root node also carries other children, so the labels are picked out by their class.
        // They keep the order of the table, which makes the first one known.
        if (auto* label = dynamic_cast<MapLabelNode*>(child)) labels.push_back(label);
    }
    ASSERT_EQ(labels.size(), 10u);
    // "Quelmar Valley": cell (31, 23) from the top, offset (-14, 14), font 28, turned -35 degrees.
    MapLabelNode* first = labels.front();
    EXPECT_EQ(first->getLabel()->getString(), "Quelmar Valley");
    // The cell's left edge is at 31 * 56 = 1736, its middle 28 further, and the offset takes 14
    // off again, giving 1750. For the height the row is turned over first: 49 - 23 = 26, so 884 +
    // 17 + 14 = 915.
    EXPECT_FLOAT_EQ(first->getPositionX(), 31 * 56 + 28 - 14);
    EXPECT_FLOAT_EQ(first->getPositionY(), (49 - 23) * 34 + 17 + 14);
    EXPECT_FLOAT_EQ(first->getRotation(), -35);
    EXPECT_FLOAT_EQ(first->getLabel()->getFontSize(), 28);
}

TEST_F(RegionTest, ClearingDropsTilesAndNodesAndASecondClearIsLogged) {
    auto region = generated(RegionType::Fraust);
    EXPECT_NE(region->getRootNode(), nullptr);
    region->clearRegionMap();
    EXPECT_EQ(region->getTileAt(10, 10), nullptr);
    EXPECT_EQ(region->getRootNode(), nullptr);
    EXPECT_TRUE(region->getTileGrid().empty());
    eng::LogCapture log;
    // Clearing twice is allowed and leaves a log message. The same object can then be generated
    // again, so clearing does not end its use.
    region->clearRegionMap();
    EXPECT_TRUE(log.contains("The Region node is NULL!!!"));
    region->generateRegion("");
    EXPECT_NE(region->getTileAt(10, 10), nullptr);
}

// The refresh runs on the game's one clock: a scripted run's frame clock stands still through a
// generation, so it never refreshes; a clock that moves 10 s at every read refreshes after every row.
TEST_F(RegionTest, ALongGenerationRefreshesTheLoadingScreenOnTheGamesClock) {
    struct Counter : eng::Ref {
        int posts = 0;
        void onPost(eng::Ref*) { ++posts; }
    } counter;
    // The centre is given the address of a local object, so the observer has to be removed before
    // the test returns. The checks in between are EXPECTs, which don't leave the test early and
    // skip the removal.
    eng::NotificationCenter::getInstance()->addObserver(&counter, GF_OBSERVER(Counter::onPost),
                                                        Notifications::UPDATE_LOADING_SCREEN);
    generated(RegionType::Kuu);
    EXPECT_EQ(counter.posts, 0);
    int64_t milliseconds = 0;
    // Each read of the clock moves it on by ten seconds, so the wait between refreshes has passed
    // whenever a row is finished. The count goes from 0 to 50, one for each row.
    ZelbarTime::setClockSource([&milliseconds] { return milliseconds += 10000; });
    generated(RegionType::Kuu);
    EXPECT_EQ(counter.posts, Region::SIZE);
    eng::NotificationCenter::getInstance()->removeAllObservers(&counter);
}

TEST_F(RegionTest, PathsRunOverTheRegionsGrid) {
    auto region = generated(RegionType::Fraust);
    const auto quelmar = region->getHavenPos(W::QUELMAR);
    const ZelbarGridPosition beside(quelmar.x - 1, quelmar.y);
    // The paths start one row below the haven, so that cell has distance 0. The haven itself may
    // be marked reachable or carry distance 1, and the test accepts either.
    region->setPaths(beside);
    EXPECT_EQ(region->getTileAt(beside)->distance, 0);
    EXPECT_TRUE(region->getTileAt(quelmar)->reachable || region->getTileAt(quelmar)->distance == 1);
}

}  // namespace

namespace {

TEST_F(RegionTest, AVoidOutbreakTurnsItsCellsIntoVoidStruckElementalTiles) {
    auto region = generated(RegionType::Kabuzan, "", ZelbarGridPosition(1, 1));
    std::vector<int> map(RegionTileMapParser::MAP_CELLS, 0);
    // Two different numbers are marked to show that any of them counts as an outbreak. (49, 0) is
    // marked second but has index 0, so it is listed first: the cells come in map order.
    map[RegionTileMapParser::gridPositionToIndex(10, 10)] = 1;
    map[RegionTileMapParser::gridPositionToIndex(49, 0)] = 3;
    region->readVoidOutbreakTileMap(map.data());
    EXPECT_EQ(region->getVoidOutbreakCells(), (std::vector<ZelbarGridPosition>{{49, 0}, {10, 10}}));
    // Turns the cells stored by the reading above, so that call has to come first. Both cells get
    // the same void share of 0.3, whichever number marked them.
    region->triggerVoidOutbreak();
    for (const auto& pos : region->getVoidOutbreakCells()) {
        W* tile = region->getTileAt(pos);
        EXPECT_EQ(tile->getType(), W::ELEMENTAL);
        EXPECT_FLOAT_EQ(tile->getPuzzleDifficulty()->voidEl, 0.3f);
        EXPECT_EQ(tile->getLookName(), "VoidMapTile_temp.png");
    }
}

}  // namespace

namespace {

TEST_F(RegionTest, TheScatteredGroundLiesUnderTheTilesInRowsOfRandomlyMovedPieces) {
    auto region = generated(RegionType::Kuu);
    // The ground is a separate step after generateRegion and needs the region's nodes to be there.
    region->generateRegionBackgroundElements();
    ASSERT_EQ(region->getBackgroundTextures().size(), 10u);
    ASSERT_EQ(region->getCliffTextures().size(), 10u);
    for (const auto& row : region->getBackgroundTextures()) {
        ASSERT_EQ(row.size(), 15u);
        for (const auto& piece : row) {
            EXPECT_LE(std::abs(piece.offset.x), 100);
            // The tiles' own z-orders start at 2, so a layer at -1 lies beneath them all.
            EXPECT_EQ(piece.node->getParent()->getLocalZOrder(), -1);
        }
    }
    for (const auto& row : region->getCliffTextures()) {
        ASSERT_EQ(row.size(), 10u);
        // Each cliff stands its width and a gap of 100 after the one before it.
        const float width = row[0].node->getContentSize().width;
        for (size_t i = 1; i < row.size(); ++i) {
            // Each piece is shifted by a random offset. Taking it off both neighbours leaves the
            // regular spacing, which can then be compared exactly.
            const float step = (row[i].node->getPositionX() - row[i].offset.x) -
                               (row[i - 1].node->getPositionX() - row[i - 1].offset.x);
            EXPECT_FLOAT_EQ(step, width + 100);
            EXPECT_LE(std::abs(row[i].offset.y), 50);
        }
    }
    region->clearRegionMap();
    EXPECT_TRUE(region->getBackgroundTextures().empty());
}

TEST_F(RegionTest, ClearingReleasesTheRegionsTexturesFromTheCache) {
    auto region = generated(RegionType::Fraust);
    auto* cache = eng::TextureCache::getInstance();
    ASSERT_NE(cache->getTextureForKey("map-fraust_fence-tile_mid_overlay_fraust_ship.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("region-bg_blue_sq.png"), nullptr);  // the ground keeps its own
    // Clearing drops the region's textures from the shared cache as well as its nodes. Anything
    // that shows such a texture later has to load it again.
    region->clearRegionMap();
    EXPECT_EQ(cache->getTextureForKey("map-fraust_fence-tile_mid_overlay_fraust_ship.png"), nullptr);
}

}  // namespace

namespace {

TEST_F(RegionTest, FlavourEffectsAreCloudsExceptOverEverflectsGustsAndLeaveWithTheRegion) {
    auto fraust = generated(RegionType::Fraust);
    EXPECT_EQ(fraust->getFlavorEffects().getClouds().size(), size_t(RegionFlavorEffectManager::CLOUD_COUNT));
    EXPECT_TRUE(fraust->getFlavorEffects().getGusts().empty());
    fraust->clearRegionMap();
    // The lists must be emptied along with the root node, otherwise they would still name effects
    // of a region that has been cleared.
    EXPECT_TRUE(fraust->getFlavorEffects().getClouds().empty());

    auto everflect = generated(RegionType::Everflect, "", ZelbarGridPosition(0, 3));
    EXPECT_TRUE(everflect->getFlavorEffects().getClouds().empty());
    EXPECT_EQ(everflect->getFlavorEffects().getGusts().size(), size_t(RegionFlavorEffectManager::GUST_COUNT));
    everflect->clearRegionMap();
    EXPECT_TRUE(everflect->getFlavorEffects().getGusts().empty());
}

}  // namespace
