// The current region's tile and path questions, the puzzle kind of a tile, move targets and
// the start havens.
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/kit/Check.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/camera/Camera.h"
#include "world/MapBuildSwitches.h"
#include "world/Region.h"
#include "world/WorldMap.h"
#include "world/regions/RegionKindTables.h"

namespace {

// A ruin's kind by its seed modulo 3.
constexpr PuzzleType::Type RUIN_KINDS[] = {PuzzleType::RUIN_ESCAPE, PuzzleType::TREASURE_VAULT,
                                            PuzzleType::GATED_RUIN_ESCAPE};
// The count is unsigned, so for an int or unsigned seed the remainder is an index from 0 to 2,
// even when the seed is negative.
constexpr unsigned RUIN_KIND_COUNT = sizeof RUIN_KINDS / sizeof RUIN_KINDS[0];

// The offsets are subtracted from the region's centre, as rows grow northwards and columns
// eastwards. A region kind missing from the table has no start haven.
struct StartHaven {
    RegionType::Type region;
    WorldTile::HavenTypes haven;
    int rowsBelowCentre, colsLeftOfCentre;
};
constexpr StartHaven START_HAVENS[] = {
    {RegionType::Fraust, WorldTile::QUELMAR, 28, 28},
    {RegionType::Kabuzan, WorldTile::TUVO, 14, 38},
    {RegionType::Dekku, WorldTile::WESKARO, 24, 23},
};

const StartHaven* startHavenOf(RegionType::Type region) {
    for (const StartHaven& entry : START_HAVENS) {
        if (entry.region == region) return &entry;
    }
    return nullptr;
}

}  // namespace

// --- tiles ---

WorldTile* WorldMap::getTileAt(const ZelbarGridPosition& pos) const {
    // Most tile questions here come through this call, so a world without a current region answers
    // them with null instead of failing.
    return _currentRegion ? _currentRegion->getTileAt(pos) : nullptr;
}

void WorldMap::changeTile(const ZelbarGridPosition& pos, WorldTile::TileType type) {
    if (_currentRegion) _currentRegion->changeTile(pos, type);
}

WorldTile::HavenTypes WorldMap::getHavenTypeAt(const ZelbarGridPosition& pos) const {
    return _currentRegion ? _currentRegion->getHavenTypeAt(pos) : WorldTile::NO_HAVEN;
}

// Converting to the map node's space takes out its position and scale, so the result holds at any
// zoom. Height gives the row and width the column: with tiles 56 wide and 34 high, the local point
// (130, 40) is row 1, column 2.
ZelbarGridPosition WorldMap::screenPointToGridPosition(const eng::Vec2& point) const {
    const eng::Vec2 local = _mapNode->convertToNodeSpace(point);
    // Rounded down, not towards zero: a point just left of the map must give column -1, where a
    // plain cast would give 0 and hit the first column.
    return ZelbarGridPosition(int(std::floor(local.y / ZelbarUtilities::WORLD_TILE_HEIGHT)),
                              int(std::floor(local.x / ZelbarUtilities::WORLD_TILE_WIDTH)));
}

WorldTile* WorldMap::getTileAtScreenPoint(const eng::Vec2& point) const {
    return getTileAt(screenPointToGridPosition(point));
}

// The region measures borders in map coordinates, so the screen point is converted first, as it is
// for the nearest border tiles below.
ZelbarEnums::directions WorldMap::getBorderTouched(const eng::Vec2& point) const {
    if (!_currentRegion) return ZelbarEnums::NO_DIRECTION;
    return _currentRegion->getBorderTouched(_mapNode->convertToNodeSpace(point));
}

std::vector<ZelbarTile*> WorldMap::getNearestWorldTilesToPointOnBorder(ZelbarEnums::directions side,
                                                                      const eng::Vec2& point, int count) const {
    if (!_currentRegion) return {};
    return _currentRegion->getNearestWorldTilesToPointOnBorder(side, _mapNode->convertToNodeSpace(point), count);
}

// On a puzzle tile the scavenge counts only after the puzzle is solved; on other tiles it counts
// at once. getScavengeDifficulty does not apply this rule, so ask here first when it matters.
bool WorldMap::hasScavenge(const ZelbarGridPosition& pos) const {
    const WorldTile* tile = getTileAt(pos);
    return tile && tile->getScavengeDifficulty() && (!WorldTile::isPuzzleTile(tile->getType()) || tile->isSolved());
}

PuzzleDifficulty* WorldMap::getScavengeDifficulty(const ZelbarGridPosition& pos) const {
    const WorldTile* tile = getTileAt(pos);
    return tile ? tile->getScavengeDifficulty() : nullptr;
}

void WorldMap::clearScavengeDifficulty(const ZelbarGridPosition& pos) {
    if (WorldTile* tile = getTileAt(pos)) tile->clearScavengeDifficulty();
}

// Apart from the storm draw, and the forced storms, the answer follows from the tile's type and
// state alone. A caller that needs one lasting answer for an elemental tile should keep the first
// result instead of asking again.
PuzzleType::Type WorldMap::getPuzzleTypeFromTile(const WorldTile* tile) {
    GF_CHECK_RETURN_VALUE(tile, "getPuzzleTypeFromTile without a tile", PuzzleType::NO_PUZZLE);
    switch (tile->getType()) {
        case WorldTile::ELEMENTAL: {
            // A tile without a difficulty, or with danger of 0.25 or less, makes no random draw.
            // Above that, a draw from 0 to 1 must exceed 0.9, so about one call in ten gives a
            // storm.
            const PuzzleDifficulty* difficulty = tile->getPuzzleDifficulty();
            if (difficulty && difficulty->danger > STORM_DANGER_ABOVE &&
                ZelbarUtilities::randBetween(0.0f, 1.0f) > STORM_DRAW_ABOVE) {
                return PuzzleType::STORMY_PATHFINDING;
            }
            // The forcing switch acts only on tiles that drew no storm, so with it on every
            // elemental tile is stormy.
            return MapBuildSwitches::FORCE_STORMS ? PuzzleType::STORMY_PATHFINDING : PuzzleType::PATHFINDING;
        }
        // The seed fixes the kind, so a ruin gives the same puzzle each time it is asked: seed 7
        // leaves 1, a TREASURE_VAULT.
        case WorldTile::RUIN: return RUIN_KINDS[tile->getSeed() % RUIN_KIND_COUNT];
        case WorldTile::TOWER: return tile->isTowerOpen() ? PuzzleType::TOWER_VORTEX : PuzzleType::TOWER_ENTRANCE;
        case WorldTile::VILLAGE: return PuzzleType::VILLAGE_ATTACK;
        case WorldTile::TEST: return PuzzleType::TEST;
        case WorldTile::CREATURE: return PuzzleType::RESCUE;
        case WorldTile::SHRINE_BLUE_RED:
        case WorldTile::SHRINE_BLUE_YELLOW:
        case WorldTile::SHRINE_RED_YELLOW: return PuzzleType::SHRINE;
        default: return PuzzleType::NO_PUZZLE;
    }
}

bool WorldMap::isScavengeType(PuzzleType::Type type) {
    return type == PuzzleType::TREASURE_VAULT || type == PuzzleType::SCAVENGE;
}

// --- paths ---

void WorldMap::setPathfinding(const ZelbarGridPosition& pos) {
    if (_currentRegion) _currentRegion->setPaths(pos);
}

bool WorldMap::isAPath(int fromRow, int fromCol, int toRow, int toCol) {
    return _currentRegion && _currentRegion->isAPath(fromRow, fromCol, toRow, toCol);
}

bool WorldMap::isAPath(const ZelbarGridPosition& from, const ZelbarGridPosition& to) {
    return isAPath(from.x, from.y, to.x, to.y);
}

std::vector<ZelbarGridPosition> WorldMap::reverseShortestPath(int fromRow, int fromCol, int toRow, int toCol) {
    if (!_currentRegion) return {};
    return _currentRegion->reverseShortestPath(fromRow, fromCol, toRow, toCol);
}

std::vector<ZelbarGridPosition> WorldMap::reverseShortestPath(const ZelbarGridPosition& from,
                                                              const ZelbarGridPosition& to) {
    return reverseShortestPath(from.x, from.y, to.x, to.y);
}

// The list is replaced, not extended, and keeps the order that reverseShortestPath gives. An
// unwalkable target's previousPosition is read here, so the paths must have been set for the
// present start cell beforehand.
void WorldMap::getShortestPath(std::vector<ZelbarGridPosition>* out, const ZelbarGridPosition& from,
                               ZelbarTile* target) {
    GF_CHECK_RETURN(out && target, "getShortestPath without a list or a target");
    // An unwalkable target is reached from the walkable cell the flood came from.
    const ZelbarGridPosition goal = target->isWalkable() ? target->gridPosition : target->previousPosition;
    *out = reverseShortestPath(from, goal);
}

// The answer depends on the reachable marks left by the last path run. The radius falls by one at
// each level, which ends the recursion even though neighbours lead back to each other.
ZelbarTile* WorldMap::getMoveTarget(ZelbarTile* tile, int radius) const {
    if (!tile) return nullptr;
    if (tile->reachable) return tile;
    if (radius <= 0) return nullptr;
    std::vector<ZelbarTile*> neighbours;
    for (const ZelbarGridPosition& cell : tile->gridPosition.getAdjacentMapPositions()) {
        if (WorldTile* neighbour = getTileAt(cell)) neighbours.push_back(neighbour);
    }
    // All direct neighbours are tested before any search goes deeper, so a reachable tile one step
    // away wins over those farther off.
    for (ZelbarTile* neighbour : neighbours) {
        if (neighbour->reachable) return neighbour;
    }
    // From here the first neighbour with a result wins, in the order the adjacent positions are
    // listed; with a radius above 2 that need not be the nearest reachable tile.
    for (ZelbarTile* neighbour : neighbours) {
        if (ZelbarTile* target = getMoveTarget(neighbour, radius - 1)) return target;
    }
    return nullptr;
}

// The cast drops the fraction: zoom 1 gives 0, zoom 0.6 gives 0.67 and so 0, and zoom 0.5 gives 1.
// Zooms above 1 give a negative fraction, which also becomes 0. The zoom must not be 0.
int WorldMap::moveTargetRadiusForZoom(float zoom) { return int(1.0f / zoom - 1.0f); }

ZelbarTile* WorldMap::getMoveTarget(ZelbarTile* tile) const {
    return getMoveTarget(tile, moveTargetRadiusForZoom(_camera->zoom));
}

// --- havens ---

WorldTile::HavenTypes WorldMap::getStartingHavenTypeForRegion(RegionType::Type type) {
    const StartHaven* entry = startHavenOf(type);
    return entry ? entry->haven : WorldTile::NO_HAVEN;
}

// A region without an entry gets (0, 0), which is also a real cell, so use
// getStartingHavenTypeForRegion to tell the two apart.
ZelbarGridPosition WorldMap::getStartingHavenPositionForRegion(RegionType::Type type) {
    const StartHaven* entry = startHavenOf(type);
    if (!entry) {
        eng::log("ERROR: Could not find start haven position for region");
        return ZelbarGridPosition(0, 0);
    }
    const RegionKindTables::Kind& kind = RegionKindTables::kind(type);
    // For Fraust both offsets are 28, so a centre at (40, 45) would put the haven at (12, 17).
    // Moving a region's centre therefore moves its start haven too.
    return ZelbarGridPosition(kind.centreRow - entry->rowsBelowCentre, kind.centreCol - entry->colsLeftOfCentre);
}

// All three outputs are always written. When the current region has no start haven, the type is
// NO_HAVEN and the position (0, 0), while the key still names the current region.
void WorldMap::initDefaultHaven(WorldTile::HavenTypes& type, ZelbarGridPosition& pos, ZelbarGridPosition& key) const {
    key = _currentRegionKey;
    type = getStartingHavenTypeForRegion(_currentRegionType);
    pos = getStartingHavenPositionForRegion(_currentRegionType);
}
