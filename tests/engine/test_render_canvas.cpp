// The software canvas, the text rasteriser and PNG writing, without a node tree.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawHelpers.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextRasterizer.h"

using namespace eng;

namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

// The six values are a, b, c, d, tx and ty: x' = a*x + c*y + tx and y' = b*x + d*y + ty. This one
// only moves.
AffineTransform translated(float x, float y) { return {1, 0, 0, 1, x, y}; }

// Pixels of the canvas that differ from `background`, as a frame-space bounding box.
struct Ink {
    // The bounds start inside out so that the first differing pixel sets all four. With no ink
    // they keep these values, so the count has to be looked at first.
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
Ink inkOf(const Canvas& c, Color4B background) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (!(c.pixel(x, y) == background)) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

}  // namespace

TEST(Canvas, FillCoversExactlyThePixelsWhoseCentresAreInside) {
    Canvas c(20, 10);
    c.clear(BLACK);
    // The rectangle spans x 2 to 6 and y 3 to 5. The centres inside are 2.5 to 5.5 across and 3.5
    // and 4.5 up, giving 4 * 2 = 8 pixels, with 5 and 4 as the last column and row.
    c.fillRect(Rect(2, 3, 4, 2), AffineTransform::IDENTITY, RED);
    Ink ink = inkOf(c, BLACK);
    EXPECT_EQ(ink.count, 8);
    EXPECT_EQ(ink.minX, 2);
    EXPECT_EQ(ink.maxX, 5);
    EXPECT_EQ(ink.minY, 3);
    EXPECT_EQ(ink.maxY, 4);
    // Frame y grows upwards; the buffer is stored top row first.
    const auto& px = c.pixels();
    // The fill's top row is frame y 4, which is buffer row 10 - 1 - 4 = 5. Pixel 5 * 20 + 2 = 102
    // starts at byte 408, its red channel.
    size_t topRowOfFill = static_cast<size_t>(10 - 1 - 4) * 20 + 2;
    EXPECT_EQ(px[topRowOfFill * 4], 255);
}

TEST(Canvas, BlendsByAlphaAndTint) {
    Canvas c(4, 4);
    c.clear(BLUE);
    c.fillRect(Rect(0, 0, 4, 4), AffineTransform::IDENTITY, Color4B(255, 0, 0, 128));
    Color4B p = c.pixel(1, 1);
    // Red gives 255 * 128 / 255 = 128 and the blue below keeps 255 * 127 / 255 = 127. The
    // tolerance of one leaves the rounding open.
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 127, 1);
    EXPECT_EQ(p.a, 255);
}

TEST(Canvas, StretchesAndFlipsImages) {
    // 2x2 image: red green (top row) / blue white.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    ImageView image{2, 2, rgba};
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, bottomRight;
    } cases[] = {
        {false, false, RED, WHITE},
        {true, false, GREEN, BLUE},
        {false, true, BLUE, GREEN},
        {true, true, WHITE, RED},
    };
    for (const Case& k : cases) {
        Canvas c(20, 20);
        c.clear(BLACK);
        ImageRegion region{Rect(0, 0, 2, 2), k.flipX, k.flipY};
        c.drawImage(image, region, Rect(0, 0, 20, 20), AffineTransform::IDENTITY, WHITE);
        // Each texel covers a 10x10 block, so the two probes lie well inside opposite corner
        // blocks, away from any texel edge. With flipX alone the columns swap: green comes to the
        // top left and blue to the bottom right.
        EXPECT_EQ(c.pixel(2, 17), k.topLeft) << k.flipX << k.flipY;
        EXPECT_EQ(c.pixel(17, 2), k.bottomRight) << k.flipX << k.flipY;
    }
}

TEST(Canvas, RotatedQuadCoversItsTurnedShape) {
    Canvas c(40, 40);
    c.clear(BLACK);
    // A 20x4 bar turned a quarter (counter-clockwise maths rotation) about the origin, moved to (30, 5).
    AffineTransform turn{0, 1, -1, 0, 30, 5};
    // The transform takes (x, y) to (30 - y, 5 + x). The bar's length of 20 becomes y 5 to 25 and
    // its thickness of 4 becomes x 26 to 30, still 80 pixels.
    c.fillRect(Rect(0, 0, 20, 4), turn, RED);
    Ink ink = inkOf(c, BLACK);
    EXPECT_EQ(ink.count, 80);
    EXPECT_EQ(ink.minX, 26);
    EXPECT_EQ(ink.maxX, 29);
    EXPECT_EQ(ink.minY, 5);
    EXPECT_EQ(ink.maxY, 24);
}

TEST(Canvas, ClipStackNarrowsAndRestores) {
    Canvas c(20, 20);
    c.clear(BLACK);
    c.pushClip(Rect(0, 0, 10, 10));
    c.pushClip(Rect(5, 5, 10, 10));  // narrows to 5..10
    c.fillRect(Rect(0, 0, 20, 20), AffineTransform::IDENTITY, RED);
    // Back to the outer clip of 0..10, so the green fill also repaints the red square at 5..10.
    c.popClip();
    c.fillRect(Rect(0, 0, 20, 20), AffineTransform::IDENTITY, Color4B(0, 255, 0, 255));
    c.popClip();
    c.popClip();  // an extra pop is harmless
    EXPECT_EQ(c.pixel(12, 12), BLACK);           // outside both clips
    EXPECT_EQ(c.pixel(2, 2), GREEN);             // outer clip only
    EXPECT_EQ(c.pixel(7, 7), GREEN);             // drawn over by the second fill
    c.fillRect(Rect(0, 0, 20, 20), AffineTransform::IDENTITY, BLUE);
    EXPECT_EQ(c.pixel(19, 19), BLUE);            // clip fully restored
}

TEST(Canvas, DegenerateTransformsAndEmptyQuadsDrawNothing) {
    Canvas c(8, 8);
    c.clear(BLACK);
    // The zero matrix squashes the rectangle into the single point (4, 4) and has no inverse to
    // map pixels back with.
    c.fillRect(Rect(0, 0, 8, 8), AffineTransform{0, 0, 0, 0, 4, 4}, RED);
    c.fillRect(Rect(0, 0, 0, 8), AffineTransform::IDENTITY, RED);
    // A sound shape, but wholly outside the 8x8 canvas.
    c.fillRect(Rect(0, 0, 8, 8), translated(100, 100), RED);
    // Wild values from a broken animation must not reach the pixel loops.
    const float nan = std::nanf(""), huge = 1e30f;
    c.fillRect(Rect(0, 0, nan, 8), AffineTransform::IDENTITY, RED);
    c.fillRect(Rect(0, 0, 8, 8), AffineTransform{nan, 0, 0, 1, 0, 0}, RED);
    c.fillPolygon({Vec2(0, 0), Vec2(huge, 0), Vec2(0, nan)}, AffineTransform::IDENTITY, RED);
    const uint8_t texel[] = {255, 0, 0, 255};
    // The source is 1e30 wide and the target 1e-20, so the texel step across a pixel would be
    // 1e50, past the range of a float.
    c.drawImage(ImageView{1, 1, texel}, ImageRegion{Rect(-huge, 0, huge, 1)}, Rect(0, 0, 1e-20f, 8),
                AffineTransform::IDENTITY, WHITE);
    // The canvas is not cleared between the calls, so one count at the end answers for them all.
    EXPECT_EQ(inkOf(c, BLACK).count, 0);
}

TEST(Canvas, PolygonsFillTheirAreaWithTheHoleOfAConcaveShapeLeftOut) {
    Canvas c(40, 40);
    c.clear(BLACK);
    c.fillPolygon({Vec2(0, 0), Vec2(20, 0), Vec2(0, 20)}, translated(10, 10), RED);  // right triangle
    Ink triangle = inkOf(c, BLACK);
    // The area is 20 * 20 / 2 = 200, but 20 pixel centres lie exactly on the slanted edge. Leaving
    // them out gives 190 and taking them in gives 210, and the tolerance accepts both.
    EXPECT_NEAR(triangle.count, 200, 12);
    EXPECT_EQ(c.pixel(11, 11), RED);
    // Inside the triangle's bounding box but beyond the slanted edge, which runs from (30, 10) to
    // (10, 30).
    EXPECT_EQ(c.pixel(28, 28), BLACK);

    c.clear(BLACK);
    // An L: the notch at the top right stays empty.
    c.fillPolygon({Vec2(0, 0), Vec2(30, 0), Vec2(30, 10), Vec2(10, 10), Vec2(10, 30), Vec2(0, 30)},
                  AffineTransform::IDENTITY, BLUE);
    // The foot of the L is 30x10 and the upright above it 10x20, 500 pixels together. Filling the
    // notch as well would give 900.
    EXPECT_EQ(inkOf(c, BLACK).count, 30 * 10 + 10 * 20);
    EXPECT_EQ(c.pixel(20, 20), BLACK);
    EXPECT_EQ(c.pixel(25, 5), BLUE);
    EXPECT_EQ(c.pixel(5, 25), BLUE);
}

TEST(TextRasterizer, WrapsAtTheWidthAndAlignsLines) {
    auto& text = TextRasterizer::shared();
    TextRequest one{"", 16, "aaa bbb ccc", 0, TextHAlign::Left};
    auto single = text.render(one);
    // Half of this width becomes the wrap width below, and a wrap width of 0 is what asks for
    // unwrapped text.
    ASSERT_GT(single->width, 0);
    TextRequest wrapped = one;
    wrapped.wrapWidth = static_cast<float>(single->width) / 2;
    auto lines = text.render(wrapped);
    // A wrapped bitmap is as wide as the wrap width rounded up, however short its lines turn out.
    EXPECT_EQ(lines->width, static_cast<int>(std::ceil(wrapped.wrapWidth)));
    EXPECT_GE(lines->height, single->height * 2);

    // Right alignment pushes the ink of a short line to the right edge.
    TextRequest right{"", 16, "aaaaaaaa\nb", 0, TextHAlign::Right};
    auto r = text.render(right);
    // Starts one past the last column so that the first inked pixel lowers it.
    int lastRowInk = -1, firstColumnInkOfLastLine = r->width;
    // Rows are stored top first, so the lower half holds the second line, the lone "b".
    for (int y = r->height / 2; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            if (r->alpha[y * r->width + x] > 0) {
                lastRowInk = y;
                firstColumnInkOfLastLine = std::min(firstColumnInkOfLastLine, x);
            }
    // Without ink the column would still be at its starting value and the check below would pass
    // for nothing.
    ASSERT_GE(lastRowInk, 0);
    EXPECT_GT(firstColumnInkOfLastLine, r->width / 2);
}

TEST(TextRasterizer, MissingFontFallsBackToTheDefaultWithOneLogLine) {
    LogCapture capture;
    static int run = 0;  // a font is reported once per process: each repeat asks for a new one
    const std::string font = "/no/such/font" + std::to_string(run++) + ".ttf";
    TextRequest request{font, 14, "Hi", 0, TextHAlign::Left};
    auto first = TextRasterizer::shared().render(request);
    // A different text asks for a new rendering with the same missing font, which must not log a
    // second time.
    request.text = "Again";
    TextRasterizer::shared().render(request);
    EXPECT_GT(first->width, 0);
    EXPECT_EQ(capture.count(font), 1u);
}

TEST(TextRasterizer, BrokenUtf8AndHugeSizesAreSafe) {
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that the x does not
    // continue. The size is far above the 4096 limit checked below.
    TextRequest request{"", 100000, std::string("\xff\xc3") + "x", 0, TextHAlign::Left};
    auto bitmap = TextRasterizer::shared().render(request);
    EXPECT_LE(bitmap->width, 4096);
    EXPECT_LE(bitmap->height, 4096);
    EXPECT_GT(bitmap->width, 0);
}

TEST(Placeholder, BoxHasTheNameColourBorderAndCaption) {
    Canvas c(200, 100);
    c.clear(BLACK);
    const std::string key = "MapScreenResources/CoreTiles/grass.png";
    // A 56x34 tile at twice the scale, at (20, 10).
    AffineTransform toFrame{2, 0, 0, 2, 20, 10};
    // The transform takes (x, y) to (2x + 20, 2y + 10), so the box covers x 20 to 132 and y 10 to
    // 78 of the canvas.
    drawPlaceholder(c, key, Rect(0, 0, 56, 34), toFrame, WHITE);
    Color3B base = placeholderColor(key);
    Color4B inside = c.pixel(24, 14);  // near a corner, clear of the caption
    // The fill is the name's colour at 0.85 of its brightness; the margin of 2 absorbs rounding.
    EXPECT_NEAR(inside.r, base.r * 0.85, 2);
    EXPECT_NEAR(inside.g, base.g * 0.85, 2);
    EXPECT_NEAR(inside.b, base.b * 0.85, 2);
    // Column 20 is the first one inside the box, so it belongs to the border, which must be darker
    // than the fill.
    Color4B border = c.pixel(20, 40);
    EXPECT_LT(border.r + border.g + border.b, inside.r + inside.g + inside.b);
    EXPECT_EQ(c.pixel(19, 40), BLACK);
    // Column 132 is the first one past the right edge, as 19 is the last one before the left edge.
    EXPECT_EQ(c.pixel(20 + 112, 40), BLACK);
    // The caption (base name, dark ink) sits in the middle of the box and not outside it.
    int darkInMiddle = 0;
    for (int y = 30; y < 48; ++y)
        for (int x = 40; x < 112; ++x) {
            Color4B p = c.pixel(x, y);
            // Comparing channel sums works for any fill hue, and the gap of 60 keeps slight
            // shading from counting as ink.
            if (p.r + p.g + p.b < inside.r + inside.g + inside.b - 60) ++darkInMiddle;
        }
    EXPECT_GT(darkInMiddle, 10);
    EXPECT_NE(placeholderColor("a.png"), placeholderColor("b.png"));
}

TEST(PngFile, WritesWhatReadsBack) {
    Canvas c(6, 4);
    c.clear(BLACK);
    c.fillRect(Rect(0, 2, 3, 2), AffineTransform::IDENTITY, RED);  // top-left quarter
    std::string path = (std::filesystem::temp_directory_path() / "gf_render_png_test.png").string();
    ASSERT_TRUE(writePng(path, c.width(), c.height(), c.pixels()));

    png_image image;
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format is chosen between the two read calls, and the buffer size depends on it: 6 * 4
    // pixels of four bytes make 96.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> back(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, back.data(), 0, nullptr));
    EXPECT_EQ(image.width, 6u);
    EXPECT_EQ(image.height, 4u);
    // Equality of all bytes also covers row order, channel order and alpha.
    EXPECT_EQ(back, c.pixels());
    EXPECT_EQ(back[0], 255);  // the first stored pixel is the top-left one
    std::remove(path.c_str());
}

TEST(PngFile, UnwritablePathIsLoggedAndReported) {
    LogCapture capture;
    Canvas c(2, 2);
    EXPECT_FALSE(writePng("/no/such/dir/shot.png", 2, 2, c.pixels()));
    EXPECT_TRUE(capture.contains("/no/such/dir/shot.png"));
    // A 4x4 picture needs 64 bytes and this canvas holds 16. The size has to be refused before any
    // pixel is read past the end.
    EXPECT_FALSE(writePng("/tmp/x.png", 4, 4, c.pixels()));  // too few pixels for the size
}
