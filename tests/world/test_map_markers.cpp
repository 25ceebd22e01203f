// The quest markers (on the tile while it is on screen, else at the screen's edge pointing the
// way, into other regions too) and the place-name labels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarUtilities.h"
#include "story/GlobalPosition.h"
#include "tests/world/WorldMapTestSupport.h"
#include "world/camera/Camera.h"
#include "world/effects/MapLabelNode.h"
#include "world/effects/MapQuestIndicator.h"
#include "world/WorldTile.h"

namespace {

using Facing = MapQuestIndicator::Facing;

// Where the quest lies from the screen's middle (window points) -> where the marker goes, on a
// 480 x 320 window (middle (240, 160)).
struct PlaceCase {
    eng::Vec2 v;
    bool inCurrentRegion;
    bool onscreen;
    Facing facing;
    eng::Vec2 position;
};

TEST(QuestMarkerPlacement, OnScreenOrAtTheEdgeInTheQuestsDirection) {
    const eng::Size window{480, 320};
    const std::vector<PlaceCase> cases = {
        {{0, 0}, true, true, Facing::RIGHT, {}},
        {{219.9f, 154.9f}, true, true, Facing::RIGHT, {}},
        {{-219.9f, -154.9f}, true, true, Facing::RIGHT, {}},
        // 20 points from the sides and 5 from the top and bottom count as off the screen.
        {{220, 0}, true, false, Facing::RIGHT, {470, 160}},
        {{0, 155}, true, false, Facing::UP, {240, 315}},
        // Far off along each axis: 10 inside the right edge, 25 inside the left, 5 top and bottom.
        {{2800, 0}, true, false, Facing::RIGHT, {470, 160}},
        {{-1000, 0}, true, false, Facing::LEFT, {25, 160}},
        {{0, 1000}, true, false, Facing::UP, {240, 315}},
        {{0, -1000}, true, false, Facing::DOWN, {240, 5}},
        // Steeper than the window's slope goes to the top or bottom, shallower to the sides.
        {{300, 300}, true, false, Facing::UP, {395, 315}},
        {{400, 200}, true, false, Facing::RIGHT, {470, 275}},
        {{-400, -200}, true, false, Facing::LEFT, {25, 160 - 107.5f}},
        // Across a border the arrow points the way even when the spot lies within the screen.
        {{56, 0}, false, false, Facing::RIGHT, {470, 160}},
        {{0, -40}, false, false, Facing::DOWN, {240, 5}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "v (" << c.v.x << ", " << c.v.y << ")");
        const MapQuestIndicator::Placement p = MapQuestIndicator::place(c.v, window, c.inCurrentRegion);
        EXPECT_EQ(p.onscreen, c.onscreen);
        if (c.onscreen) continue;
        EXPECT_EQ(p.facing, c.facing);
        EXPECT_NEAR(p.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(p.position.y, c.position.y, 1e-3f);
    }
}

class QuestMarkerTest : public gftest::WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        layer.reset(eng::Node::create());
        map = &newWorld();
        // The camera looks at the middle of the current region.
        middle = ZelbarUtilities::mapPositionToPoint({25, 25}) + eng::Vec2(28, 17);
        map->getCamera()->setCentre(middle);
        map->getCamera()->updateCameraPosition(1);
    }
    std::unique_ptr<MapQuestIndicator> markerFor(ZelbarGridPosition tile, ZelbarGridPosition regionStep) {
        const ZelbarGridPosition key = map->getCurrentRegionIndex();
        location = GlobalPosition(tile, ZelbarGridPosition(key.x + regionStep.x, key.y + regionStep.y));
        return std::make_unique<MapQuestIndicator>(&location, map, layer.get());
    }

    kit::RefHolder<eng::Node> layer;
    WorldMap* map = nullptr;
    eng::Vec2 middle;
    GlobalPosition location;
};

TEST_F(QuestMarkerTest, AQuestOnScreenShowsOnlyTheMarkerOnItsTile) {
    auto marker = markerFor({26, 24}, {0, 0});
    ASSERT_NE(marker->getOnscreenMarker(), nullptr);
    ASSERT_NE(marker->getOffscreenMarker(), nullptr);
    EXPECT_EQ(marker->getOnscreenMarker()->getParent(), map->getMapNode());
    EXPECT_EQ(marker->getOffscreenMarker()->getParent(), layer.get());
    marker->update(1.0f / 60);
    EXPECT_TRUE(marker->getOnscreenMarker()->isVisible());
    EXPECT_FALSE(marker->getOffscreenMarker()->isVisible());
    EXPECT_EQ(marker->getOnscreenMarker()->getPosition(),
              ZelbarUtilities::mapPositionToPoint({26, 24}) + eng::Vec2(28, 17));
}

TEST_F(QuestMarkerTest, AQuestInTheRegionEastPointsRightFromTheEdge) {
    struct Case {
        int cameraColumn;
        ZelbarGridPosition tile;
    };
    const Case cases[] = {
        {25, {25, 25}},  // a region's width away
        // From the last column the quest's cell, the first of the next region, is 56 points
        // away, but the tile at its place in this region is another one: no tile marker.
        {49, {25, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cameraColumn);
        map->getCamera()->setCentre(ZelbarUtilities::mapPositionToPoint({25, c.cameraColumn}) + eng::Vec2(28, 17));
        map->getCamera()->updateCameraPosition(1);
        auto marker = markerFor(c.tile, {0, 1});
        marker->update(1.0f / 60);
        EXPECT_FALSE(marker->getOnscreenMarker()->isVisible());
        eng::Node* arrow = marker->getOffscreenMarker();
        EXPECT_TRUE(arrow->isVisible());
        // 568 x 320 window: 10 points inside the right edge, level with the screen's middle.
        EXPECT_NEAR(arrow->getPositionX(), 558, 1e-3f);
        EXPECT_NEAR(arrow->getPositionY(), 160, 1e-3f);
        EXPECT_EQ(arrow->getRotation(), 0);
    }
}

TEST_F(QuestMarkerTest, AQuestNorthTurnsTheArrowUpAndKeepsTheBadgeUpright) {
    auto marker = markerFor({25, 25}, {1, 0});
    marker->update(1.0f / 60);
    eng::Node* arrow = marker->getOffscreenMarker();
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getRotation(), 270);
    eng::Node* badge = arrow->getChildByTag(MapQuestIndicator::UPRIGHT_CHILD_TAG);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getRotation(), -270);
    EXPECT_NEAR(arrow->getPositionY(), 315, 1e-3f);
}

TEST_F(QuestMarkerTest, AQuestOffScreenInThisRegionWhenZoomedInShowsWhenZoomedOut) {
    // Ten columns west of the middle: 560 points away, off screen at zoom 1, on it far out.
    auto marker = markerFor({25, 15}, {0, 0});
    marker->update(1.0f / 60);
    EXPECT_TRUE(marker->getOffscreenMarker()->isVisible());
    EXPECT_EQ(marker->getOffscreenMarker()->getRotation(), 180);
    map->getCamera()->targetZoom = Camera::MIN_ZOOM;
    map->getCamera()->updateZoom(1);  // zoom and the map node's scale
    map->getCamera()->updateCameraPosition(1);
    marker->update(1.0f / 60);
    EXPECT_TRUE(marker->getOnscreenMarker()->isVisible());
    EXPECT_FALSE(marker->getOffscreenMarker()->isVisible());
}

// A marker on a haven's tile stands above the haven's name sign, so the name still reads.
TEST_F(QuestMarkerTest, AMarkerOnAHavenStandsClearOfItsNameSign) {
    const ZelbarGridPosition quelmar(28, 28);
    WorldTile* haven = map->getTileAt(quelmar);
    ASSERT_NE(haven, nullptr);
    // The sign holds the label that names the haven.
    std::function<eng::Node*(eng::Node*)> signIn = [&](eng::Node* node) -> eng::Node* {
        if (auto* label = dynamic_cast<eng::LabelTTF*>(node); label && label->getString() == "Quelmar")
            return node->getParent();
        for (eng::Node* child : node->getChildren())
            if (eng::Node* found = signIn(child)) return found;
        return nullptr;
    };
    eng::Node* sign = haven->getNode() ? signIn(haven->getNode()) : nullptr;
    ASSERT_NE(sign, nullptr);
    auto marker = markerFor(quelmar, {0, 0});
    map->getCamera()->setCentre(ZelbarUtilities::mapPositionToPoint(quelmar));
    map->getCamera()->updateCameraPosition(1);
    marker->update(1.0f / 60);
    ASSERT_TRUE(marker->getOnscreenMarker()->isVisible());
    eng::Node* edge = marker->getOnscreenMarker()->getChildByName("bob");
    edge = edge ? edge->getChildByName("diamondEdge") : nullptr;
    ASSERT_NE(edge, nullptr);
    const auto worldBox = [](eng::Node* node) {
        const eng::Rect box = node->getBoundingBox();
        const eng::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const eng::Vec2 high = node->getParent()->convertToWorldSpace(box.origin + eng::Vec2(box.size.width, box.size.height));
        return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const eng::Rect diamond = worldBox(edge);
    const eng::Rect plate = worldBox(sign->getChildByTag(0));
    EXPECT_GT(diamond.getMinY(), plate.getMaxY()) << "the marker's lowest point stands on the sign";
}

TEST_F(QuestMarkerTest, DestroyingItTakesTheTileMarkerOffTheMap) {
    auto marker = markerFor({26, 24}, {0, 0});
    kit::RefHolder<eng::Node> onscreen(marker->getOnscreenMarker());
    marker.reset();
    EXPECT_EQ(onscreen->getParent(), nullptr);
}

using MapLabelTest = gftest::WorldTest;

TEST_F(MapLabelTest, IsReadPlacedTurnedAndWritten) {
    kit::RefHolder<eng::Node> root(eng::Node::create());
    MapLabelNode* label = MapLabelNode::create({1200, 640}, -15, root.get());
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->getLabel(), nullptr);
    EXPECT_EQ(label->getParent(), root.get());
    EXPECT_EQ(label->getPosition(), eng::Vec2(1200, 640));
    EXPECT_EQ(label->getRotation(), -15);
    label->setText("Mirewood", 24);
    EXPECT_EQ(label->getLabel()->getString(), "Mirewood");
    EXPECT_EQ(label->getLabel()->getFontSize(), 24);
}

}  // namespace
