// A path-finding kind that nothing launches: a watery, rocky board of its own difficulty with
// two creatures in the middle and a splasher near the top right.
#pragma once

#include <memory>

#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/kinds/PathfindingPuzzle.h"

class TestPuzzle : public PathfindingPuzzle {
public:
    static constexpr const char* DESCRIPTION = "Global warming!";
    static constexpr float OWN_BLUE = 0.1f;
    static constexpr float OWN_ROCKS = 0.2f;
    static constexpr int CREATURE_COUNT = 2;
    static constexpr int SPLASHER_COLUMN = 5;
    static constexpr int SPLASHER_ROW = 5;

    // The given difficulty is not used: the puzzle always plays its own.
    TestPuzzle(int seed, PuzzleDifficulty* ignored);

    void generateGolems() override;
    void addAdditionalElements() override;
    void onPlayerTurnEnded() override {}
    Puzzle* cloneAsNew() override;

private:
    std::unique_ptr<PuzzleDifficulty> ownDifficulty;
};
