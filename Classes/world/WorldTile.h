// One tile of the world map. So far only the tile kinds and the havens, which the progress
// state already names.
#pragma once

class WorldTile {
public:
    // A plain integer in the save string; the fence pieces (13..27) join with the tile itself.
    enum TileType {
        ELEMENTAL = 0, STORM = 1, EMPTY = 2, UNPASSABLE = 3, RUIN = 4, TOWER = 5, HAVEN = 6, VILLAGE = 7, TEST = 8,
        CREATURE = 9, SHRINE_BLUE_RED = 10, SHRINE_BLUE_YELLOW = 11, SHRINE_RED_YELLOW = 12
    };
    enum HavenTypes {
        NO_HAVEN = 0, QUELMAR = 1, TREVASK = 2, OSTREL = 3, TUVO = 4, DALUMERIN = 5, SELOVARI = 6, WESKARO = 7,
        VIMO = 8, TOLVANI = 9, CAZMIR_OUTPOST = 10, CAMP_TALLISK = 11, FORT_NEMBO = 12
    };
    static constexpr int LAST_HAVEN = FORT_NEMBO;
};
