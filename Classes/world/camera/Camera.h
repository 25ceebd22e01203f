// The map's camera: follows a node across the region, eases between the near and the far zoom,
// keeps the view inside the world's bounds and hides the tiles it cannot see. Map points are
// those of the region's root node; the camera moves and scales the node above it (the map node).
//
// The rules (zoom step, follow step, clamp, visible rectangle, culled cell range) work without
// a screen: a test builds a camera over a plain node with a window size of its choosing.
#pragma once

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarGridPosition.h"

namespace eng {
class Node;
}
class Region;

class Camera {
public:
    static constexpr float MAX_ZOOM = 1.0f;
    static constexpr float MIN_ZOOM = 0.43f;
    // A zoom this close to its target snaps onto it.
    static constexpr float ZOOM_SNAP = 0.001f;
    // Shares of the remaining gap closed per second (capped at the whole gap in one frame).
    static constexpr float ZOOM_RATE = 3;
    static constexpr float FOLLOW_RATE = 5;
    // The view leaves room for the frame art: 30 points on the left, 10 on the right and 10
    // above and below.
    static constexpr float VIEW_LEFT = 30;
    static constexpr float VIEW_BOTTOM = 10;
    static constexpr float VIEW_WIDTH_INSET = 40;
    static constexpr float VIEW_HEIGHT_INSET = 20;
    // Tiles one cell beyond the visible ones stay shown, so nothing pops in at the edge.
    static constexpr int CULL_MARGIN_CELLS = 1;
    static constexpr int GRID_SIZE = 50;  // rows and columns of a region

    // The cells of the visible rectangle's origin (min) and top-right corner (max), (row, column).
    struct CellRange {
        ZelbarGridPosition min, max;
        bool operator==(const CellRange& other) const { return min == other.min && max == other.max; }
        // Whether a tile is kept shown: within the range widened by the margin.
        bool keepsShown(int row, int col) const {
            return row >= min.x - CULL_MARGIN_CELLS && row <= max.x + CULL_MARGIN_CELLS &&
                   col >= min.y - CULL_MARGIN_CELLS && col <= max.y + CULL_MARGIN_CELLS;
        }
    };

    // The view from the director's window size.
    explicit Camera(eng::Node* target = nullptr);
    Camera(eng::Node* target, const eng::Size& windowSize);

    // 0 fully zoomed out, 1 fully in.
    static float zoomFraction(float zoom) { return (zoom - MIN_ZOOM) / (MAX_ZOOM - MIN_ZOOM); }

    // --- each frame ---
    void update(float dt);
    void updateZoom(float t);
    void updateCameraPosition(float t);
    void updateWorldBounds();
    // Shows the tiles of the region near the view and hides the rest, only when the visible
    // cell range has changed since the last pass. True when it visited the tiles.
    bool updateTileCulling(Region* region);
    // The same rule over any 50 x 50 grid: show(row, column, visible) for every cell.
    template <class ShowCell>
    bool cullGrid(ShowCell&& show);

    // --- following ---
    void centerOnFocalNode() { updateCameraPosition(1); }
    void setFocalNode(eng::Node* node, const eng::Vec2& offset, bool now);
    eng::Node* getFocalNode() const { return _focalNode.get(); }
    const eng::Vec2& getOffset() const { return _offset; }
    eng::Node* getTargetNode() const { return _target.get(); }
    void toggleZoomLevel();

    // --- what the view shows ---
    bool isRectVisible(const eng::Rect& rect) const { return _visibleRect.intersectsRect(rect); }
    const eng::Rect& getVisibleRect() const { return _visibleRect; }
    // Sets the visible rectangle directly (tests of its users); the next update recomputes it.
    void setVisibleRect(const eng::Rect& rect) { _visibleRect = rect; }
    const eng::Rect& getViewRect() const { return _viewRect; }
    eng::Vec2 getViewMiddle() const;
    CellRange visibleCellRange() const;

    const eng::Vec2& getCentre() const { return _centre; }
    void setCentre(const eng::Vec2& centre) { _centre = centre; }
    void setWorldRect(const eng::Rect& rect) { _worldRect = rect; }
    const eng::Rect& getWorldRect() const { return _worldRect; }

    // Read and set directly by the map scene (zoom button, hover glow), the world map and the
    // flavour effects.
    float zoom = MAX_ZOOM;
    float targetZoom = MAX_ZOOM;
    bool zooming = false;
    bool clampToWorld = false;

private:
    // How far the centre must move so the visible rectangle lies inside the world (both terms
    // apply when the view is wider than the world).
    static float clampShift(float worldMin, float worldMax, float visibleMin, float visibleMax);

    kit::RefHolder<eng::Node> _focalNode;
    kit::RefHolder<eng::Node> _target;
    eng::Vec2 _offset;
    eng::Vec2 _centre;
    eng::Rect _visibleRect;
    eng::Rect _viewRect;
    eng::Rect _worldRect;
    bool _hasCulled = false;
    CellRange _lastCulled;
};

template <class ShowCell>
bool Camera::cullGrid(ShowCell&& show) {
    const CellRange range = visibleCellRange();
    if (_hasCulled && range == _lastCulled) return false;
    _hasCulled = true;
    _lastCulled = range;
    for (int row = 0; row < GRID_SIZE; ++row)
        for (int col = 0; col < GRID_SIZE; ++col) show(row, col, range.keepsShown(row, col));
    return true;
}
