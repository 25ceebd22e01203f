// What the player sketches on the board: a set of board cells of one colour, shown over the
// tiles beneath them, with its validation effect. The toolbox matches it against its pieces.
#pragma once

#include <array>

#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarEnums.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/pieces/TetrisTile.h"

namespace eng {
class Node;
}

class Drawing {
public:
    enum Matchability { PARTIAL = 0, VALID = 1, INVALID = 2 };

    static constexpr int GRID_COLUMNS = 9;
    static constexpr int GRID_ROWS = 7;
    // Where the board's cell (0, 0) starts in board coordinates.
    static constexpr float BOARD_ORIGIN_X = 37.0f;
    static constexpr float BOARD_ORIGIN_Y = 15.0f;
    static constexpr float HALF_CELL = 20.0f;
    static constexpr const char* EFFECT_LAYOUT = "PuzzleTetrisPieceAnimation.layout";
    static constexpr const char* EFFECT_TIMELINE = "DrawSuccess";
    static constexpr const char* EFFECT_SOUND = "event:/FX_UI/FX_EndOverlayShimmer1";

    Drawing(PuzzleTile::Type colour, bool flag = false);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // Adds the cell (column, row) unless it is there, shown as partial over the board tile.
    void sketchTile(const ZelbarTileGrid& board, int column, int row, const eng::Vec2& point, float scale);
    void decrementNumTilesSketched() { --_sketched; }
    // Takes the cell (column, row) out of the drawing (the beam drops the cells beyond its reach).
    void removeTile(int column, int row);

    void defineMinMax(ZelbarEnums::TETRIS_ROTATIONS rotation);
    int getMinX() const { return _minX; }
    int getMaxX() const { return _maxX; }
    int getMinY() const { return _minY; }
    int getMaxY() const { return _maxY; }
    int getUnitWidth() const { return _maxX - _minX + 1; }
    int getUnitHeight() const { return _maxY - _minY + 1; }
    int getNumTilesSketched() const { return _sketched; }
    PuzzleTile::Type getType() const { return _colour; }
    eng::Node* getNode() const { return _node.get(); }
    TetrisTile* getAnyDrawnTile() const;
    TetrisTile* getTileAt(int column, int row) const;
    bool getFlag() const { return _flag; }

    void setMatchability(Matchability matchability) { _matchability = matchability; }
    Matchability getMatchability() const { return _matchability; }

    void setActiveHover(const ZelbarTileGrid& board);
    void setInactiveHover(const ZelbarTileGrid& board);
    void setInvalidHover();
    void changeElement(PuzzleTile::Type colour, const ZelbarTileGrid& board);

    void runValidationAnimation();
    eng::Rect getContainingBox(float margin);

    void setDrawingOpacity(int opacity);
    void setDrawingColor(int r, int g, int b);

private:
    template <class Visit>
    void forEachCell(Visit visit) const;

    PuzzleTile::Type _colour;
    bool _flag;
    std::array<std::array<TetrisTile*, GRID_ROWS>, GRID_COLUMNS> _cells{};
    kit::RefHolder<eng::Node> _node;
    kit::RefHolder<eng::Node> _effect;
    int _sketched = 0;
    int _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
    Matchability _matchability = INVALID;
};
