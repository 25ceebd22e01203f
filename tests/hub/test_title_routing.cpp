// The title's routing over the slot files, and the save-slot screen's taps.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/player/Player.h"
#include "game/save/FileOperation.h"

#include "hub/frontend/SaveSlotScreen.h"
#include "hub/frontend/TitleScreen.h"
#include "screens/HavenScreen.h"
#include "FrontEndTestSupport.h"

namespace gftest {
namespace {

using Route = TitleScreen::Route;

// Sets up slot files, shows the title or the save-slot screen and checks which screen, popup and
// loaded slot follow. Routing cases give the files and the expected route as data; the slot
// screen's tests tap a card, answer the popups and step time until the next scene is up. Slots
// count from 0 in GameSaves and from 1 in button names and messages, so slot 1 is the card "Slot
// 2". A saved file and a running game are separate things: the second also needs a GameManager.
struct RoutingCase {
    // Also becomes the test's name once other characters are turned into underscores, so two cases
    // must not end up with the same text.
    const char* what;
    std::vector<int> saved;  // slots saved, in order (the last one saved is the recorded one)
    int erased;              // a slot erased afterwards (-1 none)
    bool forced;
    Route route;
    // Is -1 for the cases that end on the save slots, where nothing has been picked yet.
    int slotLoaded;          // after the title routed
};

class TitleRoutingTest : public FrontEndTest, public ::testing::WithParamInterface<RoutingCase> {};

// Each case runs the real title: the sound is ready, so its first frame routes.
TEST_P(TitleRoutingTest, TheTitleRoutesByTheSlotFiles) {
    const RoutingCase& c = GetParam();
    for (int slot : c.saved) saveGame(slot, "Ada");
    if (c.erased >= 0) GameSaves::deleteSaveSlot(c.erased);
    // Asked before the title is shown, while the files alone decide; the real title must then
    // arrive at the same route.
    EXPECT_EQ(TitleScreen::chooseRoute(c.forced), c.route);
    show(TitleScreen::scene(c.forced, false));
    stepSeconds(3);
    // Checked before the intro is passed, so the slot has to be set by the routing itself.
    EXPECT_EQ(GameSaves::slotLoaded, c.slotLoaded);
    switch (c.route) {
        case Route::SAVE_SLOTS: EXPECT_NE(shown<SaveSlotScreen>(), nullptr); break;
        case Route::LOAD_LAST_SLOT:
            EXPECT_NE(shown<LoadingScreen>(), nullptr);
            EXPECT_EQ(LoadingScreen::_mode, LoadingScreen::LOAD_SAVED_GAME);
            EXPECT_FALSE(GameSaves::isNewGame);
            break;
        case Route::NEW_GAME:
            passStoryScreens();  // the intro
            EXPECT_NE(shown<ElementSelectionScreen>(), nullptr);
            EXPECT_TRUE(GameSaves::isNewGame);
            break;
    }
}

// One saved slot is loaded straight away, while two lead to the choice. With 0 and 2 saved and 2
// erased, one file is left but it is not the recorded one, so the player is asked instead of being
// sent to slot 0. With no file left, or when forced, a new game starts in slot 0.
INSTANTIATE_TEST_SUITE_P(
    Routes, TitleRoutingTest,
    ::testing::Values(RoutingCase{"no file", {}, -1, false, Route::NEW_GAME, 0},
                      RoutingCase{"one slot", {1}, -1, false, Route::LOAD_LAST_SLOT, 1},
                      RoutingCase{"two slots", {0, 2}, -1, false, Route::SAVE_SLOTS, -1},
                      RoutingCase{"last slot erased, one left", {0, 2}, 2, false, Route::SAVE_SLOTS, -1},
                      RoutingCase{"last slot erased, none left", {2}, 2, false, Route::NEW_GAME, 0},
                      RoutingCase{"forced new game", {0, 1}, -1, true, Route::NEW_GAME, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "no file" becomes
        // "no_file". The cast is needed because isalnum is undefined for a negative char.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// --- the save-slot screen ---

class SaveSlotScreenTest : public FrontEndTest {
protected:
    // A running game in the slot, as the map leaves it when the player quits.
    void runGameIn(int slot) {
        // Save, load and mark the slot as loaded, then build the manager, which needs the loaded
        // data in place.
        saveGame(slot, "Runner");
        GameSaves::loadFromSaveSlot(slot);
        GameSaves::slotLoaded = slot;
        const Element none;
        // The pointer is not kept: the tests reach the game through GameManager::_instance, and
        // loading another slot clears that.
        new GameManager("", &none, false);
    }
    SaveSlotScreen* openSlots() {
        show(SaveSlotScreen::scene());
        stepSeconds(1);
        return shown<SaveSlotScreen>();
    }
};

TEST_F(SaveSlotScreenTest, ASavedSlotShowsItsCardAndAnEmptyOneItsEmptyLabel) {
    saveGame(1, "Ada", false);
    SaveSlotScreen* screen = openSlots();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->_slotBtn1Empty->isVisible());
    EXPECT_TRUE(screen->_emptyLbl1->isVisible());
    EXPECT_FALSE(screen->_slot1Description->isVisible());
    EXPECT_TRUE(screen->_slotBtn2Blue->isVisible());
    EXPECT_FALSE(screen->_slotBtn2Empty->isVisible());
    EXPECT_TRUE(screen->_slotEraseBtn2->isVisible());
    // The description's first child holds name, level and portraits in this order. The static
    // casts check nothing, so a change in the card's layout has to be followed here.
    eng::Node* content = screen->_slot2Description->getChildren()[0];
    EXPECT_EQ(static_cast<eng::LabelTTF*>(content->getChildren()[0])->getString(), "Ada");
    EXPECT_EQ(static_cast<eng::LabelTTF*>(content->getChildren()[1])->getString(), "Lvl. 1");
    EXPECT_EQ(content->getChildren()[2]->getChildren().size(), 1u);  // the player's portrait alone
}

TEST_F(SaveSlotScreenTest, PortraitsPutTheCompanionsUnderThePlayer) {
    // The second entry picks the player's portrait, 1 for Noah and 0 for Freya, and the last two
    // entries add companions. The player comes last in the list, so that portrait is drawn over
    // the others.
    EXPECT_EQ(SaveSlotScreen::portraitsFor({"A", "1", "3", "0", "0"}),
              (std::vector<std::string>{"notification-button_noah.png"}));
    EXPECT_EQ(SaveSlotScreen::portraitsFor({"A", "0", "3", "1", "1"}),
              (std::vector<std::string>{"notification-button_hana.png", "notification-button_bukki.png",
                                        "notification-button_freya.png"}));
}

TEST_F(SaveSlotScreenTest, TappingASavedSlotAsksThenLoadsIt) {
    saveGame(1, "Ada");
    SaveSlotScreen* screen = openSlots();
    screen->onSlot2BtnTapped();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Load game from Slot 2?");
    answer(true);
    stepSeconds(1);
    EXPECT_NE(shown<LoadingScreen>(), nullptr);
    EXPECT_EQ(LoadingScreen::_mode, LoadingScreen::LOAD_SAVED_GAME);
    EXPECT_EQ(GameSaves::slotLoaded, 1);
    EXPECT_FALSE(GameSaves::isNewGame);
}

TEST_F(SaveSlotScreenTest, TappingAnEmptySlotStartsANewGameThereAfterTheQuestion) {
    SaveSlotScreen* screen = openSlots();
    screen->onSlot3BtnTapped();
    EXPECT_EQ(popup()->getMessage(), "Create new game at Slot 3?");
    // Answering no leaves the slot screen in place, so the same pointer can be tapped again for
    // the second question.
    answer(false);
    EXPECT_NE(shown<SaveSlotScreen>(), nullptr);
    screen->onSlot3BtnTapped();
    answer(true);
    stepSeconds(2);
    passStoryScreens();  // the intro
    EXPECT_NE(shown<ElementSelectionScreen>(), nullptr);
    EXPECT_EQ(GameSaves::slotLoaded, 2);
    EXPECT_TRUE(GameSaves::isNewGame);
}

TEST_F(SaveSlotScreenTest, BackIsHiddenAndDoesNothingWithoutARunningGame) {
    saveGame(0, "Ada");
    SaveSlotScreen* screen = openSlots();
    EXPECT_FALSE(screen->_backBtn->isVisible());
    // The handler is called directly although the button is hidden, so it has to check for a
    // running game itself; the saved slot is not enough.
    screen->onBackBtnTapped();
    stepSeconds(1);
    EXPECT_EQ(shown<SaveSlotScreen>(), screen);
}

TEST_F(SaveSlotScreenTest, BackAndTheRunningSlotReturnToTheRunningGamesMap) {
    runGameIn(0);
    SaveSlotScreen* screen = openSlots();
    EXPECT_TRUE(screen->_backBtn->isVisible());
    screen->onSlot1BtnTapped();
    EXPECT_EQ(popup(), nullptr) << "the running game's slot asks nothing";
    stepSeconds(1);
    EXPECT_NE(shown<MapScreen>(), nullptr);
    // The map uses the manager that was already running, so returning neither loads the slot again
    // nor builds a second game.
    EXPECT_EQ(MapScreen::_manager, GameManager::_instance);
}

TEST_F(SaveSlotScreenTest, ErasingTheRunningSlotDetachesTheGameFromIt) {
    // Saved before the running game so that slot 0 is the last one saved and becomes the recorded
    // slot, which the assertion below confirms.
    saveGame(1, "Other");
    runGameIn(0);
    ASSERT_EQ(GameSaves::getRecordedLastSlot(), 0);
    SaveSlotScreen* screen = openSlots();
    screen->onSlotEraseBtn1Tapped();
    EXPECT_EQ(popup()->getMessage(), "Erase this Save Slot?");
    answer(true);
    // The second question replaces the first within the answer, with no time stepped. The file is
    // gone only after both are answered with yes.
    EXPECT_EQ(popup()->getMessage(), "Are you sure? This cannot be undone.");
    answer(true);
    EXPECT_FALSE(GameSaves::doesSaveSlotExist(0));
    EXPECT_TRUE(GameSaves::doesSaveSlotExist(1));
    EXPECT_EQ(GameSaves::slotLoaded, GameSaves::NO_SLOT);
    // The record is cleared, not moved to slot 1, although that one still exists.
    EXPECT_EQ(GameSaves::getRecordedLastSlot(), GameSaves::NO_SLOT);
    EXPECT_TRUE(screen->_slotBtn1Empty->isVisible());
    // No way back, and the slot now offers a new game.
    screen->onBackBtnTapped();
    stepSeconds(1);
    EXPECT_EQ(shown<SaveSlotScreen>(), screen);
    screen->onSlot1BtnTapped();
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Create new game at Slot 1?");
    // The title no longer goes to the erased slot.
    EXPECT_EQ(TitleScreen::chooseRoute(false), TitleScreen::Route::SAVE_SLOTS);
}

TEST_F(SaveSlotScreenTest, LoadingAnotherSlotEndsTheRunningGame) {
    saveGame(1, "Other");
    runGameIn(0);
    GameManager* running = GameManager::_instance;
    ASSERT_NE(running, nullptr);
    SaveSlotScreen* screen = openSlots();
    screen->onSlot2BtnTapped();
    answer(true);
    // Checked before time is stepped: the old game is taken down within the answer itself, ahead
    // of the loading screen building the next one.
    EXPECT_EQ(GameManager::_instance, nullptr);
    EXPECT_EQ(MapScreen::_manager, nullptr);
    EXPECT_EQ(HavenScreen::_manager, nullptr);
    EXPECT_NE(StoryDirector::_instance, nullptr) << "a fresh director for the next game";
    stepSeconds(1);
    EXPECT_EQ(GameSaves::slotLoaded, 1);
}

// A slot whose main file is damaged is marked on its card; loading it comes back to the slots
// with no game built, and neither it nor the other slots are written over.
TEST_F(SaveSlotScreenTest, ADamagedSlotIsMarkedAndItsLoadComesBackLeavingEverySlotAsItWas) {
    saveGame(0, "Ada");
    saveGame(1, "Bea");
    const std::string damagedPath = FileOperation::getSaveSlotCategoryPath(1, FileOperation::MAIN_CATEGORY);
    const std::string otherPath = FileOperation::getSaveSlotCategoryPath(0, FileOperation::MAIN_CATEGORY);
    // Returns the whole file as one string, or an empty one when the file can't be opened.
    const auto contents = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string damaged = contents(otherPath).substr(0, 120);  // cut off inside the player block
    // The temporary stream closes at the end of the statement, so the cut text is on disk before
    // the screen reads it. The text comes from slot 0, which keeps its own file whole.
    std::ofstream(damagedPath) << damaged;
    // Taken after the damage is done, as the reference for slot 0's file at the end.
    const std::string other = contents(otherPath);
    const auto nameOn = [](eng::Node* description) {
        return static_cast<eng::LabelTTF*>(description->getChildren()[0]->getChildren()[0])->getString();
    };

    SaveSlotScreen* screen = openSlots();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(nameOn(screen->_slot1Description), "Ada");
    EXPECT_EQ(nameOn(screen->_slot2Description), "Damaged save");
    EXPECT_TRUE(screen->_slotEraseBtn2->isVisible()) << "a damaged slot can still be erased";
    screen->onSlot2BtnTapped();
    answer(true);
    // Long enough for the load to begin, fail and come back to the slots.
    stepSeconds(8);
    EXPECT_EQ(GameManager::_instance, nullptr) << "no game is built from the damaged slot";
    // Asked for again because the loading screen took the place of the one held in screen.
    SaveSlotScreen* again = shown<SaveSlotScreen>();
    ASSERT_NE(again, nullptr) << "the save slots come back";
    EXPECT_EQ(GameSaves::slotLoaded, GameSaves::NO_SLOT);
    EXPECT_FALSE(again->_backBtn->isVisible());
    // Compares the full text, so even a repaired or rewritten damaged file would fail here.
    EXPECT_EQ(contents(damagedPath), damaged);
    EXPECT_EQ(contents(otherPath), other);
    // The other slot still loads.
    again->onSlot1BtnTapped();
    answer(true);
    stepSeconds(8);
    // Stops the test before the next line reads through the pointer.
    ASSERT_NE(GameManager::_instance, nullptr);
    EXPECT_EQ(GameManager::_instance->getPlayer()->getName(), "Ada");
}

}  // namespace
}  // namespace gftest
