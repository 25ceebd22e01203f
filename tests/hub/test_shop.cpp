// The market's stock and trades: the first visit's stock less the unique items the player owns,
// buying and selling with the gold they move, restocking, and the stock kept between visits
// through the haven type's <shop> block.
#include <gtest/gtest.h>

#include <memory>

#include "game/PlayerInventory.h"
#include "game/ShopStock.h"
#include "game/items/ItemGenerator.h"
#include "game/save/GameSaves.h"
#include "hub/Shop.h"
#include "world/MapScreenTestSupport.h"

namespace gftest {
namespace {

// Opens a shop for a haven, trades with the player's inventory and checks where items and gold end
// up. A Shop object stands for one visit: it is built from the world's current haven type, and
// updateSaveData() writes its stock for the next visit to that haven to read. Buying and selling
// hand over the same item object between stock and inventory, so the tests compare pointers as
// well as types.
class ShopTest : public MapScreenTest {
protected:
    // The haven type is set first because the constructor is given just the hub and has to find
    // the haven through the world.
    std::unique_ptr<Shop> open(WorldTile::HavenTypes haven) {
        world()->setCurrentHavenType(haven);
        return std::make_unique<Shop>(hub);
    }
    PlayerInventory* inventory() const { return player()->getInventory(); }
    static int countOf(const Shop& shop, Item::ItemType type) {
        return int(std::count_if(shop.getStock().begin(), shop.getStock().end(),
                                 [type](const auto& item) { return item->getType() == type; }));
    }
};

TEST_F(ShopTest, TheFirstVisitOffersTheHavensListAndNoUniqueItemThePlayerOwns) {
    {
        const auto shop = open(WorldTile::QUELMAR);
        EXPECT_EQ(shop->getStock().size(), 44u);
        EXPECT_EQ(countOf(*shop, Item::RusherRing), 1);
        EXPECT_EQ(countOf(*shop, Item::MapItem), 1);
        EXPECT_EQ(shop->getCostLabels().size(), 44u) << "a cost label under each item of the display";
        // The label's text ends in a newline after the number, so the expected string needs one
        // too.
        EXPECT_EQ(shop->getCostLabels()[0]->getString(), std::to_string(shop->getStock()[0]->getCost()) + "\n");
    }
    inventory()->addItemToInventory(ItemGenerator::getItemFromType(Item::RusherRing, 0));
    inventory()->addItemToInventory(ItemGenerator::getItemFromType(Item::MapItem, 5));  // not the one on sale
    // No updateSaveData() ran for the first shop, so this visit draws up the first-visit list
    // again, now with the ring left out. The map stays, so ownership must be matched on more than
    // the type.
    const auto shop = open(WorldTile::QUELMAR);
    EXPECT_EQ(countOf(*shop, Item::RusherRing), 0);
    EXPECT_EQ(countOf(*shop, Item::MapItem), 1);
    EXPECT_TRUE(open(WorldTile::FORT_NEMBO)->getStock().empty());
}

TEST_F(ShopTest, BuyingMovesTheFirstCopyAndItsCostAndTheLastOneLeavesNoRestock) {
    const auto shop = open(WorldTile::QUELMAR);
    inventory()->increaseGold(50);
    // Gives the next copy of that type still in stock, or null when none is left. The stock owns
    // it until buy() is called.
    Item* crystal = shop->restockItem(Item::BalanceCrystal);
    ASSERT_NE(crystal, nullptr);
    const int cost = crystal->getCost();
    ASSERT_TRUE(shop->canAfford(crystal));
    shop->buy(crystal);
    EXPECT_EQ(inventory()->getGold(), 50 - cost);
    ASSERT_EQ(inventory()->getItems().size(), 1u);
    EXPECT_EQ(inventory()->getItems()[0].get(), crystal);
    Item* second = shop->restockItem(Item::BalanceCrystal);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, crystal);
    // With 50 gold at first, this holds just when the cost lies above 25: a cost of 30, say, would
    // leave 20. Adding the cost back below makes it 50 again, enough for the second copy.
    EXPECT_FALSE(shop->canAfford(second)) << 50 - cost << " gold left";
    inventory()->increaseGold(cost);
    shop->buy(second);
    EXPECT_EQ(shop->restockItem(Item::BalanceCrystal), nullptr);
    // 44 at the first visit less the two crystals bought.
    EXPECT_EQ(shop->getStock().size(), 42u);
}

TEST_F(ShopTest, ASoldItemIsPaidItsMarketValueAndOfferedAgainAtItsCostNextVisit) {
    Item* jewel = ItemGenerator::getItemFromType(Item::Jewel, 14);
    inventory()->addItemToInventory(jewel);
    {
        const auto shop = open(WorldTile::TREVASK);
        shop->sell(jewel);
        EXPECT_EQ(inventory()->getGold(), jewel->getMarketValue());
        EXPECT_TRUE(inventory()->getItems().empty());
        // A sold item goes to the end of the stock, which is why the saved block ends with it and
        // the next visit finds it at the back.
        EXPECT_EQ(shop->getStock().back().get(), jewel);
        shop->updateSaveData();
    }
    const std::string block = GameSaves::getShopSaveData(WorldTile::TREVASK);
    // A search limited to position 0 makes this a test of how the block begins.
    EXPECT_EQ(block.rfind("<shop><havenType>2</havenType><inventory>", 0), 0u) << block;
    EXPECT_NE(block.find("<item value=\"14\">2</item></inventory></shop>"), std::string::npos) << block;
    EXPECT_NE(GameSaves::mainSaveData.find(block), std::string::npos) << "the block is part of the main text";

    const auto again = open(WorldTile::TREVASK);
    ASSERT_EQ(again->getStock().size(), 65u);
    Item* offered = again->getStock().back().get();
    EXPECT_EQ(offered->getType(), Item::Jewel);
    EXPECT_EQ(again->getCost(offered), jewel->getCost());
    EXPECT_TRUE(open(WorldTile::OSTREL)->restockItem(Item::Jewel) == nullptr) << "each haven keeps its own stock";
}

TEST_F(ShopTest, LeavingAndComingBackKeepsTheStockAsItWasLeft) {
    inventory()->increaseGold(1000);
    std::vector<std::pair<int, int>> left;
    {
        const auto shop = open(WorldTile::CAZMIR_OUTPOST);
        shop->buy(shop->restockItem(Item::MapItem));
        shop->buy(shop->restockItem(Item::StunCrystal));
        // Type and power are copied out as numbers while the shop is alive, since its items go
        // with it at the end of the block. The vectors also compare order, not just content.
        for (const auto& item : shop->getStock()) left.emplace_back(item->getType(), item->getPower());
        shop->updateSaveData();
    }
    const auto shop = open(WorldTile::CAZMIR_OUTPOST);
    std::vector<std::pair<int, int>> back;
    for (const auto& item : shop->getStock()) back.emplace_back(item->getType(), item->getPower());
    EXPECT_EQ(back, left);
    // Counted after the two purchases, and it keeps two empty lists from passing as equal.
    EXPECT_EQ(left.size(), 81u);
}

}  // namespace
}  // namespace gftest
