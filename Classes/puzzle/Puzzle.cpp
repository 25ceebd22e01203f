// Puzzle: set-up, the generation steps in their order, and the puzzle's life.
#include "puzzle/Puzzle.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/schedule/Scheduler.h"
#include "frame/kit/Create.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/items/Item.h"
#include "game/state/StateManager.h"
#include "puzzle/components/NewElementMiniTutorial.h"
#include "puzzle/components/PuzzleComponent.h"
#include "puzzle/components/Current.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/generation/PuzzleGenerator.h"
#include "puzzle/popins/PuzzlePopInManager.h"
#include "puzzle/creatures/PuzzleProjectile.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTurnManager.h"

namespace {

constexpr int MILLISECONDS_PER_SECOND = 1000;

// The kinds whose Rocks show as walls rather than boulders.
constexpr PuzzleType::Type ROCKS_AS_WALLS_KINDS[] = {PuzzleType::SHRINE,         PuzzleType::TOWER_VORTEX,
                                                      PuzzleType::TREASURE_VAULT, PuzzleType::TOWER_ENTRANCE,
                                                      PuzzleType::RUIN_ESCAPE,    PuzzleType::GATED_RUIN_ESCAPE};

// Whether the difficulty counts for the experience, by kind 0..10.
constexpr bool DIFFICULTY_MATTERS_FOR_XP[] = {true,  false, false, true, false, false,
                                              false, false, true,  true, true};

}  // namespace

Puzzle::Puzzle() = default;

// The holders let go of the creatures, components, projectiles and managers after this.
Puzzle::~Puzzle() {
    // The turn manager is stopped, and the observers and scheduled calls removed, before the board
    // goes, so that none of them can call into a puzzle that is being destroyed.
    if (_turnManager) _turnManager->stop();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
    releaseBoard();
}

// Gives up the one reference createEmptyBoard's new left on each tile. The search grid holds the
// same pointers without a reference of its own, so both grids must be emptied together. On a
// puzzle without a board this does nothing.
void Puzzle::releaseBoard() {
    for (auto& column : _tiles)
        for (PuzzleTile* tile : column) tile->release();
    _tiles.clear();
    _searchGrid.clear();
    // Detached first, since a parent holds its own reference and would go on showing the node
    // after the holder lets go.
    if (_boardNode) _boardNode->removeFromParent();
    _boardNode.reset();
}

// --- set-up ---

void Puzzle::createRandomPuzzle(int seed, PuzzleDifficulty* difficulty) {
    // Only notes the choices; the random chain is seeded in generate. A null difficulty is
    // accepted, and setupRandomChainAndTurns then makes one.
    _seed = seed;
    setDifficulty(difficulty);
    _authoredLayout = AuthoredPuzzle::RANDOM;
    ZelbarUtilities::nbRandomCallsTest = 0;
}

void Puzzle::createAuthoredPuzzle(AuthoredPuzzle::Type layout, int seed) {
    _authoredLayout = layout;
    _seed = seed;
}

void Puzzle::setPlayerStartSpot(int column, int row) {
    _playerStartSpot = {column, row};
    // The flag makes generate skip initPlayerStartingSpot, so a chosen spot has to be set before
    // generate runs.
    _playerStartSpotSet = true;
}

// A difficulty the puzzle made is not freed here: the tiles made with it still read it.
void Puzzle::setDifficulty(PuzzleDifficulty* difficulty) { _difficulty = difficulty; }

// Null leaves the present difficulty in place rather than clearing it.
void Puzzle::adoptDifficulty(PuzzleDifficulty* made) {
    if (!made) return;
    keepDifficulty(made);
    _difficulty = made;
}

void Puzzle::keepDifficulty(PuzzleDifficulty* made) {
    if (!made) return;
    // The same object may be handed in twice; a second unique_ptr to it would free it twice.
    for (const auto& owned : _madeDifficulties)
        if (owned.get() == made) return;
    _madeDifficulties.emplace_back(made);
}

void Puzzle::setSpecialReward(Item* item) { _specialReward.reset(item); }

// Never returns null: the first call without a difficulty makes one and keeps it, so later calls
// return the same object.
PuzzleDifficulty* Puzzle::getDifficulty() {
    if (!_difficulty) adoptDifficulty(new PuzzleDifficulty(0, 0, 0, 0, 0, 0, 0, 0, 0));
    return _difficulty;
}

// --- generation ---

void Puzzle::generate() {
    Current::resetAnimationCount();  // a slide of an earlier puzzle no longer counts
    registerForNotifications();
    // Must come before the board: it seeds the chain the later steps draw from and makes sure
    // there is a difficulty to give to the tiles.
    setupRandomChainAndTurns();
    createEmptyBoard();
    fillBoard();
    // The draw for the start row comes after those that fill the board. Moving it would shift the
    // later draws and change what a given seed produces.
    if (!_playerStartSpotSet) initPlayerStartingSpot();
    // Runs after the filling, which may have put an item or impassable ground on the start cell.
    clearStartingSpot();
    addAdditionalElements();
    PuzzleGenerator::generateRandomComponents(getDifficulty(), this);
    // Locks may come from the filling, the kind's additional elements or the random components, so
    // they are collected after all three.
    recordSwitches();
    addMiniTutorialIfDue();
    // Components get their nodes in this step, so the mini tutorial has to be added before it.
    putTilesOnBoardNode();
    postTileGeneration();
    _turnManager.reset(kit::createAutoreleased<PuzzleTurnManager>());
    const bool villageVisited = StateManager::_instance && StateManager::_instance->hasVisitedVillage;
    if (_authoredLayout == AuthoredPuzzle::FIRST_VILLAGE || villageVisited) generateGolems();
    finishGeneration();
}

// The observers stay registered until the destructor removes them all.
void Puzzle::registerForNotifications() {
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(Puzzle::handleTurnStarted), Notifications::TURN_STARTED);
    center->addObserver(this, GF_OBSERVER(Puzzle::handlePhaseStarted), Notifications::PHASE_STARTED);
    center->addObserver(this, GF_OBSERVER(Puzzle::handleSpawnSplasherProjectile),
                        Notifications::SPAWN_SPLASHER_PROJECTILE);
    center->addObserver(this, GF_OBSERVER(Puzzle::handleGoalReached), Notifications::GOAL_REACHED);
    center->addObserver(this, GF_OBSERVER(Puzzle::handleEntranceReached), Notifications::ENTRANCE_REACHED);
}

void Puzzle::setupRandomChainAndTurns() {
    // With no fixed seed, the clock in whole seconds seeds one draw, and that draw becomes the
    // puzzle's seed. A given seed such as 42 skips this and starts the chain directly.
    if (_seed == RANDOM_SEED) {
        ZelbarUtilities::setSafeRandomSeed(int(ZelbarTime::nowMilliseconds() / MILLISECONDS_PER_SECOND));
        _seed = ZelbarUtilities::getSafeRandom();
    }
    // Seeding again after the draw starts the chain at its beginning, so a puzzle built later from
    // getSeed() repeats the same chain.
    ZelbarUtilities::setSafeRandomSeed(_seed);
    if (!_difficulty) {
        // Not a chain draw: a puzzle with no difficulty of its own gets some water.
        const float blue = ZelbarUtilities::randBetween(0.0f, 1.0f);
        adoptDifficulty(new PuzzleDifficulty(0, 0, blue, 0, 0, 0, 0, 0, 0));
    }
    _turnsTaken = 0;
    // An existing manager is kept. It has to be there before addMiniTutorialIfDue, which passes it
    // to the tutorial.
    if (!_popInManager) _popInManager.reset(kit::createAutoreleased<PuzzlePopInManager>());
}

bool Puzzle::showsRocksAsWalls() const {
    for (PuzzleType::Type kind : ROCKS_AS_WALLS_KINDS)
        if (kind == _kind) return true;
    return false;
}

// Releases any earlier board, then makes 9 x 7 = 63 EMPTY tiles. Both grids are indexed by column
// first, then row.
void Puzzle::createEmptyBoard() {
    releaseBoard();
    _boardNode.reset(eng::Node::create());
    const bool rocksAsWalls = showsRocksAsWalls();
    _tiles.assign(PuzzleBoard::COLUMNS, std::vector<PuzzleTile*>(PuzzleBoard::ROWS, nullptr));
    _searchGrid.assign(PuzzleBoard::COLUMNS, std::vector<ZelbarTile*>(PuzzleBoard::ROWS, nullptr));
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            const eng::Vec2 point = ZelbarUtilities::puzzlePositionToPoint({column, row});
            // The tile receives the difficulty pointer of this moment, which is why a difficulty
            // must be in place by now. The reference from new belongs to _tiles.
            auto* tile = new PuzzleTile(column, row, point, _difficulty, PuzzleTile::EMPTY, rocksAsWalls);
            _tiles[column][row] = tile;
            _searchGrid[column][row] = tile;
        }
    }
}

void Puzzle::fillBoard() {
    if (_authoredLayout != AuthoredPuzzle::RANDOM)
        PuzzleGenerator::generateAuthoredPuzzle(_authoredLayout, this);
    else
        PuzzleGenerator::generateRandomPuzzle(_difficulty, this);
}

// The default spot lies in the entrance column, outside the grid, so clearStartingSpot has nothing
// to do for it. Going through setPlayerStartSpot also marks the spot as set.
void Puzzle::initPlayerStartingSpot() {
    setPlayerStartSpot(PuzzleBoard::ENTRANCE_COLUMN, ZelbarUtilities::safeRandBetween(0, START_ROW_DRAW_MAX));
}

// Makes the start cell fit to stand on: an entrance item stays, any other item goes, and ground
// that cannot be walked on becomes EMPTY.
void Puzzle::clearStartingSpot() {
    // Outside the grid there is no tile, and getTileAt would return null.
    if (!isPositionOnGrid(_playerStartSpot)) return;
    PuzzleTile* tile = getTileAt(_playerStartSpot);
    if (tile->getItemType() != Item::Entrance) tile->clearItem();
    if (!tile->isWalkable()) tile->setType(PuzzleTile::EMPTY);
}

// Every LOCK tile on the board becomes an unlit switch, replacing whatever the list held before.
void Puzzle::recordSwitches() {
    _switches.clear();
    for (const ZelbarGridPosition& cell : getGridPositionsOfType(PuzzleTile::LOCK, _tiles))
        _switches.push_back({cell, false});
}

// A power the player has just been given, or the hint that some ground cannot be crossed.
void Puzzle::addMiniTutorialIfDue() {
    StateManager* progress = StateManager::_instance;
    if (!progress) return;
    PuzzleDifficulty* difficulty = getDifficulty();
    const bool otherColourUntried = !progress->hasUsedAnotherColorPiece;
    NewElementMiniTutorial* tutorial = nullptr;
    // At most one tutorial is chosen, red before yellow before the general hint. The red and
    // yellow flags are left as they are, so those two can return with later puzzles until
    // hasUsedAnotherColorPiece is set.
    if (progress->showRedMiniTutorial && otherColourUntried && difficulty->hasRed()) {
        // Introducing a colour also uses up the general hint, so it will not follow in a later
        // puzzle.
        progress->showCantSolveMiniTutorial = false;
        tutorial = kit::createAutoreleased<NewElementMiniTutorial>(PuzzleTile::EARTH, true, _popInManager.get());
    } else if (progress->showYellowMiniTutorial && otherColourUntried && difficulty->hasYellow()) {
        progress->showCantSolveMiniTutorial = false;
        tutorial = kit::createAutoreleased<NewElementMiniTutorial>(PuzzleTile::LIGHT, true, _popInManager.get());
    } else if (progress->showCantSolveMiniTutorial && (difficulty->hasRed() || difficulty->hasYellow())) {
        progress->showCantSolveMiniTutorial = false;
        tutorial = kit::createAutoreleased<NewElementMiniTutorial>(PuzzleTile::EARTH, false, _popInManager.get());
    }
    // When nothing was due the pointer is still null, and addComponent ignores it.
    addComponent(tutorial);
}

// Node work: the looks of every tile, then the components' own nodes.
void Puzzle::putTilesOnBoardNode() {
    for (int column = 0; column < PuzzleBoard::COLUMNS; ++column) {
        for (int row = 0; row < PuzzleBoard::ROWS; ++row) {
            PuzzleTile* tile = _tiles[column][row];
            // Lower rows get the higher base: row 0 has 21 and row 6 has 21 - 3 * 6 = 3. It is set
            // before updateTileNodeZOrder is called.
            tile->setDepthBase(BOTTOM_ROW_DEPTH - DEPTH_PER_ROW * row);
            _boardNode->addChild(tile->getNode());
            tile->createElementNode();
            tile->updateTileNodeZOrder();
            tile->createJoints(column == 0 || row == 0);
            tile->placeItemNode();
        }
    }
    for (PuzzleComponent* component : getComponents()) component->generateNodes(_boardNode.get());
}

void Puzzle::finishGeneration() {
    // Counted once everything is placed, as this is the number getHousesLost later compares with.
    _housesAtStart = numTiles(PuzzleTile::HOUSE);
    updateTileJoints();
    // The hub puts the player on the start spot.
    _playerPosition = _playerStartSpot;
}

void Puzzle::addComponent(PuzzleComponent* component) {
    if (component) _components.emplace_back(component);
}

// Builds a new list on each call, so a caller can loop over it while components are added. The
// pointers stay owned by the puzzle.
std::vector<PuzzleComponent*> Puzzle::getComponents() const {
    std::vector<PuzzleComponent*> components;
    for (const auto& component : _components) components.push_back(component.get());
    return components;
}

std::vector<PuzzleProjectile*> Puzzle::getProjectiles() const {
    std::vector<PuzzleProjectile*> projectiles;
    for (const auto& projectile : _projectiles) projectiles.push_back(projectile.get());
    return projectiles;
}

// --- plain queries of the puzzle itself ---

int Puzzle::getTurnsRemaining() { return _turnLimit - _turnsTaken; }

// Ask this before using getTurnsRemaining: without a limit, 3 turns taken would give -1 - 3 = -4
// there.
bool Puzzle::hasTurnCountdown() { return _turnLimit != NO_TURN_LIMIT; }

Item* Puzzle::getSpecialReward() { return _specialReward.get(); }

bool Puzzle::doesDifficultyMatterForXp() const {
    const int kind = int(_kind);
    const int known = int(sizeof(DIFFICULTY_MATTERS_FOR_XP) / sizeof(DIFFICULTY_MATTERS_FOR_XP[0]));
    // The kind's number is the index into the table, so kinds 0, 3, 8, 9 and 10 answer true. The
    // range check comes first and makes any kind outside the table answer false.
    return kind >= 0 && kind < known && DIFFICULTY_MATTERS_FOR_XP[kind];
}

int Puzzle::getHousesLost() const {
    // Keeps a board that began without houses apart from one that lost none: the first answers -1,
    // the second 0. With 5 at the start and 3 left the result is 2.
    if (_housesAtStart <= 0) return NO_HOUSES_AT_START;
    return _housesAtStart - numTiles(PuzzleTile::HOUSE);
}

// Before generate has made the tiles the loop has nothing to visit, so an early call has no
// effect.
void Puzzle::pause() {
    for (auto& column : _tiles)
        for (PuzzleTile* tile : column) tile->pause();
}

void Puzzle::unpause() {
    for (auto& column : _tiles)
        for (PuzzleTile* tile : column) tile->unpause();
}

// --- notification handlers: the virtual ones reach the kind's override ---

void Puzzle::handleTurnStarted(eng::Ref*) { onTurnStarted(); }
void Puzzle::handlePhaseStarted(eng::Ref*) { onPhaseStarted(); }
void Puzzle::handleGoalReached(eng::Ref*) { onGoalReached(); }
void Puzzle::handleEntranceReached(eng::Ref*) { onEntranceReached(); }
// The cast is unchecked, so whoever posts SPAWN_SPLASHER_PROJECTILE must send exactly a
// ZelbarCapsule<SplasherGolem*>.
void Puzzle::handleSpawnSplasherProjectile(eng::Ref* capsule) {
    onSpawnSplasherProjectile(static_cast<ZelbarCapsule<SplasherGolem*>*>(capsule));
}
