// Shared benchmark set-up: a fresh director with the phone-sized view the game runs on.
#pragma once

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

namespace gfbench {

// A reset director with a 1136x640 frame at the 568x320 design size (no border).
inline void resetDirectorWithView() {
    eng::Director::reset();
    auto* view = eng::GLView::create("bench");
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::NO_BORDER);
    eng::Director::getInstance()->setOpenGLView(view);
}

// The cold-start benchmarks run this program again for each figure (bench_cold.cpp).
bool isColdChild(int argc, char** argv);
[[noreturn]] void runColdChildWork(char** argv);

}  // namespace gfbench
