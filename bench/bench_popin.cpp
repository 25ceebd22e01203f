// A popup's pop-in drawn: the panel grows from 0.2 to its size over 0.3 s with a back-out ease
// (18 frames), carrying a title, a wrapped message, a bitmap-font line drawn a letter at a time
// (its font page missing, as in our assets) and a button caption. /0 is the first pop-in of the
// process (the text caches emptied before each); /1 a later popup's (the caches warm from the
// popups before it, its own texts new).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/render/LabelText.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"

using namespace eng;

namespace {

constexpr int POP_IN_FRAMES = 18;  // 0.3 s at 60 frames a second
constexpr float FROM_SCALE = 0.2f;
constexpr float BACK_OUT_OVERSHOOT = 1.70158f;

float backOut(float t) {
    t -= 1;
    return t * t * ((BACK_OUT_OVERSHOOT + 1) * t + BACK_OUT_OVERSHOOT) + 1;
}

struct Popup {
    Node* panel;
    LabelTTF* title;
    LabelTTF* message;
    LabelBMFont* line;
    LabelTTF* caption;
};

Popup makePopup(Scene* scene) {
    Popup p{};
    p.panel = Node::create();
    p.panel->setPosition(Vec2(284, 160));
    p.panel->setContentSize(Size(320, 220));
    p.panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    scene->addChild(p.panel);
    auto add = [&](Node* n, Vec2 at) {
        n->setPosition(at);
        p.panel->addChild(n);
    };
    p.title = LabelTTF::create("", "", 20);
    add(p.title, Vec2(160, 196));
    p.message = LabelTTF::create("", "", 12, Size(255, 0), TextHAlignment::CENTER);
    add(p.message, Vec2(160, 130));
    p.line = LabelBMFont::create("", "", 255);
    add(p.line, Vec2(160, 80));
    p.caption = LabelTTF::create("Tap to Continue", "", 14);
    add(p.caption, Vec2(160, 26));
    return p;
}

void setTexts(Popup& p, int n) {
    const std::string number = std::to_string(n);
    p.title->setString("Quest " + number + " found");
    p.message->setString("The wanderer reached the haven of Ostrel " + number +
                         " days after the storm, and the market was open.");
    p.line->setString("Reward: " + number + " gold");
}

void BM_PopInFrames(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    gfbench::resetDirectorWithView();
    installLabelTextMeasurer();
    Scene* scene = Scene::create();
    scene->retain();
    Popup popup = makePopup(scene);
    AutoreleasePool::getInstance().clear();
    Renderer renderer;
    GLView* view = Director::getInstance()->getOpenGLView();
    TextRasterizer& text = TextRasterizer::shared();
    int shown = 0;
    auto popIn = [&] {
        for (int frame = 1; frame <= POP_IN_FRAMES; ++frame) {
            const float t = float(frame) / POP_IN_FRAMES;
            popup.panel->setScale(FROM_SCALE + (1 - FROM_SCALE) * backOut(t));
            renderer.renderFrame(scene, *view);
        }
    };
    if (warm)
        for (; shown < 3; ++shown) {  // the popups before this one
            setTexts(popup, shown);
            popIn();
        }
    for (auto _ : state) {
        state.PauseTiming();
        if (!warm) text.clear();
        setTexts(popup, shown++);
        state.ResumeTiming();
        popIn();
        benchmark::DoNotOptimize(renderer.canvas().pixels().data());
    }
    state.counters["frames"] = POP_IN_FRAMES;
    scene->release();
    LabelTTF::setTextMeasurer(nullptr);
    Director::reset();
}
BENCHMARK(BM_PopInFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
