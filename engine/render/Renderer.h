// Draws the running scene into a software frame buffer at the frame size: walks the node tree
// in z order with each node's full transform, colour, opacity, visibility and clipping, through
// the design-resolution scale of the GL view, and draws fade and cross-fade transitions.
// Drawing only reads the tree.
#pragma once

#include <functional>

#include "engine/render/Canvas.h"
#include "engine/render/NodeDrawers.h"

namespace eng {

class GLView;
class Node;
class Scene;

class Renderer {
public:
    static constexpr Color4B BACKGROUND{0, 0, 0, 255};

    Renderer();  // with the engine's widget drawers
    explicit Renderer(NodeDrawerTable drawers);
    NodeDrawerTable& drawers() { return _drawers; }

    // The whole frame: cleared, then the scene as the view shows it. A null scene leaves the
    // frame cleared.
    void renderFrame(const Scene* scene, const GLView& view);
    // One tree whose root's parent space maps to the frame by `parentToFrame`; drawn over what
    // is there.
    void drawTree(const Node& root, const AffineTransform& parentToFrame, Color4B tint = Color4B());

    Canvas& canvas() { return _canvas; }
    const Canvas& canvas() const { return _canvas; }

    // Design coordinates to frame pixels (origin bottom left), from the view's policy.
    static AffineTransform designToFrame(const GLView& view);

    // Draws every frame of the director into this renderer and hands the result to `present`
    // (a window, a recorder). Pass nothing to detach.
    void attachToDirector(std::function<void(const Canvas&)> present);
    static void detachFromDirector();

private:
    void drawScene(const Scene& scene, const AffineTransform& toFrame);
    void drawNode(const Node& node, const AffineTransform& parentToFrame, Color4B inherited);

    NodeDrawerTable _drawers;
    Canvas _canvas;
    Canvas _scratch;           // the incoming scene of a cross-fade
    Canvas* _target = &_canvas;
};

}  // namespace eng
