// The void that eats into the board: each of its turns two tiles on its border become void,
// in thin tendrils, never onto a path the player opened in the same phase.
#pragma once

#include <array>
#include <vector>

#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/PuzzleComponent.h"

class Puzzle;

class VoidGrowth : public PuzzleComponent {
public:
    static constexpr int COLUMNS = 9, ROWS = 7;
    static constexpr int TILES_PER_TURN = 2;
    static constexpr int BEST_SCORE_FLOOR = 3;  // touching exactly one void tile
    static constexpr float GROWTH_SECONDS = 0.3f;
    template <typename T>
    using Grid = std::array<std::array<T, ROWS>, COLUMNS>;

    explicit VoidGrowth(Puzzle* owner);
    void turnUpdate() override;
    bool finishedUpdating() override { return !isAnimating; }
    int getTurn() override { return PuzzleTurnManager::Component_P3; }
    void update(float dt) override;

    void updateWalkableGrid();
    std::vector<ZelbarGridPosition> findBorderGrowthPositions();
    bool canVoidGrowOntoTile(ZelbarGridPosition cell) const;
    bool isPositionNewlyWalkable(ZelbarGridPosition cell) const;
    void growVoidTiles(int count);
    // A stationary golem of the colour on every cell the void could grow onto (nothing calls it).
    void generateGolemSentinels(int golemColor);

    Puzzle* puzzle;
    Grid<bool> wasWalkable{};
    Grid<bool> isWalkableNow{};
    Grid<int> growthScores{};
    bool isAnimating = false;

private:
    void updateTileGrowthOptions(ZelbarGridPosition cell);
    void updateAdjacentGrowthOptions(ZelbarGridPosition cell);
    std::vector<ZelbarGridPosition> findBestGrowthPositions(const std::vector<ZelbarGridPosition>& candidates,
                                                            int floor) const;
    std::vector<ZelbarGridPosition> neighbours(ZelbarGridPosition cell) const;
    bool isVoid(ZelbarGridPosition cell) const;
    void readWalkable(Grid<bool>& grid) const;
    void onAnimationComplete();

    float _animationLeft = 0;
};
