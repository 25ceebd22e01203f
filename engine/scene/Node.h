// The node tree: geometry, z-order, tags, life cycle, timers and actions of one node.
//
// Life cycle: onEnter runs parent first, then children; onExit runs children first, then the
// parent. cleanup() stops the node's actions and timers and those of its children. A child
// added while its parent is still entering gets its onEnterFinished with the parent's.
// Every traversal works on a snapshot of the children, so a callback may remove the node
// itself, its siblings or all children.
// Children are kept in z order, then in order of insertion (getChildren() returns that order).
// A parent retains its children. Timers and actions do not retain their node: a node that
// dies takes its timers and actions with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Action;
class Canvas;
class Scheduler;
class ActionManager;
class Touch;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();  // autoreleased
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const;  // z order, then insertion order
    size_t getChildrenCount() const { return _children.size() - _childHoles; }
    Node* getParent() const { return _parent; }
    bool isRunning() const { return _running; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void setUserObject(Ref* object);  // retained
    Ref* getUserObject() const { return _userObject; }

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterFinished();
    virtual void onExitStarting();
    virtual void onExit();
    virtual void cleanup();

    // --- geometry ---
    virtual void setPosition(const Vec2& position) { _position = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& anchor) { _anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes ignore their anchor for placement (their origin is the position).
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    const Size& getContentSize() const { return _contentSize; }
    virtual void setScale(float scale) { _scaleX = _scaleY = scale; }
    void setScale(float sx, float sy) { _scaleX = sx; _scaleY = sy; }
    void setScaleX(float sx) { _scaleX = sx; }
    void setScaleY(float sy) { _scaleY = sy; }
    float getScale() const { return _scaleX; }  // meaningful when x and y agree
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setRotation(float degreesClockwise) { _rotation = degreesClockwise; }
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    // With cascading on (the default), children are drawn with this node's opacity and colour multiplied in.
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& color) { _color = color; }
    const Color3B& getColor() const { return _color; }
    void setCascadeColorEnabled(bool on) { _cascadeColor = on; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    // What the node is drawn with: its own value times that of each cascading ancestor.
    // Worked out when asked, so nothing goes stale when an ancestor changes.
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Rect getBoundingBox() const;  // in the parent's space
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToAnchorSpace(const Vec2& worldPoint) const;  // relative to the anchor point
    Vec2 convertFromAnchorSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToAnchorSpace(const Touch* touch) const;

    // --- drawing (the renderer walks the tree and calls draw; drawing never changes the tree) ---
    // Draws this node's own content; children are drawn by the renderer.
    virtual void draw(Canvas& canvas, const AffineTransform& nodeToFrame, const Color4B& tint) const {}
    // Clipping: when on, this node and its children are clipped to its content rectangle.
    void setClippingToBounds(bool on) { _clipToBounds = on; }
    bool isClippingToBounds() const { return _clipToBounds; }

    // --- timers (run on the director's scheduler; paused while the node is not running) ---
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // repeat: number of extra firings after the first (REPEAT_FOREVER for endless).
    void schedule(TimerHandler selector, float interval, unsigned repeat, float delay);
    void schedule(TimerHandler selector, float interval = 0);
    void scheduleOnce(TimerHandler selector, float delay);
    // Lambda timers keyed by a name instead of a selector; the same re-arm rule holds.
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(TimerHandler selector);
    void unschedule(const std::string& key);
    bool isScheduled(TimerHandler selector) const;
    bool isScheduled(const std::string& key) const;
    void unscheduleAllTimers();  // every timer and the per-frame update of this node
    // Pause/resume this node's timers and actions, also those added while it is paused.
    virtual void pause();
    virtual void resume();

    // --- actions ---
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    QueueLinks* queueLinks() const override { return &_queueLinks; }

    // A new node (autoreleased) of this very class with this one's own properties: geometry,
    // colour, opacity, visibility, clipping, tag, name and z order; no children, timers,
    // actions or user object. Null for a class that cannot be copied so (the default for
    // every class that does not say otherwise).
    virtual Node* copyAlone() const;

    // One line per node, indented by depth: class name, tag, position, size, visibility.
    std::string describeTree() const;
    virtual std::string describe() const;  // this node alone, for describeTree

    // A walk over the children (enter, exit, cleanup, removal) reads the live list until the
    // list is about to change; only then is the walk given a retained copy of it (copy on write).
    struct ChildWalk;

protected:
    void insertChild(Node* child, int localZOrder);
    // What onEnter/onExit use, so a subclass's own pause()/resume() is not run by the life cycle.
    void pauseTimersAndActions();
    void resumeTimersAndActions();
    bool newEntriesPaused() const;
    void sortChildrenIfNeeded() const;
    void dropChildHoles() const;
    void renumberChildren() const;
    void detachChild(Node* child, bool cleanup);
    void copyPropertiesFrom(const Node& other);
    // Gives every walk over this node's children its copy, before the list changes; for a
    // child's slot about to be emptied, only the walks that have yet to reach that slot.
    void copyListForWalks() const;
    void copyListForWalksBefore(size_t slot) const;
    // `child` may now be out of its place in the list (the other children keep their order).
    void noteOutOfOrder(const Node* child) const;
    void placeOutOfOrderChildren() const;
    size_t slotOf(const Node* child) const;  // its index in _children (which must hold it)

    // What the walks over the tree read comes first, so visiting a node touches as few of its
    // cache lines as it can (a map holds some 18,000 nodes).
    // A removed child leaves a null slot, dropped the next time the list is looked at, and
    // each child knows its slot: removing all children is one pass, not a shift per child.
    mutable std::vector<Node*> _children;
    mutable ChildWalk* _walks = nullptr;  // the walks over the children now running, innermost first
    mutable QueueLinks _queueLinks;  // its records in the director's scheduler and action manager
    mutable unsigned _childHoles = 0;
    bool _running = false;
    bool _transitionFinished = false;  // onEnterFinished has run since the last onEnter
    bool _visible = true;
    mutable bool _childrenDirty = false;
    bool _detaching = false;  // its removal's exit callbacks are running
    // Set by pause() and on exit, cleared by resume() and on enter; a new timer or action
    // starts paused while it is set or the node is not running.
    bool _timersPaused = false;
    int _localZOrder = 0;
    Node* _parent = nullptr;
    unsigned _orderOfArrival = 0;
    mutable size_t _indexInParent = 0;  // its slot in the parent's _children, when not stale
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    uint8_t _opacity = 255;
    Color3B _color;
    bool _cascadeOpacity = true;
    bool _cascadeColor = false;
    bool _ignoreAnchorPointForPosition = false;
    bool _clipToBounds = false;
    int _tag = INVALID_TAG;
    std::string _name;
    Ref* _userObject = nullptr;
    // While _childrenDirty: the children that may be out of their places, or (_sortWhole) any.
    static constexpr size_t MAX_PLACED_CHILDREN = 8;
    mutable std::vector<const Node*> _outOfOrder;
    mutable bool _sortWhole = false;
    static constexpr unsigned SLOT_SEARCHES_BEFORE_RENUMBERING = 8;
    mutable unsigned _slotSearches = 0;  // since the slots were last numbered
    bool _usesEngineQueues = false;  // has had timers or actions, so the destructor unregisters it
};

}  // namespace eng
