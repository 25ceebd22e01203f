// Sends the back and menu keys to the keypad-enabled layers, most recently enabled first.
#include <algorithm>

#include "engine/input/Touch.h"

namespace eng {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    _delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    _delegates.erase(std::remove(_delegates.begin(), _delegates.end(), delegate), _delegates.end());
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::find(_delegates.begin(), _delegates.end(), delegate) != _delegates.end();
}

namespace {

// Walks a snapshot so a handler may remove itself or others; a removed delegate is not called.
template <class Call>
void dispatchToAll(const std::vector<KeypadDelegate*>& delegates, const KeypadDispatcher& dispatcher, Call call) {
    std::vector<KeypadDelegate*> snapshot(delegates.rbegin(), delegates.rend());
    for (KeypadDelegate* delegate : snapshot)
        if (dispatcher.isRegistered(delegate)) call(delegate);
}

}  // namespace

void KeypadDispatcher::dispatchBackKey() {
    dispatchToAll(_delegates, *this, [](KeypadDelegate* d) { d->onBackKey(); });
}

void KeypadDispatcher::dispatchMenuKey() {
    dispatchToAll(_delegates, *this, [](KeypadDelegate* d) { d->onMenuKey(); });
}

}  // namespace eng
