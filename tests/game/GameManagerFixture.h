// A running game for the hub's tests: sound loaded (its journal tells which sounds started),
// the map's and the player's layouts on the search path, the region seeds fixed, a scripted
// story director, a running scene holding the map so the steps' actions tick on the frame
// clock, and a recorder of the map notifications.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Element.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "storyline/StoryDirector.h"
#include "support/GameTest.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace gftest {

// A story director whose answers the test sets, and which records what it was asked.
class ScriptedStory : public StoryDirector {
public:
    bool checkStoryTriggers(StoryTrigger::Type type) override {
        triggersChecked.push_back(type);
        return triggerMatches;
    }
    Puzzle* getCustomMapPuzzle() override { return storyPuzzle; }
    void saveStoryProgress() override { ++saves; }
    void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fade, bool) override {
        scenes.push_back(next);
        fades.push_back(fade);
    }

    bool triggerMatches = false;
    Puzzle* storyPuzzle = nullptr;
    std::vector<StoryTrigger::Type> triggersChecked;
    std::vector<ZelbarEnums::SceneName> scenes;
    std::vector<float> fades;
    int saves = 0;
};

// Counts the map notifications as they are posted.
class MapNotifications : public eng::Ref {
public:
    MapNotifications() {
        auto* center = eng::NotificationCenter::getInstance();
        center->addObserver(this, GF_OBSERVER(MapNotifications::onExit), Notifications::START_EXIT_MAP_SEQUENCE);
        center->addObserver(this, GF_OBSERVER(MapNotifications::onEnd), Notifications::PLAYER_REACHED_END_OF_MOVEMENT);
    }
    ~MapNotifications() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onExit(eng::Ref*) { ++exits; }
    void onEnd(eng::Ref*) { ++ends; }
    int exits = 0, ends = 0;
};

class GameManagerTest : public GameTest {
protected:
    static constexpr long FIXED_SEED_BASE = 4242;

    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(
            {"assets/AudioAssets", "assets/layoutResources/MapScreenResources", "assets/layoutResources/Common",
             "assets/layoutResources/Common/PlayerIcons"});
        AudioStatic::initSoundNow();
        GameSaves::isNewGame = true;
        Region::setSeedSource([] { return FIXED_SEED_BASE; });
        story = new ScriptedStory();
        StoryDirector::_instance = story;
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
        notes = new MapNotifications();
    }
    void TearDown() override {
        endGame();
        notes->release();
        GameTest::TearDown();
    }

    GameManager& newGame(Element element = Element::blue(), bool isMale = false) {
        endGame();
        GameSaves::isNewGame = true;
        game = new GameManager("Ada", &element, isMale);
        scene->addChild(game->getWorldMap()->getMapNode());
        journal().clear();
        return *game;
    }
    GameManager& loadGame() {
        endGame();
        GameSaves::isNewGame = false;
        game = new GameManager("", nullptr, false);
        scene->addChild(game->getWorldMap()->getMapNode());
        return *game;
    }
    void endGame() {
        if (!game) return;
        game->getWorldMap()->getMapNode()->removeFromParent();
        game->release();
        game = nullptr;
    }

    WorldMap& world() { return *game->getWorldMap(); }
    Player& player() { return *game->getPlayer(); }
    WorldTile* tileAt(ZelbarGridPosition cell) { return world().getTileAt(cell); }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    bool started(AudioManager::Event event) {
        return journal().contains(std::string("start ") + AudioManager::eventPath(event));
    }
    // Runs frames until the step or walk under way has ended (at most `seconds`).
    void finishMoving(float seconds = 10) {
        for (int frame = 0; frame < int(seconds * 60) && (game->isMoving() || game->isWalkingAlongPath()); ++frame) {
            stepFrames(1);
        }
    }

    // A cell of the current region whose tile matches, scanning rows then columns.
    template <class Match>
    ZelbarGridPosition findCell(Match match) {
        for (int r = 0; r < Region::SIZE; ++r) {
            for (int c = 0; c < Region::SIZE; ++c) {
                WorldTile* tile = tileAt({r, c});
                if (tile && match(tile)) return {r, c};
            }
        }
        return {-1, -1};
    }
    // Clears the ground within `radius` rows and columns of the player to empty land (the fog
    // is already lifted there) and floods the paths again.
    void openGround(int radius = 3) {
        const ZelbarGridPosition centre = player().getMapPosition();
        for (int r = centre.x - radius; r <= centre.x + radius; ++r) {
            for (int c = centre.y - radius; c <= centre.y + radius; ++c) world().changeTile({r, c}, WorldTile::EMPTY);
        }
        game->setPlayerMapPosition(centre, false);
    }
    // A walkable map neighbour of the cell in the direction, or (-1, -1).
    ZelbarGridPosition walkableNeighbour(ZelbarGridPosition cell, ZelbarEnums::directions direction) {
        const ZelbarGridPosition next = cell.getAdjacentMapPosition(direction);
        WorldTile* tile = tileAt(next);
        return tile && tile->isWalkable() ? next : ZelbarGridPosition(-1, -1);
    }

    ScriptedStory* story = nullptr;  // the director single instance (dropped by the reset)
    eng::Scene* scene = nullptr;
    MapNotifications* notes = nullptr;
    GameManager* game = nullptr;
};

}  // namespace gftest
