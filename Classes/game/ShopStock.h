// A market's stock as data: the first stock of each haven type, and the <shop> block that keeps
// a haven's stock between visits (written when the market closes, read when it opens again).
// The market itself (trades, gold, the display) is the hub's Shop.
#pragma once

#include <string>
#include <vector>

#include "game/PlayerInventory.h"
#include "game/items/Item.h"

class ShopStock {
public:
    // One stock item before it is made: its kind and power.
    struct Entry {
        Item::ItemType type;
        int power;
        bool operator==(const Entry& other) const { return type == other.type && power == other.power; }
    };

    static constexpr int DEFAULT_POWER = 20;

    // The first stock of a haven type, in order; empty for a haven without a list.
    static std::vector<Entry> initialStock(int havenType);
    // The items of a list of entries, made through the item factory (what it cannot make is left out).
    static PlayerInventory::ItemList make(const std::vector<Entry>& entries);

    // "<shop><havenType>T</havenType><inventory><item value="P">type</item>...</inventory></shop>".
    static std::string writeBlock(int havenType, const PlayerInventory::ItemList& stock);
    // The items a stored block lists under shop/inventory, in order. The block is outside input:
    // an item whose type is not a number or no kind, or that the factory cannot make, is skipped
    // with a log line; a missing power reads as 0; a block that does not parse reads what it can.
    static PlayerInventory::ItemList readBlock(const std::string& block);
};
