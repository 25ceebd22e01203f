// Copies of read layouts: a copy of every asset layout a copy can carry is the read tree, node for
// node and pixel for pixel; inside a scope each ask of a file gets such a copy of one untouched
// read; outside it, and for what cannot be copied or read, every ask reads as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Engine.h"
#include "engine/layout/LayoutCopy.h"
#include "engine/render/Renderer.h"
#include "frame/layout/LayoutCopies.h"
#include "frame/layout/SpriteLoader.h"
#include "support/GameTest.h"
#include "support/TreeDump.h"

namespace gftest {
namespace {

class LayoutCopiesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(gameAssetFolders());
    }
    // The tree drawn alone into the frame.
    static std::vector<uint8_t> pixelsOf(eng::Node* tree) {
        eng::Scene* scene = eng::Scene::create();
        tree->setPosition(tree->getPosition() + eng::Vec2(200, 120));
        scene->addChild(tree);
        eng::Renderer renderer;
        renderer.renderFrame(scene, *eng::Director::getInstance()->getOpenGLView());
        scene->removeChild(tree);
        tree->setPosition(tree->getPosition() - eng::Vec2(200, 120));
        return renderer.canvas().pixels();
    }
};

TEST_F(LayoutCopiesTest, ACopyOfEveryAssetLayoutIsTheReadTreeNodeForNodeAndPixelForPixel) {
    std::set<std::string> copied;
    int layouts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourcePath("assets"))) {
        if (entry.path().extension() != ".layout") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        eng::Node* read = SpriteLoader::loadLayout(name);
        ++layouts;
        if (!read) continue;
        eng::Node* copy = eng::copyLayoutTree(*read);
        if (!copy) continue;
        copied.insert(name);
        EXPECT_EQ(dumpTree(*copy), dumpTree(*read));
        EXPECT_EQ(pixelsOf(copy), pixelsOf(read));
        eng::AutoreleasePool::getInstance().clear();
    }
    EXPECT_GT(layouts, 0);
    // What a board is built of most: each cell's dot and joints, each piece square (with its label).
    for (const char* board : {"PuzzleDot.layout", "PuzzleTetrisTile.layout", "RedTileJoint2.layout", "Gold.layout"})
        EXPECT_TRUE(copied.count(board)) << board;
}

TEST_F(LayoutCopiesTest, InsideAScopeEachAskGetsACopyOfTheUntouchedFirstRead) {
    const std::string fresh = dumpTree(*SpriteLoader::loadLayout("PuzzleDot.layout"));
    LayoutCopies::Scope scope;
    eng::Node* first = LayoutCopies::loadLayout("PuzzleDot.layout");
    ASSERT_NE(first, nullptr);
    first->setVisible(false);  // what a tile does with its dot
    first->getChildByTag(2)->setVisible(true);
    eng::Node* second = LayoutCopies::loadLayout("PuzzleDot.layout");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(dumpTree(*second), fresh);
}

TEST_F(LayoutCopiesTest, WhatCannotBeCopiedOrReadIsReadAtEachAsk) {
    LayoutCopies::Scope scope;
    // A tile look whose fade-in plays by itself: read each time, so each one plays it.
    for (int ask = 0; ask < 2; ++ask) {
        eng::Node* look = LayoutCopies::loadLayout("PuzzleBlueTile1.layout");
        ASSERT_NE(look, nullptr);
        auto* timelines = dynamic_cast<eng::AnimationManager*>(look->getUserObject());
        ASSERT_NE(timelines, nullptr);
        EXPECT_EQ(timelines->getRunningTimelineName(), "FadeIn");
    }
    // A missing file gives nothing and says so at every ask, as a read does.
    for (int ask = 0; ask < 2; ++ask) {
        eng::LogCapture log;
        EXPECT_EQ(LayoutCopies::loadLayout("NoSuchLook.layout"), nullptr);
        EXPECT_TRUE(log.contains("NoSuchLook.layout failed to load")) << ask;
    }
}

TEST_F(LayoutCopiesTest, ScopesNestAndTheKeptReadsGoWithTheOutermost) {
    const std::vector<std::string> assets = gameAssetFolders();
    auto* files = eng::FileUtils::getInstance();
    {
        LayoutCopies::Scope outer;
        {
            LayoutCopies::Scope inner;
            ASSERT_NE(LayoutCopies::loadLayout("RedTileJoint2.layout"), nullptr);
        }
        // The file out of reach: the outer scope still answers from its kept read.
        files->setSearchPaths({sourcePath("tests/fixtures/layouts")});
        EXPECT_NE(LayoutCopies::loadLayout("RedTileJoint2.layout"), nullptr);
        files->setSearchPaths(assets);
    }
    LayoutCopies::Scope next;
    files->setSearchPaths({sourcePath("tests/fixtures/layouts")});
    eng::LogCapture log;
    EXPECT_EQ(LayoutCopies::loadLayout("RedTileJoint2.layout"), nullptr) << "nothing kept from the closed scope";
}

}  // namespace
}  // namespace gftest
