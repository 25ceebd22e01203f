// Geometric hit tests that turn touches into game objects: tiles (with a margin beyond the
// board's outer edge), items, rectangles, segments and the borders of a map region.
// All points are in one common space; callers convert touches to screen points first.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/grid/ZelbarTile.h"

class CollisionDetection {
public:
    using Grid = ZelbarTileGrid;

    // The quality of a tile hit, written by the full hit test.
    enum HitInfo {
        INNER = 0,   // within the inner circle, or in the margin beside the board
        OUTER = 1,   // outside the inner circle but within 1.1 half-widths of the centre
        CORNER = 2   // in a corner of the tile beyond that
    };

    static ZelbarTile* hitTile(const eng::Vec2& point, const Grid& grid, float edgeMargin);
    static ZelbarTile* hitTile(const eng::Vec2& point, const Grid& grid, float innerRadius, int& info,
                               float edgeMargin);
    // Tiles are tried x from 0, then y from 0; bounds are inclusive, so a point on a shared
    // edge goes to the tile visited first. innerRadius <= 0 leaves info untouched for hits
    // inside a tile; the corner margins leave it as the caller set it.
    static ZelbarTile* hitTileMain(const eng::Vec2& point, const Grid& grid, float innerRadius, int& info,
                                   float edgeMargin);

    // The rectangle is taken as a square of half-width h = width / 2.
    static bool isContainedWithinRadius(const eng::Vec2& point, const eng::Rect& rect, float factor);
    static bool isContained(const eng::Vec2& point, const eng::Node* node);
    static bool isContained(const eng::Vec2& point, const eng::Rect& rect);

    // The first object in list order whose display node is visible and contains the point;
    // its index goes to `index` (-1 and null when none).
    template <class T>
    static T* hitObject(const eng::Vec2& point, const std::vector<T*>& objects, int& index);

    // 0 collinear (|cross| < 1 after truncation), 1 clockwise, 2 counter-clockwise.
    static int orientation(const eng::Vec2& p, const eng::Vec2& q, const eng::Vec2& r);
    // q lies within the bounding box of p and r.
    static bool onSegment(const eng::Vec2& p, const eng::Vec2& q, const eng::Vec2& r);
    static bool doIntersect(const eng::Vec2& p1, const eng::Vec2& q1, const eng::Vec2& p2, const eng::Vec2& q2);
    // The segment a-b crosses an edge of the rectangle or has an end inside it.
    static bool doesLineIntersectRect(const eng::Vec2& a, const eng::Vec2& b, const eng::Rect& rect);

    // Which side of a map region the point lies beyond; NO_DIRECTION beyond a corner, and
    // with the line "ERROR: CANNOT FIND BORDER" for a point inside.
    static ZelbarEnums::directions getBorderTouched(const eng::Vec2& point, const Grid& grid);
    // The border tiles nearest to a point beyond `side`: the level tile, then up to `count`
    // tiles from it upward along the border, then up to `count` downward (both from the level
    // tile itself). Empty, with a failed check, when no border tile is level with the point.
    static std::vector<ZelbarTile*> getNearestWorldTilesToPointOnBorder(ZelbarEnums::directions side,
                                                                       const eng::Vec2& point, int count,
                                                                       const Grid& grid);
};

template <class T>
T* CollisionDetection::hitObject(const eng::Vec2& point, const std::vector<T*>& objects, int& index) {
    for (size_t i = 0; i < objects.size(); ++i) {
        eng::Node* node = objects[i] ? objects[i]->getNode() : nullptr;
        if (node && node->isVisible() && node->getBoundingBox().containsPoint(point)) {
            index = int(i);
            return objects[i];
        }
    }
    index = -1;
    return nullptr;
}
