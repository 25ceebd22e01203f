// The content of one cell of an authored board layout. The authored layouts' holder (AuthoredPs)
// inherits it, so the symbols read AuthoredPs::...; the board tile turns each into its type and
// item (PuzzleTile::setType).
#pragma once

struct AuthoredTileSymbols {
    enum AuthoredTileSymbol {
        WATER_SYMBOL = 0,
        EARTH_SYMBOL = 1,
        LIGHT_SYMBOL = 2,
        FIRE_SYMBOL = 3,
        LIFE_SYMBOL = 4,
        FOG_SYMBOL = 5,
        ROCKS_SYMBOL = 6,
        EMPTY_SYMBOL = 7,
        HOUSE_SYMBOL = 8,
        GOLD_SYMBOL = 9,
        BALANCE_CRYSTAL_SYMBOL = 10,
        GATE_SYMBOL = 11,
        LOCK_SYMBOL = 12,
        START_SYMBOL = 13,
        GOAL_SYMBOL = 14,
        STAIRS_UP_SYMBOL = 15,
        STAIRS_DOWN_SYMBOL = 16,
        VOLCANIC_EMPTY_SYMBOL = 17,
        ROW_CURRENT_SYMBOL = 18,
        COLUMN_CURRENT_SYMBOL = 19,
        VOLCANIC_EARTH_SYMBOL = 20,
        GOLEM_PORTAL_SYMBOL = 21
    };
};
