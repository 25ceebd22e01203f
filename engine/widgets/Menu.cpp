// Menus: hit testing of the items and the select/activate cycle of a touch.
#include "engine/widgets/Menu.h"

#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {
// A node whose own or an ancestor's visibility is off takes no touches.
bool isShownOnScreen(const Node* node) {
    // Starts at the node itself and climbs to the root, so one hidden ancestor is enough to refuse
    // the touch.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}
}  // namespace

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* m) { return m->initWithArray(items); });
}

Menu::Menu() {
    // Set in the constructor so that these are in place when initWithArray turns touches on.
    _touchMode = TouchMode::OneByOne;
    _touchPriority = HANDLER_PRIORITY;
    _swallowsTouches = true;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    Layer::init();
    // A menu made in code sits at the centre of the screen, its items placed around it.
    Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    // Null entries use up no z value: {a, null, b} gives a 0 and b 1.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    setTouchEnabled(true);
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    // Goes from the last child back, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets its position, scale and rotation count without
        // extra work here.
        Vec2 local = item->convertToNodeSpace(location);
        if (Rect(Vec2::ZERO, item->getContentSize()).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::handleTouchBegan(Touch* touch, Event* event) {
    // One touch is followed at a time; a second finger is refused until the first ends or is
    // cancelled.
    if (_tracking || !_enabled || !isShownOnScreen(this)) return false;
    _selectedItem = itemForTouch(touch);
    if (!_selectedItem) return false;
    _tracking = true;
    _selectedItem->selected();
    return true;
}

void Menu::handleTouchMoved(Touch* touch, Event* event) {
    if (!_tracking) return;
    MenuItem* current = itemForTouch(touch);
    // Sliding off all items leaves the selection null but the touch tracked, so sliding back onto
    // an item selects it again.
    if (current == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::handleTouchEnded(Touch* touch, Event* event) {
    if (!_tracking) return;
    // The press state is cleared before the handler runs, so if the handler takes the menu off the
    // scene, onExit finds no touch left to cancel.
    _tracking = false;
    MenuItem* item = _selectedItem;
    _selectedItem = nullptr;
    if (!item) return;
    if (!_enabled || itemForTouch(touch) != item) {  // disabled while pressed, or released off the item
        item->unselected();
        return;
    }
    // The handler may remove the menu or the item: keep both alive through it.
    retain();
    item->retain();
    item->unselected();
    item->activate();
    item->release();
    release();
}

void Menu::handleTouchCancelled(Touch* touch, Event* event) {
    if (!_tracking) return;
    _tracking = false;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = nullptr;
}

void Menu::onExit() {
    // Without this, _tracking could stay true after the menu leaves mid-press, and
    // handleTouchBegan would refuse every later touch. The null arguments are fine because
    // handleTouchCancelled reads neither.
    if (_tracking) handleTouchCancelled(nullptr, nullptr);
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // _selectedItem is not retained, so it must not outlive the child. The touch stays tracked and
    // can still select another item.
    if (child == _selectedItem) _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one gap too many. Two items 40 high with padding 5 give 85,
    // so their centres land at 22.5 and -22.5.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    // Widths 100 and 50 with padding 10 total 160: x starts at -80, and the centres land at -30
    // and 55.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace eng
