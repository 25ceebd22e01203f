// Frame cost of a map-sized tree: 2,500 running nodes, each with an endless action, for 600 frames.
// Run with: scripts/bench.sh --benchmark_filter=Nodes
#include <benchmark/benchmark.h>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

constexpr int NODE_COUNT = 2500;  // the tiles of one map region
constexpr int FRAMES = 600;       // ten seconds at 60 frames per second
constexpr float FRAME_TIME = 1.0f / 60;

eng::Action* tileWobble() {
    using namespace eng;
    return RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), ScaleBy::create(0.25f, 1.2f),
                                                  MoveBy::create(0.5f, Vec2(-10, 0)),
                                                  ScaleBy::create(0.25f, 1 / 1.2f), nullptr));
}

void Nodes_StepFramesWithRunningActions(benchmark::State& state) {
    eng::Director::reset();
    auto* director = eng::Director::getInstance();
    auto* root = eng::Node::create();
    root->retain();
    root->onEnter();
    for (int i = 0; i < NODE_COUNT; ++i) {
        auto* tile = eng::Node::create();
        tile->setPosition(static_cast<float>(i % 50) * 56, static_cast<float>(i / 50) * 34);
        root->addChild(tile);
        tile->runAction(tileWobble());
    }
    director->mainLoop(FRAME_TIME);  // drains the pool of the set-up

    // One iteration is FRAMES frames; the counter reports the time of one frame.
    for (auto _ : state) {
        for (int frame = 0; frame < FRAMES; ++frame) director->mainLoop(FRAME_TIME);
    }
    state.counters["frame_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    root->onExit();
    root->cleanup();
    root->release();
    eng::Director::reset();
}

}  // namespace

BENCHMARK(Nodes_StepFramesWithRunningActions)->Unit(benchmark::kMillisecond);
