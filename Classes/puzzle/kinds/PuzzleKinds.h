// The puzzle kinds the map launches, each in its own header; the test tile launches the story's
// home village (with the story's other boards).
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
#include "puzzle/kinds/StoryPuzzles.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "world/WorldTile.h"
