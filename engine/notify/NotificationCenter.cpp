// The named-notification centre: synchronous, ordered delivery that survives receivers
// removing themselves or others, being destroyed, or posting again while a post is running.
#include "engine/notify/NotificationCenter.h"

#include <algorithm>

namespace eng {

NotificationCenter* NotificationCenter::getInstance() {
    // Never destroyed: receivers may still unregister from static destructors.
    static NotificationCenter* instance = new NotificationCenter;
    return instance;
}

NotificationCenter::NotificationCenter() { refholders::add(this); }

void NotificationCenter::addObserver(Ref* target, ObjectHandler selector, const std::string& name, Ref* sender) {
    if (!target || !selector) return;
    if (findRegistered(target, name)) return;
    target->markObserved();
    NameList& list = _byName[name];
    auto* observer = new Observer{target, selector, name, sender, &list};
    list.observers.push_back(observer);
    _byTarget[target].push_back(observer);
}

NotificationCenter::Observer* NotificationCenter::findRegistered(const Ref* target, const std::string& name) const {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return nullptr;
    for (Observer* observer : it->second) {
        if (observer->registered && observer->name == name) return observer;
    }
    return nullptr;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    if (Observer* observer = findRegistered(target, name)) unregister(observer);
}

int NotificationCenter::removeAllObservers(Ref* target) { return dropTarget(target, false); }

int NotificationCenter::dropTarget(const Ref* target, bool dead) {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return 0;
    // A copy: compaction edits the target's records. It frees only records unregistered
    // before the one that triggers it, which this walk has passed already.
    const std::vector<Observer*> records = it->second;
    int removed = 0;
    for (Observer* observer : records) {
        if (dead) observer->targetAlive = false;
        if (!observer->registered) continue;
        unregister(observer);
        ++removed;
    }
    return removed;
}

void NotificationCenter::unregister(Observer* observer) {
    observer->registered = false;
    NameList& list = *observer->list;
    ++list.unregistered;
    if (_posting == 0) {
        compactIfWorthIt(list);
    } else if (!list.awaitsCompaction) {
        list.awaitsCompaction = true;
        _awaitingCompaction.push_back(&list);
    }
}

// Compacting once half the list has gone keeps a long run of removals linear.
void NotificationCenter::compactIfWorthIt(NameList& list) {
    if (list.unregistered * 2 >= list.observers.size()) compact(list);
}

void NotificationCenter::compact(NameList& list) {
    auto gone = std::stable_partition(list.observers.begin(), list.observers.end(),
                                      [](const Observer* o) { return o->registered; });
    for (auto it = gone; it != list.observers.end(); ++it) forgetRecord(*it);
    list.observers.erase(gone, list.observers.end());
    list.unregistered = 0;
}

void NotificationCenter::forgetRecord(Observer* observer) {
    auto it = _byTarget.find(observer->target);
    if (it != _byTarget.end()) {
        auto& records = it->second;
        records.erase(std::find(records.begin(), records.end(), observer));
        if (records.empty()) _byTarget.erase(it);
    }
    delete observer;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    auto found = _byName.find(name);
    if (found == _byName.end()) return;
    // The receivers of this post are fixed now; their records stay allocated until no post
    // runs, so one removed or destroyed mid-delivery can still be checked.
    std::vector<Observer*> receivers;
    receivers.reserve(found->second.observers.size());
    for (Observer* observer : found->second.observers)
        if (observer->registered) receivers.push_back(observer);
    ++_posting;
    for (Observer* observer : receivers) {
        if (!observer->targetAlive) continue;
        if (observer->sender && observer->sender != object) continue;
        (observer->target->*(observer->selector))(object);
    }
    if (--_posting > 0) return;
    std::vector<NameList*> waiting;
    waiting.swap(_awaitingCompaction);
    for (NameList* list : waiting) {
        list->awaitsCompaction = false;
        compactIfWorthIt(*list);
    }
}

bool NotificationCenter::isObserving(const Ref* target, const std::string& name) const {
    return findRegistered(target, name) != nullptr;
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? 0 : it->second.observers.size() - it->second.unregistered;
}

bool NotificationCenter::holdsRef(const Ref* object) const {
    auto it = _byTarget.find(object);
    if (it == _byTarget.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [](const Observer* o) { return o->registered; });
}

// A receiver that dies still registered (the debug build has logged it) is dropped from every
// registration, so no later post calls it; a delivery in progress skips it too.
void NotificationCenter::refDestroyed(const Ref* object) {
    if (object->wasObserved()) dropTarget(object, true);
}

void NotificationCenter::reset() {
    // Collected first: unregistering compacts, which edits the map being walked.
    std::vector<Observer*> registered;
    for (auto& [target, records] : _byTarget) {
        for (Observer* observer : records) {
            if (observer->registered) registered.push_back(observer);
        }
    }
    for (Observer* observer : registered) unregister(observer);
}

}  // namespace eng
