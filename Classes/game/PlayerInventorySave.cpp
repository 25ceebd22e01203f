// The <inventory> block: written and read from one table of its gold fields and item lists.
#include <algorithm>
#include <climits>
#include <iterator>
#include <set>
#include <utility>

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

// A save may list as many items as its file holds: the unique ones seen are kept by type and
// power (what isEqual compares) and the copies dropped in one pass, so the time stays near the
// count rather than its square.
int PlayerInventory::removeDuplicatedAndGetGold(ItemList* list) {
    if (!list) return 0;
    int gold = 0;
    std::set<std::pair<int, int>> seen;
    std::vector<bool> duplicate(list->size(), false);
    for (size_t i = list->size(); i-- > 0;) {
        Item* item = (*list)[i].get();
        if (!item->isUnique() || seen.emplace(int(item->getType()), item->getPower()).second) continue;
        duplicate[i] = true;
        gold = GoldArithmetic::add(gold, item->getCost());
        item->removeNodeFromParent();
    }
    size_t kept = 0;
    for (size_t i = 0; i < list->size(); ++i)
        if (!duplicate[i]) (*list)[kept++] = std::move((*list)[i]);
    list->erase(list->begin() + std::ptrdiff_t(kept), list->end());
    return gold;
}
