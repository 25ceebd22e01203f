// The market screen: the shelf's places and scrolling by the number of kinds, the snap with and
// without momentum, buying and selling through the confirmation popup with the gold, inventory
// and shelf slots they change, the shopkeeper's typing, and closing (the <shop> block, the
// sounds, the textures let go, the haven again).
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/Notifications.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/PlayerInventory.h"
#include "game/items/ItemGenerator.h"
#include "game/save/GameSaves.h"
#include "hub/PuzzleSidebar.h"
#include "hub/Shop.h"
#include "platform/sound/SoundJournal.h"
#include "screens/HavenScreen.h"
#include "screens/ShopScreen.h"
#include "world/MapScreenTestSupport.h"

namespace gftest {
namespace {

// A stored stock of one item of each type given (power 20).
std::string stockOf(const std::vector<int>& types) {
    // Builds the block as the game's saves keep it, with the items in the order given. stockOf({7,
    // 3}) lists a 7 and then a 3, and the tests count on the 7 taking the first slot.
    std::string block = "<shop><havenType>1</havenType><inventory>";
    for (int type : types) block += "<item value=\"20\">" + std::to_string(type) + "</item>";
    return block + "</inventory></shop>";
}
// As many kinds as the shelf shows without scrolling. Tests add to this list to get a shelf that
// does scroll.
const std::vector<int> SIX_KINDS = {3, 4, 5, 6, 7, 23};

// Fixture for the market. showShop() prepares the save and the gold, opens the screen and waits
// until it takes touches. touch() and tap() drive its handlers, and popup() and answer() deal with
// the question a purchase or sale brings up. Closing the market leads back to the haven, so both
// screens' static managers are cleared at the end.
class ShopScreenTest : public MapScreenTest {
protected:
    void TearDown() override {
        ShopScreen::_manager = nullptr;
        HavenScreen::_manager = nullptr;
        MapScreenTest::TearDown();
    }
    // The market of haven 1 (its stored block first, when given), past its transition in.
    ShopScreen* showShop(const std::string& block = "", int gold = 0) {
        world()->setCurrentHavenType(WorldTile::QUELMAR);
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene()) {  // the last market writes its block as it closes
            // The given block is stored only after this change of scene. The other way round, the
            // closing market would write its own block over it.
            director->replaceScene(eng::Scene::create());
            stepFrames(1);
        }
        // With no block given, nothing is stored here and the shop opens with what the game itself
        // provides.
        if (!block.empty()) GameSaves::updateShopSaveData(WorldTile::QUELMAR, block);
        // Added before the scene is made, so the gold label is right from the start.
        inventory()->increaseGold(gold);
        eng::Scene* scene = ShopScreen::scene(hub);
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        stepFrames(1);
        ShopScreen* screen = nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<ShopScreen*>(child)) screen = found;
        // The way in takes 0.4 + 0.3666667 s, about 0.77 s, and touches are ignored until it is
        // over.
        stepSeconds(0.8f);
        return screen;
    }
    PlayerInventory* inventory() const { return player()->getInventory(); }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }

    // The first point is the press and the others are moves. A path of one point skips the loop
    // and is a tap. More frames between the same points make a slower drag, which is how the tests
    // choose between a flick and a pull.
    static void touch(ShopScreen* screen, const std::vector<eng::Vec2>& path, int framesBetween = 1) {
        eng::Touch* finger = touchAt(path.front());
        kit::KeepAlive<eng::Touch> held(finger);  // through the frames between the moves
        screen->handleTouchBegan(finger, nullptr);
        for (size_t i = 1; i < path.size(); ++i) {
            stepFrames(framesBetween);
            finger->moveTo(path[i]);
            screen->handleTouchMoved(finger, nullptr);
        }
        screen->handleTouchEnded(finger, nullptr);
    }
    static void tap(ShopScreen* screen, const eng::Vec2& at) { touch(screen, {at}); }
    // A popup that has been answered may still be on the scene while it closes, so it is passed
    // over. That lets a test find the next one, such as the refusal after a Yes.
    static AreYouSurePopup* popup() {
        for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* found = dynamic_cast<AreYouSurePopup*>(child); found && !found->hasAnswered()) return found;
        return nullptr;
    }
    // Answers the open popup and lets it close.
    static void answer(bool yes) {
        AreYouSurePopup* open = popup();
        ASSERT_NE(open, nullptr);
        // A popup with just an Ok has no choice to make, so the argument is ignored for it.
        if (open->isOkOnly()) open->onOkBtnTapped();
        else if (yes) open->onYesBtnTapped();
        else open->onNoBtnTapped();
        // Long enough for the popup to close and for one that follows it to open.
        stepSeconds(0.4f);
    }
    static bool hasIcon(ShopScreen* screen, int slot) {
        return screen->getButtons()[size_t(slot)]->getChildByTag(ShopScreen::ICON) != nullptr;
    }
    static bool buyGroupShown(ShopScreen* screen, int slot) {
        return screen->getButtons()[size_t(slot)]->getChildByTag(ShopScreen::BUY_GROUP)->isVisible();
    }
};

// The first six places run along the rows, three by three. From the seventh on they run down the
// columns, so new kinds always extend the shelf to the right. Index 11 is the sixth after the
// first block: two to a column puts it in column 5, below, at 5 x 70 = 350 and -70.
TEST(ShopShelf, ButtonsFillTwoRowsOfThreeThenColumnsTopThenBottom) {
    const std::pair<int, eng::Vec2> places[] = {{0, {0, 0}},    {2, {140, 0}},  {3, {0, -70}},   {5, {140, -70}},
                                                {6, {210, 0}},  {7, {210, -70}}, {8, {280, 0}},  {11, {350, -70}}};
    for (const auto& [index, offset] : places) {
        EXPECT_EQ(ShopScreen::buttonOffset(index).x, offset.x) << index;
        EXPECT_EQ(ShopScreen::buttonOffset(index).y, offset.y) << index;
    }
    EXPECT_EQ(ShopScreen::leftmostX(100, 6), 100);
    // Seven kinds need a fourth column, one more than the view holds, so the shelf may go 70 to
    // the left: 100 - 70 = 30.
    EXPECT_EQ(ShopScreen::leftmostX(100, 7), 30);
    EXPECT_EQ(ShopScreen::leftmostX(100, 2), 100) << "never right of the resting place";
}

// Resting at 0 with twelve kinds: columns 0 to -3.
TEST(ShopShelf, SnapsToTheNearestColumnCarriedByAFlickButNeverPastAnEnd) {
    struct Case {
        float x, speed;
        int slots, column;
    };
    // The shelf is taken to its nearest column first and the flick is added from there. -100 at
    // -700 counts as column -1, or -70. (700 - 42) x 0.15 = 98.7 points further is -168.7, nearest
    // to column -2. Added to -100 itself it would give -198.7 and column -3. In the last row seven
    // kinds allow one column only, so a strong flick still ends at -1.
    const Case cases[] = {
        {-30, 0, 12, 0},       {-40, 0, 12, -1},      {-70, 41, 12, -1},   // too slow to carry
        {-70, -200, 12, -1},   {-70, -1000, 12, -3},  {-70, -5000, 12, -3},  // (v - 42) x 0.15 points further
        {-100, -700, 12, -2},  {-70, 1000, 12, 0},    {-210, 300, 12, -2},
        {10, 0, 12, 0},        {-300, 0, 12, -3},     {-140, -2000, 7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopScreen::snapColumn(c.x, 0, c.speed, c.slots), c.column) << c.x << " at " << c.speed;
}

TEST_F(ShopScreenTest, SixKindsStayInViewAndASeventhStartsAFourthColumnThatScrolls) {
    ShopScreen* six = showShop(stockOf(SIX_KINDS));
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->getSlots().size(), 6u);
    EXPECT_FALSE(six->isScrollable());
    const eng::Vec2 first = six->buttonWorldCentre(0);
    // Pulls far enough for nearly two columns, so staying put is due to the number of kinds and
    // not to a short drag.
    touch(six, {first, first + eng::Vec2(-60, 0), first + eng::Vec2(-120, 0)});
    EXPECT_EQ(six->_shelf->getPositionX(), six->getRestingX()) << "six kinds do not scroll";

    std::vector<int> seven = SIX_KINDS;
    seven.push_back(27);
    ShopScreen* screen = showShop(stockOf(seven));
    ASSERT_EQ(screen->getSlots().size(), 7u);
    EXPECT_TRUE(screen->isScrollable());
    // Three columns of 70 to the right of the first button and in the same row: the seventh opens
    // the fourth column at its top.
    EXPECT_EQ(screen->getButtons()[6]->getPosition().x - screen->getButtons()[0]->getPosition().x, 210);
    EXPECT_EQ(screen->getButtons()[6]->getPosition().y, screen->getButtons()[0]->getPosition().y);
    EXPECT_EQ(screen->getLeftmostX(), screen->getRestingX() - 70);
    EXPECT_FALSE(screen->getButtons()[6]->isVisible() && screen->buttonWorldCentre(6).x < first.x + 210)
        << "the fourth column waits beyond the view";

    // A slow drag of two columns' width goes no further than the one column there is.
    const eng::Vec2 start = screen->buttonWorldCentre(1);
    // Twenty frames between the moves keep the speed low, so the distance and not a flick decides
    // where the shelf ends.
    touch(screen, {start, start + eng::Vec2(-40, 0), start + eng::Vec2(-90, 0), start + eng::Vec2(-140, 0)}, 20);
    // The shelf glides to its column after the finger lifts, so its position is read only after
    // that.
    stepSeconds(0.2f);
    EXPECT_EQ(screen->_shelf->getPositionX(), screen->getLeftmostX());
    EXPECT_GE(journal().count("start event:/FX_UI/FX_ItemScroll"), 1u);
}

TEST_F(ShopScreenTest, ADragShorterThanFifteenPointsSnapsWithoutMomentum) {
    std::vector<int> kinds = SIX_KINDS;
    // Six kinds in the first block and six more at two to a column make 3 + 3 = 6 columns. Three
    // are in view, so the shelf can move by three.
    for (int type : {27, 28, 2, 24, 25, 26}) kinds.push_back(type);  // twelve kinds: six columns
    ShopScreen* screen = showShop(stockOf(kinds));
    ASSERT_TRUE(screen->isScrollable());
    const eng::Vec2 start = screen->buttonWorldCentre(1);
    // 12 points in two frames would be a fast flick, were it long enough to count.
    touch(screen, {start, start + eng::Vec2(-6, 0), start + eng::Vec2(-12, 0)});
    stepSeconds(0.2f);
    // 12 points on their own are nearest to the resting column, and that is where the shelf
    // returns when the flick is left out.
    EXPECT_EQ(screen->_shelf->getPositionX(), screen->getRestingX());
    // The same speed over 60 points carries on: (1800 - 42) x 0.15 points beyond one column.
    touch(screen, {start, start + eng::Vec2(-20, 0), start + eng::Vec2(-40, 0), start + eng::Vec2(-60, 0)});
    stepSeconds(0.2f);
    // 60 points snap to one column, and about 263.7 more would reach -333.7. The shelf stops at
    // its last column, 3 x 70 = 210.
    EXPECT_EQ(screen->_shelf->getPositionX(), screen->getRestingX() - 3 * 70);
}

TEST_F(ShopScreenTest, ASelectedButtonBoughtAfterYesTakesTheGoldAndRestocksItsSlot) {
    ShopScreen* screen = showShop("", 100);
    ASSERT_NE(screen, nullptr);
    // A slot stands for a kind and not for a single item, so the many items of the stock fill just
    // five.
    ASSERT_EQ(screen->getSlots().size(), 5u) << "potion, luck, crystal, map, ring";
    Item* potion = screen->getSlots()[0];
    ASSERT_EQ(potion->getType(), Item::EndurancePotion);
    // Kept before buying, because the slot holds a different item afterwards.
    const int cost = potion->getCost();

    tap(screen, screen->buttonWorldCentre(0));
    EXPECT_EQ(screen->getSelectedSlot(), 0);
    EXPECT_TRUE(buyGroupShown(screen, 0));
    // A reverse search limited to position 0 that returns 0 means the text begins with the
    // description. More may follow it.
    EXPECT_EQ(screen->getDialogueText().rfind(potion->getShopkeeperDescription(), 0), 0u) << screen->getDialogueText();
    EXPECT_EQ(popup(), nullptr) << "the first tap only selects";

    tap(screen, screen->buttonWorldCentre(0));
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "Buy [m]ENDURANCE POTION[/m] for [$]" + std::to_string(cost) + " gold[/$]?");
    answer(true);
    EXPECT_EQ(inventory()->getGold(), 100 - cost);
    EXPECT_EQ(screen->_goldNumLbl->getString(), "x " + std::to_string(100 - cost));
    ASSERT_EQ(inventory()->getItems().size(), 1u);
    // The same object moves from the shop to the player, and no copy is made. The slot then has to
    // hold another one of the same kind.
    EXPECT_EQ(inventory()->getItems()[0].get(), potion);
    EXPECT_NE(screen->getSlots()[0], potion);
    EXPECT_EQ(screen->getSlots()[0]->getType(), Item::EndurancePotion);
    // -1 means that nothing is selected. The purchase ends the selection, so buying again takes
    // two taps, as below.
    EXPECT_EQ(screen->getSelectedSlot(), -1);
    EXPECT_FALSE(buyGroupShown(screen, 0));
    ASSERT_EQ(screen->getSidebar()->getItemSlots().size(), 1u) << "the sidebar shows the purchase";
    EXPECT_EQ(journal().count("start event:/FX_Market/FX_ItemBuy"), 1u);

    tap(screen, screen->buttonWorldCentre(0));
    tap(screen, screen->buttonWorldCentre(0));
    answer(false);
    EXPECT_EQ(inventory()->getGold(), 100 - cost) << "No buys nothing";
}

TEST_F(ShopScreenTest, APurchaseThePlayerCannotAffordChangesNothing) {
    ShopScreen* screen = showShop("", 5);
    tap(screen, screen->buttonWorldCentre(0));
    tap(screen, screen->buttonWorldCentre(0));
    answer(true);
    // The refusal opens while answer() is stepping its frames, after the Yes. The question itself
    // counts as answered by then, so this is the second popup.
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(), "You don't have enough [$]gold[/$]!");
    EXPECT_TRUE(popup()->isOkOnly());
    answer(true);
    EXPECT_EQ(inventory()->getGold(), 5);
    EXPECT_TRUE(inventory()->getItems().empty());
    // The whole stock is still there. A purchase that went through would leave 43.
    EXPECT_EQ(screen->getShop()->getStock().size(), 44u);
}

TEST_F(ShopScreenTest, BuyingTheLastOfAKindEmptiesItsButtonAndSellingOneBackFillsIt) {
    ShopScreen* screen = showShop(stockOf({7, 3}), 100);
    // The pointer is kept because the same object goes to the player and comes back, which the end
    // of the test checks.
    Item* crystal = screen->getSlots()[0];
    tap(screen, screen->buttonWorldCentre(0));
    tap(screen, screen->buttonWorldCentre(0));
    answer(true);
    // The emptied slot stays in its place as null, and the kind after it does not move up.
    EXPECT_EQ(screen->getSlots()[0], nullptr);
    EXPECT_FALSE(hasIcon(screen, 0));
    tap(screen, screen->buttonWorldCentre(0));
    EXPECT_EQ(screen->getSelectedSlot(), -1) << "an empty button answers no touch";

    // The sidebar's selection lets the shopkeeper bid; its sell button posts the item.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SIDEBAR_ITEM_SELECTED, crystal);
    EXPECT_EQ(screen->getDialogueText().rfind(crystal->getShopkeeperDescription(), 0), 0u);
    EXPECT_NE(screen->getDialogueText().find(std::to_string(crystal->getMarketValue()) + " gold"), std::string::npos);
    // Read after the purchase, so the sale is measured by itself.
    const int gold = inventory()->getGold();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SELL_BUTTON_TAPPED, crystal);
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getMessage(),
              "Sell [m]STABILITY CRYSTAL[/m] for [$]" + std::to_string(crystal->getMarketValue()) + " gold[/$]?");
    answer(true);
    EXPECT_EQ(inventory()->getGold(), gold + crystal->getMarketValue());
    EXPECT_TRUE(inventory()->getItems().empty());
    // Still two slots: the crystal goes back to the place its kind had, where a new kind would
    // have been given a third.
    EXPECT_EQ(screen->getSlots().size(), 2u);
    EXPECT_EQ(screen->getSlots()[0], crystal);
    EXPECT_TRUE(hasIcon(screen, 0));
    EXPECT_EQ(screen->getSidebar()->getItemSlots().size(), 0u);
    EXPECT_EQ(journal().count("start event:/FX_Market/FX_ItemSell"), 1u);
}

// A sale that adds a button also widens how far the shelf scrolls, so the new button can be reached.
TEST_F(ShopScreenTest, SellingANewKindAddsAButtonAtTheEndThatTheShelfScrollsTo) {
    ShopScreen* screen = showShop(stockOf(SIX_KINDS));
    ASSERT_FALSE(screen->isScrollable());
    Item* jewel = ItemGenerator::getItemFromType(Item::Jewel, 14);
    // The jewel has to be the player's before it can be sold. The notification then stands in for
    // the sidebar's sell button.
    inventory()->addItemToInventory(jewel);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SELL_BUTTON_TAPPED, jewel);
    answer(true);
    ASSERT_EQ(screen->getSlots().size(), 7u);
    EXPECT_EQ(screen->getSlots()[6], jewel);
    EXPECT_TRUE(screen->isScrollable());
    EXPECT_EQ(screen->getLeftmostX(), screen->getRestingX() - 70);

    const eng::Vec2 start = screen->buttonWorldCentre(1);
    // A slow pull of 80 points, a little over one column. It ends at the one extra column that the
    // sale has opened.
    touch(screen, {start, start + eng::Vec2(-30, 0), start + eng::Vec2(-60, 0), start + eng::Vec2(-80, 0)}, 20);
    stepSeconds(0.2f);
    ASSERT_EQ(screen->_shelf->getPositionX(), screen->getRestingX() - 70);
    // The button's centre is asked for after the scrolling, since it moved with the shelf.
    tap(screen, screen->buttonWorldCentre(6));
    EXPECT_EQ(screen->getSelectedSlot(), 6) << "the new button is in view and answers";
}

TEST_F(ShopScreenTest, TouchesWaitForTheTransitionAndTheShopkeeperTypesSeventyASecond) {
    world()->setCurrentHavenType(WorldTile::QUELMAR);
    // Opened by hand, because showShop() returns only once the way in is over, and this test is
    // about that time.
    eng::Director::getInstance()->runWithScene(ShopScreen::scene(hub));
    stepFrames(1);
    auto* screen = dynamic_cast<ShopScreen*>(eng::Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getDialogueText(), ShopScreen::GREETING);
    stepSeconds(0.1f);
    // 0.1 s at 70 a second are 7 characters. One more or less is allowed for the frame stepped
    // above.
    EXPECT_NEAR(screen->getShownCharacters(), 7, 1);
    tap(screen, screen->buttonWorldCentre(0));
    EXPECT_EQ(screen->getSelectedSlot(), -1) << "busy while coming in";
    stepSeconds(0.4f + 0.3666667f);
    EXPECT_FALSE(screen->isBusy());
    // About 0.87 s have passed by now, which is some 60 characters at 70 a second. A much longer
    // greeting would still be typing here.
    EXPECT_EQ(screen->getShownCharacters(), int(std::string(ShopScreen::GREETING).size()));
}

TEST_F(ShopScreenTest, ClosingWritesTheShopBlockLetsTheTexturesGoAndReturnsToTheHaven) {
    ShopScreen* screen = showShop("", 100);
    tap(screen, screen->buttonWorldCentre(2));  // the stability crystal
    tap(screen, screen->buttonWorldCentre(2));
    answer(true);
    const char* images[] = {"metallophile_light_size50.png", "market_bg0.png",        "market-inventory-box.png",
                            "market-guy.png",                "market_cover_left.png", "market_cover_right.png",
                            "spire-knowledge_tile.png",      "spire-knowledge_tile-glow.png"};
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // Loaded on purpose first, so that a missing texture afterwards means that the closing let it
    // go and not that it was never there.
    for (const char* image : images) cache->addImage(image);
    journal().clear();
    screen->onBackBtnTapped();
    EXPECT_TRUE(screen->isBusy());
    // The way out and half a second more, so that the haven is the running scene when it is looked
    // for.
    stepSeconds(0.3666667f + 0.5f);
    HavenScreen* haven = nullptr;
    for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<HavenScreen*>(child)) haven = found;
    EXPECT_NE(haven, nullptr);
    for (const char* image : images) EXPECT_EQ(cache->getTextureForKey(image), nullptr) << image;
    EXPECT_EQ(journal().count("start event:/FX_Vox/FX_MerchantM_Goodbye"), 1u);
    EXPECT_EQ(journal().count("start event:/FX_Ambiances/FX_AmbiancesFraust"), 1u);
    const std::string block = GameSaves::getShopSaveData(WorldTile::QUELMAR);
    size_t items = 0;
    // The space in the pattern keeps the closing tags out of the count. The search goes on one
    // character after each find.
    for (size_t at = block.find("<item "); at != std::string::npos; at = block.find("<item ", at + 1)) ++items;
    // The 44 items of the fresh stock less the one crystal bought.
    EXPECT_EQ(items, 43u) << block;
    const std::string tail = "<item value=\"0\">7</item><item value=\"0\">32</item><item value=\"0\">34</item></inventory></shop>";
    // Compares just the end of the block, which also shows that the last items are written in the
    // order of the stock.
    EXPECT_EQ(block.substr(block.size() - tail.size()), tail) << "one crystal left";
}

}  // namespace
}  // namespace gftest
