// ZelbarUtilities: the helpers that work on the director, scenes, touches and nodes.
#include "engine/actions/Action.h"
#include "engine/actions/ActionEase.h"
#include "engine/base/Log.h"
#include "frame/kit/Check.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Scene.h"
#include "frame/util/SceneRegistry.h"
#include "frame/util/ZelbarUtilities.h"

namespace {

// Gathers the glue between game code and the engine's director, touches and node tree. Scene
// changes run from a registered name to a built scene, then through an optional fade to the
// director. The geometry helpers bring points into world space through a node or its parent, which
// lets touches and nodes from different branches be compared. The remaining helpers swap a node in
// place, slide a back button in or out and print diagnostics. Nothing is stored here between
// calls.
constexpr float kBackButtonOffset = 50;
constexpr float kBackButtonEaseRate = 2;

eng::Size frameSize() {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    // Without an open view the result is a default-constructed size, so the shape and platform
    // queries still get a value to classify.
    return view ? view->getFrameSize() : eng::Size();
}

}  // namespace

// --- scenes and screen shape ---

void ZelbarUtilities::replaceScene(ZelbarEnums::SceneName name, float fadeSeconds, bool crossFade) {
    eng::Scene* scene = SceneRegistry::create(name);
    // An unregistered name is logged and the running scene stays as it is.
    if (!scene) {
        GF_LOG("replaceScene: no screen is registered for scene %d", int(name));
        return;
    }
    replaceSceneWith(scene, fadeSeconds, crossFade);
}

void ZelbarUtilities::replaceSceneWith(eng::Scene* scene, float fadeSeconds, bool crossFade) {
    // A fade of zero or less swaps the scenes directly. Otherwise the transition wraps the new
    // scene and is itself what the director receives.
    if (fadeSeconds > 0) {
        if (crossFade) scene = eng::TransitionCrossFade::create(fadeSeconds, scene);
        else scene = eng::TransitionFade::create(fadeSeconds, scene, eng::Color3B::BLACK);
    }
    eng::Director::getInstance()->replaceScene(scene);
}

int ZelbarUtilities::getAspectRatio() {
    // Classification uses the view's frame size, whereas centerOfScreen works with the director's
    // window size; the two may be in different units and should not be mixed.
    eng::Size size = frameSize();
    return aspectRatioClass(size.width, size.height);
}

int ZelbarUtilities::getPlatform() { return platformClass(frameSize().width); }

eng::Vec2 ZelbarUtilities::centerOfScreen() {
    eng::Size size = eng::Director::getInstance()->getWinSize();
    return {size.width / 2, size.height / 2};
}

// --- touch and node geometry ---

eng::Vec2 ZelbarUtilities::convertTouchToScreenPoint(const eng::Touch* touch) {
    return touch ? touch->getLocation() : eng::Vec2();
}

eng::Vec2 ZelbarUtilities::convertTouchPointToScreenPoint(const eng::Vec2& point) {
    // Only y is flipped, between a top-left and a bottom-left origin: with a window height of 640,
    // a y of 100 becomes 540.
    return {point.x, eng::Director::getInstance()->getWinSize().height - point.y};
}

eng::Vec2 ZelbarUtilities::convertPointBetweenNodeSpaces(const eng::Vec2& point, const eng::Node* from,
                                                         const eng::Node* to) {
    // World space is the common ground between the two nodes, so neither has to be an ancestor of
    // the other.
    return to->convertToNodeSpace(from->convertToWorldSpace(point));
}

eng::Vec2 ZelbarUtilities::getWorldPosition(const eng::Vec2& point, const eng::Node* node) {
    return node->convertToWorldSpace(point);
}

eng::Vec2 ZelbarUtilities::getWorldPositionForNode(const eng::Node* node) {
    // A parentless node's position is already in world space.
    GF_CHECK_RETURN_VALUE(node->getParent(), "ERROR: NODE USED IN GET WORLD POSITION MUST HAVE A PARENT",
                          node->getPosition());
    // A node's position is expressed in its parent's space, so the parent has to do the
    // conversion, not the node itself.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

eng::Rect ZelbarUtilities::getWorldRect(const eng::Rect& rect, const eng::Node* node) {
    return eng::Rect(node->convertToWorldSpace(rect.origin), rect.size);
}

bool ZelbarUtilities::isTouchCompletelyContainedInsideNode(const eng::Touch* touch, const eng::Node* node) {
    eng::Rect box = node->getBoundingBox();
    if (node->getParent()) box = getWorldRect(box, node->getParent());
    else GF_ASSERT(false, "Your node needs a parent, foo!");
    // Both the current point and the point where the touch began must lie in the box, so a finger
    // that slides in from outside does not count, nor does one that has slid out.
    return box.containsPoint(convertTouchToScreenPoint(touch)) && box.containsPoint(touch->getStartLocation());
}

void ZelbarUtilities::replaceNode(eng::Node*& node, eng::Node* newNode) {
    eng::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) {
        eng::printOut("replaceNode: the old node has no parent, nothing replaced\n");
        return;
    }
    // Removal with cleanup stops the old node's actions and drops the parent's reference, which
    // may destroy it. The caller's pointer is therefore redirected to the new node, and other
    // pointers to the old one must not be used unless they hold a reference. Position and drawing
    // order are not carried over.
    parent->removeChild(node, true);
    node = newNode;
    parent->addChild(newNode);
}

void ZelbarUtilities::playLayoutAnimation(eng::Node* node, const std::string& timelineName) {
    eng::playTimeline(node, timelineName);  // logs when the node has no such timeline
}

void ZelbarUtilities::transitionBackButton(eng::Node* node, bool in, float delay, float duration) {
    using namespace eng;
    if (in) {
        // The current position is taken as the resting place, so the button must already be there
        // when this is called. With x at 80 it jumps to 30 at once, waits out the delay, then
        // eases back to 80.
        const Vec2 home = node->getPosition();
        node->setPosition(home.x - kBackButtonOffset, home.y);
        node->runAction(Sequence::create(
            {DelayTime::create(delay), EaseOut::create(MoveTo::create(duration, home), kBackButtonEaseRate)}));
    } else {
        // The exit is a relative move, so the button ends 50 to the left of where it stood and is
        // neither hidden nor removed.
        node->runAction(Sequence::create(
            {DelayTime::create(delay),
             EaseIn::create(MoveBy::create(duration, Vec2(-kBackButtonOffset, 0)), kBackButtonEaseRate)}));
    }
}

void ZelbarUtilities::displayRetainCount(const eng::Ref* object, const std::string& label) {
    eng::printOut("%s rCount: %u\n", label.c_str(), object ? object->getReferenceCount() : 0u);
}
