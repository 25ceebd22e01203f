// The story debug screen over a blue game's story: its buttons name the active events, a tap
// completes one with its dependencies, and the way back is the map.
#include "engine/widgets/ControlButton.h"
#include "screens/StoryDebugScreen.h"
#include "storyline/StoryEventsFixture.h"

namespace gftest {
namespace {

using E = StoryEventNames;

class StoryDebugScreenTest : public StoryEventsTest {
protected:
    StoryDebugScreen& show() {
        eng::Scene* scene = StoryDebugScreen::scene();
        eng::Director::getInstance()->replaceScene(scene);
        stepFrames(2);
        screen = dynamic_cast<StoryDebugScreen*>(scene->getChildren().front());
        return *screen;
    }
    std::vector<std::string> titles() {
        std::vector<std::string> shownTitles;
        for (eng::ControlButton* button : screen->getEventButtons())
            if (button && button->isVisible())
                shownTitles.push_back(button->getTitleForState(eng::Control::State::NORMAL));
        return shownTitles;
    }
    StoryDebugScreen* screen = nullptr;
};

TEST_F(StoryDebugScreenTest, ButtonsNameTheActiveEventsAndHideTheRest) {
    newGame();
    director->activateStoryEvent(E::CROSSROADS);
    show();
    ASSERT_EQ(6u, screen->getEventButtons().size());
    for (eng::ControlButton* button : screen->getEventButtons()) ASSERT_NE(nullptr, button);
    EXPECT_EQ((std::vector<std::string>{"Kalvenor 1", "Crossroads"}), titles());
}

TEST_F(StoryDebugScreenTest, ATapCompletesTheEventWithItsDependencies) {
    newGame();
    director->activateStoryEvent(E::CROSSROADS);
    show();
    screen->completeEvent_1();
    EXPECT_EQ((std::vector<std::string>{"Kalvenor 1", "East Road", "West Road", "Hana Fight"}), titles());
    // An event also in progress leaves both lists.
    director->triggerStoryEvent(E::FRAUST_HAVEN_START_1);
    screen->completeEvent_0();
    EXPECT_FALSE(director->isStoryEventActive(E::FRAUST_HAVEN_START_1));
    EXPECT_TRUE(director->inProgressEvents.empty());
    EXPECT_EQ((std::vector<std::string>{"East Road", "West Road", "Hana Fight", "First Village Attack"}), titles());
    // A hidden button's entry is past the list: nothing happens.
    screen->completeEvent_5();
    EXPECT_EQ(4u, titles().size());
}

TEST_F(StoryDebugScreenTest, BackShowsTheMapWithoutATransition) {
    newGame();
    show();
    shown.clear();
    screen->back();
    EXPECT_EQ(std::vector<std::string>{"scene 1"}, shown);
}

}  // namespace
}  // namespace gftest
