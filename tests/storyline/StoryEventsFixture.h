// A running game with the real story director and its 36 events: the world, the player and the
// progress flags of a new game, story screens that record what they were asked to show, and
// the scenes after them recorded by name.
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/files/FileUtils.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/SceneRegistry.h"
#include "frame/values/Element.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "hub/GameManager.h"
#include "story/GlobalPosition.h"
#include "storyline/Slideshow.h"
#include "storyline/StoryDirector.h"
#include "storyline/StoryEvents.h"
#include "storyline/StoryScreens.h"
#include "support/GameTest.h"
#include "world/Region.h"
#include "world/WorldMap.h"

namespace gftest {

// Replaces the dialogue, slideshow and scene factories with recorders that return empty scenes, so
// a test reads the order of screens as strings in shown. For story screens the observer is kept as
// well, and closeScreen tells the newest one that its screen is over. SetUp creates the director
// but no game, so newGame has to run before the helpers that reach the world, a region or the
// player, because they dereference game.
class StoryEventsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gameAssetFolders());
        AudioStatic::initSoundNow();
        GameSaves::clearSaveData();
        // A constant seed keeps whatever regions derive from it the same on each run.
        Region::setSeedSource([] { return 4242L; });
        StoryDirector::createInstance();
        // static_cast does no check at run time, so this holds only while createInstance leaves a
        // StoryDirector in _instance.
        director = static_cast<StoryDirector*>(StoryDirector::_instance);
        // The observer handed over with a story screen must be the StoryEvent that owns it: the
        // cast gives access to its list, and the position in that list becomes the index in the
        // label.
        StoryScreens::setDialogueFactory([this](Conversation* c, StoryScreenObserver* o, bool) {
            record("conversation", o, indexOf(dynamic_cast<StoryEvent*>(o)->conversations, c));
            return eng::Scene::create();
        });
        StoryScreens::setSlideshowFactory([this](Slideshow* s, StoryScreenObserver* o) {
            record("slideshow", o, indexOf(dynamic_cast<StoryEvent*>(o)->slideshows, s));
            return eng::Scene::create();
        });
        for (ZelbarEnums::SceneName name :
             {ZelbarEnums::ELEMENT_SELECTION, ZelbarEnums::MAP, ZelbarEnums::PUZZLE, ZelbarEnums::HAVEN})
            SceneRegistry::setFactory(name, [this, name] {
                // name is captured by value, so each factory keeps its own scene number after the
                // loop has moved on.
                shown.push_back("scene " + std::to_string(int(name)));
                return eng::Scene::create();
            });
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        if (game) game->release();
        game = nullptr;
        // The scene factories capture this fixture, so they are dropped before it is destroyed.
        SceneRegistry::clear();
        GameSaves::clearSaveData();
        // newGame sets this static flag, which would otherwise carry over into the next test.
        GameSaves::isNewGame = false;
        Region::setSeedSource(nullptr);
        AudioStatic::shutdown();
        GameTest::TearDown();
    }

    // The flag is set before the constructor runs, so whatever the constructor calls already sees
    // a new game. Call it once per test, since TearDown releases the one pointer kept in game.
    GameManager& newGame(Element element = Element::blue(), bool isMale = false) {
        GameSaves::isNewGame = true;
        game = new GameManager("Ada", &element, isMale);
        return *game;
    }

public:
    StoryEvent& event(StoryEvent::Name name) { return *director->getStoryEvent(name); }
    WorldMap& world() { return *game->getWorldMap(); }
    Region& region(ZelbarGridPosition key) { return *world().getRegionAtCoordinates(key); }
    StateManager& flags() { return *StateManager::_instance; }
    void putPlayerAt(ZelbarGridPosition cell) { game->setPlayerMapPosition(cell, false); }
    void goToRegion(ZelbarGridPosition key) {
        if (!(world().getCurrentRegionIndex() == key)) world().switchRegion(key);
    }
    // The story screen on show closes.
    void closeScreen() { observers.back()->onStoryScreenComplete(); }

    // Compares pointers, not contents; an item that is not in the list gives -1, which would show
    // up in the label as "conversation -1 of 4".
    template <class T>
    static int indexOf(const std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return int(i);
        return -1;
    }

    StoryDirector* director = nullptr;
    GameManager* game = nullptr;
    std::vector<std::string> shown;  // "conversation 0 of 4", "slideshow 0 of 0", "scene 1"
    // Entries are not removed when a screen closes, so closing twice without a new screen notifies
    // the same event twice. It must not be empty when closeScreen runs.
    std::vector<StoryScreenObserver*> observers;

private:
    void record(const char* what, StoryScreenObserver* o, int index) {
        shown.push_back(std::string(what) + " " + std::to_string(index) + " of " +
                        std::to_string(int(dynamic_cast<StoryEvent*>(o)->getName())));
        observers.push_back(o);
    }
};

}  // namespace gftest
