// The stormy path finding kind: a path finding board against the clock.
#include "puzzle/kinds/TimedPathfindingPuzzle.h"

#include <climits>

#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/MapPuzzleCreatures.h"

// Builds a random path-finding board and derives its countdown from the difficulty. The
// constructor runs after both bases, so its puzzle type replaces the one TimedPuzzle sets, and its
// duration replaces the default of 120 seconds. The storm sound starts with the additional
// elements and stops when the puzzle ends.
TimedPathfindingPuzzle::TimedPathfindingPuzzle(int seed, PuzzleDifficulty* difficulty) {
    setPuzzleType(PuzzleType::STORMY_PATHFINDING);
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
    duration = durationFor(*getDifficulty());
}

int TimedPathfindingPuzzle::durationFor(const PuzzleDifficulty& difficulty) {
    const float total = difficulty.getTotalDifficulty();
    const float top = difficulty.getElementOfID(difficulty.getMaxElementIndex());
    int seconds = int(total * SECONDS_PER_TOTAL) + BASE_SECONDS;
    seconds = ZelbarUtilities::toWholeNumber(float(seconds) + difficulty.danger * SECONDS_PER_DANGER);
    // The gap between total and top is the share of the weaker elements. Total 1, top 0.7 and
    // danger 0.5 give 15 + 25 + 10 = 50 seconds, and the gap of 0.3 adds 20, making 70. A gap
    // above 0.4 earns both extras, 30 in all.
    int mixed = 0;
    if (total - top > MIXED_ABOVE) mixed += MIXED_SECONDS;
    if (total - top > VERY_MIXED_ABOVE) mixed += VERY_MIXED_SECONDS;
    return seconds > INT_MAX - mixed ? INT_MAX : seconds + mixed;  // a damaged danger may reach the top
}

void TimedPathfindingPuzzle::addAdditionalElements() {
    PathfindingPuzzle::addAdditionalElements();
    AudioStatic::startEvent(STORM_EVENT);
    closeExitsReachableFromStart();
}

void TimedPathfindingPuzzle::generateGolems() { generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(*this)); }

void TimedPathfindingPuzzle::animatePuzzleAtStart(Player* player) {
    PathfindingPuzzle::animatePuzzleAtStart(player);
    showGoalHint(*this, GOAL_HINT, GOAL_HINT_MILLISECONDS);
}

void TimedPathfindingPuzzle::endPuzzle(bool notify) {
    Puzzle::endPuzzle(notify);
    AudioStatic::stopEventImmediate(STORM_EVENT);
}

Puzzle* TimedPathfindingPuzzle::cloneAsNew() { return new TimedPathfindingPuzzle(getSeed(), getDifficulty()); }
