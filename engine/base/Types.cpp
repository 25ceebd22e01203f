// Constants of the value types and the rectangle and affine-transform arithmetic.
#include "engine/base/Types.h"

#include <algorithm>

namespace eng {

// Defines the shared constants of the value types and the arithmetic behind bounding boxes and
// coordinate conversion. Rectangle union and rectangle mapping both reduce their input to minimum
// and maximum edges and rebuild a rectangle from those. concat() chains two transforms and
// inverse() undoes one; neither changes its operands.
const Vec2 Vec2::ZERO{0, 0};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
const Size Size::ZERO{0, 0};
const Rect Rect::ZERO{0, 0, 0, 0};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::MAGENTA{255, 0, 255};
const Color3B Color3B::GRAY{166, 166, 166};

const AffineTransform AffineTransform::IDENTITY{};

Rect Rect::unionWithRect(const Rect& r) const {
    // An empty rectangle adds nothing, so a union can start from Rect::ZERO.
    if (size.width <= 0 && size.height <= 0) return r;
    // Empty means neither width nor height. Rect(20, 5, 0, 10) still counts, and joined to Rect(0,
    // 0, 10, 10) it gives Rect(0, 0, 20, 15).
    if (r.size.width <= 0 && r.size.height <= 0) return *this;
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are mapped because a rotation can make any of them the extreme one. A
    // quarter turn (a=0, b=1, c=-1, d=0) takes Rect(0, 0, 2, 1) to Rect(-1, 0, 1, 2).
    Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const {
    // Result(p) = this(o(p)).
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The translation of `o` passes through this transform's linear part: scale 2 after a shift of
    // 5 gives tx = 10, the reverse order 5.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A node scaled to zero has no inverse; identity keeps conversions finite.
    if (det == 0) return IDENTITY;
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Scale 2 with tx = 10 has det 4 and inverts to a = 0.5, tx = -5, so 3 maps to 16 and back to
    // 3.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

}  // namespace eng
