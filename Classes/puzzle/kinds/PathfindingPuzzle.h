// The base of every puzzle kind won by walking the player's token from the entrance column on
// the left to a goal item: the goal's tile and whether the player has reached it.
#pragma once

#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/Puzzle.h"

class PuzzleTile;

class PathfindingPuzzle : public virtual Puzzle {
public:
    static constexpr int GOAL_COLUMN = 8;
    static constexpr int GOAL_ROW_MIN = 4;
    static constexpr int GOAL_ROW_MAX = 6;
    // The forced special reward (a build switch that no build turns on).
    static constexpr int FORCED_REWARD_ITEM_TYPE = 31;
    static constexpr int FORCED_REWARD_POWER = 1;
    // The token slides in from the left at the start and out to the right at the end.
    static constexpr float SLIDE_DISTANCE = 40;
    static constexpr float SLIDE_DISTANCE_WIDE = 160;  // aspect class 2
    static constexpr int WIDE_ASPECT_CLASS = 2;
    static constexpr float SLIDE_SECONDS = 0.25f;
    static constexpr const char* COMPLETE_MESSAGE = "Puzzle Complete!";

    PathfindingPuzzle();

    void addAdditionalElements() override;
    virtual void setGoal();
    void createGoalAt(int column, int row, bool visible);
    void createRandomGoal();
    // Reads the flags left by the last reachability flood; floods nothing itself.
    bool hasPathToAnExit() const;
    void onGoalReached() override;
    void checkPuzzleEndCondition() override;
    void animatePuzzleAtStart(Player* player) override;
    void animatePuzzleAtEnd(Player* player) override;
    // The token's inner node slides onto its cell moving that way (RIGHT: in from the left).
    static void slidePlayerIn(Player* player, ZelbarEnums::directions motion);

    PuzzleTile* getGoalTile() const { return goalTile; }
    bool isGoalReached() const { return goalReached; }

protected:
    // No exit may be reachable before the first piece: every exit the start spot reaches is
    // recoloured to the difficulty's majority colour.
    void closeExitsReachableFromStart();

    ZelbarGridPosition unusedCell{-1, -1};
    PuzzleTile* goalTile = nullptr;  // the board owns it
    bool goalReached = false;
};
