// Puzzle: creatures joining the board, their random placement, and the splasher's spray.
#include <algorithm>

#include "engine/scene/Node.h"
#include "frame/kit/Create.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/creatures/Ghost.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/creatures/RusherGolem.h"
#include "puzzle/creatures/SplasherGolem.h"
#include "puzzle/creatures/SplasherGolemProjectile.h"

namespace {

// Above these draws from 0..danger a placed creature is a rusher, else a splasher.
constexpr float RUSHER_DRAW_THRESHOLD = 0.5f;
constexpr float SPLASHER_DRAW_THRESHOLD = 0.6f;

// The splasher sprays in this order.
constexpr ZelbarEnums::directions SPRAY_DIRECTIONS[] = {ZelbarEnums::UP, ZelbarEnums::RIGHT, ZelbarEnums::LEFT,
                                                        ZelbarEnums::DOWN};

// The board cells not in `excluded`, column by column, bottom to top.
std::vector<ZelbarGridPosition> candidateCells(const std::vector<ZelbarGridPosition>& excluded) {
    std::vector<ZelbarGridPosition> candidates;
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row)
            if (!Puzzle::isPositionListedInVector(column, row, excluded)) candidates.push_back({column, row});
    return candidates;
}

// One pick among the candidates on the chain; the cell leaves the list.
ZelbarGridPosition takeCandidate(std::vector<ZelbarGridPosition>& candidates) {
    // The list must not be empty, or there is no valid index; both callers test this before each
    // pick. Erasing the pick keeps two creatures of one run off the same cell.
    const int index = ZelbarUtilities::safeRandBetween(0, int(candidates.size()) - 1);
    const ZelbarGridPosition cell = candidates[index];
    candidates.erase(candidates.begin() + index);
    return cell;
}

// The second draw is made only when the first fails, so the number of draws taken from the chain
// depends on the result.
PuzzleCreature* makeRandomGolem(float danger) {
    if (ZelbarUtilities::safeRandBetween(0.0f, danger) > RUSHER_DRAW_THRESHOLD)
        return kit::createAutoreleased<RusherGolem>(Golem::UNDEFINED_COLOR);
    if (ZelbarUtilities::safeRandBetween(0.0f, danger) > SPLASHER_DRAW_THRESHOLD)
        return kit::createAutoreleased<SplasherGolem>(Golem::UNDEFINED_COLOR);
    return kit::createAutoreleased<Golem>(false);
}

}  // namespace

// The creature enters both lists before init, because init receives its index as the list's size
// less one: the third creature gets 2. It also receives pointers to the live tiles and creature
// list, so it works on the board itself.
void Puzzle::addCreatureToPuzzle(PuzzleCreature* creature, ZelbarGridPosition cell) {
    if (!creature) return;
    _creaturesHeld.emplace_back(creature);
    _creatures.push_back(creature);
    creature->init(getDifficulty(), cell, PuzzleBoard::COLUMNS, PuzzleBoard::ROWS, ZelbarUtilities::PUZZLE_ORIGIN_X,
                   ZelbarUtilities::PUZZLE_ORIGIN_Y, &_tiles, &_creatures, int(_creatures.size()) - 1, _kind);
    // A creature without a node, or a board without one, still takes part in the rules but is not
    // attached to the scene here.
    if (creature->getNode() && _boardNode) _boardNode->addChild(creature->getNode());
}

void Puzzle::generateGolemsRandomly(int count, const std::vector<ZelbarGridPosition>& excluded) {
    // The start may lie in a column left of the board, so a negative column is raised to 0. This
    // keeps golems off the first cell the player enters: a start at (-1, 2) blocks (0, 2).
    std::vector<ZelbarGridPosition> skip{{std::max(_playerStartSpot.x, 0), _playerStartSpot.y}};
    skip.insert(skip.end(), excluded.begin(), excluded.end());
    for (const ZelbarGridPosition& rocks : getRockPositionsOnGrid()) skip.push_back(rocks);
    for (const ZelbarGridPosition& taken : getGridPositionsOccupiedByGolems()) skip.push_back(taken);
    std::vector<ZelbarGridPosition> candidates = candidateCells(skip);
    const float danger = getDifficulty()->danger;
    // Stops early when the free cells run out: a count of 5 with 3 candidates places 3.
    for (int placed = 0; placed < count && !candidates.empty(); ++placed) {
        // The cell is drawn before the kind. Swapping the two would change which creatures appear
        // where for the same chain of random numbers.
        const ZelbarGridPosition cell = takeCandidate(candidates);
        addCreatureToPuzzle(makeRandomGolem(danger), cell);
    }
}

void Puzzle::generateGolemsRandomly(int count) { generateGolemsRandomly(count, {}); }

// Unlike golems, ghosts may be placed on rocks and on the player's start; only occupied cells and
// those the caller excludes are barred.
void Puzzle::generateGhostsRandomly(int count, const std::vector<ZelbarGridPosition>& excluded) {
    std::vector<ZelbarGridPosition> skip = excluded;
    for (const ZelbarGridPosition& taken : getGridPositionsOccupiedByGolems()) skip.push_back(taken);
    std::vector<ZelbarGridPosition> candidates = candidateCells(skip);
    for (int placed = 0; placed < count && !candidates.empty(); ++placed) {
        const ZelbarGridPosition cell = takeCandidate(candidates);
        addCreatureToPuzzle(kit::createAutoreleased<Ghost>(), cell);
    }
}

// Sends one projectile in each of the four directions from the splasher's cell, carrying its tile
// type. An empty capsule sprays nothing.
void Puzzle::onSpawnSplasherProjectile(ZelbarCapsule<SplasherGolem*>* capsule) {
    if (!capsule || !capsule->getValue()) return;
    const SplasherGolem* splasher = capsule->getValue();
    for (ZelbarEnums::directions direction : SPRAY_DIRECTIONS)
        _projectiles.emplace_back(SplasherGolemProjectile::create(splasher->getGridPosition(), splasher->tileType,
                                                                  direction, _boardNode.get()));
}
