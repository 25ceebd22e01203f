// Benchmarks of the map flood and path read-back over a 50 x 50 region.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "frame/grid/Pathfinder.h"

namespace {

constexpr int kRegionSize = 50;

class BenchTile : public ZelbarTile {
public:
    explicit BenchTile(bool walkable) : _walkable(walkable) {}
    bool isWalkable() override { return _walkable; }
    void onReachable() override { reachable = true; }
    void onUnreachable() override { reachable = false; }
    void onReached() override {}
    eng::Node* getNode() override { return nullptr; }

private:
    bool _walkable;
};

// A region crossed by wall rows with one gap each, so the path to the far corner snakes.
struct Region {
    Region() {
        for (int row = 0; row < kRegionSize; ++row) {
            grid.emplace_back();
            for (int column = 0; column < kRegionSize; ++column) {
                // Walls fall on rows 2, 6, 10 and so on up to 46. Dividing the row by 4 numbers
                // them: row 2 gives 0, even, so its gap is at column 49; row 6 gives 1, odd, so
                // its gap is at column 0. A path downwards must cross the region between one gap
                // and the next.
                const bool wallRow = row % 4 == 2;
                const int gap = (row / 4) % 2 == 0 ? kRegionSize - 1 : 0;
                const bool wall = wallRow && column != gap;
                tiles.emplace_back(new BenchTile(!wall));
                // The stored position has to agree with the tile's place in the grid,
                // grid[row][column].
                tiles.back()->gridPosition.setPos(row, column);
                grid.back().push_back(tiles.back().get());
            }
        }
    }
    // Owns the tiles; the grid only borrows raw pointers. When this vector grows it moves the
    // unique_ptrs, not the tiles, so those pointers stay valid.
    std::vector<std::unique_ptr<BenchTile>> tiles;
    ZelbarTileGrid grid;
};

void BM_PathfinderMapFlood(benchmark::State& state) {
    Region region;
    for (auto _ : state) {
        Pathfinder::setPaths({0, 0}, region.grid);
        benchmark::DoNotOptimize(region.grid[kRegionSize - 1][kRegionSize - 1]->distance);
    }
}
BENCHMARK(BM_PathfinderMapFlood);

void BM_PathfinderFloodAndReadBack(benchmark::State& state) {
    Region region;
    const ZelbarGridPosition start(0, 0), target(kRegionSize - 1, kRegionSize - 2);
    for (auto _ : state) {
        // Flood and read-back share the same start and grid, and both are timed.
        Pathfinder::setPaths(start, region.grid);
        auto path = Pathfinder::reverseShortestPath(start, target, region.grid);
        benchmark::DoNotOptimize(path.data());
        state.counters["path_length"] = double(path.size());
    }
}
BENCHMARK(BM_PathfinderFloodAndReadBack);

}  // namespace
