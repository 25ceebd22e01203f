// The <inventory> block: its exact text, reading it back, duplicates and damaged blocks.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/Engine.h"
#include "game/PlayerInventory.h"
#include "tests/game/TestItems.h"

namespace {

using gftest::ItemTest;

// An item cut down to the two facts its save entry carries. The defaulted operator== is what lets
// EXPECT_EQ compare whole vectors of these.
struct Stored {
    int type;
    int power;
    bool operator==(const Stored&) const = default;
};
using StoredList = std::vector<Stored>;

// Keeps the order of the list, so comparing the result with a StoredList checks the position of an
// item as well as its presence.
StoredList stored(const PlayerInventory::ItemList& list) {
    StoredList out;
    for (const auto& item : list) out.push_back({int(item->getType()), item->getPower()});
    return out;
}

class InventorySaveTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        inventory = std::make_unique<PlayerInventory>();
    }
    // The inventory goes before the base fixture is torn down, the reverse of the order in
    // SetUp().
    void TearDown() override {
        inventory.reset();
        ItemTest::TearDown();
    }
    // Starts from a new inventory on every call, so a test that loads several blocks in a row
    // never sees gold or items left by the block before.
    void load(const std::string& block) {
        inventory = std::make_unique<PlayerInventory>();
        inventory->loadSaveData(block);
    }
    std::unique_ptr<PlayerInventory> inventory;
};

// In an item entry the text is the type number and the value attribute is the power: value 14 with
// text 2 is a jewel of power 14. Two tests share this string, one as the expected output and one
// as the input, so a change of format has to satisfy both directions.
const char* const GOLDEN =
    "<inventory><gold>123</gold><stolen_gold>7</stolen_gold>"
    "<items><item value=\"0\">3</item><item value=\"-1\">32</item><item value=\"14\">2</item></items>"
    "<stolen_items><item value=\"5\">24</item></stolen_items></inventory>";

// The order of the calls decides the result. Whatever is in the inventory when stealInventory()
// runs moves to the stolen side, so the 123 gold and the three items must be added after it to end
// up in the player's own lists.
TEST_F(InventorySaveTest, WritesTheBlockOfAFixedStateExactly) {
    inventory->increaseGold(7);
    inventory->addItemToInventory(make(Item::Key, 5));
    inventory->stealInventory();  // the 7 gold and the key go to the thief
    inventory->increaseGold(123);
    inventory->addItemToInventory(make(Item::EndurancePotion, 0));
    inventory->addItemToInventory(make(Item::MapItem, -1));
    inventory->addItemToInventory(make(Item::Jewel, 14));
    EXPECT_EQ(inventory->updateSaveData(), GOLDEN);
}

// Checks the values between reading and writing, because a reader and a writer that made the same
// mistake could still reproduce the text.
TEST_F(InventorySaveTest, ReadingTheGoldenBlockGivesTheStateBackAndWritesItAgain) {
    load(GOLDEN);
    EXPECT_EQ(inventory->getGold(), 123);
    EXPECT_EQ(inventory->getStolenGold(), 7);
    EXPECT_EQ(stored(inventory->getItems()), (StoredList{{3, 0}, {32, -1}, {2, 14}}));
    EXPECT_EQ(stored(inventory->getStolenItems()), (StoredList{{24, 5}}));
    EXPECT_EQ(inventory->updateSaveData(), GOLDEN);
}

TEST_F(InventorySaveTest, AnEmptyInventoryWritesEmptyLists) {
    EXPECT_EQ(inventory->updateSaveData(),
              "<inventory><gold>0</gold><stolen_gold>0</stolen_gold><items></items><stolen_items></stolen_items>"
              "</inventory>");
}

TEST_F(InventorySaveTest, OfTwoCopiesOfAUniqueItemTheLaterStaysAndTheEarlierIsPaidInGold) {
    load("<inventory><gold>10</gold><items><item value=\"1\">32</item><item value=\"4\">2</item>"
         "<item value=\"1\">32</item><item value=\"4\">2</item></items>"
         "<stolen_items><item value=\"0\">32</item><item value=\"0\">32</item></stolen_items></inventory>");
    // The jewels are not unique: both stay. The stand-in map costs 100.
    EXPECT_EQ(stored(inventory->getItems()), (StoredList{{2, 4}, {32, 1}, {2, 4}}));
    // The 10 gold of the block plus 100 for the dropped map.
    EXPECT_EQ(inventory->getGold(), 110);
    EXPECT_EQ(stored(inventory->getStolenItems()), (StoredList{{32, 0}}));
    // The block has no stolen_gold, which reads as 0, so the whole 100 comes from the dropped
    // stolen map. Each list pays into its own purse: the player's gold above is untouched by this
    // copy.
    EXPECT_EQ(inventory->getStolenGold(), 100);
}

// A duplicate needs the same type and the same power: the map of power 3 survives between two maps
// of power 2. The survivors keep their relative order, and a null list pays nothing.
TEST_F(InventorySaveTest, TheLaterCopyIsTheOneKept) {
    kit::RefHolder<Item> first(make(Item::MapItem, 2));
    kit::RefHolder<Item> second(make(Item::MapItem, 2));
    kit::RefHolder<Item> other(make(Item::MapItem, 3));
    PlayerInventory::ItemList list = {first, other, second};
    EXPECT_EQ(PlayerInventory::removeDuplicatedAndGetGold(&list), 100);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], other);
    EXPECT_EQ(list[1], second);
    EXPECT_EQ(PlayerInventory::removeDuplicatedAndGetGold(nullptr), 0);
}

// Damaged blocks read what they can: each case gives the state read and a line of the log.
TEST_F(InventorySaveTest, DamagedBlocksReadAsDefaultsWithALogLine) {
    struct Case {
        const char* name;
        std::string block;
        int gold;
        int stolenGold;
        StoredList items;
        // A part of the expected log text, searched for anywhere in the log; other lines may be
        // logged as well.
        const char* logged;
    };
    // Damage stays local: a bad entry costs only itself, and the entries after it are still read.
    // In the cut short case the gold of 8 and the one complete item survive. Gold of 99999999999
    // does not fit an int and is reported as not a number, while -50 parses and is then refused by
    // the range check.
    const Case cases[] = {
        {"empty text", "", 0, 0, {}, "Save block inventory: not found"},
        {"not xml", "garbage", 0, 0, {}, "Save block inventory: not found"},
        {"another block", "<player><gold>5</gold></player>", 0, 0, {}, "not found"},
        {"no gold", "<inventory><stolen_gold>3</stolen_gold></inventory>", 0, 3, {}, "no gold, read as 0"},
        {"gold not a number", "<inventory><gold>lots</gold></inventory>", 0, 0, {}, "gold is not a number"},
        {"negative gold", "<inventory><gold>-50</gold></inventory>", 0, 0, {}, "gold out of range (-50)"},
        {"gold too large", "<inventory><gold>99999999999</gold></inventory>", 0, 0, {}, "gold is not a number"},
        {"creature goal among items",
         "<inventory><gold>1</gold><items><item value=\"2\">24</item><item value=\"0\">16</item>"
         "<item value=\"3\">2</item></items></inventory>",
         1, 0, {{24, 2}, {2, 3}}, "skipped an item of type 16 that cannot be made"},
        {"unknown type", "<inventory><items><item value=\"2\">99</item><item value=\"1\">24</item></items></inventory>",
         0, 0, {{24, 1}}, "skipped an item of unknown type 99"},
        {"negative type", "<inventory><items><item value=\"2\">-4</item></items></inventory>", 0, 0, {},
         "unknown type -4"},
        {"type not a number", "<inventory><items><item value=\"2\">key</item><item>24</item></items></inventory>",
         0, 0, {{24, 0}}, "type is not a number (\"key\")"},
        {"power missing", "<inventory><items><item>2</item></items></inventory>", 0, 0, {{2, 0}},
         "has no readable power, read as 0"},
        {"power not a number", "<inventory><items><item value=\"x\">2</item></items></inventory>", 0, 0, {{2, 0}},
         "has no readable power"},
        {"cut short", "<inventory><gold>8</gold><items><item value=\"1\">24</item><item value=", 8, 0, {{24, 1}},
         "no stolen_gold"},
        {"children in another order",
         "<inventory><items><item value=\"6\">2</item></items><stolen_gold>4</stolen_gold><gold>9</gold></inventory>",
         9, 4, {{2, 6}}, "INVENTORY SAVE DATA: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a line logged by an earlier case cannot satisfy a later one.
        eng::LogCapture log;
        // googletest allows one stdout capture at a time, so each capture has to be closed by
        // GetCapturedStdout() before the next case begins.
        testing::internal::CaptureStdout();  // the XML error report
        load(c.block);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(inventory->getGold(), c.gold);
        EXPECT_EQ(inventory->getStolenGold(), c.stolenGold);
        EXPECT_EQ(stored(inventory->getItems()), c.items);
        EXPECT_NE(log.gameLog().find(c.logged), std::string::npos) << log.gameLog();
    }
}

// The gold starts 47 below the largest 32-bit int and the dropped map pays 100. The plain sum,
// 2147483700, would not fit, so the total stops at 2147483647.
TEST_F(InventorySaveTest, DuplicatePaybackSaturatesInsteadOfOverflowing) {
    load("<inventory><gold>2147483600</gold><items><item value=\"1\">32</item><item value=\"1\">32</item></items>"
         "</inventory>");
    EXPECT_EQ(inventory->getGold(), 2147483647);
}

// A save may list as many unique items as its file holds, distinct or copies of one: sorting out
// the copies costs time near the count's, not its square.
TEST_F(InventorySaveTest, ManyUniqueItemsAreSortedOutInTimeNearTheirCount) {
    constexpr int COUNT = 30000;
    std::string block = "<inventory><gold>0</gold><items>";
    // Covers both extremes in one list: 30000 maps that all differ in power, and 30000 copies of
    // one ring.
    for (int i = 0; i < COUNT; ++i) block += "<item value=\"" + std::to_string(i) + "\">32</item><item value=\"0\">34</item>";
    block += "</items></inventory>";
    // Must come before load(), which makes the items through the generator.
    ItemGenerator::setMaker(Item::RusherRing, gftest::makeTestItem<Item::RusherRing>);
    // The C standard defines this clock as processor time, so waiting for other programs should
    // count little towards the limit.
    const std::clock_t start = std::clock();
    load(block);
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    // All the maps stay, and one ring of the 30000 copies.
    EXPECT_EQ(inventory->getItems().size(), size_t(COUNT + 1));
    EXPECT_EQ(inventory->getGold(), 0);  // the stand-in ring costs its power, 0
    EXPECT_LT(seconds, 25.0);  // some 5 s here; the pairwise search took over 40
}

// A key follows the two medallions, so the test tells the last medallion apart from both the first
// medallion and the last item of the list.
TEST_F(InventorySaveTest, LoadingRemembersTheLastMedallion) {
    load("<inventory><items><item value=\"1\">25</item><item value=\"2\">25</item><item value=\"3\">24</item>"
         "</items></inventory>");
    ASSERT_NE(inventory->getLastMedallion(), nullptr);
    EXPECT_EQ(inventory->getLastMedallion()->getPower(), 2);
}

}  // namespace

namespace {

// Its cost is its power, so the copy dropped in the test below would pay -1.
class NegativeCostMap : public gftest::TestItem {
public:
    explicit NegativeCostMap(int power) : TestItem(MapItem, power) {}
    int getCost() const override { return _power; }
};

// A damaged save with copies of a unique item of negative cost cannot make the gold negative
// (-1, the world map's power, is the lowest the reader takes).
TEST_F(InventorySaveTest, DuplicatesOfNegativeCostLeaveTheGoldAtZero) {
    ItemGenerator::setMaker(Item::MapItem, [](int power) -> Item* { return new NegativeCostMap(power); });
    load("<inventory><gold>0</gold><items><item value=\"-1\">32</item><item value=\"-1\">32</item></items>"
         "</inventory>");
    // 0 plus the payback of -1 is held at 0, the lower counterpart of the limit at the largest
    // int.
    EXPECT_EQ(inventory->getGold(), 0);
    EXPECT_EQ(inventory->getItems().size(), 1u);
}

}  // namespace
