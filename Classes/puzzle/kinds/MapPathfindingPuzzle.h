// The ordinary puzzle launched from a map tile: a random board, the goal on the right, no exit
// free at the start, creatures by the difficulty, and the companions' remarks after each turn.
#pragma once

#include "puzzle/kinds/CompanionRemarks.h"
#include "puzzle/kinds/KindRemarks.h"
#include "puzzle/kinds/PathfindingPuzzle.h"

class Player;
class PuzzleDifficulty;

class MapPathfindingPuzzle : public PathfindingPuzzle, public PuzzlePlayerSource {
public:
    static constexpr const char* DESCRIPTION = "Reach the [m]exit[/m] before running out of # [e]endurance[/e].";
    static constexpr const char* GOAL_HINT = "Reach the [m]exit[/m] to the right.";
    static constexpr int GOAL_HINT_MILLISECONDS = 3000;
    // Creatures: int(CREATURE_BASE + (total + danger) x a draw in [CREATURE_DRAW_MIN, CREATURE_DRAW_MAX)).
    static constexpr float CREATURE_BASE = 0.2f;
    static constexpr float CREATURE_DRAW_MIN = 0.8f;
    static constexpr float CREATURE_DRAW_MAX = 3.5f;

    MapPathfindingPuzzle(int seed, PuzzleDifficulty* difficulty);

    void addAdditionalElements() override;
    void generateGolems() override;
    void animatePuzzleAtStart(Player* player) override;
    void onPlayerTurnEnded() override;
    Puzzle* cloneAsNew() override;

    // What the remark rules read now: the turn, the board, the player and the progress flags.
    CompanionRemarks::Situation remarkSituation() const;
    const CompanionRemarks::Flags& getRemarkFlags() const { return remarkFlags; }

private:
    CompanionRemarks::Flags remarkFlags;  // remarkShown, noPathRemarkShown
};

// The same for any kind with a goal hint: shows it collapsed to its icon until tapped.
void showGoalHint(Puzzle& puzzle, const char* text, int milliseconds);
