// Pathfinder: the grid floods, the unit-cost searches and path read-back.
#include "frame/grid/Pathfinder.h"

#include <climits>
#include <functional>

#include "engine/base/Log.h"
#include "frame/kit/Check.h"

namespace {

// Keeps all search state in the tiles themselves, so a grid holds one search's result at a time
// and the next search overwrites it. setPaths spreads through a queue, while isAPath and
// isAnElementalPath share runUnitCostSearch and differ only in which neighbours may be entered.
// reverseShortestPath then follows previousPosition from the target, so it must come after a
// search from the same start. setReachable is a separate recursive flood that works through the
// reachable flags and the tiles' own callbacks.
constexpr int kUnreached = INT_MAX;
// The order decides which of several equally short routes the map flood keeps, and the sequence of
// onReachable calls.
constexpr int kNeighborOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool reportEmpty(const Pathfinder::Grid& grid) {
    if (!grid.empty() && !grid.front().empty()) return false;
    eng::printOut("NULL grid!\n");
    return true;
}

// The bounds check of read-back and of the search entry points: the column and the row
// have their own message.
bool checkInside(int x, int y, const Pathfinder::Grid& grid) {
    // The column must pass first, because the row check indexes grid[x].
    GF_CHECK_RETURN_VALUE(x >= 0 && x < int(grid.size()), "array out of bounds.", false);
    GF_CHECK_RETURN_VALUE(y >= 0 && y < int(grid[x].size()), "array out of bounds", false);
    return true;
}

// Calls visit(tile) for each in-grid neighbour of the cell, in the fixed order; no list is built,
// so the searches allocate nothing per settled tile.
template <class Visit>
void forEachNeighbor(const ZelbarGridPosition& p, const Pathfinder::Grid& grid, Visit visit) {
    for (const auto& o : kNeighborOffsets) {
        const int nx = p.x + o[0], ny = p.y + o[1];
        if (Pathfinder::isInside(nx, ny, grid)) visit(grid[nx][ny]);
    }
}

// One step further through `from` is shorter: the neighbour takes it. Answers whether it did.
bool shortenThrough(const ZelbarTile* from, ZelbarTile* neighbor) {
    // An equal distance changes nothing, so the first predecessor found stays: from a tile at 3, a
    // neighbour at 5 becomes 4 but one at 4 is left alone. `from` must already have a finite
    // distance, or adding 1 would overflow.
    if (from->distance + 1 >= neighbor->distance) return false;
    neighbor->distance = from->distance + 1;
    neighbor->previousPosition = from->gridPosition;
    return true;
}

using Relax = std::function<void(ZelbarTile* current, ZelbarTile* neighbor, const ZelbarTile* target)>;

// The unit-cost loop shared by the plain and the same-type search.
bool runUnitCostSearch(int startX, int startY, int targetX, int targetY, const Pathfinder::Grid& grid,
                       const Relax& relax) {
    if (reportEmpty(grid)) return false;
    // Checked before clearing, so a refused call leaves the previous search's result in place.
    if (!checkInside(startX, startY, grid) || !checkInside(targetX, targetY, grid)) return false;
    Pathfinder::clearPathfindingInfo(grid);
    ZelbarTile* current = grid[startX][startY];
    const ZelbarTile* target = grid[targetX][targetY];
    // The start is settled without asking its walkability or type. If it is also the target, the
    // search succeeds after one round and the path read back is empty.
    current->distance = 0;
    current->open = false;
    while (current) {
        forEachNeighbor(current->gridPosition, grid, [&](ZelbarTile* n) { relax(current, n, target); });
        current->open = false;
        // The target closes only when it becomes current, so its distance is final. Stopping here
        // can leave farther tiles unreached, so the marks serve this target, not the whole grid.
        if (!target->open) return true;
        current = Pathfinder::findNewCurrent(grid);
    }
    return false;
}

}  // namespace

bool Pathfinder::isInside(int x, int y, const Grid& grid) {
    return x >= 0 && x < int(grid.size()) && y >= 0 && y < int(grid[x].size());
}

void Pathfinder::clearPathfindingInfo(const Grid& grid) {
    for (const auto& column : grid) {
        for (ZelbarTile* tile : column) {
            tile->reachable = false;
            tile->open = true;
            tile->distance = kUnreached;
            // Pointing a tile at itself is the mark by which read-back recognises an unreached
            // tile or the search's start.
            tile->previousPosition = tile->gridPosition;
        }
    }
}

// --- map flood ---

void Pathfinder::updateNeighborForMap(ZelbarTile* front, ZelbarTile* neighbor, std::deque<ZelbarTile*>& queue) {
    // Closing a tile when it is queued, not when it is taken out, keeps it from being queued
    // twice.
    if (neighbor->open && neighbor->isWalkable()) {
        queue.push_back(neighbor);
        neighbor->open = false;
    }
    // Non-walkable borders get a distance too, so a walk can end on them.
    if (shortenThrough(front, neighbor)) neighbor->reachable = true;
}

void Pathfinder::setPaths(int startX, int startY, const Grid& grid) {
    if (reportEmpty(grid)) return;
    if (!checkInside(startX, startY, grid)) return;
    clearPathfindingInfo(grid);
    ZelbarTile* start = grid[startX][startY];
    start->distance = 0;
    start->open = false;
    std::deque<ZelbarTile*> queue{start};
    // First in, first out means nearer tiles are expanded first. In a single line of start,
    // walkable, blocked, walkable, the distances are 0, 1, 2 and unreached, as the blocked tile is
    // never queued.
    while (!queue.empty()) {
        ZelbarTile* front = queue.front();
        queue.pop_front();
        forEachNeighbor(front->gridPosition, grid, [&](ZelbarTile* n) { updateNeighborForMap(front, n, queue); });
    }
}

void Pathfinder::setPaths(const ZelbarGridPosition& start, const Grid& grid) { setPaths(start.x, start.y, grid); }

// --- unit-cost searches ---

ZelbarTile* Pathfinder::findNewCurrent(const Grid& grid) {
    ZelbarTile* best = nullptr;
    for (const auto& column : grid) {
        for (ZelbarTile* tile : column) {
            // Skipping unreached tiles is what ends a failed search: once no open tile has a
            // finite distance, the null stops the loop.
            if (tile->open && tile->distance < kUnreached && (!best || tile->distance < best->distance)) best = tile;
        }
    }
    return best;
}

void Pathfinder::updateNeighbor(ZelbarTile* current, ZelbarTile* neighbor, const ZelbarTile* target,
                                bool targetMustBeWalkable) {
    if (!neighbor->open) return;
    // A blocked target may be entered because settling it ends the search, so no route leads on
    // through it.
    bool exempt = neighbor == target && !targetMustBeWalkable;
    if (!exempt && !neighbor->isWalkable()) return;
    shortenThrough(current, neighbor);
}

void Pathfinder::updateNeighborElemental(ZelbarTile* current, ZelbarTile* neighbor, const ZelbarTile* target,
                                         PuzzleTileTypes::Type type) {
    if (!neighbor->open) return;
    if (neighbor != target) {
        // A tile that does not implement TypedTile casts to null and blocks the way, like one of
        // another type.
        auto* puzzleTile = dynamic_cast<TypedTile*>(neighbor);
        if (!puzzleTile || puzzleTile->getType() != type) return;
    }
    shortenThrough(current, neighbor);
}

bool Pathfinder::isAPath(int startX, int startY, int targetX, int targetY, const Grid& grid,
                         bool targetMustBeWalkable) {
    return runUnitCostSearch(startX, startY, targetX, targetY, grid,
                             [&](ZelbarTile* current, ZelbarTile* n, const ZelbarTile* target) {
                                 updateNeighbor(current, n, target, targetMustBeWalkable);
                             });
}

bool Pathfinder::isAPath(const ZelbarGridPosition& start, const ZelbarGridPosition& target, const Grid& grid,
                         bool targetMustBeWalkable) {
    return isAPath(start.x, start.y, target.x, target.y, grid, targetMustBeWalkable);
}

bool Pathfinder::isAnElementalPath(PuzzleTileTypes::Type type, int startX, int startY, int targetX, int targetY,
                                   const Grid& grid) {
    return runUnitCostSearch(startX, startY, targetX, targetY, grid,
                             [&](ZelbarTile* current, ZelbarTile* n, const ZelbarTile* target) {
                                 updateNeighborElemental(current, n, target, type);
                             });
}

bool Pathfinder::isAnElementalPath(PuzzleTileTypes::Type type, const ZelbarGridPosition& start,
                                   const ZelbarGridPosition& target, const Grid& grid) {
    return isAnElementalPath(type, start.x, start.y, target.x, target.y, grid);
}

// --- reachability flood ---

void Pathfinder::evaluateReachableTile(ZelbarTile* tile, const Grid& grid) {
    // The flag test also ends the recursion: neighbours call each other back, so onReachable has
    // to set it before they are visited. Depth can grow to the number of connected walkable tiles.
    if (tile->reachable || !tile->isWalkable()) return;
    tile->onReachable();
    evaluateReachableNeighbors(tile, grid);
}

void Pathfinder::evaluateReachableNeighbors(ZelbarTile* tile, const Grid& grid) {
    forEachNeighbor(tile->gridPosition, grid, [&grid](ZelbarTile* n) { evaluateReachableTile(n, grid); });
}

void Pathfinder::setReachable(int startX, int startY, const Grid& grid) {
    if (reportEmpty(grid)) return;
    for (const auto& column : grid)
        for (ZelbarTile* tile : column) tile->reachable = false;
    // A start outside the grid skips only the flood; every tile then still gets onUnreachable.
    if (checkInside(startX, startY, grid)) evaluateReachableTile(grid[startX][startY], grid);
    for (const auto& column : grid)
        for (ZelbarTile* tile : column)
            if (!tile->reachable) tile->onUnreachable();
}

void Pathfinder::setReachable(const ZelbarGridPosition& start, const Grid& grid) {
    setReachable(start.x, start.y, grid);
}

// --- read-back ---

std::vector<ZelbarGridPosition> Pathfinder::reverseShortestPath(int startX, int startY, int targetX, int targetY,
                                                                const Grid& grid) {
    std::vector<ZelbarGridPosition> path;
    if (!checkInside(targetX, targetY, grid)) return path;
    const ZelbarGridPosition start(startX, startY);
    ZelbarGridPosition current(targetX, targetY);
    // For start (0, 0) and target (2, 0) along a line the result is (2, 0), (1, 0). An unreached
    // target is added before the break below, so a non-empty list does not prove that a path
    // exists; the search's own answer does.
    while (current != start) {
        path.push_back(current);
        ZelbarGridPosition previous = grid[current.x][current.y]->previousPosition;
        // Both negative marks no predecessor; a tile that is its own predecessor was not reached.
        if ((previous.x < 0 && previous.y < 0) || previous == current) break;
        if (!checkInside(previous.x, previous.y, grid)) break;
        current = previous;
    }
    return path;
}

std::vector<ZelbarGridPosition> Pathfinder::reverseShortestPath(const ZelbarGridPosition& start,
                                                                const ZelbarGridPosition& target, const Grid& grid) {
    return reverseShortestPath(start.x, start.y, target.x, target.y, grid);
}
