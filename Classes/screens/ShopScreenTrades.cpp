// The market screen's trades: a shelf button selected, the shopkeeper's replies, the purchase
// and the sale with their confirmation popups, and the shelf slots they empty and fill.
#include <string>

#include "engine/Engine.h"
#include "frame/audio/AudioStatic.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "game/items/Item.h"
#include "hub/PuzzleSidebar.h"
#include "hub/Shop.h"
#include "screens/ShopScreen.h"

namespace {

// Four ways to name a price: offering an item to the player, and bidding for one of theirs.
struct PriceLine {
    // The price goes between the two halves. The [$] tag opens in the first and closes in the
    // second, so the halves of a line must be changed together.
    const char* before;
    const char* after;
};
// The number of lines is fixed at four by the parameter type of priceLine and by its random range;
// adding a line means changing both.
constexpr PriceLine OFFERS[] = {
    {"It's [$]", " gold[/$]."},
    {"[$]", " gold[/$]."},
    {"That would cost [$]", " gold[/$]."},
    {"That runs for [$]", " gold[/$]."},
};
constexpr PriceLine BIDS[] = {
    {"How about [$]", " gold[/$]?"},
    {"I'll take it for [$]", " gold[/$]."},
    {"I'd give you [$]", " gold[/$] for it."},
    {"I'd rate it at [$]", " gold[/$]."},
};

// Picks a line at random and joins it round the number: with the first offer, a price of 25 gives
// "It's [$]25 gold[/$]."
std::string priceLine(const PriceLine (&lines)[4], int price) {
    const PriceLine& line = lines[ZelbarUtilities::randBetween(0, 3)];
    return line.before + std::to_string(price) + line.after;
}

}  // namespace

// Reached by a first tap on a filled button. An index out of range or an empty slot changes
// nothing, so the former selection stays.
void ShopScreen::onItemShopBtnSelected(int index) {
    if (index < 0 || index >= int(_slots.size()) || !_slots[size_t(index)]) return;
    AudioStatic::startEvent(AudioManager::FX_TileBtn);
    // Hides the group on every button first, so the previous selection loses its own without
    // having to be looked up.
    for (eng::Node* button : _buttons)
        if (eng::Node* group = button->getChildByTag(BUY_GROUP)) group->setVisible(false);
    if (eng::Node* group = _buttons[size_t(index)]->getChildByTag(BUY_GROUP)) group->setVisible(true);
    // From here on the touch code keeps this button pressed, and the next tap on it leads to
    // openPurchase.
    _selectedSlot = index;
    shopkeeperReply(_slots[size_t(index)], true);
    unpressAllExcept(index);
    showPressed(_buttons[size_t(index)], true);
}

// The value -1 stands for no selection, and both purchase methods refuse to act on it. A starting
// drag, a finished purchase and an item picked in the sidebar all come through here.
void ShopScreen::deselectAllButtons() {
    _selectedSlot = -1;
    for (eng::Node* button : _buttons) {
        if (eng::Node* group = button->getChildByTag(BUY_GROUP)) group->setVisible(false);
        showPressed(button, false);
    }
}

// The two directions use different figures of the shop: its cost when the player buys, its market
// value when the player sells.
void ShopScreen::shopkeeperReply(Item* item, bool forPurchase) {
    if (!item || !_shop) return;
    const std::string line = forPurchase ? priceLine(OFFERS, _shop->getCost(item))
                                         : priceLine(BIDS, _shop->getMarketValue(item));
    say(item->getShopkeeperDescription() + " " + line);
}

// --- buying ---

void ShopScreen::openPurchase() {
    // Nothing is bought here: the popup only asks, and a yes goes on to onPurchaseConfirmed. The
    // selection must survive until then, because it alone records which item is meant.
    if (_selectedSlot < 0 || !_slots[size_t(_selectedSlot)] || !_shop) return;
    Item* item = _slots[size_t(_selectedSlot)];
    AudioStatic::startEvent(AudioManager::FX_Button);
    AreYouSurePopup::createNew(this, GF_CALL(ShopScreen::onPurchaseConfirmed), GF_CALL(ShopScreen::onPopupDeclined),
                               "Buy [m]" + ZelbarUtilities::toUpper(item->toString()) + "[/m] for [$]" +
                                   std::to_string(_shop->getCost(item)) + " gold[/$]?",
                               true);
}

void ShopScreen::onPurchaseConfirmed() {
    // The slot is looked up afresh because the popup's answer brings no item with it; the checks
    // cover a selection that was dropped in the meantime.
    if (_selectedSlot < 0 || _selectedSlot >= int(_slots.size()) || !_shop) return;
    Item* item = _slots[size_t(_selectedSlot)];
    if (!item) return;
    // Gold is checked only after the confirmation, so the question appears even when the price is
    // out of reach.
    if (!_shop->canAfford(item)) {
        AreYouSurePopup::createNew(this, GF_CALL(ShopScreen::onNotEnoughGoldClosed),
                                   "You don't have enough [$]gold[/$]!", true);
        return;
    }
    // The item is still used after the shop has parted with it, by the sidebar and for its type,
    // so it is held until the method ends.
    kit::KeepAlive<Item> keep(item);
    _shop->buy(item);
    AudioStatic::startEvent(AudioManager::FX_ItemBuy);
    AudioStatic::startEvent(AudioManager::FX_MerchantM_SellHappy);
    if (_sidebar) _sidebar->onItemBuySuccessful(item);
    refreshGoldLabel();
    // Restocking comes before deselectAllButtons, which sets _selectedSlot to -1 and would lose
    // the index. If the shop returns null the slot stays on the shelf, empty.
    setButtonItem(_selectedSlot, _shop->restockItem(item->getType()));
    deselectAllButtons();
}

// --- selling ---

void ShopScreen::onSidebarItemSelected(eng::Ref* payload) {
    // A payload that is null or not an Item gives null from the cast and is ignored.
    auto* item = dynamic_cast<Item*>(payload);
    if (!item) return;
    // Clears the shelf's selection, so the shopkeeper's bid is not shown beside an open offer.
    deselectAllButtons();
    _itemForSale.reset(item);
    shopkeeperReply(item, false);
}

void ShopScreen::onSellBtnTapped(eng::Ref* payload) {
    auto* item = dynamic_cast<Item*>(payload);
    if (!item || !_shop) return;
    // The popup's callback gets no item, so the one on sale is kept here for onSaleConfirmed.
    _itemForSale.reset(item);
    AudioStatic::startEvent(AudioManager::FX_Button);
    AreYouSurePopup::createNew(this, GF_CALL(ShopScreen::onSaleConfirmed), GF_CALL(ShopScreen::onPopupDeclined),
                               "Sell [m]" + ZelbarUtilities::toUpper(item->toString()) + "[/m] for [$]" +
                                   std::to_string(_shop->getMarketValue(item)) + " gold[/$]?",
                               true);
}

void ShopScreen::onSaleConfirmed() {
    Item* item = _itemForSale.get();
    if (!item || !_shop) return;
    // Taken before _itemForSale lets go, since that may be the last hold on the item, which is
    // needed to the end of the method.
    kit::KeepAlive<Item> keep(item);
    _itemForSale.reset();
    _shop->sell(item);
    if (_sidebar) _sidebar->onItemSellSuccessful(item);
    AudioStatic::startEvent(AudioManager::FX_ItemSell);
    AudioStatic::startEvent(AudioManager::FX_MerchantM_SellHappy);
    refreshGoldLabel();
    // A kind already on the shelf needs no new slot, so buttons and scroll range stay as they are.
    for (Item* slot : _slots)
        if (slot && slot->getType() == item->getType()) return;
    // The kind has no slot: the first empty one takes it, else a new button at the next place,
    // and the shelf scrolls as far as the new button.
    for (int i = 0; i < int(_slots.size()); ++i)
        if (!_slots[size_t(i)]) return setButtonItem(i, item);
    // The empty slot is added first and the button second, so the index is valid in both lists
    // when setButtonItem fills them.
    _slots.push_back(nullptr);
    _buttons.push_back(makeButton(int(_slots.size()) - 1));
    setButtonItem(int(_slots.size()) - 1, item);
    updateScrollBounds();
    // The new button may lie outside the view, so visibility is worked out again.
    refreshButtonVisibility();
}
