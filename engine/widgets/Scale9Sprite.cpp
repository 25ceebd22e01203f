// Nine-slice sprites: texture, insets and the preferred size the renderer stretches to.
#include "engine/widgets/Scale9Sprite.h"

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

Scale9Sprite* Scale9Sprite::create() {
    return createWith<Scale9Sprite>([](Scale9Sprite* s) { return s->init(); });
}
// Two zero rectangles stand for the whole image and no insets, since initWithFile ignores a
// rectangle without area.
Scale9Sprite* Scale9Sprite::create(const std::string& imageFile) {
    return create(imageFile, Rect::ZERO, Rect::ZERO);
}
Scale9Sprite* Scale9Sprite::create(const std::string& imageFile, const Rect& rect) {
    return create(imageFile, rect, Rect::ZERO);
}
Scale9Sprite* Scale9Sprite::create(const std::string& imageFile, const Rect& rect, const Rect& capInsets) {
    return createWith<Scale9Sprite>([&](Scale9Sprite* s) { return s->initWithFile(imageFile, rect, capInsets); });
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Scale9Sprite::~Scale9Sprite() {
    if (_texture) _texture->release();
}

// The order matters: setTexture resets the rectangle and content size to the whole image, so a
// given rectangle must come after it. The insets come last, once both are settled. An empty name
// fails, and create then returns null.
bool Scale9Sprite::initWithFile(const std::string& imageFile, const Rect& rect, const Rect& capInsets) {
    if (imageFile.empty()) return false;
    setTexture(TextureCache::getInstance()->addImage(imageFile));
    if (rect.size.width > 0 && rect.size.height > 0) {
        _textureRect = rect;
        setContentSize(rect.size);
    }
    if (capInsets.size.width > 0 || capInsets.size.height > 0) setCapInsets(capInsets);
    return true;
}

// Discards any earlier rectangle and content size but leaves the four insets alone. Null clears
// the texture and zeroes both.
void Scale9Sprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    _textureRect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    setContentSize(_textureRect.size);
}

// Stores the centre as distances from the four edges. With an original size of 30x20, a centre at
// (10, 5) sized 8x6 gives left 10, top 5, right 30-18=12 and bottom 20-11=9.
void Scale9Sprite::setCapInsets(const Rect& centre) {
    Size original = getOriginalSize();
    _insetLeft = centre.origin.x;
    _insetTop = centre.origin.y;
    _insetRight = original.width - centre.getMaxX();
    _insetBottom = original.height - centre.getMaxY();
}

// Rebuilds the centre from the edge distances, so its width and height follow the current original
// size.
Rect Scale9Sprite::getCapInsets() const {
    Size original = getOriginalSize();
    return Rect(_insetLeft, _insetTop, original.width - _insetLeft - _insetRight,
                original.height - _insetTop - _insetBottom);
}

std::string Scale9Sprite::describe() const {
    return Node::describe() + " texture=" + (_texture ? _texture->getKey() : std::string("none"));
}

}  // namespace eng
