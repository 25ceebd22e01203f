// The village defence: the houses round the player, the six Eidolons outside them, the turn
// limit from the danger and the count of houses saved.
#include "puzzle/kinds/VillagePuzzle.h"

#include <algorithm>

#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"

// Ends a village defence and reports its houses. Running out of turns and clearing the creatures
// both lead to solvePuzzle, which writes the houses message and then ends the puzzle. The random
// kind takes its turn limit from the danger and scatters houses over a cleared central grid.
VillagePuzzle::VillagePuzzle() { setPuzzleType(PuzzleType::VILLAGE_ATTACK); }

void VillagePuzzle::initPlayerStartingSpot() { setPlayerStartSpot(START_COLUMN, START_ROW); }

void VillagePuzzle::checkPuzzleEndCondition() {
    // Keeps a finished defence from being solved a second time.
    if (hasEnded()) return;
    const bool outOfTurns = hasTurnCountdown() && getTurnsTaken() >= getTurnLimit();
    if (outOfTurns || getCreatures().empty()) solvePuzzle();
}

// A board that started without houses has lost none (getHousesLost answers -1 for it).
std::string VillagePuzzle::housesSavedMessage() const {
    // Five houses with two lost read "3/5 houses saved". With none at the start, the -1 for lost
    // is raised to 0 and the text is "0/0 houses saved", not "1/0".
    const int houses = std::max(0, getHousesAtStart());
    const int saved = houses - std::max(0, getHousesLost());
    return std::to_string(saved) + "/" + std::to_string(houses) + HOUSES_SAVED;
}

void VillagePuzzle::solvePuzzle() {
    outcomeMessage = housesSavedMessage();
    getOutcome().setDefaultSolved();
    endPuzzle(true);
}

RandomVillagePuzzle::RandomVillagePuzzle(int seed, PuzzleDifficulty* difficulty) : givenDifficulty(difficulty) {
    createRandomPuzzle(seed, difficulty);
    // A danger of 0.5 gives 4 + 5 = 9 turns, and the description shows the same number.
    const int limit = ZelbarUtilities::toWholeNumber(BASE_TURNS + getDifficulty()->danger * TURNS_PER_DANGER);
    setTurnLimit(limit);
    setDescription("Defend this [m]village[/m] from the [m]Eidolons[/m] for " + std::to_string(limit) + " turns.");
}

void RandomVillagePuzzle::addAdditionalElements() {
    const int extra = ZelbarUtilities::safeRandBetween(0, EXTRA_HOUSES_MAX);
    std::vector<ZelbarGridPosition> candidates;
    for (const ZelbarGridPosition& cell : getCentralGrid()) {
        getTileAt(cell)->setType(PuzzleTile::EMPTY);
        // The start cell is emptied like the others but never offered, so no house is built on the
        // player.
        if (cell != getPlayerStartSpot()) candidates.push_back(cell);
    }
    for (int built = 0; built < extra + MIN_HOUSES && !candidates.empty(); ++built) {
        const int pick = ZelbarUtilities::safeRandBetween(0, int(candidates.size()) - 1);
        getTileAt(candidates[size_t(pick)])->setType(PuzzleTile::HOUSE);
        // Removing the chosen cell keeps two houses off one tile, so the count is exact unless the
        // candidates run out first.
        candidates.erase(candidates.begin() + pick);
    }
}

void RandomVillagePuzzle::generateGolems() { generateGolemsRandomly(GOLEMS, getCentralGrid()); }

void RandomVillagePuzzle::animatePuzzleAtStart(Player*) { showGoalHint(*this, HINT, HINT_MILLISECONDS); }
