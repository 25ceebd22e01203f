// Timeline playback: resolving track nodes, interpolating keyframes, and the one playing action.
#include "engine/layout/AnimationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "engine/schedule/Scheduler.h"

namespace eng {

namespace {

// Steps a timeline over its duration; holds the manager so a replaced user object cannot vanish under it.
class TimelineAction : public ActionInterval {
public:
    static TimelineAction* create(AnimationManager* manager, const LayoutTimeline* timeline) {
        auto* action = new TimelineAction;
        action->initWithDuration(timeline->duration);
        action->_manager = manager;
        action->_timeline = timeline;
        manager->retain();
        action->autorelease();
        return action;
    }
    ~TimelineAction() override { _manager->release(); }
    void update(float t) override { _manager->applyTimeline(*_timeline, t * _timeline->duration); }
    TimelineAction* clone() const override { return create(_manager, _timeline); }

private:
    AnimationManager* _manager = nullptr;
    const LayoutTimeline* _timeline = nullptr;
};

Node* findByName(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findByName(child, name)) return found;
    return nullptr;
}

// "" is the root; "a/b" walks children by name from the root; a bare name is searched depth-first.
Node* resolve(Node* root, const std::string& path) {
    if (path.empty() || path == ".") return root;
    if (path.find('/') == std::string::npos) return findByName(root, path);
    Node* node = root;
    size_t begin = 0;
    while (node && begin <= path.size()) {
        size_t end = path.find('/', begin);
        node = node->getChildByName(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return node;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

uint8_t lerpByte(float a, float b, float t) {
    return static_cast<uint8_t>(std::clamp(std::round(lerp(a, b, t)), 0.0f, 255.0f));
}

void setValue(Node* node, TrackProperty property, const LayoutValue& from, const LayoutValue& to, float t) {
    switch (property) {
        case TrackProperty::Position:
            node->setPosition(Vec2(lerp(from.asPoint().x, to.asPoint().x, t), lerp(from.asPoint().y, to.asPoint().y, t)));
            break;
        case TrackProperty::X: node->setPositionX(lerp(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::Y: node->setPositionY(lerp(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::Scale: node->setScale(lerp(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::ScaleX: node->setScaleX(lerp(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::ScaleY: node->setScaleY(lerp(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::Rotation: node->setRotation(lerp(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::Opacity: node->setOpacity(lerpByte(from.asFloat(), to.asFloat(), t)); break;
        case TrackProperty::Color: {
            Color3B a = from.asColor(), b = to.asColor();
            node->setColor(Color3B{lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t)});
            break;
        }
        case TrackProperty::Visible: node->setVisible((t >= 1 ? to : from).asBool()); break;
    }
}

void applyTrack(const LayoutTrack& track, Node* node, float time) {
    const auto& keys = track.keys;
    if (time + TIME_TOLERANCE < keys.front().time) return;
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time + TIME_TOLERANCE) ++i;
    const LayoutKeyframe& key = keys[i];
    const bool last = i + 1 == keys.size();
    if (last || key.instant || track.property == TrackProperty::Visible || time <= key.time) {
        setValue(node, track.property, key.value, key.value, 1);
        return;
    }
    const LayoutKeyframe& next = keys[i + 1];
    float t = (time - key.time) / (next.time - key.time);
    setValue(node, track.property, key.value, next.value, applyEasing(key.easing, std::clamp(t, 0.0f, 1.0f), key.rate));
}

}  // namespace

AnimationManager* AnimationManager::create(std::shared_ptr<const LayoutDocument> document, Node* root) {
    auto* manager = new AnimationManager;
    manager->_document = std::move(document);
    manager->_root = root;
    for (const LayoutTimeline& timeline : manager->_document->timelines) {
        ResolvedTimeline resolved{&timeline, {}};
        for (const LayoutTrack& track : timeline.tracks) {
            Node* node = resolve(root, track.node);
            if (!node)
                log("layout %s: timeline %s names node \"%s\" that is not in the file", manager->_document->path.c_str(),
                    timeline.name.c_str(), track.node.c_str());
            resolved.nodes.push_back(node);
            if (node && node != root &&
                std::find(manager->_retainedNodes.begin(), manager->_retainedNodes.end(), node) ==
                    manager->_retainedNodes.end()) {
                node->retain();
                manager->_retainedNodes.push_back(node);
            }
        }
        manager->_timelines.push_back(std::move(resolved));
    }
    manager->autorelease();
    return manager;
}

AnimationManager::~AnimationManager() {
    for (Node* node : _retainedNodes) node->release();
}

const AnimationManager::ResolvedTimeline* AnimationManager::find(const std::string& name) const {
    for (const ResolvedTimeline& t : _timelines)
        if (t.timeline->name == name) return &t;
    return nullptr;
}

bool AnimationManager::hasTimeline(const std::string& name) const { return find(name) != nullptr; }

float AnimationManager::getTimelineDuration(const std::string& name) const {
    const ResolvedTimeline* t = find(name);
    return t ? t->timeline->duration : 0.0f;
}

std::string AnimationManager::getAutoplayTimelineName() const {
    for (const ResolvedTimeline& t : _timelines)
        if (t.timeline->autoplay) return t.timeline->name;
    return "";
}

std::string AnimationManager::getRunningTimelineName() const {
    if (_running.empty() || !_root->getActionByTag(TIMELINE_ACTION_TAG)) return "";
    return _running;
}

void AnimationManager::stop() {
    _root->stopActionByTag(TIMELINE_ACTION_TAG);
    _running.clear();
}

void AnimationManager::play(const std::string& name) {
    const ResolvedTimeline* resolved = find(name);
    if (!resolved) {
        log("layout %s has no timeline named %s", _document->path.c_str(), name.c_str());
        return;
    }
    stop();
    _running = name;
    auto* done = CallFunc::create([this, name] { finished(name); });
    auto* play = Sequence::create(TimelineAction::create(this, resolved->timeline), done);
    play->setTag(TIMELINE_ACTION_TAG);
    _root->runAction(play);
}

void AnimationManager::finished(const std::string& name) {
    _running.clear();
    retain();  // the callback may release the root and with it this manager
    if (_completed) _completed(name);
    release();
}

void AnimationManager::applyTimeline(const LayoutTimeline& timeline, float time) {
    for (const ResolvedTimeline& resolved : _timelines) {
        if (resolved.timeline != &timeline) continue;
        for (size_t i = 0; i < timeline.tracks.size(); ++i)
            if (Node* node = resolved.nodes[i]) applyTrack(timeline.tracks[i], node, time);
    }
}

AnimationManager* getAnimationManager(Node* root) {
    return root ? dynamic_cast<AnimationManager*>(root->getUserObject()) : nullptr;
}

bool playTimeline(Node* root, const std::string& name) {
    AnimationManager* manager = getAnimationManager(root);
    if (!manager) {
        log("playTimeline: node has no layout timelines (wanted %s)", name.c_str());
        return false;
    }
    if (!manager->hasTimeline(name)) {
        log("playTimeline: no timeline named %s", name.c_str());
        return false;
    }
    manager->play(name);
    return true;
}

}  // namespace eng
