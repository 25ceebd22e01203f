// The canvas's fast span writers against its plain per-pixel path: fills, images and masks over
// destinations of every byte value, at the scales, offsets, flips, tints and clamped edges where
// the fast writers take their own routes; the two canvases must agree byte for byte.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Canvas.h"

using namespace eng;

namespace {

// A small deterministic generator for test bytes.
struct Bytes {
    uint32_t state;
    uint8_t next() {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on; the same seed
        // gives the same bytes on every run.
        state = state * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        return static_cast<uint8_t>(state >> 24);
    }
};

// Texels of every kind: clear, opaque and translucent, in runs and mixed.
std::vector<uint8_t> imageTexels(int w, int h, uint32_t seed) {
    Bytes bytes{seed};
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (int k = 0; k < 3; ++k) rgba[i + k] = bytes.next();
        const uint8_t pick = bytes.next();
        const size_t pixel = i / 4;
        // The runs of 7 and 5 overlap to mix the kinds. Texels 0 to 6 are opaque, 7 to 19 take the
        // random alpha, 20 is clear and 21 to 27 are opaque again, so the changes fall at shifting
        // positions within a group of four.
        rgba[i + 3] = (pixel / 7) % 3 == 0 ? 255 : (pixel / 5) % 4 == 0 ? 0 : pick;
    }
    return rgba;
}

std::vector<uint8_t> maskCoverage(int w, int h, uint32_t seed) {
    Bytes bytes{seed};
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < alpha.size(); ++i) {
        const uint8_t pick = bytes.next();
        // Entries 0 to 5 are empty, 6 to 8 full, 9 to 17 random and 18 to 23 empty again.
        alpha[i] = (i / 6) % 3 == 0 ? 0 : (i / 9) % 4 == 0 ? 255 : pick;  // empty runs as around letters
    }
    return alpha;
}

// Two canvases holding the same destination: each channel runs through all 256 values along a
// row (alpha too), shifted per row and per channel so every pairing turns up.
struct Pair {
    Canvas fast, plain;
    Pair(int w, int h) : fast(w, h), plain(w, h) {
        // The only setting in which the two canvases differ; everything else must be applied to
        // both.
        plain.setPlainSpans(true);
        std::vector<uint8_t>& px = fast.pixels();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                // The steps along a row, 1, 3, -1 and 11, are odd, so 256 neighbouring columns
                // visit each byte value once in every channel. Pairs narrower than that see part
                // of the range per row, and the row shifts bring in more.
                p[0] = static_cast<uint8_t>(x + y);
                p[1] = static_cast<uint8_t>(x * 3 + y * 7);
                p[2] = static_cast<uint8_t>(255 - x - 5 * y);
                p[3] = static_cast<uint8_t>(x * 11 + y * 13);
            }
        // Copied once the pattern is complete, so both canvases start from identical bytes.
        plain.pixels() = px;
    }
    void setBlendMode(BlendMode mode) {
        fast.setBlendMode(mode);
        plain.setBlendMode(mode);
    }
    template <class Draw>
    void draw(Draw&& d) {
        // The drawing runs twice, so it must do the same thing on each call and leave no clip or
        // mode behind on one canvas only.
        d(fast);
        d(plain);
    }
    // The first differing pixel, for the failure message; empty when they agree.
    std::string difference() const {
        const auto &a = fast.pixels(), &b = plain.pixels();
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) {
                const size_t pixel = i / 4;
                // Turns the byte index into a position, with rows counted from the top of the
                // buffer. In a pair 259 wide, byte 1045 is channel 1 of pixel 261, which is column
                // 2 of row 1.
                return "pixel (" + std::to_string(pixel % fast.width()) + ", row " + std::to_string(pixel / fast.width()) +
                       ") channel " + std::to_string(i % 4) + ": fast " + std::to_string(a[i]) + ", plain " +
                       std::to_string(b[i]);
            }
        return "";
    }
};

AffineTransform placed(float scaleX, float scaleY, float x, float y) { return {scaleX, 0, 0, scaleY, x, y}; }

// Positive angles turn counter-clockwise with y growing upwards: 90 degrees gives 0, 1, -1, 0.
AffineTransform turned(float degrees, float x, float y) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), x, y};
}

constexpr Color4B WHITE{255, 255, 255, 255};

}  // namespace

TEST(CanvasSpans, FlatFillsOfEveryAlphaMatchThePlainBlendOverEveryDestination) {
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive}) {
        Pair pair(259, 256);  // rows of 259: the four-pixel steps leave a tail of three
        pair.setBlendMode(mode);
        // One row for each alpha. Frame row 255 - a is buffer row a, and its 259 columns hold all
        // 256 destination values in each channel, so every alpha meets every value. The source
        // colour changes with the alpha too.
        for (int a = 0; a < 256; ++a) {
            const Color4B colour(static_cast<uint8_t>(a * 7), static_cast<uint8_t>(255 - a), static_cast<uint8_t>(a * 13),
                                 static_cast<uint8_t>(a));
            pair.draw([&](Canvas& c) { c.fillRect(Rect(0, float(255 - a), 259, 1), AffineTransform::IDENTITY, colour); });
        }
        EXPECT_EQ(pair.difference(), "") << (mode == BlendMode::Additive ? "additive" : "normal");
    }
}

TEST(CanvasSpans, MaskCoverageOfEveryValueMatchesThePlainBlend) {
    // Each row of the mask runs through the 256 coverage values from a different start; the
    // colour's alpha changes per row.
    constexpr int W = 259, H = 64;
    std::vector<uint8_t> coverage(static_cast<size_t>(W) * H);
    // Coverage and destination both advance by column, but row by row they shift by different
    // amounts, so the same coverage meets other destination values in each row.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) coverage[static_cast<size_t>(y) * W + x] = static_cast<uint8_t>(x + y * 37);
    const MaskView mask{W, H, coverage.data()};
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive}) {
        // Opaque, translucent and nearly nothing; one alpha holds for a whole pair.
        for (uint8_t alpha : {255, 180, 1}) {
            // A fresh pair for each combination, so a mismatch is reported for the case that
            // caused it and does not carry over into the next.
            Pair pair(W, H);
            pair.setBlendMode(mode);
            const Color4B colour(40, 200, 90, alpha);
            pair.draw([&](Canvas& c) { c.drawMask(mask, Rect(0, 0, W, H), AffineTransform::IDENTITY, colour); });
            EXPECT_EQ(pair.difference(), "") << int(alpha) << (mode == BlendMode::Additive ? " additive" : " normal");
        }
    }
}

TEST(CanvasSpans, ImagesMatchThePlainPathAtEveryScaleOffsetFlipAndClampedEdge) {
    // Neither side is a multiple of four: a row of 37 leaves one pixel after nine groups.
    constexpr int IW = 37, IH = 23;
    const std::vector<uint8_t> texels = imageTexels(IW, IH, 7);
    const ImageView image{IW, IH, texels.data()};
    // The regions past the image test where clamping begins and ends. In the zoomed-out one the
    // image itself is only 37 * 0.13 = 4.8 pixels wide, while the quad is 740 * 0.13 = 96.2, just
    // over the canvas width of 96, so nearly the whole row repeats the last texel.
    struct Case {
        const char* what;
        Rect texels;
        bool flipX;
        Rect quad;
        AffineTransform toFrame;
    } cases[] = {
        {"a texel a pixel", Rect(0, 0, IW, IH), false, Rect(0, 0, IW, IH), placed(1, 1, 3, 4)},
        {"a texel a pixel, half-pixel offset", Rect(0, 0, IW, IH), false, Rect(0, 0, IW, IH), placed(1, 1, 3.5f, 4.25f)},
        {"part of the image", Rect(5, 3, 20, 11), false, Rect(0, 0, 20, 11), placed(1, 1, 10, 10)},
        {"flipped", Rect(0, 0, IW, IH), true, Rect(0, 0, IW, IH), placed(1, 1, 2, 2)},
        {"zoomed out", Rect(0, 0, IW, IH), false, Rect(0, 0, IW, IH), placed(0.43f, 0.43f, 5.3f, 7.1f)},
        {"zoomed in", Rect(0, 0, IW, IH), false, Rect(0, 0, IW, IH), placed(2.3f, 2.3f, 1.2f, 0.7f)},
        {"flipped and zoomed out", Rect(0, 0, IW, IH), true, Rect(0, 0, IW, IH), placed(0.57f, 0.61f, 9, 3)},
        // Regions running past the image: their outer columns read the last texel.
        {"region past both sides", Rect(-6, -3, IW + 40, IH + 9), false, Rect(0, 0, IW + 46, IH + 12), placed(1, 1, 0, 0)},
        {"region past both sides, flipped", Rect(-6, -3, IW + 40, IH + 9), true, Rect(0, 0, IW + 46, IH + 12),
         placed(1, 1, 0, 0)},
        {"region past the image, zoomed out", Rect(0, 0, IW * 20, IH * 4), false, Rect(0, 0, IW * 20, IH * 4),
         placed(0.13f, 0.9f, 0, 0)},
        {"one texel stretched", Rect(3, 3, 1, 1), false, Rect(0, 0, 40, 30), placed(1, 1, 0.5f, 0.5f)},
        {"turned", Rect(0, 0, IW, IH), false, Rect(0, 0, IW, IH), turned(30, 30, 5)},
    };
    // The first tint changes nothing, the second changes colour and alpha, and the third alpha
    // alone, so a shortcut for untinted images is tested next to the cases that may not take it.
    const Color4B tints[] = {WHITE, Color4B(255, 128, 40, 200), Color4B(255, 255, 255, 90)};
    for (const Case& k : cases)
        for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive})
            for (const Color4B& tint : tints) {
                Pair pair(96, 64);
                pair.setBlendMode(mode);
                // Only the horizontal flip varies, since it reverses the direction in which a span
                // reads its texels; the vertical one stays off.
                const ImageRegion region{k.texels, k.flipX, false};
                pair.draw([&](Canvas& c) { c.drawImage(image, region, k.quad, k.toFrame, tint); });
                EXPECT_EQ(pair.difference(), "") << k.what << (mode == BlendMode::Additive ? ", additive" : "")
                                                 << ", tint alpha " << int(tint.a);
            }
}

TEST(CanvasSpans, MasksMatchThePlainPathAtOffsetsScalesAndTurns) {
    constexpr int MW = 45, MH = 17;
    const std::vector<uint8_t> coverage = maskCoverage(MW, MH, 11);
    const MaskView mask{MW, MH, coverage.data()};
    // Half-pixel offsets put pixel centres exactly on texel borders. At -9.5 the centre of column
    // 0 maps to 0.5 + 9.5 = 10, between texels 9 and 10, where two ways of stepping could round
    // apart. That quad also starts outside the canvas, so its first span begins partway into the
    // mask.
    struct Case {
        const char* what;
        AffineTransform toFrame;
        Rect quad;
    } cases[] = {
        {"a texel a pixel", placed(1, 1, 4, 3), Rect(0, 0, MW, MH)},
        {"a texel a pixel, half offset", placed(1, 1, 4.5f, 3.5f), Rect(0, 0, MW, MH)},
        {"a texel a pixel, an offset float steps cannot hold exactly", placed(1, 1, 4.3f, 3.1f), Rect(0, 0, MW, MH)},
        {"quad past the left edge", placed(1, 1, -9.5f, 2), Rect(0, 0, MW, MH)},
        {"text at half size", placed(0.5f, 0.5f, 6, 5), Rect(0, 0, MW, MH)},
        {"text at a quarter more", placed(1.25f, 1.25f, 2, 1), Rect(0, 0, MW, MH)},
        {"text stretched past its texels", placed(1, 1, 0, 0), Rect(0, 0, MW + 13, MH)},
        {"turned", turned(35, 25, 2), Rect(0, 0, MW, MH)},
        {"turned the other way", turned(-20, 10, 30), Rect(0, 0, MW, MH)},
    };
    for (const Case& k : cases)
        for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive})
            for (const Color4B& colour : {Color4B(250, 238, 205, 255), Color4B(20, 60, 200, 140)}) {
                Pair pair(80, 64);
                pair.setBlendMode(mode);
                pair.draw([&](Canvas& c) { c.drawMask(mask, k.quad, k.toFrame, colour); });
                EXPECT_EQ(pair.difference(), "") << k.what << (mode == BlendMode::Additive ? ", additive" : "")
                                                 << ", alpha " << int(colour.a);
            }
}

TEST(CanvasSpans, PolygonsAndClippedFillsMatchThePlainPath) {
    for (BlendMode mode : {BlendMode::Normal, BlendMode::Additive})
        for (uint8_t alpha : {255, 130}) {
            Pair pair(64, 48);
            pair.setBlendMode(mode);
            const Color4B colour(200, 30, 90, alpha);
            pair.draw([&](Canvas& c) {
                // Fractional corners give each row different span ends, so the spans start at many
                // columns and have many lengths.
                c.fillPolygon({Vec2(3.2f, 4.1f), Vec2(60.7f, 10.3f), Vec2(20.5f, 44.9f)}, AffineTransform::IDENTITY, colour);
                // The clip covers x 10.5 to 43.5 and y 8 to 28. Its left and right edges run
                // through pixel centres, so both paths have to round them alike.
                c.pushClip(Rect(10.5f, 8, 33, 20));
                // The turned rectangle's slanted edges and the clip both limit its spans. It
                // blends over the polygon, so the destination is no longer the plain pattern.
                c.fillRect(Rect(0, 0, 30, 30), turned(15, 12, 3), colour);
                c.fillRect(Rect(0, 0, 64, 48), AffineTransform::IDENTITY, Color4B(10, 250, 10, alpha));
                // Undone inside the lambda, so each canvas ends with the clip stack it began with.
                c.popClip();
            });
            EXPECT_EQ(pair.difference(), "") << int(alpha) << (mode == BlendMode::Additive ? " additive" : " normal");
        }
}

TEST(CanvasSpans, AClearIsWrittenUnlessTheNextDrawCoversTheFrameWithOpaquePixels) {
    const Color4B RED{255, 0, 0, 255};
    constexpr int W = 12, H = 8;
    std::vector<uint8_t> opaque(W * H * 4, 255), holed = opaque;
    // Byte (3 * 12 + 5) * 4 + 3 = 167 is the alpha of column 5 in buffer row 3. The texel's colour
    // stays white, so only its alpha can let the red of the clear through.
    holed[(3 * W + 5) * 4 + 3] = 0;  // one clear texel
    // A clear may be skipped only if the next draw hides all of it. The cases with red in their
    // expected pixels each break that in one way: a clear texel, a clip, a see-through tint or a
    // fill with alpha 0. White at alpha 128 over red gives 255, 128, 128, which needs the red to
    // be there.
    struct Case {
        const char* what;
        const std::vector<uint8_t>* texels;  // null: a fill
        Color4B colour;
        bool clipped;
        Color4B atHole, atCorner;  // the pixels at column 5 of buffer row 3, and at the bottom left
    } cases[] = {
        {"an opaque image over the frame", &opaque, WHITE, false, WHITE, WHITE},
        {"an image with a clear texel", &holed, WHITE, false, RED, WHITE},
        {"an opaque image drawn inside a clip", &opaque, WHITE, true, WHITE, RED},
        {"a tinted opaque image", &opaque, Color4B(255, 255, 255, 128), false, Color4B(255, 128, 128, 255),
         Color4B(255, 128, 128, 255)},
        {"an opaque fill over the frame", nullptr, Color4B(0, 0, 255, 255), false, Color4B(0, 0, 255, 255),
         Color4B(0, 0, 255, 255)},
        {"a fill of nothing", nullptr, Color4B(0, 0, 255, 0), false, RED, RED},
    };
    for (const Case& k : cases) {
        Canvas c(W, H);
        c.clear(RED);
        // The clip leaves a border one pixel wide, so the corner at (0, 0) must still show the
        // clear even though the image itself covers the frame.
        if (k.clipped) c.pushClip(Rect(1, 1, W - 2, H - 2));
        if (k.texels) {
            const ImageView image{W, H, k.texels->data()};
            c.drawImage(image, ImageRegion{Rect(0, 0, W, H)}, Rect(0, 0, W, H), AffineTransform::IDENTITY, k.colour);
        } else {
            c.fillRect(Rect(0, 0, W, H), AffineTransform::IDENTITY, k.colour);
        }
        // pixel() counts rows from the bottom, so buffer row 3 of 8 is frame row 4.
        EXPECT_EQ(c.pixel(5, H - 1 - 3), k.atHole) << k.what;
        EXPECT_EQ(c.pixel(0, 0), k.atCorner) << k.what;
    }
    // No draw follows this clear, so reading the canvas has to show it by itself.
    Canvas alone(3, 3);
    alone.clear(RED);
    EXPECT_EQ(alone.pixel(1, 1), RED);
    // Three pixels of four bytes make a row, so this is the red channel of the first pixel in the
    // second buffer row.
    EXPECT_EQ(alone.pixels()[3 * 4], 255);
}
