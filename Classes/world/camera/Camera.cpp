// The camera's steps: zoom, follow and clamp, the visible rectangle and the tile culling.
#include "world/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/Region.h"
#include "world/WorldTile.h"

// Eases the zoom and the centre toward their targets and moves the target node to match. The
// visible rectangle is derived from the centre, the zoom and the view rectangle, and culling reads
// it, so cull after update(). This constructor only supplies the director's window size.
Camera::Camera(eng::Node* target) : Camera(target, eng::Director::getInstance()->getWinSize()) {}

Camera::Camera(eng::Node* target, const eng::Size& windowSize)
    : _target(target),
      _viewRect(VIEW_LEFT, VIEW_BOTTOM, windowSize.width - VIEW_WIDTH_INSET, windowSize.height - VIEW_HEIGHT_INSET) {
    updateWorldBounds();
}

void Camera::update(float dt) {
    // Zoom goes first because the position step multiplies the centre by it. The cap at 1 keeps a
    // long frame from overshooting.
    if (zooming) updateZoom(std::min(ZOOM_RATE * dt, 1.0f));
    updateCameraPosition(std::min(FOLLOW_RATE * dt, 1.0f));
}

void Camera::updateZoom(float t) {
    if (std::abs(targetZoom - zoom) > ZOOM_SNAP) {
        zoom += (targetZoom - zoom) * t;
    } else {
        zoom = targetZoom;
        zooming = false;
    }
    if (_target) _target->setScale(zoom);
}

float Camera::clampShift(float worldMin, float worldMax, float visibleMin, float visibleMax) {
    // World 0..1000 with 700..1100 visible gives 0 + (1000 - 1100) = -100.
    return std::max(worldMin - visibleMin, 0.0f) + std::min(worldMax - visibleMax, 0.0f);
}

void Camera::updateCameraPosition(float t) {
    if (_focalNode) {
        _centre += (_focalNode->getPosition() + _offset - _centre) * t;
        if (clampToWorld) {
            // The clamp needs the rectangle of the centre just moved; the call after it then takes
            // in the clamp's own shift.
            updateWorldBounds();
            _centre.x += clampShift(_worldRect.getMinX(), _worldRect.getMaxX(), _visibleRect.getMinX(),
                                    _visibleRect.getMaxX());
            _centre.y += clampShift(_worldRect.getMinY(), _worldRect.getMaxY(), _visibleRect.getMinY(),
                                    _visibleRect.getMaxY());
        }
    }
    updateWorldBounds();
    // Puts map point _centre at the view's middle: middle 250, centre 100 and zoom 0.5 give 200,
    // and 200 + 100 * 0.5 = 250.
    if (_target) _target->setPosition(getViewMiddle() - _centre * zoom);
}

void Camera::updateWorldBounds() {
    const eng::Size size(_viewRect.size.width / zoom, _viewRect.size.height / zoom);
    _visibleRect = eng::Rect(_centre - eng::Vec2(size.width / 2, size.height / 2), size);
}

eng::Vec2 Camera::getViewMiddle() const { return eng::Vec2(_viewRect.getMidX(), _viewRect.getMidY()); }

Camera::CellRange Camera::visibleCellRange() const {
    const eng::Vec2 topRight(_visibleRect.getMaxX(), _visibleRect.getMaxY());
    return CellRange{ZelbarUtilities::pointToMapPosition(_visibleRect.origin),
                     ZelbarUtilities::pointToMapPosition(topRight)};
}

bool Camera::updateTileCulling(Region* region) {
    if (!region) return false;
    return cullGrid([region](int row, int col, bool visible) {
        if (WorldTile* tile = region->getTileAt(row, col)) tile->setVisible(visible);
    });
}

void Camera::setFocalNode(eng::Node* node, const eng::Vec2& offset, bool now) {
    _focalNode.reset(node);
    _offset = offset;
    if (now) updateCameraPosition(1);
}

void Camera::toggleZoomLevel() {
    // Only the target changes here; update() does the easing. A target between the two limits goes
    // to the near zoom.
    targetZoom = targetZoom == MAX_ZOOM ? MIN_ZOOM : MAX_ZOOM;
    zooming = true;
}
