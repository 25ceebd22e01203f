// Layers filled with one colour, or with a two-colour gradient along a direction.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class LayerColor : public Layer {
public:
    static LayerColor* create();                                       // transparent black, screen-sized
    static LayerColor* create(const Color4B& color);                   // screen-sized
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    // The fill colour and its opacity, as one value.
    Color4B getFillColor() const { return Color4B(getColor(), getOpacity()); }
    void changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
    void changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }
    Node* copyAlone() const override;
};

class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& direction);
    bool initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction);

    void setStartColor(const Color3B& c) { _start.r = c.r; _start.g = c.g; _start.b = c.b; }
    void setEndColor(const Color3B& c) { _end.r = c.r; _end.g = c.g; _end.b = c.b; }
    void setStartOpacity(uint8_t o) { _start.a = o; }
    void setEndOpacity(uint8_t o) { _end.a = o; }
    const Color4B& getStartColor() const { return _start; }
    const Color4B& getEndColor() const { return _end; }
    // The direction the gradient runs in, from the start colour to the end colour (down by default).
    void setVector(const Vec2& direction) { _vector = direction; }
    const Vec2& getVector() const { return _vector; }
    Node* copyAlone() const override;

private:
    Color4B _start, _end;
    Vec2 _vector{0, -1};
};

}  // namespace eng
