// The back key: it reaches the keypad-enabled layers of the running scene only (neither scene
// of a fade), most recently enabled first, and a layer may consume it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

using Journal = std::vector<std::string>;

// Records the keys it receives and answers the back key with a fixed choice, so the journal shows
// who was asked and in which order.
class KeyLayer : public Layer {
public:
    static KeyLayer* make(const std::string& name, Journal& journal, bool consumes = false) {
        auto* layer = new KeyLayer(name, journal, consumes);
        layer->init();
        // Enabled here, before the layer has a parent, so the order of the make() calls is the
        // order the dispatcher goes by, whatever the order in the scene.
        layer->setKeypadEnabled(true);
        layer->autorelease();
        return layer;
    }
    // Returning true consumes the key and ends the dispatch; false passes it to the next layer.
    bool handleBackKey() override {
        _journal.push_back(_name + ":back");
        return _consumes;
    }
    void onMenuKey() override { _journal.push_back(_name + ":menu"); }

private:
    KeyLayer(std::string name, Journal& journal, bool consumes) : _name(std::move(name)), _journal(journal), _consumes(consumes) {}
    std::string _name;
    // A reference to the test's journal, which must outlive the layer.
    Journal& _journal;
    bool _consumes;
};

class BackKey : public gftest::EngineTest {
protected:
    Scene* sceneWith(const std::vector<KeyLayer*>& layers) {
        auto* scene = Scene::create();
        for (KeyLayer* layer : layers) scene->addChild(layer);
        return scene;
    }
    void back() { Director::getInstance()->onBackKey(); }
    Journal journal;
};

TEST_F(BackKey, OnlyTheRunningSceneGetsItNeitherSceneOfAFade) {
    Director* director = Director::getInstance();
    director->runWithScene(sceneWith({KeyLayer::make("map", journal)}));
    gftest::stepFrames(1);
    back();
    EXPECT_EQ(journal, (Journal{"map:back"}));

    constexpr float FADE = 0.5f;
    // While the fade runs, the running scene is the transition itself, so layers in the old and
    // the new scene both fall outside it.
    director->replaceScene(TransitionFade::create(FADE, sceneWith({KeyLayer::make("puzzle", journal)})));
    gftest::stepFrames(1);  // the fade runs: both scenes are entered
    journal.clear();
    back();
    director->getKeypadDispatcher()->dispatchMenuKey(director->getRunningScene());
    // The message is evaluated only on failure, when the journal has a first entry to show.
    EXPECT_TRUE(journal.empty()) << journal.front();

    // One frame more than the fade lasts, so that the switch to the new scene has happened too.
    gftest::stepSeconds(FADE + gftest::FRAME);
    back();
    EXPECT_EQ(journal, (Journal{"puzzle:back"}));
}

struct ConsumeCase {
    const char* what;
    std::vector<bool> consumes;  // per layer, in the order they were enabled
    Journal expected;
};

TEST_F(BackKey, MostRecentlyEnabledFirstUntilOneConsumesIt) {
    const ConsumeCase cases[] = {
        {"nobody consumes: every layer, newest first", {false, false, false}, {"l2:back", "l1:back", "l0:back"}},
        {"the newest (a popup) consumes it: the screen below never sees it", {false, false, true}, {"l2:back"}},
        {"a middle layer consumes it", {false, true, false}, {"l2:back", "l1:back"}},
    };
    for (const ConsumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // Drops the previous case's scene and layers, so their handlers can't answer in this one.
        Director::reset();
        std::vector<KeyLayer*> layers;
        for (size_t i = 0; i < c.consumes.size(); ++i)
            layers.push_back(KeyLayer::make("l" + std::to_string(i), journal, c.consumes[i]));
        Director::getInstance()->runWithScene(sceneWith(layers));
        gftest::stepFrames(1);
        // With {false, true, false}, l2 is asked first and declines, l1 consumes the key, and l0
        // is never asked.
        back();
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(BackKey, LayersRemovedByAnEarlierHandlerAreNotCalled) {
    // A braced list is evaluated left to right, so popup is enabled after screen.
    auto* scene = sceneWith({KeyLayer::make("screen", journal), KeyLayer::make("popup", journal)});
    Director::getInstance()->runWithScene(scene);
    gftest::stepFrames(1);  // the scene alone keeps its layers: removing them frees them
    // Asked first, it removes both layers: neither is called.
    struct Closing : KeypadDelegate {
        Scene* scene;
        Journal* journal;
        bool handleBackKey() override {
            journal->push_back("closer:back");
            // This frees both layers in the middle of a dispatch, so the dispatcher must not go on
            // to call delegates it noted beforehand without checking that they are still
            // registered.
            scene->removeAllChildren();
            // The key is not consumed, so only the removal can keep the two layers from being
            // called.
            return false;
        }
    } closer;
    closer.scene = scene;
    closer.journal = &journal;
    // Added last, so it is asked first. It belongs to no scene and is asked all the same.
    Director::getInstance()->getKeypadDispatcher()->addDelegate(&closer);
    back();
    // The delegate lives on the stack, so it is taken out before it goes out of scope.
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(&closer);
    EXPECT_EQ(journal, (Journal{"closer:back"}));
}

}  // namespace
