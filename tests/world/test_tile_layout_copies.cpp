// Copies of layout reads against fresh reads: every layout of the asset tree that can be copied
// copies into the same tree (every property, timeline and pixel), and a region built from
// copies is the region built from reads.
#include <filesystem>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutCopy.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "frame/layout/LayoutCopies.h"
#include "frame/layout/SpriteLoader.h"
#include "world/RegionFromTables.h"
#include "world/WorldTile.h"
#include "world/regions/RegionKindTables.h"
#include "WorldTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Everything a node shows or is asked for, its children's in order, one line a node.
void dumpTree(const eng::Node& node, int depth, std::ostringstream& out) {
    out << std::string(size_t(depth) * 2, ' ') << typeid(node).name() << " tag " << node.getTag() << " name '"
        << node.getName() << "' z " << node.getLocalZOrder() << " at " << node.getPosition().x << ','
        << node.getPosition().y << " anchor " << node.getAnchorPoint().x << ',' << node.getAnchorPoint().y
        << " size " << node.getContentSize().width << 'x' << node.getContentSize().height << " scale "
        << node.getScaleX() << ',' << node.getScaleY() << " rot " << node.getRotation() << " vis "
        << node.isVisible() << " op " << int(node.getOpacity()) << " col " << int(node.getColor().r) << ','
        << int(node.getColor().g) << ',' << int(node.getColor().b) << " casc " << node.isCascadeOpacityEnabled()
        << node.isCascadeColorEnabled() << " ign " << node.isIgnoreAnchorPointForPosition() << " clip "
        << node.isClippingToBounds() << " run " << node.isRunning();
    if (auto* layer = dynamic_cast<const eng::Layer*>(&node)) {
        out << " touch " << layer->isTouchEnabled() << int(layer->getTouchMode()) << ' ' << layer->getTouchPriority()
            << layer->isSwallowsTouches() << " keys " << layer->isKeypadEnabled();
    }
    if (auto* gradient = dynamic_cast<const eng::LayerGradient*>(&node)) {
        const auto& s = gradient->getStartColor();
        const auto& e = gradient->getEndColor();
        out << " grad " << int(s.r) << ',' << int(s.g) << ',' << int(s.b) << ',' << int(s.a) << " to " << int(e.r)
            << ',' << int(e.g) << ',' << int(e.b) << ',' << int(e.a) << " dir " << gradient->getVector().x << ','
            << gradient->getVector().y;
    }
    if (auto* label = dynamic_cast<const eng::LabelTTF*>(&node))
        out << " text '" << label->getString() << "' " << label->getFontName() << ' ' << label->getFontSize();
    if (auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        const auto& r = sprite->getTextureRect();
        out << " texture " << (sprite->getTexture() ? sprite->getTexture()->getPath() : "(none)") << ' ' << r.origin.x << ',' << r.origin.y << ' ' << r.size.width
            << 'x' << r.size.height;
    }
    if (eng::Ref* user = node.getUserObject()) {
        if (auto* timelines = dynamic_cast<const eng::AnimationManager*>(user)) {
            out << " timelines of " << timelines->getDocument()->path << " root "
                << (timelines->getRootNode() == &node) << " running '" << timelines->getRunningTimelineName() << "'";
        } else {
            out << " user object " << typeid(*user).name();
        }
    }
    out << '\n';
    for (const eng::Node* child : node.getChildren()) dumpTree(*child, depth + 1, out);
}

std::string dump(const eng::Node* node) {
    if (!node) return "(none)\n";
    std::ostringstream out;
    out.precision(9);
    dumpTree(*node, 0, out);
    return out.str();
}

class TileLayoutCopiesTest : public gftest::WorldTest {
protected:
    // The tree drawn alone in the middle of the frame, half a second into `timeline` when it has one.
    std::vector<uint8_t> pixelsOf(eng::Node* tree, const std::string& timeline, std::string& treeThen) {
        eng::Scene* shown = eng::Scene::create();
        tree->setPosition(200, 120);
        shown->addChild(tree);
        eng::Director::getInstance()->replaceScene(shown);
        gftest::stepFrames(1);
        if (!timeline.empty()) {
            eng::playTimeline(tree, timeline);
            gftest::stepFrames(30);
        }
        renderer.renderFrame(shown, *eng::Director::getInstance()->getOpenGLView());
        treeThen = dump(tree);
        return renderer.canvas().pixels();
    }
    eng::Renderer renderer;
};

std::vector<fs::path> layoutFilesOfTheTree() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(GF_SOURCE_DIR) / "assets"))
        if (entry.is_regular_file() && entry.path().extension() == ".layout") files.push_back(entry.path());
    return files;
}

}  // namespace

TEST_F(TileLayoutCopiesTest, EveryLayoutThatCopiesCopiesIntoTheTreeAReadBuilds) {
    size_t copied = 0;
    bool fogCopied = false;
    for (const fs::path& file : layoutFilesOfTheTree()) {
        // Held here: the frames played below drain the autorelease pool.
        eng::Node* read = SpriteLoader::loadLayout(file.string());
        ASSERT_NE(read, nullptr) << file;
        eng::Node* copy = eng::copyLayoutTree(*read);
        if (!copy) continue;
        eng::Node* fresh = SpriteLoader::loadLayout(file.string());
        for (eng::Node* tree : {read, copy, fresh}) tree->retain();
        ++copied;
        fogCopied |= file.filename() == "FowMapTile.layout";
        EXPECT_EQ(dump(copy), dump(read)) << file;
        // Drawn, and played: the copy's timelines move the copy as the read's move the read.
        const auto* timelines = eng::getAnimationManager(read);
        std::string timeline;
        if (timelines && !timelines->getDocument()->timelines.empty()) timeline = timelines->getDocument()->timelines[0].name;
        std::string readThen, copyThen;
        const std::vector<uint8_t> readPixels = pixelsOf(fresh, timeline, readThen);
        const std::vector<uint8_t> copyPixels = pixelsOf(copy, timeline, copyThen);
        EXPECT_TRUE(readPixels == copyPixels) << file << " draws differently when copied";
        EXPECT_EQ(copyThen, readThen) << file << " after " << timeline;
        for (eng::Node* tree : {read, copy, fresh}) {
            tree->removeFromParent();
            tree->release();
        }
    }
    EXPECT_GT(copied, 100u);  // the tile looks are plain nodes and colour layers
    EXPECT_TRUE(fogCopied);
}

// A region's tiles are built from copies: every kind's region is the region reads build, node for
// node, with the same state text.
TEST_F(TileLayoutCopiesTest, EveryKindsRegionFromCopiesIsTheRegionReadsBuild) {
    for (int kind = RegionType::Fraust; kind <= RegionType::LAST; ++kind) {
        const auto type = RegionType::Type(kind);
        std::string trees[2], texts[2];
        for (int copying = 0; copying < 2; ++copying) {
            LayoutCopies::setCopying(copying == 1);
            RegionFromTables region(type, ZelbarGridPosition(0, 0));
            region.generateRegion("");
            trees[copying] = dump(region.getRootNode());
            texts[copying] = region.regionStateToString();
        }
        LayoutCopies::setCopying(true);
        EXPECT_GT(trees[1].size(), 1000000u);
        size_t at = 0;
        while (at < trees[0].size() && at < trees[1].size() && trees[0][at] == trees[1][at]) ++at;
        const size_t line = trees[0].rfind('\n', at) + 1;
        EXPECT_TRUE(trees[0] == trees[1]) << Region::typeToString(type) << ", first difference:\n"
                                          << trees[0].substr(line, 300) << "\n" << trees[1].substr(line, 300);
        EXPECT_EQ(texts[0], texts[1]) << Region::typeToString(type);
    }
}

// Outside a build, and for a layout a copy cannot carry, every read is a read of the file.
TEST_F(TileLayoutCopiesTest, OutsideABuildAndForUncopyableLayoutsEachCallReads) {
    eng::Node* first = LayoutCopies::loadLayout("HavenTile.layout");
    eng::Node* second = LayoutCopies::loadLayout("HavenTile.layout");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dump(first), dump(second));
    {
        const LayoutCopies::Scope scope;
        eng::Node* haven = LayoutCopies::loadLayout("HavenTile.layout");  // holds a label: read each time
        EXPECT_EQ(dump(haven), dump(first));
        eng::Node* fog = LayoutCopies::loadLayout("FowMapTile.layout");
        eng::Node* fogAgain = LayoutCopies::loadLayout("FowMapTile.layout");
        ASSERT_NE(fog, nullptr);
        EXPECT_NE(fog, fogAgain);
        EXPECT_EQ(dump(fog), dump(fogAgain));
        fog->setVisible(false);  // a tile changing its copy leaves the kept read alone
        EXPECT_TRUE(LayoutCopies::loadLayout("FowMapTile.layout")->isVisible());
        // A missing layout is not kept: each tile's read fails and is logged as without copies.
        size_t logged[2] = {0, 0};
        for (size_t& lines : logged) {
            eng::LogCapture log;
            EXPECT_EQ(LayoutCopies::loadLayout("NoSuchTile.layout"), nullptr);
            lines = log.count("NoSuchTile");
        }
        EXPECT_GT(logged[0], 0u);
        EXPECT_EQ(logged[1], logged[0]);
    }
}
