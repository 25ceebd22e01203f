// Every #include in Classes/ is checked against the table of allowed dependencies, so a
// subsystem cannot quietly start depending on one above it.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Rules {
    std::map<std::string, std::set<std::string>> folders;  // "frame/audio" -> allowed targets
    std::map<std::string, std::set<std::string>> files;    // "frame/util/X.cpp" -> extra targets
};

std::set<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::set<std::string> out;
    for (std::string w; in >> w;) out.insert(w);
    return out;
}

Rules readRules() {
    Rules rules;
    std::ifstream in(gftest::sourcePath("tests/layering/allowed_includes.txt"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string left = line.substr(0, colon);
        auto allowed = words(line.substr(colon + 1));
        if (left.rfind("file ", 0) == 0) {
            rules.files[left.substr(5)] = allowed;
        } else {
            rules.folders[left] = allowed;
        }
    }
    return rules;
}

// The rule that applies to a source: its deepest listed folder.
const std::set<std::string>* folderRule(const Rules& rules, const std::string& source) {
    std::string folder = fs::path(source).parent_path().string();
    while (!folder.empty()) {
        auto it = rules.folders.find(folder);
        if (it != rules.folders.end()) return &it->second;
        folder = fs::path(folder).parent_path().string();
    }
    return nullptr;
}

// What an include names: "engine", "platform/sound", or a Classes/ subsystem; empty for others
// (system headers, the tests' own).
std::string includeTarget(const std::string& header) {
    auto slash = header.find('/');
    if (slash == std::string::npos) return "";
    std::string first = header.substr(0, slash);
    if (first == "engine") return "engine";
    if (first == "platform") {
        auto second = header.find('/', slash + 1);
        return second == std::string::npos ? "" : header.substr(0, second);
    }
    if (fs::exists(gftest::sourcePath("Classes/" + first))) return first;
    return "";
}

// "frame/audio/X.cpp" includes "frame/util/Y.h": same subsystem.
bool sameSubsystem(const std::string& source, const std::string& target) {
    return source.substr(0, source.find('/')) == target;
}

std::vector<std::string> violations(const Rules& rules) {
    std::vector<std::string> found;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    fs::path root = gftest::sourcePath("Classes");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::string source = fs::relative(entry.path(), root).string();
        const auto* allowed = folderRule(rules, source);
        auto extra = rules.files.find(source);
        std::ifstream in(entry.path());
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            std::string target = includeTarget(m[1]);
            if (target.empty() || sameSubsystem(source, target)) continue;
            bool ok = (allowed && allowed->count(target)) ||
                      (extra != rules.files.end() && extra->second.count(target));
            if (!ok) found.push_back(source + ":" + std::to_string(lineNumber) + " includes " + m[1].str());
        }
    }
    return found;
}

}  // namespace

TEST(Layering, EveryIncludeInTheGameFollowsTheTable) {
    Rules rules = readRules();
    ASSERT_FALSE(rules.folders.empty());
    auto bad = violations(rules);
    std::string list;
    for (const auto& b : bad) list += b + "\n";
    EXPECT_TRUE(bad.empty()) << list;
}

// Every project header a header reaches through its includes ("engine/...", "platform/..." from
// the project root, game headers from Classes/).
std::set<std::string> includeClosure(const std::string& header) {
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::set<std::string> seen;
    std::vector<std::string> pending{header};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        if (!seen.insert(next).second) continue;
        fs::path file = gftest::sourcePath(next);
        if (!fs::exists(file)) file = gftest::sourcePath("Classes/" + next);
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, include)) pending.push_back(m[1]);
        }
    }
    return seen;
}

std::vector<std::string> reachedUnder(const std::string& header, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& reached : includeClosure(header))
        if (reached.rfind(prefix, 0) == 0) found.push_back(reached);
    return found;
}

// A screen that plays a sound includes AudioStatic.h or AudioManager.h; the sound runtime stays
// behind AudioRuntime.h.
TEST(HeaderWeight, PlayingASoundDoesNotPullInTheSoundRuntime) {
    for (const char* header : {"frame/audio/AudioManager.h", "frame/audio/AudioStatic.h"}) {
        EXPECT_EQ(reachedUnder(header, "platform/"), std::vector<std::string>{}) << header;
    }
    EXPECT_FALSE(reachedUnder("frame/audio/AudioRuntime.h", "platform/sound/").empty());
}

// A layout-backed class's header, and the class-bound read, do not pull in every widget (the
// engine's node loaders include them all).
TEST(HeaderWeight, LayoutBackedClassesDoNotPullInEveryWidget) {
    std::vector<std::string> headers{"frame/layout/LayoutUtil.h", "frame/layout/LayoutBindings.h"};
    for (const auto& entry : fs::directory_iterator(gftest::sourcePath("Classes/frame/widgets")))
        if (entry.path().extension() == ".h") headers.push_back("frame/widgets/" + entry.path().filename().string());
    for (const std::string& header : headers) {
        SCOPED_TRACE(header);
        EXPECT_EQ(includeClosure(header).count("engine/layout/NodeLoader.h"), 0u);
        EXPECT_EQ(includeClosure(header).count("engine/Engine.h"), 0u);
    }
    EXPECT_EQ(includeClosure("frame/layout/LayoutNodeLoader.h").count("engine/layout/NodeLoader.h"), 1u);
}

TEST(Layering, TheCheckCatchesAFrameFileIncludingTheGame) {
    Rules rules = readRules();
    // A frame file naming the puzzle's class would break the ground floor.
    ASSERT_NE(folderRule(rules, "frame/values/Element.h"), nullptr);
    EXPECT_EQ(folderRule(rules, "frame/values/Element.h")->count("puzzle"), 0u);
    EXPECT_EQ(folderRule(rules, "frame/values/Element.h")->count("platform/sound"), 0u);
    EXPECT_EQ(folderRule(rules, "frame/audio/AudioManager.h")->count("platform/sound"), 1u);
    EXPECT_EQ(folderRule(rules, "puzzle/PuzzleTile.h")->count("puzzlescene"), 0u);
    EXPECT_EQ(folderRule(rules, "hub/frontend/TitleScreen.h")->count("launch"), 0u);
}
