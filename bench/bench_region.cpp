// Benchmarks of region generation: a 50 x 50 region fresh from its authored map, the same from
// its saved text, and writing that text.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"
#include "launch/LaunchSettings.h"
#include "world/RegionFromTables.h"

namespace {

void prepare() {
    gfbench::resetDirectorWithView();
    auto* files = eng::FileUtils::getInstance();
    files->setResourceRoot(GF_SOURCE_DIR);
    files->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
    // A constant seed source gives every run the same seed, so timings of separate runs can be
    // compared.
    Region::setSeedSource([] { return 2024L; });
}

void BM_GenerateRegionFromTileMap(benchmark::State& state) {
    prepare();
    RegionFromTables region(RegionType::Fraust, ZelbarGridPosition(0, 2));
    for (auto _ : state) {
        // Empty text selects the authored map instead of a saved state.
        region.generateRegion("");
        state.PauseTiming();
        // Emptying the region is untimed and lets the next pass build from nothing. The pool is
        // cleared by hand because no main loop runs here to drain it between passes.
        region.clearRegionMap();
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateRegionFromTileMap)->Unit(benchmark::kMillisecond);

void BM_GenerateRegionFromSavedText(benchmark::State& state) {
    prepare();
    RegionFromTables region(RegionType::Fraust, ZelbarGridPosition(0, 2));
    region.generateRegion("");
    // The text must be taken while the region is still built, so it comes before the clear.
    // Generating and writing it once here keeps both out of the timing.
    const std::string saved = region.regionStateToString();
    region.clearRegionMap();
    for (auto _ : state) {
        region.generateRegion(saved);
        state.PauseTiming();
        region.clearRegionMap();
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateRegionFromSavedText)->Unit(benchmark::kMillisecond);

void BM_RegionStateText(benchmark::State& state) {
    prepare();
    RegionFromTables region(RegionType::Fraust, ZelbarGridPosition(0, 2));
    region.generateRegion("");
    // The region is built once and stays up through the loop, so only the writing of its text is
    // measured.
    for (auto _ : state) benchmark::DoNotOptimize(region.regionStateToString());
    region.clearRegionMap();
}
BENCHMARK(BM_RegionStateText)->Unit(benchmark::kMicrosecond);

}  // namespace
