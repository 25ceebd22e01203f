// Controls: state and the dispatch of control events to their handlers.
#include "engine/widgets/Control.h"

#include "engine/input/Touch.h"

namespace eng {

// Holds the state of an interactive control and runs its registered handlers. Each state setter
// stores its flag and then calls the virtual needsLayout, where a subclass can show the new state.
// Handlers of both forms, a target with a method or a plain function, share one list, which
// sendActionsForControlEvents walks once for each event bit it is given.
Control::Control() {
    _touchMode = TouchMode::OneByOne;
    _touchPriority = DEFAULT_TOUCH_PRIORITY;
    _swallowsTouches = true;
    // Controls are placed by their anchor like any widget, not by their origin like a layer.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Control::init() {
    setTouchEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, Handler action, unsigned events) {
    if (!target || !action) return;
    _handlers.push_back({events, target, action, nullptr});
}

// A null action matches every action of the target. Only the given bits are cleared: a
// registration for TOUCH_DOWN | TOUCH_CANCEL (1 + 128 = 129) that loses TOUCH_DOWN stays with 128,
// and one left with no bits is erased.
void Control::removeTargetWithActionForControlEvents(Ref* target, Handler action, unsigned events) {
    for (auto& r : _handlers)
        if (r.target == target && (!action || r.action == action)) r.events &= ~events;
    std::erase_if(_handlers, [](const Registration& r) { return r.events == 0; });
}

void Control::addHandlerForControlEvents(HandlerFunction handler, unsigned events) {
    if (handler) _handlers.push_back({events, nullptr, nullptr, std::move(handler)});
}

void Control::sendActionsForControlEvents(unsigned events) {
    // A handler may remove this control or change the handler list: work on a copy, keep us alive.
    retain();
    const std::vector<Registration> handlers = _handlers;
    for (unsigned bit = 1; bit <= VALUE_CHANGED; bit <<= 1) {
        if (!(events & bit)) continue;
        for (const Registration& r : handlers) {
            if (!(r.events & bit)) continue;
            auto event = static_cast<EventType>(bit);
            if (r.function) r.function(this, event);
            else (r.target->*r.action)(this, event);
        }
    }
    release();
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    needsLayout();
}
void Control::setSelected(bool selected) {
    _selected = selected;
    needsLayout();
}
void Control::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    needsLayout();
}

// The order of the tests is the precedence: a selected control that is pressed reports
// HIGHLIGHTED, and a disabled one reports DISABLED whatever the other flags say.
Control::State Control::getState() const {
    if (!_enabled) return State::DISABLED;
    if (_highlighted) return State::HIGHLIGHTED;
    if (_selected) return State::SELECTED;
    return State::NORMAL;
}

bool Control::isTouchInside(Touch* touch) const {
    // Without a parent there is no space to convert the touch into, so it counts as outside.
    if (!getParent()) return false;
    Vec2 local = getParent()->convertToNodeSpace(touch->getLocation());
    return getBoundingBox().containsPoint(local);
}

bool Control::hasVisibleParents() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace eng
