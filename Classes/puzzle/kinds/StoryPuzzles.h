// The story's own boards that events launch: the first village, the fight against Hana and
// her rescue. Each is its authored board under its kind; their own rules (creatures, the
// companion) grow with the story puzzles' work.
#pragma once

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/Puzzle.h"

template <PuzzleType::Type KIND, AuthoredPuzzle::Type BOARD>
class AuthoredStoryPuzzle : public virtual Puzzle {
public:
    AuthoredStoryPuzzle() {
        setPuzzleType(KIND);
        createAuthoredPuzzle(BOARD, RANDOM_SEED);
    }
    Puzzle* cloneAsNew() override { return new AuthoredStoryPuzzle(); }
};

using FirstVillagePuzzle = AuthoredStoryPuzzle<PuzzleType::VILLAGE_ATTACK, AuthoredPuzzle::FIRST_VILLAGE>;
using HannaFightPuzzle = AuthoredStoryPuzzle<PuzzleType::PATHFINDING, AuthoredPuzzle::STORY_BORDER_PATROL>;
using SaveHanaPuzzle = AuthoredStoryPuzzle<PuzzleType::PATHFINDING, AuthoredPuzzle::STORY_RIVER_RESCUE>;
