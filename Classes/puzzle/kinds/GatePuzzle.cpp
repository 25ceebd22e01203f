// The gate kind: the goal behind a gate in the right-hand column, opened once every lock is lit.
#include "puzzle/kinds/GatePuzzle.h"

#include "puzzle/PuzzleTile.h"

GatePuzzle::GatePuzzle() { setPuzzleType(PuzzleType::TOWER_ENTRANCE); }

void GatePuzzle::initPlayerStartingSpot() { setPlayerStartSpot(START_COLUMN, START_ROW); }

void GatePuzzle::setGoal() {
    createGoalAt(GOAL_COLUMN, GOAL_ROW, true);
    if (goalTile) goalTile->setType(PuzzleTile::GATE);
}
