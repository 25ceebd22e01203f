// The GL view stand-in: frame size, design resolution under its policy, and the mapping of
// frame pixels to design points used for host input.
#include "engine/director/GLView.h"

#include <algorithm>

namespace eng {

// Keeps one scale per axis between frame pixels and design points, recomputed whenever the frame
// size or the design resolution is set, in either order. The visible area and both point mappings
// read that scale. A created view is autoreleased, so whoever keeps it beyond the frame must
// retain it, as Director::setOpenGLView() does.
GLView* GLView::create(const std::string& name) {
    auto* view = new GLView;
    view->_name = name;
    view->autorelease();
    return view;
}

// Only the size of `rect` is used; its origin is ignored.
GLView* GLView::createWithRect(const std::string& name, const Rect& rect) {
    GLView* view = create(name);
    view->setFrameSize(rect.size.width, rect.size.height);
    return view;
}

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateScale();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _policy = policy;
    updateScale();
}

void GLView::updateScale() {
    // Until both sizes are positive the scale is 1, so the mappings do not divide by zero.
    if (_designSize.width <= 0 || _designSize.height <= 0 || _frameSize.width <= 0 || _frameSize.height <= 0) {
        _scaleX = _scaleY = 1;
        return;
    }
    const float ratioX = _frameSize.width / _designSize.width;
    const float ratioY = _frameSize.height / _designSize.height;
    // For a 1000 x 600 frame and a 400 x 300 design the ratios are 2.5 and 2. NO_BORDER takes 2.5
    // and crops the height; SHOW_ALL takes 2 and leaves bars at the sides.
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            _scaleX = ratioX;
            _scaleY = ratioY;
            break;
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(ratioX, ratioY);
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(ratioX, ratioY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY = ratioY;
            // Overwrites the requested width so the design fills the frame: 1000 / 2 = 500 with
            // the sizes above.
            _designSize.width = _frameSize.width / ratioY;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleX = _scaleY = ratioX;
            _designSize.height = _frameSize.height / ratioX;
            break;
    }
}

Size GLView::getVisibleSize() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return _designSize;
    return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    const Size visible = getVisibleSize();
    // Centres the crop. At scale 2.5 the 1000 x 600 frame shows 400 x 240 of the 400 x 300 design,
    // so the origin is (0, 30).
    return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
}

Vec2 GLView::frameToDesign(Vec2 pixel) const {
    // The design area is centred in the frame; frame rows count from the top.
    const float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2;
    // Negative when NO_BORDER crops: (600 - 300 * 2.5) / 2 = -75, so pixel.y = 600 maps to 75 /
    // 2.5 = 30, the visible origin's y.
    const float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2;
    const float fromBottom = _frameSize.height - pixel.y;
    return Vec2((pixel.x - offsetX) / _scaleX, (fromBottom - offsetY) / _scaleY);
}

// The returned y counts up from the bottom of the frame, while frameToDesign() takes rows counted
// from the top.
Vec2 GLView::designToFrame(Vec2 point) const {
    const float offsetX = (_frameSize.width - _designSize.width * _scaleX) / 2;
    const float offsetY = (_frameSize.height - _designSize.height * _scaleY) / 2;
    return Vec2(point.x * _scaleX + offsetX, point.y * _scaleY + offsetY);
}

}  // namespace eng
