// The map's camera. So far what the region and the world map ask of it: which part of the region
// is in view (map points), the node it moves, the node it follows, its zoom and its world
// bounds. Following, zooming and culling grow here with the camera's own work; until then its
// per-frame steps leave the view as it is.
#pragma once

#include "engine/base/Types.h"

namespace eng {
class Node;
}
class Region;

class Camera {
public:
    static constexpr float MAX_ZOOM = 1.0f;
    static constexpr float MIN_ZOOM = 0.43f;

    explicit Camera(eng::Node* target = nullptr) : _target(target) {}

    void setVisibleRect(const eng::Rect& rect) { _visibleRect = rect; }
    const eng::Rect& getVisibleRect() const { return _visibleRect; }
    // Whether the visible rectangle meets rect.
    bool isRectVisible(const eng::Rect& rect) const { return _visibleRect.intersectsRect(rect); }

    void setWorldRect(const eng::Rect& rect) { _worldRect = rect; }
    const eng::Rect& getWorldRect() const { return _worldRect; }
    eng::Node* getTargetNode() const { return _target; }

    void setFocalNode(eng::Node* node, const eng::Vec2& offset, bool now) {
        _focalNode = node;
        _offset = offset;
        if (now) centerOnFocalNode();
    }
    eng::Node* getFocalNode() const { return _focalNode; }
    const eng::Vec2& getOffset() const { return _offset; }
    void centerOnFocalNode() {}
    void update(float) {}
    void updateTileCulling(Region*) {}
    const eng::Vec2& getCentre() const { return _centre; }

    float zoom = MAX_ZOOM;
    float targetZoom = MAX_ZOOM;
    bool zooming = false;
    bool clampToWorld = false;

private:
    eng::Node* _focalNode = nullptr;  // not owned
    eng::Node* _target = nullptr;     // not owned
    eng::Vec2 _offset;
    eng::Vec2 _centre;
    eng::Rect _visibleRect;
    eng::Rect _worldRect;
};
