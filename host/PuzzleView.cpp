// The --puzzle view: a fresh game's hub with one launched puzzle, shown in the puzzle scene.
#include "host/PuzzleView.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "engine/Engine.h"
#include "frame/values/Element.h"
#include "hub/GameManager.h"
#include "game/player/BluePlayer.h"
#include "game/PlayerInventory.h"
#include "game/items/ItemGenerator.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "game/state/StateManager.h"
#include "game/save/GameSaves.h"
#include "host/BoardView.h"
#include "host/MapView.h"
#include "host/NumberText.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "puzzlescene/PuzzleScreen.h"
#include "world/Region.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"
#include "storyline/StoryDirector.h"

namespace {

constexpr const char* PLAYER_NAME = "Ash";
// A new player has no endurance until the tutorial; the shown puzzle gets a few pieces to play.
constexpr int SHOWN_ENDURANCE = 6;
constexpr int SHOWN_KNOWLEDGE = 2;
constexpr int SHOWN_LEVEL = 1;
// And a few items to try from the sidebar's items tab (two potions share a slot).
constexpr Item::ItemType SHOWN_ITEMS[] = {Item::EndurancePotion, Item::EndurancePotion, Item::LiquidLuck,
                                          Item::CelerityPotion,  Item::TeleportationCrystal, Item::StunCrystal,
                                          Item::BeamScroll};

// The map kinds come with their Eidolons, as they do once the player has seen a village; the
// path-finding kinds keep the board a new game shows.
struct KindName {
    const char* name;
    PuzzleTypes::Type kind;
    bool creatures;
};
constexpr KindName KIND_NAMES[] = {
    {"pathfinding", PuzzleTypes::PATHFINDING, false},
    {"vortex", PuzzleTypes::TOWER_VORTEX, true},
    {"spire", PuzzleTypes::TOWER_VORTEX, true},
    {"village", PuzzleTypes::VILLAGE_ATTACK, true},
    {"vault", PuzzleTypes::TREASURE_VAULT, true},
    {"scavenge", PuzzleTypes::SCAVENGE, true},
    {"fish", PuzzleTypes::RESCUE, true},
    {"spire-gate", PuzzleTypes::TOWER_ENTRANCE, true},
    {"escape", PuzzleTypes::RUIN_ESCAPE, true},
    {"trapped", PuzzleTypes::GATED_RUIN_ESCAPE, true},
    {"stormy", PuzzleTypes::STORMY_PATHFINDING, false},
};
constexpr const char* KIND_LIST =
    "pathfinding, vortex or spire, village, vault, scavenge, fish, spire-gate, escape, trapped, stormy";
constexpr int LAST_KIND = PuzzleTypes::SHRINE;

std::unique_ptr<PuzzleDifficulty> shownDifficulty;

bool parseKind(const std::string& text, PuzzleTypes::Type& kind) {
    for (const KindName& entry : KIND_NAMES) {
        if (text == entry.name) {
            kind = entry.kind;
            return true;
        }
    }
    int number = 0;
    if (!parseWholeNumber(text, 0, LAST_KIND, number)) return false;
    kind = PuzzleTypes::Type(number);
    return true;
}

bool comesWithCreatures(PuzzleTypes::Type kind) {
    for (const KindName& entry : KIND_NAMES)
        if (entry.kind == kind) return entry.creatures;
    return false;
}

}  // namespace

bool parsePuzzleRequest(const std::string& text, PuzzleRequest& out, std::string& error) {
    out = PuzzleRequest();
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    const std::string seed = first == std::string::npos ? "" : text.substr(first + 1, second - first - 1);
    if (first == std::string::npos || !parseKind(text.substr(0, first), out.kind) ||
        !parseWholeNumber(seed, 0, INT_MAX, out.seed)) {
        error = "--puzzle wants KIND:SEED[:DIFFICULTY] (KIND " + std::string(KIND_LIST) + " or 0.." +
                std::to_string(LAST_KIND) + ", SEED 0 or more), got \"" + text + "\"";
        return false;
    }
    if (second != std::string::npos) out.difficulty = text.substr(second + 1);
    const std::string difficulty = out.difficulty.empty() ? BoardRequest::DEFAULT_DIFFICULTY : out.difficulty;
    std::unique_ptr<PuzzleDifficulty> check(PuzzleDifficulty::makeDifficultyFromString(difficulty));
    if (!check) {
        error = "--puzzle wants a difficulty like " + std::string(BoardRequest::DEFAULT_DIFFICULTY) + ", got \"" +
                out.difficulty + "\"";
        return false;
    }
    return true;
}

namespace {

// A fresh blue game's hub without a world (the puzzle needs none, and building one takes
// long), in the tutorial or not.
GameManager* makeShownHub(bool inTutorial) {
    GameSaves::isNewGame = true;
    StoryDirector::createInstance();
    Element blue = Element::blue();
    StateManager::createInstance(&blue);
    StateManager::_instance->inTutorial = inTutorial;
    auto* player = new BluePlayer(PLAYER_NAME, true, SHOWN_ENDURANCE, SHOWN_KNOWLEDGE, SHOWN_LEVEL);
    player->getUnlockedPowers().addElement(false, false, true);
    auto* toolbox = new TetrisToolbox(nullptr, player->getAbilities(), player->getUnlockedPowers(), blue,
                                      player->getInventory());
    return new GameManager(player, toolbox, nullptr);
}

void showOnHub(GameManager* hub) { eng::Director::getInstance()->replaceScene(PuzzleScreen::scene(hub)); }

// --- from a map tile of the --map game ---

struct MapTileFor {
    PuzzleTypes::Type kind;
    WorldTile::TileType tile;
    bool towerOpen;
};
// The map tile that launches each kind; a ruin's kind comes from its seed, a scavenge from a
// solved tile that holds one. The path-finding kinds come from an elemental tile (which of the
// two is the tile's own draw).
constexpr MapTileFor MAP_TILES[] = {
    {PuzzleTypes::TOWER_VORTEX, WorldTile::TOWER, true},      {PuzzleTypes::TOWER_ENTRANCE, WorldTile::TOWER, false},
    {PuzzleTypes::VILLAGE_ATTACK, WorldTile::VILLAGE, false}, {PuzzleTypes::RESCUE, WorldTile::CREATURE, false},
    {PuzzleTypes::TREASURE_VAULT, WorldTile::RUIN, false},    {PuzzleTypes::RUIN_ESCAPE, WorldTile::RUIN, false},
    {PuzzleTypes::GATED_RUIN_ESCAPE, WorldTile::RUIN, false}, {PuzzleTypes::TEST, WorldTile::TEST, false},
};

// The cell of the map game's region nearest the player whose tile, made a `type` tile, launches
// `kind` (only a ruin's seed can say no); the player's own cell when none does.
ZelbarGridPosition launchingCell(GameManager* hub, WorldTile::TileType type, PuzzleTypes::Type kind) {
    const ZelbarGridPosition here = hub->getPlayer()->getMapPosition();
    if (type != WorldTile::RUIN) return here;
    Region* region = hub->getWorldMap()->getCurrentRegionObject();
    ZelbarGridPosition best = here;
    int bestDistance = -1;
    for (int row = 0; region && row < Region::SIZE; ++row) {
        for (int column = 0; column < Region::SIZE; ++column) {
            WorldTile* tile = region->getTileAt(row, column);
            // Only ordinary ground becomes the ruin: no haven, village or landmark is lost.
            if (!tile || (tile->getType() != WorldTile::EMPTY && tile->getType() != WorldTile::ELEMENTAL)) continue;
            const WorldTile::TileType was = tile->getType();
            tile->changeTile(WorldTile::RUIN);
            const bool fits = WorldMap::getPuzzleTypeFromTile(tile) == kind;
            tile->changeTile(was);
            const int distance = std::abs(row - here.x) + std::abs(column - here.y);
            if (fits && (bestDistance < 0 || distance < bestDistance)) {
                best = {row, column};
                bestDistance = distance;
            }
        }
    }
    return best;
}

// On the --map game: a tile that launches the kind (the player's, or the nearest ruin of its
// kind), the player on it, and the hub's launch from the map as the map's exit does it.
void showPuzzleFromMapTile(const PuzzleRequest& request, PuzzleDifficulty* difficulty) {
    GameManager* hub = GameManager::_instance;
    WorldMap* world = hub ? hub->getWorldMap() : nullptr;
    if (!world) return;
    WorldTile::TileType type = WorldTile::ELEMENTAL;
    bool towerOpen = false;
    for (const MapTileFor& entry : MAP_TILES)
        if (entry.kind == request.kind) {
            type = entry.tile;
            towerOpen = entry.towerOpen;
        }
    const ZelbarGridPosition cell = launchingCell(hub, type, request.kind);
    hub->setPlayerMapPosition(cell, true);
    WorldTile* tile = world->getTileAt(cell);
    tile->changeTile(type);
    if (towerOpen) tile->openTower();
    if (request.kind == PuzzleTypes::SCAVENGE) {
        tile->setSolved(true);
        tile->setScavengeDifficulty(difficulty->clone());
    }
    tile->setPuzzleDifficulty(difficulty->clone());
    StateManager::_instance->inTutorial = false;
    StateManager::_instance->hasVisitedVillage = request.visitedVillage || comesWithCreatures(request.kind);
    hub->getPlayer()->setEndurance(SHOWN_ENDURANCE);
    eng::log("Host: the %s tile at %s (seed %u) launches its puzzle", WorldTile::tileTypeName(type).c_str(),
             cell.toString().c_str(), tile->getSeed());
    hub->launchPuzzleFromMap();
    eng::Director::getInstance()->replaceScene(PuzzleScreen::scene(hub));
}

}  // namespace

void showPuzzle(const PuzzleRequest& request) {
    if (isMapGameRunning()) {
        const std::string text = request.difficulty.empty() ? BoardRequest::DEFAULT_DIFFICULTY : request.difficulty;
        std::unique_ptr<PuzzleDifficulty> difficulty(PuzzleDifficulty::makeDifficultyFromString(text));
        if (difficulty) showPuzzleFromMapTile(request, difficulty.get());
        return;
    }
    releaseShownPuzzle();
    const std::string difficulty = request.difficulty.empty() ? BoardRequest::DEFAULT_DIFFICULTY : request.difficulty;
    shownDifficulty.reset(PuzzleDifficulty::makeDifficultyFromString(difficulty));
    if (!shownDifficulty) {
        eng::log("Cannot show puzzle: the difficulty %s cannot be read", difficulty.c_str());
        return;
    }
    // A puzzle of its own, outside the tutorial that a new game begins with.
    GameManager* hub = makeShownHub(false);
    StateManager::_instance->hasVisitedVillage = request.visitedVillage || comesWithCreatures(request.kind);
    for (Item::ItemType type : SHOWN_ITEMS)
        hub->getPlayer()->getInventory()->addItemToInventory(ItemGenerator::getItemFromType(type, 0));
    // A scavenge is what a map tile holding one launches, whatever the tile's own kind.
    if (request.kind == PuzzleTypes::SCAVENGE)
        hub->launchPuzzle(new RandomScavengePuzzle(request.seed, shownDifficulty.get()));
    else
        hub->launchPuzzle(request.kind, float(request.seed), shownDifficulty.get());
    showOnHub(hub);
}

bool parseTutorialBoard(const std::string& text, int& board, std::string& error) {
    if (parseWholeNumber(text, AuthoredPuzzle::BLUE_TUTORIAL_1, AuthoredPuzzle::BLUE_TUTORIAL_6, board)) return true;
    error = "--tutorial wants a board 1..6, got \"" + text + "\"";
    return false;
}

void showTutorialBoard(int board) {
    releaseShownPuzzle();
    GameManager* hub = makeShownHub(true);
    StateManager* state = StateManager::_instance;
    for (int skipped = AuthoredPuzzle::BLUE_TUTORIAL_1; skipped < board && !state->tutorialStack.empty(); ++skipped)
        state->getNextTutorialType();
    auto* puzzle = new TutorialPuzzle();
    puzzle->setPlayerSource([] { return GameManager::_instance ? GameManager::_instance->getPlayer() : nullptr; });
    hub->launchPuzzle(puzzle);
    showOnHub(hub);
}

bool parseShrineRequest(const std::string& text, ShrineRequest& out, std::string& error) {
    const size_t colon = text.find(':');
    if (colon != std::string::npos &&
        parseWholeNumber(text.substr(0, colon), WorldTile::SHRINE_BLUE_RED, WorldTile::SHRINE_RED_YELLOW, out.shrine) &&
        parseWholeNumber(text.substr(colon + 1), 0, ShrineBoards::FLOORS, out.floor))
        return true;
    error = "--shrine wants T:F (T a shrine tile type 10, 11 or 12, F a floor 0..3), got \"" + text + "\"";
    return false;
}

void showShrineFloor(const ShrineRequest& request) {
    releaseShownPuzzle();
    GameManager* hub = makeShownHub(false);
    const auto shrine = WorldTile::TileType(request.shrine);
    StateManager* state = StateManager::_instance;
    for (int floor = 0; floor < request.floor; ++floor) state->incrementShrineFloor(shrine);
    Puzzle* puzzle = ShrineAscentPuzzle::create(shrine);
    if (!puzzle) return;
    hub->launchPuzzle(puzzle);
    showOnHub(hub);
}

void releaseShownPuzzle() {
    if (!GameManager::_instance) return;
    // The screens use the hub as they leave (a scene on its way out of a fade too): they go first.
    eng::Director::getInstance()->reset();
    GameManager::resetInstance();
    StateManager::resetInstance();
    StoryDirector::destroyInstance();
    shownDifficulty.reset();
}
