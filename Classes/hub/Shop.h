// The market of the haven the player is in: its stock and the trades made with it. The market
// screen makes one when it is shown and deletes it when it closes; between visits the stock
// lives in the save image as the haven type's <shop> block, and the first visit fills it from
// the haven's list (ShopStock).
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"
#include "game/PlayerInventory.h"
#include "game/items/Item.h"

namespace eng {
class LabelTTF;
class Node;
}  // namespace eng
class GameManager;

class Shop {
public:
    static constexpr float DISPLAY_SPACING = 10;
    static constexpr const char* COST_FONT = "Cochin";
    static constexpr float COST_FONT_SIZE = 15;
    static constexpr float COST_DROP = 20;

    // The stock of the hub's current haven (its stored block, else its first stock), less the
    // unique items the player already owns; laid out in the display node with cost labels.
    explicit Shop(GameManager* hub);
    ~Shop();
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    // --- prices and trades ---
    int getCost(Item* item) const;
    int getMarketValue(Item* item) const;
    bool canAfford(Item* item) const;  // the player's gold is at least the cost
    // The item (its first occurrence) leaves the stock for the inventory; its cost leaves the
    // gold. The caller checks canAfford first.
    void buy(Item* item);
    // The item leaves the inventory for the end of the stock; its market value joins the gold.
    void sell(Item* item);
    // The first item of that type still in stock, or null.
    Item* restockItem(Item::ItemType type) const;
    // Writes the current haven type's <shop> block into the save image.
    void updateSaveData();

    // --- a touch-on-item market that no screen uses ---
    Item* tryingToBuy(const eng::Vec2& point, int& index) const;
    Item* tryingToSell(const eng::Vec2& point, int& index) const;
    static std::string getShortDescription(Item* item, int amount);
    void cleanupCostLabels() { _costLabels.clear(); }

    const PlayerInventory::ItemList& getStock() const { return _stock; }
    eng::Node* getDisplayNode() const { return _displayNode.get(); }
    const std::vector<eng::LabelTTF*>& getCostLabels() const { return _costLabels; }
    int getHavenType() const { return _havenType; }

private:
    void initShopList();
    void initCosts();
    PlayerInventory* inventory() const;

    GameManager* _hub;  // not owned
    int _havenType = 0;
    PlayerInventory::ItemList _stock;
    kit::RefHolder<eng::Node> _displayNode;
    std::vector<eng::LabelTTF*> _costLabels;  // children of the display node
};
