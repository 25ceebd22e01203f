// A path-finding puzzle whose goal sits behind a Gate in the middle of the right-hand column;
// the gates open once every Lock on the board is lit.
#pragma once

#include "puzzle/kinds/PathfindingPuzzle.h"

class GatePuzzle : public PathfindingPuzzle {
public:
    static constexpr int START_COLUMN = -1;
    static constexpr int START_ROW = 3;
    static constexpr int GOAL_ROW = 3;

    GatePuzzle();

    void initPlayerStartingSpot() override;
    void setGoal() override;
};
