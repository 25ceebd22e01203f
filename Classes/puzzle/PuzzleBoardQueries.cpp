// Puzzle: what the kinds, creatures, components, items and the scene ask of the board.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/grid/Pathfinder.h"
#include "frame/kit/Check.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/Item.h"
#include "game/items/ItemGenerator.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"

namespace {

// Tiles that a teleport never lands on.
constexpr PuzzleTile::Type NO_TELEPORT_TYPES[] = {PuzzleTile::HOUSE, PuzzleTile::ROCKS,
                                                       PuzzleTile::INVISIBLE_BLOCK, PuzzleTile::GATE,
                                                       PuzzleTile::GOLEM_PORTAL};

// Both ends are inclusive: columns 3 to 5 and rows 2 to 4 make a block of nine cells.
constexpr int CENTRAL_FIRST_COLUMN = 3, CENTRAL_LAST_COLUMN = 5;
constexpr int CENTRAL_FIRST_ROW = 2, CENTRAL_LAST_ROW = 4;

// Visits the cells column by column, with the rows of a column in rising order, so lists built
// through it come out in that order. It counts from the board's constants and not from _tiles, so
// it also runs before the board exists; the visitors that read _tiles test for that themselves.
template <typename Visit>
void forEachCell(Visit visit) {
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) visit(ZelbarGridPosition(column, row));
}

}  // namespace

// The three checks run before the indexing, so a bad coordinate or a board not yet built gives
// nullptr and a complaint instead of a read outside _tiles. Callers that may hold an outside cell
// ask isPositionOnGrid first to avoid the complaint.
PuzzleTile* Puzzle::getTileAt(int column, int row) const {
    GF_CHECK_RETURN_VALUE(column >= 0 && row >= 0, "Attempting to return a tile with negative coordinates!!!",
                          nullptr);
    GF_CHECK_RETURN_VALUE(column < PuzzleBoard::COLUMNS && row < PuzzleBoard::ROWS,
                          "Attempting to return a tile beyond the board!!!", nullptr);
    GF_CHECK_RETURN_VALUE(!_tiles.empty(), "Attempting to return a tile before the board exists!!!", nullptr);
    return _tiles[column][row];
}

PuzzleTile* Puzzle::getTileAt(ZelbarGridPosition cell) const { return getTileAt(cell.x, cell.y); }

// Compares with the board's constants only, so a true answer says nothing about whether the tiles
// have been built.
bool Puzzle::isPositionOnGrid(ZelbarGridPosition cell) {
    return cell.x >= 0 && cell.x < PuzzleBoard::COLUMNS && cell.y >= 0 && cell.y < PuzzleBoard::ROWS;
}

// Moves each coordinate separately to the nearest edge: (-1, 2) becomes (0, 2), and a cell already
// on the board is unchanged.
ZelbarGridPosition Puzzle::constrainPositionToGrid(ZelbarGridPosition cell) {
    return {std::clamp(cell.x, 0, PuzzleBoard::COLUMNS - 1), std::clamp(cell.y, 0, PuzzleBoard::ROWS - 1)};
}

// The grid test must stay on the left: it answers false for an outside cell before getTileAt can
// return nullptr for it.
bool Puzzle::isTileWalkableAt(ZelbarGridPosition cell) const {
    return isPositionOnGrid(cell) && getTileAt(cell)->isWalkable();
}

// Unstable means that the tile holds an element. Rocks, houses and empty ground do not count, nor
// does a cell off the board.
bool Puzzle::isTileUnstableAt(ZelbarGridPosition cell) const {
    return isPositionOnGrid(cell) && getTileAt(cell)->isElement();
}

// A golem of one of the six colours; a colourless one is no instability.
bool Puzzle::isUnstableGolemAt(ZelbarGridPosition cell) const {
    if (!isPositionOnGrid(cell)) return false;
    for (PuzzleCreature* creature : _creatures) {
        auto* golem = dynamic_cast<Golem*>(creature);
        // Colours are compared as a range, so this relies on the six colours lying together
        // between Red and Orange in the enum. A creature that is no golem fails the cast and is
        // passed over.
        if (golem && golem->getGridPosition() == cell && golem->color >= Golem::Red && golem->color <= Golem::Orange)
            return true;
    }
    return false;
}

// Counts cells, not causes: an elemental tile with a coloured golem on it adds one. Neighbours
// outside the board may stay in the list because both tests answer false for them.
int Puzzle::getNumInstabilitiesAroundPlayer(ZelbarGridPosition cell) const {
    std::vector<ZelbarGridPosition> around = cell.getAdjacentPuzzlePositions();
    if (cell.x == PuzzleBoard::ENTRANCE_COLUMN) {
        // From the entrance the player also faces the two board cells diagonally ahead.
        around.push_back({0, cell.y + 1});
        // From row 0 only (0, 1) is added; from row 2 both (0, 3) and (0, 1) are. The upper cell
        // needs no such test, as one beyond the top row simply counts as stable.
        if (cell.y >= 1) around.push_back({0, cell.y - 1});
    }
    return int(std::count_if(around.begin(), around.end(), [this](const ZelbarGridPosition& p) {
        return isTileUnstableAt(p) || isUnstableGolemAt(p);
    }));
}

// Where several creatures share a cell, the one that joined the board first is returned; nullptr
// means that the cell is free.
PuzzleCreature* Puzzle::getCreatureAtPosition(ZelbarGridPosition cell) const {
    for (PuzzleCreature* creature : _creatures)
        if (creature->getGridPosition() == cell) return creature;
    return nullptr;
}

int Puzzle::numTiles(PuzzleTile::Type type) const { return int(getTilesOfType(type).size()); }

// The pointers are gathered into a list of their own, so a caller can change the type of the tiles
// while walking through it. Before the board exists the list is empty.
std::vector<PuzzleTile*> Puzzle::getTilesOfType(PuzzleTile::Type type) const {
    std::vector<PuzzleTile*> found;
    for (const auto& column : _tiles)
        for (PuzzleTile* tile : column)
            if (tile->getType() == type) found.push_back(tile);
    return found;
}

// Reads the grid it is given and takes the bounds from that grid's own sizes, so it works on a
// board other than _tiles and returns nothing for an empty one.
std::vector<ZelbarGridPosition> Puzzle::getGridPositionsOfType(PuzzleTile::Type type,
                                                               const PuzzleTileGrid& board) {
    std::vector<ZelbarGridPosition> found;
    for (size_t column = 0; column < board.size(); ++column)
        for (size_t row = 0; row < board[column].size(); ++row)
            if (board[column][row]->getType() == type) found.push_back({int(column), int(row)});
    return found;
}

std::vector<ZelbarGridPosition> Puzzle::getRockPositionsOnGrid() const {
    return getGridPositionsOfType(PuzzleTile::ROCKS, _tiles);
}

std::vector<PuzzleTile*> Puzzle::getAdjacentTiles(ZelbarGridPosition cell, PuzzleTile::Type type) const {
    std::vector<PuzzleTile*> found;
    for (const ZelbarGridPosition& p : cell.getAdjacentPuzzlePositions()) {
        if (!isPositionOnGrid(p)) continue;
        PuzzleTile* tile = getTileAt(p);
        // UNDEFINED serves as the wildcard here: it accepts every neighbour on the board, whatever
        // its type.
        if (type == PuzzleTile::UNDEFINED || tile->getType() == type) found.push_back(tile);
    }
    return found;
}

// A null tile has no neighbours, so the result is empty. Otherwise the search starts from the cell
// the tile itself records.
std::vector<PuzzleTile*> Puzzle::getAdjacentTiles(const PuzzleTile* tile, PuzzleTile::Type type) const {
    if (!tile) return {};
    return getAdjacentTiles(tile->gridPosition, type);
}

std::vector<PuzzleTile*> Puzzle::getOpenTilesAroundPlayer(ZelbarGridPosition cell) const {
    std::vector<PuzzleTile*> open;
    // A neighbour is open when its kind can be changed and no creature stands on it; whether the
    // player could walk there is not asked.
    for (PuzzleTile* tile : getAdjacentTiles(cell, PuzzleTile::UNDEFINED))
        if (!tile->isImmutable() && !getCreatureAtPosition(tile->gridPosition)) open.push_back(tile);
    return open;
}

std::vector<ZelbarGridPosition> Puzzle::getExitPositions_Grid() const {
    std::vector<ZelbarGridPosition> exits;
    forEachCell([&](ZelbarGridPosition cell) {
        // Without a board each cell reads as holding no item, so no exit is found. An exit is
        // recognised by the item on the tile, not by the tile's type.
        const int item = _tiles.empty() ? Item::NoItem : _tiles[cell.x][cell.y]->getItemType();
        if (item == Item::Goal || item == Item::Entrance) exits.push_back(cell);
    });
    return exits;
}

std::vector<eng::Vec2> Puzzle::getExitPositions() const {
    std::vector<eng::Vec2> points;
    for (const ZelbarGridPosition& cell : getExitPositions_Grid()) {
        eng::Node* node = getTileAt(cell)->getNode();
        // A node's world position is used only once it hangs under a parent; until then the point
        // is computed from the cell. The points keep the order of getExitPositions_Grid.
        points.push_back(node && node->getParent() ? ZelbarUtilities::getWorldPositionForNode(node)
                                                   : ZelbarUtilities::puzzlePositionToPoint(cell));
    }
    return points;
}

// Takes the cell of every creature, ghosts included, and lists a shared cell once for each
// creature on it. Both random placements rely on this to keep off occupied cells.
std::vector<ZelbarGridPosition> Puzzle::getGridPositionsOccupiedByGolems() const {
    std::vector<ZelbarGridPosition> cells;
    for (PuzzleCreature* creature : _creatures) cells.push_back(creature->getGridPosition());
    return cells;
}

// Filters by tile type and leaves out the starting cell, but does not look at creatures: an
// occupied cell can be in the list.
std::vector<ZelbarGridPosition> Puzzle::getPositionsOnGridAvailableForTeleportation(ZelbarGridPosition from) const {
    std::vector<ZelbarGridPosition> cells;
    forEachCell([&](ZelbarGridPosition cell) {
        if (cell == from || _tiles.empty()) return;
        const PuzzleTile::Type type = _tiles[cell.x][cell.y]->getType();
        if (std::find(std::begin(NO_TELEPORT_TYPES), std::end(NO_TELEPORT_TYPES), type) == std::end(NO_TELEPORT_TYPES))
            cells.push_back(cell);
    });
    return cells;
}

// The start cell comes first, followed by its four direct neighbours. They are not tested against
// the board, so a start at an edge also yields outside cells.
std::vector<ZelbarGridPosition> Puzzle::getPlayerTileAndAdjacent() const {
    const ZelbarGridPosition start = _playerStartSpot;
    return {start, {start.x, start.y - 1}, {start.x + 1, start.y}, {start.x, start.y + 1}, {start.x - 1, start.y}};
}

std::vector<ZelbarGridPosition> Puzzle::getCentralGrid() {
    std::vector<ZelbarGridPosition> cells;
    for (int column = CENTRAL_FIRST_COLUMN; column <= CENTRAL_LAST_COLUMN; ++column)
        for (int row = CENTRAL_FIRST_ROW; row <= CENTRAL_LAST_ROW; ++row) cells.push_back({column, row});
    return cells;
}

bool Puzzle::isPositionListedInVector(int column, int row, const std::vector<ZelbarGridPosition>& cells) {
    return std::find(cells.begin(), cells.end(), ZelbarGridPosition(column, row)) != cells.end();
}

// Judges the tile's own type. A tile that getJointType treats as water because of a current is not
// counted unless its type is WATER too.
bool Puzzle::isTileWater(const PuzzleTile* tile) { return tile && tile->getType() == PuzzleTile::WATER; }

// The factory has no item for some types (the creature goal): then the tile is left without one.
void Puzzle::setItemAtTilePosition(int column, int row, int itemType, int power) {
    PuzzleTile* tile = getTileAt(column, row);
    if (!tile) return;
    // setType asserts that no element look has been made yet, so a tile that already has one must
    // be emptied through changeElement, which replaces the look.
    if (tile->getElementLayerNode())
        tile->changeElement(PuzzleTile::EMPTY, false);
    else
        tile->setType(PuzzleTile::EMPTY);
    // The tile is empty by this point, so it stays empty when the factory returns nothing.
    Item* item = ItemGenerator::getItemFromType(itemType, power);
    if (!item) {
        eng::log("No item of type %d to put at (%d, %d)", itemType, column, row);
        return;
    }
    tile->setItem(item);
}

void Puzzle::calculateOpenPaths(ZelbarGridPosition from) { Pathfinder::setReachable(from, _searchGrid); }

// Each tile is handed its neighbours in the next column, in the next row and diagonally between
// them, so every adjoining pair is handled once, from the lower side. At the far edges the missing
// neighbours are passed as nullptr. An empty _tiles ends the loop at once.
void Puzzle::updateTileJoints() {
    auto at = [this](int column, int row) -> const PuzzleTile* {
        return isPositionOnGrid({column, row}) ? _tiles[column][row] : nullptr;
    };
    for (int column = 0; column < int(_tiles.size()); ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row)
            _tiles[column][row]->updateJoints(at(column + 1, row), at(column, row + 1), at(column + 1, row + 1));
}
