// Searches over a tile grid: the map's breadth-first flood, the board's unit-cost shortest
// path (plain and restricted to one tile type), the reachability flood and path read-back.
//
// Neighbours are always visited in the order (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1),
// each only inside the grid. The searches change only the tiles' search fields.
#pragma once

#include <deque>
#include <vector>

#include "frame/values/ZelbarGridPosition.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/grid/TypedTile.h"

class Pathfinder {
public:
    using Grid = ZelbarTileGrid;

    // Every tile: unreachable, open, distance the largest int, its own cell as predecessor.
    static void clearPathfindingInfo(const Grid& grid);

    // Map flood from the start: walkable tiles connected to it get step counts and
    // predecessors; non-walkable tiles bordering them get them too but are not explored.
    static void setPaths(int startX, int startY, const Grid& grid);
    static void setPaths(const ZelbarGridPosition& start, const Grid& grid);

    // Unit-cost shortest path through walkable tiles; the target itself need not be walkable
    // unless targetMustBeWalkable. Among equal distances the tile met first scanning x then y
    // is settled first. Leaves distances and predecessors for reverseShortestPath.
    static bool isAPath(int startX, int startY, int targetX, int targetY, const Grid& grid,
                        bool targetMustBeWalkable);
    static bool isAPath(const ZelbarGridPosition& start, const ZelbarGridPosition& target, const Grid& grid,
                        bool targetMustBeWalkable);

    // The same search where every tile on the way but the target is of the given type
    // (walkability is not considered).
    static bool isAnElementalPath(PuzzleTileTypes::Type type, int startX, int startY, int targetX, int targetY,
                                  const Grid& grid);
    static bool isAnElementalPath(PuzzleTileTypes::Type type, const ZelbarGridPosition& start,
                                  const ZelbarGridPosition& target, const Grid& grid);

    // Depth-first flood of walkable tiles from the start calling onReachable, then
    // onUnreachable on every tile left unreached.
    static void setReachable(int startX, int startY, const Grid& grid);
    static void setReachable(const ZelbarGridPosition& start, const Grid& grid);

    // The positions from the target back to the start along the predecessors: the target
    // first, the start left out. A target the last search did not reach gives itself alone.
    // A position outside the grid logs "array out of bounds" and ends the list there.
    static std::vector<ZelbarGridPosition> reverseShortestPath(int startX, int startY, int targetX, int targetY,
                                                               const Grid& grid);
    static std::vector<ZelbarGridPosition> reverseShortestPath(const ZelbarGridPosition& start,
                                                               const ZelbarGridPosition& target, const Grid& grid);

    // --- steps of the searches ---
    // The open tile with the smallest finite distance, scanning x then y; null when none.
    static ZelbarTile* findNewCurrent(const Grid& grid);
    static void updateNeighbor(ZelbarTile* current, ZelbarTile* neighbor, const ZelbarTile* target,
                               bool targetMustBeWalkable);
    static void updateNeighborElemental(ZelbarTile* current, ZelbarTile* neighbor, const ZelbarTile* target,
                                        PuzzleTileTypes::Type type);
    static void updateNeighborForMap(ZelbarTile* front, ZelbarTile* neighbor, std::deque<ZelbarTile*>& queue);
    static void evaluateReachableTile(ZelbarTile* tile, const Grid& grid);
    static void evaluateReachableNeighbors(ZelbarTile* tile, const Grid& grid);

    static bool isInside(int x, int y, const Grid& grid);
};
