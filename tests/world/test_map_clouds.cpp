// Clouds: their images by kind, the spawn draws and their replay, drifting out and back in
// with the fades, the zoom thinning the cloud but not its shadow, and the camera hiding them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/widgets/Sprite.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarTime.h"
#include "support/GameTest.h"
#include "world/camera/Camera.h"
#include "world/effects/MapCloud.h"
#include "world/effects/RegionFlavorEffectManager.h"

namespace {

// Tests the clouds that drift over a region, each a cloud picture and a shadow that share one
// position. Some tests spawn them through the effects manager and check the ranges, the replay and
// the hiding by the camera. Others build one cloud by hand and set its position and velocity, so
// that the outcome can be worked out exactly. This rectangle is the region handed to those single
// clouds; the spawn tests pass none but expect positions that fit the same size.
const eng::Rect REGION{0, 0, 2800, 1700};

class CloudTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The clock is set up after the base fixture and before a test builds a cloud, since the
        // fades are followed by stepping frames.
        ZelbarTime::initTime();
        root.reset(eng::Node::create());
    }
    // Parent of the cloud and shadow nodes. As a fixture member it outlives the clouds and
    // managers that are locals of a test body.
    kit::RefHolder<eng::Node> root;
};

struct ImageCase {
    RegionType::Type kind;
    int variant;
    const char* cloud;
    const char* shadow;
};

// Two kinds break the naming pattern. Everflect shows an invisible pixel as the cloud and uses its
// cloud picture as the shadow, and Kuu borrows Fraust's images.
TEST_F(CloudTest, ImagesByKind) {
    const std::vector<ImageCase> cases = {
        {RegionType::Cascaides, 1, "cloud-cascaides_1-cloud.png", "cloud-cascaides_1-shadow.png"},
        {RegionType::Cascaides, 2, "cloud-cascaides_2-cloud.png", "cloud-cascaides_2-shadow.png"},
        {RegionType::Everflect, 2, "invisiblePixel.png", "cloud-everflect_2-cloud.png"},
        {RegionType::Fraust, 1, "cloud-fraust_1-cloud.png", "cloud-fraust_1-shadow.png"},
        {RegionType::Kuu, 2, "cloud-fraust_2-cloud.png", "cloud-fraust_2-shadow.png"},
    };
    for (const ImageCase& c : cases) {
        EXPECT_EQ(MapCloud::cloudImage(c.kind, c.variant), c.cloud);
        EXPECT_EQ(MapCloud::shadowImage(c.kind, c.variant), c.shadow);
    }
}

TEST_F(CloudTest, SpawnPutsEachCloudAboveItsShadowInsideTheRegionDriftingUpAndRight) {
    RegionFlavorEffectManager effects;
    effects.spawnClouds(RegionFlavorEffectManager::CLOUD_COUNT, RegionType::Fraust, root.get());
    ASSERT_EQ(effects.getClouds().size(), 50u);
    // Each cloud adds two nodes to the root, its picture and its shadow, so 50 clouds make 100
    // children.
    EXPECT_EQ(root->getChildrenCount(), 100u);
    for (const MapCloud* cloud : effects.getClouds()) {
        const eng::Vec2 p = cloud->getPosition(), v = cloud->getVelocity();
        // Positions keep 10 points from the region's edges, with the upper end excluded: 2800 - 10
        // = 2790 and 1700 - 10 = 1690. The altitude below may reach both of its ends.
        EXPECT_GE(p.x, 10);
        EXPECT_LT(p.x, 2790);
        EXPECT_GE(p.y, 10);
        EXPECT_LT(p.y, 1690);
        EXPECT_GE(v.x, 1.4f);
        EXPECT_LT(v.x, 14.0f);
        EXPECT_GE(v.y, 1.4f);
        EXPECT_LT(v.y, 14.0f);
        EXPECT_GE(cloud->getAltitude(), 100);
        EXPECT_LE(cloud->getAltitude(), 200);
        EXPECT_EQ(cloud->getShadowNode()->getPosition(), p);
        EXPECT_EQ(cloud->getCloudNode()->getPosition(), p + eng::Vec2(0, cloud->getAltitude()));
        EXPECT_EQ(cloud->getCloudNode()->getLocalZOrder(), MapCloud::CLOUD_Z_ORDER);
        EXPECT_EQ(cloud->getShadowNode()->getLocalZOrder(), MapCloud::SHADOW_Z_ORDER);
        EXPECT_EQ(cloud->getShadowNode()->getParent(), root.get());
    }
    effects.clearAllEffects();
    EXPECT_TRUE(effects.getClouds().empty());
}

TEST_F(CloudTest, TheSameSeedSpawnsTheSameSky) {
    auto sky = [this] {
        // Seeding inside the lambda makes each call start from the same state, so the two calls
        // compared below must draw alike. The values are copied out before the local manager goes.
        GameRandom::srand48(77);
        RegionFlavorEffectManager effects;
        effects.spawnClouds(10, RegionType::Cascaides, root.get());
        std::vector<eng::Vec2> drawn;
        for (const MapCloud* cloud : effects.getClouds()) {
            drawn.push_back(cloud->getPosition());
            drawn.push_back(cloud->getVelocity());
            // The altitude is wrapped in a vector so that one list comparison covers all three
            // draws.
            drawn.push_back(eng::Vec2(cloud->getAltitude(), 0));
        }
        return drawn;
    };
    EXPECT_EQ(sky(), sky());
}

TEST_F(CloudTest, ACloudLeavingRightFadesOutComesBackLeftAndFadesIn) {
    MapCloud cloud(RegionType::Fraust, root.get(), 150, REGION);
    cloud.setVelocity({10, 4});
    cloud.setPosition({2801, 900});
    cloud.checkBounds();
    // The respawn point lies two seconds of drift before the opposite edge: x is 0 - 2 * 10 = -20
    // and y is 900 - 2 * 4 = 892. The cloud has not moved there yet.
    EXPECT_EQ(cloud.getRespawnPoint(), eng::Vec2(-20, 892));
    EXPECT_TRUE(cloud.isFading());
    // One second in, half faded; the cloud keeps its place until the fade is over.
    gftest::stepFrames(60);
    cloud.checkBounds();
    EXPECT_NEAR(cloud.getOpacityScalar(), 0.5f, 0.02f);
    EXPECT_EQ(cloud.getPosition(), eng::Vec2(2801, 900));
    // 60 + 61 = 121 frames, one past the two seconds of the fade. The next bounds check then moves
    // the cloud, while it is invisible, and starts the fade in.
    gftest::stepFrames(61);
    cloud.checkBounds();
    EXPECT_EQ(cloud.getPosition(), eng::Vec2(-20, 892));
    EXPECT_EQ(cloud.getOpacityScalar(), 0);
    EXPECT_EQ(cloud.getShadowNode()->getOpacity(), 0);
    EXPECT_TRUE(cloud.isFading());  // now fading back in
    gftest::stepFrames(121);
    cloud.checkBounds();
    EXPECT_EQ(cloud.getOpacityScalar(), 1);
    EXPECT_FALSE(cloud.isFading());
    EXPECT_EQ(cloud.getShadowNode()->getOpacity(), 255);
}

TEST_F(CloudTest, DriftingAcrossTheTopComesBackAtTheBottom) {
    MapCloud cloud(RegionType::Fraust, root.get(), 150, REGION);
    cloud.setVelocity({3, 12});
    cloud.setPosition({1000, 1699.9f});
    // Six frames are 0.1 s, so y becomes 1699.9 + 1.2 = 1701.1, past the edge at 1700, and x
    // becomes 1000.3. The update does the bounds check itself, and the respawn point is worked out
    // from the moved position.
    cloud.update(1.0f / 60 * 6, 0);  // 1.2 points up: out
    EXPECT_TRUE(cloud.isFading());
    EXPECT_NEAR(cloud.getRespawnPoint().x, 1000.3f - 6, 1e-3f);
    EXPECT_NEAR(cloud.getRespawnPoint().y, 0 - 24, 1e-3f);
}

TEST_F(CloudTest, ZoomedInTheCloudVanishesButItsShadowStays) {
    MapCloud cloud(RegionType::Fraust, root.get(), 150, REGION);
    cloud.setPosition({1400, 850});
    cloud.update(1.0f / 60, Camera::zoomFraction(Camera::MAX_ZOOM));
    EXPECT_EQ(cloud.getCloudNode()->getOpacity(), 0);
    EXPECT_EQ(cloud.getShadowNode()->getOpacity(), 255);
    cloud.update(1.0f / 60, Camera::zoomFraction(Camera::MIN_ZOOM));
    EXPECT_EQ(cloud.getCloudNode()->getOpacity(), 255);
    // Halfway between the zoom ends the opacity is 0.5 * 255 = 127.5, which is cut to 127, not
    // rounded up.
    cloud.update(1.0f / 60, 0.5f);
    EXPECT_EQ(cloud.getCloudNode()->getOpacity(), 127);
}

TEST_F(CloudTest, TheBoxReachesFromTheShadowsCornerUpOverTheCloud) {
    MapCloud cloud(RegionType::Fraust, root.get(), 120, REGION);
    cloud.setPosition({500, 400});
    const eng::Size cloudSize = cloud.getCloudNode()->getContentSize();
    const eng::Size shadowSize = cloud.getShadowNode()->getContentSize();
    const eng::Rect box = cloud.getBoundingBox();
    EXPECT_EQ(box.origin, cloud.getShadowNode()->getBoundingBox().origin);
    EXPECT_EQ(box.size.width, std::max(cloudSize.width, shadowSize.width));
    // The two centres are the altitude apart, so the height is half of each picture plus 120. A
    // shadow 40 high under a cloud 60 high would give 20 + 120 + 30 = 170.
    EXPECT_EQ(box.size.height, cloudSize.height / 2 + shadowSize.height / 2 + 120);
}

TEST_F(CloudTest, TheCameraHidesCloudsOutOfView) {
    RegionFlavorEffectManager effects;
    effects.spawnClouds(2, RegionType::Fraust, root.get());
    MapCloud* near = effects.getClouds()[0];
    MapCloud* far = effects.getClouds()[1];
    // Fixed places replace the random ones: one at the camera's centre, the other 1300 points to
    // its left, far beyond the half window of 284. One frame of drift changes neither result.
    near->setPosition({1400, 850});
    far->setPosition({100, 100});
    kit::RefHolder<eng::Node> mapNode(eng::Node::create());
    Camera camera(mapNode.get(), eng::Size(568, 320));
    camera.setCentre({1400, 850});
    // The bounds are refreshed after the centre is set and before the effects update, which
    // decides from the camera what to show. Cloud and shadow are shown or hidden as a pair.
    camera.updateWorldBounds();
    effects.update(1.0f / 60, &camera);
    EXPECT_TRUE(near->getCloudNode()->isVisible());
    EXPECT_TRUE(near->getShadowNode()->isVisible());
    EXPECT_FALSE(far->getCloudNode()->isVisible());
    EXPECT_FALSE(far->getShadowNode()->isVisible());
}

}  // namespace
