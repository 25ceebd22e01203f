// The inventory's lists: gold, items, order, puzzle spoils, backups, the thief, display.
#include "game/PlayerInventory.h"

#include <algorithm>

#include "engine/Engine.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/kit/Check.h"
#include "frame/values/Debug.h"
#include "game/GoldArithmetic.h"

namespace {

// The priority each sidebar mode sorts by.
struct SortOrder {
    ZelbarEnums::SIDEBAR_SCENE_MODES mode;
    // A pointer to the Item getter, so one sort routine serves every mode.
    int (Item::*priority)() const;
};
// A mode without a row here leaves the inventory's order as it is.
constexpr SortOrder SORT_ORDERS[] = {
    {ZelbarEnums::SIDEBAR_MAP, &Item::getPriorityInMap},
    {ZelbarEnums::SIDEBAR_PUZZLE, &Item::getPriorityInPuzzle},
    {ZelbarEnums::SIDEBAR_MARKET, &Item::getPriorityInShop},
};

// Compares addresses, not contents: two equal items are still different entries.
bool holds(const PlayerInventory::ItemList& list, const Item* item) {
    return std::any_of(list.begin(), list.end(), [item](const kit::RefHolder<Item>& held) { return held.get() == item; });
}

// Gives getBackup something to return by reference when the slot does not exist.
const PlayerInventory::ItemList NO_ITEMS;

}  // namespace

PlayerInventory::PlayerInventory()
    : _inventoryDisplayRoot(eng::Node::create()), _collectedDisplayRoot(eng::Node::create()) {
    ++Debug::NB_GAME_OBJECTS;
}

// Nodes are detached while the lists still hold their items. removeAllNodes covers only the
// inventory and the collected items, so the other lists are handled here.
PlayerInventory::~PlayerInventory() {
    removeAllNodes();
    detachAll(_stolenItems);
    detachAll(_collectedGoldPieces);
    for (const ItemList& list : _backups) detachAll(list);
    --Debug::NB_GAME_OBJECTS;
}

// --- gold ---

void PlayerInventory::increaseGold(int amount) { _gold = GoldArithmetic::add(_gold, amount); }

// With 30 gold, taking 50 gives -20, which is raised to 0.
void PlayerInventory::decreaseGold(int amount) { _gold = std::max(0, GoldArithmetic::add(_gold, -amount)); }

// --- items ---

bool PlayerInventory::hasItem(Item::ItemType type) const {
    return std::any_of(_items.begin(), _items.end(), [type](const kit::RefHolder<Item>& item) { return item->getType() == type; });
}

void PlayerInventory::addItemToInventory(Item* item) {
    GF_CHECK_RETURN(item != nullptr, "No item to add to the inventory");
    _items.emplace_back(item);
    // This holder keeps the medallion alive on its own, even after it leaves the item list.
    if (item->isMedallion()) _lastMedallion.reset(item);
}

void PlayerInventory::removeItem(int index, bool deleteIt) {
    GF_CHECK_RETURN(index >= 0 && index < int(_items.size()), "No inventory item at that index");
    // The local holder keeps the item alive after the erase below drops the list's reference.
    kit::RefHolder<Item> item = _items[size_t(index)];
    if (item->isTogglable() && item->getToggleMode()) item->use();  // switches it off
    _items.erase(_items.begin() + index);
    if (deleteIt) {
        item->removeNodeFromParent();  // a backup may still keep the item, but not on screen
    } else {
        // The caller takes it over: it outlives this frame only if the caller keeps it.
        item->retain();
        item->autorelease();
    }
}

// Stops at the first match, because the erase shifts the indices behind it; without a match
// nothing happens.
void PlayerInventory::removeItem(Item* item, bool deleteIt) {
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return removeItem(int(i), deleteIt);
}

void PlayerInventory::removeItem(Item::ItemType type, bool deleteIt) {
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->getType() == type) return removeItem(int(i), deleteIt);
}

std::vector<Item*> PlayerInventory::getMedallions() const {
    std::vector<Item*> medallions;
    for (const auto& item : _items)
        if (item->isMedallion()) medallions.push_back(item.get());
    return medallions;
}

Item* PlayerInventory::hitItemInInventory(const eng::Vec2& point, int& index) const {
    // Same order as _items, so the index found by the hit test is valid for the inventory too.
    std::vector<Item*> items;
    for (const auto& item : _items) items.push_back(item.get());
    return CollisionDetection::hitObject(point, items, index);
}

// --- order ---

void PlayerInventory::sortItems(ZelbarEnums::SIDEBAR_SCENE_MODES mode) {
    for (const SortOrder& order : SORT_ORDERS) {
        if (order.mode != mode) continue;
        std::stable_sort(_items.begin(), _items.end(), [&order](const kit::RefHolder<Item>& a, const kit::RefHolder<Item>& b) {
            return ((*a).*order.priority)() < ((*b).*order.priority)();
        });
        return;
    }
}

// Reorders the inventory as a side effect: the index returned belongs to the sorted list, and
// indices taken earlier may no longer fit.
int PlayerInventory::findItemIndexInInventory(const Item* item, ZelbarEnums::SIDEBAR_SCENE_MODES mode) {
    sortItems(mode);
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return int(i);
    return -1;
}

// --- the running puzzle's spoils ---

void PlayerInventory::collect(Item* item) {
    GF_CHECK_RETURN(item != nullptr, "No item to collect");
    switch (item->getType()) {
        case Item::FreeLevel:
            GF_LOG("Gaining a free level");
            break;
        // A gold piece's power is its amount. The piece itself goes into a list of its own, so it
        // never enters the inventory as an item.
        case Item::Gold:
            _collectedGoldPieces.emplace_back(item);
            _collectedGold = GoldArithmetic::add(_collectedGold, item->getPower());
            break;
        default:
            _collectedItems.emplace_back(item);
    }
}

// The items are copied over before the clearing, so the inventory already retains them when the
// collected list lets go. With 100 gold and 25 collected, the result is 125 and a collected sum of
// 0.
void PlayerInventory::addCollectedItemsAndGoldToInventory() {
    _items.insert(_items.end(), _collectedItems.begin(), _collectedItems.end());
    _gold = GoldArithmetic::add(_gold, _collectedGold);
    clearCollectedItemsAndGold();
}

void PlayerInventory::clearCollectedItemsAndGold() {
    // Detaching comes before clear(), which may free the items.
    detachAll(_collectedItems);
    _collectedItems.clear();
    detachAll(_collectedGoldPieces);
    _collectedGoldPieces.clear();
    _collectedGold = 0;
}

// --- backups ---

PlayerInventory::ItemList* PlayerInventory::backup(int slot) {
    GF_CHECK_RETURN_VALUE(slot >= 0 && slot < BACKUP_COUNT, "No such inventory backup", nullptr);
    return &_backups[size_t(slot)];
}

const PlayerInventory::ItemList& PlayerInventory::getBackup(int slot) const {
    return slot >= 0 && slot < BACKUP_COUNT ? _backups[size_t(slot)] : NO_ITEMS;
}

void PlayerInventory::saveBackupInventory(int slot) {
    ItemList* list = backup(slot);
    if (!list) return;
    dropItemsNotIn(*list, _items);  // an older backup's used items leave the screen as they go
    *list = _items;
}

// With a backup of A, B and an inventory of B, C, the node of C is detached and the inventory
// becomes A, B. The items are shared, not copied, so this restores which items are held, not
// changes made inside them. The slot ends up empty, and reverting from an empty slot empties the
// inventory.
void PlayerInventory::revertToBackupInventory(int slot) {
    ItemList* list = backup(slot);
    if (!list) return;
    ItemList restored = std::move(*list);
    // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
    list->clear();
    dropItemsNotIn(_items, restored);
    _items = std::move(restored);
}

void PlayerInventory::deleteUsedItems(int slot) {
    ItemList* list = backup(slot);
    if (!list) return;
    // An item in the backup but no longer in the inventory counts as used. For a backup of A, B
    // and an inventory of B, C, that is A.
    dropItemsNotIn(*list, _items);
    list->clear();
}

// Only detaches nodes and leaves the list itself unchanged; the caller must clear or overwrite it
// afterwards to release the items.
void PlayerInventory::dropItemsNotIn(ItemList& list, const ItemList& keep) {
    for (const auto& item : list)
        if (!holds(keep, item.get())) item->removeNodeFromParent();
}

void PlayerInventory::detachAll(const ItemList& list) {
    for (const auto& item : list) item->removeNodeFromParent();
}

// --- the thief ---

void PlayerInventory::stealInventory() {
    // Added to what the thief already holds: a theft replayed before the return (the game left
    // during its talk) must not lose the first theft's items, as the gold is not lost either.
    _stolenItems.insert(_stolenItems.end(), _items.begin(), _items.end());
    _stolenGold = GoldArithmetic::add(_stolenGold, _gold);
    _gold = 0;
    // Runs from the back so that each erase leaves the remaining indices valid. Going through
    // removeItem also switches off items that are on; _stolenItems already retains them all.
    for (int i = int(_items.size()) - 1; i >= 0; --i) removeItem(i, false);
}

void PlayerInventory::returnStolenItems() {
    ItemList stolen = std::move(_stolenItems);
    _stolenItems.clear();
    // Added one by one rather than inserted as a block, so a returned medallion becomes the last
    // medallion again.
    for (const auto& item : stolen) addItemToInventory(item.get());
    _gold = _stolenGold;
    _stolenGold = 0;
}

// --- display ---

void PlayerInventory::initDisplay(bool inventory) {
    if (inventory) {
        itemDisplay(_items, _inventoryDisplayRoot.get(), DISPLAY_SPACING);
    } else {
        itemDisplay(_collectedItems, _collectedDisplayRoot.get(), DISPLAY_SPACING);
    }
}

// Lays the items out in a row from x = 0. Gold and items without a node are skipped and take up no
// space.
void PlayerInventory::itemDisplay(const ItemList& list, eng::Node* node, float spacing) {
    GF_CHECK_RETURN(node != nullptr, "No node to lay the items into");
    float x = 0;
    for (const auto& item : list) {
        if (item->getType() == Item::Gold) continue;
        eng::Node* itemNode = item->getNode();
        if (!itemNode) continue;
        itemNode->setVisible(true);
        itemNode->setPosition(x, 0);
        // Reset before the bounding box is read below, so that an earlier scale does not affect
        // the spacing.
        itemNode->setScale(1.0f);
        // The node may still hang in an earlier display, and it must leave that parent before it
        // gets a new one.
        item->removeNodeFromParent();
        node->addChild(itemNode);
        // Truncated to a whole number: from 0, a width of 32.5 and a spacing of 10 give 42, not
        // 42.5.
        x = float(int(x + itemNode->getBoundingBox().size.width + spacing));
    }
    // The width includes the spacing after the last item.
    node->setContentSize(eng::Size(x, DISPLAY_HEIGHT));
}

void PlayerInventory::cleanupDisplays() {
    _inventoryDisplayRoot->removeAllChildren();
    _collectedDisplayRoot->removeAllChildren();
    // Also detaches inventory nodes that itemDisplay has put under some other node.
    detachAll(_items);
}

void PlayerInventory::removeAllNodes() {
    detachAll(_items);
    detachAll(_collectedItems);
}
