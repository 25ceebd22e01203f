// The creatures' common rules: joining the board, moves, freeze and stun, death.
#include "puzzle/creatures/PuzzleCreature.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"

// Keeps a creature's grid cell, its scene node and its entry in the shared creature list in step.
// init must run first, since the other methods use the board pointers, sizes and node it stores. A
// turn goes from turnUpdate through the virtual updateMovement to a choice among open neighbours,
// then to moveToPosition, which changes the cell and slides the node. Freeze and stun only set
// flags and counters: turnUpdate reads the flags, and updateStatusEffects runs the counters down.
// Death hides the node and leaves the list, while the node itself is detached in the destructor.
PuzzleCreature::~PuzzleCreature() {
    if (node) node->removeFromParent();
}

void PuzzleCreature::init(PuzzleDifficulty* difficulty, ZelbarGridPosition at, int columnCount, int rowCount,
                          float boardOriginX, float boardOriginY, PuzzleTileGrid* boardTiles,
                          std::vector<PuzzleCreature*>* creatureList, int index, PuzzleType::Type puzzleKind) {
    _difficulty = difficulty;
    position = at;
    columns = columnCount;
    rows = rowCount;
    originX = boardOriginX;
    originY = boardOriginY;
    // The tile grid and creature list are kept as pointers to the board's own objects, so both
    // must outlive the creature and changes to them are seen here at once.
    tiles = boardTiles;
    creatures = creatureList;
    indexInArray = index;
    _kind = puzzleKind;
    visuals = initializeVisuals(difficulty);
    if (!visuals) visuals = eng::Node::create();
    animationManager = eng::getAnimationManager(visuals);
    node = eng::Node::create();
    _nodeHeld.reset(node);
    // The size has to be copied before updateNodePosition, which takes the cell pitch from the
    // node's width; with a width of 0 every cell would land on the board origin.
    node->setContentSize(visuals->getContentSize());
    node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    updateNodePosition(false);
    initStatusEffectGraphics();
    node->addChild(visuals);
}

void PuzzleCreature::initStatusEffectGraphics() {
    freezeLayer = SpriteLoader::loadLayout("GolemFreezeLayer.layout");
    if (!freezeLayer) freezeLayer = eng::Node::create();
    freezeLayer->setVisible(false);
    // The freeze layer joins the node before the visuals do, so its z-order is what keeps it drawn
    // above them, also after replaceVisuals adds new ones.
    node->addChild(freezeLayer, FREEZE_LAYER_Z);
}

void PuzzleCreature::replaceVisuals(eng::Node* fresh) {
    if (visuals) visuals->removeFromParent();
    visuals = fresh ? fresh : eng::Node::create();
    // The manager belongs to one visuals tree, so it is fetched again here; the old pointer would
    // go on driving the removed visuals.
    animationManager = eng::getAnimationManager(visuals);
    if (node) node->addChild(visuals);
}

void PuzzleCreature::playTimeline(const char* name) {
    if (animationManager && animationManager->hasTimeline(name)) animationManager->play(name);
}

std::string PuzzleCreature::runningTimeline() const {
    return animationManager ? animationManager->getRunningTimelineName() : "";
}

void PuzzleCreature::turnUpdate(ZelbarGridPosition player) {
    // Updates that call updateMovement directly bypass this gate, so overrides of it don't test
    // for death, freeze or stun themselves.
    if (isDead || isFrozen || isStunned || isStationary) return;
    updateMovement(player);
}

void PuzzleCreature::updateMovement(ZelbarGridPosition player) { moveInRandomDirection(player); }

void PuzzleCreature::moveToPosition(ZelbarGridPosition to, ZelbarGridPosition player) {
    // Saved before the overwrite, because moveInRandomDirection compares its pick with the cell
    // just left.
    previousPosition = position;
    position = to;
    updateNodePosition(true);
}

void PuzzleCreature::updateNodePosition(bool animate) {
    if (!node) return;
    // Cells are square: the scaled width serves both axes. With a width of 40, scale 1 and origin
    // 0, cell (2, 1) centres on (100, 60) and gets depth 44 - 3 = 41, behind row 0.
    const float pitch = node->getContentSize().width * node->getScaleX();
    const eng::Vec2 target(originX + pitch * position.x + pitch / 2, originY + pitch * position.y + pitch / 2);
    node->setLocalZOrder(BOTTOM_ROW_DEPTH - position.y * DEPTH_PER_ROW);
    if (animate) {
        node->runAction(eng::MoveTo::create(MOVE_SECONDS, target));
    } else {
        node->setPosition(target);
    }
}

bool PuzzleCreature::isOnBoard(ZelbarGridPosition cell) const {
    return cell.x >= 0 && cell.y >= 0 && cell.x < columns && cell.y < rows;
}

PuzzleTile* PuzzleCreature::tileAt(ZelbarGridPosition cell) const {
    // The grid is indexed column first. Its real sizes are checked as well as columns and rows, so
    // a grid smaller than the stated board gives null instead of a read past its end.
    if (!tiles || !isOnBoard(cell) || cell.x >= int(tiles->size()) || cell.y >= int((*tiles)[cell.x].size()))
        return nullptr;
    return (*tiles)[cell.x][cell.y];
}

std::vector<ZelbarGridPosition> PuzzleCreature::getNeighboringPositions() const {
    // Cells off the board are dropped, so a creature in corner (0, 0) gets just (1, 0) and (0, 1).
    const ZelbarGridPosition steps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<ZelbarGridPosition> neighbours;
    for (const ZelbarGridPosition& step : steps) {
        const ZelbarGridPosition cell(position.x + step.x, position.y + step.y);
        if (isOnBoard(cell)) neighbours.push_back(cell);
    }
    return neighbours;
}

std::vector<ZelbarGridPosition> PuzzleCreature::getOpenNeighborsPositions(ZelbarGridPosition player) {
    std::vector<ZelbarGridPosition> open;
    for (const ZelbarGridPosition& cell : getNeighboringPositions()) {
        PuzzleTile* tile = tileAt(cell);
        if (tile && canEnterThisTileType(tile, cell == player) && !isCreatureOnPuzzleAtPosition(cell))
            open.push_back(cell);
    }
    return open;
}

bool PuzzleCreature::canEnterThisTileType(PuzzleTile* tile, bool isPlayerCell) {
    // The base rule ignores isPlayerCell, which lets a creature step onto the player; an override
    // can use the flag to decide otherwise.
    const PuzzleTile::Type type = tile->getType();
    return type != PuzzleTile::ROCKS && type != PuzzleTile::GATE && type != PuzzleTile::LOCK;
}

bool PuzzleCreature::isCreatureOnPuzzleAtPosition(ZelbarGridPosition cell) const {
    if (!creatures) return false;
    return std::any_of(creatures->begin(), creatures->end(),
                       [&](const PuzzleCreature* c) { return c->getGridPosition() == cell; });
}

// One re-draw when the pick is where it just came from; the second draw stands.
void PuzzleCreature::moveInRandomDirection(ZelbarGridPosition player) {
    const std::vector<ZelbarGridPosition> open = getOpenNeighborsPositions(player);
    if (open.empty()) return;
    const int last = int(open.size()) - 1;
    int pick = ZelbarUtilities::safeRandBetween(0, last);
    // With four open cells and even draws, stepping back has a chance of 1/4 x 1/4 = 1/16. With
    // one open cell both draws give it, so a dead end doesn't trap the creature.
    if (open[pick] == previousPosition) pick = ZelbarUtilities::safeRandBetween(0, last);
    moveToPosition(open[pick], player);
}

void PuzzleCreature::freeze(int turns) {
    isFrozen = true;
    // Turns add up: freeze(2) followed by freeze(1) leaves three to wait.
    frozenTurns += turns;
    if (freezeLayer) freezeLayer->setVisible(true);
}

void PuzzleCreature::stun(int turns) {
    isStunned = true;
    stunnedTurns += turns;
    playTimeline("Stunned");
}

void PuzzleCreature::thaw() {
    isFrozen = false;
    frozenTurns = 0;
    if (freezeLayer) freezeLayer->setVisible(false);
}

// Stun does not count down while frozen.
void PuzzleCreature::updateStatusEffects() {
    if (isFrozen) {
        // The test reads the count before the decrement. After freeze(2) the first update sees 2
        // and leaves 1, the second sees 1 and thaws.
        if (frozenTurns-- <= 1) thaw();
    } else if (isStunned) {
        if (stunnedTurns-- <= 1) {
            isStunned = false;
            stunnedTurns = 0;
            playTimeline("Default Timeline");
        }
    }
}

void PuzzleCreature::die() {
    if (node) node->setVisible(false);
    isDead = true;
    removeFromArray();
}

void PuzzleCreature::removeFromArray() {
    if (!creatures) return;
    auto found = std::find(creatures->begin(), creatures->end(), this);
    // Erasing shifts the later entries and invalidates iterators to them, so a loop over this list
    // must allow for a creature dying inside it.
    if (found != creatures->end()) creatures->erase(found);
    for (size_t i = 0; i < creatures->size(); ++i) (*creatures)[i]->setIndexInArray(int(i));
}
