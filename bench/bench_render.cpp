// Drawing a map region's worth of tile sprites (50x50 = 2,500 on the 56x34 grid, a third of
// them missing images drawn as placeholders) into a 1136x640 frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Sprite.h"

using namespace eng;

namespace {

constexpr int REGION_TILES = 50;
constexpr float TILE_W = 56, TILE_H = 34;
constexpr int TILE_IMAGES = 4;     // distinct real images
constexpr int MISSING_IMAGES = 3;  // distinct missing names
constexpr int MISSING_EVERY = 3;   // every third tile has no image file

// Writes the real tile images (a gradient with a transparent corner, like an iso tile) into a
// scratch folder and points the search paths there.
std::string makeTileImages() {
    auto dir = std::filesystem::temp_directory_path() / "gf_bench_render";
    std::filesystem::create_directories(dir);
    const int w = static_cast<int>(TILE_W), h = static_cast<int>(TILE_H);
    for (int k = 0; k < TILE_IMAGES; ++k) {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(40 * k + x * 3);
                p[1] = static_cast<uint8_t>(200 - y * 4);
                p[2] = static_cast<uint8_t>(60 + 30 * k);
                p[3] = (x + y < 8) ? 0 : (x + y < 12 ? 128 : 255);
            }
        writePng((dir / ("tile" + std::to_string(k) + ".png")).string(), w, h, rgba);
    }
    return dir.string();
}

struct RegionScene {
    Scene* scene = nullptr;
    Node* map = nullptr;
    RegionScene() {
        gfbench::resetDirectorWithView();
        FileUtils::getInstance()->setSearchPaths({makeTileImages()});
        scene = Scene::create();
        scene->retain();
        map = Node::create();
        scene->addChild(map);
        for (int row = 0; row < REGION_TILES; ++row)
            for (int col = 0; col < REGION_TILES; ++col) {
                int n = row * REGION_TILES + col;
                std::string file = n % MISSING_EVERY == 0 ? "missing" + std::to_string(n % MISSING_IMAGES) + ".png"
                                                          : "tile" + std::to_string(n % TILE_IMAGES) + ".png";
                Sprite* tile = Sprite::create(file);
                tile->setAnchorPoint(Vec2::ZERO);
                tile->setPosition(Vec2(col * TILE_W, row * TILE_H));
                if (tile->getTexture()->isPlaceholder()) tile->setScale(TILE_W / Texture2D::PLACEHOLDER_SIZE, TILE_H / Texture2D::PLACEHOLDER_SIZE);
                map->addChild(tile, 202 - 3 * row);
            }
        AutoreleasePool::getInstance().clear();
    }
    ~RegionScene() {
        scene->release();
        Director::reset();
    }
};

void renderFrames(benchmark::State& state, RegionScene& region) {
    Renderer renderer;
    GLView* view = Director::getInstance()->getOpenGLView();
    renderer.renderFrame(region.scene, *view);  // decode the images once, outside the timing
    for (auto _ : state) {
        renderer.renderFrame(region.scene, *view);
        benchmark::DoNotOptimize(renderer.canvas().pixels().data());
    }
    state.counters["sprites"] = REGION_TILES * REGION_TILES;
}

// The map camera's view: the whole region in the tree, the part under the camera on screen.
void BM_RenderRegionCameraView(benchmark::State& state) {
    RegionScene region;
    region.map->setPosition(Vec2(-1100, -600));
    renderFrames(state, region);
}
BENCHMARK(BM_RenderRegionCameraView)->Unit(benchmark::kMillisecond);

// The region zoomed out until every one of the 2,500 tiles is on screen.
void BM_RenderRegionAllOnScreen(benchmark::State& state) {
    RegionScene region;
    region.map->setScale(320.0f / (REGION_TILES * TILE_H));
    renderFrames(state, region);
}
BENCHMARK(BM_RenderRegionAllOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace
