// The kinds of board cell. Earlier code names them through this header; `PuzzleTile` inherits
// them, so they keep the owner's spelling (PuzzleTile::...).
#pragma once

struct PuzzleTileTypes {
    enum Type {
        UNDEFINED = 0,
        EMPTY = 1,
        ROCKS = 2,
        WATER = 3,  // blue
        EARTH = 4,  // red
        LIGHT = 5,  // yellow
        FIRE = 6,   // orange
        LIFE = 7,   // green
        FOG = 8,    // purple
        INVISIBLE_BLOCK = 9,
        HOUSE = 10,
        GATE = 11,
        LOCK = 12,
        STAIRS_UP = 13,
        STAIRS_DOWN = 14,
        VOID_TILE = 15,
        GOLEM_PORTAL = 16
    };
};
