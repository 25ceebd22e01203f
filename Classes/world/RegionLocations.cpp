// The region's havens, villages and quest ruins: the look-ups the hub and the story use.
#include <cstdlib>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/Region.h"
#include "world/RegionTileMapParser.h"

// --- havens ---

ZelbarGridPosition Region::getHavenPos(WorldTile::HavenTypes type) const {
    for (const HavenEntry& haven : _havens) {
        if (haven.type == type) return ZelbarGridPosition(haven.row, haven.col);
    }
    eng::log("ERROR: haven could not be found in this region");
    // (0, 0) is also a real cell of the grid, so the result alone does not show a miss. Ask
    // containsHaven first where the haven may be absent; getHavenTile would otherwise look up the
    // tile at (0, 0).
    return ZelbarGridPosition(0, 0);
}

WorldTile* Region::getHavenTile(WorldTile::HavenTypes type) const { return getTileAt(getHavenPos(type)); }

bool Region::containsHaven(WorldTile::HavenTypes type) const {
    for (const HavenEntry& haven : _havens) {
        if (haven.type == type) return true;
    }
    return false;
}

// Reads the type from the tile itself, so it reports NO_HAVEN where there is no tile yet.
// checkIfHavenFromHavenPositions answers from the _havens list and needs no tiles.
WorldTile::HavenTypes Region::getHavenTypeAt(const ZelbarGridPosition& pos) const {
    const WorldTile* tile = getTileAt(pos);
    return tile ? tile->getHavenType() : WorldTile::NO_HAVEN;
}

WorldTile::HavenTypes Region::checkIfHavenFromHavenPositions(int row, int col) const {
    for (const HavenEntry& haven : _havens) {
        if (haven.row == row && haven.col == col) return haven.type;
    }
    return WorldTile::NO_HAVEN;
}

bool Region::checkIfNextToHaven(int row, int col) const {
    for (const HavenEntry& haven : _havens) {
        // Covers the three by three block around a haven, diagonals and the haven's own cell
        // included. For a haven at (10, 10), cell (11, 9) counts and cell (12, 10) does not.
        if (std::abs(haven.row - row) <= 1 && std::abs(haven.col - col) <= 1) return true;
    }
    return false;
}

bool Region::checkIfStartingPuzzle(int row, int col) const {
    return ZelbarUtilities::findPositionInVector(ZelbarGridPosition(row, col), _startingPuzzles);
}

bool Region::checkIfMountain(int row, int col) const {
    return ZelbarUtilities::findPositionInVector(ZelbarGridPosition(row, col), _mountains);
}

// --- villages and quest ruins ---

void Region::cacheTileLocation(WorldTile::TileType type, const ZelbarGridPosition& pos) {
    if (type == WorldTile::VILLAGE) {
        _villages.push_back(pos);
    } else if (type == WorldTile::RUIN) {
        // The legend turns two map ids into RUIN, so the tile type cannot tell a quest ruin from a
        // plain one. The id in the map has to be read again.
        if (RegionTileMapParser::isQuestRuinAtPosition(pos.x, pos.y, getTileMap())) _questRuins.push_back(pos);
    }
}

// Appends to _villages and _questRuins without clearing them, so a second run would list every
// position twice. The getters prevent that by checking _locationsPending first.
void Region::cacheAllTileLocations() {
    const int* map = getTileMap();
    if (map) {
        for (int i = 0; i < CELLS; ++i) {
            const ZelbarGridPosition pos = RegionTileMapParser::indexToGridPosition(i);
            cacheTileLocation(RegionTileMapParser::getTileType(pos.x, pos.y, nullptr, map, nullptr), pos);
        }
    }
    eng::log("Cached all tile locations for %s", typeToString(_type).c_str());
    // Cleared even when there is no map, so a region without one keeps its empty lists and does
    // not try again on each look-up.
    _locationsPending = false;
}

// The first call scans the map and later ones reuse the list. The positions come from the authored
// map, not from the tiles, and the caller gets its own copy.
std::vector<ZelbarGridPosition> Region::getVillagePositions() {
    if (_locationsPending) cacheAllTileLocations();
    return _villages;
}

std::vector<ZelbarGridPosition> Region::getQuestRuinPositions() {
    if (_locationsPending) cacheAllTileLocations();
    return _questRuins;
}

void Region::setVillagesSolved(bool solved) {
    for (const ZelbarGridPosition& pos : getVillagePositions()) {
        // A cached position may have no tile, so each one is checked before it is marked.
        if (WorldTile* tile = getTileAt(pos)) tile->setSolved(solved);
    }
}

void Region::setQuestRuinsSolved(bool solved) {
    for (const ZelbarGridPosition& pos : getQuestRuinPositions()) {
        if (WorldTile* tile = getTileAt(pos)) tile->setSolved(solved);
    }
}

void Region::solveAllVillages() { setVillagesSolved(true); }
void Region::unsolveAllVillages() { setVillagesSolved(false); }
void Region::solveAllQuestRuins() { setQuestRuinsSolved(true); }
void Region::unsolveAllQuestRuins() { setQuestRuinsSolved(false); }

ZelbarGridPosition Region::getClosestVillagePosition(const ZelbarGridPosition& pos) {
    return ZelbarUtilities::findClosestPositionInVector(pos, getVillagePositions());
}

WorldTile* Region::getClosestVillageTile(const ZelbarGridPosition& pos) {
    return getTileAt(getClosestVillagePosition(pos));
}
