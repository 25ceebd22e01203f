// The world's life, its region registry with the growth lines, and switching region.
#include "world/WorldMap.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/kit/Check.h"
#include "frame/values/RegionKey.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "world/camera/Camera.h"
#include "world/Region.h"
#include "world/regions/RegionKinds.h"

namespace {

using RT = RegionType;

// The start layout, row 0 first, west to east.
constexpr RegionType::Type START_LAYOUT[WorldMap::START_MAX_ROW + 1][WorldMap::START_MAX_COL + 1] = {
    {RT::Fogs, RT::Cascaides, RT::Fraust, RT::Everflect, RT::Endwilde},
    {RT::Fogs, RT::Kabuzan, RT::Kuu, RT::Dekku, RT::Endwilde},
    {RT::TheGreatSea, RT::TheLongFlameWestCorridor, RT::NongShah, RT::TheLongFlameEastCorridor, RT::TheLongFlame},
};

// What each growth line puts where: at or below the split the first kind, else the second.
constexpr int SOUTH_SPLIT_COL = 1;  // Fogs at columns <= 1, else Endwilde
// Columns count from west to east, so a north line puts TheGreatSea above column 0 and everything
// west of it, and TheLongFlame from column 1 on.
constexpr int NORTH_SPLIT_COL = 0;  // TheGreatSea at columns <= 0, else TheLongFlame
constexpr int SIDE_SPLIT_ROW = 1;   // rows below 2: Endwilde (east) / Fogs (west)

// The four kind functions agree where growth lines cross, so a corner does not depend on which
// side grew first. For (3, 5), northKind(5) and eastKind(3) both give TheLongFlame; for (-1, -1),
// southKind(-1) and westKind(-1) both give Fogs. Keep that agreement when changing a split.
RegionType::Type southKind(int col) { return col <= SOUTH_SPLIT_COL ? RT::Fogs : RT::Endwilde; }
RegionType::Type northKind(int col) { return col <= NORTH_SPLIT_COL ? RT::TheGreatSea : RT::TheLongFlame; }
RegionType::Type eastKind(int row) { return row <= SIDE_SPLIT_ROW ? RT::Endwilde : RT::TheLongFlame; }
RegionType::Type westKind(int row) { return row <= SIDE_SPLIT_ROW ? RT::Fogs : RT::TheGreatSea; }

// Regions are stored under this text and getRegionAtCoordinates looks them up by the same
// toString(), so both must keep using one format.
std::string registryKey(int row, int col) { return ZelbarGridPosition(row, col).toString(); }

}  // namespace

// The order matters: the registry must be filled and the map node must exist before the first
// switchRegion, which looks its region up in the one and hangs the region's root node on the
// other. The camera is set up in between, so the map already has its scale when the region
// appears.
WorldMap::WorldMap(const Element* element) {
    initRegions();
    _mapNode = eng::Node::create();
    _mapNode->retain();
    _camera = new Camera(_mapNode);
    // The rectangle starts at -68 and is 2936 wide, so it ends at 2868, which is 68 past the
    // region's 2800; in height it ends at 1768, 68 past 1700.
    _camera->setWorldRect(eng::Rect(-CAMERA_MARGIN, -CAMERA_MARGIN, CAMERA_WORLD_WIDTH, CAMERA_WORLD_HEIGHT));
    _camera->clampToWorld = true;
    _mapNode->setScale(_camera->zoom);
    switchToStartOrSavedRegion(element);
    // Villages can only be solved once a region has been entered, so this comes after the switch.
    // A missing StateManager counts as a portal that is not closed.
    const bool portalClosed = StateManager::_instance && StateManager::_instance->hasClosedSanctuaryPortal;
    if ((GameSaves::isNewGame || portalClosed) && _currentRegion) _currentRegion->solveAllVillages();
}

void WorldMap::switchToStartOrSavedRegion(const Element* element) {
    if (GameSaves::isNewGame) {
        switchRegion(RegionKey::getKeyForElement(element));
        return;
    }
    // The saved regions outside the start layout are registered first, because
    // readSavedCurrentRegionKey rejects a key that is not in the registry.
    initSavedBorderRegions();
    ZelbarGridPosition key;
    // The flag outlives this call: getPlayerStartPosition also reads it, so that a cell saved for
    // another region is not used in the start region.
    _savedRegionDamaged = !readSavedCurrentRegionKey(key);
    switchRegion(_savedRegionDamaged ? RegionKey::getKeyForElement(element) : key);
}

// The current region clears its map while the nodes and the registry still exist. The map node
// then lets go of its children before it is released, and the region objects are deleted last,
// with the registry as their sole owner.
WorldMap::~WorldMap() {
    if (_currentRegion) _currentRegion->clearRegionMap();
    delete _camera;
    _mapNode->removeAllChildren();
    _mapNode->release();
    for (auto& [key, region] : _regions) delete region;
    _regions.clear();
}

// The camera moves first, so that culling, effects and border labels all work from this frame's
// view and not the previous one.
void WorldMap::update(float dt) {
    _camera->update(dt);
    _camera->updateTileCulling(_currentRegion);
    if (_currentRegion) {
        _currentRegion->updateEffects(dt, _camera);
        _currentRegion->updateBorderNameAndButtonPositions(_camera->getCentre());
    }
}

// --- registry ---

void WorldMap::initRegions() {
    _minRow = START_MIN_ROW;
    _minCol = START_MIN_COL;
    _maxRow = START_MAX_ROW;
    _maxCol = START_MAX_COL;
    for (int row = START_MIN_ROW; row <= START_MAX_ROW; ++row) {
        for (int col = START_MIN_COL; col <= START_MAX_COL; ++col) addRegion(row, col, START_LAYOUT[row][col]);
    }
}

void WorldMap::addRegion(int row, int col, RegionType::Type kind) {
    makeRegionAt(row, col, RegionKinds::create(kind, ZelbarGridPosition(row, col)));
}

// The slot is a reference into the map, and operator[] creates it as null for a new key, so adding
// and replacing share one path and deleting the empty slot does nothing.
void WorldMap::makeRegionAt(int row, int col, Region* region) {
    Region*& slot = _regions[registryKey(row, col)];
    // Without this, handing in the region already stored would delete it and keep a dangling
    // pointer.
    if (slot == region) return;
    // The null test matters while the world is being built: the slot and _currentRegion are then
    // both null, and comparing them alone would refuse every new region. On refusal the passed
    // region is deleted, because ownership was already taken.
    if (slot && slot == _currentRegion) {
        GF_ASSERT(false, "The current region cannot be replaced");
        delete region;
        return;
    }
    delete slot;
    slot = region;
}

// The bound moves first and then names the new row. The line spans all present columns, so the
// registry stays a full rectangle without holes, which isKeyInBounds relies on.
void WorldMap::addRegionRowSouth() {
    --_minRow;
    for (int col = _minCol; col <= _maxCol; ++col) addRegion(_minRow, col, southKind(col));
}

void WorldMap::addRegionRowNorth() {
    ++_maxRow;
    for (int col = _minCol; col <= _maxCol; ++col) addRegion(_maxRow, col, northKind(col));
}

void WorldMap::addRegionColEast() {
    ++_maxCol;
    for (int row = _minRow; row <= _maxRow; ++row) addRegion(row, _maxCol, eastKind(row));
}

void WorldMap::addRegionColWest() {
    --_minCol;
    for (int row = _minRow; row <= _maxRow; ++row) addRegion(row, _minCol, westKind(row));
}

bool WorldMap::isKeyInBounds(const ZelbarGridPosition& key) const {
    return key.x >= _minRow && key.x <= _maxRow && key.y >= _minCol && key.y <= _maxCol;
}

// North is one row up. The current region lies inside the bounds, so the step can pass the edge by
// one at most and a single line is enough: from (2, 3) with _maxRow 2 the key is (3, 3), and row 3
// is added before it is returned.
ZelbarGridPosition WorldMap::getRegionKeyNorth() {
    const ZelbarGridPosition key(_currentRegionKey.x + 1, _currentRegionKey.y);
    if (key.x > _maxRow) addRegionRowNorth();
    return key;
}

ZelbarGridPosition WorldMap::getRegionKeySouth() {
    const ZelbarGridPosition key(_currentRegionKey.x - 1, _currentRegionKey.y);
    if (key.x < _minRow) addRegionRowSouth();
    return key;
}

ZelbarGridPosition WorldMap::getRegionKeyEast() {
    const ZelbarGridPosition key(_currentRegionKey.x, _currentRegionKey.y + 1);
    if (key.y > _maxCol) addRegionColEast();
    return key;
}

ZelbarGridPosition WorldMap::getRegionKeyWest() {
    const ZelbarGridPosition key(_currentRegionKey.x, _currentRegionKey.y - 1);
    if (key.y < _minCol) addRegionColWest();
    return key;
}

ZelbarGridPosition WorldMap::getRegionKeyInDirection(ZelbarEnums::directions direction) {
    switch (direction) {
        case ZelbarEnums::UP: return getRegionKeyNorth();
        case ZelbarEnums::RIGHT: return getRegionKeyEast();
        case ZelbarEnums::DOWN: return getRegionKeySouth();
        case ZelbarEnums::LEFT: return getRegionKeyWest();
        default: return _currentRegionKey;
    }
}

// Crossing a border keeps the position along it and flips the other coordinate to the opposite
// edge. With 50 tiles a side, leaving cell (49, 12) upwards enters at (0, 12), and leaving (7, 0)
// to the left enters at (7, 49).
ZelbarGridPosition WorldMap::getPlayerBorderEntryPosition(ZelbarGridPosition cell, ZelbarEnums::directions crossing) {
    constexpr int LAST = Region::SIZE - 1;
    switch (crossing) {
        case ZelbarEnums::UP: return ZelbarGridPosition(0, cell.y);
        case ZelbarEnums::RIGHT: return ZelbarGridPosition(cell.x, 0);
        case ZelbarEnums::DOWN: return ZelbarGridPosition(LAST, cell.y);
        case ZelbarEnums::LEFT: return ZelbarGridPosition(cell.x, LAST);
        default: return cell;
    }
}

Region* WorldMap::getRegionAtCoordinates(const ZelbarGridPosition& key) const {
    const auto found = _regions.find(key.toString());
    if (found == _regions.end() || !found->second) {
        eng::log("NO REGION FOR KEY %s", key.toString().c_str());
        return nullptr;
    }
    return found->second;
}

Region* WorldMap::getRegionAtCoordinates(int row, int col) const {
    return getRegionAtCoordinates(ZelbarGridPosition(row, col));
}

RegionType::Type WorldMap::getRegionTypeByKey(const ZelbarGridPosition& key) const {
    const Region* region = getRegionAtCoordinates(key);
    return region ? region->getType() : RegionType::NONE;
}

std::string WorldMap::getRegionNameByKey(const ZelbarGridPosition& key) const {
    return Region::typeToString(getRegionTypeByKey(key));
}

// --- switching ---

void WorldMap::switchRegion(const ZelbarGridPosition& key) {
    Region* next = getRegionAtCoordinates(key);
    // An unknown key keeps the world as it is rather than leaving it without a region.
    GF_CHECK_RETURN(next, "switchRegion to a key that has no region");
    // The old region drops its tiles and nodes before the new one is generated, which keeps one
    // region built at a time.
    if (_currentRegion) _currentRegion->clearRegionMap();
    // The key and the type are set before generateRegion because loadSaveData reads both: with the
    // old key it would fetch the wrong region's text, and with type NONE it would return an empty
    // one.
    _currentRegionKey = key;
    _currentRegion = next;
    _currentRegionType = next->getType();
    _currentRegion->generateRegion(loadSaveData());
    _mapNode->removeAllChildren();
    _mapNode->addChild(_currentRegion->getRootNode());
    // In this order, so that entering a region at the edge adds the missing lines at once.
    const ZelbarGridPosition north = getRegionKeyNorth();
    // Each call may widen the bounds the next one uses. Entering (0, 4) of the start layout adds
    // column 5 here, and the south row -1 that follows then runs from column 0 to 5.
    const ZelbarGridPosition east = getRegionKeyEast();
    const ZelbarGridPosition south = getRegionKeySouth();
    const ZelbarGridPosition west = getRegionKeyWest();
    // All four neighbours are registered by now, so each type lookup finds a region instead of
    // logging and giving NONE.
    _currentRegion->setRegionBordersText(getRegionTypeByKey(north), getRegionTypeByKey(east),
                                         getRegionTypeByKey(south), getRegionTypeByKey(west));
}
