// Runs the actions of every node; ticked by the scheduler before anything else each frame.
// A node's actions are paused while the node is not running.
// Targets are not retained (a node removes its actions when it is cleaned up or destroyed).
// Actions run in the order they were added; an action may stop itself or others and add new
// ones while it runs: removed actions are released (and stopped) at once, but the one that is
// stepping stays alive until its step returns. Actions added during update() first advance on
// the next update. A finished action is stopped and released after its last step.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefHolders.h"
#include "engine/base/RefTable.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref, private RefHolder {
public:
    ActionManager();
    ~ActionManager() override;
    void addAction(Action* action, Node* target, bool paused);  // retains the action
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

    // The director's action manager also keeps each node's entry in the node's QueueLinks; the
    // node then pauses, resumes and stops its actions through its links, with no look-up.
    void linkTargets() { _linksTargets = true; }
    void pauseLinked(const QueueLinks& links);
    void resumeLinked(const QueueLinks& links);
    void removeAllLinked(const QueueLinks& links);
    // For a node dying with actions it did not run itself (a fault the debug build reports):
    // the entry stays, but no longer points into it.
    void forgetLinks(QueueLinks& links);

private:
    using Entry = ActionEntry;
    friend struct ActionEntry;
    Entry* find(const Node* target) const;
    void removeAllFrom(Entry* entry);
    void unlink(Entry* entry);
    void removeAt(Entry* entry, size_t index);
    void dropEntry(Entry* entry);
    void freeEntry(Entry* entry);
    void compactEntries();
    void sweep();
    const char* refHolderName() const override { return "action manager"; }
    bool holdsRef(const Ref* object) const override { return _byTarget.contains(object); }
    struct EntryPool;
    std::unique_ptr<EntryPool> _pool;  // the entries are made in it (declared first, so it goes last)
    // In order of each target's first action. A dropped entry leaves an empty slot (or, during
    // an update, stays marked) until they make up most of the list or an update ends, so dropping
    // many targets stays linear.
    std::vector<Entry*> _entries;
    size_t _droppedEntries = 0;
    RefTable<Entry> _byTarget;
    Entry* _current = nullptr;     // the entry whose actions are stepping
    unsigned _updateSerial = 0;    // counts update() calls
    bool _updating = false;
    bool _needsSweep = false;
    bool _linksTargets = false;
};

}  // namespace eng
