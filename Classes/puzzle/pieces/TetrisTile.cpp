// A piece cell: its picture and its looks.
#include "puzzle/pieces/TetrisTile.h"

#include <string>

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/LayoutCopies.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Debug.h"

// Builds a piece cell as an outer node holding a picture, and changes its look by showing one of
// the picture's children. The constructor and changeTileType both get the picture from
// loadPicture, which looks up the layout by colour. The hover methods choose a Look and hand it to
// showOnly, which compares it with the child tags. The cells share one static size, which starts
// at -1 for "not read yet" and is filled by the first getSize call.
GF_STATE_DEFINE(TetrisTile, _size, -1);

namespace {

struct ColourLayout {
    PuzzleTile::Type type;
    const char* layout;
};
constexpr ColourLayout COLOUR_LAYOUTS[] = {
    {PuzzleTile::WATER, "PuzzleTetrisTile"},         {PuzzleTile::EARTH, "PuzzleRedTetrisTile"},
    {PuzzleTile::LIGHT, "PuzzleYellowTetrisTile"},   {PuzzleTile::FIRE, "PuzzleOrangeTetrisTile"},
    {PuzzleTile::LIFE, "PuzzleGreenTetrisTile"},     {PuzzleTile::FOG, "PuzzlePurpleTetrisTile"},
};

struct HoverLook {
    PuzzleTile::Type boardType;
    TetrisTile::Look look;
};
constexpr HoverLook ACTIVE_LOOKS[] = {
    {PuzzleTile::EMPTY, TetrisTile::LOOK_OVER_EMPTY}, {PuzzleTile::INVISIBLE_BLOCK, TetrisTile::LOOK_OVER_EMPTY},
    {PuzzleTile::ROCKS, TetrisTile::LOOK_OVER_ROCKS}, {PuzzleTile::WATER, TetrisTile::LOOK_OVER_WATER},
    {PuzzleTile::EARTH, TetrisTile::LOOK_OVER_EARTH}, {PuzzleTile::LIGHT, TetrisTile::LOOK_OVER_LIGHT},
    {PuzzleTile::FIRE, TetrisTile::LOOK_OVER_FIRE},   {PuzzleTile::LIFE, TetrisTile::LOOK_OVER_LIFE},
    {PuzzleTile::FOG, TetrisTile::LOOK_OVER_FOG},
};

const char* const LAYOUT_EXTENSION = ".layout";
const char* const SIZE_LAYOUT = "PuzzleTetrisTile";

}  // namespace

const char* TetrisTile::layoutForType(PuzzleTile::Type type) {
    for (const auto& entry : COLOUR_LAYOUTS) {
        if (entry.type == type) return entry.layout;
    }
    // An empty string rather than null, because loadPicture builds a std::string from the result.
    return "";
}

TetrisTile::Look TetrisTile::activeLookOver(PuzzleTile::Type boardType) {
    for (const auto& entry : ACTIVE_LOOKS) {
        if (entry.boardType == boardType) return entry.look;
    }
    return LOOK_OVER_OTHER;
}

float TetrisTile::getSize() {
    if (_size < 0) {
        eng::Node* layout = SpriteLoader::loadLayout(std::string(SIZE_LAYOUT) + LAYOUT_EXTENSION);
        // A missing layout and one without a width both end up as 0 here, so they share the
        // fallback below.
        const float width = layout ? layout->getContentSize().width : 0;
        if (width > 0) {
            _size = width;
        } else {
            // Without the blue cell every piece would be drawn with a size of -1 (mirrored, a
            // point wide) and the file read again for each cell: take the board's pitch once.
            _size = ZelbarUtilities::PUZZLE_CELL_PITCH;
            eng::log("ERROR: no cell size in %s%s; piece cells are drawn %g points wide", SIZE_LAYOUT,
                     LAYOUT_EXTENSION, _size);
        }
    }
    return _size;
}

eng::Node* TetrisTile::loadPicture(PuzzleTile::Type type) {
    std::string layout = layoutForType(type);
    eng::Node* picture = layout.empty() ? nullptr : LayoutCopies::loadLayout(layout + LAYOUT_EXTENSION);
    // The empty node lets callers add and search the picture without a null check; having no
    // children, it makes showOnly and rotateSprite do nothing.
    return picture ? picture : eng::Node::create();
}

TetrisTile::TetrisTile(int x, int y, PuzzleTile::Type type, bool) : _x(x), _y(y), _type(type) {
    ++Debug::NB_GAME_OBJECTS;
    _node.reset(eng::Node::create());
    _picture.reset(loadPicture(type));
    _node->addChild(_picture.get());
}

TetrisTile::~TetrisTile() {
    --Debug::NB_GAME_OBJECTS;
    _node->removeFromParent();
}

void TetrisTile::changeTileType(PuzzleTile::Type type) {
    if (!_picture->getParent()) {
        eng::log("ERROR: Changing the type of a TetrisTile whose sprite has no parent!");
    } else {
        // The holder still owns the old picture after this, so it lives until the reset below
        // replaces it. The new picture keeps its layout's own visibilities and rotation until a
        // hover method or rotateSprite is called.
        _picture->removeFromParent();
    }
    _type = type;
    _picture.reset(loadPicture(type));
    _node->addChild(_picture.get());
}

void TetrisTile::showOnly(Look look) {
    for (eng::Node* child : _picture->getChildren()) child->setVisible(child->getTag() == look);
}

void TetrisTile::changeActiveHoverType(PuzzleTile::Type type) {
    _hoverType = type;
    showOnly(activeLookOver(type));
}

void TetrisTile::changeInactiveHoverType(PuzzleTile::Type type) {
    _hoverType = type;
    showOnly(type == PuzzleTile::EMPTY ? LOOK_PARTIAL_OVER_EMPTY : LOOK_PARTIAL);
}

// Leaves _hoverType as it was, unlike the two hover changes above.
void TetrisTile::setInvalidHoverSprite() { showOnly(LOOK_INVALID); }

void TetrisTile::rotateSprite(float degrees) {
    for (eng::Node* child : _picture->getChildren()) {
        child->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Adds to the current angle, so two calls with 90 turn a child by 180. Hidden children
        // turn too, which keeps the angle right when another look is shown later.
        child->setRotation(child->getRotation() + degrees);
    }
}
