// Push buttons: per-state looks, layout of title and background, and the touch cycle.
#include "engine/widgets/ControlButton.h"

#include "engine/input/Touch.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {

// Turns touches into control events and keeps a button's label, backgrounds and size in step with
// its state. The setters store looks per state and call needsLayout, which picks the look for
// getState, then sizes the button and centres its children. A press starts in handleTouchBegan,
// which sets _pushed, and lasts until the touch ends or is cancelled or the button exits. During
// the press _highlighted tells whether the touch is over the button, and changing it goes through
// setHighlighted, which also handles the zoom.
void setLabelText(Node* label, const std::string& text) {
    if (auto* ttf = dynamic_cast<LabelTTF*>(label)) {
        if (ttf->getString() != text) ttf->setString(text);
    } else if (auto* bmf = dynamic_cast<LabelBMFont*>(label)) {
        if (bmf->getString() != text) bmf->setString(text);
    }
}

std::string labelText(Node* label) {
    if (auto* ttf = dynamic_cast<LabelTTF*>(label)) return ttf->getString();
    if (auto* bmf = dynamic_cast<LabelBMFont*>(label)) return bmf->getString();
    // Other node types have no text to read, so setTitleLabel stores an empty title for them.
    return "";
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size check comes first because the unsigned subtraction would wrap around for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ControlButton* ControlButton::create() {
    return createWith<ControlButton>([](ControlButton* b) { return b->init(); });
}
ControlButton* ControlButton::create(Node* titleLabel, NineSliceSprite* background) {
    return createWith<ControlButton>(
        [&](ControlButton* b) { return b->initWithLabelAndBackgroundSprite(titleLabel, background); });
}
ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    return create(createTitleLabel(title, fontName, fontSize), nullptr);
}
Node* ControlButton::createTitleLabel(const std::string& title, const std::string& fontName, float fontSize) {
    if (endsWith(fontName, ".fnt")) return LabelBMFont::create(title, fontName);
    return LabelTTF::create(title, fontName, fontSize);
}
ControlButton* ControlButton::create(NineSliceSprite* background) { return create(nullptr, background); }

bool ControlButton::init() { return initWithLabelAndBackgroundSprite(nullptr, nullptr); }

bool ControlButton::initWithLabelAndBackgroundSprite(Node* titleLabel, NineSliceSprite* background) {
    // The call is qualified because a virtual init would reach ControlButton::init, which calls
    // this method again without end.
    Control::init();
    setCascadeColorEnabled(true);
    if (titleLabel) setTitleLabel(titleLabel);
    if (background) setBackgroundSpriteForState(background, State::NORMAL);
    needsLayout();
    return true;
}

void ControlButton::setTitleLabel(Node* label) {
    if (_titleLabel == label) return;
    if (_titleLabel) removeChild(_titleLabel, true);
    _titleLabel = label;
    if (!label) return;
    addChild(label, 1);
    // The first label's own text and colour become the normal look unless one was stored before. A
    // later label takes over the stored title: with "Play" stored, a new LabelTTF reading "Stop"
    // is changed to "Play" by needsLayout.
    if (_titles.find(State::NORMAL) == _titles.end()) _titles[State::NORMAL] = labelText(label);
    if (_titleColors.find(State::NORMAL) == _titleColors.end()) _titleColors[State::NORMAL] = label->getColor();
    needsLayout();
}

void ControlButton::setTitleForState(const std::string& title, State state) {
    _titles[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    auto it = _titles.find(state);
    // Only the normal state serves as a fallback, so a missing SELECTED title does not borrow the
    // HIGHLIGHTED one.
    if (it == _titles.end()) it = _titles.find(State::NORMAL);
    return it == _titles.end() ? std::string() : it->second;
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    _titleColors[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    auto it = _titleColors.find(state);
    if (it == _titleColors.end()) it = _titleColors.find(State::NORMAL);
    return it == _titleColors.end() ? Color3B::WHITE : it->second;
}

void ControlButton::setBackgroundSpriteForState(NineSliceSprite* sprite, State state) {
    auto it = _backgrounds.find(state);
    if (it != _backgrounds.end()) {
        // Setting the sprite already in place must stop here, since removing it first could free
        // it before it is added again.
        if (it->second == sprite) return;
        removeChild(it->second, true);
        _backgrounds.erase(it);
    }
    if (sprite) {
        _backgrounds[state] = sprite;
        addChild(sprite, 0);
    }
    needsLayout();
}

NineSliceSprite* ControlButton::getBackgroundSpriteForState(State state) const {
    auto it = _backgrounds.find(state);
    if (it == _backgrounds.end()) it = _backgrounds.find(State::NORMAL);
    return it == _backgrounds.end() ? nullptr : it->second;
}

void ControlButton::setPreferredSize(const Size& size) {
    _preferredSize = size;
    needsLayout();
}

void ControlButton::needsLayout() {
    const State state = getState();
    if (_titleLabel) {
        setLabelText(_titleLabel, getTitleForState(state));
        _titleLabel->setColor(getTitleColorForState(state));
    }
    NineSliceSprite* shown = getBackgroundSpriteForState(state);
    // Compared by pointer with the sprite chosen above, so a state without its own background
    // leaves the normal one visible.
    for (auto& [s, sprite] : _backgrounds) sprite->setVisible(sprite == shown);

    Size size = _preferredSize;
    // One missing dimension discards the whole preferred size: 120 by 0 takes the normal
    // background's original size instead. The title's size counts only when there is no such
    // background, and it is read after the text was set above, so it belongs to the current title.
    if (size.width <= 0 || size.height <= 0) {
        if (NineSliceSprite* normal = getBackgroundSpriteForState(State::NORMAL)) size = normal->getOriginalSize();
        else if (_titleLabel) size = _titleLabel->getContentSize();
    }
    setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);
    for (auto& [s, sprite] : _backgrounds) {
        sprite->setPreferredSize(size);
        sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        sprite->setPosition(centre);
    }
    if (_titleLabel) {
        _titleLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        _titleLabel->setPosition(centre);
    }
}

void ControlButton::setHighlighted(bool highlighted) {
    // Only a real change may touch the scale. A repeated setHighlighted(true) would otherwise save
    // the zoomed 1.1 as the scale to restore and zoom on to 1.21.
    if (_zoomOnTouchDown && highlighted != _highlighted) {
        if (highlighted) {
            _scaleBeforeZoom = getScaleX();
            setScale(_scaleBeforeZoom * ZOOM_ON_TOUCH_DOWN);
        } else {
            setScale(_scaleBeforeZoom);
        }
    }
    Control::setHighlighted(highlighted);
}

bool ControlButton::handleTouchBegan(Touch* touch, Event* event) {
    // _pushed also turns away a second touch while the first is still down.
    if (_pushed || !isEnabled() || !hasVisibleParents() || !isTouchInside(touch)) return false;
    _pushed = true;
    setHighlighted(true);
    // Sent after the state is set, so a handler already sees the button pushed and highlighted.
    sendActionsForControlEvents(TOUCH_DOWN);
    return true;
}

void ControlButton::handleTouchMoved(Touch* touch, Event* event) {
    // A button disabled during a press loses its highlight at the next move and sends no drag
    // events. _pushed stays set, so the end of the touch can still clear it.
    if (!_pushed || !isEnabled()) {
        if (_highlighted) setHighlighted(false);
        return;
    }
    const bool inside = isTouchInside(touch);
    // _highlighted still holds the result of the previous position. Crossing the edge therefore
    // sends DRAG_ENTER or DRAG_EXIT, and moves that stay on one side send DRAG_INSIDE or
    // DRAG_OUTSIDE.
    if (inside && !_highlighted) {
        setHighlighted(true);
        sendActionsForControlEvents(DRAG_ENTER);
    } else if (inside) {
        sendActionsForControlEvents(DRAG_INSIDE);
    } else if (_highlighted) {
        setHighlighted(false);
        sendActionsForControlEvents(DRAG_EXIT);
    } else {
        sendActionsForControlEvents(DRAG_OUTSIDE);
    }
}

void ControlButton::handleTouchEnded(Touch* touch, Event* event) {
    if (!_pushed) return;
    // The press is cleared before the event goes out, so a handler sees a released button.
    // Dropping the highlight also restores the scale before isTouchInside tests the release point.
    _pushed = false;
    setHighlighted(false);
    if (!isEnabled()) return;  // disabled while pressed: the press no longer counts
    sendActionsForControlEvents(isTouchInside(touch) ? TOUCH_UP_INSIDE : TOUCH_UP_OUTSIDE);
}

void ControlButton::handleTouchCancelled(Touch* touch, Event* event) {
    if (!_pushed) return;
    _pushed = false;
    setHighlighted(false);
    // Sent even when the button was disabled during the press, unlike the release events in
    // handleTouchEnded.
    sendActionsForControlEvents(TOUCH_CANCEL);
}

void ControlButton::onExit() {
    // A button leaving the screen mid-press forgets the press (the dispatcher drops it too).
    if (_pushed) {
        // Ends the press and undoes the zoom without sending a control event.
        _pushed = false;
        setHighlighted(false);
    }
    Control::onExit();
}

std::string ControlButton::describe() const { return Node::describe() + " title=\"" + getCurrentTitle() + "\""; }

}  // namespace eng
