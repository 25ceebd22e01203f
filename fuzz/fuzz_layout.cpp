// Fuzzing the layout reader: any bytes as a layout file, compiled, built into a tree, shown in
// a scene whose timelines and particles run for a few frames, every timeline played, each
// frame drawn into a small canvas, then torn down. A crash, a leak or undefined behaviour
// anywhere on that road is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/LabelText.h"
#include "engine/render/Renderer.h"

using namespace eng;

namespace {

constexpr int FRAMES_SHOWN = 4;              // frames the tree runs before its timelines are played
constexpr int FRAMES_PER_TIMELINE = 2;
constexpr int MAX_TIMELINES_PLAYED = 8;      // a file may hold many; a few show the paths
constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAME_WIDTH = 142, FRAME_HEIGHT = 80;  // the game's 16:9 shape, small for speed

void step(Renderer& renderer) {
    Director* director = Director::getInstance();
    director->mainLoop(FRAME);
    if (Scene* scene = director->getRunningScene()) renderer.renderFrame(scene, *director->getOpenGLView());
}

void freshEngine() {
    Director::reset();
    NotificationCenter::getInstance()->reset();
    auto* view = GLView::create("fuzz");
    view->setFrameSize(FRAME_WIDTH, FRAME_HEIGHT);
    view->setDesignResolutionSize(568, 320, ResolutionPolicy::NO_BORDER);
    Director::getInstance()->setOpenGLView(view);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    installLabelTextMeasurer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogCapture quiet;  // refusals are logged by design; keep them off the fuzzer's output
    freshEngine();
    Renderer renderer;
    {
        LoaderLibrary* library = LoaderLibrary::createDefault();
        Node* root = LayoutReader::create(library)->readString(
            std::string(reinterpret_cast<const char*>(data), size), "fuzz.layout");
        Scene* scene = Scene::create();
        if (root) scene->addChild(root);
        Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < FRAMES_SHOWN; ++i) step(renderer);
        if (AnimationManager* manager = root ? getAnimationManager(root) : nullptr) {
            auto document = LayoutDocument::compile(std::string(reinterpret_cast<const char*>(data), size), "fuzz.layout");
            int played = 0;
            for (const LayoutTimeline& timeline : document->timelines) {
                if (played++ == MAX_TIMELINES_PLAYED) break;
                manager->play(timeline.name);
                for (int i = 0; i < FRAMES_PER_TIMELINE; ++i) step(renderer);
            }
        }
    }
    Director::reset();
    AutoreleasePool::getInstance().clear();
    return 0;
}
