// A piece: its cells from the shape table, rotation and bounds, display, hover and highlighting.
#include "puzzle/pieces/TetrisPiece.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/grid/TypedTile.h"
#include "frame/util/GameRandom.h"
#include "frame/values/Debug.h"
#include "puzzle/pieces/TetrisShapes.h"

namespace {

// Keeps a piece's tiles in an unturned grid; a rotation changes only the stored bounds and the
// angle of the outer node. The inner node carries the cells, centred on their unturned bounds, so
// they turn and scale about the middle. addCell and removeCell keep the filled count right but
// leave the bounds to their callers, which run defineMinMax afterwards. drawPiece lays out the
// nodes and records the home position, so it has to come before reset, which returns the piece
// there.
constexpr double TWO_TO_THE_31 = 2147483648.0;
constexpr float QUARTER_TURN = 90.0f;
constexpr float DISPLAY_BOX_CELLS = 5.0f;

// With lrand48's standard range of 0 to 2^31 - 1, the result is at least 0 and below 1.
double drawUnit() { return double(GameRandom::lrand48()) / TWO_TO_THE_31; }

// The cell (x, y) turned by a rotation: 0 (x, y), 1 (-y, x), 2 (-x, -y), 3 (y, -x).
std::pair<int, int> turned(int x, int y, ZelbarEnums::TETRIS_ROTATIONS rotation) {
    // Turns about cell (0, 0), not within a box, so results can be negative: (2, 0) becomes (0, 2)
    // at 90 degrees and (-2, 0) at 180.
    switch (rotation) {
        case ZelbarEnums::ROTATION_90: return {-y, x};
        case ZelbarEnums::ROTATION_180: return {-x, -y};
        case ZelbarEnums::ROTATION_270: return {y, -x};
        default: return {x, y};
    }
}

}  // namespace

TetrisPiece::TetrisPiece(ZelbarEnums::TETRIS_SHAPES shape, PuzzleTile::Type colour, const CellGrid* cells)
    : _shape(shape), _colour(colour) {
    ++Debug::NB_GAME_OBJECTS;
    _node.reset(eng::Node::create());
    _inner.reset(eng::Node::create());
    _node->addChild(_inner.get());
    if (cells) {
        // Copies the pointers only: the caller's grid may go out of scope, but its tiles now
        // belong to the piece and are deleted with it. The shape value is then just a label.
        _cells = *cells;
        for (auto& column : _cells) {
            for (TetrisTile* cell : column) {
                if (!cell) continue;
                // These cells bypass addCell, so they are counted here.
                ++_filled;
                _inner->addChild(cell->getNode());
            }
        }
    } else {
        buildShape();
    }
    defineMinMax();
}

TetrisPiece::~TetrisPiece() {
    --Debug::NB_GAME_OBJECTS;
    _node->stopAllActions();  // the pulse calls back into the piece
    for (auto& column : _cells) {
        for (TetrisTile*& cell : column) {
            delete cell;
            cell = nullptr;
        }
    }
    _node->removeFromParent();
}

// Does no range check, so callers must stay within 9 by 7. A cell already filled is kept, which
// stops a repeated entry from being counted twice.
void TetrisPiece::addCell(int x, int y, PuzzleTile::Type type) {
    if (_cells[x][y]) return;
    _cells[x][y] = new TetrisTile(x, y, type);
    _inner->addChild(_cells[x][y]->getNode());
    ++_filled;
}

void TetrisPiece::removeCell(int x, int y) {
    if (!_cells[x][y]) return;
    delete _cells[x][y];
    _cells[x][y] = nullptr;
    --_filled;
}

void TetrisPiece::buildShape() {
    if (_shape == TetrisShapes::RANDOM_SHAPE) {
        for (int x = 0; x < TetrisShapes::RANDOM_SHAPE_SIZE; ++x) {
            for (int y = 0; y < TetrisShapes::RANDOM_SHAPE_SIZE; ++y) {
                // About 4 cells in 10 are filled, some 20 of the 49. The outcome can also be no
                // cell at all, which defineMinMax allows for.
                if (drawUnit() > TetrisShapes::RANDOM_SHAPE_FILL_ABOVE) addCell(x, y, _colour);
            }
        }
        return;
    }
    for (const auto& [x, y] : TetrisShapes::cellsOf(_shape)) addCell(x, y, _colour);
}

TetrisTile* TetrisPiece::getTileAt(int x, int y) const {
    if (x < 0 || x >= GRID_COLUMNS || y < 0 || y >= GRID_ROWS) return nullptr;
    return _cells[x][y];
}

// Bounds follow the current rotation. Cells (0, 0) to (2, 0) give width 3 and height 1 at rotation
// 0, but width 1 and height 3 after a quarter turn.
void TetrisPiece::defineMinMax() {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        for (int y = 0; y < GRID_ROWS; ++y) {
            if (!_cells[x][y]) continue;
            auto [tx, ty] = turned(x, y, _rotation);
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    }
    if (minX == INT_MAX) minX = minY = maxX = maxY = 0;  // a piece without cells
    _minX = minX;
    _minY = minY;
    _maxX = maxX;
    _maxY = maxY;
}

void TetrisPiece::rotate(bool absolute, ZelbarEnums::TETRIS_ROTATIONS rotation) {
    // The rotation argument is ignored when advancing, and 3 wraps round to 0.
    _rotation = absolute ? rotation : ZelbarEnums::TETRIS_ROTATIONS((_rotation + 1) % 4);
    _node->setRotation(QUARTER_TURN * float(_rotation));
    defineMinMax();
}

// Turns the picture alone: _rotation and the bounds stay, and the next rotate() sets the node's
// angle from _rotation again. A turn from 270 reaches 360 and wraps to 0.
void TetrisPiece::rotateVisually() {
    float next = _node->getRotation() + QUARTER_TURN;
    _node->setRotation(next >= 4 * QUARTER_TURN ? next - 4 * QUARTER_TURN : next);
}

void TetrisPiece::placeCellNodes() {
    // Cells sit in the piece's own, unturned frame (the node's rotation turns them), so they are
    // centred on the bounds at rotation 0 whatever the rotation now.
    int minX = GRID_COLUMNS, minY = GRID_ROWS, maxX = -1, maxY = -1;
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        for (int y = 0; y < GRID_ROWS; ++y) {
            if (!_cells[x][y]) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    const float s = TetrisTile::getSize();
    // Without cells these sizes are negative, but the loop below then places nothing.
    const float w = float(maxX - minX + 1), h = float(maxY - minY + 1);
    for (int x = 0; x < GRID_COLUMNS; ++x) {
        for (int y = 0; y < GRID_ROWS; ++y) {
            if (!_cells[x][y]) continue;
            // Puts cell centres symmetrically about zero: three columns land at -1, 0 and +1 cell
            // sizes.
            _cells[x][y]->getNode()->setPosition((x - minX - w / 2 + 0.5f) * s, (y - minY - h / 2 + 0.5f) * s);
        }
    }
}

void TetrisPiece::drawPiece(float x, float y) {
    const float s = TetrisTile::getSize();
    // Takes the lowest turned row into account: with _minY at -2 the node sits two cell sizes
    // higher than y.
    _node->setPosition(x, y - _minY * s);
    // The box is 5 by 5 cells whatever the shape, and the inner node goes to its middle, where the
    // anchor also lies.
    _node->setContentSize(eng::Size(DISPLAY_BOX_CELLS * s, DISPLAY_BOX_CELLS * s));
    _node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    _node->setScale(REST_SCALE);
    _inner->setPosition(DISPLAY_BOX_CELLS * s / 2, DISPLAY_BOX_CELLS * s / 2);
    placeCellNodes();
    // reset() brings the piece back to this position, so it is saved after the shift above.
    _home = _node->getPosition();
}

// Swaps the fixed display box for one that fits the turned bounds, and moves the inner node to its
// new middle so the cells stay around the anchor. Scale and position are untouched.
void TetrisPiece::grab() {
    const float s = TetrisTile::getSize();
    eng::Size box(getUnitWidth() * s, getUnitHeight() * s);
    _node->setContentSize(box);
    _inner->setPosition(box.width / 2, box.height / 2);
}

// Undoes grab's box and any move or scaling, but keeps the rotation and the tile highlighting.
void TetrisPiece::reset() {
    const float s = TetrisTile::getSize();
    _node->setScale(REST_SCALE);
    _node->setPosition(_home);
    _node->setContentSize(eng::Size(DISPLAY_BOX_CELLS * s, DISPLAY_BOX_CELLS * s));
    _inner->setPosition(DISPLAY_BOX_CELLS * s / 2, DISPLAY_BOX_CELLS * s / 2);
    placeCellNodes();
    _dropped = false;
    resetHover();
}

void TetrisPiece::resetHover() {
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (cell) cell->changeActiveHoverType(PuzzleTile::EMPTY);
        }
    }
}

// The rectangle is centred on the node's position and uses full cell size, regardless of the
// node's scale. It relies on the centred anchor set by drawPiece.
eng::Rect TetrisPiece::getRect() const {
    const float s = TetrisTile::getSize();
    const float w = getUnitWidth() * s, h = getUnitHeight() * s;
    const eng::Vec2& p = _node->getPosition();
    return eng::Rect(p.x - w / 2, p.y - h / 2, w, h);
}

void TetrisPiece::updateHover(const ZelbarTileGrid& board) {
    const float angle = _node->getRotation();
    // False while the node is between quarter turns, when cells have no upright look to show over
    // a tile.
    const bool square = std::fmod(angle, QUARTER_TURN) == 0.0f;
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (!cell) continue;
            eng::Node* node = cell->getNode();
            // Hit testing needs the cell's world position, which takes in the piece's turn, scale
            // and place.
            eng::Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                                : node->getPosition();
            ZelbarTile* tile = CollisionDetection::hitTile(world, board, 0.0f);
            auto* typed = dynamic_cast<TypedTile*>(tile);
            // A cell over no typed tile keeps the look it had.
            if (!typed) continue;
            if (square) {
                cell->changeActiveHoverType(typed->getType());
                // Cancels the piece's turn: a node at 90 with its cell at -90 leaves the cell at
                // 0.
                node->setRotation(-angle);  // the look stays upright
            } else {
                cell->changeActiveHoverType(PuzzleTile::EMPTY);
            }
        }
    }
}

void TetrisPiece::show() {
    _hidden = false;
    _node->setVisible(true);
}

void TetrisPiece::hide() {
    _hidden = true;
    _node->setVisible(false);
}

// Works on a different child from the highlighting, so neither overwrites the other. Tiles without
// that child are skipped.
void TetrisPiece::setOpacity(unsigned char opacity) {
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (!cell) continue;
            if (eng::Node* child = cell->getSprite()->getChildByTag(OPACITY_CHILD)) child->setOpacity(opacity);
        }
    }
}

// Recolours every cell, including those an ability had turned to another type.
void TetrisPiece::changePieceColor(PuzzleTile::Type colour, bool corrupted) {
    _colour = colour;
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (!cell) continue;
            cell->changeTileType(colour);
            cell->setCorruption(corrupted);
        }
    }
}

void TetrisPiece::highlightTiles(const std::vector<TetrisTile*>& tiles) {
    _tileHighlighting = true;
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (!cell) continue;
            // Tiles are compared by address, so only pointers taken from this piece light up.
            bool lit = std::find(tiles.begin(), tiles.end(), cell) != tiles.end();
            if (eng::Node* child = cell->getSprite()->getChildByTag(HIGHLIGHT_CHILD)) {
                child->setOpacity(lit ? 255 : DIMMED_OPACITY);
            }
        }
    }
}

// Dims every cell and leaves highlighting on; tileHighlightingOff is the one that restores full
// opacity.
void TetrisPiece::unhighlightTiles() { highlightTiles({}); }

void TetrisPiece::tileHighlightingOff() {
    _tileHighlighting = false;
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (!cell) continue;
            if (eng::Node* child = cell->getSprite()->getChildByTag(HIGHLIGHT_CHILD)) child->setOpacity(255);
        }
    }
}

void TetrisPiece::startHighlightEffects() {
    _highlighted = true;
    if (!_pulsing) pulseOnce();  // a pulse already under way carries on: one chain only
}

// Lets the current pulse run out, so the node ends at rest scale. Starting again before then
// carries on the same chain.
void TetrisPiece::stopHighlightEffects() { _highlighted = false; }

void TetrisPiece::pulseOnce() {
    _pulsing = true;
    _node->runAction(eng::Sequence::create(eng::ScaleTo::create(PULSE_HALF_PERIOD, PULSE_SCALE),
                                           eng::ScaleTo::create(PULSE_HALF_PERIOD, REST_SCALE),
                                           eng::CallFunc::create([this] {
                                               // Cleared at the end of each 0.5 second pulse;
                                               // pulseOnce sets it again if the highlight is still
                                               // wanted.
                                               _pulsing = false;
                                               if (_highlighted) pulseOnce();
                                           })));
}

// Each water cell gets its own draw, so 10 of them lose 2.8 on average, and pick runs only for a
// cell that turns. The piece's own colour, as getType reports it, does not change.
template <class Pick>
void TetrisPiece::turnWaterCells(Pick pick) {
    for (auto& column : _cells) {
        for (TetrisTile* cell : column) {
            if (!cell || cell->getType() != PuzzleTile::WATER) continue;
            if (drawUnit() < ABILITY_CHANCE) cell->changeTileType(pick());
        }
    }
}

void TetrisPiece::onGeyserUsed() {
    turnWaterCells([] { return PuzzleTile::FOG; });
}

void TetrisPiece::onAquaticLifeUsed() {
    turnWaterCells([] { return PuzzleTile::LIFE; });
}

void TetrisPiece::onRainbowUsed() {
    // The remainder is 0 to 6, giving types 1 to 7. It is drawn per cell, so one piece can end up
    // with several types.
    turnWaterCells([] { return PuzzleTile::Type(1 + GameRandom::lrand48() % 7); });
}

void TetrisPiece::recreateAsRandom(int width, int height, float chance, PuzzleTile::Type colour) {
    // Keeps the loops inside the grid, as addCell and removeCell require; a negative size becomes
    // 0 and changes nothing.
    width = std::clamp(width, 0, GRID_COLUMNS);
    height = std::clamp(height, 0, GRID_ROWS);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // Each cell in the area is flipped with the given chance: at 0.3 about 3 in 10 change,
            // filled ones emptying and empty ones filling. Cells outside the area stay.
            if (drawUnit() > chance) continue;
            if (_cells[x][y]) {
                removeCell(x, y);
            } else {
                // The new cell's node gets its place when drawPiece or reset next lays out the
                // cells.
                addCell(x, y, colour);
            }
        }
    }
    defineMinMax();
}
