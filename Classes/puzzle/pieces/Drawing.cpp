// A sketched drawing: its cells over the board, its bounds, looks and validation effect.
#include "puzzle/pieces/Drawing.h"

#include <algorithm>
#include <climits>

#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/audio/AudioStatic.h"
#include "frame/grid/TypedTile.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Debug.h"
#include "frame/values/Notifications.h"

namespace {

// Keeps a sketch as a grid of owned tiles whose nodes hang under one node, beside the effect node.
// Cells enter through sketchTile and leave through removeTile, and forEachCell is the shared walk
// for looks, bounds and clean-up. Bounds are stored values: after a cell changes, the size and
// min/max getters stay stale until defineMinMax runs. The validation effect and the containing box
// refresh them first, at rotation 0. Board types are looked up with a range check, so a cell
// beyond the board reads as UNDEFINED.
PuzzleTile::Type boardTypeAt(const ZelbarTileGrid& board, int column, int row) {
    if (column < 0 || column >= int(board.size()) || row < 0 || row >= int(board[column].size())) {
        return PuzzleTile::UNDEFINED;
    }
    auto* typed = dynamic_cast<TypedTile*>(board[column][row]);
    return typed ? typed->getType() : PuzzleTile::UNDEFINED;
}

}  // namespace

Drawing::Drawing(PuzzleTile::Type colour, bool flag) : _colour(colour), _flag(flag) {
    ++Debug::NB_GAME_OBJECTS;
    _node.reset(eng::Node::create());
    eng::Node* effect = SpriteLoader::loadLayout(EFFECT_LAYOUT);
    // An empty node stands in when the layout does not load, so the effect can be added and
    // positioned without null checks.
    _effect.reset(effect ? effect : eng::Node::create());
    _node->addChild(_effect.get());
}

Drawing::~Drawing() {
    --Debug::NB_GAME_OBJECTS;
    forEachCell([](TetrisTile*& cell, int, int) {
        delete cell;
        cell = nullptr;
    });
    _node->removeFromParent();
}

// Visits filled cells column by column, rows upwards. The visitor gets a reference to the stored
// pointer, which lets the destructor null it; the const_cast is what allows const methods to share
// this walk.
template <class Visit>
void Drawing::forEachCell(Visit visit) const {
    auto& cells = const_cast<Drawing*>(this)->_cells;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        for (int y = 0; y < GRID_ROWS; ++y) {
            if (cells[x][y]) visit(cells[x][y], x, y);
        }
    }
}

TetrisTile* Drawing::getTileAt(int column, int row) const {
    if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS) return nullptr;
    return _cells[column][row];
}

// Gives the filled cell with the lowest column, then the lowest row, or null for an empty drawing.
TetrisTile* Drawing::getAnyDrawnTile() const {
    TetrisTile* first = nullptr;
    forEachCell([&](TetrisTile* cell, int, int) {
        if (!first) first = cell;
    });
    return first;
}

void Drawing::sketchTile(const ZelbarTileGrid& board, int column, int row, const eng::Vec2& point, float scale) {
    // A cell already drawn is left as it is and not counted again, so a finger resting on it does
    // not raise the count.
    if (column < 0 || column >= GRID_COLUMNS || row < 0 || row >= GRID_ROWS || _cells[column][row]) return;
    auto* cell = new TetrisTile(column, row, _colour);
    _cells[column][row] = cell;
    cell->changeInactiveHoverType(boardTypeAt(board, column, row));
    // The point is the cell's corner and the node goes to its centre: (100, 60) becomes (120, 80).
    cell->getNode()->setPosition(point.x + HALF_CELL, point.y + HALF_CELL);
    cell->getNode()->setScale(scale);
    _node->addChild(cell->getNode());
    ++_sketched;
}

void Drawing::removeTile(int column, int row) {
    TetrisTile* cell = getTileAt(column, row);
    if (!cell) return;
    cell->getNode()->removeFromParent();
    delete cell;
    _cells[column][row] = nullptr;
    // The count of cells sketched stays: it counts the finger's work, not the cells kept.
}

// Only the stored box turns, not the cells. Columns 2 to 4 on row 1 give width 2 and height 0
// here, so a quarter turn stores columns 2 to 2 and rows 1 to 3.
void Drawing::defineMinMax(ZelbarEnums::TETRIS_ROTATIONS rotation) {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    forEachCell([&](TetrisTile*, int x, int y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    });
    // An empty drawing gets all zeros, so its unit width and height read 1, not 0.
    if (minX == INT_MAX) minX = minY = maxX = maxY = 0;
    if (rotation == ZelbarEnums::ROTATION_90 || rotation == ZelbarEnums::ROTATION_270) {
        // A quarter turn swaps width and height; the lower-left corner stays.
        int width = maxX - minX, height = maxY - minY;
        maxX = minX + height;
        maxY = minY + width;
    }
    _minX = minX;
    _minY = minY;
    _maxX = maxX;
    _maxY = maxY;
}

void Drawing::setActiveHover(const ZelbarTileGrid& board) {
    forEachCell([&](TetrisTile* cell, int x, int y) { cell->changeActiveHoverType(boardTypeAt(board, x, y)); });
}

void Drawing::setInactiveHover(const ZelbarTileGrid& board) {
    forEachCell([&](TetrisTile* cell, int x, int y) { cell->changeInactiveHoverType(boardTypeAt(board, x, y)); });
}

void Drawing::setInvalidHover() {
    forEachCell([](TetrisTile* cell, int, int) { cell->setInvalidHoverSprite(); });
}

// Cells sketched later also take the new colour, because sketchTile reads _colour. The active
// hover is then set again from the board types.
void Drawing::changeElement(PuzzleTile::Type colour, const ZelbarTileGrid& board) {
    _colour = colour;
    forEachCell([&](TetrisTile* cell, int, int) { cell->changeTileType(colour); });
    setActiveHover(board);
}

void Drawing::runValidationAnimation() {
    defineMinMax(ZelbarEnums::ROTATION_0);
    const float s = TetrisTile::getSize();
    // Aims at the middle of the bounds: columns 2 to 4 have width 3, so the centre lies 3.5 cells
    // right of the board origin.
    _effect->setPosition(BOARD_ORIGIN_X + (_minX + getUnitWidth() / 2.0f) * s,
                         BOARD_ORIGIN_Y + (_minY + getUnitHeight() / 2.0f) * s);
    AudioStatic::startEvent(std::string(EFFECT_SOUND));
    ZelbarUtilities::playLayoutAnimation(_effect.get(), EFFECT_TIMELINE);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::VALID_PIECE_DRAWN);
}

// The margin is counted in cells and added on both sides: 0.5 makes the box one whole cell wider
// and higher.
eng::Rect Drawing::getContainingBox(float margin) {
    defineMinMax(ZelbarEnums::ROTATION_0);
    const float s = TetrisTile::getSize();
    return eng::Rect(BOARD_ORIGIN_X + _minX * s - margin * s, BOARD_ORIGIN_Y + _minY * s - margin * s,
                     getUnitWidth() * s + 2 * margin * s, getUnitHeight() * s + 2 * margin * s);
}

void Drawing::setDrawingOpacity(int opacity) {
    // Clamping comes before the narrowing cast, since 300 would otherwise wrap to 44.
    auto value = uint8_t(std::clamp(opacity, 0, 255));
    forEachCell([&](TetrisTile* cell, int, int) {
        for (eng::Node* child : cell->getSprite()->getChildren()) child->setOpacity(value);
    });
}

void Drawing::setDrawingColor(int r, int g, int b) {
    eng::Color3B colour{uint8_t(std::clamp(r, 0, 255)), uint8_t(std::clamp(g, 0, 255)), uint8_t(std::clamp(b, 0, 255))};
    forEachCell([&](TetrisTile* cell, int, int) {
        for (eng::Node* child : cell->getSprite()->getChildren()) child->setColor(colour);
    });
}
