// Projectile flight: one cell entered at a time, blocked by Rocks and Locks.
#include "puzzle/creatures/PuzzleProjectile.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/SplasherGolemProjectile.h"

// Flies a ray over the board by moving its node in points and converting the node's place back to
// a grid cell each frame. init sets direction, speed and node, and setStartingGridPos, which needs
// all of these but the speed, places the ray and clears its end state. update then hands each
// newly reached board cell to the virtual onEnterTile and asks blockedByTile whether the flight
// ends there. The subclasses differ in what they do to the tile.
PuzzleProjectile::~PuzzleProjectile() {
    if (node) node->removeFromParent();
}

eng::Node* PuzzleProjectile::loadNode() {
    eng::Node* look = SpriteLoader::loadLayout("SolarFlareProjectile.layout");
    return look ? look : eng::Node::create();
}

void PuzzleProjectile::init(ZelbarEnums::directions flight, float pointsPerSecond, eng::Node* parent) {
    direction = flight;
    speed = pointsPerSecond;
    node = loadNode();
    _nodeHeld.reset(node);
    node->setRotation(ZelbarUtilities::directionToDegrees(direction));
    node->setLocalZOrder(DEPTH);
    if (parent) parent->addChild(node, DEPTH);
}

void PuzzleProjectile::setStartingGridPos(ZelbarGridPosition cell) {
    position = ZelbarGridPosition(-1, -1);
    previousPosition = ZelbarGridPosition(-1, -1);
    const ZelbarGridPosition back = ZelbarUtilities::directionToPuzzlePosition(direction);
    // The ray starts one step back along its flight: for cell (2, 3) and a step of (1, 0), at the
    // centre of (1, 3).
    const eng::Vec2 corner = ZelbarUtilities::puzzlePositionToPoint(ZelbarGridPosition(cell.x - back.x, cell.y - back.y));
    if (node) {
        node->setPosition(corner.x + CELL_CENTRE, corner.y + CELL_CENTRE);
        node->setVisible(true);
    }
    isFinished = false;
    hasEnteredGrid = false;
}

void PuzzleProjectile::update(float dt, PuzzleTileGrid& tiles) {
    // Cleared before the early return, so a finished ray doesn't go on reporting its last move.
    movedThisFrame = false;
    if (isFinished || !node) return;
    // At 300 points per second a frame of 0.2 s would cover 60 points and could jump over a cell;
    // the cap holds it to 40.
    const float step = std::min(dt * speed, MAX_STEP);
    const eng::Vec2 heading = ZelbarUtilities::directionToPoint(direction);
    node->setPosition(node->getPositionX() + heading.x * step, node->getPositionY() + heading.y * step);
    previousPosition = position;
    position = ZelbarUtilities::pointToPuzzlePosition(node->getPosition());
    // Several frames pass inside one cell, and this return keeps the tile from being acted on in
    // each of them.
    if (position == previousPosition) return;
    movedThisFrame = true;
    const bool onBoard = position.x >= 0 && position.y >= 0 && position.x < int(tiles.size()) &&
                         position.y < int(tiles[position.x].size());
    if (onBoard) {
        hasEnteredGrid = true;
        PuzzleTile* tile = tiles[position.x][position.y];
        // The tile is acted on before the blocking test, so a blocking tile also gets the call,
        // and the test sees whatever type the call left behind.
        onEnterTile(tile);
        if (blockedByTile(tile)) {
            node->setVisible(false);
            isFinished = true;
        }
    } else {
        // A ray starting outside the edge flies on because hasEnteredGrid is still false; once it
        // has crossed a board cell, the next cell outside ends it.
        isFinished = hasEnteredGrid;  // left the board, or has yet to enter it
        hasEnteredGrid = false;
    }
}

bool PuzzleProjectile::blockedByTile(PuzzleTile* tile) {
    return tile->getType() == PuzzleTile::LOCK || tile->getType() == PuzzleTile::ROCKS;
}

SolarFlareProjectile* SolarFlareProjectile::create(ZelbarEnums::directions flight, eng::Node* parent) {
    // The class has no reference count, so the caller owns the ray and must delete it. The ray
    // also needs setStartingGridPos before its first update.
    auto* ray = new SolarFlareProjectile();
    ray->init(flight, SPEED, parent);
    return ray;
}

void SolarFlareProjectile::onEnterTile(PuzzleTile* tile) {
    if (tile->getType() != PuzzleTile::LIGHT) tile->useElementalPower(PuzzleTile::LIGHT);
}

SplasherGolemProjectile* SplasherGolemProjectile::create(ZelbarGridPosition cell, PuzzleTile::Type type,
                                                         ZelbarEnums::directions flight, eng::Node* parent) {
    auto* spray = new SplasherGolemProjectile();
    spray->tileType = type;
    spray->startCell = cell;
    spray->init(flight, SPEED, parent);
    // Comes after init, since it reads the direction and places the node.
    spray->setStartingGridPos(cell);
    return spray;
}

void SplasherGolemProjectile::onEnterTile(PuzzleTile* tile) {
    // onEnterTile also runs for the cell that stops the spray, so blocking tiles are excluded here
    // to keep their element.
    if (!tile->isImmutable() && !blockedByTile(tile)) tile->changeElementWithPower(PuzzleTile::Type(tileType), false);
}
