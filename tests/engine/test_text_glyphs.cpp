// The text rasteriser's kept glyphs: a text at a size drawn before is put together from the
// glyphs FreeType already drew, with the same pixels as a first drawing.
#include <gtest/gtest.h>

#include "engine/render/TextRasterizer.h"

namespace {

using eng::TextHAlign;
using eng::TextRasterizer;
using eng::TextRequest;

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
        TextRasterizer cold;
        const auto fresh = cold.render(c.request);
        ASSERT_TRUE(reused && fresh);
        EXPECT_EQ(reused->width, fresh->width);
        EXPECT_EQ(reused->height, fresh->height);
        EXPECT_EQ(reused->alpha, fresh->alpha);
    }
}

}  // namespace
