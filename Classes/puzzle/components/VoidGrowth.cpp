// The void's growth: border candidates scored by how few void tiles they touch.
#include "puzzle/components/VoidGrowth.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/Golem.h"

namespace {
// Turns a few border tiles into void on each of its turns. turnUpdate first refreshes two
// walkability snapshots, then collects the cells the void may take, scores them and draws at
// random among the best. Each taken cell lowers its neighbours' scores before the next draw, which
// keeps the growth thin. The new tiles slide out of a void neighbour, and update counts that time
// down so that finishedUpdating can report the end.
constexpr int MOST_NEIGHBOURS = 4;
}

VoidGrowth::VoidGrowth(Puzzle* owner) : puzzle(owner) {
    // Both snapshots start equal, so no cell counts as newly walkable until a later reading
    // differs.
    readWalkable(wasWalkable);
    readWalkable(isWalkableNow);
}

void VoidGrowth::readWalkable(Grid<bool>& grid) const {
    for (int column = 0; column < COLUMNS; ++column)
        for (int row = 0; row < ROWS; ++row) {
            PuzzleTile* tile = puzzle ? puzzle->getTileAt(column, row) : nullptr;
            grid[column][row] = tile && tile->isWalkable();
        }
}

void VoidGrowth::updateWalkableGrid() {
    // The last reading has to be saved before it is overwritten, or no cell would ever look newly
    // walkable.
    wasWalkable = isWalkableNow;
    readWalkable(isWalkableNow);
}

void VoidGrowth::turnUpdate() {
    updateWalkableGrid();
    growVoidTiles(TILES_PER_TURN);
}

std::vector<ZelbarGridPosition> VoidGrowth::neighbours(ZelbarGridPosition cell) const {
    const ZelbarGridPosition steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<ZelbarGridPosition> cells;
    for (const ZelbarGridPosition& step : steps) {
        const ZelbarGridPosition next(cell.x + step.x, cell.y + step.y);
        // Cells off the board are dropped here, and isVoid relies on that because it uses the tile
        // unchecked. A corner has two neighbours.
        if (next.x >= 0 && next.y >= 0 && next.x < COLUMNS && next.y < ROWS) cells.push_back(next);
    }
    return cells;
}

bool VoidGrowth::isVoid(ZelbarGridPosition cell) const {
    return puzzle->getTileAt(cell)->getType() == PuzzleTile::VOID_TILE;
}

bool VoidGrowth::isPositionNewlyWalkable(ZelbarGridPosition cell) const {
    return isWalkableNow[cell.x][cell.y] && !wasWalkable[cell.x][cell.y];
}

bool VoidGrowth::canVoidGrowOntoTile(ZelbarGridPosition cell) const {
    PuzzleTile* tile = puzzle->getTileAt(cell);
    return tile->getType() != PuzzleTile::VOID_TILE && !tile->isImmutable() && !isPositionNewlyWalkable(cell);
}

void VoidGrowth::updateTileGrowthOptions(ZelbarGridPosition cell) {
    int voids = 0;
    for (const ZelbarGridPosition& next : neighbours(cell)) voids += isVoid(next) ? 1 : 0;
    // One void neighbour scores 3, two score 2. Missing neighbours at the board's edge count as
    // not void.
    growthScores[cell.x][cell.y] = MOST_NEIGHBOURS - voids;
}

void VoidGrowth::updateAdjacentGrowthOptions(ZelbarGridPosition cell) {
    for (const ZelbarGridPosition& next : neighbours(cell)) updateTileGrowthOptions(next);
}

std::vector<ZelbarGridPosition> VoidGrowth::findBorderGrowthPositions() {
    const std::vector<ZelbarGridPosition> golems = puzzle->getGridPositionsOccupiedByGolems();
    std::vector<ZelbarGridPosition> candidates;
    for (int column = 0; column < COLUMNS; ++column)
        for (int row = 0; row < ROWS; ++row) {
            if (!isVoid({column, row})) continue;
            for (const ZelbarGridPosition& next : neighbours({column, row})) {
                if (!canVoidGrowOntoTile(next)) continue;
                // Cells under golems are not candidates, whatever their tile.
                if (std::find(golems.begin(), golems.end(), next) != golems.end()) continue;
                if (std::find(candidates.begin(), candidates.end(), next) != candidates.end()) continue;
                candidates.push_back(next);
                // Only candidates are scored here, so entries for other cells may be stale.
                updateTileGrowthOptions(next);
            }
        }
    return candidates;
}

std::vector<ZelbarGridPosition> VoidGrowth::findBestGrowthPositions(const std::vector<ZelbarGridPosition>& candidates,
                                                                    int floor) const {
    // Starting from the floor leaves the result empty when no candidate reaches it. With a floor
    // of 3, cells touching two or more voids are never chosen.
    int best = floor;
    for (const ZelbarGridPosition& c : candidates) best = std::max(best, growthScores[c.x][c.y]);
    std::vector<ZelbarGridPosition> chosen;
    for (const ZelbarGridPosition& c : candidates)
        if (growthScores[c.x][c.y] == best) chosen.push_back(c);
    return chosen;
}

// The player's cell is taken only when few other cells are as good.
void VoidGrowth::growVoidTiles(int count) {
    std::vector<ZelbarGridPosition> candidates = findBorderGrowthPositions();
    const ZelbarGridPosition player = puzzle->getPlayerPosition();
    bool grew = false;
    for (int n = 0; n < count; ++n) {
        std::vector<ZelbarGridPosition> best = findBestGrowthPositions(candidates, BEST_SCORE_FLOOR);
        // Fewer than count tiles may grow, or none.
        if (best.empty()) break;
        int pick = ZelbarUtilities::randBetween(0, int(best.size()) - 1);
        // With a count of 2 the player's cell is passed over only when at least four cells tie,
        // leaving three or more to draw from. It is removed from this draw alone and stays a
        // candidate for the next.
        if (best[pick] == player && int(best.size()) > count + 1) {
            best.erase(best.begin() + pick);
            pick = ZelbarUtilities::randBetween(0, int(best.size()) - 1);
        }
        const ZelbarGridPosition cell = best[pick];
        PuzzleTile* tile = puzzle->getTileAt(cell);
        tile->changeElement(PuzzleTile::VOID_TILE, false);
        // This has to follow the change to void, since the scores count void tiles. The candidate
        // list itself gains no cells, so the second tile also comes from the border as it stood at
        // the start of the turn.
        updateAdjacentGrowthOptions(cell);
        candidates.erase(std::remove(candidates.begin(), candidates.end(), cell), candidates.end());
        PuzzleTile* source = nullptr;
        // The first void neighbour in the order of neighbours() is the one the tile slides out of.
        for (const ZelbarGridPosition& next : neighbours(cell))
            if (!source && isVoid(next)) source = puzzle->getTileAt(next);
        GF_ASSERT(source, "No adjacent tiles are VOID! How did this VOID tile grow here?");
        eng::Node* look = tile->getElementLayerNode();
        if (source && look && source->getElementLayerNode()) {
            // The resting position is read before the node is moved onto the source, so the slide
            // ends where it belongs.
            const eng::Vec2 home = look->getPosition();
            look->setPosition(source->getElementLayerNode()->getPosition());
            look->runAction(eng::MoveTo::create(GROWTH_SECONDS, home));
        }
        grew = true;
    }
    if (grew) {
        isAnimating = true;
        // One timer serves all tiles of the turn, as their slides start together and last equally
        // long.
        _animationLeft = GROWTH_SECONDS;
    }
}

void VoidGrowth::generateGolemSentinels(int golemColor) {
    // The list is complete before the first golem is added, so the new golems do not affect it.
    for (const ZelbarGridPosition& cell : findBorderGrowthPositions()) {
        auto* sentinel = new Golem(Golem::GolemColors(golemColor), true);
        puzzle->addCreatureToPuzzle(sentinel, cell);
        sentinel->release();  // the puzzle holds it
    }
}

void VoidGrowth::update(float dt) {
    if (!isAnimating) return;
    _animationLeft -= dt;
    if (_animationLeft <= 0) onAnimationComplete();
}

void VoidGrowth::onAnimationComplete() { isAnimating = false; }
