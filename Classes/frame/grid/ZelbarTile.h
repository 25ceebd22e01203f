// The common base of puzzle-board tiles and world-map tiles: what the grid searches need.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/values/ZelbarGridPosition.h"

namespace eng {
class Node;
}

class ZelbarTile : public eng::Ref {
public:
    ZelbarTile() = default;
    ~ZelbarTile() override = default;

    virtual bool isWalkable() = 0;
    // Must set `reachable`: the reachability flood relies on it to stop.
    virtual void onReachable() = 0;
    // Must clear `reachable`.
    virtual void onUnreachable() = 0;
    virtual void onReached() = 0;
    virtual eng::Node* getNode() = 0;

    // Search fields, written by Pathfinder.
    ZelbarGridPosition gridPosition;      // the tile's own cell, set by its owner
    ZelbarGridPosition previousPosition;  // predecessor on the last search's path
    bool open = true;                     // not yet settled by the current search
    int distance = -1;                    // steps from the current search's start
    eng::Node* node = nullptr;            // display node, managed by the subclass
    bool reachable = false;
};

// Tiles indexed first by the x, then by the y of their position: [column][row] on the board,
// [row][column] on the map. Every inner vector is as long as the first.
using ZelbarTileGrid = std::vector<std::vector<ZelbarTile*>>;
