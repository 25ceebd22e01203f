// The markets' first stock by haven type, and the <shop> block: its exact text, reading it back,
// and damaged blocks read as far as they can be.
#include <gtest/gtest.h>

#include <map>

#include "engine/Engine.h"
#include "frame/vocabulary/WorldTileTypes.h"
#include "game/ShopStock.h"
#include "tests/game/TestItems.h"

namespace {

using gftest::ItemTest;
using Entry = ShopStock::Entry;
using H = WorldTileTypes;

// A stock summed up: each kind and power in the order it first appears, with its count.
struct Kind {
    Entry entry;
    int count;
    bool operator==(const Kind& other) const { return entry == other.entry && count == other.count; }
};
std::vector<Kind> kinds(const std::vector<Entry>& stock) {
    std::vector<Kind> out;
    for (const Entry& entry : stock) {
        auto at = std::find_if(out.begin(), out.end(), [&](const Kind& kind) { return kind.entry == entry; });
        if (at == out.end()) out.push_back({entry, 1});
        else ++at->count;
    }
    return out;
}

constexpr Entry EP{Item::EndurancePotion, 20}, LL{Item::LiquidLuck, 20}, SC{Item::StunCrystal, 20},
    BC{Item::BalanceCrystal, 20}, TC{Item::TeleportationCrystal, 20}, EM{Item::EmpoweredPotion, 20};
constexpr Entry map(int power) { return {Item::MapItem, power}; }

TEST(ShopStockTable, EachHavenStartsWithItsListInOrder) {
    struct Case {
        std::vector<int> havens;
        std::vector<Entry> round;  // the twenty rounds' order
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {{H::QUELMAR}, {EP, LL}, {{EP, 20}, {LL, 20}, {BC, 2}, {map(0), 1}, {{Item::RusherRing, 0}, 1}}},
        {{H::TREVASK}, {EP, LL, SC}, {{EP, 20}, {LL, 20}, {SC, 20}, {BC, 3}, {map(2), 1}}},
        {{H::OSTREL}, {EP, LL, SC}, {{EP, 20}, {LL, 20}, {SC, 20}, {BC, 3}, {map(1), 1}}},
        {{H::TUVO, H::DALUMERIN, H::VIMO, H::TOLVANI}, {}, {{BC, 3}}},
        {{H::SELOVARI, H::WESKARO}, {}, {{BC, 1}}},
        {{H::CAZMIR_OUTPOST},
         {EP, BC, SC, TC},
         {{EP, 20}, {BC, 20}, {SC, 20}, {TC, 20}, {map(5), 1}, {map(4), 1}, {map(3), 1}}},
        {{H::CAMP_TALLISK},
         {EM, LL, BC, SC},
         {{EM, 20}, {LL, 20}, {BC, 20}, {SC, 20}, {map(7), 1}, {map(8), 1}, {map(6), 1}}},
        {{H::FORT_NEMBO, H::NO_HAVEN, 13, -1}, {}, {}},
    };
    for (const Case& c : cases) {
        for (int haven : c.havens) {
            SCOPED_TRACE(haven);
            const std::vector<Entry> stock = ShopStock::initialStock(haven);
            EXPECT_EQ(kinds(stock), c.kinds);
            for (size_t i = 0; i < c.round.size() * 20; ++i) ASSERT_EQ(stock[i], c.round[i % c.round.size()]) << i;
        }
    }
}

class ShopBlockTest : public ItemTest {};

TEST_F(ShopBlockTest, WritesTheBlockAndReadsItBackInOrder) {
    PlayerInventory::ItemList stock;
    stock.emplace_back(make(Item::BalanceCrystal, 20));
    stock.emplace_back(make(Item::MapItem, -1));
    stock.emplace_back(make(Item::EndurancePotion, 20));
    const std::string block = ShopStock::writeBlock(H::TREVASK, stock);
    EXPECT_EQ(block,
              "<shop><havenType>2</havenType><inventory><item value=\"20\">7</item><item value=\"-1\">32</item>"
              "<item value=\"20\">3</item></inventory></shop>");
    const PlayerInventory::ItemList read = ShopStock::readBlock(block);
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->getType(), stock[i]->getType());
        EXPECT_EQ(read[i]->getPower(), stock[i]->getPower());
    }
    EXPECT_EQ(ShopStock::writeBlock(H::QUELMAR, {}), "<shop><havenType>1</havenType><inventory></inventory></shop>");
}

// What the save holds is outside input: each bad item is skipped, the rest still loads.
TEST_F(ShopBlockTest, DamagedBlocksReadWhatTheyCan) {
    struct Case {
        const char* block;
        std::vector<std::pair<int, int>> items;  // type, power
    };
    const Case cases[] = {
        {"<shop><inventory><item value=\"20\">7</item><item value=\"3\">x</item><item>3</item></inventory></shop>",
         {{7, 20}, {3, 0}}},
        {"<shop><inventory><item value=\"1\">99</item><item value=\"1\">16</item><item value=\"1\">-4</item>"
         "<item value=\"5\">24</item></inventory></shop>",
         {{24, 5}}},
        {"<shop><inventory><item value=\"99999999999\">7</item></inventory></shop>", {{7, 0}}},
        {"<shop><inventory><item value=\"20\">7</item><item value=\"20\">3", {{7, 20}, {3, 20}}},  // cut short
        {"<notashop><inventory><item value=\"20\">7</item></inventory></notashop>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        std::vector<std::pair<int, int>> read;
        for (const auto& item : ShopStock::readBlock(c.block)) read.emplace_back(int(item->getType()), item->getPower());
        EXPECT_EQ(read, c.items);
    }
}

}  // namespace
