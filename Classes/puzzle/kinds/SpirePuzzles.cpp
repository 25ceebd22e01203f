// The abandoned spire (its rocks, its clear-board goal, its free level) and the ruined spire's
// gate (its four corner switches and the remarks on the place, chosen by the seed).
#include "puzzle/kinds/SpirePuzzles.h"

#include "game/items/ItemGenerator.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/MapPuzzleCreatures.h"

namespace {

// The player starts at (4, 3), between these two cells.
const ZelbarGridPosition TOWER_ROCKS[] = {{3, 3}, {5, 3}};
// The four corners of the board. The tiles are used without a null check, so each cell must lie on
// the grid.
const ZelbarGridPosition GATE_SWITCHES[] = {{0, 0}, {8, 0}, {0, 6}, {8, 6}};

// The remarks of the ruined spire's gate. The red companion's answer follows the player's
// musing of the same seed.
constexpr const char* PLAYER_WHY_ABANDONED = "Why would anyone leave a haven like this to crumble?";
constexpr const char* PLAYER_BUILDERS_LIVED_HERE = "The spire builders must have been mighty to raise all this.";
constexpr const char* YELLOW_SOMETHING_GOOD = "There has to be something really good locked in there!";
constexpr const char* YELLOW_BIGGER_LOOT = "The bigger the ruin, the bigger the loot. Everyone knows that.";
constexpr const char* PLAYER_HOME_OF_BUILDERS = "Many spire builders once made their home in this ruined spire.";
constexpr const char* RED_MAYBE_A_BATTLE = "Maybe they lost a battle here.";
constexpr const char* RED_STOP_DAYDREAMING = "They are all long dead. Stop daydreaming and open the thing.";
constexpr const char* PLAYER_WHAT_SECRETS = "I wonder what secrets are waiting inside.";
// Divides the seeds for the red companion's exchange: multiples of 3 get the first pair of lines,
// the other two thirds the second. The yellow companion's remark goes by even and odd seeds
// instead.
constexpr int SEED_CHOICES = 3;

}  // namespace

// --- the abandoned spire ---

TowerPuzzle::TowerPuzzle(int seed, PuzzleDifficulty* difficulty) : givenDifficulty(difficulty) {
    // The difficulty pointer is kept as given and handed on by cloneAsNew, so it must still be
    // valid when a copy is made.
    setPuzzleType(PuzzleType::TOWER_VORTEX);
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
    setSpecialReward(ItemGenerator::getItemFromType(REWARD_ITEM_TYPE, REWARD_POWER));
}

void TowerPuzzle::addAdditionalElements() {
    for (const ZelbarGridPosition& cell : TOWER_ROCKS) getTileAt(cell)->setType(PuzzleTile::ROCKS);
}

void TowerPuzzle::generateGolems() {
    generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(*this), getCentralGrid());
}

// One element tile anywhere is enough to fail, and the search stops there.
bool TowerPuzzle::isBoardClearOfElements() const {
    for (const auto& column : getTiles())
        for (const PuzzleTile* tile : column)
            if (tile->isElement()) return false;
    return true;
}

// Time left or not: only a board without a single element tile wins.
void TowerPuzzle::checkPuzzleEndCondition() {
    // The hasEnded test keeps a finished puzzle from being solved a second time.
    if (hasEnded() || !isBoardClearOfElements()) return;
    outcomeMessage = CLEARED_MESSAGE;
    solvePuzzle();
}

void TowerPuzzle::animatePuzzleAtStart(Player*) { showGoalHint(*this, HINT, HINT_MILLISECONDS); }

// --- the ruined spire's gate ---

TowerGateOpeningPuzzle::TowerGateOpeningPuzzle(int seed, PuzzleDifficulty* difficulty) : givenDifficulty(difficulty) {
    setPuzzleType(PuzzleType::TOWER_ENTRANCE);
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
}

// The constructor takes no player source, so it is passed on by hand. The same seed makes the copy
// choose the same remarks.
Puzzle* TowerGateOpeningPuzzle::cloneAsNew() {
    auto* copy = new TowerGateOpeningPuzzle(getSeed(), givenDifficulty);
    copy->setPlayerSource(playerSource);
    return copy;
}

// The corners are set after the gate's own elements, so a switch replaces whatever type a corner
// tile had by then.
void TowerGateOpeningPuzzle::addAdditionalElements() {
    GatePuzzle::addAdditionalElements();
    for (const ZelbarGridPosition& cell : GATE_SWITCHES) getTileAt(cell)->setType(PuzzleTile::LOCK);
}

void TowerGateOpeningPuzzle::generateGolems() { generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(*this)); }

void TowerGateOpeningPuzzle::animatePuzzleAtStart(Player* player) {
    GatePuzzle::animatePuzzleAtStart(player);
    showGoalHint(*this, HINT, HINT_MILLISECONDS);
    const int seed = getSeed();
    // Red is tested first, so a player with both companions gets the red exchange and yellow stays
    // silent. Seed 6 picks PLAYER_WHY_ABANDONED, seed 7 PLAYER_BUILDERS_LIVED_HERE.
    if (playerHasRed()) {
        showRemark(*this, playerPortrait(), seed % SEED_CHOICES == 0 ? PLAYER_WHY_ABANDONED : PLAYER_BUILDERS_LIVED_HERE,
                   REMARK_MILLISECONDS);
    } else if (playerHasYellow()) {
        showRemark(*this, PuzzleNarrativePopIn::YELLOW_COMPANION, seed % 2 == 0 ? YELLOW_SOMETHING_GOOD : YELLOW_BIGGER_LOOT,
                   REMARK_MILLISECONDS);
    } else {
        showRemark(*this, playerPortrait(), PLAYER_HOME_OF_BUILDERS, REMARK_MILLISECONDS);
    }
}

void TowerGateOpeningPuzzle::onPlayerTurnEnded() {
    // No flag records that the remark was shown; the phase test alone limits it to phase 0.
    if (PuzzleTurnManager::_currentPhase != 0) return;
    // The seed test must match the one in animatePuzzleAtStart, or the answer would not fit the
    // musing: seed 6 gives RED_MAYBE_A_BATTLE, seed 7 RED_STOP_DAYDREAMING. With only the yellow
    // companion nothing more is said.
    if (playerHasRed())
        showRemark(*this, PuzzleNarrativePopIn::RED_COMPANION,
                   getSeed() % SEED_CHOICES == 0 ? RED_MAYBE_A_BATTLE : RED_STOP_DAYDREAMING, REMARK_MILLISECONDS);
    else if (!playerHasYellow())
        showRemark(*this, playerPortrait(), PLAYER_WHAT_SECRETS, REMARK_MILLISECONDS);
}
