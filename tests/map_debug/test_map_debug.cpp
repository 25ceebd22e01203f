// The game built with the map's debug switch on: the map's options offer the debug menu and
// the story debug screen, and the story debug screen moves a new game's story on from there
// and leads back to the map.
#include <gtest/gtest.h>

#include "engine/widgets/ControlButton.h"
#include "frame/values/Notifications.h"
#include "hub/frontend/DebugScreen.h"
#include "launch/AppDelegate.h"
#include "screens/StoryDebugScreen.h"
#include "tests/world/MapScreenTestSupport.h"
#include "world/MapBuildSwitches.h"

namespace gftest {
namespace {

class MapDebugTest : public MapScreenTest {
protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        MapScreen::registerScene();
        StoryDebugScreen::registerScene();
    }
    // The map with its options tab open, the welcome closed.
    PuzzleSidebar* mapOptions() {
        MapScreen* screen = showMap();
        eng::NotificationCenter::getInstance()->postNotification(Notifications::CLOSED_GENERIC_POPUP);
        stepSeconds(0.5f);
        PuzzleSidebar* sidebar = screen ? screen->getSidebar() : nullptr;
        if (sidebar) sidebar->switchToTab(ZelbarEnums::TAB_OPTIONS);
        stepSeconds(0.5f);
        return sidebar;
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    // A finger on the node's centre and off again, through the engine's touch dispatch.
    static void tapOn(eng::Node* node) {
        const eng::Vec2 at = centreOf(node);
        eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();
        touches->touchBegan(2, at);
        stepFrames(1);
        touches->touchEnded(2, at);
        stepFrames(2);
    }
    template <class Screen>
    static Screen* running() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        if (auto* screen = dynamic_cast<Screen*>(scene)) return screen;
        for (eng::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
        return nullptr;
    }
    static std::vector<std::string> titles(StoryDebugScreen* screen) {
        std::vector<std::string> shown;
        for (eng::ControlButton* button : screen->getEventButtons())
            if (button && button->isVisible()) shown.push_back(button->getTitleForState(eng::Control::State::NORMAL));
        return shown;
    }
};

TEST_F(MapDebugTest, TheSwitchIsOnForEveryReader) {
    EXPECT_TRUE(MapBuildSwitches::MAP_DEBUG);
    EXPECT_TRUE(AppDelegate::MAP_DEBUG);
}

// In map mode the two debug buttons come last, above the ways out, each 50 points higher.
TEST_F(MapDebugTest, TheMapsOptionsShowBothDebugButtonsAboveTheWaysOut) {
    PuzzleSidebar* sidebar = mapOptions();
    ASSERT_NE(sidebar, nullptr);
    EXPECT_EQ((std::vector<std::string>{"mute sound", "mute music", "quit game", "quit application", "debug menu",
                                        "story debug"}),
              shownOptions(sidebar));
    EXPECT_FLOAT_EQ(sidebar->_storyDebugBtn->getPositionY() - sidebar->_debugMenuBtn->getPositionY(), 50);
    EXPECT_FLOAT_EQ(sidebar->_debugMenuBtn->getPositionY() - sidebar->_quitApplicationBtn->getPositionY(), 50);
}

// The road a developer takes: options, story debug, a tap on the first event (a new game's
// "Kalvenor 1"), which completes it and shows what it activated, then back to the map.
TEST_F(MapDebugTest, TheStoryDebugButtonOpensTheScreenThatMovesTheStoryOn) {
    PuzzleSidebar* sidebar = mapOptions();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_EQ(story->activeEvents, (std::vector<StoryEvent::Name>{StoryEvent::FRAUST_HAVEN_START_1}));
    tapOn(sidebar->_storyDebugBtn);
    stepFrames(2);
    StoryDebugScreen* debug = running<StoryDebugScreen>();
    ASSERT_NE(debug, nullptr) << "the story debug screen replaced the map at once";
    EXPECT_EQ(titles(debug), std::vector<std::string>{"Kalvenor 1"});
    tapOn(debug->getEventButtons().front());
    EXPECT_EQ(story->activeEvents, (std::vector<StoryEvent::Name>{StoryEvent::FIRST_VILLAGE_ATTACK}));
    EXPECT_EQ(titles(debug), std::vector<std::string>{"First Village Attack"});
    debug->back();
    stepFrames(2);
    EXPECT_NE(running<MapScreen>(), nullptr) << "back leads to the map";
    EXPECT_EQ(running<StoryDebugScreen>(), nullptr);
}

TEST_F(MapDebugTest, TheDebugMenuButtonOpensTheDebugScreen) {
    PuzzleSidebar* sidebar = mapOptions();
    ASSERT_NE(sidebar, nullptr);
    tapOn(sidebar->_debugMenuBtn);
    stepFrames(2);
    EXPECT_NE(running<DebugScreen>(), nullptr);
}

}  // namespace
}  // namespace gftest
