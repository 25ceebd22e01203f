// A tile anywhere in the world: its cell in its region and the region's key. Story events make
// them for their quest locations and own them; the map's quest markers read them.
#pragma once

#include "frame/values/ZelbarGridPosition.h"

class GlobalPosition {
public:
    GlobalPosition() = default;
    GlobalPosition(const ZelbarGridPosition& tile, const ZelbarGridPosition& region)
        : tilePosition(tile), regionKey(region) {}

    ZelbarGridPosition tilePosition;  // (row, column) in its region
    ZelbarGridPosition regionKey;     // (row, column) of the region in the world
};
