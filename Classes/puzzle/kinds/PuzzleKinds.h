// The puzzle kinds the map launches. The path-finding kinds are built (their own headers);
// of the others so far what the game hub needs to launch and restart them: their kind, their
// seed and difficulty (or their authored board), and a fresh copy of themselves. Each kind's
// own rules (goals, creatures, floors) grow with its own work.
#pragma once

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "puzzle/kinds/StoryPuzzles.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "puzzle/kinds/TimedPathfindingPuzzle.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "world/WorldTile.h"

// A kind generated at random from the tile's seed and difficulty.
template <PuzzleType::Type KIND>
class RandomMapPuzzle : public virtual Puzzle {
public:
    RandomMapPuzzle(int seed, PuzzleDifficulty* difficulty) : _givenDifficulty(difficulty) {
        setPuzzleType(KIND);
        createRandomPuzzle(seed, difficulty);
    }
    Puzzle* cloneAsNew() override { return new RandomMapPuzzle(getSeed(), _givenDifficulty); }

private:
    PuzzleDifficulty* _givenDifficulty;  // the tile's
};

using TowerPuzzle = RandomMapPuzzle<PuzzleType::TOWER_VORTEX>;
using RuinScavengePuzzle = RandomMapPuzzle<PuzzleType::TREASURE_VAULT>;
using RandomScavengePuzzle = RandomMapPuzzle<PuzzleType::SCAVENGE>;
using TowerGateOpeningPuzzle = RandomMapPuzzle<PuzzleType::TOWER_ENTRANCE>;
using EscapeRuinPuzzle = RandomMapPuzzle<PuzzleType::RUIN_ESCAPE>;
using TrappedInRuinPuzzle = RandomMapPuzzle<PuzzleType::GATED_RUIN_ESCAPE>;

// The rescue: a creature of the given water kind to lead to safety.
class RandomFishPuzzle : public virtual Puzzle {
public:
    RandomFishPuzzle(PuzzleTile::Type fishTile, int seed, PuzzleDifficulty* difficulty)
        : _fishTile(fishTile), _givenDifficulty(difficulty) {
        setPuzzleType(PuzzleType::RESCUE);
        createRandomPuzzle(seed, difficulty);
    }
    Puzzle* cloneAsNew() override { return new RandomFishPuzzle(_fishTile, getSeed(), _givenDifficulty); }
    PuzzleTile::Type getFishTile() const { return _fishTile; }

private:
    PuzzleTile::Type _fishTile;
    PuzzleDifficulty* _givenDifficulty;
};


