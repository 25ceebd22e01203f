// What the same-type search asks of a board tile: its kind. Board tiles implement it, so the
// grid searches need not know the board's classes.
#pragma once

#include "frame/vocabulary/PuzzleTileTypes.h"

class TypedTile : public PuzzleTileTypes {
public:
    virtual ~TypedTile() = default;
    virtual Type getType() const = 0;
};
