// The named-notification centre: synchronous, ordered delivery that survives receivers
// removing themselves or others (or posting again) while a post is running.
#include "engine/notify/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: receivers may still unregister from static destructors.
    static NotificationCenter* instance = new NotificationCenter;
    return instance;
}

void NotificationCenter::addObserver(Ref* target, ObjectHandler selector, const std::string& name, Ref* sender) {
    if (!target || !selector) return;
    if (isObserving(target, name)) return;
    _observers.push_back(new Observer{target, selector, name, sender, false});
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (size_t i = 0; i < _observers.size(); ++i) {
        Observer* observer = _observers[i];
        if (observer->target == target && observer->name == name) {
            observer->removed = true;
            _retired.push_back(observer);
            _observers.erase(_observers.begin() + static_cast<long>(i));
            break;  // (target, name) is unique
        }
    }
    collect();
}

int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    auto keep = std::stable_partition(_observers.begin(), _observers.end(),
                                      [target](const Observer* o) { return o->target != target; });
    for (auto it = keep; it != _observers.end(); ++it) {
        (*it)->removed = true;
        _retired.push_back(*it);
        ++removed;
    }
    _observers.erase(keep, _observers.end());
    collect();
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The receivers of this post are fixed now; the records stay allocated until no post runs,
    // so a record removed mid-delivery can still be checked (and skipped).
    std::vector<Observer*> receivers;
    for (Observer* observer : _observers)
        if (observer->name == name) receivers.push_back(observer);
    ++_posting;
    for (Observer* observer : receivers) {
        if (observer->removed) continue;
        if (observer->sender && observer->sender != object) continue;
        (observer->target->*(observer->selector))(object);
    }
    --_posting;
    collect();
}

bool NotificationCenter::isObserving(const Ref* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(),
                       [&](const Observer* o) { return o->target == target && o->name == name; });
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<size_t>(
        std::count_if(_observers.begin(), _observers.end(), [&](const Observer* o) { return o->name == name; }));
}

void NotificationCenter::reset() {
    for (Observer* observer : _observers) {
        observer->removed = true;
        _retired.push_back(observer);
    }
    _observers.clear();
    collect();
}

void NotificationCenter::collect() {
    if (_posting > 0) return;
    for (Observer* observer : _retired) delete observer;
    _retired.clear();
}

}  // namespace eng
