// The ruin traps: the escape's three layouts and its ghosts, the trapped ruin's door that shuts
// behind the player and its switch, and the reward tiers of both.
#include "puzzle/kinds/RuinEscapePuzzles.h"

#include "engine/director/Director.h"
#include "engine/schedule/Scheduler.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "game/items/ItemGenerator.h"
#include "game/state/StateManager.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/MapPuzzleCreatures.h"

namespace {

// Builds the two ruin boards from wall tables laid over a random board. Each constructor runs the
// random build, restarts the seeded chain and picks a reward by a tier counted from the
// difficulty. Both kinds place their creatures through one helper. The trapped ruin also opens its
// gates at the start and schedules their closing, which floods the reachable tiles again.
struct Run {  // cells (column, row) to (lastColumn, lastRow)
    int column, row, lastColumn, lastRow;
};

// The goal's column is not stored, since every layout uses GOAL_COLUMN; walls must therefore keep
// off that column at goalRow, and off the start cell.
struct EscapeLayout {
    ZelbarGridPosition start;
    int goalRow;
    std::vector<Run> rocks;
};
const EscapeLayout ESCAPE_LAYOUTS[EscapeRuinPuzzle::LAYOUT_COUNT] = {
    // A: from the lower left corner round two walls.
    {{0, 0}, 5, {{3, 0, 3, 3}, {6, 3, 6, 6}}},
    // B: from inside, past a hook of walls.
    {{3, 3}, 1, {{2, 2, 2, 4}, {3, 4, 5, 4}, {5, 0, 5, 3}}},
    // C: straight across, through three broken walls.
    {{0, 3}, 3, {{2, 2, 2, 4}, {4, 0, 4, 1}, {4, 5, 4, 6}, {6, 2, 6, 4}}},
};

// The trapped ruin's walls: column 8 but the door, and the door's two pillars on each side.
const std::vector<Run> TRAP_ROCKS = {{8, 0, 8, 2}, {8, 4, 8, 6}, {6, 1, 7, 1}, {6, 5, 7, 5}};
constexpr int SWITCH_COLUMN = 0;

constexpr int REWARD_POWER = 1;

// Both ends of a run count, so {3, 0, 3, 3} is four cells of column 3. A run whose last cell comes
// before its first fills nothing, and cells off the board are skipped.
void fillRocks(Puzzle& puzzle, const std::vector<Run>& runs) {
    for (const Run& run : runs)
        for (int column = run.column; column <= run.lastColumn; ++column)
            for (int row = run.row; row <= run.lastRow; ++row)
                if (PuzzleTile* tile = puzzle.getTileAt(column, row)) tile->setType(PuzzleTile::ROCKS);
}

float largestColour(const PuzzleDifficulty& difficulty) {
    return difficulty.getElementOfID(difficulty.getMaxElementIndex());
}

// Without a state manager the village counts as not visited, which costs one reward tier.
bool villageVisited() { return StateManager::_instance && StateManager::_instance->hasVisitedVillage; }

// Ghosts and Eidolons alike keep off the player's cell and its neighbours.
void placeRuinCreatures(Puzzle& puzzle, int ghosts) {
    const std::vector<ZelbarGridPosition> keptFree = puzzle.getPlayerTileAndAdjacent();
    // The golem count follows the difficulty, while the number of ghosts is fixed by the caller.
    puzzle.generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(puzzle), keptFree);
    puzzle.generateGhostsRandomly(ghosts, keptFree);
}

}  // namespace

// --- the escape ---

EscapeRuinPuzzle::EscapeRuinPuzzle(int seed, PuzzleDifficulty* difficulty) : givenDifficulty(difficulty) {
    setPuzzleType(PuzzleType::RUIN_ESCAPE);
    setDescription(DESCRIPTION);
    // This has to come before the random build is given the difficulty; the walls of this kind
    // come from its layout.
    if (difficulty) difficulty->rocks = 0;
    createRandomPuzzle(seed, difficulty);
    // Restarting the chain makes the layout the first draw after the seed, however many draws the
    // build took.
    ZelbarUtilities::setSafeRandomSeed(seed);
    layout = ZelbarUtilities::safeRandBetween(0, LAYOUT_COUNT - 1);
    // The tier reads the puzzle's own difficulty because the argument may be null, as the check
    // above allows.
    const int tier = rewardTier(*getDifficulty(), villageVisited());
    setSpecialReward(ItemGenerator::getItemFromType(ItemGenerator::getRewardItem(tier), REWARD_POWER));
}

// Each test adds one point on its own, and the two on total + danger stack: a sum of 2 earns both.
// Visited, with a total of 0.9, a danger of 0.5 and a largest colour of 0.5, the points are 1 + 1
// + 0 + 1 + 1 + 0 = 4.
int EscapeRuinPuzzle::rewardTier(const PuzzleDifficulty& d, bool visited) {
    const float total = d.getTotalDifficulty();
    return int(visited) + int(total + d.danger > 1) + int(d.danger > 0.8f) + int(total > 0.7f) +
           int(total - largestColour(d) > 0.3f) + int(total + d.danger > 1.95f);
}

void EscapeRuinPuzzle::initPlayerStartingSpot() {
    // layout is -1 until the constructor has drawn it, and -1 is no index into the table.
    const ZelbarGridPosition start = ESCAPE_LAYOUTS[layout].start;
    setPlayerStartSpot(start.x, start.y);
}

void EscapeRuinPuzzle::addAdditionalElements() {
    // The base method is not called, so no random goal row is drawn; the row belongs to the
    // layout.
    createGoalAt(GOAL_COLUMN, ESCAPE_LAYOUTS[layout].goalRow, true);
    fillRocks(*this, ESCAPE_LAYOUTS[layout].rocks);
}

void EscapeRuinPuzzle::generateGolems() { placeRuinCreatures(*this, GHOSTS); }

void EscapeRuinPuzzle::animatePuzzleAtStart(Player*) { showGoalHint(*this, HINT, HINT_MILLISECONDS); }

// --- trapped ---

const char* const TrappedInRuinPuzzle::PANIC_REMARKS[PANIC_REMARK_COUNT] = {
    "We're trapped! I knew we should never have come in here!",
    "The door slammed shut behind us! Do something!",
    "I am far too young to be buried in a ruin!",
};

TrappedInRuinPuzzle::TrappedInRuinPuzzle(int seed, PuzzleDifficulty* difficulty) : givenDifficulty(difficulty) {
    setPuzzleType(PuzzleType::GATED_RUIN_ESCAPE);
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
    ZelbarUtilities::setSafeRandomSeed(seed);
    const int tier = rewardTier(*getDifficulty(), villageVisited());
    setSpecialReward(ItemGenerator::getItemFromType(ItemGenerator::getRewardItem(tier), REWARD_POWER));
}

// Counts as the escape does, but with stricter limits and no point for a very high sum. Not
// visited, with a total of 0.9, a danger of 0.9 and a largest colour of 0.5, the tier is 0 + 1 + 1
// + 1 + 1 = 4.
int TrappedInRuinPuzzle::rewardTier(const PuzzleDifficulty& d, bool visited) {
    const float total = d.getTotalDifficulty();
    return int(visited) + int(total + d.danger > 1) + int(d.danger > 0.8f) + int(total > 0.8f) +
           int(total - largestColour(d) > 0.35f);
}

Puzzle* TrappedInRuinPuzzle::cloneAsNew() {
    auto* copy = new TrappedInRuinPuzzle(getSeed(), givenDifficulty);
    // Without the source the restarted puzzle would find no player, and so no yellow power and no
    // panic remark.
    copy->setPlayerSource(playerSource);
    return copy;
}

void TrappedInRuinPuzzle::addAdditionalElements() {
    // This reaches GatePuzzle::setGoal, which puts the goal and its gate at column 8, row 3. The
    // rock runs leave out that cell, so the walls do not overwrite the door.
    GatePuzzle::addAdditionalElements();
    fillRocks(*this, TRAP_ROCKS);
    // No rock run touches column 0, so the switch never replaces a wall, whichever row is drawn.
    const int row = ZelbarUtilities::safeRandBetween(0, PuzzleBoard::ROWS - 1);
    getTileAt(SWITCH_COLUMN, row)->setType(PuzzleTile::LOCK);
}

void TrappedInRuinPuzzle::generateGolems() { placeRuinCreatures(*this, GHOSTS); }

// The remark is not part of the board: the plain generator picks it.
void TrappedInRuinPuzzle::animatePuzzleAtStart(Player* player) {
    for (PuzzleTile* gate : getTilesOfType(PuzzleTile::GATE))
        if (gate->isGateClosed()) gate->activateTileSpecial(false, true);
    gateClosingScheduled = true;
    // The name and the target are what closeAllGates unschedules by, so they must stay the same in
    // both places.
    eng::Director::getInstance()->getScheduler()->schedule([this](float dt) { onGateClosingDue(dt); }, this, 0, 0,
                                                           GATE_SHUTS_AFTER_SECONDS, false, "closeAllGates");
    PathfindingPuzzle::slidePlayerIn(player, ZelbarEnums::LEFT);
    showGoalHint(*this, HINT, HINT_MILLISECONDS);
    // The yellow companion speaks the line, so it is shown only to a player who has the yellow
    // power.
    if (playerHasYellow()) {
        const int pick = ZelbarUtilities::randBetween(0, PANIC_REMARK_COUNT - 1);
        showRemark(*this, PuzzleNarrativePopIn::YELLOW_COMPANION, PANIC_REMARKS[pick], REMARK_MILLISECONDS);
    }
}

void TrappedInRuinPuzzle::onGateClosingDue(float) { closeAllGates(); }

void TrappedInRuinPuzzle::closeAllGates() {
    // The gates shut before the flood; the other way round, cells beyond the door would still be
    // marked reachable.
    Puzzle::closeAllGates();
    const ZelbarGridPosition player = constrainPositionToGrid(getPlayerPosition());
    // If the player's cell cannot be walked on, the flags of the previous flood stay as they were.
    if (isTileWalkableAt(player)) calculateOpenPaths(player);
    // A call that comes before the timer cancels it here, so the gates are not shut a second time
    // by it.
    if (gateClosingScheduled) {
        eng::Director::getInstance()->getScheduler()->unschedule("closeAllGates", this);
        gateClosingScheduled = false;
    }
}
