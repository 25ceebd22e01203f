// The market's stock and trades.
#include "hub/Shop.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/kit/Check.h"
#include "game/ShopStock.h"
#include "game/player/Player.h"
#include "game/save/GameSaves.h"
#include "hub/GameManager.h"
#include "world/WorldMap.h"

// Builds one haven's market and moves items and gold between its stock and the player's inventory.
// The constructor's order matters: the haven type selects the stock, owned unique items are
// dropped before the layout, and the cost labels are placed from the positions the layout gave.
// Trades change only the lists and the gold, so updateSaveData has to be called for the new stock
// to reach the save image. Without a hub or world map the haven type stays 0, and without a player
// the trades are refused.
Shop::Shop(GameManager* hub) : _hub(hub), _displayNode(eng::Node::create()) {
    if (_hub && _hub->getWorldMap()) _havenType = int(_hub->getWorldMap()->getCurrentHavenType());
    initShopList();
    PlayerInventory::itemDisplay(PlayerInventory::ItemList(_stock), _displayNode.get(), DISPLAY_SPACING);
    initCosts();
    eng::log("Shop: the market of haven %d offers %d items", _havenType, int(_stock.size()));
}

Shop::~Shop() {
    // The stock's nodes leave the display with it; an item the player bought has moved on.
    for (const auto& item : _stock)
        if (item->getNode() && item->getNode()->getParent() == _displayNode.get()) item->removeNodeFromParent();
}

PlayerInventory* Shop::inventory() const {
    Player* player = _hub ? _hub->getPlayer() : nullptr;
    return player ? player->getInventory() : nullptr;
}

void Shop::initShopList() {
    const std::string stored = GameSaves::getShopSaveData(_havenType);
    _stock = stored.empty() ? ShopStock::make(ShopStock::initialStock(_havenType)) : ShopStock::readBlock(stored);
    // A unique item the player owns is never offered.
    PlayerInventory* held = inventory();
    if (!held) return;
    // Going backwards keeps the indices still to come valid after an erase: with five items,
    // erasing index 3 moves only the old index 4, which has been checked. The comparison uses i
    // before the decrement, so the body sees 4 down to 0.
    for (size_t i = _stock.size(); i-- > 0;) {
        Item* item = _stock[i].get();
        if (!item->isUnique()) continue;
        const auto& items = held->getItems();
        if (std::any_of(items.begin(), items.end(), [item](const auto& owned) { return owned->isEqual(item); }))
            _stock.erase(_stock.begin() + std::ptrdiff_t(i));
    }
}

void Shop::initCosts() {
    for (const auto& item : _stock) {
        eng::Node* node = item->getNode();
        // An item without a node in the display gets no label, so _costLabels can be shorter than
        // the stock and its indices need not match.
        if (!node || node->getParent() != _displayNode.get()) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%d\n", getCost(item.get()));
        eng::LabelTTF* label = eng::LabelTTF::create(text, COST_FONT, COST_FONT_SIZE);
        // Placed at the middle of the item's width and 20 below its y: a node at (40, 100) that is
        // 30 wide puts its label at (55, 80).
        label->setPosition(node->getPositionX() + node->getBoundingBox().size.width / 2, node->getPositionY() - COST_DROP);
        _displayNode->addChild(label);
        _costLabels.push_back(label);
    }
}

int Shop::getCost(Item* item) const { return item ? item->getCost() : 0; }

int Shop::getMarketValue(Item* item) const { return item ? item->getMarketValue() : 0; }

bool Shop::canAfford(Item* item) const {
    PlayerInventory* held = inventory();
    return held && item && held->getGold() >= getCost(item);
}

void Shop::buy(Item* item) {
    PlayerInventory* held = inventory();
    GF_CHECK_RETURN(held && item, "No inventory or no item to buy");
    auto at = std::find_if(_stock.begin(), _stock.end(), [item](const auto& stocked) { return stocked.get() == item; });
    GF_CHECK_RETURN(at != _stock.end(), "The item to buy is not in the stock");
    // The inventory gets the item before the stock's entry is erased, because the raw pointer is
    // used again for the cost below.
    held->addItemToInventory(item);
    _stock.erase(at);
    held->decreaseGold(getCost(item));
}

void Shop::sell(Item* item) {
    PlayerInventory* held = inventory();
    GF_CHECK_RETURN(held && item, "No inventory or no item to sell");
    const auto& items = held->getItems();
    // Compares pointers, not isEqual, so owning an equal item is not enough to sell this one.
    GF_CHECK_RETURN(std::any_of(items.begin(), items.end(), [item](const auto& owned) { return owned.get() == item; }),
                    "The item to sell is not in the inventory");
    // The stock takes the item before the inventory lets it go, so it still has a holder when its
    // market value is read.
    _stock.emplace_back(item);
    held->removeItem(item, false);
    held->increaseGold(getMarketValue(item));
}

Item* Shop::restockItem(Item::ItemType type) const {
    for (const auto& item : _stock)
        if (item->getType() == type) return item.get();
    return nullptr;
}

void Shop::updateSaveData() { GameSaves::updateShopSaveData(_havenType, ShopStock::writeBlock(_havenType, _stock)); }

Item* Shop::tryingToBuy(const eng::Vec2& point, int& index) const {
    std::vector<Item*> items;
    for (const auto& item : _stock) items.push_back(item.get());
    return CollisionDetection::hitObject(point, items, index);
}

Item* Shop::tryingToSell(const eng::Vec2& point, int& index) const {
    // Set before the inventory is looked up, so the caller gets -1 when there is none.
    index = -1;
    PlayerInventory* held = inventory();
    return held ? held->hitItemInInventory(point, index) : nullptr;
}

std::string Shop::getShortDescription(Item* item, int amount) {
    char text[256];
    // Text beyond 255 characters is cut. An amount of 3 without an item gives "3 " with the
    // trailing space.
    std::snprintf(text, sizeof text, "%d %s", amount, item ? item->toString().c_str() : "");
    return text;
}
