// The renderer's walk of the node tree: place and design scale, visibility, opacity and
// colour cascades, z order, transforms, clipping, transitions and the director hook.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/DrawHelpers.h"
#include "engine/render/Renderer.h"
#include "test_render_fixture.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// What a frame pixel holds where no node has drawn, so comparing with it means "nothing landed
// here".
constexpr Color4B BLACK{0, 0, 0, 255};

// A test-only node kind drawn through Node::draw: its content rectangle in its colour.
class Box : public Node {
public:
    // The anchor is the zero corner, so the rectangle's origin is the node's position and also the
    // point it scales and turns about. Rect(10, 20, 30, 40) covers x 10 to 40 and y 20 to 60 in
    // the parent's space.
    static Box* create(Color3B color, Rect rect) {
        auto* b = new Box();
        b->setColor(color);
        b->setPosition(rect.origin);
        b->setContentSize(rect.size);
        b->setAnchorPoint(Vec2::ZERO);
        // Hands the creation reference to the pool: the box must be added to a parent, which then
        // keeps it.
        b->autorelease();
        return b;
    }
    // Draws in the node's own space, starting at zero; place, scale and rotation arrive in
    // toFrame. The fill uses the tint passed in, not the node's own colour, because the tint
    // already carries the opacity and colour cascades under test.
    void draw(Canvas& canvas, const AffineTransform& toFrame, const Color4B& tint) const override {
        canvas.fillRect(Rect(Vec2::ZERO, getContentSize()), toFrame, tint);
    }
};

// A test-only kind that stands for a missing image and is drawn through the drawer table.
class MissingImage : public Node {
public:
    // Names the image that is missing; the placeholder's colour follows from it. The class does
    // not override draw, so its placeholder comes from the drawer that RenderTree::SetUp
    // registers.
    std::string key;
};

// Writes its text in its box.
class TextBox : public Node {
public:
    std::string text;
    void draw(Canvas& canvas, const AffineTransform& toFrame, const Color4B& tint) const override {
        TextStyle style;
        style.fontSize = 12;
        style.hAlign = TextHAlign::Center;
        style.vAlign = TextVAlign::Center;
        style.wrap = true;
        drawTextInBox(canvas, text, style, Rect(Vec2::ZERO, getContentSize()), toFrame, tint);
    }
};

// Adds the MissingImage drawer to the fixture's renderer. GoogleTest builds a new fixture object
// for each test, so the entry has to be added again every time and cannot carry over between
// tests.
class RenderTree : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer.drawers().add<MissingImage>([](const MissingImage& n, const DrawContext& c) {
            drawPlaceholder(c.canvas, n.key, Rect(Vec2::ZERO, n.getContentSize()), c.nodeToFrame, c.tint);
        });
    }
};

}  // namespace

// At two pixels a point, x 10 to 40 becomes columns 20 to 79 and y 20 to 60 becomes rows 40 to
// 119. Both ends are probed on each side, so a shift of a single pixel fails. Rows count upwards
// like design y, so no flip is needed.
TEST_F(RenderTree, NodeLandsAtItsPlaceThroughTheDesignScale) {
    scene->addChild(Box::create(Color3B::RED, Rect(10, 20, 30, 40)));
    render();
    const Canvas& c = renderer.canvas();
    ASSERT_EQ(c.width(), 1136);
    ASSERT_EQ(c.height(), 640);
    EXPECT_EQ(c.pixel(20, 40), Color4B(Color3B::RED));
    EXPECT_EQ(c.pixel(79, 119), Color4B(Color3B::RED));
    EXPECT_EQ(c.pixel(19, 40), BLACK);
    EXPECT_EQ(c.pixel(80, 119), BLACK);
    EXPECT_EQ(c.pixel(20, 120), BLACK);
}

// The box spans 76 to 124 on both axes. The coloured probes lie one point inside two opposite
// corners, where the placeholder shows 85% of its base colour, within 2 for rounding. The black
// ones are half a point outside: 75.5 is pixel 151, just before the first column at 152.
TEST_F(RenderTree, PlaceholderDrawnAtItsPlaceAndScale) {
    auto* tile = new MissingImage();
    tile->autorelease();
    tile->key = "grass.png";
    tile->setContentSize(Size(32, 32));
    tile->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    tile->setPosition(Vec2(100, 100));
    tile->setScale(1.5f);  // 48x48 design points about (100, 100)
    scene->addChild(tile);
    render();
    Color3B base = placeholderColor("grass.png");
    Color4B nearCorner = at(77, 77);
    EXPECT_NEAR(nearCorner.r, base.r * 0.85, 2);
    EXPECT_NEAR(nearCorner.g, base.g * 0.85, 2);
    EXPECT_NEAR(nearCorner.b, base.b * 0.85, 2);
    EXPECT_NEAR(at(123, 123).g, base.g * 0.85, 2);
    EXPECT_EQ(at(75.5f, 100), BLACK);
    EXPECT_EQ(at(124.5f, 100), BLACK);
}

// The child is visible itself and lies beside its parent at x 100 to 150, so black at (125, 25)
// shows that the walk skips the whole subtree. The blue sibling shows that it then carries on.
TEST_F(RenderTree, HiddenNodesAndTheirChildrenAreNotDrawn) {
    auto* hidden = Box::create(Color3B::RED, Rect(0, 0, 50, 50));
    hidden->addChild(Box::create(Color3B::GREEN, Rect(100, 0, 50, 50)));
    hidden->setVisible(false);
    scene->addChild(hidden);
    scene->addChild(Box::create(Color3B::BLUE, Rect(0, 100, 50, 50)));
    std::string before = scene->describeTree();
    render();
    EXPECT_EQ(at(25, 25), BLACK);
    EXPECT_EQ(at(125, 25), BLACK);
    EXPECT_EQ(at(25, 125), Color4B(Color3B::BLUE));
    EXPECT_EQ(scene->describeTree(), before);  // drawing leaves the tree as it was
}

// Opacity 128 of 255 mixes 128 parts of the new colour with 127 of what is below, hence red 128
// and blue 127 at (50, 50). Opacity cascades by default, so the first green child gives the same
// mix. With the cascade switched off, the second child at x 250 to 300 is solid green although its
// parent is half transparent.
TEST_F(RenderTree, OpacityBlendsAndCascadesToChildren) {
    scene->addChild(Box::create(Color3B::BLUE, Rect(0, 0, 300, 100)));
    auto* half = Box::create(Color3B::RED, Rect(0, 0, 100, 100));
    half->setOpacity(128);
    half->addChild(Box::create(Color3B::GREEN, Rect(100, 0, 50, 50)));  // cascades: half too
    scene->addChild(half);
    auto* solidChildren = Box::create(Color3B::RED, Rect(200, 0, 50, 100));
    solidChildren->setOpacity(128);
    solidChildren->setCascadeOpacityEnabled(false);
    solidChildren->addChild(Box::create(Color3B::GREEN, Rect(50, 0, 50, 50)));
    scene->addChild(solidChildren);
    render();

    Color4B redOverBlue = at(50, 50);
    EXPECT_NEAR(redOverBlue.r, 128, 1);
    EXPECT_NEAR(redOverBlue.b, 127, 1);
    Color4B cascaded = at(125, 25);
    EXPECT_NEAR(cascaded.g, 128, 1);
    EXPECT_NEAR(cascaded.b, 127, 1);
    EXPECT_EQ(at(275, 25), Color4B(Color3B::GREEN));
}

// Tinting multiplies channel by channel: (255, 255, 0) times (255, 0, 255) over 255 leaves (255,
// 0, 0). Unlike opacity, the colour cascade is off by default, so the second child stays yellow
// under its magenta parent.
TEST_F(RenderTree, ColourCascadesOnlyWhenAsked) {
    auto* tinted = Box::create(Color3B{255, 0, 255}, Rect(0, 0, 10, 10));
    tinted->setCascadeColorEnabled(true);
    tinted->addChild(Box::create(Color3B{255, 255, 0}, Rect(20, 0, 10, 10)));  // yellow x magenta
    scene->addChild(tinted);
    auto* plain = Box::create(Color3B{255, 0, 255}, Rect(0, 50, 10, 10));
    plain->addChild(Box::create(Color3B{255, 255, 0}, Rect(20, 0, 10, 10)));
    scene->addChild(plain);
    render();
    EXPECT_EQ(at(25, 5), Color4B(Color3B::RED));
    EXPECT_EQ(at(25, 55), Color4B(Color3B::YELLOW));
}

// Green is added before blue but has the higher z, so drawing in order of insertion would put blue
// on top at (25, 25). Yellow covers 60 to 140: its z of -1 hides it behind the parent at (80, 80),
// and it shows at (120, 120), where the parent has ended.
TEST_F(RenderTree, ZOrderDecidesWhatIsOnTop) {
    auto* parent = Box::create(Color3B::RED, Rect(0, 0, 100, 100));
    parent->addChild(Box::create(Color3B::GREEN, Rect(0, 0, 50, 50)), 2);
    parent->addChild(Box::create(Color3B::BLUE, Rect(0, 0, 50, 50)), 1);   // below green
    parent->addChild(Box::create(Color3B::YELLOW, Rect(60, 60, 80, 80)), -1);  // below the parent itself
    scene->addChild(parent);
    render();
    EXPECT_EQ(at(25, 25), Color4B(Color3B::GREEN));
    EXPECT_EQ(at(80, 80), Color4B(Color3B::RED));
    EXPECT_EQ(at(120, 120), Color4B(Color3B::YELLOW));
}

TEST_F(RenderTree, RotationAndMirroringFollowTheNodeTransform) {
    // A marker in the bottom-left corner of a 40x20 node shows where the node's corner went.
    auto makeNode = [](Vec2 at) {
        // Position and anchor coincide at the corner, so rotation and mirroring leave the marker's
        // outer corner fixed at the given point and swing the rest around it.
        auto* n = Box::create(Color3B::BLUE, Rect(at.x, at.y, 40, 20));
        n->addChild(Box::create(Color3B::RED, Rect(0, 0, 5, 5)));
        return n;
    };
    // A local point (x, y) lands at (100 + y, 200 - x), so the node covers x 100 to 120 and y 160
    // to 200. Local (30, 10) is the blue probe at (110, 170).
    auto* turned = makeNode(Vec2(100, 200));
    turned->setRotation(90);  // clockwise: local +x points down
    scene->addChild(turned);
    // A local point (x, y) lands at (300 - x, 100 + y), so the node covers x 260 to 300. The probe
    // at (302, 102) would be red if the mirroring were lost.
    auto* mirrored = makeNode(Vec2(300, 100));
    mirrored->setScaleX(-1);  // local +x points left
    scene->addChild(mirrored);
    render();
    EXPECT_EQ(at(102, 198), Color4B(Color3B::RED));
    EXPECT_EQ(at(110, 170), Color4B(Color3B::BLUE));
    EXPECT_EQ(at(102, 202), BLACK);
    EXPECT_EQ(at(298, 102), Color4B(Color3B::RED));
    EXPECT_EQ(at(270, 110), Color4B(Color3B::BLUE));
    EXPECT_EQ(at(302, 102), BLACK);
}

// The window covers 50 to 150 on both axes. The red strip, in the window's space, lands at x 10 to
// 310 and y 100 to 120, so it sticks out on both sides and is probed at 45 and 160. The green
// grandchild lands at x 10 to 20, which shows that the clip reaches deeper levels.
TEST_F(RenderTree, ClippingKeepsChildrenInsideTheNode) {
    auto* window = Box::create(Color3B::BLUE, Rect(50, 50, 100, 100));
    window->setClippingToBounds(true);
    auto* content = Box::create(Color3B::RED, Rect(-40, 50, 300, 20));
    content->addChild(Box::create(Color3B::GREEN, Rect(0, 40, 10, 10)));  // below: wholly outside
    window->addChild(content);
    scene->addChild(window);
    // Drawn after the window and outside its bounds, so it would vanish if the clip were still in
    // force once the window's subtree was done.
    scene->addChild(Box::create(Color3B::YELLOW, Rect(0, 0, 20, 20)));  // a sibling is not clipped
    render();
    EXPECT_EQ(at(100, 110), Color4B(Color3B::RED));
    EXPECT_EQ(at(45, 110), BLACK);
    EXPECT_EQ(at(160, 110), BLACK);
    EXPECT_EQ(at(15, 145), BLACK);
    EXPECT_EQ(at(10, 10), Color4B(Color3B::YELLOW));
}

TEST_F(RenderTree, LabelInkStaysInsideItsBox) {
    auto* label = new TextBox();
    label->autorelease();
    label->text = "Glimmer and fold";
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2(200, 150));
    label->setContentSize(Size(80, 40));
    label->setColor(Color3B::WHITE);
    scene->addChild(label);
    render();
    const Canvas& c = renderer.canvas();
    int inside = 0, outside = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (c.pixel(x, y) == BLACK) continue;
            // The box in frame pixels: x 200 to 280 and y 150 to 190, doubled. The upper ends are
            // exclusive, as pixel 560 already belongs to the next point.
            bool inBox = x >= 400 && x < 560 && y >= 300 && y < 380;
            (inBox ? inside : outside)++;
        }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

// The table is searched by the node's real kind, and an entry for a base also serves kinds derived
// from it. A plain Node gets null, which leaves the renderer with Node::draw.
TEST_F(RenderTree, DrawerTableFindsDerivedKindsAndFallsBackToDraw) {
    struct SpecialBox : Box {};
    int boxDraws = 0;
    // The drawer captures nothing, so it reaches the count through this static pointer, which is
    // aimed at the local variable before the table can be used.
    static int* counter;
    counter = &boxDraws;
    NodeDrawerTable table;
    table.add<Box>([](const Box&, const DrawContext&) { ++*counter; });
    auto* special = new SpecialBox();
    special->autorelease();
    auto* plain = Node::create();
    EXPECT_NE(table.find(*special), nullptr);
    EXPECT_EQ(table.find(*plain), nullptr);
    // The table is moved into the renderer, so the lookups above have to come first.
    Renderer custom(std::move(table));
    scene->addChild(special);
    custom.renderFrame(scene, *Director::getInstance()->getOpenGLView());
    EXPECT_EQ(boxDraws, 1);
}

// The scenes fill the whole design area, so any one pixel tells the mix. Progress is read back
// after the stepping because a frame may overshoot the threshold; the expected colours come from
// the progress reached.
TEST_F(RenderTree, FadeGoesThroughTheColourAndCrossFadeBlends) {
    auto filled = [](Color3B color) {
        auto* s = Scene::create();
        s->addChild(Box::create(color, Rect(0, 0, 568, 320)));
        return s;
    };
    auto* director = Director::getInstance();
    director->runWithScene(filled(Color3B::RED));
    gftest::stepFrames(1);
    Scene* blue = filled(Color3B::BLUE);
    director->replaceScene(TransitionFade::create(1.0f, blue, Color3B::WHITE));
    // The transition is looked up as the running scene only after a frame has passed.
    gftest::stepFrames(1);
    auto* fade = dynamic_cast<TransitionScene*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    while (fade->getProgress() < 0.25f) gftest::stepFrames(1);
    renderer.renderFrame(director->getRunningScene(), *director->getOpenGLView());
    float p = fade->getProgress();
    Color4B early = renderer.canvas().pixel(500, 300);
    EXPECT_EQ(early.r, 255);  // red under white
    // In the first half the white rises from nothing to full: at progress 0.25 it is half opaque,
    // so green is about 127.
    EXPECT_NEAR(early.g, 255 * 2 * p, 3);
    while (fade->getProgress() < 0.75f) gftest::stepFrames(1);
    renderer.renderFrame(director->getRunningScene(), *director->getOpenGLView());
    p = fade->getProgress();
    Color4B late = renderer.canvas().pixel(500, 300);
    EXPECT_EQ(late.b, 255);  // blue under white
    // In the second half the white fades off the new scene: at 0.75 red is about 127 again.
    EXPECT_NEAR(late.r, 255 * 2 * (1 - p), 3);

    // Runs past the end of the one-second fade, so that the cross-fade starts from the blue scene
    // and not from a transition.
    gftest::stepSeconds(1.0f);
    director->replaceScene(TransitionCrossFade::create(1.0f, filled(Color3B::GREEN)));
    gftest::stepFrames(1);
    auto* cross = dynamic_cast<TransitionScene*>(director->getRunningScene());
    ASSERT_NE(cross, nullptr);
    while (cross->getProgress() < 0.5f) gftest::stepFrames(1);
    renderer.renderFrame(director->getRunningScene(), *director->getOpenGLView());
    p = cross->getProgress();
    Color4B mid = renderer.canvas().pixel(500, 300);
    // A cross-fade has no colour in between: green gains what blue loses, about 127 each at the
    // middle.
    EXPECT_NEAR(mid.g, 255 * p, 3);
    EXPECT_NEAR(mid.b, 255 * (1 - p), 3);
}

// Nothing calls render() here: the frames come from the director alone, one callback for each
// step.
TEST_F(RenderTree, AttachedRendererDrawsEachFrameAndDetachStops) {
    scene->addChild(Box::create(Color3B::RED, Rect(0, 0, 10, 10)));
    Director::getInstance()->runWithScene(scene);
    int frames = 0;
    Color4B seen;
    renderer.attachToDirector([&](const Canvas& c) {
        ++frames;
        seen = c.pixel(5, 5);
    });
    gftest::stepFrames(3);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(seen, Color4B(Color3B::RED));
    // Also ends the calls into the callback, which holds references to locals of this test.
    Renderer::detachFromDirector();
    gftest::stepFrames(2);
    EXPECT_EQ(frames, 3);
}
