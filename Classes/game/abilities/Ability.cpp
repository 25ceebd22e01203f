// An ability's facts from its kind's row, and its icon: a piece drawn from the row's cells (made
// by the maker handed in from the pieces' floor) or the row's own layout.
#include "game/abilities/Ability.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/kit/Create.h"
#include "frame/kit/SingleInstance.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/values/Debug.h"

namespace {

Ability::PieceMaker& pieceMaker() {
    static Ability::PieceMaker maker = nullptr;
    return maker;
}

// A maker handed in (the hub's, a test's) is dropped with the single instances.
const bool pieceMakerResetRegistered =
    kit::registerInstanceReset("Ability::pieceMaker", [] { Ability::setPieceMaker(nullptr); });

}  // namespace

void Ability::setPieceMaker(PieceMaker maker) { pieceMaker() = maker; }

Ability::Ability(TYPE type, bool unlocked) : _type(type), _unlocked(unlocked) {
    ++Debug::NB_GAME_OBJECTS;
    const Row& row = rowFor(type);
    _name = row.name;
    _cost = row.cost;
    _passive = row.passive;
    _requirements = row.requirements;
    for (const ZelbarGridPosition& cell : row.cells)
        if (cell.x >= 0 && cell.x < ICON_COLUMNS && cell.y >= 0 && cell.y < ICON_ROWS) _iconCells[cell.x][cell.y] = true;
    if (row.layout) {
        _iconNode.reset(SpriteLoader::loadLayout(row.layout));
        _descriptionNode.reset(SpriteLoader::loadLayout(row.layout));
    } else {
        if (PieceMaker maker = pieceMaker()) {
            const MadePiece made = maker(row.cells);
            _piece = made.piece;
            _pieceOwner.reset(made.owner);
            _iconNode.reset(made.node);
        } else {
            eng::log("Ability: no piece maker for the icon of %s", row.name);
        }
        _descriptionNode.reset(kit::createAutoreleased<eng::Node>());
    }
    if (!_iconNode) _iconNode.reset(kit::createAutoreleased<eng::Node>());
    if (!_descriptionNode) _descriptionNode.reset(kit::createAutoreleased<eng::Node>());
}

Ability::~Ability() {
    --Debug::NB_GAME_OBJECTS;
    if (_iconNode) _iconNode->removeFromParent();
}

bool Ability::hasIconCell(int column, int row) const {
    return column >= 0 && column < ICON_COLUMNS && row >= 0 && row < ICON_ROWS && _iconCells[column][row];
}
