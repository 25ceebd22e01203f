// Drawing the effects and the crowds: additive particles, spun particle images, trails, a screen
// of thousands of distinct labels, and sizes far past anything a frame can hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/ParticleSystem.h"
#include "engine/widgets/Sprite.h"
#include "test_render_fixture.h"

using namespace eng;

namespace {

constexpr Color4B BLACK{0, 0, 0, 255}, BLUE{0, 0, 255, 255};

class RenderEffects : public RenderFixture {
protected:
    // One standing particle of the given colour and size at `where`, drawn as a dot.
    ParticleSystem* addSpark(Vec2 where, Color4F color, float size = 10) {
        // The cap of one particle, together with the long life, keeps a single dot however many
        // frames are stepped. Equal start and end values keep its size and colour constant. It is
        // added at z 1, so it draws above children added at the default order.
        ParticleSystem* p = ParticleSystem::create();
        p->setEmissionRate(60);
        p->setTotalParticles(1);
        p->setLife(10);
        p->setStartSize(size);
        p->setEndSize(size);
        p->setStartColor(color);
        p->setEndColor(color);
        p->setPosition(where);
        scene->addChild(p, 1);
        return p;
    }
    void showAndStep(int frames) {
        // Tests with particles call this before render(), which draws the scene as it stands and
        // steps no frames.
        Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(frames);
    }
};

TEST_F(RenderEffects, AdditiveBlendingAddsLightAndSaturates) {
    Canvas canvas(4, 4);
    canvas.clear(Color4B(0, 100, 200, 255));
    canvas.setBlendMode(BlendMode::Additive);
    canvas.fillRect(Rect(0, 0, 4, 4), AffineTransform::IDENTITY, Color4B(255, 255, 255, 128));
    // White at alpha 128 adds 128 to each channel: 0 becomes 128, 100 becomes 228, and 200 would
    // be 328 but stops at 255.
    EXPECT_EQ(canvas.pixel(1, 1), (Color4B{128, 228, 255, 255}));
    canvas.setBlendMode(BlendMode::Normal);
    // Opaque black shows that the mode really changed back: added as light it would leave the
    // pixel as it was.
    canvas.fillRect(Rect(0, 0, 4, 4), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255));
    EXPECT_EQ(canvas.pixel(1, 1), BLACK);
}

TEST_F(RenderEffects, AnAdditiveParticleLightsWhatIsBelowAndANormalOneCoversIt) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    ParticleSystem* glow = addSpark(Vec2(100, 100), Color4F{1, 0, 0, 1});
    glow->setBlendAdditive(true);
    addSpark(Vec2(300, 100), Color4F{1, 0, 0, 1});
    showAndStep(2);
    render();
    // Red light added to the blue layer gives magenta, while the normal particle at x 300 replaces
    // the blue. The point between them shows that neither spreads beyond its size.
    EXPECT_EQ(at(100, 100), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(at(300, 100), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(at(200, 100), BLUE);
}

TEST_F(RenderEffects, AFreeEmittersEarlierParticlesAreDrawnWhereTheyWereEmitted) {
    ParticleSystem* trail = addSpark(Vec2(100, 100), Color4F{0, 1, 0, 1});
    // Raises the cap of one set by addSpark; otherwise the first particle would use it up and
    // nothing could be emitted after the move.
    trail->setTotalParticles(10);
    showAndStep(2);
    trail->setPosition(Vec2(300, 200));
    gftest::stepFrames(1);
    render();
    EXPECT_EQ(at(100, 100), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(at(300, 200), (Color4B{0, 255, 0, 255}));
}

TEST_F(RenderEffects, AParticleImageTurnsWithItsSpin) {
    // Left half red, right half green.
    const Color4B R{255, 0, 0, 255}, G{0, 255, 0, 255};
    std::vector<uint8_t> rgba;
    // Two identical rows of red then green, so row order has no influence on which half is red.
    for (const Color4B& c : {R, G, R, G}) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    auto path = (std::filesystem::temp_directory_path() / "gf_effects_halves.png").string();
    ASSERT_TRUE(writePng(path, 2, 2, rgba));
    ParticleSystem* p = addSpark(Vec2(200, 150), Color4F{1, 1, 1, 1}, 40);
    // The particle's white colour leaves the texels' own colours unchanged.
    p->setTexture(TextureCache::getInstance()->addImage(path));
    p->setStartSpin(90);  // a quarter turn clockwise: the left half goes to the top
    // The same angle at both ends, so the image stands still at a quarter turn for its whole life.
    p->setEndSpin(90);
    showAndStep(2);
    render();
    // The image is 40 across around y 150, so 160 and 140 fall in the middle of its upper and
    // lower halves.
    EXPECT_EQ(at(200, 160), R);
    EXPECT_EQ(at(200, 140), G);
}

TEST_F(RenderEffects, ThousandsOfDistinctLabelsAreRasterisedOnceNotEveryFrame) {
    constexpr int LABELS = 2000;
    std::vector<LabelTTF*> labels;
    for (int i = 0; i < LABELS; ++i) {
        LabelTTF* label = LabelTTF::create("n" + std::to_string(i), "", 6);
        // Fifty columns 11 apart and forty rows 7 apart put the positions at x 10 to 549 and y 10
        // to 283, inside the 568x320 view.
        label->setPosition(Vec2(10 + (i % 50) * 11, 10 + (i / 50) * 7));
        scene->addChild(label);
        labels.push_back(label);
    }
    TextRasterizer& text = TextRasterizer::shared();
    render();
    const size_t afterFirst = text.masksRasterized();
    render();
    render();
    // The masks from the first frame must all still be there: a cache that dropped some of them
    // would have to raise this count again.
    EXPECT_EQ(text.masksRasterized(), afterFirst);

    // A quieter screen gives the memory back.
    for (size_t i = 10; i < labels.size(); ++i) labels[i]->removeFromParent();
    // The cache is given three frames to let go of texts that are no longer drawn.
    for (int frame = 0; frame < 3; ++frame) render();
    EXPECT_LE(text.cachedTexts(), TextRasterizer::MIN_CACHED_TEXTS);
}

// Nothing here fits a frame; each must be clamped before it becomes a pixel count.
TEST_F(RenderEffects, HugeFiniteSizesAndWidthsAreDrawnWithoutOverflow) {
    LabelTTF* wide = LabelTTF::create("far too wide", "", 12, Size(1e30f, 40));
    wide->setPosition(Vec2(100, 100));
    scene->addChild(wide);
    // Just under the largest float, about 3.4e38, so even doubling it gives infinity.
    LabelTTF* tall = LabelTTF::create("huge", "", 3e38f);
    scene->addChild(tall);
    ParticleSystem* blown = addSpark(Vec2(200, 200), Color4F{1, 1, 1, 1}, 1e30f);
    // Size times scale is 1e50, which is infinite as a float although both factors are finite.
    blown->setScale(1e20f);
    Sprite* giant = Sprite::create("missing.png");
    giant->setScale(3e38f);
    scene->addChild(giant);
    showAndStep(2);
    render();
    // The particle's own size is already limited, before the node's scale comes in.
    EXPECT_EQ(blown->getParticles().at(0).size(), ParticleSystem::MAX_PARTICLE_SIZE);
    // Measuring has to respect the same limit as drawing.
    EXPECT_LE(TextRasterizer::shared().measure(TextRequest{"", 12, "far too wide", 1e30f}).width,
              TextRasterizer::MAX_MASK_SIDE);
}

}  // namespace
