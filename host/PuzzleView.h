// --puzzle KIND:SEED[:DIFFICULTY]: one puzzle opened in the puzzle scene on a fresh game, so a
// puzzle can be played from a script (and screenshot) before the map and title screens lead
// there.
#pragma once

#include <string>

#include "frame/vocabulary/PuzzleTypes.h"

struct PuzzleRequest {
    PuzzleTypes::Type kind = PuzzleTypes::PATHFINDING;
    int seed = 0;
    std::string difficulty;  // the --board default when empty
    bool visitedVillage = false;  // creatures come to the boards of a game that has
};

// KIND is a kind's number or its name (pathfinding, vortex or spire, village, vault, scavenge,
// fish, spire-gate, escape, trapped, stormy); false with a message
// when a part cannot be read.
bool parsePuzzleRequest(const std::string& text, PuzzleRequest& out, std::string& error);

// A blue player's hub without a world, the puzzle launched on it and the puzzle scene shown.
void showPuzzle(const PuzzleRequest& request);
// --tutorial N: "1".."6"; false with a message otherwise.
bool parseTutorialBoard(const std::string& text, int& board, std::string& error);
// A new blue game in its tutorial, the boards before N taken off its stack, board N shown.
void showTutorialBoard(int board);

// --shrine T:F: a shrine tile type (10..12) and a floor (0..3, 3 the summit).
struct ShrineRequest {
    int shrine = 10;
    int floor = 0;
};
bool parseShrineRequest(const std::string& text, ShrineRequest& out, std::string& error);
// A new blue game whose saved floor of the shrine is F, that floor shown.
void showShrineFloor(const ShrineRequest& request);

// Lets the game go (before the engine is torn down).
void releaseShownPuzzle();
