// The timelines of a layout file, attached to the root it built (as the root's user object).
//
// One timeline plays at a time, as one action on the root, so it runs on the frame clock and
// waits while the root is not running: an autoplay timeline started at load begins when the root
// enters. Playing another stops the current one where it is. Keyframes land exactly: at a key's
// time the property has the key's value, and the last step sets every track's final value.
// Before a track's first key the property is left alone. The completion callback runs once per
// play that reaches its end (never for a stopped one).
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
    using CompletedCallback = std::function<void(const std::string& name)>;

    // Resolves the tracks' nodes in the root's tree; unknown nodes are logged and their tracks skipped.
    static AnimationManager* create(std::shared_ptr<const LayoutDocument> document, Node* root);
    ~AnimationManager() override;

    void play(const std::string& name);  // unknown names are logged
    void stop();  // stops the playing timeline where it is
    // The playing timeline's name; "" when none plays (finished, stopped, or its action was stopped).
    std::string getRunningTimelineName() const;
    float getTimelineDuration(const std::string& name) const;  // 0 for an unknown name
    bool hasTimeline(const std::string& name) const;
    std::string getAutoplayTimelineName() const;
    void setAnimationCompletedCallback(CompletedCallback callback) { _completed = std::move(callback); }
    Node* getRootNode() const { return _root; }

    // Sets every track of the timeline to its value at `time` seconds (the timeline action's step).
    void applyTimeline(const LayoutTimeline& timeline, float time);

private:
    struct ResolvedTimeline {
        const LayoutTimeline* timeline;
        std::vector<Node*> nodes;  // per track; null for a track whose node was not found
    };
    AnimationManager() = default;
    const ResolvedTimeline* find(const std::string& name) const;
    void finished(const std::string& name);
    std::shared_ptr<const LayoutDocument> _document;
    Node* _root = nullptr;  // not retained: the root owns this manager
    std::vector<ResolvedTimeline> _timelines;
    std::vector<Node*> _retainedNodes;  // track nodes other than the root, kept alive for the timelines
    std::string _running;
    CompletedCallback _completed;
};

// The animation manager a layout read attached to this root, or null.
AnimationManager* getAnimationManager(Node* root);
// Plays a timeline of a layout root; false (and logged) when the node has no manager or no such timeline.
bool playTimeline(Node* root, const std::string& name);

}  // namespace eng
