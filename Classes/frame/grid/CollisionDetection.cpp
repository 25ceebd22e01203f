// CollisionDetection: tile, rectangle, segment and map-border hit tests.
#include "frame/grid/CollisionDetection.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "frame/kit/Check.h"
#include "frame/util/ZelbarUtilities.h"

namespace {

// Answers where a point lies relative to tiles, rectangles and map regions, keeping nothing
// between calls. Tile hits go through hitTileMain, which tries a tile's bounding box and then asks
// marginHit about the strip outside the board. The segment tests build on each other: orientation
// gives the turn of three points, doIntersect compares four such turns, and doesLineIntersectRect
// applies that to a rectangle's edges. For maps, getBorderTouched yields the kind of side that
// getNearestWorldTilesToPointOnBorder takes.
constexpr float kOuterRadiusFactor = 1.1f;

bool within(float v, float low, float high) { return v >= low && v <= high; }

// Which edge margins a tile at (x, y) has, by its place in the grid.
struct GridEdges {
    bool firstX, lastX, firstY, lastY;
};

// The margin test of one tile: the side strips first, then the corner squares.
// Answers 0 for no hit, 1 for a side strip (info becomes INNER), 2 for a corner square.
int marginHit(const eng::Vec2& p, const eng::Rect& b, float m, const GridEdges& e) {
    // The ranges are inclusive, so zones share their boundary lines. With a box from 0 to 100 and
    // m = 10, the point (-5, 0) is level with the tile and also in the strip below it; testing
    // sides before corners makes it a side hit, while (-5, -5) can only be a corner.
    const bool levelY = within(p.y, b.getMinY(), b.getMaxY());
    const bool levelX = within(p.x, b.getMinX(), b.getMaxX());
    const bool leftStrip = within(p.x, b.getMinX() - m, b.getMinX());
    const bool rightStrip = within(p.x, b.getMaxX(), b.getMaxX() + m);
    const bool belowStrip = within(p.y, b.getMinY() - m, b.getMinY());
    const bool aboveStrip = within(p.y, b.getMaxY(), b.getMaxY() + m);
    if (e.firstX && levelY && leftStrip) return 1;
    if (e.lastX && levelY && rightStrip) return 1;
    if (e.firstY && levelX && belowStrip) return 1;
    if (e.lastY && levelX && aboveStrip) return 1;
    if (e.firstX && e.firstY && leftStrip && belowStrip) return 2;
    if (e.lastX && e.firstY && rightStrip && belowStrip) return 2;
    if (e.firstX && e.lastY && leftStrip && aboveStrip) return 2;
    if (e.lastX && e.lastY && rightStrip && aboveStrip) return 2;
    return 0;
}

// The node's position is taken as the area's lowest corner; a null tile or one without a node gets
// the default position.
eng::Rect mapTileArea(ZelbarTile* tile) {
    eng::Node* node = tile ? tile->getNode() : nullptr;
    eng::Vec2 origin = node ? node->getPosition() : eng::Vec2();
    return eng::Rect(origin, ZelbarUtilities::getWorldTileSize());
}

}  // namespace

ZelbarTile* CollisionDetection::hitTile(const eng::Vec2& point, const Grid& grid, float edgeMargin) {
    int info = INNER;
    return hitTileMain(point, grid, 0, info, edgeMargin);
}

ZelbarTile* CollisionDetection::hitTile(const eng::Vec2& point, const Grid& grid, float innerRadius, int& info,
                                        float edgeMargin) {
    return hitTileMain(point, grid, innerRadius, info, edgeMargin);
}

ZelbarTile* CollisionDetection::hitTileMain(const eng::Vec2& point, const Grid& grid, float innerRadius, int& info,
                                            float edgeMargin) {
    const int columns = int(grid.size());
    for (int x = 0; x < columns; ++x) {
        const int rows = int(grid[x].size());
        for (int y = 0; y < rows; ++y) {
            ZelbarTile* tile = grid[x][y];
            eng::Node* node = tile ? tile->getNode() : nullptr;
            if (!node) continue;
            const eng::Rect box = node->getBoundingBox();
            if (box.containsPoint(point)) {
                // Both radii are multiples of half the tile's width. For a tile 100 wide at the
                // origin and innerRadius 0.8 the limits are 40 and 55 from (50, 50): (80, 50) is
                // INNER at 30, (95, 50) is OUTER at 45 and (95, 95) is CORNER at about 64.
                if (innerRadius > 0) {
                    if (isContainedWithinRadius(point, box, innerRadius)) info = INNER;
                    else info = isContainedWithinRadius(point, box, kOuterRadiusFactor) ? OUTER : CORNER;
                }
                return tile;
            }
            if (edgeMargin > 0) {
                // A tile away from the outer edge has four false flags and gets 0, so margins
                // never reach in between tiles.
                int hit = marginHit(point, box, edgeMargin, {x == 0, x == columns - 1, y == 0, y == rows - 1});
                if (hit == 1) info = INNER;
                if (hit != 0) return tile;
            }
        }
    }
    return nullptr;
}

bool CollisionDetection::isContainedWithinRadius(const eng::Vec2& point, const eng::Rect& rect, float factor) {
    const float h = rect.size.width / 2;
    return point.distance(eng::Vec2(rect.origin.x + h, rect.origin.y + h)) <= h * factor;
}

bool CollisionDetection::isContained(const eng::Vec2& point, const eng::Node* node) {
    return node && node->getBoundingBox().containsPoint(point);
}

bool CollisionDetection::isContained(const eng::Vec2& point, const eng::Rect& rect) {
    return rect.containsPoint(point);
}

// The sign gives the turn: (0, 0), (10, 0), (10, 10) yields -100, hence 2. Truncation makes nearly
// straight triples, with a cross product of 0.6 or -0.6, count as collinear.
int CollisionDetection::orientation(const eng::Vec2& p, const eng::Vec2& q, const eng::Vec2& r) {
    const float cross = (q.y - p.y) * (r.x - q.x) - (q.x - p.x) * (r.y - q.y);
    const int truncated = int(cross);
    if (truncated == 0) return 0;
    return truncated > 0 ? 1 : 2;
}

// Proves that q is on the segment only for collinear points, so doIntersect asks for orientation 0
// first.
bool CollisionDetection::onSegment(const eng::Vec2& p, const eng::Vec2& q, const eng::Vec2& r) {
    return q.x <= std::max(p.x, r.x) && q.x >= std::min(p.x, r.x) && q.y <= std::max(p.y, r.y) &&
           q.y >= std::min(p.y, r.y);
}

bool CollisionDetection::doIntersect(const eng::Vec2& p1, const eng::Vec2& q1, const eng::Vec2& p2,
                                     const eng::Vec2& q2) {
    const int o1 = orientation(p1, q1, p2);
    const int o2 = orientation(p1, q1, q2);
    const int o3 = orientation(p2, q2, p1);
    const int o4 = orientation(p2, q2, q1);
    if (o1 != o2 && o3 != o4) return true;
    // Segments on one line give four zeros and fail the test above, so an overlap shows only as an
    // end lying on the other segment: (0, 0)-(10, 0) meets (5, 0)-(15, 0) but not (20, 0)-(30, 0).
    if (o1 == 0 && onSegment(p1, p2, q1)) return true;
    if (o2 == 0 && onSegment(p1, q2, q1)) return true;
    if (o3 == 0 && onSegment(p2, p1, q2)) return true;
    if (o4 == 0 && onSegment(p2, q1, q2)) return true;
    return false;
}

bool CollisionDetection::doesLineIntersectRect(const eng::Vec2& a, const eng::Vec2& b, const eng::Rect& rect) {
    const eng::Vec2 lowerLeft(rect.getMinX(), rect.getMinY()), upperLeft(rect.getMinX(), rect.getMaxY());
    const eng::Vec2 lowerRight(rect.getMaxX(), rect.getMinY()), upperRight(rect.getMaxX(), rect.getMaxY());
    // A segment wholly inside crosses no edge, so its ends are tested too.
    return doIntersect(a, b, lowerLeft, upperLeft) || doIntersect(a, b, lowerRight, upperRight) ||
           doIntersect(a, b, upperLeft, upperRight) || doIntersect(a, b, lowerLeft, lowerRight) ||
           rect.containsPoint(a) || rect.containsPoint(b);
}

ZelbarEnums::directions CollisionDetection::getBorderTouched(const eng::Vec2& point, const Grid& grid) {
    // The region's extent comes from the first and last tiles alone, so they must sit at its
    // lowest and highest corners.
    GF_CHECK_RETURN_VALUE(!grid.empty() && !grid.front().empty() && grid.front().front() && grid.back().back() &&
                              grid.front().front()->getNode() && grid.back().back()->getNode(),
                          "getBorderTouched needs a grid of tiles with nodes", ZelbarEnums::NO_DIRECTION);
    const eng::Rect first = grid.front().front()->getNode()->getBoundingBox();
    const eng::Rect last = grid.back().back()->getNode()->getBoundingBox();
    const float minX = first.getMinX(), minY = first.getMinY(), maxX = last.getMaxX(), maxY = last.getMaxY();
    const float x = point.x, y = point.y;
    const bool left = x < minX, right = x > maxX, below = y < minY, above = y > maxY;
    // Must precede the single sides, or a point beyond a corner would be reported as LEFT or
    // RIGHT.
    if ((left || right) && (below || above)) return ZelbarEnums::NO_DIRECTION;
    if (left) return ZelbarEnums::LEFT;
    if (right) return ZelbarEnums::RIGHT;
    if (below) return ZelbarEnums::DOWN;
    if (above) return ZelbarEnums::UP;
    eng::printOut("ERROR: CANNOT FIND BORDER\n");
    return ZelbarEnums::NO_DIRECTION;
}

std::vector<ZelbarTile*> CollisionDetection::getNearestWorldTilesToPointOnBorder(ZelbarEnums::directions side,
                                                                                const eng::Vec2& point, int count,
                                                                                const Grid& grid) {
    std::vector<ZelbarTile*> result;
    GF_CHECK_RETURN_VALUE(!grid.empty() && !grid.front().empty(), "ERROR: CANNOT FIND APPROPRIATE TILE!", result);
    // The border line: a row (up/down, running along x) or a column (left/right, along y).
    std::vector<ZelbarTile*> line;
    // Every side but LEFT and RIGHT is handled as a row, and all of those but UP use the first
    // one, so NO_DIRECTION acts like DOWN.
    const bool alongRow = side != ZelbarEnums::LEFT && side != ZelbarEnums::RIGHT;
    if (alongRow) {
        const std::vector<ZelbarTile*>& row = side == ZelbarEnums::UP ? grid.back() : grid.front();
        line = row;
    } else {
        const size_t column = side == ZelbarEnums::RIGHT ? grid.front().size() - 1 : 0;
        for (const auto& row : grid) line.push_back(row[column]);
    }
    int level = -1;
    for (int i = 0; i < int(line.size()) && level < 0; ++i) {
        const eng::Rect area = mapTileArea(line[i]);
        const bool hit = alongRow ? within(point.x, area.getMinX(), area.getMaxX())
                                  : within(point.y, area.getMinY(), area.getMaxY());
        if (hit) level = i;
    }
    GF_CHECK_RETURN_VALUE(level >= 0, "ERROR: CANNOT FIND APPROPRIATE TILE!", result);
    // Each loop below adds the level tile again. With six tiles, level 3 and count 2 the indices
    // are 3, 3, 4, 3, 2, so callers must expect repeats.
    result.push_back(line[level]);
    for (int i = level; i < level + count && i < int(line.size()); ++i) result.push_back(line[i]);
    for (int i = level; i > level - count && i >= 0; --i) result.push_back(line[i]);
    return result;
}
