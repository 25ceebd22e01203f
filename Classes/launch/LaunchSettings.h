// What the launch sets up: the ordered asset folders of the search path, the HD rule and the
// design resolution of each screen shape.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace LaunchSettings {

// Frames wider than this many pixels use the HD folder, which shadows every other folder.
constexpr float HD_MIN_EXCLUSIVE_FRAME_WIDTH = 480;
constexpr float HD_CONTENT_SCALE = 2;
constexpr float SD_CONTENT_SCALE = 1;
constexpr const char* HD_FOLDER = "assets/layoutResources/HD_Resources";
constexpr double FRAME_INTERVAL = 1.0 / 60;

bool usesHDResources(float frameWidth);
// The whole ordered search-path list for a frame this wide.
std::vector<std::string> searchPathsForFrameWidth(float frameWidth);
// The design resolution for ZelbarUtilities' aspect-ratio class and platform.
eng::Size designResolutionFor(int aspectRatioClass, int platform);

}  // namespace LaunchSettings
