// Region generation and life: building the tile grid (saved, authored or procedural), the
// z-orders, clearing, and the tile and path questions.
#include "world/Region.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/grid/Pathfinder.h"
#include "frame/kit/Check.h"
#include "frame/kit/SingleInstance.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/camera/Camera.h"
#include "world/MapBuildSwitches.h"
#include "world/RegionTileMapParser.h"
#include "frame/layout/LayoutCopies.h"

namespace {

// Builds a region's square grid of tiles and answers tile, path and border questions about it
// afterwards. generateRegion clears an old map, makes the root node, fills the grid from saved
// strings, an authored map or the per-tile generator, and then adds the scenery and borders around
// it. _tiles and _grid hold the same tile pointers, the second in the form the path and border
// code takes, so they must be filled and emptied together. Generation draws its random numbers
// from a seed source that can be replaced.
constexpr const char* NAMES[] = {"",
                                 "Fraust",
                                 "Kabuzan",
                                 "Dekku",
                                 "Kuu",
                                 "Cascaides",
                                 "Everflect",
                                 "Nong-Shah",
                                 "Fogs",
                                 "Endwilde",
                                 "The Great Sea",
                                 "The Long Flame",
                                 "The Long Flame West Corridor",
                                 "The Long Flame East Corridor"};

constexpr float MICROSECONDS = 1e6f;
long frameClockSeed() {
    // Counting in microseconds makes close moments give different seeds: 2.5 seconds of elapsed
    // time becomes 2500000.
    return long(eng::Director::getInstance()->getElapsedTime() * MICROSECONDS);
}

// Held inside the function so that it is built on first use, even when the caller runs during
// static initialisation.
Region::SeedSource& seedSource() {
    static Region::SeedSource source = frameClockSeed;
    return source;
}
// A seed source handed in (a test's, a scripted run's) is dropped with the single instances.
const bool seedSourceResetRegistered =
    kit::registerInstanceReset("Region::seedSource", [] { Region::setSeedSource(nullptr); });
// Whole seconds of the game's one clock: the device's or the host's, or the frame clock of a
// scripted run, which stands still through a generation so the run replays exactly.
long progressSeconds() { return long(ZelbarTime::nowMilliseconds() / 1000); }

// Draw classes and their z-orders: raised cells over tall mixes over flat ground, and the
// southern rows in front.
constexpr int RAISED_Z = 202, TALL_MIX_Z = 201, FLAT_Z = 51, RAISED_ROW_STEP = 3, FEATURE_Z_BONUS = 10;
// These are the values of a tile's getZorder() that displayZOrder tells apart; any other value is
// drawn as flat ground.
constexpr int RAISED_CLASS = 2, TALL_MIX_CLASS = 1;

// How far around the player the fog lifts.
constexpr int REVEAL_ROWS = 6, REVEAL_COLS = 5;

// The base difficulty of a kind without its own rule: blue only.
constexpr float BASE_BLUE = 0.5f;
// A scavenge spot's danger is mirrored below this.
constexpr float SCAVENGE_DANGER_MIRROR = -0.1f;

}  // namespace

// A null source puts the frame clock back, so the stored function is not left empty and
// currentSeedBase can call it without a test.
void Region::setSeedSource(SeedSource source) { seedSource() = source ? std::move(source) : SeedSource(frameClockSeed); }
long Region::currentSeedBase() { return seedSource()(); }

Region::Region(ZelbarGridPosition key) : _mapDebug(MapBuildSwitches::MAP_DEBUG), _key(key) {}

Region::~Region() {
    // A region never generated, or already cleared, has no root node, and clearRegionMap would
    // assert on it.
    if (!_tiles.empty()) clearRegionMap();
}

std::string Region::typeToString(RegionType::Type type) {
    if (type < RegionType::Fraust || type > RegionType::LAST) return "";
    // The enum value is the index, so the order of NAMES must follow RegionType; a new region
    // needs its name at the matching place.
    return NAMES[type];
}

RegionType::Type Region::stringToType(const std::string& name) {
    // The search starts at Fraust and so passes over the blank first entry: an empty name ends in
    // the logged default instead of matching.
    for (int type = RegionType::Fraust; type <= RegionType::LAST; ++type) {
        if (name == NAMES[type]) return RegionType::Type(type);
    }
    eng::log("ERROR - Region Name '%s' not recognized. Defaulting to The Long Flame.", name.c_str());
    return RegionType::TheLongFlame;
}

// --- generation ---

void Region::generateRegion(const std::string& savedText) {
    // The old tiles must be released before buildTiles assigns new rows over their pointers.
    if (!_tiles.empty()) clearRegionMap();
    _rootNode.reset(eng::Node::create());
    std::vector<std::string> savedTiles;
    if (!savedText.empty()) savedTiles = readSavedTileStrings(savedText);
    // An empty list stands for unreadable text, and from here on such a region is treated like a
    // new one, including the solving of its quest ruins at the end.
    _readFromSavedText = !savedTiles.empty();
    if (!savedText.empty() && !_readFromSavedText) {
        eng::log("The saved text of region %s cannot be read; the region is generated anew",
                 typeToString(_type).c_str());
    }
    buildTiles(savedTiles);
    addTilesToRoot();
    createTerrainBackground();
    createBorderFrame();
    createBorderNamesAndButtons();
    if (!MapBuildSwitches::HIDE_MAP_SHIT_FOR_SCREENSHOTS) {
        createMapLabels();
        createFlavorEffects();
    }
    // Skipped for a region read from its save, where solving them again would shut ruins that the
    // story has already opened.
    if (!_readFromSavedText) solveAllQuestRuins();  // the ruin story events open them one by one
}

void Region::buildTiles(const std::vector<std::string>& savedTiles) {
    const float start = ZelbarTime::getSeconds();
    long lastProgress = progressSeconds();
    // Read once, so that all tiles share one base and differ only by their place. With a base of
    // 1000, the tile in row 0, column 5 is seeded with 1005. Saved tiles are not seeded here,
    // hence the 0.
    const long seedBase = savedTiles.empty() ? currentSeedBase() : 0;
    const int* map = savedTiles.empty() ? getTileMap() : nullptr;
    const LayoutCopies::Scope oneReadPerLayout;
    // The rows of _tiles start empty and grow tile by tile, while _grid has its full size at once
    // with nulls. getTileAt relies on the growing rows to tell which tiles exist so far.
    _tiles.assign(SIZE, {});
    _grid.assign(SIZE, std::vector<ZelbarTile*>(SIZE, nullptr));
    for (int r = 0; r < SIZE; ++r) {
        _tiles[r].reserve(SIZE);
        for (int c = 0; c < SIZE; ++c) {
            const eng::Vec2 at = ZelbarUtilities::mapPositionToPoint(ZelbarGridPosition(r, c));
            WorldTile* tile;
            if (!savedTiles.empty()) {
                // The strings are read row by row, so a list that is not empty must hold SIZE *
                // SIZE of them.
                tile = WorldTile::createTileFromString(savedTiles[SIZE * r + c], _type, at.x, at.y, r, c);
            } else {
                // Each tile's draws stand alone: they do not depend on the order of the others.
                GameRandom::srand48(seedBase + SIZE * r + c);
                tile = map ? generateWorldTileFromTileMap(r, c, map) : generateWorldTile(r, c, at.x, at.y);
            }
            if (_locationsPending) cacheTileLocation(tile->getType(), ZelbarGridPosition(r, c));
            tile->getNode()->setLocalZOrder(displayZOrder(*tile, r));
            _tiles[r].push_back(tile);
            _grid[r][c] = tile;
        }
        const long now = progressSeconds();
        // Tested once after each row, so a long build posts at most one notification per row.
        if (now - lastProgress >= PROGRESS_INTERVAL_SECONDS) {
            eng::NotificationCenter::getInstance()->postNotification(Notifications::UPDATE_LOADING_SCREEN);
            lastProgress = now;
        }
    }
    // Cleared only after the last tile, so that the whole grid is recorded; a later rebuild of
    // this region does not record the locations again while the flag stays off.
    _locationsPending = false;
    eng::log("Tile Generation Time: %f", ZelbarTime::getSeconds() - start);
}

int Region::displayZOrder(const WorldTile& tile, int row) {
    // In row 10 a raised cell gets 202 - 30 = 172, a tall mix 171 and flat ground 41. The step of
    // 3 leaves room for both upper classes within a row: the raised cell of row 11, at 169, still
    // lies behind the tall mix of row 10.
    int z;
    switch (tile.getZorder()) {
        case TALL_MIX_CLASS: z = TALL_MIX_Z - RAISED_ROW_STEP * row; break;
        case RAISED_CLASS: z = RAISED_Z - RAISED_ROW_STEP * row; break;
        default: z = FLAT_Z - row; break;
    }
    if (tile.getType() == WorldTile::FENCE_FEATURE || tile.getType() == WorldTile::FENCE_FEATURE_SHIP) {
        // Lifts a fence over its neighbours: a raised one in row 10 goes from 172 to 182, in front
        // of the raised cells of rows 7 to 9 as well.
        z += FEATURE_Z_BONUS;
    }
    return z;
}

void Region::addTilesToRoot() {
    for (auto& row : _tiles) {
        for (WorldTile* tile : row) tile->addNodeToRegion(_rootNode.get());
    }
}

WorldTile* Region::generateWorldTileFromTileMap(int row, int col, const int* map) {
    Element element;
    bool outFlag = false;
    WorldTile::TileType type = RegionTileMapParser::getTileType(row, col, &element, map, &outFlag);
    const WorldTile::HavenTypes haven = checkIfHavenFromHavenPositions(row, col);
    // Both difficulties are worked out from the map's own tile type, before the haven and shrine
    // rules below replace it.
    PuzzleDifficulty* puzzle = generatePuzzleDifficulty(row, col, type, element, outFlag);
    PuzzleDifficulty* scavenge = generateScavengeDifficulty(row, col, type, element, puzzle, outFlag, map);
    bool revealed = false, solved = false;
    // Only the first matching rule applies, so a haven's own tile never reaches the neighbour and
    // shrine rules.
    if (haven != WorldTile::NO_HAVEN) {
        type = WorldTile::HAVEN;
        revealed = true;
    } else if (checkIfNextToHaven(row, col)) {
        revealed = true;
    } else if (getShrinePosition() == ZelbarGridPosition(row, col)) {
        // Shrines start closed until a story event opens them.
        solved = true;
        type = shrineTypeFor(puzzle, type);
    }
    // Drawn after the difficulties: if they took more or fewer random numbers, this tile's seed
    // would change too.
    unsigned seed = unsigned(GameRandom::lrand48());
    // A quest ruin never launches a treasure vault (seed mod 3 of 1).
    if (map[RegionTileMapParser::gridPositionToIndex(row, col)] == RegionTileMapParser::QUEST_RUIN_ID &&
        seed % 3 == 1) {
        // A seed of 7 leaves 1 when divided by 3 and becomes 8, which leaves 2.
        ++seed;
    }
    const eng::Vec2 at = ZelbarUtilities::mapPositionToPoint(ZelbarGridPosition(row, col));
    return new WorldTile(type, at.x, at.y, row, col, seed, puzzle, _type, scavenge, haven, revealed, solved, false);
}

WorldTile::TileType Region::shrineTypeFor(const PuzzleDifficulty* d, WorldTile::TileType mapType) const {
    if (!d) return mapType;
    // The pairs are tried in order, so a difficulty with all three colours becomes a blue and
    // yellow shrine. One colour alone, or none, keeps the map's type.
    if (d->hasBlue() && d->hasYellow()) return WorldTile::SHRINE_BLUE_YELLOW;
    if (d->hasBlue() && d->hasRed()) return WorldTile::SHRINE_BLUE_RED;
    if (d->hasYellow() && d->hasRed()) return WorldTile::SHRINE_RED_YELLOW;
    return mapType;
}

PuzzleDifficulty* Region::generatePuzzleDifficulty(int row, int col, WorldTile::TileType type,
                                                   const Element& element, bool outFlag) {
    // Each call makes a new object, so a caller may alter its own, as the scavenge rule below does
    // with the danger.
    return new PuzzleDifficulty(0, 0, BASE_BLUE, 0, 0, 0, 0, 0, 0);
}

PuzzleDifficulty* Region::generateScavengeDifficulty(int row, int col, WorldTile::TileType type,
                                                     const Element& element, PuzzleDifficulty* puzzle, bool outFlag,
                                                     const int* tileMap) {
    // A clone, so that the tile's puzzle and scavenge difficulties are separate objects and a
    // change to one leaves the other alone.
    if (type == WorldTile::ELEMENTAL) return puzzle ? puzzle->clone() : nullptr;
    // Without an authored map there are no marked spots, and only elemental tiles get a scavenge
    // difficulty.
    if (tileMap && tileMap[RegionTileMapParser::gridPositionToIndex(row, col)] == RegionTileMapParser::SCAVENGE_SPOT_ID) {
        PuzzleDifficulty* spot = generatePuzzleDifficulty(row, col, WorldTile::ELEMENTAL, element, false);
        // A danger of 0.3 becomes -0.4 and a danger of 0 becomes -0.1, so a danger that was not
        // negative always ends at -0.1 or below.
        if (spot) spot->danger = SCAVENGE_DANGER_MIRROR - spot->danger;
        return spot;
    }
    return nullptr;
}

// --- clearing ---

void Region::createFlavorEffects() {
    _flavor.spawnClouds(RegionFlavorEffectManager::CLOUD_COUNT, _type, getRootNode());
}

// Takes the map down from the outside in: the nodes leave the root, the effects and tiles go, then
// the borders and backgrounds, and the root itself. It expects a generated region, since a missing
// root node trips the assert.
void Region::clearRegionMap() {
    if (!_rootNode) {
        GF_ASSERT(false, "The Region node is NULL!!!");
    } else {
        _rootNode->removeAllChildren();
    }
    _flavor.clearAllEffects();
    for (auto& row : _tiles) {
        // Gives up the region's hold on the tile. The pointers in both grids must not be used
        // after this, which is why both are emptied straight away.
        for (WorldTile* tile : row) tile->release();
    }
    // Empty rows also tell generateRegion and the destructor that there is no map left to clear.
    _tiles.clear();
    _grid.clear();
    for (int side = 0; side < BORDER_SIDES; ++side) {
        _borderNames[side].reset();
        _borderLabels[side].reset();
        _borderButtons[side].reset();
    }
    _backgroundTextures.clear();
    _cliffTextures.clear();
    _backgroundParent.reset();
    _cliffParent.reset();
    _rootNode.reset();
    // Comes last, once the region has let go of the nodes that show these textures.
    uncacheTextures();
}

// --- tiles ---

bool Region::isPositionOnGrid(const ZelbarGridPosition& pos) {
    // In a grid position x is the row and y the column, as the indexing in getTileAt shows.
    return pos.x >= 0 && pos.x < SIZE && pos.y >= 0 && pos.y < SIZE;
}

WorldTile* Region::getTileAt(const ZelbarGridPosition& pos) const {
    // Rows fill while the region is generated: a tile not built yet is not there.
    if (!isPositionOnGrid(pos) || size_t(pos.x) >= _tiles.size() || size_t(pos.y) >= _tiles[pos.x].size()) {
        return nullptr;
    }
    return _tiles[pos.x][pos.y];
}

WorldTile* Region::getTileAt(int row, int col) const { return getTileAt(ZelbarGridPosition(row, col)); }

void Region::changeTile(const ZelbarGridPosition& pos, WorldTile::TileType type) {
    if (WorldTile* tile = getTileAt(pos)) tile->changeTile(type);
}

// Lifts the fog in a block of up to 13 rows by 11 columns around the position, cut off at the
// grid's edges: from row 2 it covers rows 0 to 8. Without a camera the tiles clear at once.
void Region::revealNearbyTiles(const ZelbarGridPosition& pos, const Camera* camera) {
    const eng::Size cell = ZelbarUtilities::getWorldTileSize();
    for (int r = std::max(0, pos.x - REVEAL_ROWS); r <= std::min(SIZE - 1, pos.x + REVEAL_ROWS); ++r) {
        for (int c = std::max(0, pos.y - REVEAL_COLS); c <= std::min(SIZE - 1, pos.y + REVEAL_COLS); ++c) {
            WorldTile* tile = getTileAt(r, c);
            if (!tile) continue;
            const eng::Rect area(tile->getNode()->getPosition(), cell);
            // What the player cannot see clears at once; what is in view fades.
            tile->reveal(!camera || !camera->isRectVisible(area));
        }
    }
}

// Pathfinder gets the same tile objects that _tiles holds, so a tile altered by changeTile is what
// the next path call works on.
void Region::setPaths(const ZelbarGridPosition& pos) { Pathfinder::setPaths(pos, _grid); }

void Region::calculateOpenPaths(const ZelbarGridPosition& pos) { Pathfinder::setReachable(pos, _grid); }

std::vector<ZelbarGridPosition> Region::reverseShortestPath(int fromRow, int fromCol, int toRow, int toCol) {
    // The path is handed on in the order Pathfinder gives it; nothing here turns it round.
    return Pathfinder::reverseShortestPath(fromRow, fromCol, toRow, toCol, _grid);
}

bool Region::isAPath(int fromRow, int fromCol, int toRow, int toCol) {
    return Pathfinder::isAPath(fromRow, fromCol, toRow, toCol, _grid, false);
}

ZelbarEnums::directions Region::getBorderTouched(const eng::Vec2& point) const {
    return CollisionDetection::getBorderTouched(point, _grid);
}

std::vector<ZelbarTile*> Region::getNearestWorldTilesToPointOnBorder(ZelbarEnums::directions side,
                                                                    const eng::Vec2& point, int count) const {
    return CollisionDetection::getNearestWorldTilesToPointOnBorder(side, point, count, _grid);
}
