// Launching puzzles from the map (the launch table and its seed rule), story puzzles, restarts,
// generation and the timed puzzles' clock.
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/kit/Check.h"
#include "game/PlayerInventory.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/state/StateManager.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "story/StoryDirectorInterface.h"
#include "world/WorldMap.h"

namespace {

using Maker = Puzzle* (*)(int seed, PuzzleDifficulty* difficulty, WorldTile::TileType tileUnderPlayer);

// Turns a map tile, a story puzzle or a restart into the current puzzle, then prepares it for
// play. The launch routes meet in launchPuzzle(Puzzle*), which gives the puzzle access to the
// player, sets the exit reason and moves the old puzzle to _previousPuzzle. generatePuzzle is a
// separate, later step that drops the old puzzle, builds the board, places the player and resets
// the toolbox. It also saves the inventory that restartCurrentPuzzle puts back, so a puzzle has to
// be generated before it is restarted.
template <class Kind>
Puzzle* makeRandom(int seed, PuzzleDifficulty* difficulty, WorldTile::TileType) {
    // The tile type goes unused here; it is in the signature so that these makers fit the same
    // table as the shrine's.
    return new Kind(seed, difficulty);
}

// One row of the launch table. A lambda can serve as the maker only while it captures nothing,
// since Maker is a plain function pointer.
struct PuzzleLaunch {
    PuzzleType::Type type;
    Maker make;
};

// What each kind a map tile launches is made as; kinds not listed are path finding.
const PuzzleLaunch LAUNCH_TABLE[] = {
    {PuzzleType::TOWER_VORTEX, makeRandom<TowerPuzzle>},
    {PuzzleType::VILLAGE_ATTACK, makeRandom<RandomVillagePuzzle>},
    {PuzzleType::TREASURE_VAULT, makeRandom<RuinScavengePuzzle>},
    {PuzzleType::TEST, [](int, PuzzleDifficulty*, WorldTile::TileType) -> Puzzle* { return new YourVillagePuzzle(); }},
    {PuzzleType::RESCUE,
     [](int seed, PuzzleDifficulty* difficulty, WorldTile::TileType) -> Puzzle* {
         // The extra tile argument is why this kind cannot use makeRandom.
         return new RandomFishPuzzle(PuzzleTile::WATER, seed, difficulty);
     }},
    {PuzzleType::TOWER_ENTRANCE, makeRandom<TowerGateOpeningPuzzle>},
    {PuzzleType::RUIN_ESCAPE, makeRandom<EscapeRuinPuzzle>},
    {PuzzleType::GATED_RUIN_ESCAPE, makeRandom<TrappedInRuinPuzzle>},
    {PuzzleType::STORMY_PATHFINDING, makeRandom<TimedPathfindingPuzzle>},
    {PuzzleType::SHRINE,
     [](int, PuzzleDifficulty*, WorldTile::TileType shrine) -> Puzzle* { return ShrineAscentPuzzle::create(shrine); }},
};
// Stands outside the table because it is the fallback and not tied to one type.
constexpr Maker PATHFINDING_MAKER = makeRandom<MapPathfindingPuzzle>;

// A tile's seed reaches the kinds through a float: 24 significant bits survive. A seed that
// rounds up past the largest int stays at the largest int, as the phones' conversion does.
int seedThroughFloat(float seed) {
    // float(INT_MAX) is 2147483648, so a seed of 2147483600, which rounds up to that, gives
    // INT_MAX. The negated test also catches NaN, which then fails seed >= 0 and gives INT_MIN.
    // Converting such values directly would be undefined behaviour.
    if (!(seed < float(INT_MAX))) return seed >= 0 ? INT_MAX : INT_MIN;
    if (seed < float(INT_MIN)) return INT_MIN;
    // The fraction is cut off. A tile seed of 16777217 has already become 16777216 as a float, so
    // that is what the kind receives.
    return int(seed);
}

}  // namespace

Puzzle* GameManager::createPuzzle(PuzzleType::Type type, int seed, PuzzleDifficulty* difficulty) const {
    const WorldTile* tile = getCurrentMapTile();
    // Standing on no tile counts as EMPTY, so the makers get a valid type in any case.
    const WorldTile::TileType under = tile ? tile->getType() : WorldTile::EMPTY;
    Puzzle* made = nullptr;
    for (const PuzzleLaunch& launch : LAUNCH_TABLE) {
        if (launch.type != type) continue;
        made = launch.make(seed, difficulty, under);
        break;
    }
    // Covers a type with no row as well as a row whose maker returned null.
    if (!made) made = PATHFINDING_MAKER(seed, difficulty, under);
    return made;
}

void GameManager::launchPuzzleFromMap() {
    // A launch from the map starts the count again; launchStoryPuzzle leaves it alone and each
    // restart adds one.
    if (StateManager::_instance) StateManager::_instance->restartCount = 0;
    // Saved before the story is asked, so a story's custom puzzle has this backup too.
    _player->getInventory()->saveBackupInventory(PUZZLE_START_BACKUP);
    if (StoryDirectorInterface::_instance) {
        if (Puzzle* story = StoryDirectorInterface::_instance->getCustomMapPuzzle()) {
            launchPuzzle(story);
            return;
        }
    }
    const ZelbarGridPosition cell = _player->getMapPosition();
    WorldTile* tile = _worldMap->getTileAt(cell);
    GF_CHECK_RETURN(tile, "launchPuzzleFromMap off the region");
    // A scavenge on the cell wins over the puzzle that the tile's type would give.
    if (_worldMap->hasScavenge(cell)) {
        // The scavenge takes the tile's seed as it stands.
        launchPuzzle(new RandomScavengePuzzle(int(tile->getSeed()), tile->getScavengeDifficulty()));
        return;
    }
    launchPuzzle(WorldMap::getPuzzleTypeFromTile(tile), float(tile->getSeed()), tile->getPuzzleDifficulty());
}

void GameManager::launchPuzzle(PuzzleType::Type type, float seed, PuzzleDifficulty* difficulty) {
    // createPuzzle looks at the tile under the player, so the player must still stand on the
    // launching tile, above all for a shrine.
    launchPuzzle(createPuzzle(type, seedThroughFloat(seed), difficulty));
}

void GameManager::launchStoryPuzzle(Puzzle* puzzle) {
    _player->getInventory()->saveBackupInventory(PUZZLE_START_BACKUP);
    launchPuzzle(puzzle);
}

void GameManager::replacePuzzle(Puzzle* puzzle) {
    // Without this return the same puzzle would sit in both members with one reference behind it,
    // and would be released twice.
    if (puzzle == _currentPuzzle) return;
    // A previous puzzle not yet dropped by a generation goes now, so none is left behind.
    if (_previousPuzzle) _previousPuzzle->release();
    // No count changes here: the current puzzle's reference moves to _previousPuzzle, and the
    // caller's reference to the new one becomes the hub's.
    _previousPuzzle = _currentPuzzle;
    _currentPuzzle = puzzle;
}

// Takes over the caller's reference. The player sources set below look up _instance when they are
// called, so they follow a change of hub and give null when there is none.
void GameManager::launchPuzzle(Puzzle* puzzle) {
    GF_CHECK_RETURN(puzzle, "launchPuzzle without a puzzle");
    // The kinds' remarks read the game's current player when they are chosen.
    if (auto* remarks = dynamic_cast<PuzzlePlayerSource*>(puzzle))
        remarks->setPlayerSource([] { return _instance ? _instance->getPlayer() : nullptr; });
    // The tutorial's solve and retreat keep the game's current player playable.
    if (auto* tutorial = dynamic_cast<TutorialPuzzle*>(puzzle))
        tutorial->setPlayerSource([] { return _instance ? _instance->getPlayer() : nullptr; });
    exitReason = PUZZLE_OR_SCAVENGE;
    replacePuzzle(puzzle);
}

void GameManager::restartCurrentPuzzle() {
    GF_CHECK_RETURN(_currentPuzzle, "restartCurrentPuzzle without a puzzle");
    if (StateManager::_instance) ++StateManager::_instance->restartCount;
    // Spoils of the abandoned attempt are dropped, and the inventory returns to what it was when
    // this puzzle was generated.
    _player->clearCollectedPuzzleSpoils();
    _player->getInventory()->revertToBackupInventory(PUZZLE_RESTART_BACKUP);
    // The clone has to be a new object, because replacePuzzle ignores the current one.
    // generatePuzzle must still be called for it.
    Puzzle* fresh = _currentPuzzle->cloneAsNew();
    GF_CHECK_RETURN(fresh, "The puzzle cannot be restarted");
    launchPuzzle(fresh);
}

void GameManager::generatePuzzle() {
    GF_CHECK_RETURN(_currentPuzzle, "generatePuzzle without a puzzle");
    // Until this point getPreviousPuzzle still gives the puzzle that was left.
    if (_previousPuzzle) {
        _previousPuzzle->release();
        _previousPuzzle = nullptr;
    }
    // Comes before the board node, the start spot and the seed are read, since those are taken
    // from the generated puzzle.
    _currentPuzzle->generate();
    if (eng::Node* board = _currentPuzzle->getBoardNode()) {
        _player->addPlayerNodeToOtherNode(board, Player::BOARD_NODE_SCALE);
        // The player's node joins the board hidden. A puzzle without a board node leaves the node
        // where it was.
        _player->getNode()->setVisible(false);
    }
    _player->setPuzzlePosition(_currentPuzzle->getPlayerStartSpot());
    // Taken at each generation, a restarted puzzle's included, so repeated restarts return to the
    // same inventory.
    _player->getInventory()->saveBackupInventory(PUZZLE_RESTART_BACKUP);
    if (_toolbox) {
        const bool inTutorial = StateManager::_instance && StateManager::_instance->inTutorial;
        _toolbox->resetForNewPuzzle(_currentPuzzle, _player, _currentPuzzle->getSeed(), inTutorial);
    }
}

void GameManager::startTimer() {
    // The cast gives null both without a puzzle and for an untimed one, so one check covers the
    // two.
    auto* timed = dynamic_cast<TimedPuzzle*>(_currentPuzzle);
    GF_CHECK_RETURN(timed, "startTimer needs a timed puzzle");
    timed->startTimer();
}

float GameManager::getTimeLeft() const {
    auto* timed = dynamic_cast<const TimedPuzzle*>(_currentPuzzle);
    // The 0 returned here looks the same as a clock that has run out, so callers should know that
    // the puzzle is timed.
    GF_CHECK_RETURN_VALUE(timed, "getTimeLeft needs a timed puzzle", 0.0f);
    return timed->getTimeLeft();
}

bool GameManager::isPlayerAtEntrance() const {
    if (!_currentPuzzle) return false;
    const ZelbarGridPosition cell = _player->getPuzzlePosition();
    // Tested before the lookup, so getTileAt is asked only about cells on the grid.
    if (!Puzzle::isPositionOnGrid(cell)) return false;
    const PuzzleTile* tile = _currentPuzzle->getTileAt(cell);
    return tile && tile->getItemType() == Item::Entrance;
}
