// The kinds of puzzle a map tile launches. Earlier code names them through this header;
// `PuzzleType` inherits them, so they keep the owner's spelling (PuzzleType::...).
#pragma once

struct PuzzleTypes {
    enum Type {
        PATHFINDING = 0,
        TOWER_VORTEX = 1,
        VILLAGE_ATTACK = 2,
        TREASURE_VAULT = 3,
        TEST = 4,
        SCAVENGE = 5,
        RESCUE = 6,
        TOWER_ENTRANCE = 7,
        RUIN_ESCAPE = 8,
        GATED_RUIN_ESCAPE = 9,
        STORMY_PATHFINDING = 10,
        SHRINE = 11,
        NO_PUZZLE = 12
    };
};
