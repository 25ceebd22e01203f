// The span writers: texel columns split into the clamped ends (drawn as fills) and the part read
// in order; opaque pixels stored whole, four pixels blended at a time where SSE2 is there.
#include "engine/render/CanvasSpans.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::spans {

namespace {

constexpr Color4B WHITE{255, 255, 255, 255};

// Which pixels of a span read a clamped column: the first `before` read `edgeBefore`, the next
// `inside` read their own column unclamped, the rest read `edgeAfter`.
struct Runs {
    int before = 0, inside = 0;
    int edgeBefore = 0, edgeAfter = 0;
};

// How many of the values first + i * step (i < count, step > 0) lie below `bound`.
int countBelow(int64_t first, int64_t step, int64_t bound, int count) {
    if (first >= bound) return 0;
    return static_cast<int>(std::min<int64_t>((bound - first + step - 1) / step, count));
}

// How many of the values first + i * step (i < count, step < 0) lie at or above `bound`.
int countAtOrAbove(int64_t first, int64_t step, int64_t bound, int count) {
    if (first < bound) return 0;
    return static_cast<int>(std::min<int64_t>((first - bound) / -step + 1, count));
}

Runs splitColumns(int count, const Columns& c) {
    Runs r;
    if (c.step == 0) {
        r.before = count;
        r.edgeBefore = c.at(0);
        return r;
    }
    // The columns move one way across the span, so its two ends say whether any is clamped
    // (most spans: no division needed).
    const int64_t firstColumn = c.first >> c.shift, lastColumn = (c.first + c.step * (count - 1)) >> c.shift;
    if (std::min(firstColumn, lastColumn) >= c.lo && std::max(firstColumn, lastColumn) <= c.hi) {
        r.inside = count;
        return r;
    }
    // A column is read unclamped when low <= value < high.
    const int64_t low = static_cast<int64_t>(c.lo) << c.shift, high = (static_cast<int64_t>(c.hi) + 1) << c.shift;
    if (c.step > 0) {
        r.before = countBelow(c.first, c.step, low, count);
        r.inside = countBelow(c.first, c.step, high, count) - r.before;
        r.edgeBefore = c.lo;
        r.edgeAfter = c.hi;
    } else {
        r.before = countAtOrAbove(c.first, c.step, high, count);
        r.inside = countAtOrAbove(c.first, c.step, low, count) - r.before;
        r.edgeBefore = c.hi;
        r.edgeAfter = c.lo;
    }
    return r;
}

void fillOpaque(uint8_t* dst, int count, Color4B c) {
    const uint8_t bytes[4] = {c.r, c.g, c.b, 255};
    uint32_t word;
    std::memcpy(&word, bytes, 4);
    for (int i = 0; i < count; ++i, dst += 4) std::memcpy(dst, &word, 4);
}

#if defined(__SSE2__)

// Two pixels' channels in 16-bit lanes: x * keep + add, divided by 255 as div255 does (every
// lane stays under 65536: x * keep + add <= 255 * 255 + 128).
inline __m128i mulAddDiv255(__m128i x, __m128i keep, __m128i add) {
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(x, keep), add);
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
}

// Four pixels "over" the destination, each with its own colour and alpha in 16-bit lanes
// (colours with their alpha lane zeroed, alphas repeated over a pixel's four lanes):
// blendPixel's formula, which gives the same bytes at alpha 0 and 255 too.
inline void over4(uint8_t* dst, __m128i colourLo, __m128i colourHi, __m128i alphaLo, __m128i alphaHi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i lo = _mm_unpacklo_epi8(d, zero), hi = _mm_unpackhi_epi8(d, zero);
    lo = mulAddDiv255(lo, _mm_sub_epi16(ones, alphaLo), _mm_add_epi16(_mm_mullo_epi16(colourLo, alphaLo), half));
    hi = mulAddDiv255(hi, _mm_sub_epi16(ones, alphaHi), _mm_add_epi16(_mm_mullo_epi16(colourHi, alphaHi), half));
    lo = _mm_add_epi16(lo, _mm_and_si128(alphaLo, alphaLane));
    hi = _mm_add_epi16(hi, _mm_and_si128(alphaHi, alphaLane));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_packus_epi16(lo, hi));
}

// Four texels (RGBA bytes) over the destination: stored whole when all are opaque, skipped when
// all are clear.
inline void texels4(uint8_t* dst, __m128i t) {
    const __m128i zero = _mm_setzero_si128();
    const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi8(t, _mm_set1_epi8(-1))) & 0x8888;
    if (opaque == 0x8888) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), t);
        return;
    }
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(t, zero)) & 0x8888) == 0x8888) return;
    const __m128i rgb = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i lo = _mm_unpacklo_epi8(t, zero), hi = _mm_unpackhi_epi8(t, zero);
    const __m128i alphaLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF);
    const __m128i alphaHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF);
    over4(dst, _mm_and_si128(lo, rgb), _mm_and_si128(hi, rgb), alphaLo, alphaHi);
}

// A translucent colour over the span, four pixels a step.
void blendFlat(uint8_t* dst, int count, Color4B c) {
    const int16_t a = c.a;
    const __m128i colour = _mm_setr_epi16(c.r, c.g, c.b, 0, c.r, c.g, c.b, 0);
    const __m128i alpha = _mm_set1_epi16(a);
    int i = 0;
    for (; i + 4 <= count; i += 4, dst += 16) over4(dst, colour, colour, alpha, alpha);
    for (; i < count; ++i, dst += 4) blendPixel(dst, c.r, c.g, c.b, c.a);
}

// A mask's coverage values, read in order, over the span in one colour.
void maskOver(uint8_t* dst, int count, const uint8_t* coverage, Color4B c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_setr_epi16(c.r, c.g, c.b, 0, c.r, c.g, c.b, 0);
    const __m128i maskAlpha = _mm_set1_epi16(c.a), half = _mm_set1_epi16(128);
    int i = 0;
    for (; i + 4 <= count; i += 4, dst += 16, coverage += 4) {
        uint32_t four;
        std::memcpy(&four, coverage, 4);
        if (four == 0) continue;  // the empty space around letters
        // alpha = div255(coverage * colour alpha), then each repeated over its pixel's lanes
        const __m128i m = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(m, maskAlpha), half);
        const __m128i a = _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
        const __m128i pairs = _mm_unpacklo_epi16(a, a);
        over4(dst, colour, colour, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
    }
    for (; i < count; ++i, dst += 4, ++coverage) blendPixel(dst, c.r, c.g, c.b, div255(*coverage * c.a));
}

#else

void blendFlat(uint8_t* dst, int count, Color4B c) {
    for (int i = 0; i < count; ++i, dst += 4) blendPixel(dst, c.r, c.g, c.b, c.a);
}

void maskOver(uint8_t* dst, int count, const uint8_t* coverage, Color4B c) {
    for (int i = 0; i < count; ++i, dst += 4, ++coverage) blendPixel(dst, c.r, c.g, c.b, div255(*coverage * c.a));
}

#endif

inline void texelOver(uint8_t* dst, const uint8_t* p) {
    if (p[3] == 255) std::memcpy(dst, p, 4);  // an opaque texel replaces the pixel whole
    else blendPixel(dst, p[0], p[1], p[2], p[3]);
}

// Untinted texels over the span, columns (value + i * step) >> shift, none needing a clamp.
void copyTexels(uint8_t* dst, int count, const uint8_t* row, int64_t value, int64_t step, int shift) {
    int i = 0;
#if defined(__SSE2__)
    if (step == (int64_t(1) << shift)) {  // a texel a pixel: the texels lie in order
        const uint8_t* src = row + (value >> shift) * 4;
        for (; i + 4 <= count; i += 4, dst += 16, src += 16)
            texels4(dst, _mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
        for (; i < count; ++i, dst += 4, src += 4) texelOver(dst, src);
        return;
    }
    for (; i + 4 <= count; i += 4, dst += 16) {
        uint32_t four[4];
        for (int k = 0; k < 4; ++k, value += step) std::memcpy(&four[k], row + (value >> shift) * 4, 4);
        texels4(dst, _mm_loadu_si128(reinterpret_cast<const __m128i*>(four)));
    }
#endif
    for (; i < count; ++i, dst += 4, value += step) texelOver(dst, row + (value >> shift) * 4);
}

Color4B texelColour(const uint8_t* p, Color4B tint) {
    if (tint == WHITE) return {p[0], p[1], p[2], p[3]};
    return tinted(p, tint);
}

}  // namespace

void fill(uint8_t* dst, int count, Color4B c, bool additive) {
    if (c.a == 0) return;
    if (additive) {
        for (int i = 0; i < count; ++i, dst += 4) addPixel(dst, c.r, c.g, c.b, c.a);
    } else if (c.a == 255) {
        fillOpaque(dst, count, c);
    } else {
        blendFlat(dst, count, c);
    }
}

void imageRow(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink) {
    const Runs runs = splitColumns(count, columns);
    if (runs.before > 0) fill(dst, runs.before, texelColour(row + runs.edgeBefore * 4, ink.color), ink.additive);
    uint8_t* at = dst + runs.before * 4;
    int64_t value = columns.first + columns.step * runs.before;
    if (!ink.additive && ink.color == WHITE) {
        copyTexels(at, runs.inside, row, value, columns.step, columns.shift);
    } else {
        for (int i = 0; i < runs.inside; ++i, at += 4, value += columns.step)
            plot(at, texelColour(row + (value >> columns.shift) * 4, ink.color), ink.additive);
    }
    const int after = count - runs.before - runs.inside;
    if (after > 0)
        fill(dst + (count - after) * 4, after, texelColour(row + runs.edgeAfter * 4, ink.color), ink.additive);
}

void maskRow(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink) {
    const Color4B c = ink.color;
    auto inkAt = [&](int column) { return Color4B(c.r, c.g, c.b, static_cast<uint8_t>(div255(row[column] * c.a))); };
    const Runs runs = splitColumns(count, columns);
    if (runs.before > 0) fill(dst, runs.before, inkAt(runs.edgeBefore), ink.additive);
    uint8_t* at = dst + runs.before * 4;
    int64_t value = columns.first + columns.step * runs.before;
    if (!ink.additive && columns.step == (int64_t(1) << columns.shift)) {
        maskOver(at, runs.inside, row + (value >> columns.shift), c);
    } else {
        for (int i = 0; i < runs.inside; ++i, at += 4, value += columns.step)
            plot(at, inkAt(static_cast<int>(value >> columns.shift)), ink.additive);
    }
    const int after = count - runs.before - runs.inside;
    if (after > 0) fill(dst + (count - after) * 4, after, inkAt(runs.edgeAfter), ink.additive);
}

void fillPlain(uint8_t* dst, int count, Color4B color, bool additive) {
    for (int i = 0; i < count; ++i, dst += 4) plot(dst, color, additive);
}

void imageRowPlain(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink) {
    const bool plainTint = ink.color == WHITE;
    for (int i = 0; i < count; ++i, dst += 4) {
        const uint8_t* p = row + columns.at(i) * 4;
        plot(dst, plainTint ? Color4B(p[0], p[1], p[2], p[3]) : tinted(p, ink.color), ink.additive);
    }
}

void maskRowPlain(uint8_t* dst, int count, const uint8_t* row, const Columns& columns, const Ink& ink) {
    const Color4B c = ink.color;
    for (int i = 0; i < count; ++i, dst += 4)
        plot(dst, Color4B(c.r, c.g, c.b, static_cast<uint8_t>(div255(row[columns.at(i)] * c.a))), ink.additive);
}

}  // namespace eng::spans
