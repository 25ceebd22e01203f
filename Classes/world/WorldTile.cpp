// The world tile's construction, changes and queries.
#include "world/WorldTile.h"

#include <cstdio>

#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/state/DebugFlags.h"
#include "game/state/StateManager.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/MapBuildSwitches.h"

// The six counters are shared by every tile and only grow: the loaders add the seconds each load
// took, and the sums run on until resetLoadTimeTrackers sets them back to 0.
float WorldTile::tileStringTime = 0;
float WorldTile::difficultyStringTime = 0;
float WorldTile::mountainLoadTime = 0;
float WorldTile::fowTime = 0;
float WorldTile::compositeElementLoadTime = 0;
float WorldTile::pureElementLoadTime = 0;

namespace {

// Indexed directly by HavenTypes, so the order must follow that enum; getHavenName checks the
// range before it reads here.
constexpr const char* HAVEN_NAMES[] = {"",       "Quelmar",  "Trevask", "Ostrel",         "Tuvo",
                                       "Dalumerin", "Selovari", "Weskaro", "Vimo",          "Tolvani",
                                       "Cazmir Outpost", "Camp Tallisk", "Fort Nembo"};

// printTileInfo's names of types 0..12; the fence pieces are all "Fence".
constexpr const char* TYPE_NAMES[] = {"Elemental Tile", "Storm", "Empty Tile", "Unpassable Tile", "Ruin",
                                      "Tower", "Haven", "Village", "Test", "Creature",
                                      "Shrine B-R", "Shrine B-Y", "Shrine R-Y"};

// The void share is left out of the sum, and a missing difficulty counts as 0.
float sixColours(const PuzzleDifficulty* d) {
    return d ? d->red + d->yellow + d->blue + d->green + d->purple + d->orange : 0;
}

}  // namespace

WorldTile::WorldTile(TileType type, float x, float y, int row, int col, unsigned seed, PuzzleDifficulty* puzzle,
                     RegionType::Type region, PuzzleDifficulty* scavenge, HavenTypes haven, bool revealed,
                     bool solved, bool towerOpen)
    : _type(type),
      _towerOpen(towerOpen),
      _solved(solved),
      _puzzleDifficulty(puzzle),
      _scavengeDifficulty(scavenge),
      _seed(seed),
      _havenType(haven),
      _regionType(region),
      _revealed(revealed) {
    // Every choice of the look below comes from the reproducible chain, so a tile rebuilt
    // from its string looks the same.
    ZelbarUtilities::setSafeRandomSeed(int(seed));

    // The display node carries the position and stays for the tile's whole life; the sprite below
    // it is what changeTile swaps. It must be placed before loadFogOfWar runs, which copies its
    // position.
    eng::Node* display = eng::Node::create();
    display->setPosition(x, y);
    _displayNode.reset(display);
    node = display;

    // An elemental tile without any of the six colours has no look to draw, so it turns Empty
    // before the sprite is chosen and before the save fields are taken. A puzzle holding only a
    // void share sums to 0 and ends up here too, as does a null one.
    if (_type == ELEMENTAL && sixColours(_puzzleDifficulty) == 0) _type = EMPTY;

    _sprite.reset(loadTileSprite(_type, _puzzleDifficulty, _regionType, _solved));
    if (_sprite) display->addChild(_sprite.get());
    // Must be set before addEdgeCopies, which works out its offsets from gridPosition.
    gridPosition = ZelbarGridPosition(row, col);
    // Mountains and fence pieces continue into the margin around the region. The copies draw from
    // the same random chain, so they have to come after the main sprite or its variant would
    // change.
    if (_type == UNPASSABLE || _type > SHRINE_RED_YELLOW) addEdgeCopies();
    if (_type == FENCE_FEATURE || _type == FENCE_FEATURE_SHIP) loadFenceFeature(_regionType);
    if (!_revealed && !MapBuildSwitches::HIDE_FOG_OF_WAR) loadFogOfWar(row, col);

    reachable = false;
    // Both refreshes capture the values of this moment, so they stay last, after the type has
    // settled.
    refreshStateTexts();
    refreshSaveString();
}

WorldTile::~WorldTile() {
    // The fog's callback captures this tile, and the region's root may keep the fog node alive
    // longer than the tile. Clearing it stops a fade that ends later from calling into a deleted
    // tile.
    if (_fogNode) {
        if (auto* manager = eng::getAnimationManager(_fogNode.get())) manager->setAnimationCompletedCallback(nullptr);
    }
    delete _puzzleDifficulty;
    delete _scavengeDifficulty;
    for (PuzzleDifficulty* old : _replacedDifficulties) delete old;
}

// --- walking ---

bool WorldTile::isWalkable() {
    // Flight mode overrides everything: with it on, any tile is walkable, fogged or unsolved.
    // Otherwise the tile must be both open and seen.
    const bool open = _type == EMPTY || (_type == ELEMENTAL && _solved);
    const bool seen = _revealed || MapBuildSwitches::HIDE_FOG_OF_WAR;
    if (open && seen && _type < FIRST_FENCE) return true;
    return DebugFlags::flightEnabled;
}

// --- changes ---

void WorldTile::changeTile(TileType type) {
    _type = type;
    // The old sprite is detached before reset lets go of it, since the display node would
    // otherwise go on showing it beside the new one. Edge copies and fence overlays hang directly
    // on the display node and are not touched here.
    if (_sprite) _displayNode->removeChild(_sprite.get());
    // The new look comes from the tile's own seed too, so a changed tile still looks the same
    // once rebuilt from its string.
    ZelbarUtilities::setSafeRandomSeed(int(_seed));
    _sprite.reset(loadTileSprite(_type, _puzzleDifficulty, _regionType, _solved));
    if (_sprite) _displayNode->addChild(_sprite.get());
    refreshSaveString();
}

void WorldTile::setSolved(bool solved) {
    // Set before the reload, because the loaders read the _solved member.
    _solved = solved;
    changeTile(_type);  // reloads the look: the solved sprite, the village's alert bubble
}

void WorldTile::openTower() {
    _towerOpen = true;
    // Updates the gate on the live sprite instead of reloading it, so no random draw is made.
    if (_sprite) updateDifficultyVisuals(_sprite.get(), _type, _puzzleDifficulty);
    refreshSaveString();
}

void WorldTile::setPuzzleDifficulty(PuzzleDifficulty* difficulty) {
    // Passing the current pointer again is harmless: it is not queued, so the destructor deletes
    // it once. A difficulty that was already replaced must not be handed back, as it would then be
    // deleted twice.
    if (_puzzleDifficulty && _puzzleDifficulty != difficulty) _replacedDifficulties.push_back(_puzzleDifficulty);
    _puzzleDifficulty = difficulty;
    refreshStateTexts();
    refreshSaveString();
}

void WorldTile::setScavengeDifficulty(PuzzleDifficulty* difficulty) {
    if (_scavengeDifficulty && _scavengeDifficulty != difficulty) {
        _replacedDifficulties.push_back(_scavengeDifficulty);
    }
    _scavengeDifficulty = difficulty;
    refreshStateTexts();
    refreshSaveString();
}

void WorldTile::setVoidDifficulty(float voidShare) {
    if (!_puzzleDifficulty) return;
    // Changes the owned difficulty in place, so nothing is replaced and whoever holds the pointer
    // sees the new share at once. The sprite is not reloaded.
    _puzzleDifficulty->voidEl = voidShare;
    refreshStateTexts();
    refreshSaveString();
}

// --- queries ---

bool WorldTile::isPuzzleTile(TileType type) {
    switch (type) {
        case ELEMENTAL: case RUIN: case TOWER: case VILLAGE: case TEST: case CREATURE:
        case SHRINE_BLUE_RED: case SHRINE_BLUE_YELLOW: case SHRINE_RED_YELLOW:
            return true;
        default:
            return false;
    }
}

std::string WorldTile::getHavenName(HavenTypes type) {
    if (type < NO_HAVEN || type > LAST_HAVEN) return "";
    return HAVEN_NAMES[type];
}

std::string WorldTile::tileTypeName(TileType type) {
    if (type >= ELEMENTAL && type <= SHRINE_RED_YELLOW) return TYPE_NAMES[type];
    return "Fence";
}

bool WorldTile::isLandmark() const { return _type >= RUIN && _type <= SHRINE_RED_YELLOW; }

// Solving closes a puzzle tile, but havens stay open, and villages follow only the game's
// progress, solved or not.
bool WorldTile::isInteractive() const {
    // Villages open only once the game's first puzzle is solved.
    if (_type == VILLAGE) return StateManager::_instance && StateManager::_instance->solvedPuzzleCount > 0;
    return (isPuzzleTile(_type) && !_solved) || _type == HAVEN;
}

// Storm, empty and plainly pure elemental tiles fall through to -1.
int WorldTile::getZorder() const {
    if (isLandmark() || _type == UNPASSABLE || _type > SHRINE_RED_YELLOW) return 2;
    const PuzzleDifficulty* d = _puzzleDifficulty;
    if (_type == ELEMENTAL && d &&
        (d->hasGreenVisibleOnMap() || d->hasPurpleVisibleOnMap() || d->hasOrangeVisibleOnMap())) {
        return 1;
    }
    return -1;
}

void WorldTile::printTileInfo() const { std::printf("%s\n", tileTypeName(_type).c_str()); }

void WorldTile::resetLoadTimeTrackers() {
    tileStringTime = difficultyStringTime = mountainLoadTime = fowTime = compositeElementLoadTime =
        pureElementLoadTime = 0;
}

// --- nodes in the region ---

void WorldTile::addNodeToRegion(eng::Node* root) {
    if (!root) return;
    root->addChild(_displayNode.get());
    // The fog is a sibling of the display node, not its child, so each needs its own visibility
    // and z-order.
    if (_fogNode) root->addChild(_fogNode.get());
}

void WorldTile::setVisible(bool visible) {
    _displayNode->setVisible(visible);
    // Once revealed, the fog is left alone; otherwise scrolling back to the tile would show a fog
    // that the reveal has already hidden.
    if (_fogNode && !_revealed) _fogNode->setVisible(visible);
}

std::vector<eng::Vec2> WorldTile::edgeCopyOffsets(int row, int col) {
    constexpr int LAST = ZelbarUtilities::REGION_SIZE - 1;
    constexpr float W = ZelbarUtilities::WORLD_TILE_WIDTH, H = ZelbarUtilities::WORLD_TILE_HEIGHT;
    const bool edgeCol = col == 0 || col == LAST, edgeRow = row == 0 || row == LAST;
    if (!edgeCol && !edgeRow) return {};  // most cells: nothing to copy, nothing allocated
    // The sign is only used along an axis that lies on an edge; otherwise that axis has one step,
    // the zero offset.
    const float sx = col == 0 ? -W : W, sy = row == 0 ? -H : H;
    const float xs[] = {0, sx, 2 * sx}, ys[] = {0, sy, 2 * sy};
    // An edge cell gets two copies outward and a corner fills a 3 by 3 block without itself. Row
    // 0, column 0 gives 3 * 3 - 1 = 8 offsets, reaching to (-2W, -2H); column 0 in a middle row
    // gives just (-W, 0) and (-2W, 0).
    const int columns = edgeCol ? 3 : 1, rows = edgeRow ? 3 : 1;
    std::vector<eng::Vec2> offsets;
    offsets.reserve(size_t(columns * rows - 1));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            if (x != 0 || y != 0) offsets.emplace_back(xs[x], ys[y]);
        }
    }
    return offsets;
}
