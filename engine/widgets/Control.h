// The base of interactive controls: enabled/selected/highlighted state, a swallowing targeted
// touch handler at its own priority while it runs, and handlers per control event.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {

class Control : public Layer {
public:
    // Control events; handlers register for a bit set of them.
    enum EventType : unsigned {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    enum class State { NORMAL, HIGHLIGHTED, DISABLED, SELECTED };
    static constexpr int DEFAULT_TOUCH_PRIORITY = 1;

    using Handler = void (Ref::*)(Ref* sender, EventType event);
    using HandlerFunction = std::function<void(Ref* sender, EventType event)>;

    Control();
    bool init() override;

    // target is not retained; it must remove itself (or outlive the control).
    void addTargetWithActionForControlEvents(Ref* target, Handler action, unsigned events);
    void removeTargetWithActionForControlEvents(Ref* target, Handler action, unsigned events);
    void addHandlerForControlEvents(HandlerFunction handler, unsigned events);
    // Runs the handlers of each event in the set, events in bit order, handlers in registration order.
    void sendActionsForControlEvents(unsigned events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    State getState() const;
    // Whether the touch lies in the control's box (in its parent's space).
    bool isTouchInside(Touch* touch) const;
    // Whether this control and all its ancestors are visible.
    bool hasVisibleParents() const;

protected:
    // Called when the state changes, so subclasses can show it.
    virtual void needsLayout() {}

    struct Registration {
        unsigned events;
        Ref* target;
        Handler action;
        HandlerFunction function;
    };
    std::vector<Registration> _handlers;
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
};

}  // namespace eng

namespace eng {
using ControlHandler = void (Ref::*)(Ref*, Control::EventType);
}  // namespace eng
#define GF_CONTROL_HANDLER(sel) static_cast<::eng::ControlHandler>(&sel)
