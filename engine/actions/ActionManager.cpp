// Steps every node's actions once per frame.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// A removed action leaves a null slot while update() runs; slots and emptied entries are
// swept after it, so indices stay valid during the walk.
struct ActionManager::Entry {
    Node* target = nullptr;
    size_t slot = 0;  // its index in _entries
    std::vector<Action*> actions;
    // The first action added to this entry during update number `grownInUpdate` lies at
    // `countBeforeGrowth`; those from there on wait for the next update.
    unsigned grownInUpdate = 0;
    size_t countBeforeGrowth = 0;
    bool paused = false;
    bool removed = false;
};

ActionManager::ActionManager() { refholders::add(this); }

ActionManager::~ActionManager() {
    refholders::remove(this);
    for (Entry* entry : _entries) {
        if (!entry) continue;
        for (Action* action : entry->actions) {
            if (action) action->release();
        }
        delete entry;
    }
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _byTarget.find(static_cast<const Ref*>(target));
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    GF_ASSERT(action != nullptr && target != nullptr, "addAction without an action or a target");
    if (!action || !target) return;
    Entry* entry = find(target);
    if (!entry) {
        target->markHeldByEngine();
        entry = new Entry;
        entry->target = target;
        entry->paused = paused;
        entry->slot = _entries.size();
        _entries.push_back(entry);
        _byTarget.emplace(static_cast<const Ref*>(target), entry);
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
    Node* target = entry->target;
    Action* action = entry->actions[index];
    if (_updating) {
        entry->actions[index] = nullptr;
        _needsSweep = true;
    } else {
        entry->actions.erase(entry->actions.begin() + static_cast<std::ptrdiff_t>(index));
    }
    action->stop();
    action->release();
    // Looked up again: freeing the action may have ended its target, and the entry with it.
    if (_updating) return;
    if (Entry* still = find(target); still && still->actions.empty()) dropEntry(still);
}

// Outside update() a dropped entry is freed at once, while its memory is still at hand, and
// leaves an empty slot; during one it is only marked, and freed by the sweep after it.
void ActionManager::dropEntry(Entry* entry) {
    _byTarget.erase(static_cast<const Ref*>(entry->target));
    ++_droppedEntries;
    if (_updating) {
        entry->removed = true;
        _needsSweep = true;
        return;
    }
    _entries[entry->slot] = nullptr;
    delete entry;
    if (_droppedEntries * 2 >= _entries.size()) compactEntries();
}

void ActionManager::compactEntries() {
    size_t kept = 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        Entry* entry = _entries[i];
        if (!entry) continue;
        if (entry->removed) {
            delete entry;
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
    Entry* entry = find(target);
    if (!entry) return;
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
            _byTarget.erase(static_cast<const Ref*>(entry->target));
            entry->removed = true;
        }
    }
    compactEntries();
}

}  // namespace eng
