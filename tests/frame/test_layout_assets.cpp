// The asset rule: every class read from a layout has its file, rooted in that class, declaring
// the members the class binds. Extend the table as classes arrive.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/layout/LayoutDocument.h"
#include "launch/LaunchSettings.h"
#include "frame/layout/LayoutUtil.h"
#include "support/TestSupport.h"

namespace {

struct LayoutClass {
    const char* className;
    std::vector<const char*> members;
};

// Classes whose layout files must ship, with the members each binds.
const LayoutClass LAYOUT_CLASSES[] = {
    {"LayoutProbe", {"_probeLabel"}},  // the frame tests' probe, from tests/fixtures/layouts
    {"AreYouSurePopup", {"_grayOverlay", "_bg", "_lbl", "_yesBtn", "_noBtn", "_okBtn"}},
    {"NarrativeSlide", {}},
    {"NarrativeSlideTile", {}},
};

bool declaresMember(const eng::LayoutNodeDesc& node, const std::string& member) {
    if (node.member == member) return true;
    for (const eng::LayoutNodeDesc& child : node.children)
        if (declaresMember(child, member)) return true;
    return false;
}

class LayoutAssetsTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The launch's own asset folders, then the test fixtures.
        std::vector<std::string> paths;
        for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136))
            paths.push_back(gftest::sourcePath(path));
        paths.push_back(gftest::sourcePath("tests/fixtures/layouts"));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
    }
};

TEST_F(LayoutAssetsTest, EveryLayoutClassHasItsFileRootedInItAndDeclaringItsMembers) {
    for (const LayoutClass& entry : LAYOUT_CLASSES) {
        SCOPED_TRACE(entry.className);
        const std::string file = std::string(entry.className) + LAYOUT_FILE_EXTENSION;
        auto document = eng::LayoutCache::load(file);
        ASSERT_NE(document, nullptr) << file << " is missing";
        ASSERT_TRUE(document->hasRoot);
        EXPECT_EQ(document->root.className, entry.className);
        for (const char* member : entry.members) EXPECT_TRUE(declaresMember(document->root, member)) << member;
    }
}

}  // namespace
