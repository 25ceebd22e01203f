// The text rasteriser's kept glyphs, sizes and masks: a text at a size drawn or measured before is
// put together from what FreeType already gave, with the same pixels as a first drawing, and
// what is kept stays bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextRasterizer.h"

namespace {

using eng::TextHAlign;
using eng::TextRasterizer;
using eng::TextRequest;

const std::string FONTS = "/usr/share/fonts/truetype/dejavu/";

void expectSameMask(const std::shared_ptr<const eng::TextBitmap>& got, const TextRequest& request) {
    TextRasterizer fresh;
    const auto want = fresh.render(request);
    ASSERT_TRUE(got && want);
    EXPECT_EQ(got->width, want->width);
    EXPECT_EQ(got->height, want->height);
    EXPECT_TRUE(got->alpha == want->alpha);
}

TEST(TextGlyphs, ALetterAtASizeDrawnBeforeIsReusedAndGivesTheSamePixels) {
    TextRasterizer warm;
    warm.render({"", 17, "popped in", 0, TextHAlign::Left});
    const size_t drawn = warm.glyphsDrawn();
    EXPECT_EQ(drawn, 7u);  // p o e d, the space, i n: each once

    struct Case {
        TextRequest request;
        size_t newGlyphs;
    };
    const Case cases[] = {
        {{"", 17, "pine pod", 0, TextHAlign::Left}, 0},
        {{"", 17, "pine\npod", 60, TextHAlign::Center}, 0},
        {{"", 17.2f, "open", 0, TextHAlign::Right}, 0},  // the same whole pixel size
        {{"", 18, "pine pod", 0, TextHAlign::Left}, 7},  // a new size: its own glyphs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.text + " at " + std::to_string(c.request.pixelSize));
        const size_t before = warm.glyphsDrawn();
        const auto reused = warm.render(c.request);
        EXPECT_EQ(warm.glyphsDrawn() - before, c.newGlyphs);
        expectSameMask(reused, c.request);
    }
}

// One rasteriser goes through what a screen asks for in turn: fonts, whole and fractional sizes
// up and down (a pop-in's steps), a letter at a time (a bitmap label without its page), wraps,
// alignments, and measuring between drawing. Every mask must be the one a rasteriser that drew
// nothing before gives for that request alone: no size, glyph or mask leaks into another.
TEST(TextGlyphs, MasksMadeAmongOtherFontsSizesAndTextsEqualFreshOnes) {
    const std::vector<std::string> fonts = {"", FONTS + "DejaVuSans-Bold.ttf", FONTS + "DejaVuSerif.ttf",
                                            FONTS + "DejaVuSansMono.ttf"};
    const std::vector<float> steps = {8, 13.6f, 21.4f, 30.2f, 38.7f, 43.5f, 41.9f, 40.4f, 40, 39.6f, 12, 12.4f};
    const std::vector<TextRequest> shapes = {
        {"", 0, "Tap to Continue", 0, TextHAlign::Left},
        {"", 0, "A", 0, TextHAlign::Center},
        {"", 0, "Wanderer's gold: 1,240 \u2665", 0, TextHAlign::Right},
        {"", 0, "pieces in each puzzle, and more", 90, TextHAlign::Center},
        {"", 0, "two\nlines here", 0, TextHAlign::Left},
    };
    TextRasterizer warm;
    for (float step : steps)
        for (const std::string& font : fonts)
            for (const TextRequest& shape : shapes) {
                TextRequest request = shape;
                request.fontPath = font;
                request.pixelSize = step;
                SCOPED_TRACE("'" + request.text + "' in '" + font + "' at " + std::to_string(step));
                TextRequest measured = request;
                measured.pixelSize = step * 1.5f;
                const eng::Size size = warm.measure(measured);
                const eng::Size alone = TextRasterizer().measure(measured);
                EXPECT_EQ(size.width, alone.width);
                EXPECT_EQ(size.height, alone.height);
                expectSameMask(warm.render(request), request);
                const eng::Size drawnSize = warm.measure(request);  // measured after drawing
                EXPECT_EQ(drawnSize.width, TextRasterizer().measure(request).width);
                warm.beginFrame();
            }
}

// A pop-in asks for a new fractional size every frame; masks of the same whole pixel size are
// one mask, and a second pop-in through the same steps sets up no size and draws no glyph.
TEST(TextGlyphs, APopInsStepsAreSetUpOnceAndFractionsOfAPixelShareAMask) {
    TextRasterizer text;
    const float steps[] = {8.1f, 16.4f, 27.9f, 36.2f, 41.3f, 42.2f, 41.6f, 40.8f, 40.3f, 40.1f, 40};
    auto popIn = [&](const std::string& words) {
        for (float step : steps) {
            text.render({"", step, words, 0, TextHAlign::Center});
            text.beginFrame();
        }
    };
    popIn("Level up");
    const size_t masks = text.masksRasterized(), sizes = text.sizesSetUp(), glyphs = text.glyphsDrawn();
    EXPECT_EQ(masks, 7u);  // 8, 16, 28, 36, 41, 42, 40
    EXPECT_EQ(sizes, 7u);
    popIn("Level up");
    EXPECT_EQ(text.masksRasterized(), masks);
    popIn("up Level");  // another popup's title, of the same letters
    EXPECT_EQ(text.sizesSetUp(), sizes);
    EXPECT_EQ(text.glyphsDrawn(), glyphs);
    expectSameMask(text.render({"", 40.3f, "Level up", 0, TextHAlign::Center}), {"", 40, "Level up", 0, TextHAlign::Center});
}

// Sizes past the bound are dropped least recently used first and set up again when asked for,
// with the same pixels; kept glyphs stay within their byte budget.
TEST(TextGlyphs, KeptSizesAndGlyphsStayBoundedAndADroppedSizeComesBackTheSame) {
    TextRasterizer text;
    const TextRequest first{"", 10, "first size", 0, TextHAlign::Left};
    const auto early = text.render(first);
    for (int px = 11; px < 11 + int(TextRasterizer::MAX_SIZES_PER_FONT) + 20; ++px) {
        text.render({"", float(px), "size " + std::to_string(px), 0, TextHAlign::Left});
        EXPECT_LE(text.sizesKept(), TextRasterizer::MAX_SIZES_PER_FONT);
    }
    text.clear();  // the mask cache alone would answer; the glyphs and sizes must come back
    expectSameMask(text.render(first), first);
    EXPECT_TRUE(text.render(first)->alpha == early->alpha);

    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    size_t most = 0;
    for (int px = 380; px <= 512 && most <= TextRasterizer::MAX_GLYPH_BYTES; px += 12) {
        text.render({"", float(px), letters, 0, TextHAlign::Left});
        most = std::max(most, text.glyphBytesKept());
    }
    EXPECT_GT(most, TextRasterizer::MAX_GLYPH_BYTES / 2);  // the budget was reached for
    EXPECT_LE(text.glyphBytesKept(), TextRasterizer::MAX_GLYPH_BYTES + (size_t(1) << 20));
}

}  // namespace
