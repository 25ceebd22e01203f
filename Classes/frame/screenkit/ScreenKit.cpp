// The screen kit: one-shot steps, reparenting, and the popup guard.
#include "frame/screenkit/ScreenKit.h"

#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"

namespace screenkit {

void runOnce(eng::Node* owner, float delay, const std::string& key, std::function<void()> step) {
    owner->scheduleOnce(
        [owner, key, step = std::move(step)](float) {
            // Copies: unscheduling may drop the timer that holds this lambda.
            eng::Node* node = owner;
            const std::string ownKey = key;
            const std::function<void()> run = step;
            // Comes before the step, so a step that arms the same key again keeps its new timer;
            // unscheduling afterwards would cancel it.
            node->unschedule(ownKey);
            run();
        },
        delay, key);
}

void reparentKeepingPlace(eng::Node* node, eng::Node* newParent) {
    if (node) reparentKeepingPlace(node, newParent, node->getLocalZOrder());
}

void reparentKeepingPlace(eng::Node* node, eng::Node* newParent, int z) {
    if (!node || !newParent) return;
    eng::Node* oldParent = node->getParent();
    // A position is relative to the parent, so it goes through world space. With unscaled,
    // unrotated parents whose origins are at (100, 50) and (30, 20), a node at (10, 5) is at (110,
    // 55) in the world and ends at (80, 35). Only the position is converted, not the parents'
    // scale or rotation.
    const eng::Vec2 world = oldParent ? oldParent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    // The old parent may hold the last reference, and removal drops it; this one carries the node
    // until the new parent has it.
    node->retain();
    if (oldParent) node->removeFromParentAndCleanup(false);
    newParent->addChild(node, z);
    node->setPosition(newParent->convertToNodeSpace(world));
    node->release();
}

PopupGuard* PopupGuard::create(eng::Layer* owner, const char* closedNotification, std::function<void()> onClosed) {
    if (!owner) return nullptr;
    // The notification name becomes a std::string here, so it must not be null.
    auto* guard = new PopupGuard(owner, closedNotification, std::move(onClosed));
    guard->autorelease();
    return guard;
}

PopupGuard::PopupGuard(eng::Layer* owner, std::string closedNotification, std::function<void()> onClosed)
    : _owner(owner), _closedNotification(std::move(closedNotification)), _onClosed(std::move(onClosed)) {}

PopupGuard::~PopupGuard() { eng::NotificationCenter::getInstance()->removeObserver(this, _closedNotification); }

bool PopupGuard::show(eng::Node* popup, int z) {
    // One popup at a time: a refused call leaves the touches and the observer of the first one as
    // they were.
    if (_shown || !popup) return false;
    _shown = true;
    _owner->addChild(popup, z);
    _owner->setTouchEnabled(false);
    eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(PopupGuard::onPopupClosed),
                                                        _closedNotification);
    return true;
}

void PopupGuard::forget() {
    if (!_shown) return;
    eng::NotificationCenter::getInstance()->removeObserver(this, _closedNotification);
    _shown = false;
}

void PopupGuard::onPopupClosed(eng::Ref*) {
    eng::NotificationCenter::getInstance()->removeObserver(this, _closedNotification);
    _owner->setTouchEnabled(true);
    // Cleared before the callback, so onClosed may show the next popup through this guard; show()
    // would otherwise refuse it. The touches are already on by then, so that show() turns them off
    // again and they stay off.
    _shown = false;
    if (_onClosed) _onClosed();
}

}  // namespace screenkit
