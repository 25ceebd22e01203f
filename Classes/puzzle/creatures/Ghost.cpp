// The ghost: passes rocks and element tiles, leaves an Invisible Block where it stands.
#include "puzzle/creatures/Ghost.h"

#include "engine/scene/Node.h"
#include "frame/layout/SpriteLoader.h"

// Shows the ghost and moves it, keeping an Invisible Block under it that goes along from cell to
// cell.
eng::Node* Ghost::initializeVisuals(PuzzleDifficulty*) {
    eng::Node* look = SpriteLoader::loadLayout("GhostCreature.layout");
    return look ? look : eng::Node::create();
}

bool Ghost::canEnterThisTileType(PuzzleTile* tile, bool isPlayerCell) {
    // A gate is refused even when it is open.
    return tile->getType() != PuzzleTile::GATE && tile->getType() != PuzzleTile::LOCK;
}

void Ghost::moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) {
    PuzzleTile* under = tileAt(position);
    // The block is cleared before the base move, while position still names the old cell.
    if (under && under->getType() == PuzzleTile::INVISIBLE_BLOCK)
        under->changeElementWithPower(PuzzleTile::EMPTY, false);
    PuzzleCreature::moveToPosition(to, player);
    PuzzleTile* now = tileAt(position);
    // Tiles that are not walkable, such as rocks it passes through, keep their type.
    if (now && now->isWalkable()) now->changeElementWithPower(PuzzleTile::INVISIBLE_BLOCK, false);
}
