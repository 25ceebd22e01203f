// The inventory: gold, items, order, puzzle spoils, backups, the thief and display.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/PlayerInventory.h"
#include "tests/game/TestItems.h"

namespace {

using gftest::ItemTest;
using gftest::TestItem;

// Drives PlayerInventory through a game's events: items are added, sorted, shown, used, stolen and
// restored. New items come from make and enter either directly or as spoils, which wait in their
// own lists until they are added or cleared. Items are reference counted and may be held by
// several lists at once, such as the inventory and its two backups. drainPool stands for the end
// of a frame, when items that nothing holds are freed, and NB_GAME_OBJECTS shows whether that
// happened.
class InventoryTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        inventory = std::make_unique<PlayerInventory>();
    }
    void TearDown() override {
        // The inventory has to let go of its items before the base class tears down, because the
        // fixture counts the items still alive.
        inventory.reset();
        ItemTest::TearDown();
    }
    // The returned pointer is only borrowed. It stays valid while some list holds the item; a test
    // that needs it after a removal takes a RefHolder of its own.
    Item* add(Item::ItemType type, int power = 0) {
        Item* item = make(type, power);
        inventory->addItemToInventory(item);
        return item;
    }
    std::vector<Item::ItemType> types() const {
        std::vector<Item::ItemType> out;
        for (const auto& item : inventory->getItems()) out.push_back(item->getType());
        return out;
    }

    // Held by pointer so that a test can destroy the inventory early and look at what is left. The
    // reset in TearDown then does nothing.
    std::unique_ptr<PlayerInventory> inventory;
};

// --- gold ---

TEST_F(InventoryTest, GoldNeverGoesBelowZero) {
    inventory->increaseGold(30);
    inventory->decreaseGold(12);
    EXPECT_EQ(inventory->getGold(), 18);
    // 18 - 100 stops at 0 instead of going to -82.
    inventory->decreaseGold(100);
    EXPECT_EQ(inventory->getGold(), 0);
}

// --- items ---

TEST_F(InventoryTest, AddingKeepsTheOrderAndRemembersTheLastMedallion) {
    add(Item::Key);
    Item* first = add(Item::EnduranceMedallion, 1);
    Item* second = add(Item::EnduranceMedallion, 2);
    add(Item::Jewel, 3);
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::Key, Item::EnduranceMedallion, Item::EnduranceMedallion, Item::Jewel}));
    // The jewel was added later but is no medallion, so it does not take the place of the second
    // one.
    EXPECT_EQ(inventory->getLastMedallion(), second);
    EXPECT_EQ(inventory->getMedallions(), (std::vector<Item*>{first, second}));
    EXPECT_TRUE(inventory->hasItem(Item::Jewel));
    EXPECT_FALSE(inventory->hasItem(Item::MapItem));
}

TEST_F(InventoryTest, RemovingByTypeTakesTheFirstAndIgnoresAMissingType) {
    add(Item::Key, 1);
    add(Item::Jewel, 2);
    add(Item::Key, 3);
    inventory->removeItem(Item::MapItem, true);
    EXPECT_EQ(inventory->getItems().size(), 3u);
    inventory->removeItem(Item::Key, true);
    ASSERT_EQ(inventory->getItems().size(), 2u);
    // The powers tell the two keys apart. What remains is the jewel with 2 and the key with 3, so
    // the key with power 1, the first added, was the one removed.
    EXPECT_EQ(inventory->getItems()[1]->getPower(), 3);
}

TEST_F(InventoryTest, AToggledOnItemIsUsedOnceAsItIsRemoved) {
    Item* scroll = add(Item::BeamScroll);
    // Holds the scroll past its removal so that its toggle can still be read.
    kit::RefHolder<Item> kept(scroll);
    scroll->use();
    ASSERT_TRUE(scroll->getToggleMode());
    // Removal uses an item that is switched on, which switches it off. A second use would switch
    // it on again, so the check below also catches that.
    inventory->removeItem(scroll, false);
    EXPECT_FALSE(scroll->getToggleMode());
    EXPECT_TRUE(inventory->getItems().empty());
}

TEST_F(InventoryTest, AnItemRemovedWithoutDeletingLivesToTheEndOfTheFrame) {
    add(Item::Key);
    const int live = Debug::NB_GAME_OBJECTS;
    // Drops the reference left over from creating the key, so that the inventory is now its only
    // holder. The count does not change, as the key is still held.
    drainPool();
    inventory->removeItem(0, false);
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, live);  // the caller may still take it
    drainPool();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, live - 1);
}

TEST_F(InventoryTest, NothingStoresANullItem) {
    eng::LogCapture log;
    inventory->addItemToInventory(nullptr);
    inventory->collect(nullptr);
    EXPECT_TRUE(inventory->getItems().empty());
    EXPECT_TRUE(inventory->getCollectedItems().empty());
    // A null item is logged as a failed assertion and then ignored; the program goes on and no
    // list grows.
    EXPECT_NE(log.gameLog().find("Assert failed"), std::string::npos);
}

// --- order ---

TEST_F(InventoryTest, SortsByEachModesPriorityKeepingEqualOnesInOrder) {
    add(Item::MapItem, 1);            // map 5
    add(Item::Jewel, 2);              // shop 5
    add(Item::EndurancePotion);       // puzzle 5
    add(Item::Key, 4);                // map 4
    add(Item::BeamScroll);            // puzzle -1, shop 3
    add(Item::EnduranceMedallion, 6); // map 1, shop 2
    using T = std::vector<Item::ItemType>;
    // Lower priorities come first and items without one count as equal. Here the scroll with -1
    // leads, the potion with 5 is last, and the four between keep the order they were added in.
    inventory->sortItems(ZelbarEnums::SIDEBAR_PUZZLE);
    EXPECT_EQ(types(), (T{Item::BeamScroll, Item::MapItem, Item::Jewel, Item::Key, Item::EnduranceMedallion, Item::EndurancePotion}));
    // Ties keep the order left by the previous sort, not the order of adding. Scroll, jewel and
    // potion have no map priority and stay in their puzzle order, followed by medallion 1, key 4
    // and map 5.
    inventory->sortItems(ZelbarEnums::SIDEBAR_MAP);
    EXPECT_EQ(types(), (T{Item::BeamScroll, Item::Jewel, Item::EndurancePotion, Item::EnduranceMedallion, Item::Key, Item::MapItem}));
    inventory->sortItems(ZelbarEnums::SIDEBAR_MARKET);
    EXPECT_EQ(types(), (T{Item::EndurancePotion, Item::Key, Item::MapItem, Item::EnduranceMedallion, Item::BeamScroll, Item::Jewel}));
    const T before = types();
    // A mode that has no priorities must leave the order alone.
    inventory->sortItems(ZelbarEnums::SIDEBAR_SCENE_MODES(3));
    EXPECT_EQ(types(), before);
}

TEST_F(InventoryTest, FindsAnItemsIndexAfterSortingOrMinusOne) {
    add(Item::Key);
    Item* scroll = add(Item::BeamScroll);
    kit::RefHolder<Item> stranger(make(Item::Jewel));
    // The index counts in the order sorted for the given mode. The scroll was added second, but
    // its puzzle priority of -1 puts it at 0.
    EXPECT_EQ(inventory->findItemIndexInInventory(scroll, ZelbarEnums::SIDEBAR_PUZZLE), 0);
    EXPECT_EQ(inventory->findItemIndexInInventory(stranger.get(), ZelbarEnums::SIDEBAR_PUZZLE), -1);
}

// --- spoils ---

TEST_F(InventoryTest, CollectedGoldCountsOnlyOnceTheSpoilsAreAdded) {
    inventory->increaseGold(10);
    inventory->collect(make(Item::Gold, 25));
    inventory->collect(make(Item::Jewel, 4));
    inventory->collect(make(Item::Key));
    EXPECT_EQ(inventory->getCollectedGold(), 25);
    EXPECT_EQ(inventory->getGold(), 10);
    EXPECT_EQ(inventory->getCollectedGoldPieces().size(), 1u);

    // Only now do the spoils count: 10 + 25 gives 35. The gold piece turns into an amount and does
    // not appear among the items.
    inventory->addCollectedItemsAndGoldToInventory();
    EXPECT_EQ(inventory->getGold(), 35);
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::Jewel, Item::Key}));
    EXPECT_EQ(inventory->getCollectedGold(), 0);
    EXPECT_TRUE(inventory->getCollectedItems().empty());
    EXPECT_TRUE(inventory->getCollectedGoldPieces().empty());
}

TEST_F(InventoryTest, CollectingAFreeLevelKeepsNothing) {
    eng::LogCapture log;
    inventory->collect(make(Item::FreeLevel, 1));
    EXPECT_TRUE(inventory->getCollectedItems().empty());
    EXPECT_TRUE(inventory->getCollectedGoldPieces().empty());
    EXPECT_NE(log.gameLog().find("Gaining a free level"), std::string::npos);
}

// A lost puzzle drops its spoils: they are detached and freed (the fixture checks the count).
TEST_F(InventoryTest, ClearingTheSpoilsDetachesAndFreesThem) {
    kit::RefHolder<eng::Node> board(eng::Node::create());
    Item* jewel = make(Item::Jewel, 3);
    Item* gold = make(Item::Gold, 5);
    board->addChild(jewel->getNode());
    board->addChild(gold->getNode());
    inventory->collect(jewel);
    inventory->collect(gold);
    // The board outlives the spoils, so a node that was not detached would still be among its
    // children.
    inventory->clearCollectedItemsAndGold();
    EXPECT_TRUE(board->getChildren().empty());
    EXPECT_EQ(inventory->getCollectedGold(), 0);
}

// --- the thief ---

TEST_F(InventoryTest, StealingAndReturningRestoresTheGoldAtTheTheft) {
    inventory->increaseGold(40);
    Item* scroll = add(Item::BeamScroll);
    add(Item::Key);
    scroll->use();
    inventory->stealInventory();
    EXPECT_EQ(inventory->getGold(), 0);
    EXPECT_EQ(inventory->getStolenGold(), 40);
    EXPECT_TRUE(inventory->getItems().empty());
    EXPECT_FALSE(scroll->getToggleMode());
    // Gold gained between the theft and the return does not add up: the return sets the gold to
    // 40, not 55.
    inventory->increaseGold(15);
    // Ends the frame, so the items survive only because the stolen list holds them.
    drainPool();

    inventory->returnStolenItems();
    EXPECT_EQ(inventory->getGold(), 40);
    EXPECT_EQ(inventory->getStolenGold(), 0);
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::BeamScroll, Item::Key}));
}

// A theft replayed before the return (the game was left during the thief's talk) keeps what
// the first one took.
TEST_F(InventoryTest, ASecondTheftBeforeTheReturnKeepsTheFirstTheftsItems) {
    inventory->increaseGold(40);
    add(Item::Key);
    inventory->stealInventory();
    inventory->increaseGold(5);
    add(Item::BeamScroll);
    inventory->stealInventory();
    drainPool();
    // Both thefts are added together, 40 + 5, and the second one's items go behind those of the
    // first.
    EXPECT_EQ(inventory->getStolenGold(), 45);
    EXPECT_EQ(inventory->getStolenItems().size(), 2u);

    inventory->returnStolenItems();
    EXPECT_EQ(inventory->getGold(), 45);
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::Key, Item::BeamScroll}));
}

// --- backups and ownership ---

// A puzzle's life: backups taken, items used, the puzzle restarted, items used again, the
// puzzle won. Every item is freed once (the sanitizers would see a second free; the fixture
// checks that none is left).
TEST_F(InventoryTest, BackupsUseAndRestoreFreeEveryItemExactlyOnce) {
    Item* potion = add(Item::EndurancePotion);
    Item* key = add(Item::Key);
    Item* crystal = add(Item::BalanceCrystal);
    drainPool();
    const int live = Debug::NB_GAME_OBJECTS;

    inventory->saveBackupInventory(0);
    inventory->saveBackupInventory(1);
    // The potion is removed with deletion and the crystal without, but both stay alive, since each
    // backup slot also holds them.
    inventory->removeItem(potion, true);
    inventory->removeItem(crystal, false);
    drainPool();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, live);  // the backups still hold them

    inventory->revertToBackupInventory(1);  // restart
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::EndurancePotion, Item::Key, Item::BalanceCrystal}));
    EXPECT_TRUE(inventory->getBackup(1).empty());
    // Reverting emptied slot 1, so the restarted puzzle needs a new backup before items are used
    // again.
    inventory->saveBackupInventory(1);
    inventory->removeItem(potion, true);

    inventory->collect(make(Item::Jewel, 9));
    inventory->addCollectedItemsAndGoldToInventory();  // won
    // The used potion is held by both backups and is freed only after both have let go. One item
    // gone and one jewel gained leave the count where it started.
    inventory->deleteUsedItems(1);
    inventory->deleteUsedItems(0);
    drainPool();
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, live);  // the potion went, the jewel came
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::Key, Item::BalanceCrystal, Item::Jewel}));
    // The same object as at the start, so backing up and reverting pass references around and make
    // no copies.
    EXPECT_EQ(inventory->getItems()[0].get(), key);
    inventory.reset();
}

// The player's end: every list lets go, each item leaves the screen first and is freed once.
TEST_F(InventoryTest, DestroyingTheInventoryDetachesAndFreesEveryItem) {
    kit::RefHolder<eng::Node> sidebar(eng::Node::create());
    Item* used = add(Item::EndurancePotion);
    add(Item::Key);
    inventory->saveBackupInventory(0);
    // The potion is now held by backup 0 alone. Its node is put on screen by hand below, to show
    // that the backups detach their items as well.
    inventory->removeItem(used, false);
    sidebar->addChild(used->getNode());
    inventory->initDisplay(true);
    inventory->collect(make(Item::Gold, 3));
    inventory->collect(make(Item::Jewel, 3));
    inventory->initDisplay(false);
    eng::LogCapture log;
    inventory.reset();
    drainPool();
    // An empty log means that no assertion or warning was raised while the lists let go.
    EXPECT_EQ(log.gameLog(), "");
    EXPECT_TRUE(sidebar->getChildren().empty());
}

TEST_F(InventoryTest, RevertingLetsGoOfItemsAddedSinceTheBackup) {
    add(Item::Key);
    inventory->saveBackupInventory(0);
    kit::RefHolder<eng::Node> sidebar(eng::Node::create());
    // Bought after the backup, so it is not in the restored list. The revert has to take its node
    // off the sidebar as well as release it.
    Item* bought = add(Item::Jewel, 3);
    sidebar->addChild(bought->getNode());
    inventory->revertToBackupInventory(0);
    EXPECT_EQ(types(), (std::vector<Item::ItemType>{Item::Key}));
    EXPECT_TRUE(sidebar->getChildren().empty());
}

TEST_F(InventoryTest, ABackupSlotOutsideTheTwoIsRefused) {
    eng::LogCapture log;
    add(Item::Key);
    inventory->saveBackupInventory(2);
    inventory->revertToBackupInventory(-1);
    inventory->deleteUsedItems(5);
    EXPECT_EQ(inventory->getItems().size(), 1u);
    // Reading a slot out of range gives an empty list, while the refused calls above leave the key
    // in place.
    EXPECT_TRUE(inventory->getBackup(2).empty());
    EXPECT_NE(log.gameLog().find("No such inventory backup"), std::string::npos);
}

// --- display ---

TEST_F(InventoryTest, DisplayLaysItemsInARowSkippingGold) {
    Item* key = add(Item::Key);
    add(Item::Gold, 5);
    Item* jewel = add(Item::Jewel, 3);
    // A size and a hidden state left over from elsewhere; laying out the row must undo both.
    key->getNode()->setScale(2.0f);
    key->getNode()->setVisible(false);
    inventory->initDisplay(true);
    eng::Node* root = inventory->getInventoryDisplayRoot();
    EXPECT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(key->getNode()->getParent(), root);
    EXPECT_TRUE(key->getNode()->isVisible());
    EXPECT_FLOAT_EQ(key->getNode()->getScaleX(), 1.0f);
    EXPECT_EQ(key->getNode()->getPosition(), eng::Vec2(0, 0));
    // Each shown item takes 42 units, and gold takes none. The jewel therefore stands at 42 and
    // not at 84, and two items make the row 84 wide.
    EXPECT_EQ(jewel->getNode()->getPosition(), eng::Vec2(42, 0));
    EXPECT_EQ(root->getContentSize(), eng::Size(84, 10));

    // A value that the call never returns, so the checks below prove that the index is written on
    // a hit and on a miss.
    int index = -5;
    EXPECT_EQ(inventory->hitItemInInventory(eng::Vec2(50, 10), index), jewel);
    // x = 50 lies in the second place of the row, from 42 to 84, but the index counts in the item
    // list, where the hidden gold is number 1 and the jewel number 2.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(inventory->hitItemInInventory(eng::Vec2(500, 10), index), nullptr);
    EXPECT_EQ(index, -1);

    // The root remains and is only emptied, and each item's node is left without a parent, free to
    // be shown elsewhere.
    inventory->cleanupDisplays();
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_EQ(key->getNode()->getParent(), nullptr);
}

}  // namespace
