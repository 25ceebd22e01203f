// Building the puzzle scene with the board's layouts copied: the scene, its tree and its first
// frame are the ones built by reading every layout, for a plain, a timed and a village board.
#include <functional>

#include "engine/render/Renderer.h"
#include "frame/layout/LayoutCopies.h"
#include "puzzle/kinds/VillagePuzzle.h"
#include "puzzlescene/PuzzleScreenFixture.h"
#include "support/TreeDump.h"

namespace gftest {
namespace {

class PuzzleScreenBuildTest : public PuzzleScreenTest {
protected:
    struct Built {
        std::string tree;
        std::vector<uint8_t> pixels;
    };
    // A fresh game (every instance and the generator reset) with the kind's scene shown.
    Built build(bool copying, const std::function<Puzzle*()>& make) {
        TearDown();
        SetUp();
        LayoutCopies::setCopying(copying);
        Built built;
        PuzzleScreen* screen = open(make());
        if (!screen) return built;
        eng::Director* director = eng::Director::getInstance();
        built.tree = dumpTree(*director->getRunningScene());
        eng::Renderer renderer;
        renderer.renderFrame(director->getRunningScene(), *director->getOpenGLView());
        built.pixels = renderer.canvas().pixels();
        return built;
    }
    Puzzle* village() { return new RandomVillagePuzzle(SEED, difficulty.get()); }
};

TEST_F(PuzzleScreenBuildTest, TheSceneBuiltFromCopiedLayoutsIsTheSceneBuiltByReading) {
    const struct {
        const char* what;
        std::function<Puzzle*()> make;
    } kinds[] = {{"path-finding", [this] { return pathfinding(); }},
                 {"timed", [this] { return stormy(); }},
                 {"village", [this] { return village(); }}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const Built read = build(false, kind.make);
        const Built copied = build(true, kind.make);
        ASSERT_FALSE(read.tree.empty());
        EXPECT_GT(read.tree.size(), 100000u) << "the board, pieces and sidebar are in the tree";
        EXPECT_EQ(copied.tree, read.tree);
        EXPECT_TRUE(copied.pixels == read.pixels);
    }
}

}  // namespace
}  // namespace gftest
