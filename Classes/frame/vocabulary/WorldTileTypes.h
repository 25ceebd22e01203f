// The kinds of world map cell and of haven. The saves and the progress flags name them through
// this header; `WorldTile` inherits them, so the world keeps the owner's spelling (WorldTile::...).
#pragma once

struct WorldTileTypes {
    enum TileType {
        ELEMENTAL = 0,
        STORM = 1,
        EMPTY = 2,
        UNPASSABLE = 3,
        RUIN = 4,
        TOWER = 5,
        HAVEN = 6,
        VILLAGE = 7,
        TEST = 8,
        CREATURE = 9,
        SHRINE_BLUE_RED = 10,
        SHRINE_BLUE_YELLOW = 11,
        SHRINE_RED_YELLOW = 12,
        FENCE_TOP_MID = 13,
        FENCE_MID_RIGHT = 14,
        FENCE_BOT_MID = 15,
        FENCE_MID_LEFT = 16,
        FENCE_MID = 17,
        FENCE_TOP_RIGHT_IN = 18,
        FENCE_TOP_RIGHT_OUT = 19,
        FENCE_BOT_RIGHT_IN = 20,
        FENCE_BOT_RIGHT_OUT = 21,
        FENCE_TOP_LEFT_IN = 22,
        FENCE_TOP_LEFT_OUT = 23,
        FENCE_BOT_LEFT_IN = 24,
        FENCE_BOT_LEFT_OUT = 25,
        FENCE_FEATURE = 26,
        FENCE_FEATURE_SHIP = 27
    };
    static constexpr int FIRST_FENCE = FENCE_TOP_MID;
    static constexpr int LAST_TILE_TYPE = FENCE_FEATURE_SHIP;

    enum HavenTypes {
        NO_HAVEN = 0,
        QUELMAR = 1,
        TREVASK = 2,
        OSTREL = 3,
        TUVO = 4,
        DALUMERIN = 5,
        SELOVARI = 6,
        WESKARO = 7,
        VIMO = 8,
        TOLVANI = 9,
        CAZMIR_OUTPOST = 10,
        CAMP_TALLISK = 11,
        FORT_NEMBO = 12
    };
    static constexpr int LAST_HAVEN = FORT_NEMBO;
};
