// The node tree: children, life cycle, geometry, timers and actions of one node.
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/schedule/Scheduler.h"

namespace eng {

namespace {

// Shared by every node, so a re-ordered child goes after all its equals, wherever they came from.
unsigned s_orderOfArrival = 0;

}  // namespace

// One walk over a node's children. Until the list changes it reads the live list; the first
// change the walk could see gives it a copy of the list as it was (each child retained), which
// it finishes on. Emptying a slot it has passed already changes nothing it will read.
struct Node::ChildWalk {
    explicit ChildWalk(const Node* walked) : parent(walked), next(walked->_walks) { walked->_walks = this; }
    ~ChildWalk() {
        for (ChildWalk** at = &parent->_walks; *at; at = &(*at)->next) {
            if (*at == this) {
                *at = next;
                break;
            }
        }
        for (Node* child : copy) {
            if (child) child->release();
        }
    }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    // The walks visit nodes scattered over the heap. A node a few places ahead is fetched while
    // this one is visited, and for one nearer (fetched by now) its list of children, so their
    // cache misses overlap instead of queueing.
    // The node's own fields come first, a subclass's (a layer's touch switches) after them.
    // Addresses as numbers: a subclass's bytes lie past a Node's. Kept inline by force: the
    // compiler may take a function that only prefetches for one that does nothing, and drop it.
    [[gnu::always_inline]] static void prefetchNode(const Node* node) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(node);
        for (uintptr_t offset = 0; offset < FETCHED_BYTES; offset += CACHE_LINE)
            __builtin_prefetch(reinterpret_cast<const void*>(at + offset));
        __builtin_prefetch(reinterpret_cast<const void*>(at + FETCHED_BYTES - 1));  // it need not start a line
    }
    [[gnu::always_inline]] static void prefetchStart(const std::vector<Node*>& list) {
        for (size_t at = 0; at < NODE_AHEAD && at < list.size(); ++at) prefetchNode(list[at]);
    }
    // Its records in the scheduler and action manager too, which exit, cleanup and removal read.
    [[gnu::always_inline]] static void prefetch(const std::vector<Node*>& list, size_t at) {
        if (at + NODE_AHEAD < list.size()) prefetchNode(list[at + NODE_AHEAD]);
        if (at + LIST_AHEAD < list.size()) {
            const Node* near = list[at + LIST_AHEAD];
            const std::vector<Node*>& children = near->_children;
            if (!children.empty()) __builtin_prefetch(children.data());
            if (near->_queueLinks.scheduled) __builtin_prefetch(near->_queueLinks.scheduled);
            if (near->_queueLinks.actions) __builtin_prefetch(near->_queueLinks.actions);
        }
    }
    static constexpr size_t NODE_AHEAD = 8;
    static constexpr size_t LIST_AHEAD = 4;
    static constexpr size_t CACHE_LINE = 64;
    static constexpr size_t FETCHED_BYTES = 256;

    void takeCopy(const std::vector<Node*>& children) {
        copied = true;
        copy = children;
        for (Node* child : copy) {
            if (child) child->retain();
        }
    }

    const Node* parent;
    ChildWalk* next;
    size_t position = 0;  // the slot it reads next (while reading the live list)
    bool copied = false;
    std::vector<Node*> copy;
};

void Node::copyListForWalks() const {
    for (ChildWalk* walk = _walks; walk; walk = walk->next) {
        if (!walk->copied) walk->takeCopy(_children);
    }
}

void Node::copyListForWalksBefore(size_t slot) const {
    for (ChildWalk* walk = _walks; walk; walk = walk->next) {
        if (!walk->copied && slot >= walk->position) walk->takeCopy(_children);
    }
}

namespace {

// Calls `visit` for each child present when the walk began and still a child when its turn
// comes. A callback may remove (and so free) any of them: the walk then goes on over its
// retained copy of the list as it began.
template <class Visit>
void forEachChildSnapshot(const Node* parent, Visit visit) {
    if (parent->getChildrenCount() == 0) return;
    const std::vector<Node*>& live = parent->getChildren();  // sorted, no holes
    const size_t count = live.size();
    Node::ChildWalk walk(parent);
    Node::ChildWalk::prefetchStart(live);
    while (walk.position < count && !walk.copied) {
        Node::ChildWalk::prefetch(live, walk.position);
        visit(live[walk.position++]);
    }
    for (; walk.position < count; ++walk.position) {
        Node* child = walk.copy[walk.position];
        if (child && child->getParent() == parent) visit(child);
    }
}

// Exact values at the quarter turns, so tiles turned by 90 degrees stay on whole points.
void sinCosDegrees(float degrees, float& s, float& c) {
    float turn = std::fmod(degrees, 360.0f);
    if (turn < 0) turn += 360.0f;
    if (turn == 0) { s = 0; c = 1; return; }
    if (turn == 90) { s = 1; c = 0; return; }
    if (turn == 180) { s = 0; c = -1; return; }
    if (turn == 270) { s = -1; c = 0; return; }
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    s = std::sin(radians);
    c = std::cos(radians);
}

uint8_t multiplyBytes(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

std::string demangledClassName(const Node& node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : typeid(node).name();
    std::free(name);
    return result;
}

}  // namespace

Node* Node::create() {
    auto* node = new Node;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

Node* Node::copyAlone() const {
    if (typeid(*this) != typeid(Node)) return nullptr;  // a subclass's own state would be lost
    Node* copy = create();
    if (copy) copy->copyPropertiesFrom(*this);
    return copy;
}

void Node::copyPropertiesFrom(const Node& other) {
    _position = other._position;
    _anchorPoint = other._anchorPoint;
    _contentSize = other._contentSize;
    _scaleX = other._scaleX;
    _scaleY = other._scaleY;
    _rotation = other._rotation;
    _visible = other._visible;
    _opacity = other._opacity;
    _color = other._color;
    _cascadeOpacity = other._cascadeOpacity;
    _cascadeColor = other._cascadeColor;
    _ignoreAnchorPointForPosition = other._ignoreAnchorPointForPosition;
    _clipToBounds = other._clipToBounds;
    _tag = other._tag;
    _name = other._name;
    _localZOrder = other._localZOrder;
}

Node::Node() = default;

Node::~Node() {
    if (_usesEngineQueues) {
        getActionManager()->removeAllLinked(_queueLinks);
        getScheduler()->unscheduleAllLinked(_queueLinks);
    }
    if (_queueLinks.actions) getActionManager()->forgetLinks(_queueLinks);
    if (_queueLinks.scheduled) getScheduler()->forgetLinks(_queueLinks);
    if (wasObserved()) NotificationCenter::getInstance()->removeAllObservers(this);
    for (Node* child : _children) {
        if (!child) continue;
        child->_parent = nullptr;
        child->release();
    }
    if (_userObject) _userObject->release();
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    GF_ASSERT(child != nullptr, "Argument must be non-nil");
    if (!child) return;
    GF_ASSERT(child->_parent == nullptr, "child already added. It can't be added again");
    if (child->_parent) return;
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->_parent) {
        GF_ASSERT(ancestor != child, "a node can't be added below itself");
        if (ancestor == child) return;
    }
    child->retain();
    insertChild(child, localZOrder);
    child->_tag = tag;
    child->_parent = this;
    if (_running) {
        child->retain();  // its onEnter may remove it again
        child->onEnter();
        // While this node is still entering, its own onEnterFinished reaches the
        // child later; calling it here too would run it twice.
        if (child->_parent == this && child->_running && _transitionFinished) child->onEnterFinished();
        child->release();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    if (_walks) copyListForWalks();
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_orderOfArrival;
    dropChildHoles();
    // Appending keeps the order unless the newcomer sorts before the current last child; once
    // the list is out of order, the last child says nothing about where the newcomer belongs.
    if (_childrenDirty || (!_children.empty() && _children.back()->_localZOrder > localZOrder)) noteOutOfOrder(child);
    child->_indexInParent = _children.size();
    _children.push_back(child);
}

// Dropping holes and sorting leave the children's slots stale: a removal finds its slot by
// a search of the list (pointers only, no node is read) and, after a few such searches,
// numbers them all again. So re-ordering thousands of children does not write to each of them.
void Node::dropChildHoles() const {
    if (_childHoles == 0) return;
    if (_walks) copyListForWalks();
    _children.erase(std::remove(_children.begin(), _children.end(), nullptr), _children.end());
    _childHoles = 0;
}

void Node::renumberChildren() const {
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_children[i]) _children[i]->_indexInParent = i;  // holes stay until dropped
    }
    _slotSearches = 0;
}

size_t Node::slotOf(const Node* child) const {
    const size_t hint = child->_indexInParent;
    if (hint < _children.size() && _children[hint] == child) return hint;
    if (++_slotSearches > SLOT_SEARCHES_BEFORE_RENUMBERING) {
        renumberChildren();
        const size_t slot = child->_indexInParent;
        return slot < _children.size() && _children[slot] == child ? slot : _children.size();
    }
    return static_cast<size_t>(std::find(_children.begin(), _children.end(), child) - _children.begin());
}

void Node::noteOutOfOrder(const Node* child) const {
    if (!_childrenDirty) {
        _childrenDirty = true;
        _sortWhole = false;
        _outOfOrder.clear();
    }
    if (_sortWhole) return;
    if (std::find(_outOfOrder.begin(), _outOfOrder.end(), child) != _outOfOrder.end()) return;
    if (_outOfOrder.size() == MAX_PLACED_CHILDREN) {
        _sortWhole = true;
        _outOfOrder.clear();
        return;
    }
    _outOfOrder.push_back(child);
}

// The children not noted out of order are in order: the noted ones are taken out and each put
// back at its place, found by a binary search.
void Node::placeOutOfOrderChildren() const {
    auto noted = [this](const Node* child) {
        return std::find(_outOfOrder.begin(), _outOfOrder.end(), child) != _outOfOrder.end();
    };
    std::vector<Node*> moved;
    size_t kept = 0;
    for (Node* child : _children) {
        if (noted(child)) moved.push_back(child);
        else _children[kept++] = child;
    }
    _children.resize(kept);
    auto sortsBefore = [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    };
    for (Node* child : moved) _children.insert(std::upper_bound(_children.begin(), _children.end(), child, sortsBefore), child);
}

void Node::sortChildrenIfNeeded() const {
    dropChildHoles();
    if (!_childrenDirty) return;
    if (_walks) copyListForWalks();
    _childrenDirty = false;
    // A few children out of order (re-ordered, or added out of turn, as the player is on the
    // map) go to their places among the others: no sort of thousands.
    if (!_sortWhole) {
        placeOutOfOrderChildren();
        _outOfOrder.clear();
        return;
    }
    // The keys are gathered in one pass and sorted where they lie together: comparing nodes in
    // place would read two scattered nodes per comparison. Arrivals differ, so the order is
    // the same whatever the sort.
    struct Keyed {
        int z;
        unsigned arrival;
        Node* node;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(_children.size());
    for (Node* child : _children) keyed.push_back({child->_localZOrder, child->_orderOfArrival, child});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.z != b.z) return a.z < b.z;
        return a.arrival < b.arrival;
    });
    for (size_t i = 0; i < keyed.size(); ++i) _children[i] = keyed[i].node;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return _children;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->_parent != this || child->_detaching) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Both stay alive through the callbacks, which may remove either of them elsewhere.
    retain();
    child->retain();
    child->_detaching = true;
    if (child->_running) {
        child->onExitStarting();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->_detaching = false;
    if (child->_parent == this) {
        const size_t slot = slotOf(child);
        if (slot < _children.size()) {
            // The others noted out of order still are; the rest stays in order without it.
            if (_childrenDirty) std::erase(_outOfOrder, child);
            if (_walks) copyListForWalksBefore(slot);
            _children[slot] = nullptr;
            ++_childHoles;
            child->_parent = nullptr;
            child->release();
        }
    }
    child->release();
    release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    retain();
    forEachChildSnapshot(this, [this, cleanup](Node* child) { removeChild(child, cleanup); });
    dropChildHoles();
    release();
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    GF_ASSERT(child != nullptr && child->_parent == this, "reorderChild: not a child of this node");
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_orderOfArrival;
    noteOutOfOrder(child);
}

void Node::setLocalZOrder(int z) {
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

void Node::setUserObject(Ref* object) { assignRetained(_userObject, object); }

// --- life cycle ---

void Node::onEnter() {
    retain();
    _running = true;
    _transitionFinished = false;
    resumeTimersAndActions();
    forEachChildSnapshot(this, [](Node* child) {
        if (!child->_running) child->onEnter();
    });
    release();
}

void Node::onEnterFinished() {
    retain();
    _transitionFinished = true;
    forEachChildSnapshot(this, [](Node* child) { child->onEnterFinished(); });
    release();
}

void Node::onExitStarting() {
    retain();
    forEachChildSnapshot(this, [](Node* child) { child->onExitStarting(); });
    release();
}

void Node::onExit() {
    retain();
    forEachChildSnapshot(this, [](Node* child) {
        if (child->_running) child->onExit();
    });
    pauseTimersAndActions();
    _running = false;
    _transitionFinished = false;
    release();
}

void Node::cleanup() {
    retain();
    stopAllActions();
    unscheduleAllTimers();
    forEachChildSnapshot(this, [](Node* child) { child->cleanup(); });
    release();
}

// --- look ---

void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }

uint8_t Node::getDisplayedOpacity() const {
    uint8_t value = _opacity;
    for (const Node* up = _parent; up && up->_cascadeOpacity; up = up->_parent) {
        value = multiplyBytes(value, up->_opacity);
    }
    return value;
}

Color3B Node::getDisplayedColor() const {
    Color3B value = _color;
    for (const Node* up = _parent; up && up->_cascadeColor; up = up->_parent) {
        value = Color3B{multiplyBytes(value.r, up->_color.r), multiplyBytes(value.g, up->_color.g),
                        multiplyBytes(value.b, up->_color.b)};
    }
    return value;
}

// --- geometry ---

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

AffineTransform Node::getNodeToParentTransform() const {
    float s, c;
    sinCosDegrees(_rotation, s, c);
    AffineTransform t;
    t.a = c * _scaleX;
    t.b = -s * _scaleX;
    t.c = s * _scaleY;
    t.d = c * _scaleY;
    // The anchor is the centre of rotation and scale; with ignore-anchor the position places
    // the node's origin instead of its anchor.
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 place = _position;
    if (_ignoreAnchorPointForPosition) place += anchor;
    t.tx = place.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = place.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* up = _parent; up; up = up->_parent) t = up->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, _contentSize));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToAnchorSpace(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertFromAnchorSpace(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToAnchorSpace(const Touch* touch) const { return convertToAnchorSpace(touch->getLocation()); }

// --- timers ---

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    _usesEngineQueues = true;
    getScheduler()->scheduleUpdate(this, priority, newEntriesPaused(), [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(TimerHandler selector, float interval, unsigned repeat, float delay) {
    _usesEngineQueues = true;
    getScheduler()->schedule(selector, this, interval, repeat, delay, newEntriesPaused());
}

void Node::schedule(TimerHandler selector, float interval) { schedule(selector, interval, REPEAT_FOREVER, 0); }

void Node::scheduleOnce(TimerHandler selector, float delay) { schedule(selector, 0, 0, delay); }

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    _usesEngineQueues = true;
    getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, newEntriesPaused(), key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(TimerHandler selector) { getScheduler()->unschedule(selector, this); }

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(TimerHandler selector) const { return getScheduler()->isScheduled(selector, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllTimers() { getScheduler()->unscheduleAllLinked(_queueLinks); }

bool Node::newEntriesPaused() const { return !_running || _timersPaused; }

void Node::pauseTimersAndActions() {
    _timersPaused = true;
    if (!wasHeldByEngine()) return;  // nothing of it in the queues
    getScheduler()->pauseLinked(_queueLinks);
    getActionManager()->pauseLinked(_queueLinks);
}

void Node::resumeTimersAndActions() {
    _timersPaused = false;
    if (!wasHeldByEngine()) return;
    getScheduler()->resumeLinked(_queueLinks);
    getActionManager()->resumeLinked(_queueLinks);
}

void Node::pause() { pauseTimersAndActions(); }

void Node::resume() { resumeTimersAndActions(); }

// --- actions ---

Action* Node::runAction(Action* action) {
    GF_ASSERT(action != nullptr, "Argument must be non-nil");
    if (!action) return nullptr;
    _usesEngineQueues = true;
    getActionManager()->addAction(action, this, newEntriesPaused());
    return action;
}

void Node::stopAllActions() { getActionManager()->removeAllLinked(_queueLinks); }

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return getActionManager()->getNumberOfRunningActionsInTarget(this); }

// --- description ---

std::string Node::describe() const {
    char line[256];
    std::snprintf(line, sizeof line, " tag=%d pos=(%g, %g) size=(%g x %g)%s", _tag, _position.x, _position.y,
                  _contentSize.width, _contentSize.height, _visible ? "" : " hidden");
    std::string text = demangledClassName(*this);
    if (!_name.empty()) text += " \"" + _name + "\"";
    return text + line;
}

std::string Node::describeTree() const {
    std::string out;
    auto visit = [&out](const Node* node, int depth, auto& self) -> void {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += node->describe();
        out += '\n';
        for (const Node* child : node->getChildren()) self(child, depth + 1, self);
    };
    visit(this, 0, visit);
    return out;
}

}  // namespace eng
