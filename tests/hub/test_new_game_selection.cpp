// The element and character selection: the locked colours, the touch rule, the name entry with
// hostile names kept to its characters, and a name's way through a save and a load.
#include <gtest/gtest.h>

#include "engine/widgets/LabelTTF.h"
#include "frame/widgets/ZelbarEditBox.h"
#include "game/player/Player.h"
#include "hub/frontend/CharacterSelectionScreen.h"
#include "hub/frontend/SaveSlotScreen.h"
#include "FrontEndTestSupport.h"

namespace gftest {
namespace {

// Drives the element and character selection screens by touches or by calling their button
// handlers, and steps time so that a scene change can finish before the shown screen is asked for.
// Choosing an element leads to that element's character screen, where a gender button puts a name
// into the box, return confirms it and an overlay starts the game. The unlock switch, the loaded
// slot and the overlay's element are statics that outlive a screen, so the tests set them at the
// exact point where the screen or handler must see them.
class ElementSelectionTest : public FrontEndTest {
protected:
    ElementSelectionScreen* open() {
        show(ElementSelectionScreen::scene());
        stepSeconds(1);
        return shown<ElementSelectionScreen>();
    }
    // The bounding box is in the parent's coordinates, so the parent has to do the conversion;
    // converting through the node itself would apply its own position a second time. The node must
    // therefore have a parent.
    static eng::Vec2 centre(eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    }
    // Calls the screen's three handlers directly, past the dispatcher, so what is tested is the
    // screen's own rule. Moved and ended are sent even when both points are the same.
    void touch(ElementSelectionScreen* screen, eng::Vec2 from, eng::Vec2 to) {
        eng::Touch t(0, from);
        screen->handleTouchBegan(&t, nullptr);
        t.moveTo(to);
        screen->handleTouchMoved(&t, nullptr);
        screen->handleTouchEnded(&t, nullptr);
    }
};

TEST_F(ElementSelectionTest, OnlyBlueReactsWhileTheOtherElementsAreLocked) {
    ElementSelectionScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getReactingButtons(), std::vector<eng::Node*>{screen->_selectBlueBtn});
    EXPECT_TRUE(screen->_redComingSoonTextBox->isVisible());
    EXPECT_FALSE(screen->_redIconUp->isVisible());
    touch(screen, centre(screen->_selectRedBtn), centre(screen->_selectRedBtn));
    stepSeconds(1);
    // The same pointer, not just the same type: the tap on locked red neither left the screen nor
    // built it again.
    EXPECT_EQ(shown<ElementSelectionScreen>(), screen);
    EXPECT_EQ(screen->getChosenIndex(), ElementSelectionScreen::NO_CHOICE);
}

TEST_F(ElementSelectionTest, ATouchThatSlidesOntoBlueDoesNotPressIt) {
    ElementSelectionScreen* screen = open();
    touch(screen, centre(screen->_selectRedBtn), centre(screen->_selectBlueBtn));
    stepSeconds(1);
    EXPECT_EQ(screen->getChosenIndex(), ElementSelectionScreen::NO_CHOICE);
    // The release point is the same as before and the start differs, so the two results together
    // show that the press must also begin on blue.
    touch(screen, centre(screen->_selectBlueBtn), centre(screen->_selectBlueBtn));
    // The index is set by the touch itself, before time is stepped, while the change of scene
    // needs the second that follows.
    EXPECT_EQ(screen->getChosenIndex(), ZelbarEnums::PRIMARY_BLUE);
    stepSeconds(1);
    EXPECT_NE(shown<BlueCharacterSelectionScreen>(), nullptr);
    EXPECT_EQ(ElementSelectionOverlay::_element, nullptr) << "the overlay let go of the element it deleted";
}

TEST_F(ElementSelectionTest, UnlockedElementsReactToo) {
    // The switch is a static, so it is turned off again at once for the tests that follow. The
    // screen has to take it in while open() runs, because the touch below comes after it is off.
    FrontEndSwitches::UNLOCK_ALL_STARTING_ELEMENTS = true;
    ElementSelectionScreen* screen = open();
    FrontEndSwitches::UNLOCK_ALL_STARTING_ELEMENTS = false;
    EXPECT_EQ(screen->getReactingButtons().size(), 3u);
    touch(screen, centre(screen->_selectRedBtn), centre(screen->_selectRedBtn));
    stepSeconds(1);
    EXPECT_NE(shown<RedCharacterSelectionScreen>(), nullptr);
}

// A tap on the back button, through the touch dispatcher as a finger gives it: the screen's own
// touches must not take it first.
TEST_F(ElementSelectionTest, ATapOnTheBackButtonLeadsToTheSaveSlots) {
    ElementSelectionScreen* screen = open();
    // Starts from a real slot, so that NO_SLOT at the end shows that going back cleared it.
    GameSaves::slotLoaded = 0;
    eng::Director::getInstance()->getTouchDispatcher()->tap(centre(screen->_backBtn));
    stepSeconds(1);
    EXPECT_NE(shown<SaveSlotScreen>(), nullptr);
    EXPECT_EQ(GameSaves::slotLoaded, GameSaves::NO_SLOT);
}

TEST_F(ElementSelectionTest, TheOverlaysBackAndASecondSetUpDeleteTheElementOnce) {
    ElementSelectionScreen* screen = open();
    // Relies on the overlay being the screen's last child; with another order the cast gives null
    // and the assertion stops the test.
    ElementSelectionOverlay* overlay = dynamic_cast<ElementSelectionOverlay*>(screen->getChildren().back());
    ASSERT_NE(overlay, nullptr);
    // A heap copy, because back() deletes the element and sets the pointer to null.
    ElementSelectionOverlay::_element = new Element(Element::red());
    overlay->back();
    EXPECT_EQ(ElementSelectionOverlay::_element, nullptr);
    overlay->back();  // a second back deletes nothing twice (the sanitizer would say so)
    EXPECT_EQ(ElementSelectionOverlay::_element, nullptr);
}

// --- character selection and the name ---

class CharacterSelectionTest : public FrontEndTest {
protected:
    // Leaves the box open for editing with the label's name in it, which is the state typed()
    // works from.
    CharacterSelectionScreen* openAndChooseMale() {
        show(BlueCharacterSelectionScreen::scene());
        stepSeconds(1);
        auto* screen = shown<CharacterSelectionScreen>();
        screen->onMaleBtnTapped();
        stepSeconds(0.3f);
        return screen;
    }
    // What the box keeps of the text typed into it after clearing it.
    static std::string typed(CharacterSelectionScreen* screen, const std::string& text) {
        // The box already holds the label's name, so it is emptied first. The loop ends because
        // each deletion shortens the text, and for an empty text this clearing is all that
        // happens.
        ZelbarEditBox* box = screen->getNameBox();
        while (*box->getText()) box->deleteBackward();
        box->typeText(text);
        return box->getText();
    }
};

TEST_F(CharacterSelectionTest, TheMaleButtonTakesItsLabelsNameAndOpensTheBox) {
    CharacterSelectionScreen* screen = openAndChooseMale();
    EXPECT_EQ(screen->getGender(), 1);
    EXPECT_EQ(screen->getName(), "Noah Riftwood III");
    EXPECT_TRUE(screen->getNameBox()->isEditing());
    EXPECT_EQ(std::string(screen->getNameBox()->getText()), "Noah Riftwood III");
}

// An empty kept string means that no character survives the entry, and the test then expects the
// name from the label.
struct NameCase {
    const char* typed;
    const char* kept;
};

class HostileNameTest : public CharacterSelectionTest, public ::testing::WithParamInterface<NameCase> {};

// Player names are outside input: the entry keeps only letters, digits and spaces in every
// position, and the name goes through a save and a load unchanged.
TEST_P(HostileNameTest, TheEntryKeepsOnlyAllowedCharactersAndTheNameSurvivesASaveAndALoad) {
    const NameCase& c = GetParam();
    CharacterSelectionScreen* screen = openAndChooseMale();
    // In "a<b&c" the two signs are dropped and "abc" stays; in "%n %s %p" the percent signs go but
    // the spaces remain, giving "n s p".
    EXPECT_EQ(typed(screen, c.typed), c.kept);
    screen->getNameBox()->pressReturn();
    // Return on an empty box does not clear the name: "<&>" leaves nothing, so "Noah Riftwood III"
    // stands.
    EXPECT_EQ(screen->getName(), std::string(*c.kept ? c.kept : "Noah Riftwood III"));
    const std::string name = screen->getName();
    saveGame(0, name);
    EXPECT_EQ(GameSaves::getSaveSlotSummary(0).at(0), name);
    GameSaves::loadFromSaveSlot(0);
    // Loading the slot and clearing the flag both come before the manager is built, so that it
    // takes the player from the save and not from a new game.
    GameSaves::isNewGame = false;
    const Element none;
    auto* loaded = new GameManager("", &none, false);
    EXPECT_EQ(loaded->getPlayer()->getName(), name);
}

// The accented letter is two bytes in UTF-8 and both are dropped, so no half character is left
// behind. Tab and newline are dropped too, although the space is kept.
INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
                         ::testing::Values(NameCase{"a<b&c", "abc"}, NameCase{"Mira", "Mira"},
                                           NameCase{"<script>alert(1)</script>", "scriptalert1script"},
                                           NameCase{"../../etc/passwd", "etcpasswd"},
                                           NameCase{"Robert'); DROP", "Robert DROP"},
                                           NameCase{"%n %s %p", "n s p"}, NameCase{"Zo\xc3\xab!", "Zo"},
                                           NameCase{"\"quoted\"\ttab\nline", "quotedtabline"},
                                           NameCase{"<&>", ""}));

TEST_F(CharacterSelectionTest, ANameWiderThanThePlateIsCutFromTheEnd) {
    CharacterSelectionScreen* screen = openAndChooseMale();
    // W is a wide letter, so 40 of them overflow the plate. How many fit depends on the font, so
    // the test checks bounds and the measured width, not a fixed count.
    const std::string kept = typed(screen, std::string(40, 'W'));
    EXPECT_LT(kept.size(), 40u);
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept, std::string(kept.size(), 'W'));
    auto* measure = eng::LabelTTF::create(kept, CharacterSelectionScreen::NAME_FONT,
                                          screen->_nameLblFemale->getFontSize());
    EXPECT_LE(measure->getContentSize().width, CharacterSelectionScreen::MAX_NAME_WIDTH);
}

// A final small letter counts from a as 0, so "ab" gives 1 and "Az" gives 25. An empty name has no
// last character and gives 0, and so does "a Z" with its final capital.
TEST_F(CharacterSelectionTest, TheLetterParameterNeedsALastCharacter) {
    EXPECT_EQ(CharacterSelectionScreen::letterParameter(""), 0);
    EXPECT_EQ(CharacterSelectionScreen::letterParameter("ab"), 1);
    EXPECT_EQ(CharacterSelectionScreen::letterParameter("Az"), 25);
    EXPECT_EQ(CharacterSelectionScreen::letterParameter("a Z"), 0);
}

TEST_F(CharacterSelectionTest, AnEmptyReturnKeepsTheNameAndTheOverlayStartsTheGame) {
    CharacterSelectionScreen* screen = openAndChooseMale();
    typed(screen, "");
    screen->getNameBox()->pressReturn();
    EXPECT_EQ(screen->getName(), "Noah Riftwood III");
    stepSeconds(1);
    CharacterSelectionOverlay* overlay = screen->getOverlay();
    // The overlay is tested for null and for being visible before its name is read.
    ASSERT_TRUE(overlay && overlay->isVisible());
    EXPECT_EQ(overlay->getName(), "Noah Riftwood III");
    overlay->startGame();
    stepSeconds(1);
    EXPECT_NE(shown<LoadingScreen>(), nullptr);
    EXPECT_EQ(LoadingScreen::_mode, LoadingScreen::NEW_GAME);
    // The region follows from the blue screen this fixture opens.
    EXPECT_EQ(LoadingScreen::_regionType, RegionType::Fraust);
}

TEST_F(CharacterSelectionTest, BackFromTheOverlayLetsTheOtherGenderTakeItsName) {
    CharacterSelectionScreen* screen = openAndChooseMale();
    screen->getNameBox()->pressReturn();
    stepSeconds(1);
    screen->getOverlay()->back();
    // The overlay hides within back() itself, with no time stepped.
    EXPECT_FALSE(screen->getOverlay()->isVisible());
    screen->onFemaleBtnTapped();
    EXPECT_EQ(screen->getGender(), 0);
    // The male name was already confirmed by return, yet the other button still replaces it.
    EXPECT_EQ(screen->getName(), "Freya Meltwater");
}

}  // namespace
}  // namespace gftest
