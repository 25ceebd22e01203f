// A node holding simple shapes (dots, segments, rectangles, polygons) for the renderer to draw.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace eng {

class DrawNode : public Node {
public:
    enum class Kind { Dot, Segment, Polygon };
    struct Shape {
        Kind kind;
        std::vector<Vec2> points;  // dot: centre; segment: two ends; polygon: the corners
        float radius = 0;          // dot radius, half the segment width, border width of a polygon
        Color4F fill;
        Color4F border;
    };

    static DrawNode* create();
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawPolygon(const std::vector<Vec2>& corners, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);  // outline
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void clear() { _shapes.clear(); }
    const std::vector<Shape>& getShapes() const { return _shapes; }

private:
    std::vector<Shape> _shapes;
};

}  // namespace eng
