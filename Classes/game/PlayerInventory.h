// The player's gold and items: the inventory proper, what the running puzzle has picked up
// (moved in only when the puzzle is won), two backups of the item list taken around a puzzle
// (so a restart or a defeat can undo item use), and what the story's thief holds. It sorts the
// items for the sidebar's modes, lays them out for display, and writes and reads the
// <inventory> block of the save image.
//
// Ownership: every list is a list of kit::RefHolder, so each retains what it holds and releases
// what it drops; the backups share items with the inventory. An item is freed when the last
// list lets go of it, whichever that is. Before a list drops an item that no other list keeps,
// its node is detached (a holder detaches before it lets go).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarEnums.h"
#include "game/items/Item.h"

namespace eng {
class Node;
}

class PlayerInventory {
public:
    using ItemList = std::vector<kit::RefHolder<Item>>;

    static constexpr int BACKUP_COUNT = 2;
    static constexpr float DISPLAY_SPACING = 10;
    static constexpr float DISPLAY_HEIGHT = 10;

    // Empty lists and the two display roots. The owner reads a saved game's block with
    // loadSaveData.
    PlayerInventory();
    ~PlayerInventory();
    PlayerInventory(const PlayerInventory&) = delete;
    PlayerInventory& operator=(const PlayerInventory&) = delete;

    // --- gold ---
    int getGold() const { return _gold; }
    void increaseGold(int amount);
    void decreaseGold(int amount);  // never below 0
    int getCollectedGold() const { return _collectedGold; }
    int getStolenGold() const { return _stolenGold; }

    // --- items ---
    const ItemList& getItems() const { return _items; }
    bool hasItem(Item::ItemType type) const;
    void addItemToInventory(Item* item);  // appends; a medallion becomes the last medallion
    // A togglable item that is on is used once (switched off) first. deleteIt: the inventory's
    // hold ends here (the item is freed unless another list keeps it); otherwise the item stays
    // alive to the end of the frame, for the caller to keep.
    void removeItem(int index, bool deleteIt);
    void removeItem(Item* item, bool deleteIt);
    void removeItem(Item::ItemType type, bool deleteIt);  // the first of that type; none: nothing
    std::vector<Item*> getMedallions() const;
    Item* getLastMedallion() const { return _lastMedallion.get(); }
    // The inventory item whose node is under the point (its index too), or null and -1.
    Item* hitItemInInventory(const eng::Vec2& point, int& index) const;

    // --- order ---
    // By the mode's priority, ascending; equal priorities keep their order.
    void sortItems(ZelbarEnums::SIDEBAR_SCENE_MODES mode);
    int findItemIndexInInventory(const Item* item, ZelbarEnums::SIDEBAR_SCENE_MODES mode);

    // --- the running puzzle's spoils ---
    void collect(Item* item);
    void addCollectedItemsAndGoldToInventory();
    void clearCollectedItemsAndGold();
    const ItemList& getCollectedItems() const { return _collectedItems; }
    const ItemList& getCollectedGoldPieces() const { return _collectedGoldPieces; }

    // --- backups around a puzzle ---
    void saveBackupInventory(int slot);
    void revertToBackupInventory(int slot);
    void deleteUsedItems(int slot);  // lets go of what the puzzle used up; empties the backup
    const ItemList& getBackup(int slot) const;

    // --- the story's thief ---
    void stealInventory();
    void returnStolenItems();
    const ItemList& getStolenItems() const { return _stolenItems; }

    // --- display ---
    void initDisplay(bool inventory);
    static void itemDisplay(const ItemList& list, eng::Node* node, float spacing);
    void cleanupDisplays();
    void removeAllNodes();
    eng::Node* getInventoryDisplayRoot() const { return _inventoryDisplayRoot.get(); }
    eng::Node* getCollectedDisplayRoot() const { return _collectedDisplayRoot.get(); }

    // --- save ---
    // The <inventory> block, for GameSaves::updateInventorySaveData.
    std::string updateSaveData() const;
    // Reads a block (GameSaves::getInventorySaveData). A damaged block reads what it can, with
    // log lines; an unreadable one gives empty lists and 0 gold.
    void loadSaveData(const std::string& block);
    // Of several copies of a unique item the last stays; the others leave the list and their
    // cost is returned.
    static int removeDuplicatedAndGetGold(ItemList* list);

private:
    ItemList* backup(int slot);
    // Lets go of the list's items that `keep` does not hold, detaching their nodes first.
    static void dropItemsNotIn(ItemList& list, const ItemList& keep);
    static void detachAll(const ItemList& list);

    int _gold = 0;
    int _collectedGold = 0;
    int _stolenGold = 0;
    kit::RefHolder<eng::Node> _inventoryDisplayRoot;
    kit::RefHolder<eng::Node> _collectedDisplayRoot;
    ItemList _collectedGoldPieces;
    ItemList _collectedItems;
    ItemList _items;
    std::array<ItemList, BACKUP_COUNT> _backups;
    ItemList _stolenItems;
    kit::RefHolder<Item> _lastMedallion;

    struct GoldField;
    struct ItemListField;
    static const GoldField GOLD_FIELDS[];
    static const ItemListField ITEM_LIST_FIELDS[];
};
