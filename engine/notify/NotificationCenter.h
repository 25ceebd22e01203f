// Named notifications. Delivery is synchronous and in order of registration, to the
// registrations present when the post began; a registration removed during the delivery is
// skipped, so a receiver destroyed mid-post is never called. A second registration of the
// same (target, name) is ignored. Nothing is retained: a receiver removes itself before it dies.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class NotificationCenter {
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
    struct Observer {
        Ref* target;
        ObjectHandler selector;
        std::string name;
        Ref* sender;
        bool removed;
    };
    std::vector<Observer*> _observers;
    std::vector<Observer*> _retired;  // freed when no delivery is running
    int _posting = 0;
    void collect();
};

}  // namespace eng
