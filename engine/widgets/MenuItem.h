// Menu items: a tappable node with a handler (target + selector, or a function), an enabled flag
// and a selected look; the label, sprite and image kinds show their state by their children.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Ref* target, MenuHandler selector);  // target is not retained
    static MenuItem* create(Callback callback);
    MenuItem();
    bool initWithTarget(Ref* target, MenuHandler selector);
    bool initWithCallback(Callback callback);

    void setTarget(Ref* target, MenuHandler selector);
    void setCallback(Callback callback);
    Ref* getTarget() const { return _target; }
    MenuHandler getSelector() const { return _selector; }
    bool hasHandler() const { return (_target && _selector) || _callback; }

    // Runs the handler when enabled (the menu calls it on a release inside the item).
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    // The item's area in its parent's space.
    Rect rect() const { return getBoundingBox(); }

protected:
    Ref* _target = nullptr;
    MenuHandler _selector = nullptr;
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

// An item showing a label; greyed (DISABLED_COLOR) while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr Color3B DISABLED_COLOR{126, 126, 126};
    static MenuItemLabel* create(Node* label, Ref* target = nullptr, MenuHandler selector = nullptr);
    static MenuItemLabel* create(Node* label, Callback callback);
    bool initWithLabel(Node* label);
    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    void setEnabled(bool enabled) override;
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    const Color3B& getDisabledColor() const { return _disabledColor; }

private:
    Node* _label = nullptr;  // a child
    Color3B _colorBeforeDisabling = Color3B::WHITE;
    Color3B _disabledColor = DISABLED_COLOR;
};

}  // namespace eng
