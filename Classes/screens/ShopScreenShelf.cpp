// The market screen's shelf: one slot per item kind, the buttons' places and looks, which
// buttons show, the touches on the shelf, the drag with its pull toward the columns, and the
// snap with momentum when the finger lifts.
#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "frame/audio/AudioStatic.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "game/items/Item.h"
#include "hub/PuzzleSidebar.h"
#include "hub/Shop.h"
#include "screens/ShopScreen.h"

namespace {

// Names the layout each shelf button is built from; makeButton falls back to a bare node when it
// cannot be loaded.
constexpr const char* BUTTON_LAYOUT = "ShopItemBtn.layout";
constexpr int ICON_Z = 1;
constexpr int BUY_GROUP_Z = 2;

// Counts the columns that two rows need, rounding an odd slot up: 4 slots take 2 columns, 5 slots
// take 3.
int halfUp(int slots) { return (slots + 1) / 2; }

}  // namespace

// --- arithmetic ---

eng::Vec2 ShopScreen::buttonOffset(int index) {
    // The first view fills row by row, so it reads left to right; later buttons fill column by
    // column in two rows, so the shelf grows only to the right. An index of 9 beyond the first
    // view gives column 4, row 1. The row is negated because y grows upwards.
    const int column = index < VIEW_BUTTONS ? index % VIEW_COLUMNS : index / 2;
    const int row = index < VIEW_BUTTONS ? index / VIEW_COLUMNS : index % 2;
    return {float(column) * SPACING, -float(row) * SPACING};
}

// The shelf moves left by one SPACING for each column that does not fit the view: two columns too
// many give restingX - 2 * SPACING. With fewer columns than the view the difference turns
// positive, and the min keeps the shelf at rest.
float ShopScreen::leftmostX(float restingX, int slots) {
    return std::min(restingX, restingX - float(halfUp(slots) - VIEW_COLUMNS) * SPACING);
}

// Works in whole columns relative to the resting place: 0 is at rest, -1 is one column scrolled to
// the left. The caller turns the result back into a position.
int ShopScreen::snapColumn(float x, float restingX, float speed, int slots) {
    int column = int(std::lround((x - restingX) / SPACING));
    if (std::fabs(speed) >= MOMENTUM_MIN_SPEED) {
        // Only the speed above the threshold carries the shelf on, so momentum grows from nothing
        // at MOMENTUM_MIN_SPEED instead of jumping in. The cast drops the fraction toward zero:
        // column -1 with a carry of -1.6 columns makes -2.6, which becomes -2.
        const float carried = speed > 0 ? speed - MOMENTUM_MIN_SPEED : speed + MOMENTUM_MIN_SPEED;
        column = int(float(column) + carried * MOMENTUM_SECONDS / SPACING);
    }
    // The lower bound is the same limit as in leftmostX, counted in columns. The min with 0
    // matters when the slots fit the view: without it the lower bound could exceed the upper one,
    // which std::clamp does not allow.
    return std::clamp(column, std::min(0, VIEW_COLUMNS - halfUp(slots)), 0);
}

// Takes and returns an x in the coordinates of the shelf's parent. The result stays within the
// scroll range even when x lies outside it, because snapColumn clamps the column.
float ShopScreen::getNearestShelfSnapPointX_toPointX(float x, bool withMomentum, eng::Touch* touch) const {
    float speed = 0;
    if (withMomentum && _dragging && touch) {
        // The speed is the mean over the whole touch, from its start to now, and not the speed of
        // the last moment. Short travel leaves it at 0, and so does an elapsed time of zero, which
        // would otherwise be divided by.
        const float dx = touch->getLocation().x - touch->getStartLocation().x;
        const float elapsed = _elapsed - _touchBeganTime;
        if (std::fabs(dx) >= MOMENTUM_MIN_TRAVEL && elapsed > 0) speed = dx / elapsed;
    }
    return _restingX + float(snapColumn(x, _restingX, speed, int(_slots.size()))) * SPACING;
}

// --- slots and buttons ---

void ShopScreen::createItemShopBtns() {
    // Buttons are detached before the list is cleared, since the list is how they are found.
    // _buttons and _slots run in parallel: one index names a button and the item on it.
    for (eng::Node* button : _buttons) button->removeFromParent();
    _buttons.clear();
    _slots.clear();
    if (_shop)
        for (const auto& item : _shop->getStock()) {
            // The first stock item of a type gets the slot and later ones of that type are passed
            // over, so the shelf shows kinds and not quantities.
            const bool kindShown = std::any_of(_slots.begin(), _slots.end(),
                                               [&](Item* slot) { return slot->getType() == item->getType(); });
            if (!kindShown) _slots.push_back(item.get());
        }
    for (int i = 0; i < int(_slots.size()); ++i) {
        // The button must be in the list before setButtonItem runs, because that method looks it
        // up by index.
        _buttons.push_back(makeButton(i));
        setButtonItem(i, _slots[size_t(i)]);
    }
    updateScrollBounds();
}

// Both values depend on the number of slots, so this has to run again whenever a slot is added, as
// after a sale of a new kind.
void ShopScreen::updateScrollBounds() {
    _scrollable = int(_slots.size()) > VIEW_BUTTONS;
    _leftmostX = leftmostX(_restingX, int(_slots.size()));
}

eng::Node* ShopScreen::makeButton(int index) {
    eng::Node* button = SpriteLoader::loadLayout(BUTTON_LAYOUT);
    // A plain node stands in for a missing layout, so each slot still has a button and the indices
    // stay matched.
    if (!button) button = eng::Node::create();
    const eng::Vec2 anchor = _itemBtnAnchor ? _itemBtnAnchor->getPosition() : eng::Vec2();
    button->setPosition(anchor + buttonOffset(index));
    if (eng::Node* group = button->getChildByTag(BUY_GROUP)) {
        // The buy group stays hidden until its button is selected, and is drawn above the icon,
        // which has the lower z order.
        group->setVisible(false);
        group->setLocalZOrder(BUY_GROUP_Z);
        if (eng::Node* pressed = group->getChildByTag(0)) pressed->setVisible(false);
        if (auto* label = dynamic_cast<eng::LabelTTF*>(group->getChildByTag(2)))
            label->enableShadow(eng::Size(1, -1), 0.9f, 2);
    }
    showPressed(button, false);
    // The position was computed from the anchor, so the button goes under the anchor's parent to
    // share its coordinates; the shelf is the fallback.
    eng::Node* parent = _itemBtnAnchor && _itemBtnAnchor->getParent() ? _itemBtnAnchor->getParent()
                                                                       : static_cast<eng::Node*>(_shelf);
    if (parent) parent->addChild(button);
    return button;
}

// Shows the item's icon and price on the button; null empties it.
void ShopScreen::setButtonItem(int index, Item* item) {
    eng::Node* button = _buttons[size_t(index)];
    // Slot and button change together here. The index is not checked, so both lists must already
    // hold it.
    _slots[size_t(index)] = item;
    // The old icon goes first, also when the slot is being emptied; otherwise a restocked button
    // would carry two icons.
    button->removeChildByTag(ICON);
    auto* price = dynamic_cast<eng::LabelTTF*>(button->getChildByTag(PRICE));
    if (price) price->setVisible(item != nullptr);
    if (!item) return;
    if (eng::Node* icon = item->getNewNode()) {
        icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        icon->setPosition(eng::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
        button->addChild(icon, ICON_Z, ICON);
    }
    if (price && _shop) price->setString(std::to_string(_shop->getCost(item)) + " gold");
}

// The two looks are switched as a pair, so one is shown exactly when the other is hidden. A look
// absent from the layout is skipped.
void ShopScreen::showPressed(eng::Node* button, bool pressed) {
    if (!button) return;
    if (eng::Node* look = button->getChildByTag(NORMAL_LOOK)) look->setVisible(!pressed);
    if (eng::Node* look = button->getChildByTag(PRESSED_LOOK)) look->setVisible(pressed);
}

// A keep of -1, the value of _selectedSlot when nothing is selected, matches no index and so
// releases every button.
void ShopScreen::unpressAllExcept(int keep) {
    for (int i = 0; i < int(_buttons.size()); ++i)
        if (i != keep) showPressed(_buttons[size_t(i)], false);
}

// Compares world positions with a window fixed on the screen, so the outcome changes as the shelf
// moves. A button exactly on either edge counts as hidden.
void ShopScreen::refreshButtonVisibility() {
    const float low = _shelfWorldX - VISIBLE_LEFT_MARGIN;
    const float high = _shelfWorldX + VIEW_COLUMNS * SPACING + VISIBLE_RIGHT_MARGIN;
    for (eng::Node* button : _buttons) {
        const float x = button->getParent() ? button->getParent()->convertToWorldSpace(button->getPosition()).x
                                            : button->getPositionX();
        button->setVisible(x > low && x < high);
    }
}

// An index outside the list gives the point (0, 0).
eng::Vec2 ShopScreen::buttonWorldCentre(int index) const {
    if (index < 0 || index >= int(_buttons.size())) return {};
    eng::Node* button = _buttons[size_t(index)];
    const eng::Rect box = ZelbarUtilities::getWorldRect(button->getBoundingBox(), button->getParent());
    return {box.getMidX(), box.getMidY()};
}

// Tests in world coordinates, as the touch gives them, and returns the lowest matching index or
// -1. Visibility plays no part: a button scrolled out of view can still be found, which is why a
// tap must also pass inTapWindow.
int ShopScreen::buttonUnder(const eng::Vec2& point) const {
    for (int i = 0; i < int(_buttons.size()); ++i) {
        eng::Node* button = _buttons[size_t(i)];
        if (ZelbarUtilities::getWorldRect(button->getBoundingBox(), button->getParent()).containsPoint(point)) return i;
    }
    return -1;
}

// Only x is tested, over a span as wide as the view; the height is left to buttonUnder.
bool ShopScreen::inTapWindow(const eng::Vec2& point) const {
    const float left = _firstButtonWorld.x - TAP_WINDOW_LEFT;
    return point.x >= left && point.x <= left + VIEW_COLUMNS * SPACING;
}

// --- touches ---

// The screen claims the touches of the sidebar and the shelf; the others go on to the back button.
bool ShopScreen::handleTouchBegan(eng::Touch* touch, eng::Event*) {
    _touchOnSidebar = _touchOnShelf = false;
    if (_busy) return false;
    const eng::Vec2 start = touch->getStartLocation();
    // The sidebar is asked before the shelf, so it wins where the two overlap. The flag set here
    // sends the later moves and the end of this touch to the same place.
    if (_sidebar && _sidebar->containsScreenPoint(start)) {
        _touchOnSidebar = true;
        _sidebar->onTouchesBegan(touch);
        return true;
    }
    if (_sidebar) _sidebar->onTouchesBeganOutsideOfSidebar();
    if (!_shelfRect.containsPoint(start)) return false;
    _touchOnShelf = true;
    // Kept for the momentum: the elapsed time of the drag is counted from here.
    _touchBeganTime = _elapsed;
    touchShelf(touch);
    return true;
}

void ShopScreen::handleTouchMoved(eng::Touch* touch, eng::Event*) {
    if (_busy) return;
    if (_touchOnSidebar) {
        if (_sidebar) _sidebar->onTouchesMoved(touch);
    } else if (_touchOnShelf) {
        touchShelf(touch);
    }
}

void ShopScreen::handleTouchEnded(eng::Touch* touch, eng::Event*) {
    if (_busy) return;
    if (_touchOnSidebar) {
        if (_sidebar) _sidebar->onTouchesEnded(touch);
    } else if (_touchOnShelf) {
        touchShelfEnded(touch);
    }
    _touchOnSidebar = _touchOnShelf = false;
}

// A cancelled touch neither snaps the shelf nor counts as a tap; the selected button keeps its
// pressed look.
void ShopScreen::handleTouchCancelled(eng::Touch*, eng::Event*) {
    _dragging = _touchOnSidebar = _touchOnShelf = false;
    unpressAllExcept(_selectedSlot);
}

void ShopScreen::touchShelf(eng::Touch* touch) {
    unpressAllExcept(_selectedSlot);
    if (!_shelf) return;
    eng::Node* parent = _shelf->getParent();
    // The finger is converted to the space of the shelf's position, so the two can be added and
    // subtracted even if the parent is moved or scaled.
    const float fingerX = parent ? parent->convertToNodeSpace(touch->getLocation()).x : touch->getLocation().x;
    if (_dragging) {
        float x = _dragOffset + fingerX;
        const float snap = getNearestShelfSnapPointX_toPointX(x, false, touch);
        // The pull toward the nearest column is weighted by 1 - d * d, where d is 1 halfway
        // between columns. With a spacing of 100 and x 25 short of the snap point, d is 0.5 and
        // the shelf moves 18.75 closer. Halfway the pull is 0, so the shelf does not jump when the
        // nearest column changes.
        const float d = 2 * (snap - x) / SPACING;
        x += (snap - x) * (1 - d * d);
        // Beyond either end d can exceed 1 and the pull turns outward; the clamp holds the shelf
        // at the end.
        _shelf->setPositionX(std::clamp(x, _leftmostX, _restingX));
        return;
    }
    // A shelf whose slots all fit never drags, and a small slip of the finger still counts as a
    // tap.
    if (_scrollable && std::fabs(touch->getLocation().x - touch->getStartLocation().x) > DRAG_START) {
        _dragging = true;
        // Remembers the gap between shelf and finger, so the shelf follows from where it stands
        // instead of jumping to the finger.
        _dragOffset = _shelf->getPositionX() - fingerX;
        deselectAllButtons();
        return;
    }
    const int under = buttonUnder(touch->getLocation());
    if (under >= 0) showPressed(_buttons[size_t(under)], true);
}

void ShopScreen::touchShelfEnded(eng::Touch* touch) {
    if (_dragging) {
        // _dragging must still be true here, since the momentum is computed only during a drag; it
        // is cleared at the end of the method.
        snapShelf(getNearestShelfSnapPointX_toPointX(_shelf->getPositionX(), true, touch));
    } else {
        const eng::Vec2 start = touch->getStartLocation(), end = touch->getLocation();
        const int index = buttonUnder(end);
        // A tap counts only when it starts and ends on the same filled button and inside the
        // window. The first tap selects, and a tap on the selected button opens the purchase.
        if (index >= 0 && buttonUnder(start) == index && _slots[size_t(index)] && inTapWindow(start) &&
            inTapWindow(end)) {
            if (index == _selectedSlot) openPurchase();
            else onItemShopBtnSelected(index);
        } else {
            unpressAllExcept(_selectedSlot);
        }
    }
    _dragging = false;
}

void ShopScreen::snapShelf(float targetX) {
    if (!_shelf) return;
    // With no distance to cover the end step runs at once; otherwise it waits until the movement
    // is over.
    if (_shelf->getPositionX() == targetX) {
        onShelfSnapped();
        return;
    }
    _shelf->runAction(eng::Sequence::create(
        {eng::EaseIn::create(eng::MoveTo::create(SNAP_SECONDS, eng::Vec2(targetX, _shelf->getPositionY())),
                             SNAP_EASE_RATE),
         eng::CallFunc::create([this] { onShelfSnapped(); })}));
}

void ShopScreen::onShelfSnapped() { AudioStatic::startEvent(AudioManager::FX_ItemScroll); }
