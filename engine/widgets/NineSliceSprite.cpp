// Nine-slice sprites: texture, insets and the preferred size the renderer stretches to.
#include "engine/widgets/NineSliceSprite.h"

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

// Builds nine-slice sprites and converts between the two forms of their insets. The shorter
// file-based create calls pass zero rectangles on to the longest one, which runs initWithFile.
// That sets the texture first, then an optional part of it, then the insets, because each step
// relies on the size left by the one before.
NineSliceSprite* NineSliceSprite::create() {
    return createWith<NineSliceSprite>([](NineSliceSprite* s) { return s->init(); });
}
NineSliceSprite* NineSliceSprite::create(const std::string& imageFile) {
    return create(imageFile, Rect::ZERO, Rect::ZERO);
}
NineSliceSprite* NineSliceSprite::create(const std::string& imageFile, const Rect& rect) {
    return create(imageFile, rect, Rect::ZERO);
}
NineSliceSprite* NineSliceSprite::create(const std::string& imageFile, const Rect& rect, const Rect& capInsets) {
    return createWith<NineSliceSprite>([&](NineSliceSprite* s) { return s->initWithFile(imageFile, rect, capInsets); });
}

NineSliceSprite::NineSliceSprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

NineSliceSprite::~NineSliceSprite() {
    if (_texture) _texture->release();
}

bool NineSliceSprite::initWithFile(const std::string& imageFile, const Rect& rect, const Rect& capInsets) {
    if (imageFile.empty()) return false;
    setTexture(TextureCache::getInstance()->addImage(imageFile));
    // This must follow setTexture, which resets both the rectangle and the content size to the
    // whole texture. An empty rect keeps the whole texture.
    if (rect.size.width > 0 && rect.size.height > 0) {
        _textureRect = rect;
        setContentSize(rect.size);
    }
    // Insets are measured against the final texture rectangle, so they come last. One positive
    // dimension is enough to apply them.
    if (capInsets.size.width > 0 || capInsets.size.height > 0) setCapInsets(capInsets);
    return true;
}

void NineSliceSprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    // A null texture leaves a zero rectangle and size. The insets are not touched here.
    _textureRect = texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
    setContentSize(_textureRect.size);
}

// Turns the centre rectangle into edge distances. In a 30 by 30 image, a centre at (10, 10) sized
// 8 by 6 gives left 10, top 10, right 30 - 18 = 12 and bottom 30 - 16 = 14.
void NineSliceSprite::setCapInsets(const Rect& centre) {
    Size original = getOriginalSize();
    _insetLeft = centre.origin.x;
    _insetTop = centre.origin.y;
    _insetRight = original.width - centre.getMaxX();
    _insetBottom = original.height - centre.getMaxY();
}

Rect NineSliceSprite::getCapInsets() const {
    // Uses the image size, not the stretched one, so the result is independent of the preferred
    // size.
    Size original = getOriginalSize();
    return Rect(_insetLeft, _insetTop, original.width - _insetLeft - _insetRight,
                original.height - _insetTop - _insetBottom);
}

std::string NineSliceSprite::describe() const {
    return Node::describe() + " texture=" + (_texture ? _texture->getKey() : std::string("none"));
}

}  // namespace eng
