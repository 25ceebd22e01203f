// What a region kind's rule decides for one tile before the tile is built: its kind, the raw
// element mix of its puzzle (the difficulty normalises it), how its scavenge mix is made, its
// seed and haven, and whether it starts revealed.
#pragma once

#include "world/WorldTile.h"

// A difficulty's values by name, so no rule can put them in the wrong order.
struct DifficultyValues {
    float red = 0, yellow = 0, blue = 0, danger = 0, green = 0, purple = 0, orange = 0, rocks = 0, voidShare = 0;
};

struct TileRecipe {
    enum Scavenge {
        SCAVENGE_COPY_OF_PUZZLE,  // the usual: a copy of the puzzle mix
        SCAVENGE_ALL_ZERO         // the highlands: an all-zero mix
    };

    WorldTile::TileType type = WorldTile::EMPTY;
    DifficultyValues puzzle;
    Scavenge scavenge = SCAVENGE_COPY_OF_PUZZLE;
    unsigned seed = 0;
    WorldTile::HavenTypes haven = WorldTile::NO_HAVEN;
    bool revealed = false;
};
