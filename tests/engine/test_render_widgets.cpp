// The widget drawers: sprites (image, sub-rectangle, flip, placeholder), nine-slice sprites,
// colour and gradient layers, system-font labels and bitmap-font labels without their font.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/DrawHelpers.h"
#include "engine/render/LabelText.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"
#include "test_render_fixture.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// The colour of a frame pixel that nothing has drawn on; inkOf counts whatever differs from it.
constexpr Color4B BLACK{0, 0, 0, 255};
// Used both as texels and as expected pixels. Exact comparison works because the probes sit where
// a single opaque colour covers the pixel.
constexpr Color4B RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};

// A small image written for the test; `colors` row by row, top row first.
std::string writeImage(const std::string& name, int w, int h, const std::vector<Color4B>& colors) {
    // Flattened to four bytes a pixel, so the list must hold w times h colours: a 3x3 image takes
    // 9 colours and 36 bytes.
    std::vector<uint8_t> rgba;
    for (const Color4B& c : colors) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    auto path = std::filesystem::temp_directory_path() / ("gf_render_" + name);
    // An EXPECT because GoogleTest's ASSERT macros can only be used in functions returning void. A
    // failed write is reported, and the test goes on with the path.
    EXPECT_TRUE(writePng(path.string(), w, h, rgba));
    return path.string();
}

struct InkBox {
    // The starting values describe an empty box: the first pixel found replaces both the minimum
    // and the maximum. With no ink, minX stays huge and maxX stays -1, which would satisfy several
    // of the bounds checks below, so callers assert the count first.
    int count = 0, minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};
// Scans the whole frame, so the scene must hold only what is being measured. The bounds are
// inclusive and in frame pixels, two to a design point.
InkBox inkOf(const Canvas& c) {
    InkBox ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (!(c.pixel(x, y) == BLACK)) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

class RenderWidgets : public RenderFixture {};

}  // namespace

// At scale 20 each texel is a 20-point square. The image's top row is at the larger y, so red is
// probed at (5, 35) and white at (35, 5). Flipping swaps the columns but not the rows: green is
// now top left and blue bottom right.
TEST_F(RenderWidgets, SpriteShowsItsImageRectangleAndFlip) {
    // Two columns: red | green over blue | white.
    std::string file = writeImage("quads.png", 2, 2, {RED, GREEN, BLUE, WHITE});
    Sprite* whole = Sprite::create(file);
    whole->setAnchorPoint(Vec2::ZERO);
    whole->setScale(20);  // 40x40 points
    scene->addChild(whole);
    Sprite* flipped = Sprite::create(file);
    flipped->setAnchorPoint(Vec2::ZERO);
    flipped->setPosition(Vec2(100, 0));
    flipped->setScale(20);
    flipped->setFlipX(true);
    scene->addChild(flipped);
    // Sub-rectangles count from the image's top left, so (1, 1) is the second column of the second
    // row. The sprite takes the rectangle's size, 20 points after scaling, which is why x 221 is
    // already black.
    Sprite* part = Sprite::create(file, Rect(1, 1, 1, 1));  // the white texel only
    part->setAnchorPoint(Vec2::ZERO);
    part->setPosition(Vec2(200, 0));
    part->setScale(20);
    scene->addChild(part);
    render();
    EXPECT_EQ(at(5, 35), RED);
    EXPECT_EQ(at(35, 5), WHITE);
    EXPECT_EQ(at(41, 5), BLACK);
    EXPECT_EQ(at(105, 35), GREEN);
    EXPECT_EQ(at(135, 5), BLUE);
    EXPECT_EQ(at(205, 5), WHITE);
    EXPECT_EQ(at(215, 15), WHITE);
    EXPECT_EQ(at(221, 5), BLACK);
}

// The sprite covers 76 to 124 on both axes, and the four probes are one point inside its corners.
// The yellow tint leaves red and green at 85% of the base colour and multiplies blue to zero.
TEST_F(RenderWidgets, MissingImageSpriteIsAPlaceholderAtItsPlaceAndScale) {
    Sprite* tile = Sprite::create("no_such_tile.png");
    ASSERT_TRUE(tile->getTexture()->isPlaceholder());
    tile->setPosition(Vec2(100, 100));  // anchor in the middle
    tile->setScale(1.5f);               // 48x48 points from the 32x32 placeholder
    tile->setColor(Color3B{255, 255, 0});
    scene->addChild(tile);
    render();
    Color3B base = placeholderColor("no_such_tile.png");
    for (Vec2 p : {Vec2(77, 77), Vec2(123, 77), Vec2(77, 123), Vec2(123, 123)}) {
        Color4B px = at(p.x, p.y);
        EXPECT_NEAR(px.r, base.r * 0.85, 2) << p.x << "," << p.y;
        EXPECT_NEAR(px.g, base.g * 0.85, 2) << p.x << "," << p.y;
        EXPECT_EQ(px.b, 0) << "the sprite's colour tints the box";
    }
    EXPECT_EQ(at(75.5f, 100), BLACK);
    EXPECT_EQ(at(124.5f, 100), BLACK);
    EXPECT_EQ(at(100, 124.5f), BLACK);
}

TEST_F(RenderWidgets, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 3x3 image: distinct corners, blue edges, white centre.
    std::string file = writeImage("nine.png", 3, 3, {RED, BLUE, GREEN, BLUE, WHITE, BLUE, GREEN, BLUE, RED});
    // The last rectangle is the part that stretches, the centre texel; one texel remains on every
    // side as a fixed border.
    NineSliceSprite* panel = NineSliceSprite::create(file, Rect(0, 0, 3, 3), Rect(1, 1, 1, 1));
    panel->setAnchorPoint(Vec2::ZERO);
    panel->setPosition(Vec2(10, 10));
    // The panel covers x 10 to 110 and y 10 to 70. The corners stay one point square, so the
    // centre stretches from 1x1 to 98x58.
    panel->setPreferredSize(Size(100, 60));
    scene->addChild(panel);
    render();
    // The corners are two pixels wide, so the probes stay within half a point of the panel's
    // edges: 10.2 is pixel 20 and 69.7 is pixel 139, the last row.
    EXPECT_EQ(at(10.2f, 69.7f), RED);     // top-left corner, one point square
    EXPECT_EQ(at(109.7f, 69.7f), GREEN);  // top-right
    EXPECT_EQ(at(10.2f, 10.2f), GREEN);   // bottom-left
    EXPECT_EQ(at(109.7f, 10.2f), RED);    // bottom-right
    EXPECT_EQ(at(60, 69.7f), BLUE);       // top edge stretched
    EXPECT_EQ(at(10.2f, 40), BLUE);       // left edge stretched
    EXPECT_EQ(at(60, 40), WHITE);         // centre
    // The left edge takes pixels 20 and 21; 11.5 is pixel 23, already in the centre. A border
    // scaled with the panel would still be blue here.
    EXPECT_EQ(at(11.5f, 40), WHITE);      // the edge stays one point wide
}

// The veil's alpha of 128 gives red 128 over blue 127, and the blue at x 150 shows that it ends at
// its own 100 points. Down the gradient's 100 points the light falls evenly, so y 98 is near 250,
// y 50 near 128 and y 2 near 5.
TEST_F(RenderWidgets, ColourLayersFillWithOpacityAndGradients) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 568, 320));
    LayerColor* veil = LayerColor::create(Color4B(255, 0, 0, 128), 100, 100);
    scene->addChild(veil);
    LayerGradient* sky = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255));
    sky->setContentSize(Size(100, 100));
    sky->setPosition(Vec2(200, 0));
    scene->addChild(sky);
    render();
    Color4B mixed = at(50, 50);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 127, 1);
    EXPECT_EQ(at(150, 50), BLUE);
    EXPECT_GT(at(250, 98).r, 240);  // runs downwards: light at the top
    EXPECT_LT(at(250, 2).r, 15);
    EXPECT_NEAR(at(250, 50).r, 128, 10);
}

TEST_F(RenderWidgets, SystemFontLabelInkStaysInItsBoxAndFollowsAlignment) {
    // The flags say on which side of the box's middle ink may appear. The box is x 100 to 220,
    // pixels 200 to 440, so the middle is pixel 320; "Hi" is narrow enough to fit in one half.
    struct Case {
        TextHAlignment h;
        bool inkOnLeftHalf, inkOnRightHalf;
    } cases[] = {{TextHAlignment::LEFT, true, false}, {TextHAlignment::RIGHT, false, true}};
    for (const Case& k : cases) {
        // The previous label would otherwise add its ink to this one's.
        scene->removeAllChildren();
        LabelTTF* label = LabelTTF::create("Hi", "Arial", 14, Size(120, 40), k.h, TextVAlignment::CENTER);
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(Vec2(100, 100));
        scene->addChild(label);
        render();
        InkBox ink = inkOf(renderer.canvas());
        ASSERT_GT(ink.count, 20);
        EXPECT_GE(ink.minX, 200);
        EXPECT_LT(ink.maxX, 440);
        EXPECT_GE(ink.minY, 200);
        EXPECT_LT(ink.maxY, 280);
        EXPECT_EQ(ink.minX < 320, k.inkOnLeftHalf);
        EXPECT_EQ(ink.maxX >= 320, k.inkOnRightHalf);
    }
}

// The font's icon signs ("#" endurance, "@" knowledge, "*" an attribute point) draw as badges in
// their stat's colour, not as white punctuation.
TEST_F(RenderWidgets, BitmapLabelIconSignsDrawAsColouredBadges) {
    LogCapture quiet;
    const struct {
        const char* text;
        Color4B badge;
    } rows[] = {{"#", {20, 150, 193, 255}}, {"@", {231, 102, 169, 255}}, {"*", {95, 109, 236, 255}}};
    for (const auto& row : rows) {
        scene->removeAllChildren();
        LabelBMFont* label = LabelBMFont::create(row.text, "missing_font.fnt");
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(Vec2(50, 50));
        scene->addChild(label);
        render();
        int badgePixels = 0;
        for (int x = 0; x < renderer.canvas().width(); ++x)
            for (int y = 0; y < renderer.canvas().height(); ++y)
                if (renderer.canvas().pixel(x, y) == row.badge) ++badgePixels;
        EXPECT_GT(badgePixels, 100) << row.text;
    }
}

TEST_F(RenderWidgets, BitmapLabelWithoutItsFontWritesEachVisibleGlyph) {
    LogCapture quiet;
    LabelBMFont* label = LabelBMFont::create("ABCD", "missing_font.fnt");
    // With a real font the label would take another path, and the checks on the fallback would
    // mean nothing.
    ASSERT_FALSE(label->hasFontFile());
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(50, 50));
    scene->addChild(label);
    render();
    const InkBox all = inkOf(renderer.canvas());
    ASSERT_GT(all.count, 50);
    Rect box = label->getBoundingBox();
    EXPECT_GE(all.minX, static_cast<int>(box.getMinX() * 2));
    // Bounds are inclusive, so this allows one pixel of slack: a box ending at point 80 covers
    // pixels up to 159, and 160 still passes.
    EXPECT_LE(all.maxX, static_cast<int>(box.getMaxX() * 2));

    // Letters are indexed from zero, so this is "D". It is the rightmost, so hiding it must lower
    // both the amount of ink and its right end.
    label->getLetter(3)->setVisible(false);  // a letter-by-letter reveal hides the last one
    label->getLetter(0)->setColor(Color3B{255, 0, 0});
    render();
    const InkBox fewer = inkOf(renderer.canvas());
    EXPECT_LT(fewer.count, all.count);
    EXPECT_LT(fewer.maxX, all.maxX);
    bool redInk = false;
    for (int x = fewer.minX; x < fewer.minX + 20; ++x)
        for (int y = fewer.minY; y <= fewer.maxY; ++y) {
            Color4B p = renderer.canvas().pixel(x, y);
            // Smoothed edges of a red glyph over black are darker reds, still without green, so a
            // red above 100 is enough. White ink, at whatever strength, has as much green as red
            // and never matches.
            if (p.r > 100 && p.g == 0) redInk = true;
        }
    EXPECT_TRUE(redInk);
}

TEST_F(RenderWidgets, MeasuredLabelsAreSizedToTheirInk) {
    installLabelTextMeasurer();
    LabelTTF* shortLabel = LabelTTF::create("Hi", "Arial", 20);
    LabelTTF* longLabel = LabelTTF::create("Hello there, traveller", "Arial", 20);
    LabelTTF* wrapped = LabelTTF::create("Hello there, traveller", "Arial", 20, Size(80, 0));
    // The measurer is set through a static method and shared by the labels, so it is removed
    // before it can affect other tests. The sizes checked below must therefore have been taken
    // while it was in place.
    LabelTTF::setTextMeasurer(nullptr);
    EXPECT_GT(longLabel->getContentSize().width, shortLabel->getContentSize().width * 4);
    EXPECT_NEAR(shortLabel->getContentSize().height, 20 * 1.16f, 3);  // one line of the font
    EXPECT_EQ(wrapped->getContentSize().width, 80);
    // The width of 80 is kept, and the height of 0 is left to the text: more than twice the
    // one-line label's height means that the text needed over two lines.
    EXPECT_GT(wrapped->getContentSize().height, longLabel->getContentSize().height * 2);

    // Drawn at its place, the measured label's ink fills its box without leaving it.
    longLabel->setAnchorPoint(Vec2::ZERO);
    longLabel->setPosition(Vec2(20, 100));
    scene->addChild(longLabel);
    render();
    InkBox ink = inkOf(renderer.canvas());
    Size box = longLabel->getContentSize();
    // The label starts at point 20, pixel 40, and one pixel of spill is allowed at either end. The
    // last check guards the other way, against a box much wider than its text: for 200 points the
    // ink must span more than 360 of the 400 pixels.
    EXPECT_GE(ink.minX, 40 - 1);
    EXPECT_LE(ink.maxX, static_cast<int>((20 + box.width) * 2) + 1);
    EXPECT_GT(ink.maxX - ink.minX, static_cast<int>(box.width * 2 * 0.9f));
}

TEST_F(RenderWidgets, DrawNodeShapesAndParticlesAreDrawn) {
    DrawNode* shapes = DrawNode::create();
    // Probed 7 points from the centre, inside the radius of 10, and 12 points away, outside it.
    // The segment is probed 1 and 5 points from its line.
    shapes->drawDot(Vec2(50, 50), 10, Color4F{1, 0, 0, 1});
    shapes->drawSegment(Vec2(100, 20), Vec2(200, 20), 3, Color4F{0, 1, 0, 1});
    scene->addChild(shapes);
    ParticleSystem* sparks = ParticleSystem::create();
    sparks->setPosition(Vec2(400, 200));
    sparks->setEmissionRate(60);
    sparks->setLife(2);
    // Standing still, the particles pile up at the source, and equal start and end colours keep
    // their age from changing the result.
    sparks->setSpeed(0);
    sparks->setStartColor(Color4F{0, 0, 1, 1});
    sparks->setEndColor(Color4F{0, 0, 1, 1});
    scene->addChild(sparks);
    Director::getInstance()->runWithScene(scene);
    // Particles are emitted as time passes, so the scene has to run first. Ten frames are far
    // shorter than the life of 2 seconds, so none has died when the frame is drawn.
    gftest::stepFrames(10);
    ASSERT_GT(sparks->getParticleCount(), 0u);
    render();
    EXPECT_EQ(at(50, 50), RED);
    EXPECT_EQ(at(57, 50), RED);
    EXPECT_EQ(at(50, 62), BLACK);
    EXPECT_EQ(at(150, 21), GREEN);
    EXPECT_EQ(at(150, 25), BLACK);
    EXPECT_EQ(at(400, 200), BLUE);  // standing particles at their source
    EXPECT_EQ(at(400, 215), BLACK);
}
