// Copying a layout's node tree and its timelines.
#include "engine/layout/LayoutCopy.h"

#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

Node* copyNodes(const Node& node, bool isRoot) {
    // A user object below the root, such as a nested layout's own manager, cannot be carried over,
    // so the whole copy is given up.
    if (!isRoot && node.getUserObject()) return nullptr;
    Node* copy = node.copyAlone();
    if (!copy) return nullptr;
    for (const Node* child : node.getChildren()) {
        Node* childCopy = copyNodes(*child, false);
        if (!childCopy) return nullptr;  // the partial copy is autoreleased and goes with the pool
        // The child's own z order is passed on, so the copy keeps the order of the source.
        copy->addChild(childCopy, childCopy->getLocalZOrder());
    }
    return copy;
}

bool timelinesCopyable(const LayoutDocument& document) {
    for (const LayoutTimeline& timeline : document.timelines)
        if (!timeline.callbacks.empty() || timeline.autoplay) return false;
    return true;
}

}  // namespace

Node* copyLayoutTree(const Node& root) {
    const AnimationManager* timelines = nullptr;
    if (Ref* user = root.getUserObject()) {
        timelines = dynamic_cast<const AnimationManager*>(user);
        // The manager must drive this very node, since the copy's tracks are resolved from the
        // copied root.
        if (!timelines || timelines->getRootNode() != &root || !timelines->getDocument() ||
            !timelinesCopyable(*timelines->getDocument()))
            return nullptr;
    }
    Node* copy = copyNodes(root, true);
    // The timelines come last, because create looks up the tracks' nodes in a finished tree. The
    // document itself is shared, not copied.
    if (copy && timelines) copy->setUserObject(AnimationManager::create(timelines->getDocument(), copy));
    return copy;
}

}  // namespace eng
