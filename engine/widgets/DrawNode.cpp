// Draw nodes: the list of shapes.
#include "engine/widgets/DrawNode.h"

#include "engine/widgets/WidgetSupport.h"

namespace eng {

namespace {
// Records simple shapes in call order and renders nothing itself. Each draw call appends one entry
// to the list that getShapes exposes, and rectangles are stored as polygons with four corners.
// Entries pile up until clear is called.
constexpr float RECT_OUTLINE_WIDTH = 1;
constexpr Color4F TRANSPARENT{0, 0, 0, 0};
}  // namespace

DrawNode* DrawNode::create() {
    return widgetdetail::createWith<DrawNode>([](DrawNode* d) { return d->init(); });
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    _shapes.push_back({Kind::Dot, {centre}, radius, color, color});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    _shapes.push_back({Kind::Segment, {from, to}, radius, color, color});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& corners, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    _shapes.push_back({Kind::Polygon, corners, borderWidth, fill, border});
}

// The other two corners mix the coordinates of the given ones: (0,0) and (10,5) give (0,0),
// (10,0), (10,5), (0,5). The transparent fill leaves just the border.
void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, TRANSPARENT,
                RECT_OUTLINE_WIDTH, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // A border width of 0 leaves just the fill.
    drawPolygon({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, color, 0, color);
}

}  // namespace eng
