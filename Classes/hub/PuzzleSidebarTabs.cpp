// The sidebar's tabs: opening, closing, switching and tweening them, the back tab, the slide-in,
// and the touches that drag, fling and tap them.
#include "hub/PuzzleSidebar.h"

#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/notify/NotificationCenter.h"
#include "frame/audio/AudioStatic.h"
#include "frame/screenkit/ScreenKit.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/state/StateManager.h"

namespace {

constexpr float TWEEN_SECONDS = 0.1f;
constexpr float TWEEN_RATE = 2;
// Horizontal distance a touch may drift before it stops being a tap and can count as a swipe.
constexpr float MOVE_SLOP = 5;
constexpr float STATS_BACK_TAB_SHIFT = 73;

// Without a StateManager instance the answer is false, so no tutorial notification is posted.
bool inTutorial() { return StateManager::_instance && StateManager::_instance->inTutorial; }
void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
// The node's y is read when the action is built, so only x changes during the tween.
eng::FiniteTimeAction* easedMoveToX(const eng::Node* node, float x) {
    return eng::EaseIn::create(eng::MoveTo::create(TWEEN_SECONDS, eng::Vec2(x, node->getPositionY())), TWEEN_RATE);
}
// _tabDragged has its own values for the stats tab and for no drag, while the other tabs use their
// tab number unchanged. This undoes the mapping made in takeTab.
int tabOfDragged(int dragged) {
    return dragged == PuzzleSidebar::DRAG_STATS ? ZelbarEnums::TAB_STATS
           : dragged == PuzzleSidebar::DRAG_NONE ? ZelbarEnums::NO_TAB
                                                 : dragged;
}

}  // namespace

eng::Node* PuzzleSidebar::tabButton(int tab) const {
    // Uses find because operator[] would insert an empty entry for an unknown tab, which a const
    // method cannot do. Callers get null and must check it.
    auto found = _tabButtons.find(tab);
    return found == _tabButtons.end() ? nullptr : found->second;
}

eng::Node* PuzzleSidebar::tabBar(int tab) const {
    auto found = _tabBars.find(tab);
    return found == _tabBars.end() ? nullptr : found->second;
}

// Puts a tab into its open state at once, without a tween, and records it in _currentTabOpen. It
// leaves the other tabs alone; switchToTab and switchFromTab close those afterwards.
void PuzzleSidebar::openTab(int tab) {
    if (tab == NO_TAB) {
        if (_backTab) _backTab->setVisible(false);
    } else {
        if (eng::Node* button = tabButton(tab)) {
            button->setVisible(false);
            button->setPositionX(buttonOpenX(tab));
        }
        if (eng::Node* bar = tabBar(tab)) bar->setPositionX(barOpenX(tab));
        // The bar must already stand at its open x here, because the back tab is placed in sidebar
        // coordinates and then attached to the bar.
        showBackTabFor(tab);
    }
    auto showContent = [this](int which) {
        // The count check keeps operator[] from adding a null entry for a tab that has no content.
        if (_barContents.count(which)) _barContents[which]->setVisible(true);
    };
    switch (tab) {
        case ZelbarEnums::TAB_ITEMS:
            // Compared before _currentTabOpen changes, so reopening the items tab does not post a
            // second time.
            if (_currentTabOpen != ZelbarEnums::TAB_ITEMS && inTutorial())
                post(Notifications::OPENED_ITEM_SIDEBAR_DURING_TUTORIAL);
            _currentTabOpen = ZelbarEnums::TAB_ITEMS;
            refreshItemsBar(nullptr);
            break;
        case ZelbarEnums::TAB_ABILITIES:
            _currentTabOpen = ZelbarEnums::TAB_ABILITIES;
            showContent(ZelbarEnums::TAB_ABILITIES);
            break;
        case ZelbarEnums::TAB_OPTIONS:
            _currentTabOpen = ZelbarEnums::TAB_OPTIONS;
            showContent(ZelbarEnums::TAB_OPTIONS);
            if (inTutorial()) post(Notifications::POTENTIALLY_CLOSED_ITEM_SIDEBAR_DURING_TUTORIAL);
            break;
        case ZelbarEnums::TAB_STATS:
            _currentTabOpen = ZelbarEnums::TAB_STATS;
            showContent(ZelbarEnums::TAB_STATS);
            eng::playTimeline(this, "Default Timeline");
            break;
        default:
            // Set before enablePowerBar, whose counter refresh returns early while another tab is
            // recorded as open.
            _currentTabOpen = NO_TAB;
            if (_mode == ZelbarEnums::SIDEBAR_PUZZLE) enablePowerBar();
            if (inTutorial()) post(Notifications::POTENTIALLY_CLOSED_ITEM_SIDEBAR_DURING_TUTORIAL);
            break;
    }
}

// Puts a tab back in its closed position. It reads _currentTabOpen, so the new state must be
// recorded before this is called.
void PuzzleSidebar::closeTab(int tab) {
    if (tab == NO_TAB) return;
    if (tab == ZelbarEnums::TAB_ABILITIES) return;  // no screen unlocks abilities
    // A missing or hidden stats bar means there is nothing to put back.
    if (tab == ZelbarEnums::TAB_STATS && (!_statsBar || !_statsBar->isVisible())) return;
    eng::Node* button = tabButton(tab);
    if (button) {
        button->setVisible(true);
        button->setPositionX(BUTTON_CLOSED_X);
    }
    if (eng::Node* bar = tabBar(tab)) bar->setPositionX(BAR_CLOSED_X);
    // The button returns to view only when no tab is open. While one is, the buttons of the tabs
    // closed here stay hidden.
    if (button) button->setVisible(_currentTabOpen == NO_TAB);
    // Stops actions on the sidebar node itself; tweens running on the buttons and bars are
    // separate and carry on.
    stopAllActions();
}

// Bars above the chosen one each drop by one and it takes 3, so the others keep their relative
// order. With orders 1, 2 and 3, raising the first makes the other two 1 and 2.
void PuzzleSidebar::bringBarToFront(int tab) {
    eng::Node* bar = tabBar(tab);
    if (!bar) return;
    const int old = bar->getLocalZOrder();
    for (eng::Node* other : {_powerBar, _itemsBar, _abilitiesBar})
        if (other && other != bar && other->getLocalZOrder() > old) other->setLocalZOrder(other->getLocalZOrder() - 1);
    bar->setLocalZOrder(3);
}

// Opens a tab without animation. openTab runs first because closeTab decides each button's
// visibility from the newly recorded tab.
void PuzzleSidebar::switchToTab(int tab) {
    if (tab == NO_TAB) {
        eng::log("Trying to switch to NO_TAB! Use switchFromTab(_currentTabOpen) instead.");
        return;
    }
    openTab(tab);
    bringBarToFront(tab);
    // Relies on the tab numbers running without gaps from TAB_ITEMS to TAB_STATS.
    for (int other = ZelbarEnums::TAB_ITEMS; other <= ZelbarEnums::TAB_STATS; ++other)
        if (other != tab) closeTab(other);
    refreshBailoutLabels();
}

// The argument is ignored: whichever tab is passed, the sidebar ends with none open and closeTab
// run on each of them.
void PuzzleSidebar::switchFromTab(int) {
    _currentTabOpen = NO_TAB;
    openTab(NO_TAB);
    for (int tab = ZelbarEnums::TAB_ITEMS; tab <= ZelbarEnums::TAB_STATS; ++tab) closeTab(tab);
}

void PuzzleSidebar::tweenToTab(int tab) {
    if (tab == NO_TAB) {
        eng::log("Trying to tween to NO_TAB! Use tweenFromTab(_currentTabOpen) instead");
        return;
    }
    eng::Node* button = tabButton(tab);
    eng::Node* bar = tabBar(tab);
    // Open positions lie to the left of closed ones. A button already at or past its open x, or a
    // missing one, has nothing to animate, so the switch happens at once.
    if (!button || button->getPositionX() <= buttonOpenX(tab)) {
        switchToTab(tab);
        return;
    }
    _tabTweening = tab;
    // Cancels a tween still running the other way together with its callback, which would
    // otherwise switch the tab back after this one.
    button->stopAllActions();
    // The real switch waits for the end of the move; until then _currentTabOpen keeps its old
    // value and _tabTweening names the moving tab. Only the button carries the callback, and the
    // bar simply moves alongside for the same time.
    button->runAction(eng::Sequence::create(easedMoveToX(button, buttonOpenX(tab)), eng::CallFunc::create([this, tab] {
        _tabTweening = NO_TAB;
        switchToTab(tab);
    })));
    if (bar) {
        bar->stopAllActions();
        bar->runAction(easedMoveToX(bar, barOpenX(tab)));
    }
}

void PuzzleSidebar::tweenFromTab(int tab) {
    eng::Node* button = tabButton(tab);
    eng::Node* bar = tabBar(tab);
    // An open tab's button is hidden but still parked at its open x, so its position tells whether
    // there is any way left to travel.
    if (!button || button->getPositionX() >= BUTTON_CLOSED_X) {
        switchFromTab(tab);
        return;
    }
    _tabTweening = tab;
    button->stopAllActions();
    button->runAction(eng::Sequence::create(easedMoveToX(button, BUTTON_CLOSED_X), eng::CallFunc::create([this, tab] {
        _tabTweening = NO_TAB;
        switchFromTab(tab);
    })));
    if (bar) {
        bar->stopAllActions();
        bar->runAction(easedMoveToX(bar, BAR_CLOSED_X));
    }
}

void PuzzleSidebar::showBackTabFor(int tab) {
    eng::Node* button = tabButton(tab);
    eng::Node* bar = tabBar(tab);
    if (!_backTab || !button || !bar) return;
    // The back tab may still hang on the bar of the last tab. Bringing it under the sidebar first
    // makes the position set below count in sidebar coordinates.
    if (_backTab->getParent() != this) screenkit::reparentKeepingPlace(_backTab, this);
    const float shift = tab == ZelbarEnums::TAB_STATS ? STATS_BACK_TAB_SHIFT : 0;
    _backTab->setPosition(_backTabHome.x - shift, button->getPositionY());
    _backTab->setVisible(true);
    // Once attached to the bar, the back tab travels with it when the tab is dragged or tweened.
    screenkit::reparentKeepingPlace(_backTab, bar, 10);
}

void PuzzleSidebar::slideTabsIn(float wait) {
    float extra = 0;
    for (eng::Node* button : {_optionsTab, _itemsTab, _mode == ZelbarEnums::SIDEBAR_MAP ? _statsTab : nullptr}) {
        if (!button) continue;
        // The current position is taken as the place to end at, so the buttons must be at rest
        // when this is called.
        const eng::Vec2 home = button->getPosition();
        button->setPositionX(home.x + button->getContentSize().width + 5);
        button->runAction(eng::Sequence::create(
            eng::DelayTime::create(wait + extra), eng::EaseOut::create(eng::MoveTo::create(0.2f, home), 0.5f)));
        extra += 0.1f;
    }
}

// Looks only at height, so a swipe that starts well to the left of a button still finds it. Where
// heights overlap, the earlier entry in the list wins. The point must be in the same coordinates
// as the buttons' bounding boxes.
int PuzzleSidebar::getTabToRightOfTouchPoint(const eng::Vec2& point) const {
    const std::pair<int, eng::Node*> order[] = {{ZelbarEnums::TAB_OPTIONS, _optionsTab},
                                                {ZelbarEnums::TAB_STATS, _statsTab},
                                                {ZelbarEnums::TAB_ITEMS, _itemsTab}};
    for (auto [tab, button] : order) {
        if (!button || (tab == ZelbarEnums::TAB_STATS && !button->isVisible())) continue;
        const eng::Rect box = button->getBoundingBox();
        if (point.y >= box.getMinY() && point.y <= box.getMaxY()) return tab;
    }
    return NO_TAB;
}

bool PuzzleSidebar::isOnScreenTouchInside(eng::Touch* touch, const eng::Node* node) const {
    return node && node->isVisible() && ZelbarUtilities::isTouchCompletelyContainedInsideNode(touch, node);
}

// A tap opens or closes a tab only on the 4:3 aspect, and only while the touch stayed put.
bool PuzzleSidebar::isTabTap(eng::Touch* touch, eng::Node** tapped) const {
    if (ZelbarUtilities::getAspectRatio() != 0 || _touchMoved) return false;
    // The first visible node under the touch wins. On a miss the out parameter is left untouched,
    // so callers start it at null.
    for (eng::Node* node : {_optionsTab, _statsTab, _itemsTab, _backTab}) {
        if (isOnScreenTouchInside(touch, node)) {
            if (tapped) *tapped = node;
            return true;
        }
    }
    return false;
}

// Starts a drag of one tab. Without both a button and a bar it returns before changing anything.
void PuzzleSidebar::takeTab(int tab, eng::Touch* touch) {
    eng::Node* button = tabButton(tab);
    eng::Node* bar = tabBar(tab);
    if (!button || !bar) return;
    // Runs once per drag: pressed option buttons, the item selection and the bailout indicators
    // are cleared before the tabs start to move.
    if (!_tabsBeingDragged) {
        _tabsBeingDragged = true;
        releaseOptionButtons();
        deselectItems();
        for (eng::Node* indicator : _bailoutIndicators)
            if (indicator) indicator->setVisible(false);
    }
    AudioStatic::startEvent(AudioManager::FX_InventoryOpenClose);
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // Keeping the distance between node and finger stops the tab from jumping to the touch. With
    // the button at 700 and the finger at 720 the offset is -20, so a finger at 650 puts the
    // button at 630, before clamping.
    _buttonDragOffset = button->getPositionX() - x;
    _barDragOffset = bar->getPositionX() - x;
    _tabDragged = tab == ZelbarEnums::TAB_STATS ? DRAG_STATS : tab;
    // Needs the offsets and _tabDragged set just above, since followTouch works from them alone.
    followTouch(touch);
    bringBarToFront(tab);
}

void PuzzleSidebar::followTouch(eng::Touch* touch) {
    const int tab = tabOfDragged(_tabDragged);
    eng::Node* button = tabButton(tab);
    eng::Node* bar = tabBar(tab);
    if (!button || !bar) return;
    const float x = convertToNodeSpace(touch->getLocation()).x;
    // The clamp holds the tab between its open and closed positions however far the finger goes.
    // It requires the open x not to exceed the closed one.
    button->setPositionX(std::clamp(x + _buttonDragOffset, buttonOpenX(tab), BUTTON_CLOSED_X));
    bar->setPositionX(std::clamp(x + _barDragOffset, barOpenX(tab), BAR_CLOSED_X));
}

void PuzzleSidebar::processTabDragging(eng::Touch* touch) {
    if (!_tabDraggingAllowed) return;
    // Once a tab is taken, it keeps the touch until release, even if the finger passes over
    // another button.
    if (_tabDragged != DRAG_NONE) {
        followTouch(touch);
        return;
    }
    const eng::Vec2 point = convertToNodeSpace(touch->getLocation());
    const std::pair<int, eng::Node*> order[] = {{ZelbarEnums::TAB_ITEMS, _itemsTab},
                                                {ZelbarEnums::TAB_ABILITIES, _abilitiesTab},
                                                {ZelbarEnums::TAB_OPTIONS, _optionsTab},
                                                {ZelbarEnums::TAB_STATS, _statsTab}};
    for (auto [tab, button] : order) {
        if (button && button->isVisible() && button->getBoundingBox().containsPoint(point)) {
            takeTab(tab, touch);
            return;
        }
    }
    // Measured from where the touch began, not from the last move, so a slow drag adds up. With no
    // tab open, a start at 300 and a finger at 294 give -6, enough to take a tab; 295 is not.
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    if (!isTabOpen()) {
        if (dx < -MOVE_SLOP) {
            // Uses the starting point, so the row where the swipe began picks the tab, even if the
            // finger has drifted up or down since.
            const int tab = getTabToRightOfTouchPoint(convertToNodeSpace(touch->getStartLocation()));
            if (tab != NO_TAB) takeTab(tab, touch);
        }
    } else if (dx > MOVE_SLOP) {
        // With a tab open, a swipe to the right takes hold of it from wherever the touch started.
        takeTab(_currentTabOpen, touch);
    }
}

void PuzzleSidebar::onTouchesBegan(eng::Touch* touch) {
    // Kept so that onTouchesEnded can work out the swipe speed.
    _touchBeganTime = _totalTime;
    _touchMoved = false;
    dragOrPress(touch);
}

void PuzzleSidebar::onTouchesMoved(eng::Touch* touch) {
    // Stays set until the touch ends, so a finger that wanders off and comes back no longer counts
    // as a tap. Vertical movement is not considered.
    if (std::fabs(touch->getLocation().x - touch->getStartLocation().x) > MOVE_SLOP) _touchMoved = true;
    dragOrPress(touch);
}

// A start and a move go the same way: a drag of the open page or of the tabs takes the touch,
// else a tab tap, else the option and item buttons under it take their pressed look.
void PuzzleSidebar::dragOrPress(eng::Touch* touch) {
    // A tab drag in progress keeps page and item drags from being tried. With no tab open the
    // element pages may claim the touch, and with the items tab open the items may.
    if (!_tabsBeingDragged) {
        if (!isTabOpen()) processElementPageDrag(touch);
        else if (_currentTabOpen == ZelbarEnums::TAB_ITEMS) processItemDrag(touch);
    }
    if (!_elementPagesDragging && !_itemsDragging) processTabDragging(touch);
    if (_tabsBeingDragged || _elementPagesDragging || _itemsDragging) return;
    // A tab under the finger keeps the buttons and slots below it from looking pressed.
    if (isTabTap(touch, nullptr)) return;
    pressOptionButton(touch);
    pressItemSlot(touch);
}

// Decides where a released tab comes to rest, from its position and the signed swipe speed, where
// negative means leftward.
void PuzzleSidebar::releaseDraggedTab(eng::Touch* touch, float speed) {
    const int tab = tabOfDragged(_tabDragged);
    eng::Node* button = tabButton(tab);
    if (!button) return;
    const bool leftFling = speed <= -X_SWIPE_SPEED_THRESH;
    const bool rightFling = speed >= X_SWIPE_SPEED_THRESH;
    const bool open = tab == _currentTabOpen;
    const bool halfOpen = isHalfOpenAt(button->getPositionX(), tab == ZelbarEnums::TAB_STATS && open);
    if (!open) {
        eng::Node* tapped = nullptr;
        // A closed tab opens if it was pulled far enough or flung left. Otherwise a plain tap on
        // its own button opens it, and anything else sends it back.
        if (!halfOpen && !leftFling) {
            if (isTabTap(touch, &tapped) && tapped == button) tweenToTab(tab);
            else tweenFromTab(tab);
        } else {
            tweenToTab(tab);
        }
        return;
    }
    const float windowWidth = eng::Director::getInstance()->getWinSize().width;
    // An open tab closes if it no longer counts as half open, was flung right, or was let go at
    // the window's right edge, such as x 1023 or more in a width of 1024.
    if (!halfOpen || rightFling || touch->getLocation().x >= windowWidth - 1) tweenFromTab(tab);
    else tweenToTab(tab);
}

void PuzzleSidebar::onTouchesEnded(eng::Touch* touch) {
    AudioStatic::triggerCue(AudioManager::FX_InventoryOpenClose);
    const float dx = touch->getLocation().x - touch->getStartLocation().x;
    const float slop = ZelbarUtilities::getAspectRatio() == 0 ? 15.f : 25.f;
    const float elapsed = _totalTime - _touchBeganTime;
    // Short moves count as standing still, and the elapsed check avoids dividing by zero. A dx of
    // -60 over 0.2 seconds gives -300.
    const float speed = std::fabs(dx) < slop || elapsed <= 0 ? 0 : dx / elapsed;
    const bool wasDraggingTabs = _tabsBeingDragged;
    if (_tabDragged != DRAG_NONE) {
        releaseDraggedTab(touch, speed);
    } else {
        eng::Node* tapped = nullptr;
        const bool tap = isTabTap(touch, &tapped);
        if (!tap) {
            if (_currentTabOpen == ZelbarEnums::TAB_ITEMS && !_itemsDragging) {
                const int slot = itemSlotAt(touch);
                if (slot >= 0) {
                    // The first tap on a slot selects it and a second tap on the same slot uses
                    // the item.
                    if (slot == _selectedSlot) useSelectedItem();
                    else selectItemSlot(slot);
                } else if (infoButtonAt(touch)) {
                    useSelectedItem();  // the info box's button: the same as a second tap on the slot
                }
            } else if (!isTabOpen() && !_casting) {
                tapPiece(touch);
            }
        } else if (tapped == _backTab && isTabOpen()) {
            // Only the back tab acts here. A press on a visible tab button is normally taken as a
            // drag at touch start and then settled in releaseDraggedTab.
            deselectItems();
            tweenFromTab(_currentTabOpen);
        }
    }
    // A touch that dragged a tab must not also trigger an option button it happens to end on.
    if (!wasDraggingTabs) actOnOptionButton(touch);
    _tabsBeingDragged = false;
    showInfoButtonsPressed(false);
    // Asks again which tab is open, because the handling above may have switched at once instead
    // of tweening.
    if (!isTabOpen()) endElementPageDrag(touch);
    else if (_currentTabOpen == ZelbarEnums::TAB_ITEMS) endItemDrag(touch);
    // Cleared last, since the release handling above still needs to know which tab was held.
    _tabDragged = DRAG_NONE;
    _touchMoved = false;
}
