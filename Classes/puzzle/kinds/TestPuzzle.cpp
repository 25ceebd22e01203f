// The prototype kind nothing launches: its watery, rocky board and its three creatures.
#include "puzzle/kinds/TestPuzzle.h"

#include "frame/kit/Create.h"
#include "puzzle/creatures/SplasherGolem.h"

// Builds a random path-finding board from the seed and a difficulty the puzzle owns itself, then
// adds random creatures and one splasher at a fixed cell.
TestPuzzle::TestPuzzle(int seed, PuzzleDifficulty*)
    : ownDifficulty(new PuzzleDifficulty(0, 0, OWN_BLUE, 0, 0, 0, 0, OWN_ROCKS, 0)) {
    setPuzzleType(PuzzleType::TEST);
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, ownDifficulty.get());
}

void TestPuzzle::generateGolems() { generateGolemsRandomly(CREATURE_COUNT, getCentralGrid()); }

void TestPuzzle::addAdditionalElements() {
    PathfindingPuzzle::addAdditionalElements();
    addCreatureToPuzzle(kit::createAutoreleased<SplasherGolem>(Golem::UNDEFINED_COLOR),
                        ZelbarGridPosition(SPLASHER_COLUMN, SPLASHER_ROW));
}

// Null is fine here because the constructor never reads that argument; the seed alone carries
// over.
Puzzle* TestPuzzle::cloneAsNew() { return new TestPuzzle(getSeed(), nullptr); }
