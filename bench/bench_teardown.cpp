// Tearing down a map region: every tile a running node with timers and actions, as when the
// player leaves a region. Also re-arming every tile's timer from outside the frame, and the
// notification registrations of a region's worth of receivers. Each should grow linearly:
// the 10,000 case costs about four times the 2,500 one.
// Run with: scripts/bench.sh --benchmark_filter='TearDown|ReArm|Observers'
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"

namespace {

constexpr int REGION_TILES = 2500;  // one 50x50 region
constexpr int FOUR_REGIONS = 4 * REGION_TILES;
constexpr float BLINK_INTERVAL = 0.5f;
constexpr float SETTLE_DELAY = 1.0f;
constexpr float FRAME_TIME = 1.0f / 60;

class Tile : public eng::Node {
public:
    static Tile* create() {
        auto* tile = new Tile;
        tile->autorelease();
        return tile;
    }
    void blink(float) {}
    void settle(float) {}
    void onTurn(eng::Ref*) {}
};

// A region root under a running root, holding `count` running tiles, each with two timers and
// two actions.
eng::Node* buildRegion(eng::Node* root, int count) {
    using namespace eng;
    auto* region = Node::create();
    root->addChild(region);
    for (int i = 0; i < count; ++i) {
        auto* tile = Tile::create();
        region->addChild(tile);
        tile->schedule(GF_TIMER(Tile::blink), BLINK_INTERVAL);
        tile->scheduleOnce(GF_TIMER(Tile::settle), SETTLE_DELAY);
        tile->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(4, 0)), MoveBy::create(0.5f, Vec2(-4, 0)), nullptr)));
        tile->runAction(Sequence::create(DelayTime::create(2), FadeOut::create(0.5f), nullptr));
    }
    AutoreleasePool::getInstance().clear();  // from here the region alone keeps its tiles
    return region;
}

eng::Node* runningRoot() {
    eng::Director::reset();
    auto* root = eng::Node::create();
    root->retain();
    root->onEnter();
    root->onEnterFinished();
    return root;
}

void finish(eng::Node* root) {
    root->onExitStarting();
    root->onExit();
    root->cleanup();
    root->release();
    eng::Director::reset();
}

void BM_TearDownRegionWithTimersAndActions(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Node* root = runningRoot();
    for (auto _ : state) {
        state.PauseTiming();
        eng::Node* region = buildRegion(root, count);
        eng::Director::getInstance()->mainLoop(FRAME_TIME);  // a frame in which all of it runs
        state.ResumeTiming();
        // Every tile exits, loses its timers and actions, and dies.
        region->removeAllChildren();
        state.PauseTiming();
        region->removeFromParent();
        state.ResumeTiming();
    }
    state.SetComplexityN(count);
    finish(root);
}
BENCHMARK(BM_TearDownRegionWithTimersAndActions)
    ->Arg(REGION_TILES)
    ->Arg(FOUR_REGIONS)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_ReArmTimers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Node* root = runningRoot();
    eng::Node* region = buildRegion(root, count);
    std::vector<Tile*> tiles;
    for (eng::Node* child : region->getChildren()) tiles.push_back(static_cast<Tile*>(child));
    for (auto _ : state) {
        // Each call replaces the pending timer (never a second copy), outside the frame.
        for (Tile* tile : tiles) tile->schedule(GF_TIMER(Tile::blink), BLINK_INTERVAL);
    }
    state.SetComplexityN(count);
    finish(root);
}
BENCHMARK(BM_ReArmTimers)->Arg(REGION_TILES)->Arg(FOUR_REGIONS)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_RegisterAndDropObservers(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto* center = eng::NotificationCenter::getInstance();
    center->reset();
    std::vector<Tile*> tiles;
    for (int i = 0; i < count; ++i) tiles.push_back(new Tile);
    for (auto _ : state) {
        for (Tile* tile : tiles) {
            center->addObserver(tile, GF_OBSERVER(Tile::onTurn), "Turn Started");
            center->addObserver(tile, GF_OBSERVER(Tile::onTurn), "Turn Ended");
        }
        center->postNotification("Turn Started");
        for (Tile* tile : tiles) center->removeAllObservers(tile);
    }
    state.SetComplexityN(count);
    for (Tile* tile : tiles) tile->release();
    center->reset();
}
BENCHMARK(BM_RegisterAndDropObservers)
    ->Arg(REGION_TILES)
    ->Arg(FOUR_REGIONS)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
