// A nine-slice sprite: the corners keep their size, the edges and centre stretch to the preferred size.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"

namespace eng {

class NineSliceSprite : public Node {
public:
    static NineSliceSprite* create();
    static NineSliceSprite* create(const std::string& imageFile);
    static NineSliceSprite* create(const std::string& imageFile, const Rect& rect);
    // capInsets: the centre rectangle of the image (origin and size, in points).
    static NineSliceSprite* create(const std::string& imageFile, const Rect& rect, const Rect& capInsets);
    static NineSliceSprite* createWithSpriteFrameName(const std::string& frameName) { return create(frameName); }

    NineSliceSprite();
    ~NineSliceSprite() override;
    bool initWithFile(const std::string& imageFile, const Rect& rect, const Rect& capInsets);

    void setTexture(Texture2D* texture);  // shows the whole texture
    Texture2D* getTexture() const { return _texture; }
    const Rect& getTextureRect() const { return _textureRect; }
    Size getOriginalSize() const { return _textureRect.size; }

    // The stretched size; the content size follows it.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    // Inset form: distances of the centre rectangle from each edge of the image.
    void setInsetLeft(float v) { _insetLeft = v; }
    void setInsetTop(float v) { _insetTop = v; }
    void setInsetRight(float v) { _insetRight = v; }
    void setInsetBottom(float v) { _insetBottom = v; }
    float getInsetLeft() const { return _insetLeft; }
    float getInsetTop() const { return _insetTop; }
    float getInsetRight() const { return _insetRight; }
    float getInsetBottom() const { return _insetBottom; }
    // Rectangle form of the same insets (origin from the image's top-left, as image editors show it).
    void setCapInsets(const Rect& centre);
    Rect getCapInsets() const;

    std::string describe() const override;

private:
    Texture2D* _texture = nullptr;  // retained
    Rect _textureRect;
    float _insetLeft = 0, _insetTop = 0, _insetRight = 0, _insetBottom = 0;
};

}  // namespace eng
