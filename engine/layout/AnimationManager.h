// The timelines of a layout file, attached to the root it built (as the root's user object).
//
// One timeline plays at a time, as one action on the root, so it runs on the frame clock and
// waits while the root is not running: an autoplay timeline started at load begins when the root
// enters. Playing another stops the current one where it is. Keyframes land exactly: at a key's
// time the property has the key's value, and the step that reaches the end sets every track's
// final value. Before a track's first key the property is left alone. No key lies past the end:
// the reader lengthens a timeline to its last key or callback (and logs it).
//
// Callback keys call their handler (resolved by the reader on the root or the owner) on the step
// that passes their time, in time order; a key at 0 fires on the first step.
//
// At its end a play is reported to every completion listener (never for a stopped play). Then,
// unless a listener started or stopped a timeline, a looping timeline starts again and a chained
// one hands over to its next; the time past the end carries into the new run, so loops keep the
// frame clock's pace. A timeline of no length runs at most once a frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/scene/Node.h"

namespace eng {

class AnimationManager : public Ref {
public:
    static constexpr int TIMELINE_ACTION_TAG = 0x7146;  // the tag of the playing timeline's action on the root
    // Runs of timelines one step may go through (very short loops under a long frame).
    static constexpr int MAX_RUNS_PER_STEP = 16;
    using CompletedCallback = std::function<void(const std::string& name)>;
    using ListenerId = unsigned;
    // The handler a callback key calls; a null handler is a key that was not resolved (skipped).
    struct CallbackTarget {
        Ref* target = nullptr;  // not retained, like a menu item's target
        MenuHandler handler = nullptr;
    };
    using CallbackTargets = std::vector<std::vector<CallbackTarget>>;  // per timeline, per callback key

    // Resolves the tracks' nodes in the root's tree; unknown nodes are logged and their tracks skipped.
    static AnimationManager* create(std::shared_ptr<const LayoutDocument> document, Node* root,
                                    CallbackTargets callbacks = {});
    ~AnimationManager() override;

    void play(const std::string& name);  // unknown names are logged
    void stop();  // stops the playing timeline where it is
    // The playing timeline's name; "" when none plays (finished, stopped, or its action was stopped).
    std::string getRunningTimelineName() const;
    float getTimelineDuration(const std::string& name) const;  // 0 for an unknown name
    bool hasTimeline(const std::string& name) const;
    std::string getAutoplayTimelineName() const;
    // The one callback of this setter (a later call replaces it); it hears completions first.
    void setAnimationCompletedCallback(CompletedCallback callback) { _completed = std::move(callback); }
    // Further listeners, heard in the order they were added. A listener may remove any listener.
    ListenerId addCompletionListener(CompletedCallback listener);
    void removeCompletionListener(ListenerId id);
    Node* getRootNode() const { return _root; }
    const std::shared_ptr<const LayoutDocument>& getDocument() const { return _document; }

    // Sets every track of the timeline to its value at `time` seconds.
    void applyTimeline(const LayoutTimeline& timeline, float time);

    // Driven by the timeline action on the root.
    void stepPlayback(unsigned playId, float dt);
    void playbackStopped(unsigned playId);
    bool isPlaying(unsigned playId) const { return playId == _playId && _playing; }

private:
    struct ResolvedTimeline {
        const LayoutTimeline* timeline;
        std::vector<Node*> nodes;  // per track; null for a track whose node was not found
        std::vector<CallbackTarget> callbacks;  // per callback key
    };
    struct Listener {
        ListenerId id;
        std::shared_ptr<CompletedCallback> callback;
    };
    AnimationManager() = default;
    const ResolvedTimeline* find(const std::string& name) const;
    void start(const ResolvedTimeline& timeline);
    // Calls the callback keys in [from, to] (from excluded unless the run just began); false when
    // a handler stopped or replaced this play.
    bool fireCallbacks(unsigned playId, const ResolvedTimeline& timeline, float from, float to);
    void notifyCompleted(const std::string& name);

    std::shared_ptr<const LayoutDocument> _document;
    Node* _root = nullptr;  // not retained: the root owns this manager
    std::vector<ResolvedTimeline> _timelines;
    std::vector<Node*> _retainedNodes;  // track nodes other than the root, kept alive for the timelines
    // Playback: which timeline, where in it, and which play (every play and stop makes a new one).
    const ResolvedTimeline* _playing = nullptr;
    float _time = 0;
    bool _runJustBegan = false;
    unsigned _playId = 0;
    CompletedCallback _completed;
    std::vector<Listener> _listeners;
    ListenerId _nextListenerId = 1;
};

// The animation manager a layout read attached to this root, or null.
AnimationManager* getAnimationManager(Node* root);
// Plays a timeline of a layout root; false (and logged) when the node has no manager or no such timeline.
bool playTimeline(Node* root, const std::string& name);

}  // namespace eng
