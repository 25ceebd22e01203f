// The shrine floors and summit: boards by shrine and floor, the stairs, the floors' creatures,
// the summit's portals and their pairing with the switches.
#include "puzzle/kinds/ShrinePuzzles.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"
#include "frame/kit/Create.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/state/StateManager.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/components/SolarFlare.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/creatures/SplasherGolem.h"

namespace {

// A floor number is used directly as the index into boards: 0 to 2 pick a floor and 3 (FLOORS)
// picks the summit.
struct ShrineRow {
    WorldTile::TileType shrine;
    AuthoredPuzzle::Type boards[ShrineBoards::FLOORS + 1];  // floors, then the summit
};
// A shrine type without a row here counts as no shrine: create returns null for it, and the summit
// constructor falls back to another board.
constexpr ShrineRow SHRINES[] = {
    {WorldTile::SHRINE_BLUE_RED,
     {AuthoredPuzzle::SANCTUARY_A_FLOOR_1, AuthoredPuzzle::SANCTUARY_A_FLOOR_2, AuthoredPuzzle::SANCTUARY_A_FLOOR_3,
      AuthoredPuzzle::SANCTUARY_A_SUMMIT}},
    {WorldTile::SHRINE_BLUE_YELLOW,
     {AuthoredPuzzle::SANCTUARY_B_FLOOR_1, AuthoredPuzzle::SANCTUARY_B_FLOOR_2, AuthoredPuzzle::SANCTUARY_B_FLOOR_3,
      AuthoredPuzzle::SANCTUARY_B_SUMMIT}},
    {WorldTile::SHRINE_RED_YELLOW,
     {AuthoredPuzzle::SANCTUARY_C_FLOOR_1, AuthoredPuzzle::SANCTUARY_C_FLOOR_2, AuthoredPuzzle::SANCTUARY_C_FLOOR_3,
      AuthoredPuzzle::SANCTUARY_C_SUMMIT}},
};

// Cells are {column, row}. Only two shrines have a creature list; the red-yellow one gets no
// creatures from generateGolems.
const std::vector<ZelbarGridPosition> RED_FLOOR_GOLEMS = {{0, 3}, {1, 1}, {2, 5}, {3, 3}, {4, 1}, {5, 4}, {8, 4}};
const std::vector<ZelbarGridPosition> YELLOW_FLOOR_SPLASHERS = {{1, 3}, {3, 1}, {3, 5}, {5, 3}, {7, 5}};
constexpr int ASCENT_FLARE_COUNTDOWN = 3;
// Floors count from 0, so creatures stand on the second floor and the flare burns on the third,
// the last before the summit.
constexpr int CREATURE_FLOOR = 1;
constexpr int FLARE_FLOOR = 2;
constexpr const char* SUMMON_TIMELINE = "Summon";

}  // namespace

AuthoredPuzzle::Type ShrineBoards::boardFor(WorldTile::TileType shrine, int floor) {
    // FLOORS itself passes because it is the summit's index; 4 would read past the four boards of
    // a row.
    if (floor < 0 || floor > FLOORS) return AuthoredPuzzle::RANDOM;
    for (const ShrineRow& row : SHRINES)
        if (row.shrine == shrine) return row.boards[floor];
    return AuthoredPuzzle::RANDOM;
}

// Columns form the outer loop, so a match at (2, 5) is found before one at (3, 0). Callers test
// the result with isPositionOnGrid before using it.
ZelbarGridPosition ShrineBoards::firstTileOfType(const Puzzle& puzzle, PuzzleTile::Type type) {
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            PuzzleTile* tile = puzzle.getTileAt(column, row);
            if (tile && tile->getType() == type) return {column, row};
        }
    return {-1, -1};
}

// --- floors ---

Puzzle* ShrineAscentPuzzle::create(WorldTile::TileType shrine) {
    // Every row of the table has a board for floor 0, so RANDOM here can only mean an unknown
    // shrine. The test must come before the summit branch, whose constructor would accept such a
    // tile and substitute a board.
    if (ShrineBoards::boardFor(shrine, 0) == AuthoredPuzzle::RANDOM) {
        eng::log("%s", ShrineBoards::NOT_A_SHRINE);
        return nullptr;
    }
    // Without a state manager, or with a negative saved floor, the climb begins at floor 0. A
    // saved floor of 3 or more leads to the summit.
    const int floor = StateManager::_instance ? std::max(0, StateManager::_instance->getShrineFloor(shrine)) : 0;
    if (floor >= ShrineBoards::FLOORS) return new ShrineFinalPuzzle(shrine);
    return new ShrineAscentPuzzle(shrine, floor);
}

// The clamp keeps the floor within 0 to 2, so a 3 becomes 2 and this class never loads a summit
// board.
ShrineAscentPuzzle::ShrineAscentPuzzle(WorldTile::TileType shrine, int floorNumber)
    : shrineType(shrine), floor(std::clamp(floorNumber, 0, ShrineBoards::FLOORS - 1)) {
    setPuzzleType(PuzzleType::SHRINE);
    createAuthoredPuzzle(ShrineBoards::boardFor(shrine, floor), RANDOM_SEED);
}

// The start is read off the board, so the tiles must have their types before this runs. A board
// without stairs down gets the base class's start.
void ShrineAscentPuzzle::initPlayerStartingSpot() {
    const ZelbarGridPosition stairs = ShrineBoards::firstTileOfType(*this, PuzzleTile::STAIRS_DOWN);
    if (isPositionOnGrid(stairs)) setPlayerStartSpot(stairs.x, stairs.y);
    else Puzzle::initPlayerStartingSpot();
}

// A board without stairs up still gets a goal, at a random place.
void ShrineAscentPuzzle::setGoal() {
    const ZelbarGridPosition stairs = ShrineBoards::firstTileOfType(*this, PuzzleTile::STAIRS_UP);
    if (isPositionOnGrid(stairs)) createGoalAt(stairs.x, stairs.y, false);
    else createRandomGoal();
}

void ShrineAscentPuzzle::addAdditionalElements() {
    PathfindingPuzzle::addAdditionalElements();
    if (shrineType == WorldTile::SHRINE_BLUE_YELLOW && floor == FLARE_FLOOR)
        addComponent(kit::createAutoreleased<SolarFlare>(this, ZelbarEnums::UP, ASCENT_FLARE_COUNTDOWN));
}

// Floors 0 and 2 return at once, since the base generator is not called. On floor 1 the
// blue-yellow shrine gets splashers and the blue-red one plain red golems.
void ShrineAscentPuzzle::generateGolems() {
    if (floor != CREATURE_FLOOR) return;
    if (shrineType == WorldTile::SHRINE_BLUE_YELLOW)
        for (const ZelbarGridPosition& cell : YELLOW_FLOOR_SPLASHERS)
            addCreatureToPuzzle(kit::createAutoreleased<SplasherGolem>(Golem::Yellow), cell);
    else if (shrineType == WorldTile::SHRINE_BLUE_RED)
        for (const ZelbarGridPosition& cell : RED_FLOOR_GOLEMS)
            addCreatureToPuzzle(kit::createAutoreleased<Golem>(Golem::Red, false), cell);
}

// Only the ground floor plays the entry animation; on the floors above, the player simply stands
// on the stairs.
void ShrineAscentPuzzle::animatePuzzleAtStart(Player* player) {
    if (floor == 0) PathfindingPuzzle::animatePuzzleAtStart(player);
}

// A solved floor must not change the map tile, because the shrine still has a floor or the summit
// to offer. The outcome is complete before endPuzzle is called.
void ShrineAscentPuzzle::solvePuzzle() {
    getOutcome().setDefaultSolved();
    getOutcome().changesMapTile = false;
    endPuzzle(true);
}

Puzzle* ShrineAscentPuzzle::createSequentialPuzzle() {
    // The saved floor must have been raised before this is called. After floor 1, a saved 2
    // creates floor 2, while a saved 1 returns null instead of repeating the floor. A missing
    // state manager gives -1, which also ends the climb.
    const int saved = StateManager::_instance ? StateManager::_instance->getShrineFloor(shrineType) : -1;
    if (saved <= floor) {
        eng::log("ShrineAscentPuzzle: the shrine's floor was not raised; no floor follows floor %d", floor);
        return nullptr;
    }
    return create(shrineType);
}

// --- the summit ---

ShrineFinalPuzzle::ShrineFinalPuzzle(WorldTile::TileType shrine) : shrineType(shrine) {
    setPuzzleType(PuzzleType::SHRINE);
    AuthoredPuzzle::Type board = ShrineBoards::boardFor(shrine, ShrineBoards::FLOORS);
    // Only the board is replaced; shrineType keeps the given value, so the flare and the portal
    // colours still follow that.
    if (board == AuthoredPuzzle::RANDOM) {
        eng::log("%s", ShrineBoards::NOT_A_SHRINE);
        board = AuthoredPuzzle::SANCTUARY_A_SUMMIT;  // never a puzzle without a board
    }
    createAuthoredPuzzle(board, RANDOM_SEED);
}

void ShrineFinalPuzzle::initPlayerStartingSpot() {
    const ZelbarGridPosition stairs = ShrineBoards::firstTileOfType(*this, PuzzleTile::STAIRS_DOWN);
    if (isPositionOnGrid(stairs)) setPlayerStartSpot(stairs.x, stairs.y);
    else Puzzle::initPlayerStartingSpot();
}

void ShrineFinalPuzzle::addAdditionalElements() {
    if (shrineType == WorldTile::SHRINE_BLUE_YELLOW)
        addComponent(kit::createAutoreleased<SolarFlare>(this, ZelbarEnums::UP, SOLAR_FLARE_COUNTDOWN));
}

// The list is rebuilt from the tile types on each call, and a portal's place in it is its number.
// If a portal tile changed type, the later portals would move down one and pair with other
// switches.
std::vector<ZelbarGridPosition> ShrineFinalPuzzle::portalCells() const {
    std::vector<ZelbarGridPosition> cells;
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column)
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            PuzzleTile* tile = getTileAt(column, row);
            if (tile && tile->getType() == PuzzleTile::GOLEM_PORTAL) cells.push_back({column, row});
        }
    return cells;
}

// In the blue-yellow shrine the row decides: row 2 is blue, row 3 yellow. Elsewhere a portal is
// blue only one column right of the diagonal: (4, 3) is blue, (3, 3) red.
int ShrineFinalPuzzle::portalColour(const ZelbarGridPosition& cell) const {
    if (shrineType == WorldTile::SHRINE_BLUE_YELLOW) return cell.y % 2 == 0 ? Golem::Blue : Golem::Yellow;
    return cell.x == cell.y + 1 ? Golem::Blue : Golem::Red;
}

// Shows the part with the given tag and hides the other three, so a portal has one look at a time.
// Missing tiles, nodes or parts are skipped.
void ShrineFinalPuzzle::showPortalLook(const ZelbarGridPosition& cell, int tag) const {
    PuzzleTile* tile = getTileAt(cell);
    eng::Node* look = tile ? tile->getElementLayerNode() : nullptr;
    if (!look) return;
    for (int t = SEALED_TAG; t <= BLUE_TAG; ++t)
        if (eng::Node* part = look->getChildByTag(t)) part->setVisible(t == tag);
}

void ShrineFinalPuzzle::postTileGeneration() {
    for (const ZelbarGridPosition& cell : portalCells()) {
        const int colour = portalColour(cell);
        showPortalLook(cell, colour == Golem::Blue ? BLUE_TAG : colour == Golem::Yellow ? YELLOW_TAG : RED_TAG);
    }
}

// Switch i seals portal i: both counted in column-then-row order; a switch with no portal of
// its number seals none.
void ShrineFinalPuzzle::onSwitchActivated(int index) {
    const std::vector<ZelbarGridPosition> portals = portalCells();
    if (index < 0 || size_t(index) >= portals.size()) return;
    // This changes the look only; onPhaseStarted reads the switch's lit state itself to choose the
    // golem's colour.
    showPortalLook(portals[size_t(index)], SEALED_TAG);
}

void ShrineFinalPuzzle::checkPuzzleEndCondition() {
    // The flag is set by onAllSwitchesActivated and not cleared in this class, so the win waits
    // for the next end check.
    if (allSwitchesLit) solvePuzzle();
}

void ShrineFinalPuzzle::onPhaseStarted() {
    // Five creatures still allow a summon, which makes six; with six on the board nothing comes.
    if (int(getCreatures().size()) > MAX_CREATURES_FOR_SUMMON) return;
    const std::vector<ZelbarGridPosition> portals = portalCells();
    const std::vector<ZelbarGridPosition> occupied = getGridPositionsOccupiedByGolems();
    // Portal numbers are kept, not cells, because the number also finds the switch. With portal 1
    // of 0 to 3 occupied, free is {0, 2, 3}; drawing k = 1 gives portal 2 and so switch 2.
    std::vector<size_t> free;  // full portal numbers
    for (size_t i = 0; i < portals.size(); ++i)
        if (std::find(occupied.begin(), occupied.end(), portals[i]) == occupied.end()) free.push_back(i);
    // With no free portal, the draw below would get an upper bound of -1 and index an empty list.
    if (free.empty()) return;
    const size_t k = size_t(ZelbarUtilities::randBetween(0, int(free.size()) - 1));
    const size_t portal = free[std::min(k, free.size() - 1)];
    const ZelbarGridPosition cell = portals[portal];
    if (PuzzleTile* tile = getTileAt(cell); tile && tile->getElementLayerNode())
        eng::playTimeline(tile->getElementLayerNode(), SUMMON_TIMELINE);
    const auto& switches = getSwitches();
    // A sealed portal goes on summoning, but its golems are Clear. A portal without a switch of
    // its number is never sealed.
    const bool sealed = portal < switches.size() && switches[portal].lit;
    const int colour = sealed ? int(Golem::Clear) : portalColour(cell);
    addCreatureToPuzzle(kit::createAutoreleased<Golem>(Golem::GolemColors(colour), false), cell);
}
