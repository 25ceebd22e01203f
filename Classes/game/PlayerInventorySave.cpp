// The <inventory> block: written and read from one table of its gold fields and item lists.
#include <algorithm>
#include <climits>
#include <iterator>

#include "engine/base/Log.h"
#include "game/GoldArithmetic.h"
#include "game/PlayerInventory.h"
#include "game/SavedItem.h"
#include "game/save/SaveBlock.h"

namespace {
constexpr const char* BLOCK = "inventory";
}  // namespace

struct PlayerInventory::GoldField {
    const char* key;
    int PlayerInventory::*amount;
};

// Each list's duplicates of unique items are paid back into its gold field.
struct PlayerInventory::ItemListField {
    const char* key;
    ItemList PlayerInventory::*list;
    int PlayerInventory::*goldForDuplicates;
};

const PlayerInventory::GoldField PlayerInventory::GOLD_FIELDS[] = {
    {"gold", &PlayerInventory::_gold},
    {"stolen_gold", &PlayerInventory::_stolenGold},
};

const PlayerInventory::ItemListField PlayerInventory::ITEM_LIST_FIELDS[] = {
    {"items", &PlayerInventory::_items, &PlayerInventory::_gold},
    {"stolen_items", &PlayerInventory::_stolenItems, &PlayerInventory::_stolenGold},
};

std::string PlayerInventory::updateSaveData() const {
    SaveBlockWriter writer;
    writer.open(BLOCK);
    for (const GoldField& field : GOLD_FIELDS) writer.element(field.key, this->*field.amount);
    for (const ItemListField& field : ITEM_LIST_FIELDS) {
        writer.open(field.key);
        for (const auto& item : this->*field.list)
            SavedItem::write(writer, *item);
        writer.close(field.key);
    }
    writer.close(BLOCK);
    return writer.text();
}


void PlayerInventory::loadSaveData(const std::string& block) {
    GF_LOG("INVENTORY SAVE DATA: %s", block.c_str());
    SaveBlockReader reader(block, BLOCK);
    const SaveElement inventory = reader.block();

    // Staged, then installed whole.
    int amounts[std::size(GOLD_FIELDS)] = {};
    for (size_t i = 0; i < std::size(GOLD_FIELDS); ++i)
        amounts[i] = inventory.exists() ? inventory.readIntInRange(GOLD_FIELDS[i].key, 0, INT_MAX, 0) : 0;
    ItemList lists[std::size(ITEM_LIST_FIELDS)];
    for (size_t i = 0; i < std::size(ITEM_LIST_FIELDS); ++i) {
        for (const SaveElement& element : inventory.child(ITEM_LIST_FIELDS[i].key).children(SavedItem::ELEMENT))
            if (Item* item = SavedItem::read(element, "Inventory")) lists[i].emplace_back(item);
    }

    for (size_t i = 0; i < std::size(GOLD_FIELDS); ++i) this->*GOLD_FIELDS[i].amount = amounts[i];
    for (size_t i = 0; i < std::size(ITEM_LIST_FIELDS); ++i) {
        const ItemListField& field = ITEM_LIST_FIELDS[i];
        detachAll(this->*field.list);
        this->*field.list = std::move(lists[i]);
        // Gold is never negative, whatever a damaged item's cost says.
        const int payback = removeDuplicatedAndGetGold(&(this->*field.list));
        this->*field.goldForDuplicates = std::max(0, GoldArithmetic::add(this->*field.goldForDuplicates, payback));
    }
    _lastMedallion.reset();
    for (const auto& item : _items)
        if (item->isMedallion()) _lastMedallion = item;
}

int PlayerInventory::removeDuplicatedAndGetGold(ItemList* list) {
    if (!list) return 0;
    int gold = 0;
    std::vector<Item*> seen;
    for (size_t i = list->size(); i-- > 0;) {
        Item* item = (*list)[i].get();
        if (!item->isUnique()) continue;
        const bool duplicate =
            std::any_of(seen.begin(), seen.end(), [item](const Item* other) { return other->isEqual(item); });
        if (!duplicate) {
            seen.push_back(item);
            continue;
        }
        gold = GoldArithmetic::add(gold, item->getCost());
        item->removeNodeFromParent();
        list->erase(list->begin() + std::ptrdiff_t(i));
    }
    return gold;
}
