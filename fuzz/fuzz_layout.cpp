// Fuzzing the layout reader: any bytes as a layout file, compiled, built into a tree, shown in
// a scene whose timelines and particles run for a few frames, every timeline played, each
// frame drawn into a small canvas, then torn down. A crash, a leak or undefined behaviour
// anywhere on that road is a finding. A root of class "FuzzRoot" takes every member and
// property and answers handler names that stop, restart or remove things mid-timeline.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/LabelText.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/ParticleSystem.h"

using namespace eng;

namespace {

constexpr int FRAMES_SHOWN = 4;              // frames the tree runs before its timelines are played
constexpr int FRAMES_PER_TIMELINE = 2;
constexpr int MAX_TIMELINES_PLAYED = 8;      // a file may hold many; a few show the paths
constexpr float FRAME = 1.0f / 60.0f;
constexpr int FRAME_WIDTH = 142, FRAME_HEIGHT = 80;  // the game's 16:9 shape, small for speed
// Frames holding more particles than this are simulated but not drawn: each particle takes the
// same drawing path, and forty full systems of frame-sized particles would make one input run
// for minutes under the sanitizers.
constexpr unsigned MAX_PARTICLES_DRAWN = 2000;

unsigned particlesIn(const Node& node) {
    unsigned count = 0;
    if (auto* system = dynamic_cast<const ParticleSystem*>(&node)) count += system->getParticleCount();
    for (const Node* child : node.getChildren()) count += particlesIn(*child);
    return count;
}

// A game-class root whose handlers do what game handlers may do from a timeline callback.
class FuzzRoot : public Layer, public MemberBinder, public HandlerResolver {
public:
    bool bindMember(Ref* target, const char*, Node*) override { return target == this; }
    bool bindCustomProperty(Ref* target, const char*, const LayoutValue& value) override {
        sink += value.asInt() + static_cast<int>(value.asFloat()) + static_cast<int>(value.asString().size());
        return target == this;
    }
    MenuHandler resolveMenuHandler(Ref* target, const char* name) override {
        GF_BIND_MENU_SELECTOR(target, name, "onStop", FuzzRoot::onStop);
        GF_BIND_MENU_SELECTOR(target, name, "onReplay", FuzzRoot::onReplay);
        GF_BIND_MENU_SELECTOR(target, name, "onRemove", FuzzRoot::onRemove);
        GF_BIND_MENU_SELECTOR(target, name, "onClear", FuzzRoot::onClear);
        return nullptr;
    }
    ControlHandler resolveControlHandler(Ref* target, const char* name) override {
        GF_BIND_CONTROL_SELECTOR(target, name, "onTapped", FuzzRoot::onTapped);
        return nullptr;
    }
    void onStop(Ref*) {
        if (AnimationManager* m = getAnimationManager(this)) m->stop();
    }
    void onReplay(Ref*) {
        AnimationManager* m = getAnimationManager(this);
        if (m && !m->getRunningTimelineName().empty()) m->play(m->getRunningTimelineName());
    }
    void onRemove(Ref*) { removeFromParentAndCleanup(true); }
    void onClear(Ref*) { removeAllChildren(); }
    void onTapped(Ref*, Control::EventType) {}
    int sink = 0;
};

class FuzzRootLoader : public LayerLoader {
public:
    Node* createNode(Node*, LayoutReader*) override {
        auto* root = new FuzzRoot;
        root->autorelease();
        return root;
    }
};

void step(Renderer& renderer) {
    Director* director = Director::getInstance();
    director->mainLoop(FRAME);
    Scene* scene = director->getRunningScene();
    if (scene && particlesIn(*scene) <= MAX_PARTICLES_DRAWN) renderer.renderFrame(scene, *director->getOpenGLView());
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
    freshEngine();  // the log's refusals go to standard output, which run.sh closes
    Renderer renderer;
    {
        LoaderLibrary* library = LoaderLibrary::createDefault();
        auto* rootLoader = new FuzzRootLoader;
        library->registerNodeLoader("FuzzRoot", rootLoader);
        rootLoader->release();
        Node* root = LayoutReader::create(library)->readString(
            std::string(reinterpret_cast<const char*>(data), size), "fuzz.layout");
        Scene* scene = Scene::create();
        if (root) {
            root->retain();  // a handler may remove it from the scene; the timelines below still play
            scene->addChild(root);
        }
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
        if (root) root->release();
    }
    Director::reset();
    AutoreleasePool::getInstance().clear();
    return 0;
}
