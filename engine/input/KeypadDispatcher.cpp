// Sends the back and menu keys to the keypad-enabled layers of the running scene, most
// recently enabled first, until one consumes the back key.
#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    _delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) { std::erase(_delegates, delegate); }

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

namespace {

// The outgoing and incoming scenes of a fade are both running, but neither is the running
// scene: their layers wait for the hand-over.
bool belongsTo(const KeypadDelegate* delegate, const Node* runningScene) {
    const auto* node = dynamic_cast<const Node*>(delegate);
    if (!node) return true;
    while (node->getParent()) node = node->getParent();
    return runningScene && node == runningScene;
}

// Walks a snapshot so a handler may remove itself or others; a removed delegate is not called.
// The call answers whether the key was consumed.
template <class Call>
void dispatchInOrder(const std::vector<KeypadDelegate*>& delegates, const KeypadDispatcher& dispatcher,
                     const Node* runningScene, Call call) {
    const std::vector<KeypadDelegate*> snapshot(delegates.rbegin(), delegates.rend());
    for (KeypadDelegate* delegate : snapshot) {
        if (!dispatcher.isRegistered(delegate) || !belongsTo(delegate, runningScene)) continue;
        if (call(delegate)) return;
    }
}

}  // namespace

void KeypadDispatcher::dispatchBackKey(const Node* runningScene) {
    dispatchInOrder(_delegates, *this, runningScene, [](KeypadDelegate* d) { return d->handleBackKey(); });
}

void KeypadDispatcher::dispatchMenuKey(const Node* runningScene) {
    dispatchInOrder(_delegates, *this, runningScene, [](KeypadDelegate* d) {
        d->onMenuKey();
        return false;
    });
}

}  // namespace eng
