// The game-level fixture: a fresh engine (EngineTest), no game single instance or installed
// service left from an earlier test (before and after each test), and labels measured by the
// renderer's own text rasteriser, as the launch sets them up.
#pragma once

#include "engine/render/LabelText.h"
#include "engine/widgets/LabelTTF.h"
#include <string>
#include <vector>

#include "frame/kit/SingleInstance.h"
#include "launch/LaunchSettings.h"
#include "support/TestSupport.h"

namespace gftest {

// The asset folders the launch puts on the search path for the default frame, found from the
// source tree (every test's resource root).
inline std::vector<std::string> gameAssetFolders() { return LaunchSettings::searchPathsForFrameWidth(1136); }

// Every test of a program that uses this fixture measures labels as the game does, whatever
// fixture it has and whichever test ran before it.
class MeasuredLabels : public ::testing::Environment {
public:
    void SetUp() override { eng::installLabelTextMeasurer(); }
};
inline const bool measuredLabelsRegistered = (::testing::AddGlobalTestEnvironment(new MeasuredLabels), true);

class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kit::resetAllInstances();
        eng::installLabelTextMeasurer();
    }
    void TearDown() override {
        kit::resetAllInstances();
        EngineTest::TearDown();
    }
};

}  // namespace gftest
