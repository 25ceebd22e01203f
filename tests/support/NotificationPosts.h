// Listening to notifications by name, in delivery order, or counting one.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace gftest {

// One relay per name, so the log knows which name a post carried.
class NameRelay : public eng::Ref {
public:
    NameRelay(const char* name, std::vector<std::string>* log) : _name(name), _log(log) {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(NameRelay::heard), name);
    }
    ~NameRelay() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

private:
    void heard(eng::Ref* payload) {
        auto* boxed = dynamic_cast<eng::Integer*>(payload);
        _log->push_back(boxed ? _name + ":" + std::to_string(boxed->getValue()) : _name);
    }
    std::string _name;
    std::vector<std::string>* _log;
};

// Listens to the given names; `posts` holds them in delivery order.
class Posts {
public:
    explicit Posts(const std::vector<const char*>& names) {
        for (const char* name : names) _relays.push_back(new NameRelay(name, &posts));
    }
    ~Posts() {
        for (NameRelay* relay : _relays) relay->release();
    }
    Posts(const Posts&) = delete;
    Posts& operator=(const Posts&) = delete;
    int count(const std::string& entry) const { return int(std::count(posts.begin(), posts.end(), entry)); }
    std::vector<std::string> posts;

private:
    std::vector<NameRelay*> _relays;
};

// Counts the posts of one notification.
class PostCounter : public eng::Ref {
public:
    explicit PostCounter(const char* name) {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(PostCounter::heard), name);
    }
    ~PostCounter() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    int posts = 0;

private:
    void heard(eng::Ref*) { ++posts; }
};

}  // namespace gftest
