// The sidebar's items bar: slots of equal items, the endless carousel, selection, the info box
// with its use, turn-on, turn-off and sell buttons, and the bar's refresh after a purchase,
// a sale or a use.
#include "hub/PuzzleSidebar.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/input/Touch.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/util/TextFormatting.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/PlayerInventory.h"
#include "game/items/Item.h"
#include "hub/ScrollDiagram.h"
#include "hub/SidebarCarousel.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

namespace {

// Size of the pool of "xN" counters. The label that comes with the layout is the first, so
// buildItemsBar makes seven copies.
constexpr int COUNT_LABELS = 8;
// Distance the finger must exceed vertically before a touch becomes a scroll. At exactly 10 it is
// still a tap.
constexpr float DRAG_START = 10;
constexpr float POP_SECONDS = 0.15f;
constexpr float POP_SHIFT = 40;
constexpr int INFO_BOX_EXTRA_TAG = 0;
constexpr float DESCRIPTION_WIDTH = 140;

eng::Vec2 origin() { return PuzzleToolbox::PIECES_ORIGIN; }
// Place of a row's item in the content node's space. Row 0 is the top one and each further row
// lies one PITCH lower. The row need not be the index of a real slot, since the reflections are
// placed with the same formula.
eng::Vec2 slotItemPlace(int row) { return {origin().x + 57, origin().y + 156 - SidebarCarousel::PITCH * float(row)}; }
// Swaps the two looks of a button by child tag: 0 is the pressed look, 1 the normal one. The
// option buttons in PuzzleSidebarOptions.cpp use the opposite order, so the two helpers can't
// replace each other.
void showButtonLook(eng::Node* button, bool pressed) {
    if (!button) return;
    if (eng::Node* down = button->getChildByTag(0)) down->setVisible(pressed);
    if (eng::Node* normal = button->getChildByTag(1)) normal->setVisible(!pressed);
}
// Moves a node to another parent without a visible jump, by turning its old position into world
// space and then into the new parent's space. A node already under that parent only gets the new z
// order, and a null node or parent is ignored.
void moveUnder(eng::Node* node, eng::Node* parent, int z) {
    if (!node || !parent) return;
    if (node->getParent() == parent) {
        node->setLocalZOrder(z);
        return;
    }
    // The old parent may hold the last reference, so the node is kept alive between leaving it and
    // joining the new one.
    node->retain();
    eng::Node* old = node->getParent();
    // Must be worked out before the removal, while the old parent is still known. A node without a
    // parent keeps its position as it is.
    const eng::Vec2 place = old ? parent->convertToNodeSpace(old->convertToWorldSpace(node->getPosition())) : node->getPosition();
    node->removeFromParentAndCleanup(false);
    node->setPosition(place);
    parent->addChild(node, z);
    node->release();
}
void styleCounter(eng::LabelTTF* label) {
    label->enableStroke(eng::Color3B(0, 0, 0), 0.25f);
    label->enableShadow(eng::Size(1, -1), 1, 1);
}

}  // namespace

// Decides both whether a drag scrolls and whether rebuildReflectionsAndMarkers makes reflections.
// A list that fits on one page stays still, and a rebuild done while another tab is open makes no
// reflections and hides the markers.
bool PuzzleSidebar::isItemScrollingAllowed() const {
    return int(_itemSlots.size()) > ITEMS_PER_PAGE && _currentTabOpen == ZelbarEnums::TAB_ITEMS;
}

// Prepares the bar once its layout is loaded. The items tab's content node must already be in
// _barContents. Labels and slot buttons are made only if their lists are still empty, so a
// repeated call adds no second set.
void PuzzleSidebar::buildItemsBar() {
    if (!_itemsBar) return;
    _itemsBar->setLocalZOrder(1);
    eng::Node* content = _barContents[ZelbarEnums::TAB_ITEMS];
    // The rest position of the content. Drags are measured as an offset from it, and afterItemSnap
    // puts the content back on it, so it has to be read while the bar is not scrolled.
    _itemsContentBase = content->getPosition();
    moveUnder(_itemsCoverTop, _itemsBar, 6);
    moveUnder(_itemsCoverBottom, _itemsBar, 6);
    for (eng::Node* cover : {_itemsCoverTop, _itemsCoverBottom})
        if (cover) cover->setVisible(true);
    if (_itemsTitle) _itemsTitle->setLocalZOrder(8);
    for (eng::Node* marker : {_itemsMarkerTop, _itemsMarkerBottom}) {
        moveUnder(marker, content, 1);
        if (marker) marker->setVisible(false);
    }
    // Read after the marker has moved under the content, because rebuildReflectionsAndMarkers uses
    // this height in the content's space as the marker's place for cursor 0.
    if (_itemsMarkerTop) _topMarkerBaseY = _itemsMarkerTop->getPositionY();
    if (_countLabels.empty() && _itemNumLbl1) {
        moveUnder(_itemNumLbl1, content, 2);
        _countLabels.push_back(_itemNumLbl1);
        // Starts at 1 because the layout's own label serves row 0. Copy i hangs i pitches below
        // it, so label 3 is three pitches down.
        for (int i = 1; i < COUNT_LABELS; ++i) {
            auto* copy = eng::LabelTTF::create("", "", _itemNumLbl1->getFontSize(), eng::Size(),
                                               eng::TextHAlignment::CENTER);
            copy->setColor(_itemNumLbl1->getColor());
            copy->setPosition(_itemNumLbl1->getPositionX(), _itemNumLbl1->getPositionY() - SidebarCarousel::PITCH * float(i));
            content->addChild(copy, 2);
            _countLabels.push_back(copy);
        }
        for (eng::LabelTTF* label : _countLabels) {
            label->enableShadow(eng::Size(1, 1), 1, 1);
            label->setVisible(false);
        }
    }
    // Sorting comes before the grouping, as a fresh build creates its slots in the inventory's
    // order.
    if (_inventory) _inventory->sortItems(ZelbarEnums::SIDEBAR_SCENE_MODES(_mode));
    buildSlotsFrom(nullptr, true);
    if (_itemInfoBox) {
        _itemInfoBox->setVisible(false);
        // 140 points wide on the screen, whatever the label's scale.
        if (_itemInfoBoxDescription)
            _itemInfoBoxDescription->setWidth(DESCRIPTION_WIDTH / std::max(0.01f, _itemInfoBoxDescription->getScale()));
        // The box leaves the bar for the sidebar itself, and its base is read only afterwards. The
        // other way round, the base would be in the bar's space and the pop animations would send
        // the box to the wrong place.
        if (_itemInfoBox->getParent() == _itemsBar) moveUnder(_itemInfoBox, this, 6);
        _infoBoxBase = _itemInfoBox->getPosition();
        for (eng::Node* button : {_useItemBtn, _turnOnItemBtn, _turnOffItemBtn, _sellItemBtn})
            if (button)
                if (auto* label = dynamic_cast<eng::LabelTTF*>(button->getChildByName("label")))
                    label->enableShadow(eng::Size(1, -1), 0.9f, 2);
    }
    if (_slotRects.empty()) {
        // One touch rectangle and one button for each visible row, both fixed to the row and not
        // to an item. When the carousel turns, items change rows while rectangles and buttons
        // stay.
        for (int k = 0; k < ITEMS_PER_PAGE; ++k) {
            _slotRects.emplace_back(origin().x + 60.5f, origin().y + 146 - SidebarCarousel::PITCH * float(k), 45, 60);
            eng::Node* button = SpriteLoader::loadLayout("ItemSlotBtn.layout");
            // An empty node stands in when the layout fails to load, which keeps _slotButtons in
            // step with _slotRects: index k means the same row in both.
            if (!button) button = eng::Node::create();
            button->setPosition(_slotRects[k].getMidX(), _slotRects[k].getMidY());
            content->addChild(button, -1);
            showButtonLook(button, false);
            _slotButtons.push_back(button);
        }
    }
    rebuildReflectionsAndMarkers();
}

// Groups items into slots, where a slot is a stack of items that are isEqual to its first. With
// fresh the slots are rebuilt from the inventory: items A, B, A give the slots {A, A} and {B}.
// Without it, only extra is added to the present slots. Gold gets no slot in either case.
void PuzzleSidebar::buildSlotsFrom(Item* extra, bool fresh) {
    if (fresh) {
        _itemSlots.clear();
        if (_inventory)
            for (const auto& held : _inventory->getItems()) {
                Item* item = held.get();
                if (item->getType() == Item::Gold) continue;
                auto slot = std::find_if(_itemSlots.begin(), _itemSlots.end(),
                                         [item](const std::vector<Item*>& s) { return s.front()->isEqual(item); });
                if (slot == _itemSlots.end()) _itemSlots.push_back({item});
                else slot->push_back(item);
            }
    }
    if (extra && extra->getType() != Item::Gold) {
        // Extra joins the stack of its equals or opens a new slot at the end. The search by
        // pointer stops the same object from being stacked twice when the inventory pass has
        // already placed it.
        auto slot = std::find_if(_itemSlots.begin(), _itemSlots.end(),
                                 [extra](const std::vector<Item*>& s) { return s.front()->isEqual(extra); });
        if (slot == _itemSlots.end()) _itemSlots.push_back({extra});
        else if (std::find(slot->begin(), slot->end(), extra) == slot->end()) slot->push_back(extra);
    }
    // Nodes are attached anew after a fresh build or when an extra was passed. Otherwise
    // layOutSlots moves only those that hang under another parent.
    layOutSlots(fresh || extra);
}

// Turns the slot list to the scroll cursor and then puts each item's node on its row, so that
// after it slot index and screen row are the same number.
void PuzzleSidebar::layOutSlots(bool attach) {
    const int count = int(_itemSlots.size());
    // Both cursors are wrapped first, since the number of slots may have changed after they were
    // stored.
    _scrollCursor = SidebarCarousel::wrapCursor(_scrollCursor, count);
    _previousCursor = SidebarCarousel::wrapCursor(_previousCursor, count);
    SidebarCarousel::turn(_itemSlots, _scrollCursor, _previousCursor);
    // One refresh can lay out the slots several times. Marking the turn as done keeps the next
    // pass from applying the same difference between the cursors again.
    _previousCursor = _scrollCursor;
    eng::Node* content = _barContents[ZelbarEnums::TAB_ITEMS];
    for (int i = 0; i < count; ++i) {
        for (size_t k = 0; k < _itemSlots[i].size(); ++k) {
            eng::Node* node = _itemSlots[i][k]->getNode();
            if (!node) continue;
            if (attach || node->getParent() != content) {
                node->removeFromParent();
                content->addChild(node, 0);
            }
            node->setPosition(slotItemPlace(i));
            node->setScale(1);
            node->setLocalZOrder(0);
            // The nodes of a stack lie on one spot, and only the first item's is shown. When that
            // item leaves, the next layout reveals the one behind it.
            node->setVisible(k == 0);
        }
    }
}

// Brings the slots in line with the inventory without rebuilding them, so present slots keep their
// order and new ones go to the end. Extra is an item to place last, even if the inventory does not
// list it; null means there is none.
void PuzzleSidebar::refreshItemsBar(Item* extra) {
    // The old copies go first, because rebuildReflectionsAndMarkers creates a new holder node
    // without removing the previous one.
    if (_reflections) {
        _reflections->removeFromParent();
        _reflections = nullptr;
    }
    if (_inventory) _inventory->sortItems(ZelbarEnums::SIDEBAR_SCENE_MODES(_mode));
    // Items the inventory no longer holds leave their slots.
    if (_inventory) {
        // Membership is checked by pointer and not by isEqual, so of two equal items only the one
        // that left the inventory is dropped from the stack.
        std::vector<Item*> held;
        for (const auto& item : _inventory->getItems()) held.push_back(item.get());
        for (auto& slot : _itemSlots)
            slot.erase(std::remove_if(slot.begin(), slot.end(),
                                      [&](Item* item) { return std::find(held.begin(), held.end(), item) == held.end(); }),
                       slot.end());
        // Emptied slots must be gone before buildSlotsFrom runs, since it calls front() on each
        // slot and an empty vector has no front.
        _itemSlots.erase(std::remove_if(_itemSlots.begin(), _itemSlots.end(), [](auto& s) { return s.empty(); }),
                         _itemSlots.end());
        // Catches items that entered the inventory without passing through onItemBuySuccessful.
        // Extra is left out here because the call after the loop places it.
        for (Item* item : held) {
            bool placed = false;
            for (auto& slot : _itemSlots) placed = placed || std::find(slot.begin(), slot.end(), item) != slot.end();
            if (!placed && item != extra) buildSlotsFrom(item, false);
        }
    }
    buildSlotsFrom(extra, false);
    if (_selectedSlot >= int(_itemSlots.size())) _selectedSlot = -1;
    refreshPieceNumGuis(ZelbarEnums::TAB_ITEMS);
    rebuildReflectionsAndMarkers();
}

void PuzzleSidebar::rebuildReflectionsAndMarkers() {
    eng::Node* content = _barContents[ZelbarEnums::TAB_ITEMS];
    const int count = int(_itemSlots.size());
    const bool scrolling = isItemScrollingAllowed();
    if (scrolling && content) {
        _reflections = eng::Node::create();
        content->addChild(_reflections, 0);
        // Each pair gives a row to draw at and the slot whose item appears there. The item's own
        // node already stands on its real row, so the reflection needs a node of its own.
        for (const auto& [row, slot] : SidebarCarousel::reflections(count)) {
            Item* item = _itemSlots[slot].front();
            if (eng::Node* copy = item->getNewNode()) {
                copy->setPosition(slotItemPlace(row));
                _reflections->addChild(copy);
            }
            // Only stacks of two or more get a counter, such as "x2". Its font size and place come
            // from the first pooled label.
            if (!_countLabels.empty() && _itemSlots[slot].size() >= 2) {
                auto* label = eng::LabelTTF::create("x" + std::to_string(_itemSlots[slot].size()), "",
                                                    _countLabels[0]->getFontSize(), eng::Size(),
                                                    eng::TextHAlignment::CENTER);
                label->setPosition(_countLabels[0]->getPositionX(),
                                   _countLabels[0]->getPositionY() - SidebarCarousel::PITCH * float(row));
                styleCounter(label);
                _reflections->addChild(label, 2);
            }
        }
    }
    if (_itemsMarkerTop && _itemsMarkerBottom) {
        // The markers frame the list and move with it. With 5 slots and cursor 2, the top marker
        // stands 2 pitches above its base and the bottom one 3 below, always 5 pitches apart.
        const float top = _topMarkerBaseY + SidebarCarousel::PITCH * float(_scrollCursor);
        _itemsMarkerTop->setPositionY(top);
        _itemsMarkerBottom->setPositionY(top - SidebarCarousel::PITCH * float(count));
        _itemsMarkerTop->setVisible(scrolling);
        _itemsMarkerBottom->setVisible(scrolling);
    }
}

// Returns the row where the touch both began and is now, or -1. A finger that slides off its slot,
// or onto another, therefore hits nothing. Rows without an item don't count.
int PuzzleSidebar::itemSlotAt(eng::Touch* touch) const {
    auto found = _barContents.find(ZelbarEnums::TAB_ITEMS);
    if (found == _barContents.end()) return -1;
    const eng::Vec2 start = found->second->convertToNodeSpace(touch->getStartLocation());
    const eng::Vec2 now = found->second->convertToNodeSpace(touch->getLocation());
    for (int k = 0; k < int(_slotRects.size()) && k < int(_itemSlots.size()); ++k)
        if (_slotRects[k].containsPoint(start) && _slotRects[k].containsPoint(now)) return k;
    return -1;
}

eng::Node* PuzzleSidebar::infoButtonAt(eng::Touch* touch) const {
    // The box stays visible while it slides out, so the selection is checked too. deselectItems
    // clears it at once, which makes the buttons dead during the animation.
    if (_selectedSlot < 0 || !_itemInfoBox || !_itemInfoBox->isVisible()) return nullptr;
    for (eng::Node* button : {_useItemBtn, _turnOnItemBtn, _turnOffItemBtn, _sellItemBtn}) {
        if (!button || !button->isVisible()) continue;
        const eng::Rect box(eng::Vec2::ZERO, button->getContentSize());
        if (box.containsPoint(button->convertToNodeSpace(touch->getStartLocation())) &&
            box.containsPoint(button->convertToNodeSpace(touch->getLocation())))
            return button;
    }
    return nullptr;
}

void PuzzleSidebar::setSlotButtonLook(int slot, bool pressed) {
    if (slot >= 0 && slot < int(_slotButtons.size())) showButtonLook(_slotButtons[slot], pressed);
}

void PuzzleSidebar::showInfoButtonsPressed(bool pressed) {
    for (eng::Node* button : {_useItemBtn, _turnOnItemBtn, _turnOffItemBtn, _sellItemBtn}) showButtonLook(button, pressed);
}

// Updates the looks while a finger is down, without selecting anything. The selected slot keeps
// its pressed look wherever the finger is.
void PuzzleSidebar::pressItemSlot(eng::Touch* touch) {
    if (_currentTabOpen != ZelbarEnums::TAB_ITEMS) return;
    const int hit = itemSlotAt(touch);
    for (int k = 0; k < int(_slotButtons.size()); ++k)
        if (k != hit && k != _selectedSlot) setSlotButtonLook(k, false);
    if (hit < 0) {
        // The info box's button is the selected slot's own: a press on it looks the same.
        eng::Node* button = infoButtonAt(touch);
        showInfoButtonsPressed(button != nullptr);
        return;
    }
    setSlotButtonLook(hit, true);
    showInfoButtonsPressed(hit == _selectedSlot);
}

// Makes a slot the selected one and fills the info box for its first item. An index outside the
// slots is ignored. Without an info box the selection and the sound still happen, but no
// notification goes out.
void PuzzleSidebar::selectItemSlot(int slot) {
    if (slot < 0 || slot >= int(_itemSlots.size())) return;
    // Choosing the same slot again does not deselect its item first.
    if (_selectedSlot >= 0 && _selectedSlot < int(_itemSlots.size()) && _selectedSlot != slot)
        _itemSlots[_selectedSlot].front()->onDeselect();
    _selectedSlot = slot;
    Item* item = _itemSlots[slot].front();
    AudioStatic::startEvent(AudioManager::FX_TileBtn);
    if (!_itemInfoBox) return;
    _itemInfoBox->setVisible(true);
    if (_itemInfoBoxDescription) {
        _itemInfoBoxDescription->setString(item->getDescription());
        TextFormatting::formatBitmapLabel(_itemInfoBoxDescription);
    }
    std::string title = item->toString();
    // toupper is undefined for negative values, which a plain char may hold, hence the unsigned
    // parameter.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    if (_itemInfoBoxTitle) _itemInfoBoxTitle->setString(title);
    if (_scrollDiagram) {
        _scrollDiagram->removeFromParent();
        _scrollDiagram = nullptr;
    }
    _itemInfoBox->removeChildByTag(INFO_BOX_EXTRA_TAG);
    // All four are hidden before one is chosen, so a button from the previous item can't remain.
    // An item that is neither togglable nor usable in a puzzle ends up with none outside the
    // market.
    for (eng::Node* button : {_useItemBtn, _turnOnItemBtn, _turnOffItemBtn, _sellItemBtn})
        if (button) button->setVisible(false);
    if (_mode == ZelbarEnums::SIDEBAR_MARKET) {
        if (_sellItemBtn) _sellItemBtn->setVisible(true);
        for (eng::Node* node : {_itemInfoBoxBg, static_cast<eng::Node*>(_itemInfoBoxTitle),
                                static_cast<eng::Node*>(_itemInfoBoxDescription)})
            if (node) node->setVisible(false);
    } else if (item->isTogglable()) {
        // An item that is switched on offers turning off, and the other way round.
        eng::Node* button = item->getToggleMode() ? _turnOffItemBtn : _turnOnItemBtn;
        if (button) button->setVisible(true);
    } else if (item->getCanBeUsedInPuzzle() && _mode == ZelbarEnums::SIDEBAR_PUZZLE) {
        if (_useItemBtn) _useItemBtn->setVisible(true);
    }
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SIDEBAR_ITEM_SELECTED, item);
    if (item->hasScrollDiagram() && _mode != ZelbarEnums::SIDEBAR_MARKET) {
        _scrollDiagram = ScrollDiagram::createNew(item->getScrollShapeBefore(), item->getScrollShapeAfter());
        if (_scrollDiagram) {
            _scrollDiagram->setPositionY(_scrollDiagram->getPositionY() - 20);
            _itemInfoBox->addChild(_scrollDiagram, 3);
        }
    }
    // The box follows its slot: slot 0 uses the base height, slot 2 lies two pitches lower. This
    // must precede popInInfoBox, which slides the box at the height it finds.
    _itemInfoBox->setPositionY(_infoBoxBase.y - SidebarCarousel::PITCH * float(slot));
    if (item->hasFullScreenDescription()) item->setUpFullScreenDescription(_itemInfoBox, slot);
    popInInfoBox();
    for (int k = 0; k < int(_slotButtons.size()); ++k) setSlotButtonLook(k, k == slot);
}

// Acts on the first item of the selected stack. Selling and ordinary use are only requested by
// notification, and the stack changes in onItemSellSuccessful and onItemUseSuccessful. A togglable
// item is used right here.
void PuzzleSidebar::useSelectedItem() {
    if (_selectedSlot < 0 || _selectedSlot >= int(_itemSlots.size())) return;
    Item* item = _itemSlots[_selectedSlot].front();
    auto* center = eng::NotificationCenter::getInstance();
    if (_mode == ZelbarEnums::SIDEBAR_MARKET) {
        center->postNotification(Notifications::SELL_BUTTON_TAPPED, item);
    } else if (item->isTogglable()) {
        // Held until the end, so the item outlives whatever use() and the deselection do to its
        // other references. The sound is picked after use(), from the mode the item is in by then.
        item->retain();
        item->use();
        AudioStatic::startEvent(item->getToggleMode() ? AudioManager::FX_ScrollOn : AudioManager::FX_ScrollOff);
        deselectItems();
        item->release();
    } else {
        center->postNotification(Notifications::ATTEMPT_TO_USE_ITEM, item);
    }
}

// Clears the selection and everything that shows it. It may be called with nothing selected: the
// notification is posted all the same, and the box slides out only if it is visible.
void PuzzleSidebar::deselectItems() {
    if (_selectedSlot >= 0 && _selectedSlot < int(_itemSlots.size())) _itemSlots[_selectedSlot].front()->onDeselect();
    _selectedSlot = -1;
    for (int k = 0; k < int(_slotButtons.size()); ++k) setSlotButtonLook(k, false);
    if (_itemInfoBox && _itemInfoBox->isVisible()) popOutInfoBox();
    eng::NotificationCenter::getInstance()->postNotification(Notifications::NO_SIDEBAR_ITEMS_SELECTED);
    if (_scrollDiagram) {
        _scrollDiagram->removeFromParent();
        _scrollDiagram = nullptr;
    }
}

void PuzzleSidebar::popInInfoBox() {
    // A pop-out may still be running, and its final Hide would make the newly opened box vanish.
    _itemInfoBox->stopAllActions();
    _itemInfoBox->setPositionX(_infoBoxBase.x + POP_SHIFT);
    _itemInfoBox->runAction(
        eng::EaseIn::create(eng::MoveTo::create(POP_SECONDS, eng::Vec2(_infoBoxBase.x, _itemInfoBox->getPositionY())), 0.25f));
    for (eng::Node* node : {_itemInfoBoxBg, static_cast<eng::Node*>(_itemInfoBoxTitle),
                            static_cast<eng::Node*>(_itemInfoBoxDescription)})
        if (node) {
            node->setOpacity(0);
            node->runAction(eng::FadeIn::create(POP_SECONDS));
        }
}

void PuzzleSidebar::popOutInfoBox() {
    _itemInfoBox->stopAllActions();
    // The box is hidden only after it has slid 40 to the right, in the same 0.15 seconds in which
    // its texts fade.
    _itemInfoBox->runAction(eng::Sequence::create(
        eng::EaseIn::create(
            eng::MoveTo::create(POP_SECONDS, eng::Vec2(_infoBoxBase.x + POP_SHIFT, _itemInfoBox->getPositionY())), 0.25f),
        eng::Hide::create()));
    for (eng::Node* node : {_itemInfoBoxBg, static_cast<eng::Node*>(_itemInfoBoxTitle),
                            static_cast<eng::Node*>(_itemInfoBoxDescription)})
        if (node) node->runAction(eng::FadeOut::create(POP_SECONDS));
}

void PuzzleSidebar::processItemDrag(eng::Touch* touch) {
    if (!isItemScrollingAllowed()) return;
    eng::Node* content = _barContents[ZelbarEnums::TAB_ITEMS];
    const float y = touch->getLocation().y;
    if (!_itemsDragging) {
        if (std::fabs(y - touch->getStartLocation().y) <= DRAG_START) return;
        _itemsDragging = true;
        // Ties the content to the finger from where the drag is recognised, so the threshold
        // causes no jump. If the drag starts at y 211 with the content at rest, the offset is
        // -211, and a finger at 230 asks for 19.
        _itemsDragOffset = (content->getPositionY() - _itemsContentBase.y) - y;
        deselectItems();
    }
    content->setPositionY(_itemsContentBase.y + SidebarCarousel::dragY(y + _itemsDragOffset));
}

// Settles a released drag on the position snapY picks from the offset, the distance and the mean
// speed of the whole touch. A move of 60 in a time of 0.2 counts as 300; a touch with no elapsed
// time counts as speed 0.
void PuzzleSidebar::endItemDrag(eng::Touch* touch) {
    if (!_itemsDragging) return;
    _itemsDragging = false;
    eng::Node* content = _barContents[ZelbarEnums::TAB_ITEMS];
    const float dy = touch->getLocation().y - touch->getStartLocation().y;
    const float elapsed = _totalTime - _touchBeganTime;
    const float speed = elapsed > 0 ? dy / elapsed : 0;
    const float target = SidebarCarousel::snapY(content->getPositionY() - _itemsContentBase.y, dy, speed);
    // With nothing left to travel, the tween is skipped and the same closing step runs directly.
    if (content->getPositionY() - _itemsContentBase.y == target) {
        afterItemSnap();
        return;
    }
    content->runAction(eng::Sequence::create(
        eng::EaseIn::create(eng::MoveTo::create(0.1f, eng::Vec2(_itemsContentBase.x, _itemsContentBase.y + target)), 2),
        eng::CallFunc::create([this] { afterItemSnap(); })));
}

// Turns the content's offset into a new cursor and resets the offset. The content jumps back to
// its base while the slots are turned to match, so the offset never grows however long the player
// scrolls.
void PuzzleSidebar::afterItemSnap() {
    AudioStatic::startEvent(AudioManager::FX_ItemScroll);
    eng::Node* content = _barContents[ZelbarEnums::TAB_ITEMS];
    const float offset = content->getPositionY() - _itemsContentBase.y;
    const int before = _scrollCursor;
    _scrollCursor = SidebarCarousel::cursorAfterSnap(_scrollCursor, offset, int(_itemSlots.size()));
    content->setPosition(_itemsContentBase);
    // _previousCursor must still hold the old value here, because layOutSlots turns the slots from
    // it to the new cursor.
    if (_scrollCursor != before) refreshItemsBar(nullptr);
    _previousCursor = _scrollCursor;
}

// Takes one item out of its stack. If others remain, the slot and the selection stay.
void PuzzleSidebar::removeSlotItem(Item* item) {
    item->removeNodeFromParent();
    for (size_t k = 0; k < _itemSlots.size(); ++k) {
        auto& slot = _itemSlots[k];
        auto at = std::find(slot.begin(), slot.end(), item);
        if (at == slot.end()) continue;
        slot.erase(at);
        if (slot.empty()) {
            _itemSlots.erase(_itemSlots.begin() + long(k));
            // Erasing a slot shifts the ones after it, so the selected index would point at
            // another item. With -1, the later deselectItems also sends no onDeselect to a wrong
            // item.
            _selectedSlot = -1;
        }
        return;
    }
}

void PuzzleSidebar::onItemBuySuccessful(Item* item) { refreshItemsBar(item); }

// The inventory must have dropped the item before this is called. Otherwise refreshItemsBar would
// find it held but in no slot and put it back.
void PuzzleSidebar::onItemSellSuccessful(Item* item) {
    removeSlotItem(item);
    refreshItemsBar(nullptr);
    _tabDragged = DRAG_NONE;
    deselectItems();
}

void PuzzleSidebar::onItemUseSuccessful(Item* item) {
    // Consumable is tested first, so an item that is both consumable and togglable is removed
    // rather than flipped. As with a sale, a consumed item must already be out of the inventory.
    if (item->isConsumable()) removeSlotItem(item);
    else if (item->isTogglable()) item->invertToggleGraphically();
    refreshItemsBar(nullptr);
    _tabDragged = DRAG_NONE;
    deselectItems();
}
