// A new game's map scene on the running director: the game's search paths, fixed region seeds,
// a story director that records what the map asks of it, and helpers that touch the map at a
// cell or a map point as a finger would.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "hub/GameManager.h"
#include "hub/PuzzleSidebar.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "launch/LaunchSettings.h"
#include "storyline/StoryDirector.h"
#include "support/GameTest.h"
#include "mapscene/MapScreen.h"
#include "world/Region.h"
#include "world/WorldMap.h"
#include "world/WorldTile.h"

namespace gftest {

class RecordingStory : public StoryDirector {
public:
    bool checkStoryTriggers(StoryTrigger::Type type) override {
        triggers.push_back(type);
        return false;
    }
    void triggerStoryEvent(StoryEvent::Name event) override { events.push_back(event); }
    void triggerStoryEventsThenReplaceScene(ZelbarEnums::SceneName next, float fade, bool) override {
        scenes.push_back(next);
        fades.push_back(fade);
    }
    std::string getQuestDescription() override { return questDescription; }

    std::vector<StoryTrigger::Type> triggers;
    std::vector<int> events;
    std::vector<ZelbarEnums::SceneName> scenes;
    std::vector<float> fades;
    std::string questDescription;
};

class MapScreenTest : public GameTest {
protected:
    static constexpr long FIXED_SEED_BASE = 4242;

    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
        AudioStatic::initSoundNow();
        GameSaves::isNewGame = true;
        Region::setSeedSource([] { return FIXED_SEED_BASE; });
        story = new RecordingStory();
        StoryDirector::_instance = story;
        const Element blue = Element::blue();
        hub = new GameManager("Tester", &blue, true);
    }
    void TearDown() override {
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        stepFrames(2);
        GameTest::TearDown();  // drops the hub and the story director
    }

    // Shows a new map scene for the hub, as the hub and the story director do.
    MapScreen* showMap() {
        eng::Scene* scene = MapScreen::scene(hub);
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        stepFrames(2);
        for (eng::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<MapScreen*>(child)) return screen;
        return nullptr;
    }

    WorldMap* world() const { return hub->getWorldMap(); }
    Player* player() const { return hub->getPlayer(); }
    ZelbarGridPosition playerCell() const { return player()->getMapPosition(); }

    // The screen point of a point of the map (tile points).
    eng::Vec2 screenPointOfMapPoint(const eng::Vec2& mapPoint) const {
        return world()->getMapNode()->convertToWorldSpace(mapPoint);
    }
    eng::Vec2 screenPointOfCell(const ZelbarGridPosition& cell, const eng::Vec2& offsetFromCentre = {}) const {
        const eng::Size half = ZelbarUtilities::getWorldTileHalfSize();
        return screenPointOfMapPoint(ZelbarUtilities::mapPositionToPoint(cell) + eng::Vec2(half.width, half.height) +
                                     offsetFromCentre);
    }
    // A touch at a screen point (the engine hands touches over in screen points).
    static eng::Touch* touchAt(const eng::Vec2& screenPoint) {
        auto* touch = new eng::Touch(0, screenPoint);
        touch->autorelease();
        return touch;
    }
    void tap(MapScreen* screen, const eng::Vec2& screenPoint) {
        eng::Touch* touch = touchAt(screenPoint);
        screen->handleTouchBegan(touch, nullptr);
        screen->handleTouchEnded(touch, nullptr);
    }
    // Frames until the condition holds, at most the given seconds; whether it came true.
    template <class Condition>
    bool runUntil(Condition&& condition, float seconds) {
        for (int frame = 0; frame < int(seconds * 60) + 1; ++frame) {
            if (condition()) return true;
            stepFrames(1);
        }
        return condition();
    }

    // The option buttons the sidebar shows, by name, from the lowest up.
    static std::vector<std::string> shownOptions(PuzzleSidebar* sidebar) {
        const std::pair<eng::Node*, const char*> named[] = {
            {sidebar->_quitApplicationBtn, "quit application"}, {sidebar->_muteSfxBtn, "mute sound"},
            {sidebar->_muteMusicBtn, "mute music"},             {sidebar->_debugMenuBtn, "debug menu"},
            {sidebar->_storyDebugBtn, "story debug"},           {sidebar->_quitGameBtn, "quit game"},
            {sidebar->_runAwayBtn, "run away"},                 {sidebar->_restartBtn, "restart"},
            {sidebar->_autoSetBtn, "auto-set"}};
        std::vector<std::pair<float, std::string>> shown;
        for (const auto& [button, name] : named)
            if (button && button->isVisible()) shown.push_back({button->getPositionY(), name});
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> names;
        for (const auto& entry : shown) names.push_back(entry.second);
        return names;
    }

    RecordingStory* story = nullptr;  // the single instance's, dropped by the fixture
    GameManager* hub = nullptr;       // likewise
};

}  // namespace gftest
