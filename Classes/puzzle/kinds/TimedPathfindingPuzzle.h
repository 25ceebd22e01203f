// The stormy path-finding puzzle: a map puzzle that must be won before the storm's timer runs
// out. Its timer's length follows the difficulty.
#pragma once

#include "puzzle/kinds/PathfindingPuzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"

class PuzzleDifficulty;

class TimedPathfindingPuzzle : public PathfindingPuzzle, public TimedPuzzle {
public:
    static constexpr const char* DESCRIPTION =
        "A [m]storm[/m] is coming! Reach the [m]exit[/m] before the [m]timer[/m] runs out.";
    static constexpr const char* GOAL_HINT =
        "Reach the [m]exit[/m] to the right before the [m]timer[/m] runs out, and gain extra [m]experience[/m]!";
    static constexpr int GOAL_HINT_MILLISECONDS = 3000;
    static constexpr const char* STORM_EVENT = "event:/FX_Puzzle/FX_Storm";
    // Creatures: as many as the other map kinds get (MapPuzzleCreatures).
    // Timer: int(total x 15) + 25, then + danger x 20, then more for a mixed board.
    static constexpr float SECONDS_PER_TOTAL = 15;
    static constexpr int BASE_SECONDS = 25;
    static constexpr float SECONDS_PER_DANGER = 20;
    static constexpr float MIXED_ABOVE = 0.2f;
    static constexpr int MIXED_SECONDS = 20;
    static constexpr float VERY_MIXED_ABOVE = 0.4f;
    static constexpr int VERY_MIXED_SECONDS = 10;

    TimedPathfindingPuzzle(int seed, PuzzleDifficulty* difficulty);

    static int durationFor(const PuzzleDifficulty& difficulty);

    void addAdditionalElements() override;
    void generateGolems() override;
    void animatePuzzleAtStart(Player* player) override;
    void endPuzzle(bool notify) override;
    Puzzle* cloneAsNew() override;
};
