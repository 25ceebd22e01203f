// The shared test helpers: the engine fixture, frame stepping and source-tree paths.
#include "support/TestSupport.h"

#include "engine/Engine.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"

namespace gftest {

std::string sourcePath(const std::string& relative) { return std::string(GF_SOURCE_DIR) + "/" + relative; }

void stepFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) eng::Director::getInstance()->mainLoop(dt);
}

// The division gives frames, and adding 0.999 before the cast cuts the fraction rounds up: 0.06 s
// is 3.6 frames, 4.599 after the sum, so 4 run. An excess under a thousandth of a frame is
// dropped, so float error in a whole count adds no extra frame.
void stepSeconds(float seconds) {
    int frames = static_cast<int>(seconds / FRAME + 0.999f);
    stepFrames(frames);
}

// Walks the tree with its own stack, so the names come in no drawing order, and an image that two
// nodes show is listed twice.
std::vector<std::string> missingImagesUnder(eng::Node* root, const eng::Node* skip) {
    std::vector<std::string> missing;
    std::vector<eng::Node*> open{root};
    while (!open.empty()) {
        eng::Node* node = open.back();
        open.pop_back();
        // Leaving before the children are pushed is what drops the whole subtree.
        if (node == skip) continue;
        const eng::Texture2D* texture = nullptr;
        if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) texture = sprite->getTexture();
        if (auto* slices = dynamic_cast<eng::NineSliceSprite*>(node)) texture = slices->getTexture();
        if (texture && texture->isPlaceholder()) missing.push_back(texture->getKey());
        for (eng::Node* child : node->getChildren()) open.push_back(child);
    }
    return missing;
}

void EngineTest::SetUp() {
    eng::Director::reset();
    eng::NotificationCenter::getInstance()->reset();
    auto* director = eng::Director::getInstance();
    auto* view = eng::GLView::create("test");
    // The frame is twice the design size on both axes, so NO_BORDER scales by 2 and crops nothing.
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
