// Runs the actions of every node; ticked by the scheduler before anything else each frame.
// A node's actions are paused while the node is not running.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class Action;
class Node;

class ActionManager : public Ref {
public:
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

private:
    struct Entry;
    Entry* find(const Node* target) const;
    std::vector<Entry*> _entries;
    Entry* _current = nullptr;
};

}  // namespace eng
