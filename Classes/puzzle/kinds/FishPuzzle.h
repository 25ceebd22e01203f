// The rescue: a fish caught on the board's left by the ice. The player opens a water path for it
// to its exit on the right (it swims there by itself), then leaves by the entrance on the left.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/PuzzleCreature.h"

namespace eng {
class Node;
}
class Item;
class PuzzleDifficulty;

// The fish: its display node, its cell and the tile type it swims in.
class Fish : public eng::Ref {
public:
    static constexpr const char* LAYOUT = "Fish.layout";

    explicit Fish(PuzzleTile::Type type);
    ~Fish() override;

    eng::Node* getNode() const { return node.get(); }
    ZelbarGridPosition getGridPosition() const { return gridPosition; }
    void setGridPosition(ZelbarGridPosition cell) { gridPosition = cell; }
    PuzzleTile::Type getTileType() const { return tileType; }
    // Out of sight once it is through its exit.
    void goalReached();

private:
    kit::RefHolder<eng::Node> node;
    ZelbarGridPosition gridPosition{-1, -1};
    PuzzleTile::Type tileType;
};

class FishPuzzle : public virtual Puzzle {
public:
    static constexpr int FISH_COLUMN_MAX = 2;
    static constexpr int FISH_ROW_MIN = 4;
    static constexpr int FISH_ROW_MAX = 6;
    static constexpr int GOAL_COLUMN = 8;
    static constexpr int GOAL_ROW_MAX = 2;
    static constexpr float FISH_OFFSET_X = 20;  // from the cell's corner to the fish's feet
    // The fish swims above the tiles at a creature's depth for its row (the tiles' looks
    // would hide it at a lower one).
    static int fishDepth(int row) { return PuzzleCreature::BOTTOM_ROW_DEPTH - PuzzleCreature::DEPTH_PER_ROW * row; }
    static constexpr float FISH_STEP_SECONDS = 0.1f;
    static constexpr const char* REACHED_MESSAGE = "The fish reached its goal!";
    static constexpr const char* NOT_REACHED_MESSAGE = "The fish did not reach its goal :(";
    static constexpr int SAD_STING = 1;

    explicit FishPuzzle(PuzzleTile::Type fishType);
    ~FishPuzzle() override;

    void addAdditionalElements() override;
    // After the player's turn: the fish swims to its exit as soon as a path of its kind leads
    // there (not again while it swims).
    void updateFish(ZelbarGridPosition player) override;
    void onPlayerTurnEnded() override { updateFish(getPlayerPosition()); }
    void checkPuzzleEndCondition() override;

    bool isFishAtGoal() const;
    bool fishCanReachGoal() const;
    bool isFishMoving() const { return !fishPath.empty(); }
    Fish* getFish() const { return fish.get(); }
    ZelbarGridPosition getGoalCell() const { return {goalColumn, goalRow}; }
    PuzzleTile* getEntranceTile() const { return entranceTile; }
    PuzzleTile::Type getFishType() const { return fishType; }

private:
    void setEntrance();
    void setCreature();
    void setCreatureGoal();
    void moveFishAlongPath();
    void moveFishOneStep();
    void onFishOneStepMoveFinished();
    void onFinishedMovingFish();
    void startEntranceShrinkingGrowing();

    int goalColumn = -1;
    int goalRow = -1;
    PuzzleTile* entranceTile = nullptr;  // the board's
    PuzzleTile::Type fishType;
    ZelbarGridPosition entranceCell{-1, -1};
    PuzzleTile* goalTile = nullptr;
    PuzzleTile* fishStartTile = nullptr;
    std::vector<ZelbarGridPosition> fishPath;  // the next cell last
    kit::RefHolder<Fish> fish;
    // Held here too: a tile that changes type may drop its item.
    kit::RefHolder<Item> creatureGoal;
    kit::RefHolder<Item> entrance;
};

class RandomFishPuzzle : public FishPuzzle {
public:
    static constexpr int START_COLUMN = 4;
    static constexpr int START_ROW = 3;
    static constexpr float MOST_BLUE = 0.5f;
    static constexpr const char* DESCRIPTION =
        "A fish was caught by the ice. Open a water path for him to his exit on the right. Then leave on the left";

    // A tile's blue above one half becomes 1 - blue in the tile's own difficulty, for good.
    RandomFishPuzzle(PuzzleTile::Type fishType, int seed, PuzzleDifficulty* difficulty);

    void initPlayerStartingSpot() override { setPlayerStartSpot(START_COLUMN, START_ROW); }
    void generateGolems() override;
    Puzzle* cloneAsNew() override { return new RandomFishPuzzle(PuzzleTile::WATER, getSeed(), givenDifficulty); }
    PuzzleTile::Type getFishTile() const { return getFishType(); }

private:
    PuzzleDifficulty* givenDifficulty;
};
