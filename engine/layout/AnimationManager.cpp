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

// Drives the manager's playback on the frame clock; holds the manager so a replaced user
// object cannot vanish under it. Done once its play has ended, been stopped or been replaced.
class TimelineAction : public Action {
public:
    // Takes a retain on the manager that the destructor gives back. The playId ties the action to
    // one play, so an action left over from an earlier play can no longer step or end the current
    // one.
    static TimelineAction* create(AnimationManager* manager, unsigned playId) {
        auto* action = new TimelineAction;
        action->_manager = manager;
        action->_playId = playId;
        manager->retain();
        action->autorelease();
        return action;
    }
    ~TimelineAction() override { _manager->release(); }
    void step(float dt) override { _manager->stepPlayback(_playId, dt); }
    bool isDone() const override { return !_manager->isPlaying(_playId); }
    // When the manager itself stops the action it has already moved to a new id, so
    // playbackStopped ignores this call; it takes effect only for a stop from elsewhere.
    void stop() override {
        _manager->playbackStopped(_playId);
        Action::stop();
    }
    TimelineAction* clone() const override { return create(_manager, _playId); }

private:
    AnimationManager* _manager = nullptr;
    unsigned _playId = 0;
};

// Tests the node before its children, so a bare name can match the root itself, and among
// duplicates the first in depth-first order wins.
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
    // For "a/b" the first pass looks up "a" (begin 0, end 1) and the second "b" (begin 2, no
    // further slash). A missing child makes node null, which ends the walk and is returned.
    while (node && begin <= path.size()) {
        size_t end = path.find('/', begin);
        node = node->getChildByName(path.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return node;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds, then clamps before the cast, because converting a float outside the byte range is
// undefined. From 0 to 255, t = 0.5 gives 127.5 and so 128, while an eased t of 1.2 gives 306 and
// so 255.
uint8_t lerpByte(float a, float b, float t) {
    return static_cast<uint8_t>(std::clamp(std::round(lerp(a, b, t)), 0.0f, 255.0f));
}

// Passing the same value as from and to with t = 1 sets it exactly, which is how applyTrack holds
// a key.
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
        // A bool cannot be blended, so the old value stays until t reaches 1.
        case TrackProperty::Visible: node->setVisible((t >= 1 ? to : from).asBool()); break;
    }
}

// Needs at least one key, with keys in ascending time. Before the first key the node keeps
// whatever value it has.
void applyTrack(const LayoutTrack& track, Node* node, float time) {
    const auto& keys = track.keys;
    if (time + TIME_TOLERANCE < keys.front().time) return;
    // Finds the last key already reached; of keys sharing one time, the later wins.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time + TIME_TOLERANCE) ++i;
    const LayoutKeyframe& key = keys[i];
    const bool last = i + 1 == keys.size();
    // The last test covers a key accepted through the tolerance although it lies slightly ahead:
    // its value is held rather than computing a negative t.
    if (last || key.instant || track.property == TrackProperty::Visible || time <= key.time) {
        setValue(node, track.property, key.value, key.value, 1);
        return;
    }
    const LayoutKeyframe& next = keys[i + 1];
    // The divisor is positive here, since time is past this key and the next one is not yet
    // reached. With keys at 0 and 2, time 0.5 gives t = 0.25.
    float t = (time - key.time) / (next.time - key.time);
    setValue(node, track.property, key.value, next.value, applyEasing(key.easing, std::clamp(t, 0.0f, 1.0f), key.rate));
}

}  // namespace

// Resolves every track's node once, so playback does no name lookups. The root is not retained
// here, so it must outlive any use the manager makes of it.
AnimationManager* AnimationManager::create(std::shared_ptr<const LayoutDocument> document, Node* root,
                                           CallbackTargets callbacks) {
    auto* manager = new AnimationManager;
    manager->_document = std::move(document);
    manager->_root = root;
    const auto& timelines = manager->_document->timelines;
    for (size_t t = 0; t < timelines.size(); ++t) {
        const LayoutTimeline& timeline = timelines[t];
        ResolvedTimeline resolved{&timeline, {}, {}};
        for (const LayoutTrack& track : timeline.tracks) {
            Node* node = resolve(root, track.node);
            if (!node)
                log("layout %s: timeline %s names node \"%s\" that is not in the file", manager->_document->path.c_str(),
                    timeline.name.c_str(), track.node.c_str());
            // A null is stored too, keeping nodes[i] paired with tracks[i]; applyTimeline skips
            // it.
            resolved.nodes.push_back(node);
            // Several tracks may name the same node, but it is retained once, matching the single
            // release in the destructor.
            if (node && node != root &&
                std::find(manager->_retainedNodes.begin(), manager->_retainedNodes.end(), node) ==
                    manager->_retainedNodes.end()) {
                node->retain();
                manager->_retainedNodes.push_back(node);
            }
        }
        // Sized to the timeline's callback keys: a shorter list leaves empty entries that
        // fireCallbacks passes over, and surplus targets are ignored.
        resolved.callbacks.resize(timeline.callbacks.size());
        if (t < callbacks.size())
            for (size_t k = 0; k < resolved.callbacks.size() && k < callbacks[t].size(); ++k)
                resolved.callbacks[k] = callbacks[t][k];
        // _playing points into this vector, so it must not grow or be reordered while a timeline
        // plays.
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

// Also empty while completion listeners run, because stepPlayback clears _playing before telling
// them.
std::string AnimationManager::getRunningTimelineName() const {
    if (!_playing || !_root->getActionByTag(TIMELINE_ACTION_TAG)) return "";
    return _playing->timeline->name;
}

AnimationManager::ListenerId AnimationManager::addCompletionListener(CompletedCallback listener) {
    const ListenerId id = _nextListenerId++;
    // The callback is shared so that notifyCompleted's copy of the list keeps it alive even when a
    // listener removes itself while running.
    _listeners.push_back({id, std::make_shared<CompletedCallback>(std::move(listener))});
    return id;
}

void AnimationManager::removeCompletionListener(ListenerId id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

// The id changes first, which makes any stepPlayback further up the call stack give up when
// control returns to it. Completion listeners are not told of a stop.
void AnimationManager::stop() {
    ++_playId;
    _playing = nullptr;
    _root->stopActionByTag(TIMELINE_ACTION_TAG);
}

// An unknown name leaves the current play untouched. No keyframe is applied here; the first values
// land when the action is stepped.
void AnimationManager::play(const std::string& name) {
    const ResolvedTimeline* resolved = find(name);
    if (!resolved) {
        log("layout %s has no timeline named %s", _document->path.c_str(), name.c_str());
        return;
    }
    stop();
    start(*resolved);
    // Must follow stop(), which produced the id this action carries.
    auto* action = TimelineAction::create(this, _playId);
    action->setTag(TIMELINE_ACTION_TAG);
    _root->runAction(action);
}

// Leaves _playId alone, so a loop or chained timeline continues under the same action.
void AnimationManager::start(const ResolvedTimeline& timeline) {
    _playing = &timeline;
    _time = 0;
    _runJustBegan = true;
}

// The action was stopped from outside (the root's cleanup or destruction, stopAllActions): the
// play is over, and a listener that is being told of its end must not start a chained one.
void AnimationManager::playbackStopped(unsigned playId) {
    // A stale id means a newer play has taken over, and its state must survive the old action's
    // end.
    if (playId != _playId) return;
    _playing = nullptr;
    ++_playId;
}

// Fires the keys after from and up to to; the first step of a run includes from as well, or a key
// at 0 would never fire. Stepping 0 to 0.5 fires keys at 0 and 0.5; stepping on to 1.0 does not
// repeat the one at 0.5. Returns false when a handler ended or replaced this play.
bool AnimationManager::fireCallbacks(unsigned playId, const ResolvedTimeline& timeline, float from, float to) {
    const bool fromIncluded = _runJustBegan;
    // Cleared before the handlers run, since one of them may start a new play that sets it again.
    _runJustBegan = false;
    const auto& keys = timeline.timeline->callbacks;
    for (size_t k = 0; k < keys.size(); ++k) {
        const float at = keys[k].time;
        // Relies on the callback keys being sorted by time.
        if (at > to + TIME_TOLERANCE) break;
        if (fromIncluded ? at + TIME_TOLERANCE < from : at <= from + TIME_TOLERANCE) continue;
        const CallbackTarget& call = timeline.callbacks[k];
        if (!call.target || !call.handler) continue;
        (call.target->*call.handler)(_root);
        if (!isPlaying(playId)) return false;
    }
    return true;
}

void AnimationManager::notifyCompleted(const std::string& name) {
    if (_completed) {
        CompletedCallback first = _completed;  // it may replace itself
        first(name);
    }
    const std::vector<Listener> listeners = _listeners;  // they may add or remove listeners
    // A listener added during this round waits for the next completion, and one removed during it
    // is skipped.
    for (const Listener& l : listeners) {
        const bool stillThere =
            std::any_of(_listeners.begin(), _listeners.end(), [&](const Listener& x) { return x.id == l.id; });
        if (stillThere) (*l.callback)(name);
    }
}

// Carries time left over at an end into the next run. With a looping timeline of length 1 at 0.9,
// dt 0.3 gives target 1.2: the end is applied at 1.0, then a new run is applied at 0.2. The run
// limit bounds the work of a very long frame, and time left beyond it is dropped.
void AnimationManager::stepPlayback(unsigned playId, float dt) {
    if (!isPlaying(playId)) return;
    float target = _time + std::max(0.0f, dt);
    for (int run = 0; run < MAX_RUNS_PER_STEP; ++run) {
        const ResolvedTimeline& current = *_playing;
        const float end = current.timeline->duration;
        const bool reachesEnd = target + TIME_TOLERANCE >= end;
        // Landing exactly on the end applies the final keys and fires the last callbacks before
        // completion is announced.
        const float to = reachesEnd ? end : target;
        const float from = _time;
        applyTimeline(*current.timeline, to);
        _time = to;
        if (!fireCallbacks(playId, current, from, to)) return;
        if (!reachesEnd) return;

        // The end of this run: tell the listeners, then follow the loop or the chain.
        const float carried = target - end;
        const LayoutTimeline& ended = *current.timeline;
        // Looping takes precedence over a chained name; an empty or unknown name ends the play.
        const ResolvedTimeline* follow = ended.loop ? &current : ended.next.empty() ? nullptr : find(ended.next);
        _playing = nullptr;  // no timeline runs while the listeners hear of this one
        notifyCompleted(ended.name);  // this manager is held by the stepping action meanwhile
        // A listener that called play() or stop() changed the id, and its choice overrides the
        // loop or chain.
        if (playId != _playId || !follow) return;
        start(*follow);
        if (follow->timeline->duration <= TIME_TOLERANCE) return;  // one run a frame
        // The tolerance can accept an end slightly early, which makes carried negative.
        target = std::max(0.0f, carried);
    }
}

// Matches by address, so the timeline must come from this manager's own document. Where two tracks
// set the same property of a node, the later one wins.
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

// Returns false, after logging, when the node has no manager or the name is unknown; a play
// already running then continues.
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
