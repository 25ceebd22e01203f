// Board generation: random colours, rocks and items from the difficulty; authored layouts; and
// the random components.
#include "puzzle/generation/PuzzleGenerator.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "frame/kit/Create.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/components/Current.h"
#include "puzzle/Puzzle.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/components/VoidGrowth.h"

namespace {

// The colours of a random board in the order they are placed, with their share.
struct ColourShare {
    PuzzleTile::Type type;
    // A pointer to a member, so one table serves whatever difficulty placeColours is handed.
    float PuzzleDifficulty::*share;
};
// Order changes the result, because each share applies to the cells that earlier entries left.
// With red 0.4 and yellow 0.5, earth takes 25 of the 63 cells and light takes 19 of the remaining
// 38.
constexpr ColourShare COLOUR_ORDER[] = {
    {PuzzleTile::EARTH, &PuzzleDifficulty::red},    {PuzzleTile::LIGHT, &PuzzleDifficulty::yellow},
    {PuzzleTile::WATER, &PuzzleDifficulty::blue},   {PuzzleTile::LIFE, &PuzzleDifficulty::green},
    {PuzzleTile::FOG, &PuzzleDifficulty::purple},   {PuzzleTile::FIRE, &PuzzleDifficulty::orange},
    {PuzzleTile::VOID_TILE, &PuzzleDifficulty::voidEl},
};

// True for columns 1 to 7 and rows 1 to 5 of the 9 by 7 board, so the outer ring never gets random
// rocks.
bool isInnerCell(int column, int row) {
    return column >= 1 && column <= PuzzleBoard::COLUMNS - 2 && row >= 1 && row <= PuzzleBoard::ROWS - 2;
}

// One pick on the chain: a coin, then an index; the line leaves the candidates.
template <typename MakeCurrent>
void addCurrentsOnLines(int count, std::vector<int> candidates, MakeCurrent make) {
    // Running out of lines ends the loop early, and a count of 0 adds nothing.
    for (int added = 0; added < count && !candidates.empty(); ++added) {
        // The coin is drawn before the index. Swapping the two draws would change the board a
        // given seed produces.
        const int coin = ZelbarUtilities::safeRandBetween(0, 1);
        const int index = ZelbarUtilities::safeRandBetween(0, int(candidates.size()) - 1);
        make(candidates[index], coin);
        // Removing the line keeps two currents of one call off the same row or column. The list is
        // a by-value copy, so the caller's stays whole.
        candidates.erase(candidates.begin() + index);
    }
}

}  // namespace

// --- random boards ---

void PuzzleGenerator::generateRandomPuzzle(PuzzleDifficulty* difficulty, Puzzle* puzzle) {
    if (!difficulty || !puzzle) return;
    // Colours go first because a rock replaces the type already on its cell; in the other order
    // colours would paint over the rocks.
    placeColours(difficulty, puzzle);
    placeRocksAndItems(difficulty, puzzle);
}

// Each colour takes its share of the cells still free, so later colours get proportionally
// fewer. Shares that ask for more cells than are left stop when the board is full.
void PuzzleGenerator::placeColours(PuzzleDifficulty* difficulty, Puzzle* puzzle) {
    std::vector<int> freeCells(PuzzleBoard::CELLS);
    std::iota(freeCells.begin(), freeCells.end(), 0);  // cell number = 9 x row + column
    // Decided once for the board. When it is false the test below stops early and takes no
    // volcanic draw from the chain.
    const bool mayBeVolcanic =
        puzzle->getPuzzleType() != PuzzleType::TOWER_VORTEX && difficulty->red > VOLCANIC_RED_ABOVE;
    for (const ColourShare& colour : COLOUR_ORDER) {
        // The count is fixed before the inner loop starts shrinking freeCells. The ->* operator
        // binds tighter than the multiplication, so the share is read first.
        const int wanted = ZelbarUtilities::toWholeNumber(
            ZelbarUtilities::roundToNearestWholeNumber(float(freeCells.size()) * difficulty->*colour.share));
        // A share of 1.2 with 10 cells left asks for 12 and stops after 10; a share of 0 places
        // none.
        for (int placed = 0; placed < wanted && !freeCells.empty(); ++placed) {
            const int index = ZelbarUtilities::safeRandBetween(0, int(freeCells.size()) - 1);
            const int cell = freeCells[index];
            // Undoes the numbering above: cell 13 is column 4, row 1.
            PuzzleTile* tile = puzzle->getTileAt(cell % PuzzleBoard::COLUMNS, cell / PuzzleBoard::COLUMNS);
            tile->setType(colour.type);
            // Each placed tile gets its own draw, whatever its colour. A danger of 0.2 or less can
            // never beat the lowest draw.
            if (mayBeVolcanic &&
                difficulty->danger > ZelbarUtilities::safeRandBetween(VOLCANIC_DRAW_MIN, VOLCANIC_DRAW_MAX))
                tile->makeVolcanic();
            // Taking the cell out ensures that no later pick or colour lands on it again.
            freeCells.erase(freeCells.begin() + index);
        }
    }
}

// One rock draw for every cell, inner or not, then the cell's random item.
void PuzzleGenerator::placeRocksAndItems(PuzzleDifficulty* difficulty, Puzzle* puzzle) {
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            PuzzleTile* tile = puzzle->getTileAt(column, row);
            // Drawn before the inner-cell test so that edge cells use up a draw too. Moving it
            // behind that test would shift every later draw and change the boards of existing
            // seeds.
            const float draw = ZelbarUtilities::safeRandBetween(0.0f, 1.0f);
            if (isInnerCell(column, row) && draw < difficulty->rocks) tile->setType(PuzzleTile::ROCKS);
            // Runs after the rock decision, when the cell's type is final.
            tile->chooseRandomItem();
        }
    }
}

// --- authored boards ---

void PuzzleGenerator::generateAuthoredPuzzle(AuthoredPuzzle::Type type, Puzzle* puzzle) {
    const AuthoredPs layouts;
    // The grid points into the local layouts object, so it must be used before this function
    // returns.
    const AuthoredPs::Grid* grid = layouts.getGrid(type);
    if (grid && puzzle) generateAuthoredTiles(*grid, puzzle);
}

// Works in two passes: every tile gets its type first, then the start and the currents are set up,
// so each Current receives a tile grid that is already filled in. The puzzle must not be null.
void PuzzleGenerator::generateAuthoredTiles(const AuthoredPs::Grid& grid, Puzzle* puzzle) {
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) puzzle->getTileAt(column, row)->setType(grid[column][row]);
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            switch (grid[column][row]) {
                case AuthoredPs::START_SYMBOL:
                    puzzle->setPlayerStartSpot(column, row);
                    break;
                case AuthoredPs::ROW_CURRENT_SYMBOL:
                    // Each symbol adds its own current for the whole row; its column only picks
                    // the direction. A symbol in column 3 flows right, one in column 4 flows left.
                    puzzle->addComponent(kit::createAutoreleased<Current>(
                        column <= LAST_RIGHTWARD_COLUMN ? ZelbarEnums::RIGHT : ZelbarEnums::LEFT, row,
                        &puzzle->getTiles()));
                    break;
                case AuthoredPs::COLUMN_CURRENT_SYMBOL:
                    // Here the row picks the direction: row 2 flows up, row 3 flows down.
                    puzzle->addComponent(kit::createAutoreleased<Current>(
                        row <= LAST_UPWARD_ROW ? ZelbarEnums::UP : ZelbarEnums::DOWN, column, &puzzle->getTiles()));
                    break;
                default:
                    break;
            }
        }
    }
}

// --- random components ---

void PuzzleGenerator::generateRandomComponents(PuzzleDifficulty* difficulty, Puzzle* puzzle) {
    if (!difficulty || !puzzle || puzzle->getPuzzleType() == PuzzleType::TOWER_VORTEX) return;
    if (difficulty->blue > CURRENTS_BLUE_ABOVE && difficulty->danger > CURRENTS_DANGER_ABOVE)
        addRandomCurrents(difficulty, puzzle);
    if (difficulty->yellow > FLARE_YELLOW_ABOVE) addRandomSolarFlare(difficulty, puzzle);
    // Any positive void share is enough, and no draw is made here.
    if (difficulty->voidEl > 0) puzzle->addComponent(kit::createAutoreleased<VoidGrowth>(puzzle));
}

// Path-finding boards may get currents along rows that hold no exit and not the start; any
// other board gets them along inner columns clear of the start (and of a village's houses).
void PuzzleGenerator::addRandomCurrents(PuzzleDifficulty* difficulty, Puzzle* puzzle) {
    const float danger = difficulty->danger;
    // The upper bound rises with a danger above 1, so the range never turns upside down.
    const float strength = ZelbarUtilities::safeRandBetween(danger, std::max(danger, 1.0f));
    // The fraction is cut off: a strength of 0.9 gives 2 currents, while 0.32 gives 0, so a board
    // that qualified may still get none.
    const int count = int(CURRENT_COUNT_SCALE * strength);
    const ZelbarGridPosition start = puzzle->getPlayerStartSpot();
    const PuzzleType::Type kind = puzzle->getPuzzleType();
    PuzzleTileGrid* tiles = &puzzle->getTiles();

    bool alongRows = false;
    // Only path-finding boards take this draw. A danger below 0.4 never gives rows, and one of 1.1
    // or more always does.
    if (kind == PuzzleType::PATHFINDING)
        alongRows = danger >= ZelbarUtilities::safeRandBetween(ROW_CURRENTS_DRAW_MIN, ROW_CURRENTS_DRAW_MAX);

    std::vector<int> lines;
    if (alongRows) {
        const std::vector<ZelbarGridPosition> exits = puzzle->getExitPositions_Grid();
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            const bool holdsExit =
                std::any_of(exits.begin(), exits.end(), [row](const ZelbarGridPosition& e) { return e.y == row; });
            // Exit rows and the start row stay free of currents. If no row is left, the list is
            // empty and no current is added.
            if (!holdsExit && row != start.y) lines.push_back(row);
        }
        addCurrentsOnLines(count, lines, [&](int row, int coin) {
            puzzle->addComponent(
                kit::createAutoreleased<Current>(coin == 0 ? ZelbarEnums::RIGHT : ZelbarEnums::LEFT, row, tiles));
        });
        // Without this return the board would get column currents on top of its row currents.
        return;
    }
    constexpr int FIRST_CURRENT_COLUMN = 1, LAST_CURRENT_COLUMN = 6;
    constexpr int FIRST_VILLAGE_COLUMN = 3, LAST_VILLAGE_COLUMN = 5;
    for (int column = FIRST_CURRENT_COLUMN; column <= LAST_CURRENT_COLUMN; ++column) {
        // In a village this leaves columns 1, 2 and 6, less the start's column.
        const bool village =
            kind == PuzzleType::VILLAGE_ATTACK && column >= FIRST_VILLAGE_COLUMN && column <= LAST_VILLAGE_COLUMN;
        if (column != start.x && !village) lines.push_back(column);
    }
    // A coin of 0 means down here and right for rows. Unlike authored currents, the direction does
    // not depend on the position.
    addCurrentsOnLines(count, lines, [&](int column, int coin) {
        puzzle->addComponent(
            kit::createAutoreleased<Current>(coin == 0 ? ZelbarEnums::DOWN : ZelbarEnums::UP, column, tiles));
    });
}

void PuzzleGenerator::addRandomSolarFlare(PuzzleDifficulty* difficulty, Puzzle* puzzle) {
    // Drawn before the puzzle type is checked, so boards of other kinds that get this far use up
    // the draw as well.
    const float threshold = ZelbarUtilities::safeRandBetween(FLARE_DRAW_MIN, FLARE_DRAW_MAX);
    // Yellow 0.5 with danger 0.1 sums to 0.6, below the lowest threshold of 0.7, and never gets a
    // flare; a sum above 1.5 always passes this half of the test.
    if (difficulty->yellow + difficulty->danger <= threshold || puzzle->getPuzzleType() != PuzzleType::PATHFINDING)
        return;
    // The cast relies on the four directions being numbered 0 to 3.
    const auto side = ZelbarEnums::directions(ZelbarUtilities::safeRandBetween(0, 3));
    puzzle->addComponent(kit::createAutoreleased<SolarFlare>(puzzle, side, SolarFlare::GENERATED_COUNTDOWN));
}
