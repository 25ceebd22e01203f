// The rescue: the entrance, the fish and its exit, the fish's swim once a water path is open,
// and the end when the player walks back onto the entrance.
#include "puzzle/kinds/FishPuzzle.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "frame/grid/Pathfinder.h"
#include "frame/kit/Create.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "game/items/BoardItems.h"
#include "game/items/ItemGenerator.h"
#include "puzzle/kinds/MapPuzzleCreatures.h"

// --- the fish ---

Fish::Fish(PuzzleTile::Type type) : node(SpriteLoader::loadLayout(LAYOUT)), tileType(type) {}

// A swim still under way must not reach a puzzle that is gone.
Fish::~Fish() {
    if (node) node->stopAllActions();
}

// The node is only hidden, so the fish object and its grid position stay available to
// isFishAtGoal.
void Fish::goalReached() {
    if (node) node->setVisible(false);
}

// --- the rescue ---

FishPuzzle::FishPuzzle(PuzzleTile::Type type) : fishType(type) { setPuzzleType(PuzzleType::RESCUE); }

FishPuzzle::~FishPuzzle() {
    // The swim's callback captures this puzzle, so it has to be stopped before the puzzle goes,
    // even if something else still holds the fish.
    if (fish && fish->getNode()) fish->getNode()->stopAllActions();
}

// Needs the player's start spot to be set, since the entrance takes its row. The fish's cell is
// drawn before the goal's, and changing that order would change the layout a seed gives.
void FishPuzzle::addAdditionalElements() {
    setEntrance();
    setCreature();
    setCreatureGoal();
}

void FishPuzzle::setEntrance() {
    // The entrance is always in column 0; a start row of -1 becomes row 0.
    entranceCell = {0, std::max(0, getPlayerStartSpot().y)};
    entranceTile = getTileAt(entranceCell);
    entrance.reset(ItemGenerator::getItemFromType(Item::Entrance, 0));
    // entranceTile is already set here, so the end check still works when no item was made.
    if (!entrance) return;
    entranceTile->setItem(entrance.get());
    if (entrance->getNode()) entrance->getNode()->setVisible(true);
}

void FishPuzzle::setCreature() {
    const int column = ZelbarUtilities::safeRandBetween(0, FISH_COLUMN_MAX);
    const int row = ZelbarUtilities::safeRandBetween(FISH_ROW_MIN, FISH_ROW_MAX);
    fishStartTile = getTileAt(column, row);
    fishStartTile->clearItem();
    // The fish's own cell takes its type, giving the water path a matching tile to start from.
    fishStartTile->setType(fishType);
    fish.reset(kit::createAutoreleased<Fish>(fishType));
    fish->setGridPosition({column, row});
    if (eng::Node* look = fish->getNode()) {
        look->setPosition(fishStartTile->getPoint() + eng::Vec2(FISH_OFFSET_X, 0));
        if (eng::Node* board = getBoardNode()) board->addChild(look, fishDepth(row));
    }
}

void FishPuzzle::setCreatureGoal() {
    goalColumn = GOAL_COLUMN;
    goalRow = ZelbarUtilities::safeRandBetween(0, GOAL_ROW_MAX);
    // The goal tile keeps the type it has. Until that is the fish's type, fishCanReachGoal says
    // no.
    goalTile = getTileAt(goalColumn, goalRow);
    // The item factory makes none of these: the rescue builds its own.
    auto* made = new CreatureGoal();
    if (made->init()) {
        creatureGoal.reset(made);
        goalTile->setItem(made);
    }
    // Gives up the reference held since new. After a failed init nothing else holds the object,
    // and the goal tile gets no item.
    made->release();
}

bool FishPuzzle::isFishAtGoal() const { return fish && fish->getGridPosition() == getGoalCell(); }

bool FishPuzzle::fishCanReachGoal() const {
    // The goal tile's type is checked first, which spares the path search while the goal itself
    // does not match.
    if (!fish || !goalTile || goalTile->getType() != fishType) return false;
    return Pathfinder::isAnElementalPath(fishType, fish->getGridPosition(), getGoalCell(), getSearchGrid());
}

void FishPuzzle::updateFish(ZelbarGridPosition) {
    // A swim under way is left alone; otherwise a new path would replace the one its steps are
    // still using.
    if (!fish || isFishAtGoal() || isFishMoving() || !fishCanReachGoal()) return;
    // The path is stored in reverse, so the next cell is at the back and pop_back removes it once
    // reached.
    fishPath = Pathfinder::reverseShortestPath(fish->getGridPosition(), getGoalCell(), getSearchGrid());
    moveFishAlongPath();
}

void FishPuzzle::moveFishAlongPath() {
    if (fishPath.empty()) {
        onFinishedMovingFish();
        return;
    }
    moveFishOneStep();
}

// The path must not be empty, as back() would then be undefined; both callers check this first.
void FishPuzzle::moveFishOneStep() {
    const ZelbarGridPosition next = fishPath.back();
    eng::Node* look = fish->getNode();
    PuzzleTile* tile = getTileAt(next);
    if (!look || !tile) {
        // Without a node or tile the rest of the swim is dropped, and onFinishedMovingFish does
        // not run.
        fishPath.clear();
        return;
    }
    // The grid position changes only in the callback, so during a step the fish still counts as
    // being on the cell it is leaving.
    look->runAction(eng::Sequence::create(
        eng::MoveTo::create(FISH_STEP_SECONDS, tile->getPoint() + eng::Vec2(FISH_OFFSET_X, 0)),
        eng::CallFunc::create([this] { onFishOneStepMoveFinished(); })));
}

void FishPuzzle::onFishOneStepMoveFinished() {
    if (fishPath.empty()) return;
    fish->setGridPosition(fishPath.back());
    if (eng::Node* look = fish->getNode(); look && look->getParent())
        look->getParent()->reorderChild(look, fishDepth(fishPath.back().y));
    // Popped last because the position and the depth above both read the back cell. A path of
    // three cells makes three moves and finishes after the third.
    fishPath.pop_back();
    if (fishPath.empty()) onFinishedMovingFish();
    else moveFishOneStep();
}

void FishPuzzle::onFinishedMovingFish() {
    // The fish disappears only at its goal, while the entrance animation starts wherever the swim
    // ended.
    if (isFishAtGoal()) fish->goalReached();
    startEntranceShrinkingGrowing();
}

void FishPuzzle::startEntranceShrinkingGrowing() {
    if (auto* door = dynamic_cast<Entrance*>(entrance.get())) door->shrinkAndGrowOnReachable();
    if (entranceTile && entranceTile->reachable) entranceTile->shrinkAndGrowItem();
}

// Walking back onto the entrance ends the puzzle as solved in both cases; the fish only decides
// the message and the sting. The hasEnded test keeps it from ending twice.
void FishPuzzle::checkPuzzleEndCondition() {
    if (hasEnded() || !entranceTile || !entranceTile->wasReached()) return;
    getOutcome().setDefaultSolved();
    // Asks whether the path is open, not whether the fish has arrived, so a fish still on its way
    // counts as rescued.
    if (fishCanReachGoal()) {
        outcomeMessage = REACHED_MESSAGE;
    } else {
        outcomeMessage = NOT_REACHED_MESSAGE;
        getOutcome().endSting = SAD_STING;
    }
    endPuzzle(true);
}

RandomFishPuzzle::RandomFishPuzzle(PuzzleTile::Type type, int seed, PuzzleDifficulty* difficulty)
    : FishPuzzle(type), givenDifficulty(difficulty) {
    // Must come before createRandomPuzzle, which gets the same object. A blue of 0.9, if above
    // MOST_BLUE, becomes 0.1. The caller's difficulty is changed too.
    if (difficulty && difficulty->blue > MOST_BLUE) difficulty->blue = 1 - difficulty->blue;
    createRandomPuzzle(seed, difficulty);
    setDescription(DESCRIPTION);
}

void RandomFishPuzzle::generateGolems() {
    std::vector<ZelbarGridPosition> keptFree = getCentralGrid();
    // The goal cell has to be chosen by now; adding it keeps golems off the goal as well as the
    // central cells.
    keptFree.push_back(getGoalCell());
    generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(*this), keptFree);
}
