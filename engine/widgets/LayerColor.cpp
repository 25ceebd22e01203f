// Colour and gradient layers: their size defaults to the design resolution.
#include "engine/widgets/LayerColor.h"

#include <typeinfo>

#include "engine/director/Director.h"
#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

// Builds layers whose fill is the node's own colour and opacity, so there is no separate fill
// field to keep in step. Creation ends in initWithColor for both classes; a gradient first stores
// its two end colours and direction, then gives the base an opaque start colour.
LayerColor* LayerColor::create() {
    return createWith<LayerColor>([](LayerColor* l) { return l->init(); });
}
LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}
LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createWith<LayerColor>([&](LayerColor* l) { return l->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    Layer::init();
    // The colour is split over two node properties: (255, 0, 0, 128) becomes colour (255, 0, 0)
    // and opacity 128, which getFillColor joins again.
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

Node* LayerColor::copyAlone() const {
    // An exact type check: a subclass without its own override gets null rather than a copy
    // stripped to a plain colour layer.
    if (typeid(*this) != typeid(LayerColor)) return nullptr;
    LayerColor* copy = create();
    if (copy) copy->copyLayerFrom(*this);
    return copy;
}

Node* LayerGradient::copyAlone() const {
    if (typeid(*this) != typeid(LayerGradient)) return nullptr;
    // The gradient's own fields go in through create; copyLayerFrom then handles the layer part.
    LayerGradient* copy = create(_start, _end, _vector);
    if (copy) copy->copyLayerFrom(*this);
    return copy;
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}
LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    return createWith<LayerGradient>([&](LayerGradient* l) { return l->initWithColors(start, end, direction); });
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end, const Vec2& direction) {
    _start = start;
    _end = end;
    _vector = direction;
    Size win = Director::getInstance()->getWinSize();
    // The start colour's alpha stays in _start, while the layer's opacity begins at 255.
    return initWithColor(Color4B(start.r, start.g, start.b, 255), win.width, win.height);
}

}  // namespace eng
