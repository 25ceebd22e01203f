// Shared test helpers: a fresh engine per test, frame stepping at the fixed 1/60 s clock,
// and paths into the source tree.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace gftest {

constexpr float FRAME = 1.0f / 60.0f;

// The source tree (assets/, tests/fixtures/ ...).
std::string sourcePath(const std::string& relative);

// Runs n frames of the director's main loop at the fixed frame time.
void stepFrames(int n, float dt = FRAME);
// Runs frames until `seconds` of frame time have passed (rounded up to whole frames).
void stepSeconds(float seconds);

// Each test starts with a reset director, a 1136x640 view at 568x320 design size (no border),
// no search paths but the given resource root, an empty texture cache and no observers.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace gftest
