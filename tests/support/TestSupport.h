// Shared test helpers: a fresh engine per test, frame stepping at the fixed 1/60 s clock,
// and paths into the source tree.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace eng {
class Node;
}

namespace gftest {

constexpr float FRAME = 1.0f / 60.0f;

// The source tree (assets/, tests/fixtures/ ...).
std::string sourcePath(const std::string& relative);

// Runs n frames of the director's main loop at the fixed frame time.
void stepFrames(int n, float dt = FRAME);
// Runs frames until `seconds` of frame time have passed (rounded up to whole frames).
void stepSeconds(float seconds);

// The names of the missing images (placeholder textures) that the sprites and nine-slices under
// `root` show, for art drawn from colour layers and labels; `skip`'s subtree is not looked at.
std::vector<std::string> missingImagesUnder(eng::Node* root, const eng::Node* skip = nullptr);

// Each test starts with a reset director, a 1136x640 view at 568x320 design size (no border),
// no search paths but the given resource root, an empty texture cache and no observers.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace gftest
