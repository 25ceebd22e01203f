// The map kinds' creature count.
#include "puzzle/kinds/MapPuzzleCreatures.h"

#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/Puzzle.h"

// Scales total difficulty plus danger by one seeded draw: a sum of 1.2 and a draw of 2 give 2.4,
// so 2 creatures.
int MapPuzzleCreatures::randomGolemCount(Puzzle& puzzle) {
    PuzzleDifficulty* difficulty = puzzle.getDifficulty();
    const float r = ZelbarUtilities::safeRandBetween(DRAW_MIN, DRAW_MAX);
    return ZelbarUtilities::toWholeNumber((difficulty->getTotalDifficulty() + difficulty->danger) * r);
}

