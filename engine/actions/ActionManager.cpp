// Steps every node's actions once per frame.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RecordPool.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// The share of dropped entries that makes a compaction outside update(): seven in eight.
constexpr size_t COMPACT_NUMERATOR = 7;
constexpr size_t COMPACT_DENOMINATOR = 8;

}  // namespace

// A removed action leaves a null slot while update() runs; slots and emptied entries are
// swept after it, so indices stay valid during the walk.
struct ActionEntry {
    Node* target = nullptr;
    QueueLinks* links = nullptr;  // the node's, when the manager links them, until dropped
    size_t slot = 0;  // its index in _entries
    std::vector<Action*> actions;
    // The first action added to this entry during update number `grownInUpdate` lies at
    // `countBeforeGrowth`; those from there on wait for the next update.
    unsigned grownInUpdate = 0;
    size_t countBeforeGrowth = 0;
    unsigned pins = 0;  // while held by removeAt, a drop only marks it
    bool paused = false;
    bool removed = false;
};

struct ActionManager::EntryPool : RecordPool<Entry> {};

ActionManager::ActionManager() : _pool(std::make_unique<EntryPool>()) { refholders::add(this); }

ActionManager::~ActionManager() {
    refholders::remove(this);
    for (Entry* entry : _entries) {
        if (!entry) continue;
        if (entry->links) entry->links->actions = nullptr;
        for (Action* action : entry->actions) {
            if (action) action->release();
        }
        _pool->destroy(entry);
    }
}

// By address alone: the node is never touched, it may have died.
ActionManager::Entry* ActionManager::find(const Node* target) const {
    return _byTarget.find(static_cast<const Ref*>(target));
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    GF_ASSERT(action != nullptr && target != nullptr, "addAction without an action or a target");
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        target->markHeldByEngine();
        entry = _pool->make();
        entry->target = target;
        entry->paused = paused;
        entry->slot = _entries.size();
        _entries.push_back(entry);
        _byTarget.insert(static_cast<const Ref*>(target), entry);
        if (QueueLinks* links = _linksTargets ? target->queueLinks() : nullptr) {
            entry->links = links;
            links->actions = entry;
        }
    }
    GF_ASSERT(std::find(entry->actions.begin(), entry->actions.end(), action) == entry->actions.end(),
              "action is already running on this target");
    if (_updating && entry->grownInUpdate != _updateSerial) {
        entry->grownInUpdate = _updateSerial;
        entry->countBeforeGrowth = entry->actions.size();
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    if (_updating) {
        entry->actions[index] = nullptr;
        _needsSweep = true;
        action->stop();
        action->release();
        return;
    }
    entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
    // Pinned while the action goes: freeing it may end the target, which drops the entry; the
    // drop then only marks it (the target is not asked: it may be gone).
    ++entry->pins;
    action->stop();
    action->release();
    --entry->pins;
    if (entry->pins > 0) return;
    if (entry->removed) freeEntry(entry);
    else if (entry->actions.empty()) dropEntry(entry);
}

// Out of the table and the node's links: nothing finds it any more.
void ActionManager::unlink(Entry* entry) {
    _byTarget.erase(static_cast<const Ref*>(entry->target));
    if (entry->links) {
        entry->links->actions = nullptr;
        entry->links = nullptr;
    }
}

// Outside update() a dropped entry is freed at once, while its memory is still at hand, and
// leaves an empty slot; during one (or while pinned) it is only marked, and freed after.
void ActionManager::dropEntry(Entry* entry) {
    unlink(entry);
    ++_droppedEntries;
    if (_updating || entry->pins > 0) {
        entry->removed = true;
        if (_updating) _needsSweep = true;
        return;
    }
    freeEntry(entry);
}

void ActionManager::freeEntry(Entry* entry) {
    _entries[entry->slot] = nullptr;
    _pool->destroy(entry);
    // Compacting reads every entry that stays; waiting until most are gone keeps that rare
    // over a long run of drops (a region torn down), and still linear.
    if (_droppedEntries * COMPACT_DENOMINATOR >= _entries.size() * COMPACT_NUMERATOR) compactEntries();
}

void ActionManager::compactEntries() {
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* entry = _entries[i];
        if (!entry) continue;
        if (entry->removed && entry->pins == 0) {
            _pool->destroy(entry);
            continue;
        }
        entry->slot = kept;
        _entries[kept++] = entry;
    }
    _entries.resize(kept);
    _droppedEntries = 0;
}

void ActionManager::removeAllActions() {
    // Targets first: dropping entries may free them.
    std::vector<Node*> targets;
    for (Entry* entry : _entries) {
        if (entry && !entry->removed) targets.push_back(entry->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* entry = find(target)) removeAllFrom(entry);
}

void ActionManager::removeAllLinked(const QueueLinks& links) {
    if (links.actions) removeAllFrom(links.actions);
}

void ActionManager::removeAllFrom(Entry* entry) {
    // Detach first, so actions stopped here cannot reach this entry again.
    std::vector<Action*> actions;
    actions.swap(entry->actions);
    if (_updating) entry->actions.assign(actions.size(), nullptr);
    dropEntry(entry);
    for (Action* action : actions) {
        if (!action) continue;
        action->stop();
        action->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = find(action->getOriginalTarget());
    if (!entry) return;
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it != entry->actions.end()) removeAt(entry, static_cast<size_t>(it - entry->actions.begin()));
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = find(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            removeAt(entry, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (!entry) return 0;
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) entry->paused = false;
}

void ActionManager::pauseLinked(const QueueLinks& links) {
    if (links.actions) links.actions->paused = true;
}

void ActionManager::resumeLinked(const QueueLinks& links) {
    if (links.actions) links.actions->paused = false;
}

void ActionManager::forgetLinks(QueueLinks& links) {
    Entry* entry = links.actions;
    if (!entry) return;
    entry->links = nullptr;
    links.actions = nullptr;
}

void ActionManager::update(float dt) {
    _updating = true;
    ++_updateSerial;
    // Entries and actions added during this walk lie past the counts taken here (for an entry
    // that grew before its turn, the count it had when it first grew).
    const size_t entryCount = _entries.size();
    for (size_t e = 0; e < entryCount; ++e) {
        Entry* entry = _entries[e];
        if (!entry) continue;
        _current = entry;
        const size_t actionCount =
            entry->grownInUpdate == _updateSerial ? entry->countBeforeGrowth : entry->actions.size();
        for (size_t i = 0; i < actionCount && !entry->removed && !entry->paused; ++i) {
            Action* action = entry->actions[i];
            if (!action) continue;
            // Held for the step: the step may remove this action or destroy its target.
            action->retain();
            action->step(dt);
            if (entry->actions[i] == action && action->isDone()) {
                entry->actions[i] = nullptr;
                _needsSweep = true;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    _current = nullptr;
    _updating = false;
    sweep();
}

void ActionManager::sweep() {
    if (!_needsSweep) return;
    _needsSweep = false;
    for (Entry* entry : _entries) {
        if (!entry || entry->removed) continue;
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            unlink(entry);
            entry->removed = true;
        }
    }
    compactEntries();
}

}  // namespace eng
