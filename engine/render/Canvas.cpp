// The software frame buffer: span rasterising of transformed quads with nearest sampling.
#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/CanvasSpans.h"

namespace eng {

namespace {

using spans::blendPixel;
using spans::div255;

// Float to pixel index, clamped so a wild transform cannot overflow the conversion.
inline int toIndex(float v) {
    constexpr float LIMIT = 1 << 28;
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(v, -LIMIT, LIMIT));
}

template <bool Additive>
inline void plotAs(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if constexpr (Additive) spans::addPixel(d, r, g, b, a);
    else blendPixel(d, r, g, b, a);
}

// Rotated or sheared images and masks, and masks whose steps are not exact in fixed point:
// texels stepped in floating point, clamped per pixel.
template <bool Additive, bool IsMask, bool PlainTint>
[[gnu::always_inline]] inline void writeTexel(uint8_t* dst, const uint8_t* data, size_t at, Color4B c) {
    if constexpr (IsMask) {
        plotAs<Additive>(dst, c.r, c.g, c.b, div255(data[at] * c.a));
    } else {
        const uint8_t* p = data + at * 4;
        if constexpr (PlainTint) plotAs<Additive>(dst, p[0], p[1], p[2], p[3]);
        else plotAs<Additive>(dst, div255(p[0] * c.r), div255(p[1] * c.g), div255(p[2] * c.b), div255(p[3] * c.a));
    }
}

constexpr float SAFE_RANGE = 1 << 27;  // well inside toIndex's clamp

// Whether every value s + i * ds of the span stays finite and inside SAFE_RANGE (the float
// steps move one way, so a bound on the exact sums with room for rounding holds them all).
inline bool staysSafe(float s, float ds, int count) {
    return std::isfinite(s) && std::isfinite(ds) && std::fabs(s) + std::fabs(ds) * float(count) * 1.01f + 1 < SAFE_RANGE;
}

template <bool Additive, bool IsMask, bool PlainTint>
void sampledSpan(uint8_t* dst, int count, float s, float t, float ds, float dt, const uint8_t* data, int width,
                 int texX0, int texY0, int texX1, int texY1, Color4B c) {
    if (dt == 0 && staysSafe(s, ds, count)) {
        // Unrotated: one texel row for the whole span, and columns that need no guard against
        // wild values. The same float steps as below.
        const int iy = std::clamp(toIndex(std::floor(t)), texY0, texY1 - 1);
        const size_t rowStart = static_cast<size_t>(iy) * width;
        for (int i = 0; i < count; ++i, dst += 4, s += ds) {
            const int ix = std::clamp(static_cast<int>(std::floor(s)), texX0, texX1 - 1);
            writeTexel<Additive, IsMask, PlainTint>(dst, data, rowStart + ix, c);
        }
        return;
    }
    if (staysSafe(s, ds, count) && staysSafe(t, dt, count)) {
        for (int i = 0; i < count; ++i, dst += 4, s += ds, t += dt) {
            const int ix = std::clamp(static_cast<int>(std::floor(s)), texX0, texX1 - 1);
            const int iy = std::clamp(static_cast<int>(std::floor(t)), texY0, texY1 - 1);
            writeTexel<Additive, IsMask, PlainTint>(dst, data, static_cast<size_t>(iy) * width + ix, c);
        }
        return;
    }
    for (int i = 0; i < count; ++i, dst += 4, s += ds, t += dt) {
        int ix = std::clamp(toIndex(std::floor(s)), texX0, texX1 - 1);
        int iy = std::clamp(toIndex(std::floor(t)), texY0, texY1 - 1);
        size_t at = static_cast<size_t>(iy) * width + ix;
        writeTexel<Additive, IsMask, PlainTint>(dst, data, at, c);
    }
}

// The float steps of the plain per-pixel loop, run the way it runs them.
template <bool Additive, bool IsMask, bool PlainTint>
void sampledSpanPlain(uint8_t* dst, int count, float s, float t, float ds, float dt, const uint8_t* data, int width,
                      int texX0, int texY0, int texX1, int texY1, Color4B c) {
    for (int i = 0; i < count; ++i, dst += 4, s += ds, t += dt) {
        int ix = std::clamp(toIndex(std::floor(s)), texX0, texX1 - 1);
        int iy = std::clamp(toIndex(std::floor(t)), texY0, texY1 - 1);
        writeTexel<Additive, IsMask, PlainTint>(dst, data, static_cast<size_t>(iy) * width + ix, c);
    }
}

template <bool Additive>
void sampledSpanOf(bool plain, bool isMask, bool plainTint, uint8_t* dst, int count, float s, float t, float ds,
                   float dt, const uint8_t* data, int width, int texX0, int texY0, int texX1, int texY1, Color4B c) {
    auto run = [&](auto span) { span(dst, count, s, t, ds, dt, data, width, texX0, texY0, texX1, texY1, c); };
    if (plain) {
        if (isMask) run(sampledSpanPlain<Additive, true, false>);
        else if (plainTint) run(sampledSpanPlain<Additive, false, true>);
        else run(sampledSpanPlain<Additive, false, false>);
        return;
    }
    if (isMask) run(sampledSpan<Additive, true, false>);
    else if (plainTint) run(sampledSpan<Additive, false, true>);
    else run(sampledSpan<Additive, false, false>);
}

// Whether the float steps s, s + ds, ... of `count` pixels are all exact, so that they land
// on the columns fixed-point steps in 1/256 give: both multiples of 1/256 and every sum under
// 2^16 (24 bits in all). Fills the fixed-point first value and step.
bool exactSteps(float s, float ds, int count, int64_t& first, int64_t& step) {
    const float f = s * 256.0f, d = ds * 256.0f;  // exact: a power of two
    constexpr float LIMIT = 1 << 24;
    if (!(std::fabs(f) < LIMIT) || !(std::fabs(d) < LIMIT) || f != std::floor(f) || d != std::floor(d)) return false;
    first = static_cast<int64_t>(f);
    step = static_cast<int64_t>(d);
    const int64_t last = first + step * (count - 1);
    return std::max(std::llabs(first), std::llabs(last)) < (int64_t(1) << 24);
}

// Whether every texel of the rectangle is opaque.
bool opaqueTexels(const uint8_t* rgba, int width, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] != 255) return false;
    return true;
}

bool finite(const AffineTransform& t) {
    return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) && std::isfinite(t.tx) &&
           std::isfinite(t.ty);
}

// The pixel offsets t (from a row's start) where lo <= s + t * ds < hi, as [from, to), for one
// axis of the quad. Rows of an unrotated quad give the same s again and again (x) or need no
// division (y), so the last answer is kept for the same s.
class SpanAxis {
public:
    SpanAxis(float lo, float hi, float ds) : _lo(lo), _hi(hi), _ds(ds) {}
    void narrow(float s, int& first, int& last) {
        if (!(s == _s)) solve(s);  // NaN never matches: solved each time
        first = std::max(first, _from);
        last = std::min(last, _to);
    }

private:
    void solve(float s) {
        _s = s;
        _from = std::numeric_limits<int>::min();
        _to = std::numeric_limits<int>::max();
        if (_ds == 0) {
            if (s < _lo || s >= _hi) _to = _from;  // the whole row is outside
            return;
        }
        float a = (_lo - s) / _ds, b = (_hi - s) / _ds;
        if (_ds > 0) {
            _from = toIndex(std::ceil(a));
            _to = toIndex(std::ceil(b));
        } else {
            _from = toIndex(std::floor(b)) + 1;
            _to = toIndex(std::floor(a)) + 1;
        }
    }

    float _lo, _hi, _ds;
    float _s = std::numeric_limits<float>::quiet_NaN();
    int _from = 0, _to = 0;
};

// Maps local quad coordinates to texel coordinates of `region` (texel rows grow downwards,
// local y grows upwards).
AffineTransform localToTexel(const Rect& local, const ImageRegion& region) {
    float sw = region.texels.size.width / local.size.width;
    float sh = region.texels.size.height / local.size.height;
    AffineTransform m;
    m.b = m.c = 0;
    if (region.flipX) {
        m.a = -sw;
        m.tx = region.texels.origin.x + local.getMaxX() * sw;
    } else {
        m.a = sw;
        m.tx = region.texels.origin.x - local.getMinX() * sw;
    }
    if (region.flipY) {
        m.d = sh;
        m.ty = region.texels.origin.y - local.getMinY() * sh;
    } else {
        m.d = -sh;
        m.ty = region.texels.origin.y + local.getMaxY() * sh;
    }
    return m;
}

}  // namespace

struct Canvas::Source {
    enum class Kind { Flat, Image, Mask } kind = Kind::Flat;
    Color4B color;
    const uint8_t* data = nullptr;
    int width = 0, height = 0;  // of the image or mask
    ImageRegion region;
};

PixelBox PixelBox::intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

float pixelScaleOf(const AffineTransform& t) { return std::sqrt(t.a * t.a + t.b * t.b); }

Canvas::Canvas(int width, int height) { resize(width, height); }

void Canvas::resize(int width, int height) {
    _width = std::max(0, width);
    _height = std::max(0, height);
    _clearPending = false;
    _rgba.assign(static_cast<size_t>(_width) * _height * 4, 0);
    for (size_t i = 3; i < _rgba.size(); i += 4) _rgba[i] = 255;
    _clipStack.clear();
    _clip = {0, 0, _width, _height};
}

Color4B Canvas::pixel(int x, int y) const {
    int row = _height - 1 - y;
    if (x < 0 || x >= _width || row < 0 || row >= _height) return {0, 0, 0, 0};
    writeClear();
    const uint8_t* p = &_rgba[(static_cast<size_t>(row) * _width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::clear(Color4B color) {
    if (_rgba.empty()) return;
    _clearPending = true;
    _clearColour = color;
}

void Canvas::writeClear() const {
    if (!_clearPending) return;
    _clearPending = false;
    // Every frame starts with a clear, so it must cost next to nothing: one store per pixel,
    // and nothing read.
    const Color4B color = _clearColour;
    const uint8_t pixel[4] = {color.r, color.g, color.b, color.a};
    if (color.r == color.g && color.g == color.b && color.b == color.a) {
        std::memset(_rgba.data(), color.r, _rgba.size());
        return;
    }
    uint32_t word;
    std::memcpy(&word, pixel, 4);
    uint8_t* at = _rgba.data();
    for (size_t i = 0, pixels = _rgba.size() / 4; i < pixels; ++i) std::memcpy(at + i * 4, &word, 4);
}

void Canvas::pushClip(const Rect& frameRect) {
    _clipStack.push_back(_clip);
    // A pixel is inside when its centre is.
    auto edge = [](float v) { return toIndex(std::ceil(v - 0.5f)); };
    PixelBox box{edge(frameRect.getMinX()), edge(_height - frameRect.getMaxY()), edge(frameRect.getMaxX()),
                 edge(_height - frameRect.getMinY())};
    _clip = _clip.intersect(box);
}

void Canvas::popClip() {
    if (_clipStack.empty()) return;
    _clip = _clipStack.back();
    _clipStack.pop_back();
}

PixelBox Canvas::coveredBox(const Rect& local, const AffineTransform& toFrame) const {
    if (!finite(toFrame)) return {};
    Rect frame = toFrame.apply(local);
    PixelBox box{toIndex(std::floor(frame.getMinX())), toIndex(std::floor(_height - frame.getMaxY())),
                 toIndex(std::ceil(frame.getMaxX())), toIndex(std::ceil(_height - frame.getMinY()))};
    return box.intersect(_clip);
}

void Canvas::fillRect(const Rect& local, const AffineTransform& toFrame, Color4B color) {
    Source s;
    s.kind = Source::Kind::Flat;
    s.color = color;
    rasterize(local, toFrame, s);
}

void Canvas::drawImage(const ImageView& image, const ImageRegion& region, const Rect& local,
                       const AffineTransform& toFrame, Color4B tint) {
    if (image.empty() || region.texels.size.width <= 0 || region.texels.size.height <= 0) return;
    Source s;
    s.kind = Source::Kind::Image;
    s.color = tint;
    s.data = image.rgba;
    s.width = image.width;
    s.height = image.height;
    s.region = region;
    rasterize(local, toFrame, s);
}

void Canvas::drawMask(const MaskView& mask, const Rect& local, const AffineTransform& toFrame, Color4B color) {
    if (mask.empty()) return;
    Source s;
    s.kind = Source::Kind::Mask;
    s.color = color;
    s.data = mask.alpha;
    s.width = mask.width;
    s.height = mask.height;
    s.region.texels = Rect(0, 0, static_cast<float>(mask.width), static_cast<float>(mask.height));
    rasterize(local, toFrame, s);
}

void Canvas::fillPolygon(const std::vector<Vec2>& corners, const AffineTransform& toFrame, Color4B color) {
    if (corners.size() < 3 || color.a == 0 || !finite(toFrame)) return;
    writeClear();
    const bool additive = _blendMode == BlendMode::Additive;
    std::vector<Vec2> pts;
    pts.reserve(corners.size());
    float minY = 1e30f, maxY = -1e30f;
    for (const Vec2& c : corners) {
        Vec2 f = toFrame.apply(c);
        if (!std::isfinite(f.x) || !std::isfinite(f.y)) return;
        // Buffer space, rows downwards; far corners are pulled in so the edge maths stays finite.
        constexpr float FAR = 1 << 24;
        Vec2 b(std::clamp(f.x, -FAR, FAR), std::clamp(_height - f.y, -FAR, FAR));
        minY = std::min(minY, b.y);
        maxY = std::max(maxY, b.y);
        pts.push_back(b);
    }
    int y0 = std::max(_clip.y0, toIndex(std::floor(minY)));
    int y1 = std::min(_clip.y1, toIndex(std::ceil(maxY)));
    std::vector<float> crossings;
    for (int py = y0; py < y1; ++py) {
        const float cy = py + 0.5f;
        crossings.clear();
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 &a = pts[j], &b = pts[i];
            if ((a.y <= cy) == (b.y <= cy)) continue;  // the edge does not cross this row's centre
            crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            int from = std::max(_clip.x0, toIndex(std::ceil(crossings[k] - 0.5f)));
            int to = std::min(_clip.x1, toIndex(std::ceil(crossings[k + 1] - 0.5f)));
            uint8_t* dst = &_rgba[(static_cast<size_t>(py) * _width + std::max(from, 0)) * 4];
            if (from >= to) continue;
            if (_plainSpans) spans::fillPlain(dst, to - from, color, additive);
            else spans::fill(dst, to - from, color, additive);
        }
    }
}

void Canvas::blendCanvas(const Canvas& other, uint8_t opacity) {
    if (other._width != _width || other._height != _height) return;
    writeClear();
    other.writeClear();
    for (size_t i = 0; i < _rgba.size(); i += 4) {
        const uint8_t* s = &other._rgba[i];
        blendPixel(&_rgba[i], s[0], s[1], s[2], div255(s[3] * opacity));
    }
}

void Canvas::rasterize(const Rect& local, const AffineTransform& toFrame, const Source& source) {
    if (!(local.size.width > 0) || !(local.size.height > 0) || source.color.a == 0) return;  // NaN too
    PixelBox box = coveredBox(local, toFrame);
    if (box.empty()) return;

    // Buffer pixel -> local coordinates (the buffer's y runs downwards).
    AffineTransform toBuffer{toFrame.a, -toFrame.b, toFrame.c, -toFrame.d, toFrame.tx, _height - toFrame.ty};
    float det = toBuffer.a * toBuffer.d - toBuffer.b * toBuffer.c;
    if (std::fabs(det) < 1e-12f) return;
    AffineTransform toLocal = toBuffer.inverse();
    AffineTransform toTexel;
    int texX0 = 0, texY0 = 0, texX1 = 0, texY1 = 0;  // readable texels, half-open
    if (source.kind != Source::Kind::Flat) {
        toTexel = localToTexel(local, source.region).concat(toLocal);
        const Rect& t = source.region.texels;
        texX0 = std::clamp(toIndex(std::floor(t.getMinX())), 0, source.width - 1);
        texY0 = std::clamp(toIndex(std::floor(t.getMinY())), 0, source.height - 1);
        texX1 = std::clamp(toIndex(std::ceil(t.getMaxX())), texX0 + 1, source.width);
        texY1 = std::clamp(toIndex(std::ceil(t.getMaxY())), texY0 + 1, source.height);
    }
    const bool additive = _blendMode == BlendMode::Additive;
    const Color4B c = source.color;
    const bool plainTint = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const spans::Ink ink{c, additive};
    const bool isMask = source.kind == Source::Kind::Mask;
    const float ds = toTexel.a, dt = toTexel.b;
    const int64_t fds = static_cast<int64_t>(std::llround(ds * 65536.0));  // 16.16 steps of unrotated images
    SpanAxis acrossX(local.getMinX(), local.getMaxX(), toLocal.a), acrossY(local.getMinY(), local.getMaxY(), toLocal.b);
    if (_clearPending) {
        // A frame's background usually covers it whole with opaque pixels: then the clear
        // below it need not be written at all.
        constexpr long MAX_CHECKED_TEXELS = 4096;  // looking costs less than the clear
        bool covers = box.x0 == 0 && box.y0 == 0 && box.x1 == _width && box.y1 == _height && !additive &&
                      toFrame.b == 0 && toFrame.c == 0;
        if (covers && source.kind == Source::Kind::Flat) covers = c.a == 255;
        else if (covers && source.kind == Source::Kind::Mask) covers = false;
        else if (covers) covers = plainTint && long(texX1 - texX0) * (texY1 - texY0) <= MAX_CHECKED_TEXELS &&
                                  opaqueTexels(source.data, source.width, texX0, texY0, texX1, texY1);
        SpanAxis rowsX = acrossX, rowsY = acrossY;
        for (int py = 0; covers && py < _height; ++py) {
            const Vec2 uv = toLocal.apply(Vec2(0.5f, py + 0.5f));
            int first = 0, last = _width;
            rowsX.narrow(uv.x, first, last);
            rowsY.narrow(uv.y, first, last);
            covers = first == 0 && last == _width;
        }
        if (covers) _clearPending = false;
        else writeClear();
    }

    for (int py = box.y0; py < box.y1; ++py) {
        Vec2 start(box.x0 + 0.5f, py + 0.5f);
        Vec2 uv = toLocal.apply(start);
        int first = 0, last = box.x1 - box.x0;
        acrossX.narrow(uv.x, first, last);
        acrossY.narrow(uv.y, first, last);
        if (first >= last) continue;
        uint8_t* dst = &_rgba[(static_cast<size_t>(py) * _width + box.x0 + first) * 4];
        int count = last - first;

        if (source.kind == Source::Kind::Flat) {
            if (_plainSpans) spans::fillPlain(dst, count, c, additive);
            else spans::fill(dst, count, c, additive);
            continue;
        }
        Vec2 st = toTexel.apply(Vec2(start.x + first, start.y));
        float s = st.x, t = st.y;
        constexpr float FIXED_POINT_RANGE = 1 << 30;  // texel coordinates that fit 16.16 in 64 bits
        if (dt == 0 && !isMask && std::fabs(s) < FIXED_POINT_RANGE && std::fabs(ds * count) < FIXED_POINT_RANGE) {
            // Unrotated images (nearly every tile and sprite): one texel row per pixel row,
            // texel columns stepped in 16.16 fixed point.
            int iy = std::clamp(toIndex(std::floor(t)), texY0, texY1 - 1);
            const uint8_t* row = source.data + static_cast<size_t>(iy) * source.width * 4;
            const spans::Columns columns{static_cast<int64_t>(std::floor(s * 65536.0f)), fds, 16, texX0, texX1 - 1};
            if (_plainSpans) spans::imageRowPlain(dst, count, row, columns, ink);
            else spans::imageRow(dst, count, row, columns, ink);
            continue;
        }
        spans::Columns columns{0, 0, 8, texX0, texX1 - 1};
        if (dt == 0 && isMask && !_plainSpans && exactSteps(s, ds, count, columns.first, columns.step)) {
            // Unrotated text whose float steps are exact: the same columns in fixed point.
            const int iy = std::clamp(toIndex(std::floor(t)), texY0, texY1 - 1);
            spans::maskRow(dst, count, source.data + static_cast<size_t>(iy) * source.width, columns, ink);
            continue;
        }
        if (additive)
            sampledSpanOf<true>(_plainSpans, isMask, plainTint, dst, count, s, t, ds, dt, source.data, source.width,
                                texX0, texY0, texX1, texY1, c);
        else
            sampledSpanOf<false>(_plainSpans, isMask, plainTint, dst, count, s, t, ds, dt, source.data, source.width,
                                 texX0, texY0, texX1, texY1, c);
    }
}

}  // namespace eng
