// The map's camera. So far only what a region asks of it: which part of the region is in view
// (map points). Following, zooming and culling grow here with the camera's own work.
#pragma once

#include "engine/base/Types.h"

class Camera {
public:
    void setVisibleRect(const eng::Rect& rect) { _visibleRect = rect; }
    const eng::Rect& getVisibleRect() const { return _visibleRect; }
    // Whether the visible rectangle meets rect.
    bool isRectVisible(const eng::Rect& rect) const { return _visibleRect.intersectsRect(rect); }

private:
    eng::Rect _visibleRect;
};
