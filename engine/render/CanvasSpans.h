// The canvas's span writers: one row of pixels from a flat colour, a texel row of an image or a
// row of a coverage mask, each writing exactly what the per-pixel formulas below would.
// Internal to the canvas (and its tests).
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/base/Types.h"

namespace eng::spans {

// x / 255 rounded, exact for every product of two bytes.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Normal "over" blending of one pixel.
inline void blendPixel(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = static_cast<uint8_t>(r);
        d[1] = static_cast<uint8_t>(g);
        d[2] = static_cast<uint8_t>(b);
        d[3] = 255;
        return;
    }
    uint32_t keep = 255 - a;
    d[0] = static_cast<uint8_t>(div255(r * a + d[0] * keep));
    d[1] = static_cast<uint8_t>(div255(g * a + d[1] * keep));
    d[2] = static_cast<uint8_t>(div255(b * a + d[2] * keep));
    d[3] = static_cast<uint8_t>(a + div255(d[3] * keep));
}

// Additive blending (glows, sparks): the source, weighted by its alpha, is added and saturates.
inline void addPixel(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, d[0] + div255(r * a)));
    d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, d[1] + div255(g * a)));
    d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, d[2] + div255(b * a)));
    d[3] = static_cast<uint8_t>(std::min<uint32_t>(255, d[3] + a));
}

inline void plot(uint8_t* d, Color4B c, bool additive) {
    if (additive) addPixel(d, c.r, c.g, c.b, c.a);
    else blendPixel(d, c.r, c.g, c.b, c.a);
}

// A texel multiplied by a tint.
inline Color4B tinted(const uint8_t* p, Color4B tint) {
    return {static_cast<uint8_t>(div255(p[0] * tint.r)), static_cast<uint8_t>(div255(p[1] * tint.g)),
            static_cast<uint8_t>(div255(p[2] * tint.b)), static_cast<uint8_t>(div255(p[3] * tint.a))};
}

// Texel columns stepped in fixed point across a span: pixel i reads column
// (first + i * step) >> shift (a floor), clamped to [lo, hi].
struct Columns {
    int64_t first = 0, step = 0;
    int shift = 16;
    int lo = 0, hi = 0;
    int at(int i) const { return static_cast<int>(std::clamp<int64_t>((first + step * i) >> shift, lo, hi)); }
};

// What a span reads and how it writes.
struct Ink {
    Color4B color;          // the flat colour, the tint of an image, the colour of a mask
    bool additive = false;  // added light instead of "over"
};

// `count` pixels of one colour.
void fill(uint8_t* dst, int count, Color4B color, bool additive);
// `count` pixels from one texel row of an RGBA image.
void imageRow(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink);
// `count` pixels from one row of a coverage mask, in the ink's colour.
void maskRow(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink);

// The same, pixel by pixel through the formulas above: the reference the writers are held to.
void fillPlain(uint8_t* dst, int count, Color4B color, bool additive);
void imageRowPlain(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink);
void maskRowPlain(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink);

}  // namespace eng::spans
