// Reading an authored region map: 2,500 map ids, top row first, and the legend that turns a map
// id into a tile kind, an element and the out flag. Maps are data files of our own (see
// docs/tile-map-format.md), found through the search paths.
#pragma once

#include <string>
#include <vector>

#include "frame/values/Element.h"
#include "frame/values/ZelbarGridPosition.h"
#include "world/WorldTile.h"

class RegionTileMapParser {
public:
    static constexpr int MAP_SIZE = 50;
    static constexpr int MAP_CELLS = MAP_SIZE * MAP_SIZE;
    static constexpr int QUEST_RUIN_ID = 27;
    static constexpr int SCAVENGE_SPOT_ID = 34;

    // (row, column) <-> index: row 49 is stored first.
    static int gridPositionToIndex(int row, int col);
    static ZelbarGridPosition indexToGridPosition(int index);

    // The legend: the kind of the cell, with its element and out flag (none and false first).
    static WorldTile::TileType getTileType(int row, int col, Element* outElement, const int* map, bool* outFlag);
    static WorldTile::TileType tileTypeOfId(int id, Element* outElement, bool* outFlag);
    static bool isQuestRuinAtPosition(int row, int col, const int* map);

    // Fence helpers kept with the legend (no caller in the game).
    static bool isFenceTile(int id);
    static bool fenceAtPosition(int row, int col, const int* map);
    static WorldTile::TileType calculateFenceType(int row, int col, const int* map);
    static std::vector<ZelbarGridPosition> findPositionsWithID(int id, const int* map);

    // Reads a map file by name. A missing or damaged file logs what is wrong and gives an
    // empty list (the region then has no authored map).
    static std::vector<int> loadTileMap(const std::string& fileName);
    // The same from text already read; `source` names it in the log.
    static std::vector<int> parseTileMap(const std::string& text, const std::string& source);
};
