// One cell of the 9 x 7 puzzle board. So far only what the grid searches use: its type.
#pragma once

#include "frame/grid/TypedTile.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/vocabulary/PuzzleTileTypes.h"

class PuzzleTile : public ZelbarTile, public TypedTile {
public:
    Type getType() const override { return _type; }

protected:
    Type _type = UNDEFINED;
};
