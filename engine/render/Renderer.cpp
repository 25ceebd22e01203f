// The tree walk, the design transform and the transitions.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Transition.h"
#include "engine/render/DrawHelpers.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/WidgetDrawers.h"
#include "engine/scene/Scene.h"

namespace eng {

Renderer::Renderer() { addWidgetDrawers(_drawers); }

Renderer::Renderer(NodeDrawerTable drawers) : _drawers(std::move(drawers)) {}

AffineTransform Renderer::designToFrame(const GLView& view) {
    Vec2 o = view.designToFrame(Vec2(0, 0));
    Vec2 x = view.designToFrame(Vec2(1, 0));
    Vec2 y = view.designToFrame(Vec2(0, 1));
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

void Renderer::renderFrame(const Scene* scene, const GLView& view) {
    Size frame = view.getFrameSize();
    int w = static_cast<int>(std::lround(frame.width)), h = static_cast<int>(std::lround(frame.height));
    if (_canvas.width() != w || _canvas.height() != h) _canvas.resize(w, h);
    _canvas.clear(BACKGROUND);
    TextRasterizer::shared().beginFrame();
    if (scene) drawScene(*scene, designToFrame(view));
}

void Renderer::drawScene(const Scene& scene, const AffineTransform& toFrame) {
    auto* transition = dynamic_cast<const TransitionScene*>(&scene);
    if (!transition) {
        drawTree(scene, toFrame);
        return;
    }
    float p = std::clamp(transition->getProgress(), 0.0f, 1.0f);
    Scene* out = transition->getOutScene();
    Scene* in = transition->getInScene();
    if (auto* fade = dynamic_cast<const TransitionFade*>(transition)) {
        // Out to the colour in the first half, in from it in the second.
        Scene* shown = p < 0.5f ? out : in;
        if (shown) drawScene(*shown, toFrame);
        float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
        Rect all(0, 0, static_cast<float>(_target->width()), static_cast<float>(_target->height()));
        _target->fillRect(all, AffineTransform::IDENTITY, Color4B(fade->getColor(), unitToByte(cover)));
        return;
    }
    if (out) drawScene(*out, toFrame);
    if (!in) return;
    if (!dynamic_cast<const TransitionCrossFade*>(transition)) {
        drawScene(*in, toFrame);  // other kinds: the incoming scene over the outgoing one
        return;
    }
    // The incoming scene is drawn whole, then blended: fading each node on its own would let
    // overlapping nodes of the same scene show through each other.
    if (_scratch.width() != _target->width() || _scratch.height() != _target->height())
        _scratch.resize(_target->width(), _target->height());
    _scratch.clear(BACKGROUND);
    Canvas* previous = _target;
    _target = &_scratch;
    drawScene(*in, toFrame);
    _target = previous;
    _target->blendCanvas(_scratch, unitToByte(p));
}

void Renderer::drawTree(const Node& root, const AffineTransform& parentToFrame, Color4B tint) {
    drawNode(root, parentToFrame, tint);
}

void Renderer::drawNode(const Node& node, const AffineTransform& parentToFrame, Color4B inherited) {
    if (!node.isVisible()) return;
    const AffineTransform toFrame = parentToFrame.concat(node.getNodeToParentTransform());
    const Color4B tint = multiply(Color4B(node.getColor(), node.getOpacity()), inherited);
    const Color4B passed = drawers::passedToChildren(node, tint);

    // A clipping node clips to its frame-space bounding box (exact unless it is rotated).
    const bool clips = node.isClippingToBounds();
    if (clips) {
        Rect bounds(Vec2::ZERO, node.getContentSize());
        if (_target->coveredBox(bounds, toFrame).empty()) return;  // nothing of it can show
        _target->pushClip(toFrame.apply(bounds));
    }
    const std::vector<Node*>& children = node.getChildren();
    // Most of a map's children are hidden tiles: the walk waits on memory for each one it
    // looks at, so the nodes a few places ahead are asked for early.
    constexpr size_t LOOK_AHEAD = 8;
    auto ahead = [&children](size_t i) {
        if (i + LOOK_AHEAD < children.size()) __builtin_prefetch(children[i + LOOK_AHEAD]);
    };
    for (size_t k = 0; k < LOOK_AHEAD && k < children.size(); ++k) __builtin_prefetch(children[k]);
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        ahead(i);
        drawNode(*children[i], toFrame, passed);
    }
    DrawContext context{*_target, toFrame, tint};
    if (const auto* drawer = _drawers.find(node)) {
        (*drawer)(node, context);
    } else {
        node.draw(*_target, toFrame, tint);
    }
    for (; i < children.size(); ++i) {
        ahead(i);
        drawNode(*children[i], toFrame, passed);
    }
    if (clips) _target->popClip();
}

void Renderer::attachToDirector(std::function<void(const Canvas&)> present) {
    Director::getInstance()->setFrameDrawer([this, present = std::move(present)](Scene* scene) {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (!view) return;
        renderFrame(scene, *view);
        if (present) present(_canvas);
    });
}

void Renderer::detachFromDirector() { Director::getInstance()->setFrameDrawer(nullptr); }

}  // namespace eng
