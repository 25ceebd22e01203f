// The goal of the path-finding kinds: where it goes, when it counts as reached, and the rule
// that no exit is free before the first piece.
#include "puzzle/kinds/PathfindingPuzzle.h"

#include "engine/scene/Node.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "game/items/ItemGenerator.h"
#include "game/player/Player.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/kinds/PuzzleBuildSwitches.h"

// Places the goal item and carries the win from there. addAdditionalElements calls the virtual
// setGoal, so a kind can move its goal without touching the rest. Reaching the goal only raises a
// flag, and the end check turns that flag into the message and the solved state.
PathfindingPuzzle::PathfindingPuzzle() {
    setPuzzleType(PuzzleType::PATHFINDING);
    if constexpr (PuzzleBuildSwitches::FORCE_SPECIAL_REWARD)
        setSpecialReward(ItemGenerator::getItemFromType(FORCED_REWARD_ITEM_TYPE, FORCED_REWARD_POWER));
}

void PathfindingPuzzle::addAdditionalElements() { setGoal(); }

void PathfindingPuzzle::setGoal() { createRandomGoal(); }

void PathfindingPuzzle::createRandomGoal() {
    createGoalAt(GOAL_COLUMN, ZelbarUtilities::safeRandBetween(GOAL_ROW_MIN, GOAL_ROW_MAX), true);
}

// A goal on Rocks could never be reached: that tile takes the board's main colour first.
void PathfindingPuzzle::createGoalAt(int column, int row, bool visible) {
    goalTile = getTileAt(column, row);
    // Off the board goalTile stays null, which is why a caller such as GatePuzzle::setGoal tests
    // it before use.
    if (!goalTile) return;
    if (goalTile->getType() == PuzzleTile::ROCKS)
        goalTile->setType(PuzzleTile::colorToType(getDifficulty()->getMajorityColor()));
    Item* goal = ItemGenerator::getItemFromType(Item::Goal, 0);
    if (!goal) return;
    // A hidden goal is still put on its tile and only its node is not drawn.
    if (goal->getNode()) goal->getNode()->setVisible(visible);
    goalTile->setItem(goal);
}

bool PathfindingPuzzle::hasPathToAnExit() const {
    for (const ZelbarGridPosition& cell : getExitPositions_Grid())
        if (getTileAt(cell)->reachable) return true;
    return false;
}

void PathfindingPuzzle::onGoalReached() { goalReached = true; }

void PathfindingPuzzle::checkPuzzleEndCondition() {
    if (!goalReached) return;
    outcomeMessage = COMPLETE_MESSAGE;
    solvePuzzle();
}

void PathfindingPuzzle::animatePuzzleAtStart(Player* player) { slidePlayerIn(player, ZelbarEnums::RIGHT); }

void PathfindingPuzzle::slidePlayerIn(Player* player, ZelbarEnums::directions motion) {
    if (!player) return;
    // Aspect class 2 slides in over 160 instead of 40; the slide out at the end uses 40 for every
    // screen.
    const float distance = ZelbarUtilities::getAspectRatio() == WIDE_ASPECT_CLASS ? SLIDE_DISTANCE_WIDE : SLIDE_DISTANCE;
    player->moveInnerNodeFromDirection(motion, distance, SLIDE_SECONDS);
}

void PathfindingPuzzle::animatePuzzleAtEnd(Player* player) {
    if (player) player->moveInnerNodeInDirection(ZelbarEnums::RIGHT, SLIDE_DISTANCE, SLIDE_SECONDS);
}

void PathfindingPuzzle::closeExitsReachableFromStart() {
    // A start spot may lie off the board, as GatePuzzle's column -1 does, while the flood has to
    // begin on a cell of the grid.
    const ZelbarGridPosition start = constrainPositionToGrid(getPlayerStartSpot());
    // From a start that cannot be walked on there is no flood, and the exits keep their types.
    if (!isTileWalkableAt(start)) return;
    // The loop below reads the reachable flags this flood sets, so it has to run first.
    calculateOpenPaths(start);
    const PuzzleTile::Type majority = PuzzleTile::ElementToType(Element(getDifficulty()->getMajorityColor()));
    for (const ZelbarGridPosition& cell : getExitPositions_Grid()) {
        PuzzleTile* exit = getTileAt(cell);
        if (exit->reachable) exit->setType(majority);
    }
}
