// The asset rule: every layout file the game's code reads ships on the launch's search paths;
// a file read for a class is rooted in that class; and each class's layout files declare the
// members of its binding table and name only handlers and properties the table has. The files
// are found by reading the code, the bindings from the tables the classes answer from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/layout/LayoutDocument.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "frame/widgets/NarrativeSlide.h"
#include "frame/widgets/NarrativeSlideTile.h"
#include "launch/LaunchSettings.h"
#include "puzzlescene/DefeatPopup.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "hub/popups/GenericPopup.h"
#include "puzzlescene/StartPuzzleOverlay.h"
#include "support/GameTest.h"

namespace fs = std::filesystem;

namespace {

// What the code reads: layout files by name, and for class-bound reads the class at the root.
struct LayoutReads {
    std::map<std::string, std::set<std::string>> fileClasses;  // file -> classes read from it ("" for a plain read)
    std::set<std::string> classes;                              // every class read through readLayout
};

std::string readSource(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// readLayout<Class>() reads Class.layout; readLayout<Class>("File.layout") reads that file
// (an argument that is not a literal names files chosen elsewhere, such as the slideshow's);
// any other ".layout" literal is a plain read. The screen kit's layoutScene<Class> and hubScene<Class> read
// Class.layout.
LayoutReads layoutReadsInTheCode(const fs::path& root) {
    const std::regex classBound(R"re(readLayout<\s*([A-Za-z_][A-Za-z_0-9:]*)\s*>\s*\(\s*("([^"]*)")?)re");
    const std::regex literal(R"re("([A-Za-z0-9_ ]+\.layout)")re");
    const std::regex kitScene(R"re((?:layoutScene|hubScene)<\s*([A-Za-z_][A-Za-z_0-9:]*)\s*>)re");
    LayoutReads reads;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = readSource(entry.path());
        std::set<std::string> classBoundFiles;
        for (std::sregex_iterator it(text.begin(), text.end(), classBound), end; it != end; ++it) {
            const std::string cls = (*it)[1];
            if (cls == "T") continue;  // the template itself
            reads.classes.insert(cls);
            const bool literalFile = (*it)[2].matched;
            const std::string file = literalFile ? (*it)[3].str() : cls + LAYOUT_FILE_EXTENSION;
            if (!literalFile && (*it).suffix().str().rfind(")", 0) != 0) continue;  // a file chosen at run time
            reads.fileClasses[file].insert(cls);
            classBoundFiles.insert(file);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), kitScene), end; it != end; ++it) {
            const std::string cls = (*it)[1];
            if (cls == "T") continue;  // the template itself
            reads.classes.insert(cls);
            reads.fileClasses[cls + LAYOUT_FILE_EXTENSION].insert(cls);
            classBoundFiles.insert(cls + LAYOUT_FILE_EXTENSION);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string file = (*it)[1];
            if (!classBoundFiles.count(file)) reads.fileClasses[file].insert("");
        }
    }
    return reads;
}

bool declaresMember(const eng::LayoutNodeDesc& node, const std::string& member) {
    if (node.member == member) return true;
    for (const eng::LayoutNodeDesc& child : node.children)
        if (declaresMember(child, member)) return true;
    return false;
}

void collectHandlers(const eng::LayoutNodeDesc& node, std::set<std::string>* handlers) {
    if (!node.handler.empty() && node.handlerTarget == eng::BindTarget::Root) handlers->insert(node.handler);
    for (const eng::LayoutNodeDesc& child : node.children) collectHandlers(child, handlers);
}

const layoutbind::Names* bindingsOf(const std::string& className) {
    for (const layoutbind::Names& names : layoutbind::registry())
        if (names.className == className) return &names;
    return nullptr;
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

class LayoutAssetsTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        std::vector<std::string> paths;
        for (const std::string& path : LaunchSettings::searchPathsForFrameWidth(1136))
            paths.push_back(gftest::sourcePath(path));
        eng::FileUtils::getInstance()->setSearchPaths(paths);
    }
    // Read once for the suite: the sources do not change while it runs.
    static const LayoutReads& codeReads() {
        static const LayoutReads found = layoutReadsInTheCode(gftest::sourcePath("Classes"));
        return found;
    }
    const LayoutReads& reads = codeReads();
};

// The scan must see what the frame itself reads, or it would pass by finding nothing.
TEST_F(LayoutAssetsTest, TheCodeScanFindsTheFramesOwnReads) {
    for (const char* file : {"AreYouSurePopup.layout", "NarrativeSlideTile.layout", "TouchParticleBlue.layout"})
        EXPECT_TRUE(reads.fileClasses.count(file)) << file;
    EXPECT_TRUE(reads.classes.count("NarrativeSlide"));
    EXPECT_FALSE(reads.fileClasses.count("NarrativeSlide.layout")) << "slides are read by their own file names";
}

TEST_F(LayoutAssetsTest, EveryLayoutFileTheCodeReadsShipsRootedInItsClass) {
    for (const auto& [file, classes] : reads.fileClasses) {
        SCOPED_TRACE(file);
        auto document = eng::LayoutCache::load(file);
        ASSERT_NE(document, nullptr) << file << " is read by the code but not on the search paths";
        ASSERT_TRUE(document->hasRoot);
        for (const std::string& cls : classes) {
            if (!cls.empty()) {
                EXPECT_EQ(document->root.className, cls);
            }
        }
    }
}

TEST_F(LayoutAssetsTest, EachClassesLayoutFilesFollowItsBindingTable) {
    // A class's own file, and the shipped example of a class read under other names.
    std::map<std::string, std::set<std::string>> filesOfClass;
    for (const std::string& cls : reads.classes) filesOfClass[cls].insert(cls + LAYOUT_FILE_EXTENSION);
    for (const auto& [cls, files] : filesOfClass) {
        const layoutbind::Names* bindings = bindingsOf(cls);
        if (!bindings) continue;  // a class whose source this program does not link
        for (const std::string& file : files) {
            SCOPED_TRACE(file);
            auto document = eng::LayoutCache::load(file);
            ASSERT_NE(document, nullptr);
            for (const std::string& member : bindings->members)
                EXPECT_TRUE(declaresMember(document->root, member)) << "the file lacks member " << member;
            std::set<std::string> handlers;
            collectHandlers(document->root, &handlers);
            for (const std::string& handler : handlers)
                EXPECT_TRUE(contains(bindings->handlers, handler)) << "no operation for handler " << handler;
            for (const auto& [property, value] : document->root.properties)
                EXPECT_TRUE(contains(bindings->properties, property)) << "no field for property " << property;
        }
    }
}

// Every class with a binding table is one the code reads, so no table is checked against nothing.
TEST_F(LayoutAssetsTest, EveryBindingTableBelongsToAClassTheCodeReads) {
    // Naming the frame's tables links their sources, so their names are registered here.
    const void* frameTables[] = {&AreYouSurePopup::LAYOUT_BINDINGS, &NarrativeSlide::LAYOUT_BINDINGS,
                                 &NarrativeSlideTile::LAYOUT_BINDINGS};
    for (const void* table : frameTables) ASSERT_NE(table, nullptr);
    // The puzzle overlays' tables, named until the puzzle scene that shows them links them.
    const void* overlayTables[] = {&StartPuzzleOverlay::LAYOUT_BINDINGS, &EndPuzzleOverlay::LAYOUT_BINDINGS,
                                   &DefeatPopup::LAYOUT_BINDINGS, &GenericPopup::LAYOUT_BINDINGS};
    for (const void* table : overlayTables) ASSERT_NE(table, nullptr);
    for (const char* cls : {"StartPuzzleOverlay", "EndPuzzleOverlay", "DefeatPopup", "GenericPopup"})
        ASSERT_NE(bindingsOf(cls), nullptr) << cls;
    for (const char* cls : {"AreYouSurePopup", "NarrativeSlide", "NarrativeSlideTile"})
        ASSERT_NE(bindingsOf(cls), nullptr) << cls;
    for (const layoutbind::Names& names : layoutbind::registry())
        EXPECT_TRUE(reads.classes.count(names.className)) << names.className;
}

}  // namespace
