// One cell of a piece or of a drawing: its place inside the piece (or on the board), its colour,
// the type of the board tile it hovers over, and its picture, whose children are the cell's
// alternative looks selected by tag.
#pragma once

#include "engine/scene/Node.h"
#include "frame/kit/RefHolder.h"
#include "puzzle/PuzzleTile.h"

class TetrisTile {
public:
    // Looks of the picture, by child tag.
    enum Look {
        LOOK_PARTIAL_OVER_EMPTY = 0,
        LOOK_OVER_EARTH = 1,
        LOOK_OVER_LIGHT = 2,
        LOOK_OVER_WATER = 3,
        LOOK_OVER_LIFE = 4,
        LOOK_OVER_FOG = 5,
        LOOK_OVER_FIRE = 6,
        LOOK_OVER_EMPTY = 7,
        LOOK_OVER_ROCKS = 8,
        LOOK_OVER_OTHER = 9,
        LOOK_INVALID = 10,
        LOOK_PARTIAL = 11,
        LOOK_COUNT = 12
    };

    // The last argument changes nothing (kept for the callers that pass it).
    TetrisTile(int x, int y, PuzzleTile::Type type, bool corrupted = false);
    ~TetrisTile();
    TetrisTile(const TetrisTile&) = delete;
    TetrisTile& operator=(const TetrisTile&) = delete;

    eng::Node* getNode() const { return _node.get(); }
    eng::Node* getSprite() const { return _picture.get(); }
    PuzzleTile::Type getType() const { return _type; }
    PuzzleTile::Type getHoverType() const { return _hoverType; }
    int getX() const { return _x; }
    int getY() const { return _y; }
    void setGridPosition(int x, int y) { _x = x; _y = y; }

    // Replaces the picture by the new colour's.
    void changeTileType(PuzzleTile::Type type);
    // Shown as valid over a board tile of that type.
    void changeActiveHoverType(PuzzleTile::Type type);
    // Shown as partial over a board tile of that type.
    void changeInactiveHoverType(PuzzleTile::Type type);
    void setInvalidHoverSprite();
    void setCorruption(bool) {}
    // Turns each child of the picture about its centre.
    void rotateSprite(float degrees);

    // The cell size in points, read once from the blue cell's layout (the board's pitch when
    // that layout is missing; the failure is logged once).
    static float getSize();
    // The layout of a colour's picture; empty for a type without one.
    static const char* layoutForType(PuzzleTile::Type type);
    static Look activeLookOver(PuzzleTile::Type boardType);

    static float _size;

private:
    void showOnly(Look look);
    static eng::Node* loadPicture(PuzzleTile::Type type);

    int _x, _y;
    PuzzleTile::Type _type;
    PuzzleTile::Type _hoverType = PuzzleTile::EMPTY;
    kit::RefHolder<eng::Node> _node;
    kit::RefHolder<eng::Node> _picture;  // kept even if someone detaches it, so a change can tell
};
