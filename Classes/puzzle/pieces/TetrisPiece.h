// One of the player's pieces: a shape of cells of one colour, with its rotation and bounds, its
// display (a node at rest scale holding an inner node that holds the cells' nodes), its hover
// looks over the board and its highlighting. Board rules only need the cells and bounds; the
// node work sits in drawPiece, grab, reset, the hover and the highlight operations.
#pragma once

#include <array>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarEnums.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/TetrisTile.h"

namespace eng {
class Node;
}

class TetrisPiece : public eng::Ref {
public:
    static constexpr int GRID_COLUMNS = 9;
    static constexpr int GRID_ROWS = 7;
    static constexpr float REST_SCALE = 0.25f;
    static constexpr float PULSE_SCALE = 0.3f;
    static constexpr float PULSE_HALF_PERIOD = 0.25f;
    static constexpr uint8_t DIMMED_OPACITY = 110;
    static constexpr int HIGHLIGHT_CHILD = 1;
    static constexpr int OPACITY_CHILD = 0;
    // The chance that a Water cell turns under one of the dormant abilities.
    static constexpr double ABILITY_CHANCE = 0.28;

    // [column][row]; null where the shape has no cell.
    using CellGrid = std::array<std::array<TetrisTile*, GRID_ROWS>, GRID_COLUMNS>;

    // With `cells`, the piece takes those cells (and owns them); otherwise it builds the shape.
    TetrisPiece(ZelbarEnums::TETRIS_SHAPES shape, PuzzleTile::Type colour, const CellGrid* cells = nullptr);
    ~TetrisPiece() override;

    void drawPiece(float x, float y);

    eng::Node* getNode() const { return _node.get(); }
    PuzzleTile::Type getType() const { return _colour; }
    ZelbarEnums::TETRIS_SHAPES getBaseShape() const { return _shape; }
    int getNumTilesFilled() const { return _filled; }
    ZelbarEnums::TETRIS_ROTATIONS getCurrentRotation() const { return _rotation; }
    int getMinX() const { return _minX; }
    int getMinY() const { return _minY; }
    int getMaxX() const { return _maxX; }
    int getMaxY() const { return _maxY; }
    int getUnitWidth() const { return _maxX - _minX + 1; }
    int getUnitHeight() const { return _maxY - _minY + 1; }
    eng::Rect getRect() const;

    // The cell at (column, row) of the piece's own grid, or null.
    TetrisTile* getTileAt(int x, int y) const;
    const CellGrid& getTiles() const { return _cells; }
    bool isFilledAt(int x, int y) const { return getTileAt(x, y) != nullptr; }

    // Absolute sets the rotation; otherwise it advances by a quarter turn.
    void rotate(bool absolute, ZelbarEnums::TETRIS_ROTATIONS rotation);
    void rotateVisually();
    void grab();
    void reset();
    void resetHover();
    void updateHover(const ZelbarTileGrid& board);

    void show();
    void hide();
    bool getIsHidden() const { return _hidden; }
    void setOpacity(unsigned char opacity);
    bool isDropped() const { return _dropped; }
    void setDropped(bool dropped) { _dropped = dropped; }
    bool isHighlighted() const { return _highlighted; }
    bool isTileHighlightingOn() const { return _tileHighlighting; }

    void changePieceColor(PuzzleTile::Type colour, bool corrupted);

    void highlightTiles(const std::vector<TetrisTile*>& tiles);
    void unhighlightTiles();
    void tileHighlightingOff();
    void startHighlightEffects();
    void stopHighlightEffects();

    void onGeyserUsed();
    void onAquaticLifeUsed();
    void onRainbowUsed();
    void recreateAsRandom(int width, int height, float chance, PuzzleTile::Type colour);

private:
    void buildShape();
    void defineMinMax();
    void placeCellNodes();
    void addCell(int x, int y, PuzzleTile::Type type);
    void removeCell(int x, int y);
    void pulseOnce();
    template <class Pick>
    void turnWaterCells(Pick pick);

    ZelbarEnums::TETRIS_SHAPES _shape;
    PuzzleTile::Type _colour;
    CellGrid _cells{};
    int _filled = 0;
    ZelbarEnums::TETRIS_ROTATIONS _rotation = ZelbarEnums::ROTATION_0;
    int _minX = 0, _minY = 0, _maxX = 0, _maxY = 0;
    kit::RefHolder<eng::Node> _node;
    kit::RefHolder<eng::Node> _inner;
    eng::Vec2 _home;
    bool _dropped = false, _highlighted = false, _tileHighlighting = false, _hidden = false;
    bool _pulsing = false;
};
