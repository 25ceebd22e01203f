// Named notifications. Delivery is synchronous and in order of registration, to the
// registrations present when the post began: one removed during the delivery still gets it,
// unless its receiver was destroyed meanwhile (a destroyed receiver is never called). A second
// registration of the same (target, name) is ignored. Nothing is retained: a receiver removes
// itself before it dies (a node does so in its destructor); one that dies registered all the
// same is dropped from every registration.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefHolders.h"

namespace eng {

class NotificationCenter : private RefHolder {
public:
    static NotificationCenter* getInstance();

    // sender: when set, only posts with that object reach this registration.
    void addObserver(Ref* target, ObjectHandler selector, const std::string& name, Ref* sender = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    int removeAllObservers(Ref* target);  // answers how many were removed
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    bool isObserving(const Ref* target, const std::string& name) const;
    size_t observerCount(const std::string& name) const;
    void reset();  // drops every registration (tests)

private:
    struct NameList;
    struct Observer {
        Ref* target;
        ObjectHandler selector;
        std::string name;
        Ref* sender;
        NameList* list;
        bool registered = true;
        bool targetAlive = true;
    };
    // In order of registration. Records removed from it stay (unregistered) until the list is
    // compacted, which waits until no post runs: a running post may still hold them.
    struct NameList {
        std::vector<Observer*> observers;
        size_t unregistered = 0;
        bool awaitsCompaction = false;
    };

    NotificationCenter();
    const char* refHolderName() const override { return "notification centre"; }
    bool holdsRef(const Ref* object) const override;
    void refDestroyed(const Ref* object) override;
    Observer* findRegistered(const Ref* target, const std::string& name) const;
    void unregister(Observer* observer);
    // Unregisters every registration of the target; a dead one is also skipped by a running post.
    int dropTarget(const Ref* target, bool dead);
    void compactIfWorthIt(NameList& list);
    void compact(NameList& list);
    void forgetRecord(Observer* observer);

    std::unordered_map<std::string, NameList> _byName;
    std::unordered_map<const Ref*, std::vector<Observer*>> _byTarget;  // every record not yet freed
    std::vector<NameList*> _awaitingCompaction;
    int _posting = 0;
};

}  // namespace eng
