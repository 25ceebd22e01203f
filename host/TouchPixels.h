// The host feeds touches the way the Java side does: in frame pixels, origin top left. The
// game's own entries turn them into design points, so host runs exercise that conversion.
#pragma once

#include "engine/base/Types.h"

namespace eng {
class GLView;
}

// A design point (the input script's coordinates) as the frame pixel a finger would touch.
eng::Vec2 designToTouchPixels(const eng::GLView& view, eng::Vec2 designPoint);
// A window pixel as a frame pixel, allowing for a window whose size differs from the frame
// (a desktop that scales windows).
eng::Vec2 windowToTouchPixels(eng::Size frameSize, eng::Size windowSize, eng::Vec2 windowPixel);
