// The scavenges: the entrance the player leaves by, the prize in the far corner (a spire key in
// a quest scavenge), the yellow companion's and the key's remarks, and the vault's three
// layouts of gates, locks, rocks and treasures.
#include "puzzle/kinds/ScavengePuzzles.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/PuzzleDifficulty.h"
#include "game/items/ItemGenerator.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/kinds/MapPathfindingPuzzle.h"
#include "puzzle/kinds/MapPuzzleCreatures.h"
#include "puzzle/kinds/PathfindingPuzzle.h"

// --- leaving by the entrance ---

ScavengePuzzle::ScavengePuzzle() { setPuzzleType(PuzzleType::SCAVENGE); }

void ScavengePuzzle::setEntrance() {
    const ZelbarGridPosition start = getPlayerStartSpot();
    entranceCell = {std::max(0, start.x), std::max(0, start.y)};
    entranceTile = getTileAt(entranceCell);
    if (entranceTile) entranceTile->setItem(Item::Entrance, 0);
}

void ScavengePuzzle::onEntranceReached() {
    Item* entrance = entranceTile ? entranceTile->getItem() : nullptr;
    if (entrance && entrance->getNode() && entrance->getNode()->isVisible()) hasExited = true;
}

void ScavengePuzzle::checkPuzzleEndCondition() {
    if (!hasExited || hasEnded()) return;
    outcomeMessage = DONE_MESSAGE;
    solvePuzzle();
}

void ScavengePuzzle::retreatFromPuzzle() {
    getOutcome().setRetreated(PuzzleOutcome::STAY_ON_TILE);
    endPuzzle(false);
}

void ScavengePuzzle::animatePuzzleAtStart(Player* player) {
    PathfindingPuzzle::slidePlayerIn(player, ZelbarEnums::RIGHT);
    showGoalHint(*this, HINT, HINT_MILLISECONDS);
}

void ScavengePuzzle::animatePuzzleAtEnd(Player* player) {
    if (player) player->moveInnerNodeInDirection(ZelbarEnums::LEFT, EXIT_DISTANCE, EXIT_SECONDS);
}

// --- the scavenge of a cleared tile ---

const char* const RandomScavengePuzzle::YELLOW_REMARKS[YELLOW_REMARK_COUNT] = {
    "Picking through leftovers? Fine, but don't expect me to look busy.",
    "Dibs on anything shiny we dig up!",
    "Gold just lying about on the ground. I could get used to this.",
};

RandomScavengePuzzle::RandomScavengePuzzle(int seed, PuzzleDifficulty* difficulty) {
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
    if (difficulty && difficulty->danger < 0) {
        isQuestScavenge = true;
        PuzzleDifficulty* played = difficulty->clone();
        played->danger = -played->danger;
        adoptDifficulty(played);
    }
}

Puzzle* RandomScavengePuzzle::cloneAsNew() {
    if (!isQuestScavenge) return new RandomScavengePuzzle(getSeed(), getDifficulty());
    // The copy is made from a quest's difficulty again; that one is the copy's to free.
    PuzzleDifficulty* quest = getDifficulty()->clone();
    quest->danger = -quest->danger;
    auto* copy = new RandomScavengePuzzle(getSeed(), quest);
    copy->keepDifficulty(quest);
    copy->setPlayerSource(playerSource);
    return copy;
}

void RandomScavengePuzzle::addAdditionalElements() {
    setEntrance();
    const int power = ZelbarUtilities::toWholeNumber(getDifficulty()->getTotalDifficulty() * PRIZE_POWER_PER_TOTAL);
    if (isQuestScavenge) {
        setItemAtTilePosition(PRIZE_COLUMN, PRIZE_ROW, Item::Key, power);
        keyRemarkShown = false;
    } else {
        setItemAtTilePosition(PRIZE_COLUMN, PRIZE_ROW, ItemGenerator::getRandomItem(power), power);
    }
}

void RandomScavengePuzzle::generateGolems() { generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(*this)); }

// The remarks are not part of the board: the plain generator picks them.
void RandomScavengePuzzle::onPlayerTurnEnded() {
    const StateManager* state = StateManager::_instance;
    if (!isQuestScavenge && !remarkShown && state && state->showYellowMiniTutorial && playerHasYellow() &&
        PuzzleTurnManager::_currentPhase == 0 && getDifficulty()->getTotalDifficulty() > YELLOW_REMARK_TOTAL_ABOVE) {
        const int pick = ZelbarUtilities::randBetween(0, YELLOW_REMARK_COUNT - 1);
        showRemark(*this, PuzzleNarrativePopIn::YELLOW_COMPANION, YELLOW_REMARKS[pick], REMARK_MILLISECONDS);
        remarkShown = true;
    }
    if (isQuestScavenge && !keyRemarkShown && getPlayerPosition() == ZelbarGridPosition(PRIZE_COLUMN, PRIZE_ROW)) {
        showRemark(*this, playerPortrait(), KEY_REMARK, REMARK_MILLISECONDS);
        keyRemarkShown = true;
    }
}

// --- the treasure vault ---

namespace {

struct Run {  // cells (column, row) to (lastColumn, lastRow)
    int column, row, lastColumn, lastRow;
};
struct VaultLayout {
    std::vector<Run> gates, locks, rocks;
    ZelbarGridPosition treasures[3];  // of the powers p1, p2, p3
};
const VaultLayout VAULT_LAYOUTS[RuinScavengePuzzle::LAYOUT_COUNT] = {
    // A: a wall of gates across the middle, its lock below it.
    {{{0, 3, 8, 3}}, {{7, 1, 7, 1}}, {}, {{4, 1}, {7, 5}, {1, 5}}},
    // B: two gated corners, the lower one holding the second treasure where its lock would be.
    {{{0, 4, 2, 4}, {2, 4, 2, 6}, {6, 0, 6, 2}, {6, 2, 8, 2}}, {{7, 5, 7, 5}, {7, 1, 7, 1}}, {}, {{4, 3}, {7, 1}, {1, 5}}},
    // C: a rock wall down column 6, two gates before the right edge, the lock top left.
    {{{7, 3, 8, 3}}, {{0, 5, 0, 5}}, {{0, 3, 1, 3}, {6, 1, 6, 5}}, {{4, 3}, {7, 4}, {7, 2}}},
};

void fill(Puzzle& puzzle, const std::vector<Run>& runs, PuzzleTile::Type type) {
    for (const Run& run : runs)
        for (int column = run.column; column <= run.lastColumn; ++column)
            for (int row = run.row; row <= run.lastRow; ++row)
                if (PuzzleTile* tile = puzzle.getTileAt(column, row)) tile->setType(type);
}

}  // namespace

RuinScavengePuzzle::RuinScavengePuzzle(int seed, PuzzleDifficulty* difficulty) : givenDifficulty(difficulty) {
    setPuzzleType(PuzzleType::TREASURE_VAULT);
    setDescription(DESCRIPTION);
    createRandomPuzzle(seed, difficulty);
}

void RuinScavengePuzzle::addAdditionalElements() {
    setEntrance();
    const PuzzleDifficulty* difficulty = getDifficulty();
    const float total = difficulty->getTotalDifficulty();
    const float danger = difficulty->danger;
    powers[0] = ZelbarUtilities::toWholeNumber(total * 10);
    powers[1] = ZelbarUtilities::toWholeNumber(10 + total * 30 * danger * 10);
    powers[2] = ZelbarUtilities::toWholeNumber(10 + total * 30 * danger * danger);
    layout = ZelbarUtilities::safeRandBetween(0, LAYOUT_COUNT - 1);
    generateLayout(layout);
}

// Gates, then locks, then rocks, then the treasures over them.
void RuinScavengePuzzle::generateLayout(int which) {
    const VaultLayout& plan = VAULT_LAYOUTS[which];
    fill(*this, plan.gates, PuzzleTile::GATE);
    fill(*this, plan.locks, PuzzleTile::LOCK);
    fill(*this, plan.rocks, PuzzleTile::ROCKS);
    for (int i = 0; i < 3; ++i) setRandomItemAtPosition(plan.treasures[i], powers[i]);
}

void RuinScavengePuzzle::setRandomItemAtPosition(ZelbarGridPosition cell, int power) {
    setItemAtTilePosition(cell.x, cell.y, ItemGenerator::getRandomItem(power), power);
}

void RuinScavengePuzzle::generateGolems() {
    generateGolemsRandomly(MapPuzzleCreatures::randomGolemCount(*this));
    generateGhostsRandomly(GHOSTS, {});
}
