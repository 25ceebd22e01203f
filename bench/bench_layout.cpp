// Building a map region's worth of tile-sized layouts (2,500) from one compiled layout file.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/layout/LayoutReader.h"
#include "launch/LaunchSettings.h"
#include "frame/layout/SpriteLoader.h"

namespace {

constexpr int TILES_PER_REGION = 2500;

void setUpEngine() {
    gfbench::resetDirectorWithView();
    eng::FileUtils::getInstance()->setResourceRoot(GF_SOURCE_DIR);
    // The launch's whole search-path list, with the fixture folder behind it.
    std::vector<std::string> paths = LaunchSettings::searchPathsForFrameWidth(1136);
    paths.push_back("tests/fixtures/layouts");
    eng::FileUtils::getInstance()->setSearchPaths(paths);
    SpriteLoader::loadSprites();
}

void BM_BuildRegionOfTileLayouts(benchmark::State& state) {
    setUpEngine();
    eng::Node* region = eng::Node::create();
    region->retain();
    SpriteLoader::loadLayout("Tile.layout");  // the first read compiles the file
    for (auto _ : state) {
        for (int i = 0; i < TILES_PER_REGION; ++i) region->addChild(SpriteLoader::loadLayout("Tile.layout"));
        state.PauseTiming();
        region->removeAllChildren();
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    region->release();
    eng::AutoreleasePool::getInstance().clear();
    eng::Director::reset();
}
BENCHMARK(BM_BuildRegionOfTileLayouts)->Unit(benchmark::kMillisecond);

}  // namespace
