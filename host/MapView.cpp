// A new game built the way the loading screen will build one, then its map scene or a haven screen.
#include "host/MapView.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "frame/values/Element.h"
#include "game/abilities/AbilityKinds.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"
#include "hub/GameManager.h"
#include "game/save/GameSaves.h"
#include "puzzlescene/PuzzleScreen.h"
#include "storyline/StoryDirector.h"
#include "mapscene/MapScreen.h"
#include "screens/HavenScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/MeditationScreen.h"
#include "screens/ShopScreen.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace {

constexpr const char* NEW_GAME_NAME = "Wanderer";
constexpr int HOST_SLOT = 0;

GameManager* hub = nullptr;  // the creator's reference
int shownHaven = 0;          // the haven --haven opened (0: the map view shows the map)

}  // namespace

namespace {

// The hub of the game the save image holds (a new one when isNewGame is set); no scene yet.
void startHub(const std::string& name) {
    closeMapView();
    // A fresh director for each game, as the save-slot screen makes one: a loaded story block is
    // read into an empty active list, not after the last game's.
    StoryDirector::destroyInstance();
    StoryDirector::createInstance();
    const Element blue = Element::blue();
    hub = new GameManager(name, &blue, true);
    MapScreen::resetStaticVariables();
    // The in-game scenes the map leads into reach the hub through their own pointers.
    PuzzleScreen::_manager = hub;
    MapScreen::_manager = hub;
    HavenScreen::_manager = hub;
    LibraryScreen::_manager = hub;
    MeditationScreen::_manager = hub;
}

// The same, on its map.
void showHubMap(const std::string& name) {
    startHub(name);
    eng::Director::getInstance()->replaceScene(MapScreen::scene(hub));
}

}  // namespace

bool showNewGameMap() {
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = HOST_SLOT;
    shownHaven = 0;
    showHubMap(NEW_GAME_NAME);
    eng::log("Host: a new game's map is shown");
    return true;
}

// A haven of the game's region is entered as from its tile (the map after it steps off it);
// one elsewhere is shown as it is, and the map after it is the start.
void enterHaven(int type) {
    WorldMap* world = hub->getWorldMap();
    const auto haven = WorldTile::HavenTypes(type);
    world->setCurrentHavenType(haven);
    Region* region = world->getCurrentRegionObject();
    if (region && region->containsHaven(haven)) {
        world->setCurrentHavenPos(region->getHavenPos(haven));
        hub->setPlayerMapPosition(region->getHavenPos(haven), true);
        hub->exitReason = GameManager::HAVEN;
    } else {
        eng::log("Host: haven %d is not in the game's region; the map after it is the start", type);
    }
}

void openHaven(int type) {
    enterHaven(type);
    eng::Director::getInstance()->replaceScene(HavenScreen::scene(hub));
    eng::log("Host: the haven screen of haven %d is shown", type);
}

bool showNewGameHaven(int type) {
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = HOST_SLOT;
    startHub(NEW_GAME_NAME);
    shownHaven = type;
    openHaven(type);
    return true;
}

namespace {

// Nothing in a game makes an ability, so the library's shelf would be empty: for a look at it,
// the host's game holds every kind, each offered as its words would allow once a game got there.
void stockTheAbilities(GameManager* game) {
    PlayerAbilities* abilities = game->getPlayer() ? game->getPlayer()->getAbilities() : nullptr;
    if (!abilities) return;
    for (int type = 0; type < Ability::TYPE_COUNT; ++type) {
        Ability* ability = AbilityKinds::make(Ability::TYPE(type), false);
        ability->makeAvailableForPurchase();
        abilities->addAbility(ability);
    }
    eng::log("Host: the player's ability set holds all %d kinds, each offered", Ability::TYPE_COUNT);
}

struct HavenRoomView {
    const char* name;
    eng::Scene* (*scene)(GameManager*);
    void (*prepare)(GameManager*);  // or null
};
const HavenRoomView HAVEN_ROOMS[] = {
    {"library", &LibraryScreen::scene, &stockTheAbilities},
    {"meditation", &MeditationScreen::scene, nullptr},
};

}  // namespace

bool isHavenRoomName(const std::string& room) {
    for (const HavenRoomView& view : HAVEN_ROOMS)
        if (room == view.name) return true;
    return false;
}

bool showNewGameRoom(const std::string& room, int type) {
    for (const HavenRoomView& view : HAVEN_ROOMS) {
        if (room != view.name) continue;
        GameSaves::isNewGame = true;
        GameSaves::slotLoaded = HOST_SLOT;
        startHub(NEW_GAME_NAME);
        enterHaven(type);
        // As the haven's screen would on the way in.
        hub->visitHaven(WorldTile::HavenTypes(type));
        if (view.prepare) view.prepare(hub);
        eng::Director::getInstance()->replaceScene(view.scene(hub));
        eng::log("Host: the %s of haven %d is shown", room.c_str(), type);
        return true;
    }
    return false;
}

void showLoadedGameMap() {
    GameSaves::isNewGame = false;
    if (shownHaven) {
        startHub("");
        eng::log("Host: the game loaded from slot %d enters haven %d", GameSaves::slotLoaded, shownHaven);
        openHaven(shownHaven);
        return;
    }
    showHubMap("");
    eng::log("Host: the map of the game loaded from slot %d is shown", GameSaves::slotLoaded);
}

bool isMapGameRunning() { return hub != nullptr; }

bool saveMapGame(int slot) { return saveGameInto(hub, slot); }

bool saveGameInto(GameManager* game, int slot) {
    if (!game) return false;
    const int inUse = GameSaves::slotLoaded;
    GameSaves::slotLoaded = slot;
    if (game->updateAllSaveData(true)) return true;
    GameSaves::slotLoaded = inUse;
    return false;
}

void closeMapView() {
    if (!hub) return;
    // The game's screens leave the stage while the hub they read is still there.
    if (eng::Scene* running = eng::Director::getInstance()->getRunningScene()) running->removeAllChildren();
    PuzzleScreen::_manager = nullptr;
    MapScreen::_manager = nullptr;
    HavenScreen::_manager = nullptr;
    ShopScreen::_manager = nullptr;
    LibraryScreen::_manager = nullptr;
    MeditationScreen::_manager = nullptr;
    if (GameManager::_instance == hub) GameManager::resetInstance();
    hub = nullptr;
}
