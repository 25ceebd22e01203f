// The world tests' fixture: the game's asset folders on the search path, a fixed seed source
// for new regions, and a running scene so timelines (fog fades, shrines) play.
#pragma once

#include <string>

#include "engine/Engine.h"
#include "launch/LaunchSettings.h"
#include "support/GameTest.h"
#include "world/Region.h"

namespace gftest {

class WorldTest : public GameTest {
protected:
    static constexpr long FIXED_SEED_BASE = 424242;
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(LaunchSettings::searchPathsForFrameWidth(1136));
        Region::setSeedSource([] { return FIXED_SEED_BASE; });
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }
    eng::Scene* scene = nullptr;
};

// 64-bit FNV-1a, for golden texts too long to keep whole.
inline unsigned long long checksum(const std::string& text) {
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace gftest
