// Everflect's gusts: spawned on the region's tiles, still until their tile is revealed, a first
// pause of up to 3 s, a blow that fades in and out while it speeds westward, then a pause; and a
// phase of no length that must not leave a gust stuck.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/widgets/Sprite.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/util/ZelbarTime.h"
#include "tests/world/WorldMapTestSupport.h"
#include "world/WorldTile.h"
#include "world/effects/MapGust.h"
#include "world/effects/RegionFlavorEffectManager.h"

namespace {

class GustTest : public gftest::WorldMapTest {
protected:
    void SetUp() override {
        WorldMapTest::SetUp();
        ZelbarTime::initTime();
        region = newWorld().getCurrentRegionObject();
        ASSERT_NE(region, nullptr);
    }
    WorldTile* tile(int row, int col) { return region->getTileAt(row, col); }
    // Steps frames (updating the gust) until it starts blowing; the frames it took.
    int framesUntilBlowing(MapGust& gust, int limit) {
        for (int frame = 1; frame <= limit; ++frame) {
            gftest::stepFrames(1);
            gust.update(1.0f / 60);
            if (gust.isMoving()) return frame;
        }
        return -1;
    }
    Region* region = nullptr;
};

TEST_F(GustTest, SpawnedOnRandomTilesOfTheGridUnseenAtFirst) {
    RegionFlavorEffectManager effects;
    eng::Node* root = region->getRootNode();
    const size_t before = root->getChildrenCount();
    effects.spawnGusts(RegionFlavorEffectManager::GUST_COUNT, RegionType::Everflect, root, region->getTileGrid());
    ASSERT_EQ(effects.getGusts().size(), 50u);
    EXPECT_EQ(root->getChildrenCount(), before + 50);
    for (const MapGust* gust : effects.getGusts()) {
        const eng::Sprite* node = gust->getNode();
        EXPECT_EQ(node->getPosition(), gust->getOrigin());
        EXPECT_EQ(node->getOpacity(), 0);
        EXPECT_EQ(node->getLocalZOrder(), MapGust::Z_ORDER);
        EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        // Its origin is some tile's place.
        const ZelbarGridPosition cell = ZelbarUtilities::pointToMapPosition(gust->getOrigin());
        ASSERT_NE(tile(cell.x, cell.y), nullptr);
        EXPECT_EQ(tile(cell.x, cell.y)->getNode()->getPosition(), gust->getOrigin());
    }
}

TEST_F(GustTest, AGustOnAnUnrevealedTileNeverMovesUntilTheTileIsRevealed) {
    WorldTile* hidden = tile(30, 30);
    ASSERT_FALSE(hidden->isRevealed());
    MapGust gust(hidden, region->getRootNode());
    EXPECT_EQ(framesUntilBlowing(gust, 600), -1);
    EXPECT_EQ(gust.getNode()->getOpacity(), 0);
    EXPECT_EQ(gust.getNode()->getPosition(), gust.getOrigin());
    hidden->reveal(true);
    // Up to 3 s of a first pause, then it blows.
    const int frames = framesUntilBlowing(gust, 3 * 60 + 2);
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 3 * 60 + 1);
}

TEST_F(GustTest, ABlowComesInFromTheEastFadingInAndOutWhileItSpeedsUp) {
    WorldTile* ground = tile(20, 20);
    ground->reveal(true);
    MapGust gust(ground, region->getRootNode());
    ASSERT_GT(framesUntilBlowing(gust, 200), 0);
    const float duration = gust.getDuration();
    EXPECT_GE(duration, 2.0f);
    EXPECT_LT(duration, 4.0f);
    EXPECT_GE(gust.getSpeed(), 35);
    EXPECT_LE(gust.getSpeed(), 70);
    EXPECT_EQ(std::floor(gust.getSpeed()), gust.getSpeed());
    const eng::Vec2 start = gust.getNode()->getPosition();
    EXPECT_NEAR(start.x, gust.getOrigin().x + gust.getSpeed() * duration, 1e-3f);
    EXPECT_EQ(start.y, gust.getOrigin().y);

    float lastX = start.x, lastSpeed = gust.getSpeed(), brightest = 0;
    int frames = 0;
    while (gust.isMoving() && frames < 5 * 60) {
        gftest::stepFrames(1);
        gust.update(1.0f / 60);
        ++frames;
        EXPECT_LT(gust.getNode()->getPositionX(), lastX);
        EXPECT_GT(gust.getSpeed(), lastSpeed);
        lastX = gust.getNode()->getPositionX();
        lastSpeed = gust.getSpeed();
        brightest = std::max(brightest, gust.getOpacity());
    }
    EXPECT_FALSE(gust.isMoving());
    EXPECT_NEAR(frames / 60.0f, duration, 2.0f / 60);
    EXPECT_GT(brightest, 0.99f);                  // full halfway
    EXPECT_LE(gust.getNode()->getOpacity(), 1);  // and gone at the end
    // The pause before the next gust.
    EXPECT_GE(gust.getDuration(), 2.0f);
    EXPECT_LT(gust.getDuration(), 5.0f);
}

TEST_F(GustTest, APhaseOfNoLengthIsOverAtOnce) {
    // The pauses are drawn from [0, 3) and [2, 5): a draw of exactly 0 must not stall the gust.
    WorldTile* ground = tile(20, 20);
    ground->reveal(true);
    MapGust gust(ground, region->getRootNode());
    gust.update(1.0f / 60);  // the first update draws the first pause
    gust.setTimer(0);
    EXPECT_EQ(gust.phaseProgress(), 1);
    gust.update(1.0f / 60);
    EXPECT_TRUE(gust.isMoving());
}

TEST_F(GustTest, TheSameSeedBlowsTheSameGusts) {
    auto gusts = [this] {
        GameRandom::srand48(5);
        RegionFlavorEffectManager effects;
        effects.spawnGusts(8, RegionType::Everflect, region->getRootNode(), region->getTileGrid());
        std::vector<eng::Vec2> origins;
        for (const MapGust* gust : effects.getGusts()) origins.push_back(gust->getOrigin());
        return origins;
    };
    EXPECT_EQ(gusts(), gusts());
}

}  // namespace
