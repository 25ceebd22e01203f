// The shared test helpers: the engine fixture, frame stepping and source-tree paths.
#include "support/TestSupport.h"

#include "engine/Engine.h"

namespace gftest {

std::string sourcePath(const std::string& relative) { return std::string(GF_SOURCE_DIR) + "/" + relative; }

void stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(dt);
}

void stepSeconds(float seconds) {
    int frames = static_cast<int>(seconds / FRAME + 0.999f);
    stepFrames(frames);
}

void EngineTest::SetUp() {
    eng::Director::reset();
    eng::NotificationCenter::getInstance()->reset();
    auto* director = eng::Director::getInstance();
    auto* view = eng::GLView::create("test");
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(568, 320, eng::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    auto* files = eng::FileUtils::getInstance();
    files->setResourceRoot(GF_SOURCE_DIR);
    files->setSearchPaths({});
}

void EngineTest::TearDown() {
    eng::Director::reset();
    eng::NotificationCenter::getInstance()->reset();
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace gftest
