// The map camera: the clamp at the region's edges at each zoom, what the visible rectangle
// shows there, zoom and follow steps, and the culling of a 50 x 50 grid after a move.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Node.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarUtilities.h"
#include "support/GameTest.h"
#include "tests/world/WorldMapTestSupport.h"
#include "world/WorldTile.h"
#include "world/camera/Camera.h"

namespace {

// The world map's bounds: the region plus a 68-point margin on every side.
const eng::Rect WORLD{-68, -68, 2936, 1836};
// A 568 x 320 window: the view is 528 x 300 from (30, 10), its middle (294, 160).
const eng::Size WINDOW{568, 320};
constexpr float HALF_VIEW_W = 264, HALF_VIEW_H = 150;

class CameraTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        mapNode.reset(eng::Node::create());
        focal.reset(eng::Node::create());
        camera = std::make_unique<Camera>(mapNode.get(), WINDOW);
        camera->setWorldRect(WORLD);
        camera->clampToWorld = true;
    }
    void TearDown() override {
        camera.reset();
        GameTest::TearDown();
    }
    // Puts the followed node at p and jumps there at the given zoom.
    void lookAt(eng::Vec2 p, float zoom) {
        camera->zoom = camera->targetZoom = zoom;
        focal->setPosition(p);
        camera->setFocalNode(focal.get(), eng::Vec2(), true);
    }
    static eng::Rect tileRect(int row, int col) {
        return eng::Rect(ZelbarUtilities::mapPositionToPoint({row, col}), ZelbarUtilities::getWorldTileSize());
    }

    kit::RefHolder<eng::Node> mapNode, focal;
    std::unique_ptr<Camera> camera;
};

TEST_F(CameraTest, ViewLeavesRoomForTheFrameArt) {
    EXPECT_EQ(camera->getViewRect(), eng::Rect(30, 10, 528, 300));
    EXPECT_EQ(camera->getViewMiddle(), eng::Vec2(294, 160));
}

TEST_F(CameraTest, CentringOnTheWorldCornerShowsTheCornerAtTheViewsCorner) {
    lookAt({-68, -68}, Camera::MAX_ZOOM);
    EXPECT_EQ(camera->getCentre(), eng::Vec2(-68 + HALF_VIEW_W, -68 + HALF_VIEW_H));
    EXPECT_EQ(camera->getVisibleRect().origin, WORLD.origin);
    // The map node is placed so the centre is drawn at the view's middle, and not scaled.
    EXPECT_EQ(mapNode->getPosition(), camera->getViewMiddle() - camera->getCentre());
}

// Zoom levels x the followed node at the region's corners, edges and middle: the centre is the
// node's position kept far enough inside the world that the visible rectangle stays inside it.
struct ClampCase {
    float zoom;
    eng::Vec2 focal;
};

TEST_F(CameraTest, ClampKeepsTheViewInsideTheWorldAtEveryZoomAndEdge) {
    const std::vector<float> zooms = {Camera::MAX_ZOOM, 0.7f, Camera::MIN_ZOOM};
    const std::vector<eng::Vec2> spots = {{0, 0},      {2800, 0},   {0, 1700}, {2800, 1700}, {1400, 0},
                                          {1400, 1700}, {0, 850},   {2800, 850}, {1400, 850}, {-500, 3000}};
    for (float zoom : zooms) {
        for (eng::Vec2 spot : spots) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << " at (" << spot.x << ", " << spot.y << ")");
            lookAt(spot, zoom);
            const float halfW = HALF_VIEW_W / zoom, halfH = HALF_VIEW_H / zoom;
            const eng::Vec2 expected(std::clamp(spot.x, WORLD.getMinX() + halfW, WORLD.getMaxX() - halfW),
                                     std::clamp(spot.y, WORLD.getMinY() + halfH, WORLD.getMaxY() - halfH));
            EXPECT_NEAR(camera->getCentre().x, expected.x, 0.01f);
            EXPECT_NEAR(camera->getCentre().y, expected.y, 0.01f);
            const eng::Rect& visible = camera->getVisibleRect();
            EXPECT_GE(visible.getMinX(), WORLD.getMinX() - 0.01f);
            EXPECT_LE(visible.getMaxX(), WORLD.getMaxX() + 0.01f);
            EXPECT_GE(visible.getMinY(), WORLD.getMinY() - 0.01f);
            EXPECT_LE(visible.getMaxY(), WORLD.getMaxY() + 0.01f);
            EXPECT_NEAR(mapNode->getPositionX(), 294 - camera->getCentre().x * zoom, 0.01f);
        }
    }
}

TEST_F(CameraTest, WithoutClampTheCentreIsTheFollowedNode) {
    camera->clampToWorld = false;
    lookAt({0, 0}, Camera::MAX_ZOOM);
    EXPECT_EQ(camera->getCentre(), eng::Vec2(0, 0));
}

TEST_F(CameraTest, WorldNarrowerThanTheViewKeepsAWorldCentredOnItsMiddle) {
    camera->setWorldRect(eng::Rect(0, 0, 400, 200));
    lookAt({200, 100}, Camera::MAX_ZOOM);
    EXPECT_EQ(camera->getCentre(), eng::Vec2(200, 100));
}

TEST_F(CameraTest, OffsetIsAddedToTheFollowedNode) {
    focal->setPosition({1400, 850});
    camera->setFocalNode(focal.get(), eng::Vec2(0, 17), true);
    EXPECT_EQ(camera->getCentre(), eng::Vec2(1400, 867));
}

// The visible rectangle near the region's corners: the last tile shown and the first one not,
// along each axis. Tiles are 56 x 34, so these sit at the rectangle's edges.
struct VisibleCase {
    float zoom;
    eng::Vec2 focal;
    int row, col;
    bool visible;
};

TEST_F(CameraTest, VisibilityAtTheRegionsCornersAtEachZoom) {
    const std::vector<VisibleCase> cases = {
        // zoom 1 at the lower-left corner: the view reaches x 460 and y 232.
        {1.0f, {0, 0}, 0, 0, true},
        {1.0f, {0, 0}, 0, 8, true},
        {1.0f, {0, 0}, 0, 9, false},
        {1.0f, {0, 0}, 6, 0, true},
        {1.0f, {0, 0}, 7, 0, false},
        // far zoom there: it reaches x 1159.9 and y 629.7.
        {0.43f, {0, 0}, 0, 20, true},
        {0.43f, {0, 0}, 0, 21, false},
        {0.43f, {0, 0}, 18, 0, true},
        {0.43f, {0, 0}, 19, 0, false},
        // zoom 1 at the upper-right corner: from x 2340 and y 1468.
        {1.0f, {2800, 1700}, 49, 49, true},
        {1.0f, {2800, 1700}, 49, 41, true},
        {1.0f, {2800, 1700}, 49, 40, false},
        {1.0f, {2800, 1700}, 43, 49, true},
        {1.0f, {2800, 1700}, 42, 49, false},
        // far zoom there: from x 1640.1 and y 1070.3.
        {0.43f, {2800, 1700}, 49, 29, true},
        {0.43f, {2800, 1700}, 49, 28, false},
        {0.43f, {2800, 1700}, 31, 49, true},
        {0.43f, {2800, 1700}, 30, 49, false},
    };
    for (const VisibleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at (" << c.focal.x << ", " << c.focal.y
                                        << "), tile (" << c.row << ", " << c.col << ")");
        lookAt(c.focal, c.zoom);
        EXPECT_EQ(camera->isRectVisible(tileRect(c.row, c.col)), c.visible);
    }
}

TEST_F(CameraTest, ZoomWithinTheSnapOfItsTargetSnapsAndStops) {
    camera->zoom = Camera::MIN_ZOOM + 0.0005f;
    camera->targetZoom = Camera::MIN_ZOOM;
    camera->zooming = true;
    camera->updateZoom(0.05f);
    EXPECT_EQ(camera->zoom, Camera::MIN_ZOOM);
    EXPECT_FALSE(camera->zooming);
    EXPECT_EQ(mapNode->getScale(), Camera::MIN_ZOOM);
}

TEST_F(CameraTest, ZoomingClosesAShareOfTheGapEachFrameUntilItArrives) {
    camera->toggleZoomLevel();
    EXPECT_EQ(camera->targetZoom, Camera::MIN_ZOOM);
    EXPECT_TRUE(camera->zooming);
    camera->update(1.0f / 60);
    EXPECT_NEAR(camera->zoom, 1.0f - 0.57f * 0.05f, 1e-5f);
    EXPECT_EQ(mapNode->getScale(), camera->zoom);
    int frames = 1;
    while (camera->zooming && frames < 600) {
        camera->update(1.0f / 60);
        ++frames;
    }
    EXPECT_FALSE(camera->zooming);
    EXPECT_EQ(camera->zoom, Camera::MIN_ZOOM);
    EXPECT_GT(frames, 60);  // an ease, not a jump
    camera->toggleZoomLevel();
    EXPECT_EQ(camera->targetZoom, Camera::MAX_ZOOM);
}

TEST_F(CameraTest, ToggleReadsTheTargetZoomSoAPressMidWayTurnsBack) {
    struct Case {
        float zoom, target, expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, Camera::MIN_ZOOM},   // at rest, zoomed in
        {0.43f, 0.43f, Camera::MAX_ZOOM}, // at rest, zoomed out
        {0.7f, 1.0f, Camera::MIN_ZOOM},   // on the way in: back out
        {1.0f, 0.43f, Camera::MAX_ZOOM},  // just started out: back in
    };
    for (const Case& c : cases) {
        camera->zoom = c.zoom;
        camera->targetZoom = c.target;
        camera->zooming = false;
        camera->toggleZoomLevel();
        EXPECT_EQ(camera->targetZoom, c.expected) << c.zoom << " -> " << c.target;
        EXPECT_TRUE(camera->zooming);
    }
}

TEST_F(CameraTest, FollowingMovesAShareOfTheWayEachFrame) {
    lookAt({1400, 850}, Camera::MAX_ZOOM);
    focal->setPosition({1460, 910});
    camera->update(1.0f / 60);
    EXPECT_NEAR(camera->getCentre().x, 1400 + 60 * (5.0f / 60), 1e-3f);
    EXPECT_NEAR(camera->getCentre().y, 850 + 60 * (5.0f / 60), 1e-3f);
    // A long frame goes the whole way, never past it.
    camera->update(1.0f);
    EXPECT_EQ(camera->getCentre(), eng::Vec2(1460, 910));
}

// --- culling ---

class CullingTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        grid.reset(eng::Node::create());
        for (int row = 0; row < 50; ++row)
            for (int col = 0; col < 50; ++col) {
                eng::Node* node = eng::Node::create();
                node->setPosition(ZelbarUtilities::mapPositionToPoint({row, col}));
                grid->addChild(node);
                nodes[row][col] = node;
            }
    }
    bool cull() {
        return camera->cullGrid([this](int row, int col, bool visible) { nodes[row][col]->setVisible(visible); });
    }
    // The cells shown, as (first row, last row, first column, last column) and their count.
    struct Shown {
        int minRow = 99, maxRow = -1, minCol = 99, maxCol = -1, count = 0;
    };
    Shown shown() const {
        Shown s;
        for (int row = 0; row < 50; ++row)
            for (int col = 0; col < 50; ++col) {
                if (!nodes[row][col]->isVisible()) continue;
                s.minRow = std::min(s.minRow, row), s.maxRow = std::max(s.maxRow, row);
                s.minCol = std::min(s.minCol, col), s.maxCol = std::max(s.maxCol, col);
                ++s.count;
            }
        return s;
    }
    void expectShown(int minRow, int maxRow, int minCol, int maxCol) const {
        const Shown s = shown();
        EXPECT_EQ(s.minRow, minRow);
        EXPECT_EQ(s.maxRow, maxRow);
        EXPECT_EQ(s.minCol, minCol);
        EXPECT_EQ(s.maxCol, maxCol);
        // A block: nothing outside the range and nothing missing inside it.
        EXPECT_EQ(s.count, (maxRow - minRow + 1) * (maxCol - minCol + 1));
    }

    kit::RefHolder<eng::Node> grid;
    eng::Node* nodes[50][50] = {};
};

TEST_F(CullingTest, ShowsTheVisibleCellsAndOneMoreAroundThem) {
    // At the lower-left corner the view covers cells up to row 6, column 8 (and beyond the
    // region's edge, where there are no tiles).
    lookAt({0, 0}, Camera::MAX_ZOOM);
    EXPECT_TRUE(cull());
    expectShown(0, 7, 0, 9);
}

TEST_F(CullingTest, AMoveHidesWhatWasLeftBehindAndShowsWhatCameIntoView) {
    lookAt({0, 0}, Camera::MAX_ZOOM);
    cull();
    // The middle of the region: x 1136..1664 (columns 20..29), y 700..1000 (rows 20..29).
    lookAt({1400, 850}, Camera::MAX_ZOOM);
    EXPECT_TRUE(cull());
    expectShown(19, 30, 19, 30);
    EXPECT_FALSE(nodes[0][0]->isVisible());
    EXPECT_FALSE(nodes[7][9]->isVisible());
    EXPECT_TRUE(nodes[19][19]->isVisible());
    EXPECT_FALSE(nodes[18][19]->isVisible());
    EXPECT_FALSE(nodes[19][31]->isVisible());
}

TEST_F(CullingTest, ZoomingOutShowsMore) {
    lookAt({1400, 850}, Camera::MIN_ZOOM);
    EXPECT_TRUE(cull());
    // x 786..2014 (columns 14..35), y 501..1199 (rows 14..35).
    expectShown(13, 36, 13, 36);
}

TEST_F(CullingTest, WhileTheCellRangeStaysNothingIsTouched) {
    lookAt({1400, 850}, Camera::MAX_ZOOM);
    cull();
    nodes[0][0]->setVisible(true);  // a marker: a pass would hide it again
    // A move of a few points keeps the same cells in view.
    lookAt({1402, 851}, Camera::MAX_ZOOM);
    EXPECT_FALSE(cull());
    EXPECT_TRUE(nodes[0][0]->isVisible());
    lookAt({1400 + 56, 850}, Camera::MAX_ZOOM);
    EXPECT_TRUE(cull());
    EXPECT_FALSE(nodes[0][0]->isVisible());
}

// The same rule on a region's own tiles, stepped by the world map each frame.
using CameraRegionTest = gftest::WorldMapTest;

TEST_F(CameraRegionTest, TheWorldMapsFrameCullsTheCurrentRegionsTiles) {
    WorldMap& map = newWorld();
    Camera* camera = map.getCamera();
    kit::RefHolder<eng::Node> focal(eng::Node::create());
    focal->setPosition(ZelbarUtilities::mapPositionToPoint({25, 25}));
    camera->setFocalNode(focal.get(), eng::Vec2(), true);
    map.update(1.0f / 60);
    const Camera::CellRange range = camera->visibleCellRange();
    int shown = 0;
    for (int row = 0; row < 50; ++row)
        for (int col = 0; col < 50; ++col) {
            WorldTile* tile = map.getTileAt({row, col});
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->getNode()->isVisible(), range.keepsShown(row, col)) << row << ", " << col;
            shown += tile->getNode()->isVisible();
        }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 2500 / 4);
    EXPECT_TRUE(map.getTileAt({25, 25})->getNode()->isVisible());
    EXPECT_FALSE(map.getTileAt({0, 0})->getNode()->isVisible());
}

}  // namespace
