// The world: the start layout and its growth lines, switching region, the start region of each
// colour, border entry, start havens, puzzle kinds of tiles, move targets, scavenges and the
// access arrows.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "tests/world/WorldMapTestSupport.h"
#include "world/camera/Camera.h"
#include "world/WorldTile.h"
#include "world/regions/RegionKinds.h"

namespace {

using gftest::WorldMapTest;
using RT = RegionType;

// A key with no region reads as NONE, so a hole in the map shows up as a wrong kind in the
// caller's check and not as a null dereference.
RegionType::Type kindAt(const WorldMap& world, int row, int col) {
    const Region* region = world.getRegionAtCoordinates(row, col);
    return region ? region->getType() : RT::NONE;
}

// Rows count northwards and columns eastwards: row 2 is the north row of the start layout, and
// growth to the south or west gives negative numbers.
struct KeyKind {
    int row, col;
    RegionType::Type kind;
};

// Checks the kind at the listed keys and that a region found there carries the same key itself.
// Cells outside the list go unnoticed, so tests that care about extra regions also compare the
// region count. The checks are EXPECTs, so one wrong cell does not hide the others.
void expectKinds(const WorldMap& world, const std::vector<KeyKind>& expected) {
    for (const KeyKind& k : expected) {
        EXPECT_EQ(kindAt(world, k.row, k.col), k.kind) << "(" << k.row << ", " << k.col << ")";
        const Region* region = world.getRegionAtCoordinates(k.row, k.col);
        if (region) {
            EXPECT_EQ(region->getKey(), ZelbarGridPosition(k.row, k.col));
        }
    }
}

// Written as it lies on the map, north row first: rows 2, 1, 0 with columns 0 to 4 in each, 3 x 5
// = 15 regions.
const std::vector<KeyKind> START_LAYOUT = {
    {2, 0, RT::TheGreatSea}, {2, 1, RT::TheLongFlameWestCorridor}, {2, 2, RT::NongShah},
    {2, 3, RT::TheLongFlameEastCorridor}, {2, 4, RT::TheLongFlame},
    {1, 0, RT::Fogs}, {1, 1, RT::Kabuzan}, {1, 2, RT::Kuu}, {1, 3, RT::Dekku}, {1, 4, RT::Endwilde},
    {0, 0, RT::Fogs}, {0, 1, RT::Cascaides}, {0, 2, RT::Fraust}, {0, 3, RT::Everflect}, {0, 4, RT::Endwilde},
};

// --- the start layout and the growth lines ---

TEST_F(WorldMapTest, RedStartKeepsTheFifteenRegionsOfTheStartLayout) {
    // Kabuzan's four neighbours all lie inside the start layout: nothing grows.
    WorldMap& map = newWorld(Element::red());
    expectKinds(map, START_LAYOUT);
    // The kinds alone would still pass if a row or column had been added; the count and the four
    // bounds rule that out.
    EXPECT_EQ(map.getRegions().size(), 15u);
    EXPECT_EQ(map.getMinRow(), 0);
    EXPECT_EQ(map.getMaxRow(), 2);
    EXPECT_EQ(map.getMinCol(), 0);
    EXPECT_EQ(map.getMaxCol(), 4);
}

TEST_F(WorldMapTest, EnteringFraustAddsTheSouthRowForItsBorderName) {
    // Blue starts in Fraust at (0, 2), whose south neighbour (-1, 2) lies outside the start
    // layout. The growth has therefore already happened when newWorld returns, without a
    // switchRegion.
    WorldMap& map = newWorld(Element::blue());
    expectKinds(map, START_LAYOUT);
    expectKinds(map, {{-1, 0, RT::Fogs}, {-1, 1, RT::Fogs}, {-1, 2, RT::Endwilde}, {-1, 3, RT::Endwilde},
                      {-1, 4, RT::Endwilde}});
    // The new row spans the whole width: 15 + 5 = 20.
    EXPECT_EQ(map.getRegions().size(), 20u);
    EXPECT_EQ(map.getMinRow(), -1);
}

TEST_F(WorldMapTest, EnteringTheSouthEastCornerAddsAnEastColumnAndASouthRow) {
    WorldMap& map = newWorld(Element::red());
    // The corner (0, 4) lacks two neighbours, (0, 5) to the east and (-1, 4) to the south, so one
    // switch grows the map on two sides.
    map.switchRegion({0, 4});
    expectKinds(map, {{0, 5, RT::Endwilde}, {1, 5, RT::Endwilde}, {2, 5, RT::TheLongFlame},
                      {-1, 0, RT::Fogs}, {-1, 1, RT::Fogs}, {-1, 2, RT::Endwilde}, {-1, 3, RT::Endwilde},
                      {-1, 4, RT::Endwilde}, {-1, 5, RT::Endwilde}});
    // The map stays a full rectangle: 4 rows by 6 columns is 24, which includes the new corner
    // (-1, 5).
    EXPECT_EQ(map.getRegions().size(), 24u);
    EXPECT_EQ(map.getCurrentRegionIndex(), ZelbarGridPosition(0, 4));
    EXPECT_EQ(map.getCurrentRegion(), RT::Endwilde);
}

TEST_F(WorldMapTest, EnteringTheSouthWestCornerAddsASouthRowThenAWestColumnOverIt) {
    WorldMap& map = newWorld(Element::red());
    map.switchRegion({0, 0});
    // Only some of the nine new cells are listed. The corner (-1, -1) matters most: it exists only
    // if the west column also covers the row just added in the south.
    expectKinds(map, {{-1, 0, RT::Fogs}, {-1, 4, RT::Endwilde}, {-1, -1, RT::Fogs}, {0, -1, RT::Fogs},
                      {1, -1, RT::Fogs}, {2, -1, RT::TheGreatSea}});
    // Rows -1 to 2 by columns -1 to 4: 4 x 6 = 24.
    EXPECT_EQ(map.getRegions().size(), 24u);
    EXPECT_EQ(map.getMinCol(), -1);
}

TEST_F(WorldMapTest, NorthRowsPutTheSeaInTheWestAndTheFlameElsewhere) {
    WorldMap& map = newWorld(Element::red());
    // The column has to come first: the north row is as wide as the map at that moment, and the
    // check at (3, -1) needs the row to reach column -1.
    map.addRegionColWest();  // columns -1..4
    map.addRegionRowNorth();
    // The sea ends after column 0 and the flame begins at column 1, so the cells on both sides of
    // that boundary are checked along with the two ends of the row.
    expectKinds(map, {{3, -1, RT::TheGreatSea}, {3, 0, RT::TheGreatSea}, {3, 1, RT::TheLongFlame},
                      {3, 4, RT::TheLongFlame}});
    EXPECT_EQ(map.getMaxRow(), 3);
}

TEST_F(WorldMapTest, SwitchingRegionClearsTheOldRegionAndShowsTheNewRoot) {
    WorldMap& map = newWorld(Element::blue());
    // Kept across the switch on purpose: the region object outlives it, and only its root node and
    // tiles are gone afterwards, which the null checks below read through this pointer.
    Region* fraust = map.getCurrentRegionObject();
    map.switchRegion({0, 3});
    EXPECT_EQ(fraust->getRootNode(), nullptr);
    EXPECT_EQ(fraust->getTileAt(10, 10), nullptr);
    Region* everflect = map.getCurrentRegionObject();
    EXPECT_EQ(everflect->getType(), RT::Everflect);
    // Exactly one child means that the old root was taken out, not merely covered by the new one.
    ASSERT_EQ(map.getMapNode()->getChildrenCount(), 1u);
    EXPECT_EQ(map.getMapNode()->getChildren()[0], everflect->getRootNode());
    EXPECT_NE(map.getTileAt({10, 10}), nullptr);
}

TEST_F(WorldMapTest, AnUnregisteredKeyIsLoggedAndAnsweredWithNull) {
    WorldMap& map = newWorld(Element::red());
    eng::LogCapture log;
    EXPECT_EQ(map.getRegionAtCoordinates(40, 40), nullptr);
    EXPECT_TRUE(log.contains("NO REGION FOR KEY "));
    // Switching to an unknown key must leave both the index and the built tiles alone. Red starts
    // at (1, 1), so that is the index expected here, and a tile lookup still has to answer.
    map.switchRegion({40, 40});  // the world stays where it is
    EXPECT_EQ(map.getCurrentRegionIndex(), ZelbarGridPosition(1, 1));
    EXPECT_NE(map.getTileAt({5, 5}), nullptr);
}

TEST_F(WorldMapTest, RegionNamesByKey) {
    WorldMap& map = newWorld(Element::red());
    EXPECT_EQ(map.getRegionTypeByKey({2, 2}), RT::NongShah);
    // The shown name has its own spelling, with a hyphen, so it cannot be derived from the
    // enumerator NongShah.
    EXPECT_EQ(map.getRegionNameByKey({2, 2}), "Nong-Shah");
    EXPECT_EQ(map.getRegionNameByKey({0, 2}), "Fraust");
}

// --- a new game's start ---

struct StartCase {
    // Used only to tell the cases apart in failure messages.
    const char* name;
    Element element;
    ZelbarGridPosition key;
    RegionType::Type kind;
    // Row first, then column, counted inside the region, whereas the key above counts regions on
    // the map.
    ZelbarGridPosition startCell;
};

TEST_F(WorldMapTest, ANewGameStartsInTheRegionOfItsColourAtTheRegionsCentre) {
    const StartCase cases[] = {
        {"blue", Element::blue(), {0, 2}, RT::Fraust, {35, 25}},
        {"red", Element::red(), {1, 1}, RT::Kabuzan, {35, 15}},
        {"yellow", Element::yellow(), {1, 3}, RT::Dekku, {25, 25}},
        {"green mix", Element::green(), {1, 3}, RT::Dekku, {25, 25}},
    };
    // Green has no start region of its own here: it shares key (1, 3), Dekku and cell (25, 25)
    // with yellow.
    for (const StartCase& c : cases) {
        WorldMap& map = newWorld(c.element);
        EXPECT_EQ(map.getCurrentRegionIndex(), c.key) << c.name;
        EXPECT_EQ(map.getCurrentRegion(), c.kind) << c.name;
        EXPECT_EQ(map.getPlayerStartPosition(), c.startCell) << c.name;
    }
}

TEST_F(WorldMapTest, ANewGamesStartRegionHasEveryVillageSolved) {
    WorldMap& map = newWorld(Element::blue());
    Region* fraust = map.getCurrentRegionObject();
    const std::vector<ZelbarGridPosition> villages = fraust->getVillagePositions();
    // An assertion on the count, because an empty list would let the loop below pass without
    // checking a single village.
    ASSERT_EQ(villages.size(), 15u);
    for (const ZelbarGridPosition& cell : villages) EXPECT_TRUE(map.getTileAt(cell)->isSolved()) << cell.toString();
}

// --- borders and havens ---

TEST_F(WorldMapTest, BorderEntryKeepsTheOtherCoordinate) {
    // Rows count upwards, so leaving by the top enters the next region at row 0, and leaving by
    // the bottom enters at row 49, the last one. Row and column differ here (17 and 33) so that a
    // swap of the two would be noticed.
    const ZelbarGridPosition cell(17, 33);
    EXPECT_EQ(WorldMap::getPlayerBorderEntryPosition(cell, ZelbarEnums::UP), ZelbarGridPosition(0, 33));
    EXPECT_EQ(WorldMap::getPlayerBorderEntryPosition(cell, ZelbarEnums::RIGHT), ZelbarGridPosition(17, 0));
    EXPECT_EQ(WorldMap::getPlayerBorderEntryPosition(cell, ZelbarEnums::DOWN), ZelbarGridPosition(49, 33));
    EXPECT_EQ(WorldMap::getPlayerBorderEntryPosition(cell, ZelbarEnums::LEFT), ZelbarGridPosition(17, 49));
}

TEST_F(WorldMapTest, StartHavensOfTheThreeStartRegions) {
    EXPECT_EQ(WorldMap::getStartingHavenTypeForRegion(RT::Fraust), WorldTile::QUELMAR);
    EXPECT_EQ(WorldMap::getStartingHavenTypeForRegion(RT::Kabuzan), WorldTile::TUVO);
    EXPECT_EQ(WorldMap::getStartingHavenTypeForRegion(RT::Dekku), WorldTile::WESKARO);
    EXPECT_EQ(WorldMap::getStartingHavenTypeForRegion(RT::Kuu), WorldTile::NO_HAVEN);
    // The result is a difference of two cells and may be negative. For Fraust the start cell (35,
    // 25) minus (28, 28) gives (7, -3); Kabuzan gives (21, -23) and Dekku (1, 2).
    EXPECT_EQ(WorldMap::getStartingHavenPositionForRegion(RT::Fraust), ZelbarGridPosition(35 - 28, 25 - 28));
    EXPECT_EQ(WorldMap::getStartingHavenPositionForRegion(RT::Kabuzan), ZelbarGridPosition(35 - 14, 15 - 38));
    EXPECT_EQ(WorldMap::getStartingHavenPositionForRegion(RT::Dekku), ZelbarGridPosition(25 - 24, 25 - 23));
    eng::LogCapture log;
    // A region without a start haven answers (0, 0), which looks like an ordinary position; only
    // the log line tells the two apart.
    EXPECT_EQ(WorldMap::getStartingHavenPositionForRegion(RT::Kuu), ZelbarGridPosition(0, 0));
    EXPECT_TRUE(log.contains("ERROR: Could not find start haven position for region"));
}

TEST_F(WorldMapTest, TheCurrentHavenSurvivesARegionSwitch) {
    WorldMap& map = newWorld(Element::red());
    // Set by hand, so the test depends on the switch alone and not on how a haven comes to be the
    // current one.
    map.setCurrentHavenType(WorldTile::TUVO);
    map.setCurrentHavenPos({38, 14});
    map.switchRegion({1, 2});
    EXPECT_EQ(map.getCurrentHavenType(), WorldTile::TUVO);
    EXPECT_EQ(map.getCurrentHavenPos(), ZelbarGridPosition(38, 14));
}

// --- the puzzle kind of a tile ---

struct TileKindCase {
    WorldTile::TileType type;
    // Decides between the kinds of a ruin: in the table below seed 9 gives an escape, 7 a vault
    // and 11 a gated escape.
    unsigned seed;
    // Matters for the two tower rows: an open tower leads to the vortex, a closed one to the
    // entrance.
    bool towerOpen;
    PuzzleTypes::Type expected;
};

class PuzzleKindTest : public WorldMapTest {
protected:
    // A tile on its own (not in a region), with a difficulty of the given danger.
    WorldTile* makeTile(WorldTile::TileType type, unsigned seed, bool towerOpen, float danger) {
        auto* difficulty = new PuzzleDifficulty(0, 0, 1, danger, 0, 0, 0, 0, 0);
        // The caller holds the reference that new gives and has to release the tile. The null
        // argument stands where a region would go, so nothing but the arguments of makeTile varies
        // between the tiles.
        return new WorldTile(type, 0, 0, 3, 4, seed, difficulty, RT::Fraust, nullptr, WorldTile::NO_HAVEN, true,
                             false, towerOpen);
    }
};

TEST_F(PuzzleKindTest, EachTileTypeLaunchesItsKind) {
    const TileKindCase cases[] = {
        {WorldTile::ELEMENTAL, 1, false, PuzzleTypes::PATHFINDING},
        {WorldTile::RUIN, 9, false, PuzzleTypes::RUIN_ESCAPE},
        {WorldTile::RUIN, 7, false, PuzzleTypes::TREASURE_VAULT},
        {WorldTile::RUIN, 11, false, PuzzleTypes::GATED_RUIN_ESCAPE},
        {WorldTile::TOWER, 1, true, PuzzleTypes::TOWER_VORTEX},
        {WorldTile::TOWER, 1, false, PuzzleTypes::TOWER_ENTRANCE},
        {WorldTile::VILLAGE, 1, false, PuzzleTypes::VILLAGE_ATTACK},
        {WorldTile::TEST, 1, false, PuzzleTypes::TEST},
        {WorldTile::CREATURE, 1, false, PuzzleTypes::RESCUE},
        {WorldTile::SHRINE_BLUE_RED, 1, false, PuzzleTypes::SHRINE},
        {WorldTile::SHRINE_BLUE_YELLOW, 1, false, PuzzleTypes::SHRINE},
        {WorldTile::SHRINE_RED_YELLOW, 1, false, PuzzleTypes::SHRINE},
        {WorldTile::EMPTY, 1, false, PuzzleTypes::NO_PUZZLE},
        {WorldTile::HAVEN, 1, false, PuzzleTypes::NO_PUZZLE},
        {WorldTile::UNPASSABLE, 1, false, PuzzleTypes::NO_PUZZLE},
        {WorldTile::FENCE_MID, 1, false, PuzzleTypes::NO_PUZZLE},
    };
    for (const TileKindCase& c : cases) {
        // Danger 0 keeps chance out of the table: a dangerous elemental tile could turn stormy on
        // a random draw, and the PATHFINDING row would then fail now and then.
        WorldTile* tile = makeTile(c.type, c.seed, c.towerOpen, 0.0f);
        EXPECT_EQ(WorldMap::getPuzzleTypeFromTile(tile), c.expected)
            << WorldTile::tileTypeName(c.type) << " seed " << c.seed;
        tile->release();
    }
}

TEST_F(PuzzleKindTest, OnlyADangerousElementalTileMayTurnStormyOnADrawAboveNineTenths) {
    // The two dangers lie on either side of the limit: 0.25 must never give a storm, while 0.3
    // may.
    WorldTile* calm = makeTile(WorldTile::ELEMENTAL, 1, false, 0.25f);
    WorldTile* dangerous = makeTile(WorldTile::ELEMENTAL, 1, false, 0.3f);
    GameRandom::srand48(77);
    int calmStorms = 0, storms = 0, expectedStorms = 0;
    constexpr int LAUNCHES = 400;
    for (int i = 0; i < LAUNCHES; ++i) {
        calmStorms += WorldMap::getPuzzleTypeFromTile(calm) == PuzzleTypes::STORMY_PATHFINDING;
    }
    // The same draws again, now for the dangerous tile, each compared with the draw itself.
    GameRandom::srand48(77);
    // Works out the expected storms straight from the generator, one draw for each launch. The
    // totals can agree only while a launch of the dangerous tile uses its draws in this same way;
    // an extra draw inside it would shift the sequence.
    for (int i = 0; i < LAUNCHES; ++i) expectedStorms += ZelbarUtilities::randBetween(0.0f, 1.0f) > 0.9f;
    // The loop above has used up 400 draws, so the seed is set again to give the dangerous tile
    // the same sequence from its beginning.
    GameRandom::srand48(77);
    for (int i = 0; i < LAUNCHES; ++i) {
        storms += WorldMap::getPuzzleTypeFromTile(dangerous) == PuzzleTypes::STORMY_PATHFINDING;
    }
    EXPECT_EQ(calmStorms, 0);
    EXPECT_GT(storms, 0);
    // A draw above 0.9 comes about one time in ten, so some 40 storms are expected in 400
    // launches; the limit of 100 leaves ample room.
    EXPECT_LT(storms, LAUNCHES / 4);
    EXPECT_EQ(storms, expectedStorms);
    calm->release();
    dangerous->release();
}

TEST_F(WorldMapTest, ScavengeKinds) {
    EXPECT_TRUE(WorldMap::isScavengeType(PuzzleTypes::TREASURE_VAULT));
    EXPECT_TRUE(WorldMap::isScavengeType(PuzzleTypes::SCAVENGE));
    // Both this kind and the treasure vault come from ruin tiles, so the tile's type alone does
    // not say whether its puzzle is a scavenge.
    EXPECT_FALSE(WorldMap::isScavengeType(PuzzleTypes::RUIN_ESCAPE));
}

// --- tiles of the current region ---

// A cell of the current region whose tile matches, scanning rows then columns.
template <class Match>
ZelbarGridPosition findCell(const WorldMap& map, Match match) {
    for (int r = 0; r < Region::SIZE; ++r) {
        for (int c = 0; c < Region::SIZE; ++c) {
            WorldTile* tile = map.getTileAt({r, c});
            // Cells without a tile are skipped, so a match function may use its argument without a
            // null check.
            if (tile && match(tile)) return {r, c};
        }
    }
    // An off-grid cell means no match. Callers assert isPositionOnGrid before they use the result.
    return {-1, -1};
}

TEST_F(WorldMapTest, AScavengeOnAPuzzleTileWaitsUntilThePuzzleIsSolved) {
    WorldMap& map = newWorld(Element::blue());
    // The tile needs both an unsolved puzzle and a scavenge of its own; otherwise the change from
    // false to true below would prove nothing.
    const ZelbarGridPosition cell = findCell(map, [](WorldTile* t) {
        return t->getType() == WorldTile::ELEMENTAL && !t->isSolved() && t->getScavengeDifficulty();
    });
    ASSERT_TRUE(Region::isPositionOnGrid(cell));
    EXPECT_FALSE(map.hasScavenge(cell));
    map.getTileAt(cell)->setSolved(true);
    EXPECT_TRUE(map.hasScavenge(cell));
    EXPECT_EQ(map.getScavengeDifficulty(cell), map.getTileAt(cell)->getScavengeDifficulty());
    map.clearScavengeDifficulty(cell);
    EXPECT_FALSE(map.hasScavenge(cell));
    // Off-grid cells are answered, not rejected: no scavenge for a negative row, and a null tile
    // for row 50, one past the last.
    EXPECT_FALSE(map.hasScavenge({-1, 3}));
    EXPECT_EQ(map.getTileAt({50, 3}), nullptr);
}

TEST_F(WorldMapTest, ScreenPointsBecomeCellsByRowPitchAndColumnPitch) {
    WorldMap& map = newWorld(Element::blue());
    map.getMapNode()->setPosition(100, 50);
    // The point is x then y, but the cell is row then column. Less the map's offset it is (169,
    // 271): 169 / 56 gives column 3, and 271 / 34 gives row 7, as 271 is still one short of row 8
    // at 272.
    EXPECT_EQ(map.screenPointToGridPosition({100 + 56 * 3 + 1, 50 + 34 * 7 + 33}), ZelbarGridPosition(7, 3));
    EXPECT_EQ(map.getTileAtScreenPoint({100 + 56 * 3 + 1, 50 + 34 * 7 + 1}), map.getTileAt({7, 3}));
    // One pixel left of and below the map's origin. Rounding towards zero would turn this into
    // cell (0, 0), so a tap just outside would hit a real tile.
    EXPECT_EQ(map.screenPointToGridPosition({99, 49}), ZelbarGridPosition(-1, -1));
    EXPECT_EQ(map.getTileAtScreenPoint({99, 49}), nullptr);
}

// --- move targets ---

TEST_F(WorldMapTest, MoveTargetRadiusFollowsTheZoom) {
    // Radius 0 accepts the tapped tile alone; radius 1 also lets a neighbour stand in for it when
    // the tiles are small on the screen.
    EXPECT_EQ(WorldMap::moveTargetRadiusForZoom(Camera::MAX_ZOOM), 0);
    EXPECT_EQ(WorldMap::moveTargetRadiusForZoom(Camera::MIN_ZOOM), 1);
}

TEST_F(WorldMapTest, AFarZoomedTapOnAnUnreachedTilePicksAReachedCellNearIt) {
    WorldMap& map = newWorld(Element::blue());
    // Has to run before the search below, which relies on the reachable flags it leaves on the
    // tiles.
    map.setPathfinding(map.getPlayerStartPosition());
    auto reached = [&](ZelbarGridPosition cell) {
        WorldTile* t = map.getTileAt(cell);
        // A neighbour of an edge cell may lie off the grid, where getTileAt answers null.
        return t && t->reachable;
    };
    // Unreached, with a reached neighbour (the first in the order up, right, down, left wins).
    const ZelbarGridPosition nearCell = findCell(map, [&](WorldTile* t) {
        if (t->reachable) return false;
        for (const ZelbarGridPosition& n : t->gridPosition.getAdjacentMapPositions()) {
            if (reached(n)) return true;
        }
        return false;
    });
    ASSERT_TRUE(Region::isPositionOnGrid(nearCell));
    WorldTile* tile = map.getTileAt(nearCell);
    map.getCamera()->zoom = Camera::MAX_ZOOM;
    EXPECT_EQ(map.getMoveTarget(tile), nullptr);
    map.getCamera()->zoom = Camera::MIN_ZOOM;
    ZelbarTile* target = map.getMoveTarget(tile);
    ASSERT_NE(target, nullptr);
    ZelbarGridPosition firstReached(-1, -1);
    // Finds the expected cell independently, in the neighbour order that getMoveTarget has to
    // follow. With several reached neighbours, any other order could pick a different one.
    for (const ZelbarGridPosition& n : nearCell.getAdjacentMapPositions()) {
        if (reached(n)) {
            firstReached = n;
            break;
        }
    }
    EXPECT_EQ(target->gridPosition, firstReached);
    // A reached tile is its own target at any zoom.
    EXPECT_EQ(map.getMoveTarget(target, 0), target);
}

TEST_F(WorldMapTest, AMoveTargetTwoStepsAwayIsFoundThroughANeighbour) {
    WorldMap& map = newWorld(Element::blue());
    map.setPathfinding(map.getPlayerStartPosition());
    auto reachedWithin = [&](ZelbarGridPosition cell, int radius) {
        return map.getMoveTarget(map.getTileAt(cell), radius) != nullptr;
    };
    // Failing at radius 1 and succeeding at radius 2 pins the nearest reached cell at exactly two
    // steps, which the last check of this test counts.
    const ZelbarGridPosition far = findCell(map, [&](WorldTile* t) {
        return !reachedWithin(t->gridPosition, 1) && reachedWithin(t->gridPosition, 2);
    });
    ASSERT_TRUE(Region::isPositionOnGrid(far));
    ZelbarTile* target = map.getMoveTarget(map.getTileAt(far), 2);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->reachable);
    EXPECT_EQ(ZelbarGridPosition::stepsBetween(target->gridPosition, far), 2);
}

TEST_F(WorldMapTest, AShortestPathToAnUnwalkableTileEndsOnTheCellTheFloodCameFrom) {
    WorldMap& map = newWorld(Element::blue());
    const ZelbarGridPosition start = map.getPlayerStartPosition();
    map.getCurrentRegionObject()->revealNearbyTiles(start, nullptr);
    map.setPathfinding(start);
    // A tile the flood reached but nobody can stand on. A distance above 2 guarantees a path of at
    // least two cells, so its front and its length are checked on more than a trivial path.
    const ZelbarGridPosition cell = findCell(map, [](WorldTile* t) {
        return t->reachable && !t->isWalkable() && t->distance > 2;
    });
    ASSERT_TRUE(Region::isPositionOnGrid(cell));
    WorldTile* tile = map.getTileAt(cell);
    std::vector<ZelbarGridPosition> path;
    map.getShortestPath(&path, start, tile);
    ASSERT_FALSE(path.empty());
    // The path is stored backwards: its front is the last cell to walk to, the one from which the
    // flood reached the tile.
    EXPECT_EQ(path.front(), tile->previousPosition);
    // The unwalkable tile itself is left out, so a tile at distance 3 gives a path of two cells.
    EXPECT_EQ(int(path.size()), tile->distance - 1);
}

// --- access arrows ---

TEST_F(WorldMapTest, AnAccessArrowShowsTheColourOfTheTileItPointsAt) {
    WorldMap& map = newWorld(Element::blue());
    const ZelbarGridPosition blueCell = findCell(map, [](WorldTile* t) {
        return t->getType() == WorldTile::ELEMENTAL && t->getPuzzleDifficulty() &&
               t->getPuzzleDifficulty()->getMajorityColor() == PuzzleDifficulty::BLUE;
    });
    ASSERT_TRUE(Region::isPositionOnGrid(blueCell));
    // The arrow belongs to the cell below the blue one, so that pointing UP from there aims at the
    // blue tile.
    const ZelbarGridPosition from = blueCell.getAdjacentMapPosition(ZelbarEnums::DOWN);
    eng::Node* icon = eng::Node::create();
    eng::Node* icons = eng::Node::create();
    // Builds by hand the tree that setupAccessIcon looks up by tag: a holder with one child for
    // each colour index, and beside it the node that takes the tint.
    icon->addChild(icons, 0, WorldMap::ACCESS_ICONS_TAG);
    for (int tag = 0; tag < WorldMap::ACCESS_COLOUR_COUNT; ++tag) icons->addChild(eng::Node::create(), 0, tag);
    eng::Node* tint = eng::Node::create();
    icon->addChild(tint, 0, WorldMap::ACCESS_TINT_TAG);

    map.setupAccessIcon(icon, from, ZelbarEnums::UP);
    for (int tag = 0; tag < WorldMap::ACCESS_COLOUR_COUNT; ++tag) {
        // Exactly one colour may show, so the other children are checked for being hidden as well.
        EXPECT_EQ(icons->getChildByTag(tag)->isVisible(), tag == PuzzleDifficulty::BLUE) << tag;
    }
    EXPECT_EQ(tint->getColor(), (eng::Color3B{19, 105, 196}));
    WorldTile* tile = map.getTileAt(blueCell);
    // The icon hangs beside the tile's node, not under it, so the position and z order below are
    // in the same space as the tile's.
    EXPECT_EQ(icon->getParent(), tile->getNode()->getParent());
    // The order falls by 3 with each row, so arrows further up the map are drawn behind those
    // lower down: row 10 gives 173, row 11 gives 170.
    EXPECT_EQ(icon->getLocalZOrder(), 203 - 3 * blueCell.x);
    EXPECT_FLOAT_EQ(icon->getScale(), 1.25f);
    // The offset is half of the 56 by 34 cell pitch.
    EXPECT_EQ(icon->getPosition(), tile->getNode()->getPosition() + eng::Vec2(28, 17));
}

TEST_F(WorldMapTest, HavensAndVoidShowTheGreyArrow) {
    WorldMap& map = newWorld(Element::blue());
    EXPECT_EQ(map.accessIconColourIndex(map.getTileAt({28, 28})), 0);  // Quelmar
    // The weight in the last place alone is set, which makes void the majority; the check on
    // getMajorityColor confirms this before the arrow's colour is read.
    auto* voidMix = new PuzzleDifficulty(0, 0, 0, 0, 0, 0, 0, 0, 1);
    WorldTile* voidTile = new WorldTile(WorldTile::ELEMENTAL, 0, 0, 1, 1, 1, voidMix, RT::Fraust, nullptr,
                                        WorldTile::NO_HAVEN, true, false, false);
    EXPECT_EQ(voidMix->getMajorityColor(), PuzzleDifficulty::VOID_COLOR);
    EXPECT_EQ(map.accessIconColourIndex(voidTile), 0);
    voidTile->release();
}

TEST_F(WorldMapTest, ARegionMadeAtAKeyReplacesTheOldOneButNeverTheCurrentRegion) {
    WorldMap& map = newWorld(Element::red());
    // Replaces Nong-Shah, which is not the current region, so the new kind must show at the key at
    // once.
    map.makeRegionAt(2, 2, RegionKinds::create(RegionType::Fogs, {2, 2}));
    EXPECT_EQ(map.getRegionTypeByKey({2, 2}), RegionType::Fogs);
    Region* current = map.getCurrentRegionObject();
    eng::LogCapture log;
    // Red stands in (1, 1), so this request is refused with a log line, and the same region
    // object, not just one of the same kind, must remain at the key.
    map.makeRegionAt(1, 1, RegionKinds::create(RegionType::Fogs, {1, 1}));
    EXPECT_TRUE(log.contains("The current region cannot be replaced"));
    EXPECT_EQ(map.getRegionAtCoordinates(1, 1), current);
    EXPECT_EQ(map.getRegionTypeByKey({1, 1}), RegionType::Kabuzan);
}

}  // namespace
