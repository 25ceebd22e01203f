// Menu items: handlers, enabled and selected state, and the label item.
#include "engine/widgets/MenuItem.h"

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

// Holds what a menu needs to drive an item: selected and enabled flags, and the handlers that
// activate runs. The base methods just record state; MenuItemLabel adds a child label that gives
// the item its size and changes colour with the enabled flag.
MenuItem* MenuItem::create() {
    return createWith<MenuItem>([](MenuItem* m) { return m->init(); });
}
MenuItem* MenuItem::create(Ref* target, MenuHandler selector) {
    return createWith<MenuItem>([&](MenuItem* m) { return m->initWithTarget(target, selector); });
}
MenuItem* MenuItem::create(Callback callback) {
    return createWith<MenuItem>([&](MenuItem* m) { return m->initWithCallback(std::move(callback)); });
}

MenuItem::MenuItem() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool MenuItem::initWithTarget(Ref* target, MenuHandler selector) {
    setTarget(target, selector);
    return true;
}

bool MenuItem::initWithCallback(Callback callback) {
    setCallback(std::move(callback));
    return true;
}

void MenuItem::setTarget(Ref* target, MenuHandler selector) {
    _target = target;
    _selector = selector;
}

void MenuItem::setCallback(Callback callback) { _callback = std::move(callback); }

void MenuItem::activate() {
    if (!_enabled) return;
    // The two kinds of handler are independent: setting one does not clear the other, and with
    // both set the target is called first, then the callback.
    if (_target && _selector) (_target->*_selector)(this);
    if (_callback) _callback(this);
}

void MenuItem::selected() { _selected = true; }
void MenuItem::unselected() { _selected = false; }
void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

MenuItemLabel* MenuItemLabel::create(Node* label, Ref* target, MenuHandler selector) {
    return createWith<MenuItemLabel>([&](MenuItemLabel* m) {
        m->setTarget(target, selector);
        return m->initWithLabel(label);
    });
}
MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createWith<MenuItemLabel>([&](MenuItemLabel* m) {
        m->setCallback(std::move(callback));
        return m->initWithLabel(label);
    });
}

bool MenuItemLabel::initWithLabel(Node* label) {
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (_label) removeChild(_label, true);
    _label = label;
    if (!label) return;
    // With its bottom-left corner at the item's origin and its size copied to the item, an
    // unscaled label covers just the area the menu tests for touches.
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setEnabled(bool enabled) {
    // A repeated disable would save the disabled colour as the one to restore. A red label
    // disabled twice still comes back red, because the second call stops here.
    if (enabled == _enabled) return;
    if (_label) {
        if (!enabled) {
            _colorBeforeDisabling = _label->getColor();
            _label->setColor(_disabledColor);
        } else {
            _label->setColor(_colorBeforeDisabling);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
