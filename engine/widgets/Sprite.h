// A textured rectangle: a whole image from the texture cache or a rectangle of it, optionally mirrored.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"

namespace eng {

class Sprite : public Node {
public:
    static Sprite* create();                                             // no texture, zero size
    static Sprite* create(const std::string& imageFile);                 // whole image
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // We pack no sprite sheets: a frame name is the name of its own image file.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& imageFile);
    bool initWithFile(const std::string& imageFile, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    // A new texture shows whole unless a rectangle is given afterwards.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& imageFile);
    Texture2D* getTexture() const { return _texture; }
    // The part of the texture shown, in points; also becomes the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return _textureRect; }

    void setFlipX(bool flip) { _flipX = flip; }
    void setFlipY(bool flip) { _flipY = flip; }
    bool isFlipX() const { return _flipX; }
    bool isFlipY() const { return _flipY; }
    void setFlippedX(bool flip) { _flipX = flip; }
    void setFlippedY(bool flip) { _flipY = flip; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }

    std::string describe() const override;

private:
    Texture2D* _texture = nullptr;  // retained
    Rect _textureRect;
    bool _flipX = false, _flipY = false;
};

}  // namespace eng
