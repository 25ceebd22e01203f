// The layering checker itself, on a small tree built in a temporary folder: clean, it reports
// nothing; with one planted fault, it reports exactly that fault. A checker that stops seeing
// includes (or sees too many) turns these red.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layering/LayeringCheck.h"

namespace fs = std::filesystem;

namespace {

// A row is a unit, a colon and the units it may include, and an empty right side allows nothing
// outside the unit. Some rows are narrow so that the tests can trip them: high lists engine but
// not engine/render, and only frame/audio lists platform/sound, so frame itself may not use it.
// The file, header and spelling rows carry the exceptions, the system header mapping and the
// vocabulary owner.
const char* const TABLE = R"(# a fixture table
engine:
engine/render: engine
platform/sound:
platform/gestures: engine
frame: engine
frame/audio: engine platform/sound
low: engine frame
high: engine frame low platform/gestures
top: engine engine/render frame low high
file low/Excepted.cpp: high
header runtime.h: platform/sound
spelling KindTypes: Kind high/Kind.h
)";

// The clean tree: every include below allowed.
const std::vector<std::pair<std::string, std::string>> CLEAN_TREE = {
    {"engine/base/Log.h", "#pragma once\n#include <string>\n"},
    {"engine/render/Canvas.h", "#pragma once\n#include \"engine/base/Log.h\"\n"},
    {"engine/scene/Node.cpp", "#include \"engine/render/Canvas.h\"\n"},  // inside the engine: free
    {"platform/sound/Runtime.h", "#pragma once\n"},
    {"platform/gestures/Tap.h", "#pragma once\n#include \"engine/base/Log.h\"\n"},
    {"Classes/frame/values/Value.h", "#pragma once\n#include \"engine/base/Log.h\"\n"},
    {"Classes/frame/vocabulary/KindTypes.h", "#pragma once\nstruct KindTypes { enum Type { A }; };\n"},
    {"Classes/frame/audio/Sound.cpp", "#include \"platform/sound/Runtime.h\"\n#include <runtime.h>\n"},
    {"Classes/frame/util/Names.cpp", "#include \"frame/audio/Sound.h\"\nint a = KindTypes::A;\n"},
    {"Classes/low/Low.h", "#pragma once\n#include \"frame/values/Value.h\"\n#include <vector>\n"},
    {"Classes/low/Spelled.cpp", "#include \"frame/vocabulary/KindTypes.h\"\nint b = KindTypes::A;\n"},
    {"Classes/low/Excepted.cpp", "#include \"high/High.h\"\n"},
    {"Classes/high/Kind.h", "#pragma once\n#include \"frame/vocabulary/KindTypes.h\"\nstruct Kind : KindTypes {};\n"},
    {"Classes/high/High.h", "#pragma once\n#include \"low/Low.h\"\n#include \"platform/gestures/Tap.h\"\n"},
    {"Classes/high/Uses.cpp", "#include \"high/Kind.h\"\nint c = Kind::A;\n"},
    {"Classes/top/Top.cpp", "#include \"engine/render/Canvas.h\"\n#include \"high/High.h\"\n"},
};

// Each test starts from a fresh copy of the clean tree on disk, adds its own files and runs the
// real checker over the folder.
class CheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so two tests of this fixture never share a
        // tree.
        root = fs::temp_directory_path() /
               ("gf_layering_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown can leave files behind, and a stale planted file
        // would show up as an extra violation. Removing a folder that does not exist is not an
        // error.
        fs::remove_all(root);
        for (const auto& [path, text] : CLEAN_TREE) write(path, text);
    }
    void TearDown() override { fs::remove_all(root); }

    // Takes a path from the tree's root, so game files need their "Classes/" prefix here, although
    // the checker reports them without it. An existing file is overwritten.
    void write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the checker reads it.
        std::ofstream(root / path) << text;
    }
    // Parses the table and builds a new checker on every call, so the result reflects the files
    // present at that moment.
    std::vector<std::string> violations() {
        std::istringstream table(TABLE);
        return layering::Checker(root, layering::Rules::parse(table)).violations();
    }

    fs::path root;
};

// The baseline for the exact comparisons below: if the clean tree reported anything, that line
// would also turn up in every planted case.
TEST_F(CheckerTest, ACleanTreeHasNoViolations) { EXPECT_EQ(violations(), std::vector<std::string>{}); }

// One file to add to the clean tree and the full list of reports it must cause, in order. An empty
// list means that the file must go unreported.
struct Planted {
    const char* what;
    const char* path;
    const char* text;
    std::vector<std::string> expected;
};

TEST_F(CheckerTest, EachPlantedFaultIsReportedAndNothingElse) {
    const Planted cases[] = {
        {"an upward include", "Classes/low/Up.cpp", "#include \"high/High.h\"\n",
         {"low/Up.cpp:1 includes high/High.h (high, not allowed for low)"}},
        {"an upward include spaced out", "Classes/low/Spaced.cpp", "  #  include   \"high/High.h\"\n",
         {"low/Spaced.cpp:1 includes high/High.h (high, not allowed for low)"}},
        {"an upward include deep in a folder", "Classes/low/deep/er/File.h", "#pragma once\n\n#include \"top/Top.h\"\n",
         {}},  // top/Top.h does not exist: not a project header, not checked
        {"an upward include of a header that exists, deep in a folder", "Classes/low/deep/er/Other.h",
         "#pragma once\n\n#include \"high/Kind.h\"\n",
         {"low/deep/er/Other.h:3 includes high/Kind.h (high, not allowed for low)"}},
        {"a project header in angle brackets", "Classes/low/Angle.cpp", "#include <frame/values/Value.h>\n",
         {"low/Angle.cpp:1 includes <frame/values/Value.h> in angle brackets (project headers are quoted)"}},
        {"an upward include in angle brackets", "Classes/low/AngleUp.cpp", "#include <high/High.h>\n",
         {"low/AngleUp.cpp:1 includes <high/High.h> in angle brackets (project headers are quoted)",
          "low/AngleUp.cpp:1 includes high/High.h (high, not allowed for low)"}},
        {"a scene-level file drawing", "Classes/high/Draws.cpp", "#include \"engine/render/Canvas.h\"\n",
         {"high/Draws.cpp:1 includes engine/render/Canvas.h (engine/render, not allowed for high)"}},
        {"the sound runtime outside the audio", "Classes/frame/util/Beep.cpp", "#include \"platform/sound/Runtime.h\"\n",
         {"frame/util/Beep.cpp:1 includes platform/sound/Runtime.h (platform/sound, not allowed for frame)"}},
        {"a runtime's system header outside the audio", "Classes/low/Jni.cpp", "#include <runtime.h>\n",
         {"low/Jni.cpp:1 includes runtime.h (platform/sound, not allowed for low)"}},
        {"the engine including the game", "engine/base/Bad.cpp", "#include \"frame/values/Value.h\"\n",
         {"engine/base/Bad.cpp:1 includes frame/values/Value.h (frame, not allowed for engine)"}},
        {"a platform stand-in including the engine it may not", "platform/sound/Uses.cpp", "#include \"engine/base/Log.h\"\n",
         {"platform/sound/Uses.cpp:1 includes engine/base/Log.h (engine, not allowed for platform/sound)"}},
        {"a folder with no row", "Classes/stray/Stray.cpp", "#include \"low/Low.h\"\n",
         {"stray/Stray.cpp:1 includes low/Low.h (low, not allowed for stray)"}},
        {"the vocabulary's spelling where the owner is reachable", "Classes/top/Spells.cpp",
         "#include \"high/Kind.h\"\nint d = KindTypes::A + Kind::A;\n",
         {"top/Spells.cpp:2 spells KindTypes:: (write Kind::)"}},
        {"the vocabulary's spelling on the owner's own floor", "Classes/high/Spells.cpp", "int e = KindTypes::A;\n",
         {"high/Spells.cpp:1 spells KindTypes:: (write Kind::)"}},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.path, c.text);
        // Comparing the whole list catches extra reports as well as lost ones. EXPECT rather than
        // ASSERT lets a failed case go on to the removal below and the remaining cases run.
        EXPECT_EQ(violations(), c.expected);
        // Without this, the next case would also report this file. Only the file goes; folders
        // made for it, such as low/deep/er, stay until TearDown.
        fs::remove(root / c.path);
    }
}

TEST_F(CheckerTest, AFileExceptionAllowsOnlyItsOwnFile) {
    write("Classes/low/NotExcepted.cpp", "#include \"high/High.h\"\n");
    // low/Excepted.cpp holds the same include in the clean tree, so a single report shows that its
    // exception covers neither its folder nor its floor.
    EXPECT_EQ(violations(), std::vector<std::string>{"low/NotExcepted.cpp:1 includes high/High.h (high, not allowed for low)"});
}

TEST_F(CheckerTest, TheTableIsReadRowByRow) {
    std::istringstream table(TABLE);
    const layering::Rules rules = layering::Rules::parse(table);
    EXPECT_EQ(rules.folders.at("high"), (std::set<std::string>{"engine", "frame", "low", "platform/gestures"}));
    // A row with nothing after the colon still gets a key, with an empty set; at() would throw if
    // the row had been dropped.
    EXPECT_EQ(rules.folders.at("engine"), std::set<std::string>{});
    EXPECT_EQ(rules.files.at("low/Excepted.cpp"), std::set<std::string>{"high"});
    EXPECT_EQ(rules.headers.at("runtime.h"), "platform/sound");
    EXPECT_EQ(rules.spellings.at("KindTypes").owner, "Kind");
    EXPECT_EQ(rules.spellings.at("KindTypes").ownerHeader, "high/Kind.h");
    const layering::Checker checker(root, rules);
    EXPECT_EQ(checker.unitOf("frame/audio/Sound.cpp"), "frame/audio");
    // frame/values has no row of its own, so the search falls back to frame, while frame/audio
    // above stops at its own row.
    EXPECT_EQ(checker.unitOf("frame/values/Value.h"), "frame");
    EXPECT_EQ(checker.unitOf("engine/render/Canvas.h"), "engine/render");
    // The unit comes from the path's text: the tree has engine/scene/Node.cpp but no Node.h.
    EXPECT_EQ(checker.unitOf("engine/scene/Node.h"), "engine");
    EXPECT_EQ(layering::Checker::floorOf("platform/sound/Runtime.h"), "platform/sound");
    // A floor is coarser than a unit: this path's unit is frame/audio, but its floor is frame.
    // Platform paths keep two parts, as in the line above.
    EXPECT_EQ(layering::Checker::floorOf("frame/audio/Sound.cpp"), "frame");
}

}  // namespace
