// Sprites: texture look-up through the cache and the content size that follows the shown rectangle.
#include "engine/widgets/Sprite.h"

#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

Sprite* Sprite::create() {
    return createWith<Sprite>([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& imageFile) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(imageFile); });
}
Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithFile(imageFile, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}
// Goes through the whole-image create, so an empty frame name yields null.
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) { return create(frameName); }

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite::~Sprite() {
    if (_texture) _texture->release();
}

bool Sprite::init() { return true; }

// Fails on an empty name before asking the cache; a null texture from the cache fails in
// initWithTexture. Either way create returns null.
bool Sprite::initWithFile(const std::string& imageFile) {
    if (imageFile.empty()) return false;
    return initWithTexture(TextureCache::getInstance()->addImage(imageFile));
}

bool Sprite::initWithFile(const std::string& imageFile, const Rect& rect) {
    if (imageFile.empty()) return false;
    return initWithTexture(TextureCache::getInstance()->addImage(imageFile), rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    setTexture(texture);
    return true;
}

// Retains the texture directly because setTexture would first select the whole image. The
// rectangle is taken as given: a zero one gives a zero-sized sprite, whereas
// Scale9Sprite::initWithFile falls back to the whole image.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    assignRetained(_texture, texture);
    setTextureRect(rect);
    return true;
}

// Unlike initWithTexture, this accepts null, which drops the texture and zeroes the rectangle and
// content size.
void Sprite::setTexture(Texture2D* texture) {
    assignRetained(_texture, texture);
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

// When the cache returns null, the previous texture is dropped, not kept.
void Sprite::setTexture(const std::string& imageFile) { setTexture(TextureCache::getInstance()->addImage(imageFile)); }

// Every change of rectangle in this class passes through here, which keeps the content size equal
// to the shown part. A rectangle at (16, 0) sized 32x48 gives a content size of 32x48; the origin
// only selects the part.
void Sprite::setTextureRect(const Rect& rect) {
    _textureRect = rect;
    setContentSize(rect.size);
}

std::string Sprite::describe() const {
    return Node::describe() + " texture=" + (_texture ? _texture->getKey() : std::string("none"));
}

}  // namespace eng
