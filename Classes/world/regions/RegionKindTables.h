// What each region kind fixes: its class name, centre (the start cell and the anchor of its
// danger gradient), its havens, its shrine, its authored tile maps by region key, and its
// place-name labels.
#pragma once

#include <string>
#include <vector>

#include "frame/values/ZelbarGridPosition.h"
#include "world/RegionType.h"
#include "world/WorldTile.h"

namespace RegionKindTables {

struct Haven {
    int row, col;
    WorldTile::HavenTypes type;
};

struct MapLabel {
    const char* text;
    int col, rowFromTop;  // the cell, counted from the top row
    float offsetX, offsetY;
    float fontSize;
    float rotation;
};

struct TileMapAtKey {
    int keyRow, keyCol;   // -1000 for "any key of this kind"
    const char* file;
};

struct Kind {
    RegionType::Type type;
    const char* className;
    int centreRow, centreCol;
    std::vector<Haven> havens;          // in list order
    int shrineRow = -1, shrineCol = -1;  // (-1, -1): no shrine
    std::vector<TileMapAtKey> tileMaps;
    std::vector<MapLabel> labels;
};

constexpr int ANY_KEY = -1000;

// The kind's facts; NONE and values outside 1..13 give an empty kind with centre (0, 0).
const Kind& kind(RegionType::Type type);
// The authored map file of a kind at a region key, or "" when that key has none.
std::string tileMapFile(RegionType::Type type, const ZelbarGridPosition& key);

}  // namespace RegionKindTables
