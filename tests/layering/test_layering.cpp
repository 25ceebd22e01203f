// Every include in Classes/, engine/ and platform/ is checked against the table of allowed
// dependencies, so a floor cannot quietly start depending on one above it; and the headers that
// callers include stay light.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layering/LayeringCheck.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

layering::Rules readRules() {
    std::ifstream in(gftest::sourcePath("tests/layering/allowed_includes.txt"));
    return layering::Rules::parse(in);
}

}  // namespace

TEST(Layering, EveryIncludeInTheGameFollowsTheTable) {
    const layering::Checker checker(gftest::sourcePath(""), readRules());
    std::string list;
    for (const auto& bad : checker.violations()) list += bad + "\n";
    EXPECT_EQ(list, "");
}

// The rows name only lower floors: a row that lists a floor above it, or a scene beside it, is
// a mistake in the table itself.
TEST(Layering, EachRowNamesOnlyFloorsBelowIt) {
    const std::vector<std::string> order{"frame", "game", "story", "world", "puzzle", "hub", "storyline", "scenes", "launch"};
    const auto rank = [&](const std::string& floor) {
        const std::string f = floor == "puzzlescene" || floor == "mapscene" || floor == "screens" ? "scenes" : floor;
        return int(std::find(order.begin(), order.end(), f) - order.begin());
    };
    const layering::Rules rules = readRules();
    for (const auto& [folder, allowed] : rules.folders) {
        const std::string floor = layering::Checker::floorOf(folder);
        if (rank(floor) == int(order.size())) continue;  // engine and platform rows
        for (const std::string& unit : allowed) {
            const std::string target = layering::Checker::floorOf(unit);
            if (rank(target) == int(order.size())) continue;
            EXPECT_LT(rank(target), rank(floor)) << folder << " lists " << unit;
        }
    }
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
