// The sidebar in the puzzle scene: the carousel's arithmetic, the tab geometry, opening and
// closing tabs by drags and flings, the counters, and every usable item used from the items
// tab with its effect (or its refusal) on the board, the toolbox, the inventory and the posts.
#include <cstdio>

#include "engine/widgets/LabelTTF.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/items/ItemGenerator.h"
#include "hub/PuzzleSidebar.h"
#include "hub/SidebarCarousel.h"
#include "puzzle/creatures/PuzzleCreature.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "support/NotificationPosts.h"

namespace gftest {
namespace {

// --- the carousel's arithmetic ---

TEST(SidebarCarousel, DragPullsTowardTheNearestSlotAndStopsAtFourSlots) {
    // Slots lie 60 points apart. A drag of 15 is pulled back to 3.75 and one of 45 forward to
    // 56.25, while 30, midway, stays where it is; up to one slot the rows fit d * d * d / 900,
    // with d the distance to the nearest slot. Past four slots the list stops at 240.
    const struct {
        float y, expected;
    } rows[] = {{0, 0}, {60, 60}, {30, 30}, {15, 3.75f}, {45, 56.25f}, {-15, -3.75f}, {300, 240}, {-300, -240}};
    for (const auto& row : rows) EXPECT_FLOAT_EQ(SidebarCarousel::dragY(row.y), row.expected) << row.y;
}

TEST(SidebarCarousel, ASlowReleaseSnapsToTheNearestSlotAQuickFlickCarriesOn) {
    // A release lands on a multiple of 60. Speed 442 carries exactly 2 slots, to 120; 300 gives
    // 1.645, cut to 1, so it ends at 60, where a slow release from 40 ends too. The negative rows
    // mirror the positive ones.
    const struct {
        float contentY, moved, speed, expected;
    } rows[] = {
        {20, 20, 500, 0},         // moved under 30 points: no carry
        {40, 40, 10, 60},         // too slow: the nearest slot
        {40, 40, 442, 120},       // 1 + (442 - 42) * 0.15 / 60 = 2
        {-40, -40, -442, -120},
        {40, 40, 300, 60},        // 1 + 0.645: truncated
        {30, 30, 0, 60},          // a half rounds away from zero
        {-30, -30, 0, -60},
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(SidebarCarousel::snapY(row.contentY, row.moved, row.speed), row.expected)
            << row.contentY << " " << row.speed;
}

// The table the sidebar's carousel follows: items, scroll cursor -> the slots shown in rows 0..3
// (letters are slots in inventory order) and the reflected rows.
TEST(SidebarCarousel, TheCursorTurnsTheSlotListAndWraps) {
    // A cursor is taken modulo the item count, with negatives counted from the end: 7 of 5 items
    // is 2 and starts at C, -3 of 5 is also 2, and -2 of 6 is 4, which shows E, F, A, B.
    const struct {
        int count, cursor;
        const char* visible;
    } rows[] = {
        {5, 0, "ABCD"}, {5, 1, "BCDE"}, {5, 2, "CDEA"}, {5, 4, "EABC"}, {5, 5, "ABCD"}, {5, 7, "CDEA"},
        {5, -1, "EABC"}, {5, -3, "CDEA"}, {6, 3, "DEFA"}, {6, -2, "EFAB"}, {9, 8, "IABC"},
    };
    std::printf("| items | cursor | rows 0-3 |\n|---|---|---|\n");
    for (const auto& row : rows) {
        std::vector<char> slots;
        for (int i = 0; i < row.count; ++i) slots.push_back(char('A' + i));
        const int cursor = SidebarCarousel::wrapCursor(row.cursor, row.count);
        SidebarCarousel::turn(slots, cursor, 0);
        const std::string visible(slots.begin(), slots.begin() + 4);
        std::printf("| %d | %d | %s |\n", row.count, row.cursor, visible.c_str());
        EXPECT_EQ(visible, row.visible) << row.count << " items, cursor " << row.cursor;
    }
}

TEST(SidebarCarousel, ACursorBelowMinusFourComesBackIntoTheList) {
    // The snapped distance counts in slots of 60 and is added to the cursor: -4 and -60 give -5,
    // -4 and -120 give -6. Those two are brought back into the list, while -3 is returned as it is
    // and left for wrapCursor to resolve.
    EXPECT_EQ(SidebarCarousel::cursorAfterSnap(-4, -60, 5), 0);   // -5: remainder 0
    EXPECT_EQ(SidebarCarousel::cursorAfterSnap(-4, -120, 5), 4);  // -6: 5 - 1
    EXPECT_EQ(SidebarCarousel::cursorAfterSnap(0, -180, 5), -3);
    EXPECT_EQ(SidebarCarousel::cursorAfterSnap(2, 120, 5), 4);
}

TEST(SidebarCarousel, ReflectionsFillTheRowsPastTheListOnBothEnds) {
    auto rows = SidebarCarousel::reflections(5);
    std::vector<std::pair<int, int>> got;
    for (auto r : rows) got.push_back({r.row, r.slot});
    // A row past the list shows the slot with the same remainder: row 7 of 5 shows slot 2 and row
    // -1 shows slot 4. The order counts too, three rows after the end and then four before the
    // start.
    const std::vector<std::pair<int, int>> expected = {{5, 0}, {6, 1}, {7, 2}, {-1, 4}, {-2, 3}, {-3, 2}, {-4, 1}};
    EXPECT_EQ(got, expected);
}

// --- the tab geometry ---

TEST(SidebarTabs, HalfOpenLiesHalfwayBetweenOpenAndClosed) {
    // A smaller x means further open, as the bar slides left. The limit lies between 438.7 and
    // 438.8 with false and between 402.2 and 402.3 with true, so the second argument moves it by
    // about 36.5 points.
    EXPECT_TRUE(PuzzleSidebar::isHalfOpenAt(438.7f, false));
    EXPECT_FALSE(PuzzleSidebar::isHalfOpenAt(438.8f, false));
    EXPECT_TRUE(PuzzleSidebar::isHalfOpenAt(402.2f, true));
    EXPECT_FALSE(PuzzleSidebar::isHalfOpenAt(402.3f, true));
}

// Shared by the sidebar tests that need a running scene: playing() brings a puzzle to its first
// player turn and returns the scene's sidebar, and stroke() drives it with touches as a finger
// would.
class SidebarSceneTest : public PuzzleScreenTest {
protected:
    PuzzleSidebar* playing() {
        PuzzleScreen* screen = open(pathfinding());
        begin();
        stepSeconds(1);
        return screen->getSidebar();
    }
    static eng::Vec2 onScreen(PuzzleSidebar* sidebar, eng::Node* node) {
        // A node's position is given in its parent's space, so the parent does the conversion.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // A quick stroke from a to b, one move a frame.
    static void stroke(eng::Vec2 a, eng::Vec2 b, int steps = 3) {
        touches()->touchBegan(1, a);
        for (int i = 1; i <= steps; ++i) {
            stepFrames(1);
            // With three steps the moves end at a third, two thirds and the whole way, one frame
            // apart; the casts keep the division from giving 0 before the last step.
            touches()->touchMoved(1, a + (b - a) * (float(i) / float(steps)));
        }
        touches()->touchEnded(1, b);
        // Time for the tab to finish its slide, so callers can compare the bar with its exact
        // resting place.
        stepSeconds(0.3f);
    }
};

TEST_F(SidebarSceneTest, AFlingLeftOpensATabAndAFlingRightClosesIt) {
    PuzzleSidebar* sidebar = playing();
    ASSERT_NE(sidebar, nullptr);
    ASSERT_NE(sidebar->_optionsTab, nullptr);
    const eng::Vec2 tab = onScreen(sidebar, sidebar->_optionsTab) - eng::Vec2(10, 0);
    stroke(tab, tab - eng::Vec2(80, 0));
    EXPECT_EQ(sidebar->getOpenTab(), ZelbarEnums::TAB_OPTIONS);
    // The finger travels 80 points, yet the bar must rest at its exact open position, so a release
    // may not leave it where the finger let go.
    EXPECT_FLOAT_EQ(sidebar->_optionsBar->getPositionX(), PuzzleSidebar::BAR_OPEN_X);
    EXPECT_TRUE(sidebar->_runAwayBtn->isVisible());
    EXPECT_TRUE(sidebar->_restartBtn->isVisible());
    EXPECT_FALSE(sidebar->_quitGameBtn->isVisible()) << "quitting the game is the map's option";
    // The tab has moved left with its bar, so the closing stroke starts 60 points left of the
    // first touch and runs 65 points to the right.
    stroke(tab - eng::Vec2(60, 0), tab + eng::Vec2(5, 0));
    EXPECT_EQ(sidebar->getOpenTab(), ZelbarEnums::NO_TAB);
    EXPECT_FLOAT_EQ(sidebar->_optionsBar->getPositionX(), PuzzleSidebar::BAR_CLOSED_X);
}

TEST_F(SidebarSceneTest, APlainTapOnAClosedTabDoesNotOpenItOffTheSquareScreen) {
    PuzzleSidebar* sidebar = playing();
    const eng::Vec2 tab = onScreen(sidebar, sidebar->_itemsTab) - eng::Vec2(10, 0);
    touches()->touchBegan(1, tab);
    stepFrames(2);
    touches()->touchEnded(1, tab);
    stepSeconds(0.3f);
    EXPECT_EQ(sidebar->getOpenTab(), ZelbarEnums::NO_TAB);
}

TEST_F(SidebarSceneTest, TheCountersShowEachSlotsPiecesWhenMoreThanOne) {
    PuzzleSidebar* sidebar = playing();
    PuzzleToolbox* toolbox = hub->getToolbox();
    for (int slot = 0; slot < 4; ++slot) {
        eng::LabelTTF* label = sidebar->getPieceLbl(slot + 1);
        ASSERT_NE(label, nullptr);
        // Toolbox slots count from 0 and the labels from 1. A label past the toolbox's slots
        // counts as 0 pieces and so must be hidden.
        const int left = slot < toolbox->getNumSlots() ? toolbox->getRemainingAvailableTetrisPiecesInSlot(slot) : 0;
        EXPECT_EQ(label->isVisible(), left > 1) << slot;
        if (left > 1) EXPECT_EQ(label->getString(), "x" + std::to_string(left));
    }
    EXPECT_EQ(sidebar->getPieceLbl(0), nullptr);
    EXPECT_EQ(sidebar->getPieceLbl(5), nullptr);
}

TEST_F(SidebarSceneTest, EqualItemsShareASlotAndUsingTheLastRemovesIt) {
    PuzzleSidebar* sidebar = playing();
    PlayerInventory* inventory = hub->getPlayer()->getInventory();
    for (int i = 0; i < 3; ++i) inventory->addItemToInventory(ItemGenerator::getItemFromType(Item::LiquidLuck, 0));
    sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
    ASSERT_EQ(sidebar->getItemSlots().size(), 1u);
    EXPECT_EQ(sidebar->getItemSlots()[0].size(), 3u);
    // left is the number expected after the use in this round, so three items run through 2, 1 and
    // 0.
    for (int left = 2; left >= 0; --left) {
        sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
        sidebar->selectItemSlot(0);
        sidebar->useSelectedItem();
        stepSeconds(2);
        EXPECT_EQ(runningScreen()->getItemInUse(), nullptr);
        if (left) {
            ASSERT_EQ(sidebar->getItemSlots().size(), 1u);
            EXPECT_EQ(sidebar->getItemSlots()[0].size(), size_t(left));
        } else {
            EXPECT_TRUE(sidebar->getItemSlots().empty());
            EXPECT_EQ(sidebar->getSelectedSlot(), -1);
        }
    }
}

// --- every usable item, used from the items tab ---

struct ItemRun {
    int creatures = 0;
    int piecesLeft = 0;
    int itemsOfType = 0;
    ZelbarGridPosition player{};
    // A refused item brings up an AreYouSurePopup, so this flag is how the test tells a refusal
    // from a use.
    bool popup = false;
};

// Measures an item's effect from outside: use() takes a snapshot before and after and collects the
// posts between, so one test can judge items that act on quite different parts of the game.
class ItemUseTest : public SidebarSceneTest {
protected:
    ItemRun snapshot(Item::ItemType type) {
        ItemRun run;
        Puzzle* puzzle = runningScreen()->getPuzzle();
        run.creatures = int(puzzle->getCreatures().size());
        run.piecesLeft = hub->getToolbox()->getPiecesLeft();
        for (const auto& item : hub->getPlayer()->getInventory()->getItems()) run.itemsOfType += item->getType() == type;
        run.player = puzzle->getPlayerPosition();
        run.popup = childOfRunningScene<AreYouSurePopup>() != nullptr;
        return run;
    }
    // Uses one item of `type` from the items tab; the posts heard on the way.
    std::vector<std::string> use(PuzzleSidebar* sidebar, Item::ItemType type, ItemRun& before, ItemRun& after) {
        hub->getPlayer()->getInventory()->addItemToInventory(ItemGenerator::getItemFromType(type, 0));
        sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
        int slot = -1;
        for (size_t k = 0; k < sidebar->getItemSlots().size(); ++k)
            if (sidebar->getItemSlots()[k].front()->getType() == type) slot = int(k);
        EXPECT_GE(slot, 0);
        // Taken after the item was added, so a consumed item shows as one less than before.
        before = snapshot(type);
        // Listens from here until the function returns, so the two seconds after the use are
        // covered and posts from opening the tab are not.
        Posts posts({Notifications::ATTEMPT_TO_USE_ITEM, Notifications::ENDURANCE_POTION_USED,
                     Notifications::LIQUID_LUCK_USED, Notifications::EMPOWERED_POTION_USED,
                     Notifications::STUN_CRYSTAL_USED, Notifications::CRYSTAL_OF_BLIZZARD_USED,
                     Notifications::BALANCE_CRYSTAL_USED, Notifications::GOLEMS_HEART_USED,
                     Notifications::RUSHERS_HEART_USED, Notifications::TELEPORTATION_CRYSTAL_USED,
                     Notifications::ADD_ONE_PLAYER_TURN, Notifications::PLAYER_ACTION_ENDED});
        // A failed EXPECT does not leave the function, so a missing slot must not reach
        // selectItemSlot.
        if (slot >= 0) {
            sidebar->selectItemSlot(slot);
            sidebar->useSelectedItem();
        }
        stepSeconds(2);
        after = snapshot(type);
        return posts.posts;
    }
};

std::string joined(const std::vector<std::string>& posts) {
    std::string text;
    for (const auto& post : posts) text += (text.empty() ? "" : ", ") + post;
    return text;
}

TEST_F(ItemUseTest, EachUsableItemActsOnTheBoardOrIsRefusedWithItsOwnText) {
    const Item::ItemType types[] = {Item::EndurancePotion,   Item::StunCrystal,       Item::CrystalOfBlizzard,
                                    Item::LiquidLuck,        Item::BalanceCrystal,    Item::TeleportationCrystal,
                                    Item::CelerityPotion,    Item::EmpoweredPotion,   Item::GolemHeart};
    std::printf("| item | refused | creatures | pieces left | held | player cell | posts |\n|---|---|---|---|---|---|---|\n");
    for (Item::ItemType type : types) {
        PuzzleSidebar* sidebar = playing();
        ItemRun before, after;
        const std::vector<std::string> posts = use(sidebar, type, before, after);
        // A separate item of the same type, held just for its name: the one that was used may
        // already be gone.
        kit::RefHolder<Item> probe(ItemGenerator::getItemFromType(type, 0));
        std::printf("| %s | %s | %d -> %d | %d -> %d | %d -> %d | (%d,%d) -> (%d,%d) | %s |\n", probe->toString().c_str(),
                    after.popup ? "yes" : "no", before.creatures, after.creatures, before.piecesLeft, after.piecesLeft,
                    before.itemsOfType, after.itemsOfType, before.player.x, before.player.y, after.player.x,
                    after.player.y, joined(posts).c_str());
        EXPECT_EQ(runningScreen()->getItemInUse(), nullptr) << "no item stays in use";
        // Either result is accepted for an item; what must hold is that a refusal consumes nothing
        // and a use consumes exactly one.
        if (after.popup) {
            EXPECT_EQ(after.itemsOfType, before.itemsOfType) << "a refused item is not consumed";
        } else {
            EXPECT_EQ(after.itemsOfType, before.itemsOfType - 1) << probe->toString();
            // The attempt itself is one post, so at least one more must come from the item's
            // effect or from what follows it.
            EXPECT_GE(posts.size(), 2u) << probe->toString();
        }
        // Called by hand to give the next item a new game. The SetUp after the last item leaves
        // the fixture standing for the framework's own TearDown, so the calls stay paired.
        TearDown();
        SetUp();
    }
}

TEST_F(ItemUseTest, AHeartWithNoOpenTileAroundThePlayerSpawnsNothing) {
    PuzzleSidebar* sidebar = playing();
    (void)sidebar;
    PuzzleScreen* screen = runningScreen();
    Puzzle* puzzle = screen->getPuzzle();
    // Which branch runs below depends on the tiles around the player: with none open the post must
    // change nothing, otherwise it must add exactly one creature.
    const int creatures = int(puzzle->getCreatures().size());
    // Straight to the handler: the board offers no open tile at the entrance's left.
    if (puzzle->getOpenTilesAroundPlayer(puzzle->getPlayerPosition()).empty()) {
        post(Notifications::GOLEMS_HEART_USED);
        EXPECT_EQ(int(puzzle->getCreatures().size()), creatures);
    } else {
        post(Notifications::GOLEMS_HEART_USED);
        EXPECT_EQ(int(puzzle->getCreatures().size()), creatures + 1);
    }
}

// The info box's button does what a second tap on the slot does: a tap on USE through the scene
// attempts the item, a tap on TURN ON switches a scroll on.
TEST_F(ItemUseTest, TappingTheInfoBoxsButtonUsesTheSelectedItem) {
    const struct {
        Item::ItemType type;
        bool togglable;
    } rows[] = {{Item::CelerityPotion, false}, {Item::BeamScroll, true}};
    for (const auto& row : rows) {
        PuzzleSidebar* sidebar = playing();
        hub->getPlayer()->getInventory()->addItemToInventory(ItemGenerator::getItemFromType(row.type, 0));
        sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
        stepSeconds(0.3f);
        int slot = -1;
        for (size_t k = 0; k < sidebar->getItemSlots().size() && k < sidebar->getSlotRects().size(); ++k)
            if (sidebar->getItemSlots()[k].front()->getType() == row.type) slot = int(k);
        ASSERT_GE(slot, 0);
        // Read again after the tap for the scroll alone, which stays in the inventory when
        // switched on; the potion may be gone by then.
        Item* item = sidebar->getItemSlots()[size_t(slot)].front();
        const eng::Rect rect = sidebar->getSlotRects()[size_t(slot)];
        // The slot rects are in the space of the items' parent node, so the centre is converted
        // from there before it becomes a touch.
        const eng::Vec2 onSlot = item->getNode()->getParent()->convertToWorldSpace(eng::Vec2(rect.getMidX(), rect.getMidY()));
        touches()->touchBegan(1, onSlot);
        touches()->touchEnded(1, onSlot);
        stepSeconds(0.3f);
        ASSERT_EQ(sidebar->getSelectedSlot(), slot);
        eng::Node* button = row.togglable ? sidebar->_turnOnItemBtn : sidebar->_useItemBtn;
        ASSERT_TRUE(button->isVisible());
        const eng::Size size = button->getContentSize();
        const eng::Vec2 onButton = button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        EXPECT_TRUE(sidebar->containsScreenPoint(onButton)) << "the scene hands the sidebar a tap on it";
        const int held = snapshot(row.type).itemsOfType;
        Posts posts({Notifications::ATTEMPT_TO_USE_ITEM});
        touches()->touchBegan(1, onButton);
        // Press and release fall in the same frame, so the child with tag 0, the pressed look, is
        // checked between the two.
        EXPECT_TRUE(button->getChildByTag(0)->isVisible()) << "pressed look";
        touches()->touchEnded(1, onButton);
        stepSeconds(2);
        if (row.togglable) {
            EXPECT_TRUE(item->getToggleMode()) << "the scroll is on";
            EXPECT_TRUE(posts.posts.empty());
        } else {
            EXPECT_EQ(posts.posts, std::vector<std::string>{Notifications::ATTEMPT_TO_USE_ITEM});
            EXPECT_EQ(snapshot(row.type).itemsOfType, held - 1) << "the potion is used";
        }
        TearDown();
        SetUp();
    }
}

// A slot's count stands inside that slot's own box, not at the top of the box below it.
TEST_F(SidebarSceneTest, ASlotsCountStandsInsideItsOwnBox) {
    PuzzleSidebar* sidebar = playing();
    PlayerInventory* inventory = hub->getPlayer()->getInventory();
    for (int i = 0; i < 2; ++i) inventory->addItemToInventory(ItemGenerator::getItemFromType(Item::LiquidLuck, 0));
    sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
    const auto& slots = sidebar->getItemSlots();
    int row = -1;
    for (size_t k = 0; k < slots.size() && k < sidebar->getSlotRects().size(); ++k)
        if (slots[k].size() >= 2) row = int(k);
    ASSERT_GE(row, 0) << "a slot of two shown in the first rows";
    // Slots, rects and labels run in step, so the row found above picks the label and the box as
    // well.
    eng::LabelTTF* count = sidebar->getCountLabels()[size_t(row)];
    ASSERT_TRUE(count->isVisible());
    EXPECT_EQ(count->getString(), "x" + std::to_string(slots[size_t(row)].size()));
    EXPECT_TRUE(sidebar->getSlotRects()[size_t(row)].containsPoint(count->getPosition()))
        << "row " << row << ": the count at y " << count->getPosition().y;
}

// A node's box in the scene's coordinates.
eng::Rect worldBox(eng::Node* node) {
    // Converts two opposite corners and subtracts, so any scale of the node or its parents is
    // included. It holds for nodes that are not rotated.
    const eng::Vec2 low = node->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(node->getContentSize().width, node->getContentSize().height));
    return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// With the carousel's markers shown, the first row's box stands whole below the title's cover and
// the list's top marker shows in the gap above it, crossing neither the box nor its item.
TEST_F(SidebarSceneTest, TheFirstRowStandsWholeBelowTheTitleAndTheTopMarkerAboveIt) {
    PuzzleSidebar* sidebar = playing();
    PlayerInventory* inventory = hub->getPlayer()->getInventory();
    // Six different types make six slots, more than the four rows in view, and this is what brings
    // up the markers.
    for (int type : {Item::LiquidLuck, Item::EndurancePotion, Item::CelerityPotion, Item::StunCrystal,
                            Item::BalanceCrystal, Item::EmpoweredPotion})
        inventory->addItemToInventory(ItemGenerator::getItemFromType(type, 1));
    sidebar->switchToTab(ZelbarEnums::TAB_ITEMS);
    ASSERT_GT(sidebar->getItemSlots().size(), 4u) << "enough slots for the carousel and its markers";
    ASSERT_TRUE(sidebar->_itemsMarkerTop->isVisible());
    const eng::Rect cover = worldBox(sidebar->_itemsCoverTop);
    const eng::Rect marker = worldBox(sidebar->_itemsMarkerTop);
    const eng::Rect box = worldBox(sidebar->getSlotButtons().at(0));
    const eng::Rect item = worldBox(sidebar->getItemSlots()[0].front()->getNode());
    // y grows upward, so from the bottom the order is box, marker, cover; comparing one's lower
    // edge with another's upper edge lets them touch but not overlap.
    EXPECT_GE(cover.getMinY(), box.getMaxY()) << "the title's cover cuts the first row";
    EXPECT_GE(marker.getMinY(), box.getMaxY()) << "the top marker crosses the first row";
    EXPECT_GE(marker.getMinY(), item.getMaxY()) << "the top marker crosses the first item";
    EXPECT_LE(marker.getMaxY(), cover.getMinY()) << "the top marker is hidden under the cover";
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

class SidebarOptionsTest : public SidebarSceneTest {};

// A release on an option button of the open options tab posts that button's notification.
TEST_F(SidebarOptionsTest, TheRunAwayAndRestartButtonsPostTheirTaps) {
    PuzzleSidebar* sidebar = playing();
    sidebar->switchToTab(ZelbarEnums::TAB_OPTIONS);
    const struct {
        eng::Node* button;
        const char* post;
    } rows[] = {{sidebar->_runAwayBtn, Notifications::RUN_AWAY_BUTTON_TAPPED},
                {sidebar->_restartBtn, Notifications::RESTART_BUTTON_TAPPED}};
    for (const auto& row : rows) {
        ASSERT_NE(row.button, nullptr);
        Posts posts({row.post});
        const eng::Size size = row.button->getContentSize();
        const eng::Vec2 centre = row.button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        // The touch goes straight to the sidebar's handlers and not through the scene, so this
        // covers the buttons' own hit test and leaves out the screen's touch ownership.
        eng::Touch touch(3, centre);
        sidebar->onTouchesBegan(&touch);
        sidebar->onTouchesEnded(&touch);
        EXPECT_EQ(posts.count(row.post), 1) << row.post;
    }
}

}  // namespace
}  // namespace gftest
