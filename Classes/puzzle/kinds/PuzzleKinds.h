// The puzzle kinds the map launches, each in its own header; the test tile's village is so far
// its authored board under its kind (its rules grow with the story puzzles' work).
#pragma once

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/RuinEscapePuzzles.h"
#include "puzzle/kinds/ScavengePuzzles.h"
#include "puzzle/kinds/SpirePuzzles.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "puzzle/kinds/FishPuzzle.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "world/WorldTile.h"

// The test tile's authored board of the player's own village.
class YourVillagePuzzle : public virtual Puzzle {
public:
    YourVillagePuzzle() {
        setPuzzleType(PuzzleType::TEST);
        createAuthoredPuzzle(AuthoredPuzzle::YOUR_VILLAGE, RANDOM_SEED);
    }
    Puzzle* cloneAsNew() override { return new YourVillagePuzzle(); }
};

