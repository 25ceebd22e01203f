// One culling pass of the map camera over a region's 2,500 tiles: each iteration the view moves
// one column, so the visible cell range changes and every tile is visited. Once over plain
// nodes (the rule alone), once over a generated region's world tiles (each with its fog).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Element.h"
#include "game/save/GameSaves.h"
#include "launch/LaunchSettings.h"
#include "world/Region.h"
#include "world/WorldMap.h"
#include "world/camera/Camera.h"

namespace {

// Measures camera culling in two settings that share one loop: a focal node hops between two spots
// one tile width apart, the camera is pointed at it, and the pass is timed. The first benchmark
// drives the grid rule with a callback over bare nodes, the second lets the camera cull a real
// region. Both begin and end with a director reset, because the engine's state is global to the
// process.
constexpr int REGION_TILES = 50;

void BM_CameraCullRegion(benchmark::State& state) {
    gfbench::resetDirectorWithView();
    kit::RefHolder<eng::Node> grid(eng::Node::create());
    std::vector<eng::Node*> tiles;
    for (int row = 0; row < REGION_TILES; ++row)
        for (int col = 0; col < REGION_TILES; ++col) {
            eng::Node* tile = eng::Node::create();
            tile->setPosition(ZelbarUtilities::mapPositionToPoint({row, col}));
            grid->addChild(tile);
            tiles.push_back(tile);
        }
    kit::RefHolder<eng::Node> mapNode(eng::Node::create());
    kit::RefHolder<eng::Node> focal(eng::Node::create());
    Camera camera(mapNode.get(), eng::Size(568, 320));
    // Taking 68 off each side leaves 2800 by 1700, or 56 by 34 for each of the 50 columns and
    // rows.
    camera.setWorldRect(eng::Rect(-68, -68, 2936, 1836));
    camera.clampToWorld = true;
    // The first spot is the centre of the world rect (-68 + 2936 / 2 = 1400), far from the edges,
    // where clamping could swallow the move.
    const eng::Vec2 spots[2] = {{1400, 850}, {1400 + ZelbarUtilities::WORLD_TILE_WIDTH, 850}};
    int next = 0;
    for (auto _ : state) {
        focal->setPosition(spots[next]);
        next = 1 - next;
        camera.setFocalNode(focal.get(), eng::Vec2(), true);
        const bool culled = camera.cullGrid([&tiles](int row, int col, bool visible) {
            // Row-major, matching the push order above: row 1, column 2 is tile 52.
            tiles[static_cast<size_t>(row) * REGION_TILES + col]->setVisible(visible);
        });
        benchmark::DoNotOptimize(culled);
    }
    state.SetItemsProcessed(state.iterations() * REGION_TILES * REGION_TILES);
    eng::Director::reset();
}
BENCHMARK(BM_CameraCullRegion)->Unit(benchmark::kMicrosecond);

void BM_CameraCullWorldTiles(benchmark::State& state) {
    gfbench::resetDirectorWithView();
    eng::FileUtils::getInstance()->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
    // Seed, save data and new-game flag are fixed before the world is built, so runs start alike.
    Region::setSeedSource([] { return 4242L; });
    GameSaves::clearSaveData();
    GameSaves::isNewGame = true;
    {
        Element blue = Element::blue();
        // The inner block destroys the world before the seed source, save data and director are
        // reset.
        WorldMap world(&blue);
        Camera* camera = world.getCamera();
        Region* region = world.getCurrentRegionObject();
        kit::RefHolder<eng::Node> focal(eng::Node::create());
        const eng::Vec2 spots[2] = {{1400, 850}, {1400 + ZelbarUtilities::WORLD_TILE_WIDTH, 850}};
        int next = 0;
        for (auto _ : state) {
            focal->setPosition(spots[next]);
            next = 1 - next;
            camera->setFocalNode(focal.get(), eng::Vec2(), true);
            benchmark::DoNotOptimize(camera->updateTileCulling(region));
        }
        state.SetItemsProcessed(state.iterations() * REGION_TILES * REGION_TILES);
    }
    Region::setSeedSource(nullptr);
    GameSaves::clearSaveData();
    eng::Director::reset();
}
BENCHMARK(BM_CameraCullWorldTiles)->Unit(benchmark::kMicrosecond);

}  // namespace
