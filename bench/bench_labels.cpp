// Drawing a frame full of distinct system-font labels: 2,500 of them (a region's worth of tile
// captions) on a 50x50 grid over a 1136x640 frame, each with its own text.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/render/LabelText.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/LabelTTF.h"

using namespace eng;

namespace {

constexpr int GRID = 50;  // labels per row and per column
constexpr float CELL_W = 568.0f / GRID, CELL_H = 320.0f / GRID;
constexpr float FONT_SIZE = 5;

void BM_RenderDistinctLabels(benchmark::State& state) {
    gfbench::resetDirectorWithView();
    installLabelTextMeasurer();
    Scene* scene = Scene::create();
    scene->retain();
    for (int row = 0; row < GRID; ++row)
        for (int col = 0; col < GRID; ++col) {
            LabelTTF* label = LabelTTF::create(std::to_string(row * GRID + col), "", FONT_SIZE);
            label->setPosition(Vec2((col + 0.5f) * CELL_W, (row + 0.5f) * CELL_H));
            scene->addChild(label);
        }
    AutoreleasePool::getInstance().clear();
    Renderer renderer;
    GLView* view = Director::getInstance()->getOpenGLView();
    renderer.renderFrame(scene, *view);  // the first frame lays out every text
    for (auto _ : state) {
        renderer.renderFrame(scene, *view);
        benchmark::DoNotOptimize(renderer.canvas().pixels().data());
    }
    state.counters["labels"] = GRID * GRID;
    scene->release();
    LabelTTF::setTextMeasurer(nullptr);
    Director::reset();
}
BENCHMARK(BM_RenderDistinctLabels)->Unit(benchmark::kMillisecond);

}  // namespace
