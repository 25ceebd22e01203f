// The kinds' tables.
#include "world/regions/RegionKindTables.h"

namespace RegionKindTables {
namespace {

using W = WorldTile;

// Holds the fixed data of every region kind, such as centre, havens and tile map files, and
// answers lookups by kind or by kind and key. Both lookups rest on one constant table built at
// first use, so the references handed out stay valid while the program runs. A type that is not in
// the table gets an empty entry instead of an error, which lets callers read the result without a
// check.
const std::vector<Kind>& kinds() {
    // A function-local static is built on the first call, so code that runs during start-up can
    // use the table whatever the order of initialization. Entries are filled by position and must
    // follow the field order of Kind.
    static const std::vector<Kind> all = {
        {RegionType::Fraust, "Fraust", 35, 25,
         {{28, 28, W::QUELMAR}, {16, 43, W::TREVASK}, {19, 11, W::OSTREL}}, -1, -1,
         {{ANY_KEY, ANY_KEY, "FraustTileMap.map"}},
         {{"Quelmar Valley", 31, 23, -14, 14, 28, -35},
          {"The Crossroads", 29, 33, 0, 21, 21, 0},
          {"Trevask Valley", 45, 31, 28, 14, 28, -40},
          {"Old Ulvane", 38, 10, 0, 0, 21, 0},
          {"Ostrel Valley", 14, 27, 0, 0, 28, -40},
          {"Ostrel Wetlands", 5, 23, -14, -14, 21, -10},
          {"Cascaide Road", 4, 29, -14, 0, 24.5f, 15},
          {"Frostbite Pass", 8, 45, 0, 7, 21, 10},
          {"Old Moskar", 14, 12, 0, 0, 21, 0},
          {"Kuu Outskirts", 5, 6, 0, -14, 24.5f, 0}}},
        {RegionType::Kabuzan, "Kabuzan", 35, 15,
         {{38, 14, W::TUVO}, {37, 43, W::SELOVARI}, {12, 24, W::DALUMERIN}}, -1, -1, {}, {}},
        {RegionType::Dekku, "Dekku", 25, 25,
         {{23, 24, W::WESKARO}, {39, 9, W::VIMO}, {12, 42, W::TOLVANI}}, -1, -1, {}, {}},
        {RegionType::Kuu, "Kuu", 30, 30, {}, -1, -1, {}, {}},
        {RegionType::Cascaides, "Cascaides", 40, 40, {{7, 21, W::CAZMIR_OUTPOST}}, 40, 40,
         {{ANY_KEY, ANY_KEY, "CascaidesTileMap.map"}},
         {{"Pilgrim's Way", 28, 21, 0, 0, 21, 0},
          {"Pilgrim's Pass", 30, 15, 14, 0, 14, -70},
          {"Path of Embers", 9, 44, 0, 0, 21, 0},
          {"Right Hand Pass", 21, 22, 0, 0, 28, -5},
          {"Left Hand Pass", 24, 32, 0, 0, 21, 30},
          {"Cazmir Plains", 34, 42, 0, 0, 70, 30},
          {"Fog's Peak Valley", 11, 27, 0, 0, 35, 30},
          {"Southern Cascaide Mountains", 15, 36, 0, 11, 35, 30},
          {"Northern Cascaide Mtns.", 15, 9, 11, 0, 28, -85},
          {"Steam Flats", 38, 13, 0, 0, 42, -5},
          {"Exodus Valley", 42, 8, 0, 0, 35, -5}}},
        {RegionType::Everflect, "Everflect", 6, 42, {{10, 42, W::CAMP_TALLISK}}, 42, 6,
         {{ANY_KEY, ANY_KEY, "EverflectTileMap.map"}},
         {{"Old Forest Road", 38, 15, 0, 0, 35, -10},
          {"Frozen Finger", 41, 19, 0, 0, 24.5f, 0},
          {"Turtle Glacier", 22, 13, 0, 0, 24.5f, -20},
          {"Sleeping Bear Glacier", 31, 26, 0, 0, 21, 0},
          {"Ghost Glacier", 19, 35, 0, 18, 28, -10},
          {"Tallisk's Basin", 43, 41, 28, 14, 28, -40},
          {"Old Camp Tallisk", 31, 41, 0, 0, 21, -10},
          {"Eastern Oasis", 44, 30, 0, 0, 21, -20},
          {"Drywind Desert", 15, 38, 0, 0, 70, 10},
          {"Sun Maze", 15, 21, 14, 7, 42, 10}}},
        {RegionType::NongShah, "NongShah", 25, 25, {{4, 25, W::FORT_NEMBO}}, -1, -1, {}, {}},
        {RegionType::Fogs, "Fogs", 30, 30, {}, -1, -1, {{-1, 1, "FogsSouthOfCascaidesTileMap.map"}}, {}},
        {RegionType::Endwilde, "Endwilde", 25, 25, {}, -1, -1,
         {{0, 4, "EndwildeEastOfEverflectTileMap.map"},
          {-1, 3, "EndwildeSouthOfEverflectTileMap.map"},
          {-1, 2, "EndwildeSouthOfFraustTileMap.map"}},
         {}},
        {RegionType::TheGreatSea, "TheGreatSea", 30, 30, {}, -1, -1, {}, {}},
        {RegionType::TheLongFlame, "TheLongFlame", 30, 30, {}, -1, -1, {}, {}},
        // The corridors' centres lie outside the grid, so each sits on one side of its gradient.
        {RegionType::TheLongFlameWestCorridor, "TheLongFlameWestCorridor", 0, 59, {}, -1, -1, {}, {}},
        {RegionType::TheLongFlameEastCorridor, "TheLongFlameEastCorridor", 0, 0, {}, -1, -1, {}, {}},
    };
    return all;
}

}  // namespace

// Searches in table order, so if a type were listed twice the first entry would win.
const Kind& kind(RegionType::Type type) {
    // Static because it is returned by reference. Its lists are empty, so loops over havens or
    // tile maps simply do nothing.
    static const Kind none{RegionType::NONE, "", 0, 0, {}, -1, -1, {}, {}};
    for (const Kind& k : kinds()) {
        if (k.type == type) return k;
    }
    return none;
}

// Returns an empty string when no map fits. For Endwilde, key row -1, column 3 finds
// EndwildeSouthOfEverflectTileMap.map, while row 0, column 3 finds nothing.
std::string tileMapFile(RegionType::Type type, const ZelbarGridPosition& key) {
    for (const TileMapAtKey& map : kind(type).tileMaps) {
        // ANY_KEY in the row alone matches every key; the column is then not looked at. Since the
        // first match is returned, such an entry would hide those listed after it.
        if (map.keyRow == ANY_KEY || (map.keyRow == key.x && map.keyCol == key.y)) return map.file;
    }
    return "";
}

}  // namespace RegionKindTables
