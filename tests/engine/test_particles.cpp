// Particle systems: bounded emission, clamped and refused settings, where living particles are
// kept (position types), the variances the game's effects use, and replays that match.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/widgets/ParticleSystem.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// Tests that add a system to this scene let the frame steps drive it. Tests that don't must call
// update() themselves.
class ParticleTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // One frame passes here, so the frame counts in the test bodies start with the scene
        // already handed to the director.
        gftest::stepFrames(1);
    }
    // A running system of standing particles that live long enough to be looked at.
    ParticleSystem* addStill(Node* parent) {
        ParticleSystem* p = ParticleSystem::create();
        // At 60 a second, one frame step emits one particle, so the tests can read the particle
        // count as a count of frames.
        p->setEmissionRate(60);
        p->setLife(5);
        // With no speed a particle keeps its emission place, so a change in its world place can
        // come only from the nodes being moved.
        p->setSpeed(0);
        parent->addChild(p);
        return p;
    }
    // Where a particle is in the world now.
    static Vec2 worldCentre(const ParticleSystem& system, const ParticleSystem::Particle& p) {
        // The particle is first mapped into the system's own space, then through its parents to
        // the world. Both steps use the transforms as they are at the call, so moving a node
        // changes the result without a frame step.
        return system.convertToWorldSpace(system.particleCentre(p, system.getParticleToNodeTransform()));
    }
    Scene* scene = nullptr;
};

TEST_F(ParticleTest, ALongFrameAtTheHighestRateEmitsOnlyIntoFreeSlots) {
    ParticleSystem* p = ParticleSystem::create();
    p->setEmissionRate(1e9f);          // clamped to the limit
    // This still fits in 32 unsigned bits (the largest is 4294967295), so the setter receives it
    // whole and the clamp alone brings it down.
    p->setTotalParticles(4000000000u);  // clamped to the limit
    p->setLife(1e9f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), ParticleSystem::MAX_EMISSION_RATE);
    EXPECT_EQ(p->getTotalParticles(), ParticleSystem::MAX_PARTICLES);
    p->update(1e7f);  // a day-long frame: one pass, not 1e11 turns of a loop
    EXPECT_EQ(p->getParticleCount(), ParticleSystem::MAX_PARTICLES);
    // The second pass starts from a full system, so it shows that the count can't grow past the
    // limit.
    p->update(1e7f);
    EXPECT_EQ(p->getParticleCount(), ParticleSystem::MAX_PARTICLES);
}

TEST_F(ParticleTest, AFullSystemDoesNotBurstWhenSlotsFreeUp) {
    ParticleSystem* p = addStill(scene);
    p->setTotalParticles(5);
    // No frame has run since addStill, so every particle gets this life and not the 5 seconds set
    // there.
    p->setLife(1);
    gftest::stepSeconds(2);  // full after 5 frames, then 1 s with no room
    EXPECT_EQ(p->getParticleCount(), 5u);
    // This opens 45 slots at once. Had the system saved up its waiting time at 60 particles a
    // second, one second's worth would fill them all and the count would be 50, not 6.
    p->setTotalParticles(50);
    gftest::stepFrames(1);
    EXPECT_EQ(p->getParticleCount(), 6u);  // one frame's worth, not the time it waited
}

TEST_F(ParticleTest, SettingsOutsideTheirLimitsAreRefusedAndTheOldValueStays) {
    struct Case {
        const char* name;
        const char* value;
    };
    // Some values catch a particular slip: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits,
    // 1e39 is beyond the range of a float, "0,1e9" has one good component and one bad, and "1,1,1"
    // lacks the fourth colour component.
    const Case cases[] = {
        {"totalParticles", "1e12"}, {"totalParticles", "4294967297"}, {"totalParticles", "-1"},
        {"totalParticles", "10.5"}, {"emissionRate", "1e9"},         {"emissionRate", "-3"},
        {"startSize", "nan"},       {"startSize", "1e30"},           {"endSize", "-1"},
        {"duration", "inf"},        {"life", "1e39"},                {"gravity", "0,1e9"},
        {"posVar", "-1,0"},         {"startColor", "1,1,1"},         {"startColor", "2,0,0,1"},
        {"speed", "fast"},          {"blendAdditive", "yes"},        {"positionType", "world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // A new system for each case, so the values below are the defaults and nothing can carry
        // over from the case before.
        ParticleSystem* p = ParticleSystem::create();
        EXPECT_FALSE(p->applySetting(c.name, c.value));
        EXPECT_EQ(p->getTotalParticles(), 50u);
        EXPECT_FLOAT_EQ(p->getEmissionRate(), 10);
        EXPECT_FLOAT_EQ(p->getStartSize(), 8);
        EXPECT_FLOAT_EQ(p->getEndSize(), 8);
        EXPECT_FLOAT_EQ(p->getDuration(), ParticleSystem::DURATION_INFINITY);
        EXPECT_EQ(p->getGravity(), Vec2::ZERO);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(p->getStartColor(), (Color4F{1, 1, 1, 1}));
    }
}

// Setters called from code pull a bad value into range, where applySetting refuses it. NaN needs
// its own care, since every ordered comparison with it is false: here it must end as 0, both as a
// size and as a colour component.
TEST_F(ParticleTest, CodeValuesAreClampedToTheLimits) {
    ParticleSystem* p = ParticleSystem::create();
    p->setStartSize(1e30f);
    p->setEndSize(NAN);
    p->setDuration(INFINITY);
    p->setStartColor(Color4F{2, -1, 0.5f, NAN});
    EXPECT_FLOAT_EQ(p->getStartSize(), ParticleSystem::MAX_PARTICLE_SIZE);
    EXPECT_FLOAT_EQ(p->getEndSize(), 0);
    EXPECT_FLOAT_EQ(p->getDuration(), ParticleSystem::DURATION_INFINITY);
    EXPECT_EQ(p->getStartColor(), (Color4F{1, 0, 0.5f, 0}));
}

// The finger trail: a free emitter that moves leaves its earlier particles where they were.
TEST_F(ParticleTest, AFreeEmitterLeavesATrailWhenItMoves) {
    Node* holder = Node::create();
    scene->addChild(holder);
    // The position type is left at its default, which is the free one tested here.
    ParticleSystem* p = addStill(holder);
    p->setPosition(Vec2(100, 100));
    gftest::stepFrames(1);
    ASSERT_EQ(p->getParticleCount(), 1u);
    p->setPosition(Vec2(300, 100));
    // The parent moves as well, so the second particle is emitted at (300 + 0, 100 + 50) = (300,
    // 150), while the first must ignore both moves.
    holder->setPosition(Vec2(0, 50));
    gftest::stepFrames(1);
    ASSERT_EQ(p->getParticleCount(), 2u);
    EXPECT_EQ(worldCentre(*p, p->getParticles()[0]), Vec2(100, 100));  // stayed in the world
    EXPECT_EQ(worldCentre(*p, p->getParticles()[1]), Vec2(300, 150));
}

TEST_F(ParticleTest, RelativeParticlesFollowTheParentAndGroupedOnesTheEmitter) {
    struct Case {
        ParticleSystem::PositionType type;
        Vec2 afterParentMoves, afterEmitterMoves;
    };
    // Both start at (100, 100). Moving the parent by 10 takes both to x = 110. Moving the emitter
    // up by 30 then shifts only the grouped one, to y = 130.
    const Case cases[] = {
        {ParticleSystem::PositionType::RELATIVE, Vec2(110, 100), Vec2(110, 100)},
        {ParticleSystem::PositionType::GROUPED, Vec2(110, 100), Vec2(110, 130)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Node* holder = Node::create();
        scene->addChild(holder);
        ParticleSystem* p = addStill(holder);
        p->setPositionType(c.type);
        p->setPosition(Vec2(100, 100));
        gftest::stepFrames(1);
        p->stopSystem();
        holder->setPosition(Vec2(10, 0));
        EXPECT_EQ(worldCentre(*p, p->getParticles()[0]), c.afterParentMoves);
        p->setPosition(Vec2(100, 130));
        EXPECT_EQ(worldCentre(*p, p->getParticles()[0]), c.afterEmitterMoves);
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, GravityAreaSizeColourAndSpinVaryWithinTheirSettings) {
    ParticleSystem* p = addStill(scene);
    // Ten particles a frame make about 60 in six frames, below the cap of 200. The check for at
    // least 50 leaves room for rounding.
    p->setEmissionRate(600);
    p->setTotalParticles(200);
    p->setPosVar(Vec2(40, 10));
    p->setGravity(Vec2(0, -120));
    p->setStartSize(10);
    p->setStartSizeVar(4);
    p->setStartColor(Color4F{0.5f, 0.5f, 0.5f, 1});
    p->setStartColorVar(Color4F{0.25f, 0, 0, 0});
    // Start and end spin share the range 60 to 120, so any blend of the two stays inside it
    // whatever the particle's age.
    p->setStartSpin(90);
    p->setStartSpinVar(30);
    p->setEndSpin(90);
    p->setEndSpinVar(30);
    gftest::stepFrames(6);
    ASSERT_GE(p->getParticleCount(), 50u);
    // The starting extremes lie outside what the settings allow, so the first particle replaces
    // all four.
    float minX = 1e9f, maxX = -1e9f, minR = 1, maxR = 0;
    for (const auto& q : p->getParticles()) {
        EXPECT_LE(std::fabs(q.origin.x), 40.0f);
        EXPECT_LE(std::fabs(q.origin.y), 10.0f);
        EXPECT_GE(q.startSize, 6.0f);
        EXPECT_LE(q.startSize, 14.0f);
        EXPECT_GE(q.startColor.r, 0.25f);
        EXPECT_LE(q.startColor.r, 0.75f);
        EXPECT_FLOAT_EQ(q.startColor.g, 0.5f);
        EXPECT_GE(q.spin(), 60.0f);
        EXPECT_LE(q.spin(), 120.0f);
        // Speed is zero at emission, so gravity is the only source of velocity: at an age of 0.05
        // s it is -120 * 0.05 = -6.
        EXPECT_NEAR(q.velocity.y, -120 * q.age, 1e-3);  // gravity adds up frame by frame
        minX = std::min(minX, q.origin.x);
        maxX = std::max(maxX, q.origin.x);
        minR = std::min(minR, q.startColor.r);
        maxR = std::max(maxR, q.startColor.r);
    }
    // The area is 80 wide and red may span 0.5. Asking for about half of each proves a real spread
    // without depending on particular random draws.
    EXPECT_GT(maxX - minX, 40.0f);  // spread over the area, not stacked
    EXPECT_GT(maxR - minR, 0.2f);
}

TEST_F(ParticleTest, TheSameSeedAndFramesGiveTheSameParticles) {
    auto run = [this](uint32_t seed) {
        ParticleSystem* p = ParticleSystem::create();
        // The seed is set before the first emission, so every random draw of the run follows from
        // it.
        p->setRandomSeed(seed);
        p->setEmissionRate(100);
        p->setSpeed(50);
        p->setSpeedVar(30);
        p->setAngleVar(180);
        p->setLifeVar(0.5f);
        scene->addChild(p);
        gftest::stepFrames(30);
        std::vector<Vec2> places;
        // The positions are copied out, so the list stays valid after the system is removed.
        for (const auto& q : p->getParticles()) places.push_back(q.position);
        p->removeFromParent();
        return places;
    };
    const auto first = run(ParticleSystem::DEFAULT_SEED);
    EXPECT_EQ(first, run(ParticleSystem::DEFAULT_SEED));
    // A different seed must change the places. Without this check, a system that ignored its seed
    // would pass the line above.
    EXPECT_NE(first, run(12345));
}

}  // namespace
