// The spire screen: the stats and the knowledge buttons by knowledge, the entry (busy, the boxes,
// the explanation pair once per game), the active button's press and tap, buying knowledge and
// endurance through the confirmation popup (and the refusal when too poor), the way back to the
// haven, and the textures let go when it closes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/state/StateManager.h"
#include "hub/popups/GenericPopup.h"
#include "platform/sound/SoundJournal.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "screens/HavenScreen.h"
#include "screens/SpireScreen.h"
#include "world/MapScreenTestSupport.h"

namespace gftest {
namespace {

// Opens the spire screen on a player prepared by each test, then works it by simulated touches,
// direct handler calls and stepped time. Results are read back from the labels, the player, the
// popups and the sound journal. This helper finds a node's first direct child of a given type, or
// null, and so locates both screens and popups. Player values must be set before the screen opens,
// because the tests expect its labels and buttons to reflect them from the start. Time matters
// throughout, since the entry, the popups and the way out each need their seconds stepped before
// their results can be checked.
template <class T>
T* childOf(eng::Node* parent) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

class SpireScreenTest : public MapScreenTest {
protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        StateManager::_instance->hasShownSpirePopup = true;  // most tests skip the explanations
    }
    void TearDown() override {
        // These are static members, so a value left in them would carry over into the next test
        // run by the same process.
        SpireScreen::_manager = nullptr;
        HavenScreen::_manager = nullptr;
        MapScreenTest::TearDown();
    }
    Player& player() { return *hub->getPlayer(); }
    // Opens the spire of the first haven, as the haven screen does (without its fade).
    SpireScreen* showSpire() {
        world()->setCurrentHavenType(WorldTile::QUELMAR);
        hub->visitHaven(WorldTile::QUELMAR);
        eng::Scene* scene = SpireScreen::scene(hub);
        eng::Director* director = eng::Director::getInstance();
        // The tests that open the spire repeatedly, once per case, already have a running scene by
        // the second pass and must replace it.
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        // A single frame starts the scene but leaves the entry at its beginning, which lets a test
        // look at the busy state.
        stepFrames(1);
        return childOf<SpireScreen>(scene);
    }
    // Past the entry (0.4 s, then 1/3 s).
    SpireScreen* enteredSpire() {
        SpireScreen* screen = showSpire();
        // The entry needs about 0.73 seconds in total, so 0.8 leaves a small margin after it.
        stepSeconds(0.8f);
        return screen;
    }
    // A node's box on the screen, through every scale above it.
    static eng::Rect worldBox(eng::Node* node) {
        // A bounding box is given in the parent's coordinates, so the parent and not the node
        // converts it. Converting both corners and subtracting them brings the scales above into
        // the size as well as the position.
        const eng::Rect box = node->getBoundingBox();
        const eng::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const eng::Vec2 high = node->getParent()->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
        return eng::Rect(low, eng::Size(high.x - low.x, high.y - low.y));
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Rect box = worldBox(node);
        return eng::Vec2(box.getMidX(), box.getMidY());
    }
    static void tapAt(const eng::Vec2& point) { eng::Director::getInstance()->getTouchDispatcher()->tap(point); }
    static AreYouSurePopup* question() {
        // The question is looked for directly under the running scene, while the explanation
        // popups are looked for under the screen. Null means that no question is open, and several
        // tests rely on that.
        return childOf<AreYouSurePopup>(eng::Director::getInstance()->getRunningScene());
    }
    // Answers the open question and lets it close.
    static void answer(bool yes) {
        AreYouSurePopup* popup = question();
        // A failed assertion here returns only from this helper. The calling test carries on, so
        // its later checks may fail too.
        ASSERT_NE(popup, nullptr);
        if (yes) popup->onYesBtnTapped();
        else popup->onNoBtnTapped();
        stepSeconds(0.4f);
    }
    static std::string labelText(eng::Node* node) {
        auto* label = dynamic_cast<eng::LabelTTF*>(node);
        // The placeholder makes a missing or wrong node show up as a readable mismatch instead of
        // a crash.
        return label ? label->getString() : "<no label>";
    }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
};

// ---- the stats and the knowledge buttons ----

TEST_F(SpireScreenTest, TheStatsShowThePlayersNamePortraitAndValues) {
    // Knowledge is not set in this test, so the 2 expected below is the value the player starts
    // with. The endurance cost of 2 belongs to endurance 4, and another test sees it become 3 at
    // endurance 5.
    player().grantAttributePoints(7);
    player().setEndurance(4);
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_nameLbl->getString(), "Tester");
    EXPECT_TRUE(screen->_profilePicBlueMale->isVisible());
    EXPECT_FALSE(screen->_profilePicBlueFemale->isVisible());
    EXPECT_EQ(screen->_attributesNumLbl->getString(), "7");
    EXPECT_EQ(screen->_enduranceNumLbl->getString(), "4");
    EXPECT_EQ(screen->_knowledgeNumLbl->getString(), "2");
    EXPECT_EQ(screen->_enduranceCostLbl->getString(), "2");
    ASSERT_EQ(screen->_bgSocket->getChildrenCount(), 1u);
    auto* background = dynamic_cast<eng::Sprite*>(screen->_bgSocket->getChildren()[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
}

// The buttons stand in rows of 2, 5, 5, 5 and 3 from the anchor, scaled and stacked by order;
// the shapes up to K show, and shape K is the active one at the knowledge cost.
TEST_F(SpireScreenTest, KnowledgeButtonsByKnowledge) {
    struct Case {
        int knowledge;
        int shown;   // shapes with their piece
        int active;  // -1 none
        const char* cost;
    };
    // Knowledge K shows K + 1 shapes up to the limit of 20, with shape K active: knowledge 4 shows
    // shapes 0 to 4. At 19 the last shape is active, and from 20 on there is nothing left to buy,
    // so no button is active. The cases at 4 and 5 stand on either side of the step in cost from 1
    // to 2.
    for (const Case& c : {Case{2, 3, 2, "1"}, Case{4, 5, 4, "1"}, Case{5, 6, 5, "2"}, Case{19, 20, 19, "2"},
                          Case{20, 20, -1, ""}, Case{26, 20, -1, ""}}) {
        SCOPED_TRACE(c.knowledge);
        player().setKnowledge(c.knowledge);
        SpireScreen* screen = enteredSpire();
        ASSERT_NE(screen, nullptr);
        const auto& buttons = screen->getKnowledgeBtns();
        ASSERT_EQ(buttons.size(), 20u);
        const eng::Vec2 anchor = screen->_knowledgeBtnAnchor->getPosition();
        for (int j = 0; j < 20; ++j) {
            SCOPED_TRACE(j);
            eng::Node* button = buttons[size_t(j)];
            const SpireScreen::GridPlace place = SpireScreen::gridPlace(j);
            EXPECT_EQ(button->getParent(), screen->_knowledgeBtnAnchor->getParent());
            // Rows go downwards, hence the minus sign. Button 1 has column 4 and row 0 and stands
            // 196 to the right of the anchor, while button 17 has column 1 and row 4 and stands 49
            // to the right and 196 below.
            EXPECT_EQ(button->getPosition(), anchor + eng::Vec2(place.column * 49.0f, -place.row * 49.0f));
            EXPECT_FLOAT_EQ(button->getScale(), 0.82f);
            // Earlier buttons lie over later ones, from 100 for the first down to 81 for the last.
            EXPECT_EQ(button->getLocalZOrder(), 100 - j);
            EXPECT_TRUE(button->isVisible());
            TetrisPiece* piece = screen->getPieceOn(j);
            // Buttons past the shown shapes are still visible, but carry no piece, so the piece is
            // null there and its details are checked only when it exists.
            EXPECT_EQ(piece != nullptr, j < c.shown);
            if (piece) {
                EXPECT_EQ(piece->getBaseShape(), ZelbarEnums::TETRIS_SHAPES(j));
                EXPECT_EQ(piece->getType(), PuzzleTile::WATER);
                EXPECT_FLOAT_EQ(piece->getNode()->getScale(), 0.2f);
                EXPECT_EQ(piece->getNode()->getParent(), button);
            }
            const bool active = j == c.active;
            // The glow, the tap labels and the cost exist on every button. Being active only
            // switches their visibility, which is why the tags can be looked up on all twenty.
            EXPECT_EQ(button->getChildByTag(SpireScreen::GLOW)->isVisible(), active);
            EXPECT_EQ(button->getChildByTag(SpireScreen::TAP_GROUP)->isVisible(), active);
            EXPECT_EQ(button->getChildByTag(SpireScreen::COST_GROUP)->isVisible(), active);
        }
        EXPECT_EQ(screen->getActiveKnowledgeBtn(), c.active < 0 ? nullptr : buttons[size_t(c.active)]);
        // Without an active button the index is -1, so the checks below, which use it to pick a
        // button, have to be passed over.
        if (c.active < 0) continue;
        eng::Node* active = buttons[size_t(c.active)];
        eng::Node* tap = active->getChildByTag(SpireScreen::TAP_GROUP);
        EXPECT_EQ(labelText(active->getChildByTag(SpireScreen::COST_GROUP)->getChildByTag(0)), c.cost);
        EXPECT_TRUE(tap->getChildByTag(SpireScreen::NORMAL_LABEL)->isVisible());
        EXPECT_FALSE(tap->getChildByTag(SpireScreen::PRESSED_LABEL)->isVisible());
        // The tap labels must be drawn over the piece on the same button, or the shape would cover
        // them.
        EXPECT_GT(tap->getLocalZOrder(), screen->getPieceOn(c.active)->getNode()->getLocalZOrder());
    }
    // The grid's places, in button order.
    const int columns[] = {0, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 1, 2, 3};
    // The first row fills only its two outer columns, 0 and 4, and the last row only the middle
    // ones, 1 to 3. That makes 2 + 5 + 5 + 5 + 3 = 20 places.
    const int rows[] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4};
    for (int j = 0; j < 20; ++j) {
        EXPECT_EQ(SpireScreen::gridPlace(j).column, columns[j]) << j;
        EXPECT_EQ(SpireScreen::gridPlace(j).row, rows[j]) << j;
    }
}

// The active button's shadowed label asks for an opacity of 10; a shadow's opacity is 0..1.
TEST_F(SpireScreenTest, TheTapLabelsShadowOpacityIsHeldToOne) {
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    // Goes through all twenty buttons, as the shadowed label is present even where the tap group
    // is hidden.
    for (eng::Node* button : screen->getKnowledgeBtns()) {
        auto* shadowed = dynamic_cast<eng::LabelTTF*>(
            button->getChildByTag(SpireScreen::TAP_GROUP)->getChildByTag(SpireScreen::SHADOW_LABEL));
        ASSERT_NE(shadowed, nullptr);
        EXPECT_TRUE(shadowed->isShadowEnabled());
        EXPECT_FLOAT_EQ(shadowed->getShadowOpacity(), 1.0f);
        EXPECT_EQ(shadowed->getShadowOffset(), eng::Size(1, 1));
        EXPECT_FLOAT_EQ(shadowed->getShadowBlur(), 1.0f);
    }
}

// Every design width of the launch's aspect ratios shows the three boxes whole.
TEST_F(SpireScreenTest, TheThreeBoxesFitEveryScreenShape) {
    for (const eng::Size& design : {eng::Size(568, 320), eng::Size(534, 320), eng::Size(512, 320),
                                    eng::Size(480, 320), eng::Size(512, 384)}) {
        SCOPED_TRACE(testing::Message() << design.width << "x" << design.height);
        // Set before the screen is opened, so that each pass builds and enters a new screen at
        // this size.
        eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(design.width, design.height,
                                                                              eng::ResolutionPolicy::NO_BORDER);
        SpireScreen* screen = enteredSpire();
        ASSERT_NE(screen, nullptr);
        for (eng::Node* box : {screen->_statsBox, screen->_enduranceBox, screen->_knowledgeBox}) {
            // Measured in world coordinates, so that any scaling of the boxes or of the nodes
            // above them counts when they are compared with the design size.
            const eng::Rect onScreen = worldBox(box);
            EXPECT_GE(onScreen.getMinX(), 0);
            EXPECT_LE(onScreen.getMaxX(), design.width);
            EXPECT_GE(onScreen.getMinY(), 0);
            EXPECT_LE(onScreen.getMaxY(), design.height);
        }
        EXPECT_FALSE(worldBox(screen->_backBtn).intersectsRect(worldBox(screen->_statsBox)))
            << "the back button clear of the stats box";
    }
}

// ---- the entry and the explanations ----

TEST_F(SpireScreenTest, TheEntryKeepsTheScreenBusyUntilTheBoxesAndButtonsAreIn) {
    // Uses showSpire() and not enteredSpire(), because the state under test exists only before the
    // entry has run.
    SpireScreen* screen = showSpire();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(screen->_backBtn->isVisible());
    for (eng::Node* box : {screen->_statsBox, screen->_arrows, screen->_enduranceBox, screen->_knowledgeBox})
        EXPECT_FALSE(box->isVisible());
    // Just past the first 0.4 seconds: the boxes and the back button are in, but the purchase
    // buttons are not, and the screen is still busy.
    stepSeconds(0.42f);
    for (eng::Node* box : {screen->_statsBox, screen->_arrows, screen->_enduranceBox, screen->_knowledgeBox})
        EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(screen->_backBtn->isVisible());
    EXPECT_FALSE(screen->_addEnduranceBtn->isVisible());
    EXPECT_FALSE(screen->_enduranceBtnGlow->isVisible());
    // The first knowledge button stands for the whole grid in this test and in the one for
    // leaving.
    EXPECT_FALSE(screen->getKnowledgeBtns()[0]->isVisible());
    EXPECT_TRUE(screen->isBusy());
    // A tap on the active button now is ignored.
    tapAt(centreOf(screen->getActiveKnowledgeBtn()));
    EXPECT_EQ(question(), nullptr);
    // Brings the total to 0.76 seconds, just past the 0.73 at which the second step of the entry
    // ends.
    stepSeconds(0.34f);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(screen->_addEnduranceBtn->isVisible());
    EXPECT_TRUE(screen->_enduranceBtnGlow->isVisible());
    EXPECT_TRUE(screen->getKnowledgeBtns()[0]->isVisible());
    EXPECT_EQ(childOf<GenericPopup>(screen), nullptr) << "the explanations were shown in this game";
    // The arrows drift: child 0 to the right, child 1 down.
    const eng::Vec2 right = screen->_arrows->getChildren()[0]->getPosition();
    const eng::Vec2 down = screen->_arrows->getChildren()[1]->getPosition();
    // After 0.8 seconds each arrow is 3.5 units from where it was, the second one downwards and so
    // negative. After 1.0 more the first is back at its start, which shows that the drift returns
    // and does not add up.
    stepSeconds(0.8f);
    EXPECT_NEAR(screen->_arrows->getChildren()[0]->getPositionX() - right.x, 3.5f, 0.05f);
    EXPECT_NEAR(screen->_arrows->getChildren()[1]->getPositionY() - down.y, -3.5f, 0.05f);
    stepSeconds(1.0f);
    EXPECT_NEAR(screen->_arrows->getChildren()[0]->getPositionX(), right.x, 0.05f);
}

TEST_F(SpireScreenTest, TheExplanationPairShowsOncePerGame) {
    // SetUp marks the explanations as shown, so this has to be undone before the screen opens.
    StateManager::_instance->hasShownSpirePopup = false;
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    GenericPopup* first = childOf<GenericPopup>(screen);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTitle(), "ALVERTIST SPIRE");
    EXPECT_NE(first->getMessage().find("[a]attribute points[/a]"), std::string::npos);
    // Still false while the first popup is open. The flag is set by the time the second one shows,
    // so the pair counts as shown without waiting for the second to be closed.
    EXPECT_FALSE(StateManager::_instance->hasShownSpirePopup);
    // The add and back buttons are controls of their own; they wait for the explanation too.
    screen->onIncreaseEnduranceBtnTapped();
    EXPECT_EQ(question(), nullptr);
    screen->onBackBtnTapped();
    EXPECT_FALSE(screen->isBusy()) << "not leaving";

    stepSeconds(1.1f);  // the popup takes its tap after a second
    first->onTapToContinueBtnTapped();
    // Gives the first popup time to close and the second time to appear. Both are of the same
    // type, so the lookup could otherwise find the first one again, and the title check tells them
    // apart.
    stepSeconds(1.0f);
    GenericPopup* second = childOf<GenericPopup>(screen);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTitle(), "CHOOSE WISELY");
    EXPECT_NE(second->getMessage().find("[e]Endurance[/e]"), std::string::npos);
    EXPECT_NE(second->getMessage().find("[k]Knowledge[/k]"), std::string::npos);
    EXPECT_TRUE(StateManager::_instance->hasShownSpirePopup);
    stepSeconds(1.1f);
    second->onTapToContinueBtnTapped();
    stepSeconds(1.0f);
    EXPECT_EQ(childOf<GenericPopup>(screen), nullptr);
    // Touches are back on once the pair is closed, so the screen can be used.
    EXPECT_TRUE(screen->isTouchEnabled());

    // Opens a second spire screen with the same game state. The flag lives in the state manager
    // and not in the screen, so the new screen shows no explanation.
    SpireScreen* again = enteredSpire();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(childOf<GenericPopup>(again), nullptr);
}

// ---- touches and purchases ----

TEST_F(SpireScreenTest, QuestionsByGoodsAndCost) {
    // The question is built without a screen, from the goods and the cost alone. The word for
    // points is singular only at a cost of 1, and the endurance question also names the amount
    // gained.
    EXPECT_EQ(SpireScreen::purchaseQuestion(Spire::KNOWLEDGE, 1),
              "Spend 1 * [a]attribute point[/a] to increase @ [k]knowledge[/k]?");
    EXPECT_EQ(SpireScreen::purchaseQuestion(Spire::KNOWLEDGE, 2),
              "Spend 2 * [a]attribute points[/a] to increase @ [k]knowledge[/k]?");
    EXPECT_EQ(SpireScreen::purchaseQuestion(Spire::ENDURANCE, 1),
              "Spend 1 * [a]attribute point[/a] to increase # [e]endurance[/e] by 1?");
    EXPECT_EQ(SpireScreen::purchaseQuestion(Spire::ENDURANCE, 3),
              "Spend 3 * [a]attribute points[/a] to increase # [e]endurance[/e] by 1?");
}

// Pressed while a touch that began in the active button stays in it; only a touch that begins
// and ends in it asks.
TEST_F(SpireScreenTest, TheActiveButtonShowsPressedAndATapInsideItAsks) {
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    eng::Node* active = screen->getActiveKnowledgeBtn();
    eng::Node* tap = active->getChildByTag(SpireScreen::TAP_GROUP);
    const eng::Vec2 inside = centreOf(active);
    // The point 120 below the centre serves as the place outside the button for both failed taps.
    const eng::Vec2 outside = inside + eng::Vec2(0, -120);
    eng::TouchDispatcher* touches = eng::Director::getInstance()->getTouchDispatcher();

    // The touch is sent in separate steps, because a whole tap would hide the pressed state
    // between them.
    touches->touchBegan(0, inside);
    EXPECT_TRUE(tap->getChildByTag(SpireScreen::PRESSED_LABEL)->isVisible());
    EXPECT_FALSE(tap->getChildByTag(SpireScreen::NORMAL_LABEL)->isVisible());
    touches->touchMoved(0, outside);
    EXPECT_FALSE(tap->getChildByTag(SpireScreen::PRESSED_LABEL)->isVisible());
    touches->touchEnded(0, outside);
    // A frame is stepped before looking, so that a question opened by mistake would have the
    // chance to appear.
    stepFrames(1);
    EXPECT_EQ(question(), nullptr) << "released outside";

    touches->touchBegan(0, outside);
    touches->touchMoved(0, inside);
    touches->touchEnded(0, inside);
    stepFrames(1);
    EXPECT_EQ(question(), nullptr) << "begun outside";

    // Cleared after the two failed touches, so the single button sound counted below belongs to
    // the real tap.
    journal().clear();
    tapAt(inside);
    stepFrames(1);
    ASSERT_NE(question(), nullptr);
    EXPECT_EQ(question()->getMessage(), "Spend 1 * [a]attribute point[/a] to increase @ [k]knowledge[/k]?");
    EXPECT_EQ(journal().count("start event:/FX_UI/FX_Button"), 1u);
    // The normal label is back while the question is open, so the button does not stay pressed
    // behind it.
    EXPECT_TRUE(tap->getChildByTag(SpireScreen::NORMAL_LABEL)->isVisible());
}

TEST_F(SpireScreenTest, BuyingKnowledgeRaisesItAndMovesTheActiveShape) {
    player().setKnowledge(4);
    // At knowledge 4 the price is 1, so buying once leaves 2 of these 3 points, and the next price
    // shown is 2.
    player().grantAttributePoints(3);
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    tapAt(centreOf(screen->getActiveKnowledgeBtn()));
    stepFrames(1);
    answer(false);
    EXPECT_EQ(player().getKnowledge(), 4) << "No changes nothing";

    // The second tap also shows that the button can be used again after a No.
    tapAt(centreOf(screen->getActiveKnowledgeBtn()));
    stepFrames(1);
    // Cleared between the tap and the answer, so the gain sound counted below can only come from
    // the purchase itself.
    journal().clear();
    answer(true);
    EXPECT_EQ(player().getKnowledge(), 5);
    EXPECT_EQ(player().getAttributePoints(), 2);
    EXPECT_EQ(screen->_knowledgeNumLbl->getString(), "5");
    EXPECT_EQ(screen->_attributesNumLbl->getString(), "2");
    // The buttons are made anew by a purchase, so they are asked for again here. A button pointer
    // kept from before the answer must not be used after it.
    ASSERT_EQ(screen->getActiveKnowledgeBtn(), screen->getKnowledgeBtns()[5]);
    EXPECT_TRUE(screen->getActiveKnowledgeBtn()->isVisible());
    EXPECT_EQ(labelText(screen->getActiveKnowledgeBtn()->getChildByTag(SpireScreen::COST_GROUP)->getChildByTag(0)),
              "2");
    EXPECT_NE(screen->getPieceOn(5), nullptr);
    EXPECT_EQ(journal().count("start event:/FX_Market/FX_GainStats"), 1u);
    EXPECT_EQ(screen->getKnowledgeBtns()[0]->getParent(), screen->_knowledgeBtnAnchor->getParent());
    // Counts 1 anchor, 4 panel nodes and 20 buttons, 25 in all. If the old buttons stayed behind,
    // there would be 45.
    EXPECT_EQ(screen->_knowledgeBtnAnchor->getParent()->getChildrenCount(), size_t(20 + 5))
        << "the old buttons are gone: the anchor, the panel's four nodes and the twenty buttons";
}

TEST_F(SpireScreenTest, BuyingEnduranceThroughItsButtonRaisesTheCostLabel) {
    player().setEndurance(4);
    player().grantAttributePoints(2);
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->_enduranceCostLbl->getString(), "2");
    // Tapped through the dispatcher and not by calling the handler, so that the test also covers
    // which node receives the touch.
    tapAt(centreOf(screen->_addEnduranceBtn));
    stepFrames(1);
    ASSERT_NE(question(), nullptr) << "the add button takes the tap, not the screen";
    EXPECT_EQ(question()->getMessage(), "Spend 2 * [a]attribute points[/a] to increase # [e]endurance[/e] by 1?");
    answer(true);
    EXPECT_EQ(player().getEndurance(), 5);
    // Both points are spent, since the price at endurance 4 is 2. Having exactly enough is
    // therefore accepted.
    EXPECT_EQ(player().getAttributePoints(), 0);
    EXPECT_EQ(screen->_enduranceNumLbl->getString(), "5");
    // The label already shows the price of the next purchase, 3 at endurance 5, and not the price
    // just paid.
    EXPECT_EQ(screen->_enduranceCostLbl->getString(), "3");
}

TEST_F(SpireScreenTest, TooFewPointsShowTheRefusalAndChangeNothing) {
    player().setEndurance(4);
    // One point against a price of 2, so the purchase falls short by one.
    player().grantAttributePoints(1);
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    // The question opens even though the points do not suffice; the refusal comes only after the
    // Yes.
    screen->onIncreaseEnduranceBtnTapped();
    stepFrames(1);
    journal().clear();
    answer(true);
    // The refusal is the same kind of popup as the question, so the same lookup finds it. By now
    // answer() has stepped the time in which the question closes.
    AreYouSurePopup* refusal = question();
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->isOkOnly());
    EXPECT_EQ(refusal->getMessage(), "You don't have enough * [a]attribute points[/a]!");
    EXPECT_EQ(player().getEndurance(), 4);
    EXPECT_EQ(player().getAttributePoints(), 1);
    EXPECT_EQ(screen->_enduranceCostLbl->getString(), "2");
    EXPECT_EQ(journal().count("start event:/FX_Market/FX_GainStats"), 0u);
    // This popup offers only OK, so it is closed through that handler and not with answer(), which
    // presses Yes or No.
    refusal->onOkBtnTapped();
    stepSeconds(0.4f);
    EXPECT_EQ(question(), nullptr);
}

// ---- leaving ----

TEST_F(SpireScreenTest, BackLeavesForTheHavenAndStartsTheRegionsAmbience) {
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    // Cleared so that sounds from the entry cannot be counted as the button sound or the ambience.
    journal().clear();
    tapAt(centreOf(screen->_backBtn));
    // Leaving makes the screen busy at once, and the purchase buttons disappear without any time
    // being stepped.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(journal().count("start event:/FX_UI/FX_Button"), 1u);
    EXPECT_FALSE(screen->_addEnduranceBtn->isVisible());
    EXPECT_FALSE(screen->getKnowledgeBtns()[0]->isVisible());
    // The two steps close in on the moment the ambience starts: not yet at 0.3 seconds, and
    // exactly once by 0.35.
    stepSeconds(0.3f);
    EXPECT_EQ(journal().count("start event:/FX_Ambiances/FX_AmbiancesFraust"), 0u);
    stepSeconds(0.05f);
    EXPECT_EQ(journal().count("start event:/FX_Ambiances/FX_AmbiancesFraust"), 1u);
    // More time for the scene change, after which the running scene must hold the haven screen.
    stepSeconds(0.5f);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    EXPECT_NE(childOf<HavenScreen>(running), nullptr);
}

TEST_F(SpireScreenTest, TheHavensSpireButtonOpensTheSpire) {
    world()->setCurrentHavenType(WorldTile::QUELMAR);
    eng::Director::getInstance()->runWithScene(HavenScreen::scene(hub));
    // Lets the haven's own entry pass before its spire button is used.
    stepSeconds(0.7f);
    HavenScreen* haven = childOf<HavenScreen>(eng::Director::getInstance()->getRunningScene());
    ASSERT_NE(haven, nullptr);
    haven->onSpireBtnTapped();
    // The haven needs time to leave before the spire's scene is running, so the lookup must ask
    // the director for the scene again and not use the earlier one.
    stepSeconds(0.25f + 0.4f);
    EXPECT_NE(childOf<SpireScreen>(eng::Director::getInstance()->getRunningScene()), nullptr);
}

// The spire lets go of its images when it closes (the names are read through TextureNames).
TEST_F(SpireScreenTest, ClosingReleasesTheSpiresTextures) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    SpireScreen* screen = enteredSpire();
    ASSERT_NE(screen, nullptr);
    // Puts the images in the cache by hand, so that there is something to release whether or not
    // the screen has loaded them itself. The check on the first one shows that the lookup by name
    // works, since otherwise the null results at the end would prove nothing.
    for (const char* image : {"spire-arrow.png", "spire-knowledge_tile-glow.png", "spire-lamp.png"}) cache->addImage(image);
    ASSERT_NE(cache->getTextureForKey("spire-arrow.png"), nullptr);
    // An empty scene takes over, so the spire closes without the haven opening and loading images
    // of its own.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    // The fourth name was not added by this test, but it too must be absent from the cache after
    // closing.
    for (const char* image : {"spire-arrow.png", "spire-knowledge_tile-glow.png", "spire-lamp.png",
                              "spire-research_bg.png"})
        EXPECT_EQ(cache->getTextureForKey(image), nullptr) << image;
}

}  // namespace
}  // namespace gftest
