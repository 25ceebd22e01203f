// The credits' card sequence and its way out, and the debug menu's toggles and cheats.
#include <gtest/gtest.h>

#include "engine/widgets/ControlButton.h"
#include "game/PlayerInventory.h"
#include "game/player/DrawOptions.h"
#include "game/player/Player.h"
#include "hub/frontend/CreditsScreen.h"
#include "hub/frontend/DebugScreen.h"
#include "hub/frontend/TitleScreen.h"
#include "FrontEndTestSupport.h"

namespace gftest {
namespace {

// Both fixtures put one screen on the running scene, call its handlers directly and move time on
// by stepping frames. The credits tests follow the timed cards and the back button, and where the
// credits lead depends on whether a game is running: its map, or else the title and a new game.
// The debug test builds a hub first, since the cheats act on that hub's player, and it clears the
// static switches afterwards.
class CreditsTest : public FrontEndTest {
protected:
    CreditsScreen* open() {
        show(CreditsScreen::scene());
        return shown<CreditsScreen>();
    }
    // An ended touch is sent only if the screen claimed its beginning, so with touches off this
    // does nothing.
    static void tap(CreditsScreen* screen) {
        eng::Touch t(0, eng::Vec2(100, 100));
        if (screen->handleTouchBegan(&t, nullptr)) screen->handleTouchEnded(&t, nullptr);
    }
};

TEST_F(CreditsTest, EachCardTakesFiveSecondsAndTheLastLeavesOnItsOwn) {
    saveGame(0, "Ada");
    GameSaves::loadFromSaveSlot(0);
    // saveGame ends its own hub and leaves slotLoaded at NO_SLOT, so the slot is chosen again
    // before a hub is built. That hub is the running game the credits return to, and TearDown ends
    // it.
    GameSaves::slotLoaded = 0;
    const Element none;
    new GameManager("", &none, false);
    CreditsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getCards().size(), size_t(CreditsScreen::CARD_COUNT));
    EXPECT_TRUE(screen->getCards()[0]->isVisible());
    EXPECT_FALSE(screen->getCards()[1]->isVisible());
    // The extra 0.05 s carries the time just past the five-second mark, so the change of card does
    // not hang on frame rounding.
    stepSeconds(5.05f);
    EXPECT_FALSE(screen->getCards()[0]->isVisible());
    EXPECT_TRUE(screen->getCards()[1]->isVisible());
    EXPECT_EQ(screen->getNextCardIndex(), 2);
    // Twelve more card lengths, 60 s, run past the last card with no tap; the second after that
    // lets the next scene come in.
    stepSeconds(5.0f * 12);
    // No haven screen yet: the running game's map follows the credits.
    stepSeconds(1);
    EXPECT_EQ(shown<CreditsScreen>(), nullptr);
    EXPECT_NE(shown<MapScreen>(), nullptr);
}

TEST_F(CreditsTest, ATapShowsTheBackButtonForThreeSecondsAndOnlyThenItLeaves) {
    CreditsScreen* screen = open();
    screen->onBackBtnTapped();  // hidden: nothing
    stepSeconds(0.5f);
    EXPECT_EQ(shown<CreditsScreen>(), screen);
    // The tap shows the button and turns touches off while it is up. After 3.1 s the three seconds
    // are over, so a second tap is needed before a press on the button counts.
    tap(screen);
    EXPECT_TRUE(screen->_backBtn->isVisible());
    EXPECT_FALSE(screen->areTouchesOn());
    stepSeconds(3.1f);
    EXPECT_TRUE(screen->areTouchesOn());
    tap(screen);
    screen->onBackBtnTapped();
    stepSeconds(1);
    // With no game running the credits go back to the title, which starts a new game (the intro).
    EXPECT_EQ(shown<CreditsScreen>(), nullptr);
    // SetUp left these at false and NO_SLOT, so the new values come from the way out of the
    // credits.
    EXPECT_TRUE(GameSaves::isNewGame);
    EXPECT_EQ(GameSaves::slotLoaded, 0);
}

class DebugScreenTest : public FrontEndTest {
protected:
    // These switches are static and outlive the screen, so without the reset they would still be
    // on in the next test.
    void TearDown() override {
        DebugScreen::flightEnabled = false;
        DebugScreen::instantlyWinPuzzle = false;
        DrawOptions::taplessSet = false;
        FrontEndTest::TearDown();
    }
};

TEST_F(DebugScreenTest, TogglesGoGreenWhileOnAndItemsComeTwiceForTwoTaps) {
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = 0;
    const Element blue = Element::blue();
    auto* hub = new GameManager("Ada", &blue, true);
    show(DebugScreen::scene(hub));
    DebugScreen* screen = shown<DebugScreen>();
    ASSERT_NE(screen, nullptr);
    const auto colour = [](eng::ControlButton* b) { return b->getTitleColorForState(eng::Control::State::NORMAL); };
    EXPECT_EQ(colour(screen->_toggleFlightButton), DebugScreen::FLAG_OFF_COLOR);
    screen->toggleFlight();
    EXPECT_TRUE(DebugScreen::flightEnabled);
    EXPECT_EQ(colour(screen->_toggleFlightButton), DebugScreen::FLAG_ON_COLOR);
    screen->taplessSet();
    EXPECT_TRUE(DrawOptions::taplessSet);
    EXPECT_EQ(colour(screen->_toggleTaplessButton), DebugScreen::FLAG_ON_COLOR);
    // Two calls bring the switch back to off, and the colour has to follow it back as well.
    screen->toggleInstantWin();
    screen->toggleInstantWin();
    EXPECT_EQ(colour(screen->_toggleInstantWinButton), DebugScreen::FLAG_OFF_COLOR);
    PlayerInventory* inventory = hub->getPlayer()->getInventory();
    // Items are counted as a difference, so whatever a new player already carries does not matter.
    // The second call must add as many entries as the first.
    const size_t before = inventory->getItems().size();
    screen->addDebugItems();
    const size_t once = inventory->getItems().size() - before;
    EXPECT_GT(once, 0u);
    screen->addDebugItems();
    EXPECT_EQ(inventory->getItems().size() - before, 2 * once);
    const int endurance = hub->getPlayer()->getEndurance();
    screen->increaseEndurance();
    EXPECT_EQ(hub->getPlayer()->getEndurance(), endurance + 1);
    EXPECT_EQ(DebugScreen::debugItems().size(), 33u);
    screen->back();
    stepSeconds(0.2f);
    EXPECT_NE(shown<MapScreen>(), nullptr);
}

}  // namespace
}  // namespace gftest
