// The input script: each command's form, bad lines skipped with their line number, comments,
// and the steps a script turns into.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "host/InputScript.h"

using Kind = ScriptCommand::Kind;
using Step = ScriptStep::Kind;

// Each test hands a literal script to parseInputScript and checks the commands and errors that
// come back; the last two pass the commands on to expandScript and check the flat list of steps.
// Parsing goes line by line: a bad line adds an error and no command, and the lines after it are
// still read. A command keeps the number of its source line, counted from 1, so its place in the
// list and its line number can differ.
TEST(InputScript, GoodLines) {
    struct Case {
        const char* line;
        Kind kind;
        std::vector<eng::Vec2> points;
        int frames;
    } cases[] = {
        {"tap 10 20", Kind::Tap, {{10, 20}}, 0},
        {"down 1.5 -2", Kind::Down, {{1.5f, -2}}, 0},
        {"  move   3 4  ", Kind::Move, {{3, 4}}, 0},
        {"up 5 6 # lift", Kind::Up, {{5, 6}}, 0},
        {"stroke 0 0 10 0 10 10", Kind::Stroke, {{0, 0}, {10, 0}, {10, 10}}, 0},
        {"back", Kind::Back, {}, 0},
        {"wait 30", Kind::Wait, {}, 30},
        {"wait 0", Kind::Wait, {}, 0},
        {"tree", Kind::Tree, {}, 0},
        {"quit", Kind::Quit, {}, 0},
        {"return", Kind::Return, {}, 0},
        {"type Hana", Kind::Type, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ParsedScript script = parseInputScript(c.line);
        // This has to stop the test on failure, because the checks below index commands[0].
        ASSERT_EQ(script.commands.size(), 1u);
        EXPECT_TRUE(script.errors.empty());
        EXPECT_EQ(script.commands[0].kind, c.kind);
        // The words of a type command are not points, so its list is empty here; the text itself
        // is checked in the last test.
        EXPECT_EQ(script.commands[0].points, c.points);
        EXPECT_EQ(script.commands[0].frames, c.frames);
    }
}

TEST(InputScript, BadLinesAreSkippedWithTheirLineNumber) {
    const char* bad[] = {
        "jump 1 2",        // unknown
        "tap 1",           // too few
        "tap 1 2 3",       // too many
        "tap x 2",         // not a number
        "tap 1 2px",       // trailing junk
        "tap nan 2",       // not finite
        "stroke 1 2",      // one point
        "stroke 1 2 3",    // odd count
        "wait -1",         // negative
        "wait 1.5",        // not whole
        "wait",            // missing
        "back now",        // extra
        "TAP 1 2",         // names are lower case
        "type",            // nothing to type
        "return now",      // extra
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        eng::LogCapture capture;
        ParsedScript script = parseInputScript(std::string("tap 1 1\n") + line + "\nquit");
        ASSERT_EQ(script.commands.size(), 2u);
        EXPECT_EQ(script.commands[1].kind, Kind::Quit);
        EXPECT_EQ(script.commands[1].line, 3);
        ASSERT_EQ(script.errors.size(), 1u);
        // A search back from position 0 can match only at the start, so this checks the prefix and
        // leaves the wording after it free.
        EXPECT_EQ(script.errors[0].rfind("Script line 2: ", 0), 0u);
        EXPECT_TRUE(capture.contains(script.errors[0]));
    }
}

TEST(InputScript, CommentsAndBlankLinesCountAsLinesButNotCommands) {
    ParsedScript script = parseInputScript("# a walk to the haven\n\n   \ntap 1 2 # go\r\nbogus\n");
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].line, 4);
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(script.errors[0].rfind("Script line 5: ", 0), 0u);
}

TEST(InputScript, StepsOfEachCommand) {
    const std::vector<ScriptStep> steps =
        expandScript(parseInputScript("tap 1 2\nstroke 0 0 5 0 5 5\nwait 7\nback\ntree\nquit").commands);
    const std::vector<std::pair<Step, eng::Vec2>> expected = {
        {Step::TouchDown, {1, 2}}, {Step::TouchUp, {1, 2}},   {Step::Frame, {}},
        {Step::TouchDown, {0, 0}}, {Step::Frame, {}},         {Step::TouchMove, {5, 0}}, {Step::Frame, {}},
        {Step::TouchMove, {5, 5}}, {Step::Frame, {}},         {Step::TouchUp, {5, 5}},   {Step::Frame, {}},
        {Step::Frame, {}},         {Step::Back, {}},          {Step::Frame, {}},
        {Step::Tree, {}},          {Step::Quit, {}},
    };
    // Tap gives 3 steps, the three-point stroke 8, wait 1, back 2, tree 1 and quit 1, which makes
    // 16. Tree and quit are not followed by a frame.
    ASSERT_EQ(steps.size(), expected.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(steps[i].kind, expected[i].first);
        EXPECT_EQ(steps[i].point, expected[i].second);
    }
    // The tap's 3 steps and the stroke's 8 fill indexes 0 to 10, so the wait is step 11.
    EXPECT_EQ(steps[11].frames, 7);  // one step for the whole wait
}

TEST(InputScript, TypeKeepsTheRestOfTheLineAndTypingTakesAFrame) {
    ParsedScript script = parseInputScript("type Hana  of the north # name\nreturn");
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].text, "Hana of the north");  // words joined by single spaces
    std::vector<ScriptStep> steps = expandScript(script.commands);
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].kind, Step::Type);
    EXPECT_EQ(steps[0].text, "Hana of the north");
    EXPECT_EQ(steps[1].kind, Step::Frame);
    EXPECT_EQ(steps[2].kind, Step::Return);
    EXPECT_EQ(steps[3].kind, Step::Frame);
}
