// The scroll base: a togglable item whose use switches it and tells the toolbox.
#include "game/items/Scroll.h"

#include "engine/Engine.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"

// Sets a scroll's flags and toggle sprites once the item base has succeeded, after which use flips
// the mode and new layout nodes are drawn to match it.
bool Scroll::init() {
    if (!Item::init()) return false;
    _usableInPuzzle = true;
    _togglable = true;
    _reachable = false;
    initToggleSprites();
    return true;
}

bool Scroll::use() {
    const bool on = switchToggle();
    // A local whose address is posted: listeners must not keep it past this call.
    ZelbarCapsule<Scroll*> capsule(this);
    eng::NotificationCenter::getInstance()->postNotification(on ? Notifications::SCROLL_ON : Notifications::SCROLL_OFF,
                                                             &capsule);
    return true;
}

ZelbarEnums::TETRIS_SHAPES Scroll::getScrollShapeBefore() const {
    // Guards front(), which is undefined on an empty vector.
    return _shapeChanges.empty() ? ZelbarEnums::NO_SHAPE : _shapeChanges.front().first;
}

ZelbarEnums::TETRIS_SHAPES Scroll::getScrollShapeAfter() const {
    return _shapeChanges.empty() ? ZelbarEnums::NO_SHAPE : _shapeChanges.front().second;
}

eng::Node* Scroll::readToggledLayoutNode(const std::string& name) const {
    eng::Node* node = readLayoutNode(name);
    setSpecificNodeWithToggleGraphics(node);
    return node;
}
