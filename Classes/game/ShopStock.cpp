// The first stock of each haven's market and its <shop> block.
#include "game/ShopStock.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "frame/vocabulary/WorldTileTypes.h"
#include "game/SavedItem.h"
#include "game/items/ItemGenerator.h"
#include "game/save/SaveBlock.h"

namespace {

using Entry = ShopStock::Entry;
using H = WorldTileTypes;
constexpr int P = ShopStock::DEFAULT_POWER;

constexpr const char* BLOCK = "shop";
constexpr const char* HAVEN_TYPE = "havenType";
constexpr const char* STOCK = "inventory";
// Repeats of a round list, not a count of items: Trevask's round has 3 kinds, so 20 rounds give 60
// items, and its tail of 3 balance crystals and one map brings the stock to 64.
constexpr int ROUNDS = 20;

// A haven's list: ROUNDS rounds of one of each kind in `round` (none: no rounds), then `tail`.
struct StockList {
    std::vector<int> havens;
    std::vector<Entry> round;
    std::vector<Entry> tail;
};

// `count` must not be negative, because the cast to size_t would turn it into a huge length.
std::vector<Entry> times(int count, Entry entry) { return std::vector<Entry>(size_t(count), entry); }

// The table is built by the lambda on the first call and kept for the rest of the program, so the
// returned reference stays valid and later calls cost nothing.
const std::vector<StockList>& stockLists() {
    static const std::vector<StockList> lists = [] {
        const Entry potion{Item::EndurancePotion, P}, luck{Item::LiquidLuck, P}, stun{Item::StunCrystal, P},
            balance{Item::BalanceCrystal, P}, teleport{Item::TeleportationCrystal, P},
            empowered{Item::EmpoweredPotion, P};
        auto map = [](int power) { return Entry{Item::MapItem, power}; };
        // Takes `first` by value, so the tail is appended to a copy and the list passed as `more`
        // is left as it was.
        auto with = [](std::vector<Entry> first, const std::vector<Entry>& more) {
            first.insert(first.end(), more.begin(), more.end());
            return first;
        };
        return std::vector<StockList>{
            {{H::QUELMAR}, {potion, luck}, with(times(2, balance), {map(0), Entry{Item::RusherRing, 0}})},
            {{H::TREVASK}, {potion, luck, stun}, with(times(3, balance), {map(2)})},
            {{H::OSTREL}, {potion, luck, stun}, with(times(3, balance), {map(1)})},
            {{H::TUVO, H::DALUMERIN, H::VIMO, H::TOLVANI}, {}, times(3, balance)},
            {{H::SELOVARI, H::WESKARO}, {}, times(1, balance)},
            {{H::CAZMIR_OUTPOST}, {potion, balance, stun, teleport}, {map(5), map(4), map(3)}},
            {{H::CAMP_TALLISK}, {empowered, luck, balance, stun}, {map(7), map(8), map(6)}},
        };
    }();
    return lists;
}

}  // namespace

// The first row that names the haven wins, so a haven type belongs in one row only; a second row
// with it would never be reached.
std::vector<Entry> ShopStock::initialStock(int havenType) {
    for (const StockList& list : stockLists()) {
        if (std::find(list.havens.begin(), list.havens.end(), havenType) == list.havens.end()) continue;
        std::vector<Entry> stock;
        for (int i = 0; i < ROUNDS && !list.round.empty(); ++i) stock.insert(stock.end(), list.round.begin(), list.round.end());
        stock.insert(stock.end(), list.tail.begin(), list.tail.end());
        return stock;
    }
    // A haven type in no row gets an empty stock, with no log line.
    return {};
}

// Kinds the factory gives null for are dropped, so the result can be shorter than `entries` and
// its positions need not match.
PlayerInventory::ItemList ShopStock::make(const std::vector<Entry>& entries) {
    PlayerInventory::ItemList items;
    for (const Entry& entry : entries)
        if (Item* item = ItemGenerator::getItemFromType(entry.type, entry.power)) items.emplace_back(item);
    return items;
}

// The haven type is written into the block, but readBlock goes straight to the inventory and does
// not compare it, so the caller must pair block and haven. Each pointer in `stock` is dereferenced
// without a test and must not be null.
std::string ShopStock::writeBlock(int havenType, const PlayerInventory::ItemList& stock) {
    SaveBlockWriter writer;
    writer.open(BLOCK);
    writer.element(HAVEN_TYPE, havenType);
    writer.open(STOCK);
    for (const auto& item : stock) SavedItem::write(writer, *item);
    writer.close(STOCK);
    writer.close(BLOCK);
    return writer.text();
}

PlayerInventory::ItemList ShopStock::readBlock(const std::string& block) {
    PlayerInventory::ItemList items;
    SaveBlockReader reader(block, BLOCK);
    for (const SaveElement& element : reader.block().child(STOCK).children(SavedItem::ELEMENT))
        if (Item* item = SavedItem::read(element, "Shop")) items.emplace_back(item);
    return items;
}
