// The shared save-block writer and reader.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/save/SaveBlock.h"

namespace {

TEST(SaveBlockWriter, WritesElementsWithoutWhitespaceAndFlagsAsOneOrZero) {
    SaveBlockWriter writer;
    writer.open("player");
    writer.element("name", "Ada");
    writer.element("level", 7);
    writer.element("male", true);
    writer.element("muted", false);
    // The four-argument form takes the element's name, an attribute's name and value, and then the
    // text, so "-1" lands inside the tag and "32" between the tags.
    writer.element("item", "value", "-1", "32");
    writer.close("player");
    EXPECT_EQ(writer.text(),
              "<player><name>Ada</name><level>7</level><male>1</male><muted>0</muted>"
              "<item value=\"-1\">32</item></player>");
}

TEST(SaveBlockWriter, EscapesEveryValueAndAttributeAndReadsThemBack) {
    // Holds all five characters XML has predefined entities for. Written as they are, the < would
    // open a tag in the text and the double quote would end the attribute early.
    const std::string name = "Tom & <Jerry> \"the\" 'cat'";
    SaveBlockWriter writer;
    writer.open("player");
    writer.element("name", name);
    writer.element("note", "at", name, name);
    writer.close("player");
    EXPECT_EQ(writer.text(),
              "<player><name>Tom &amp; &lt;Jerry&gt; &quot;the&quot; &apos;cat&apos;</name>"
              "<note at=\"Tom &amp; &lt;Jerry&gt; &quot;the&quot; &apos;cat&apos;\">Tom &amp; &lt;Jerry&gt; "
              "&quot;the&quot; &apos;cat&apos;</note></player>");

    // Reads back the writer's own output, so the writer's escaping and the reader's unescaping
    // have to undo each other exactly, in text and in attributes.
    SaveBlockReader reader(writer.text(), "player");
    EXPECT_TRUE(reader.parsedWithoutError());
    EXPECT_EQ(reader.block().readText("name"), name);
    EXPECT_EQ(reader.block().child("note").text(), name);
    EXPECT_EQ(std::string(reader.block().child("note").node().attribute("at").value()), name);
}

// Blocks saved before values were escaped read as they always did.
TEST(SaveBlockReader, ReadsOldBlocksWithoutEscapesTheSame) {
    // A bare & is not well-formed XML. Neither "& Jerry" nor "&A" forms an entity, so both have to
    // come through character for character.
    SaveBlockReader reader("<player><name>Tom & Jerry</name><title>Q&A</title></player>", "player");
    EXPECT_EQ(reader.block().readText("name"), "Tom & Jerry");
    EXPECT_EQ(reader.block().readText("title"), "Q&A");
}

TEST(SaveBlockReader, FindsChildrenByNameInAnyOrder) {
    // b stands before a, and a y sits between the two x elements: lookup goes by name, while
    // children("x") keeps document order and skips the 0 of y, which gives 5, 6.
    SaveBlockReader reader("<state><b>2</b><a>1</a><list><x>5</x><y>0</y><x>6</x></list></state>", "state");
    EXPECT_EQ(reader.block().readInt("a"), 1);
    EXPECT_EQ(reader.block().readInt("b"), 2);
    std::vector<int> xs;
    for (const SaveElement& x : reader.block().child("list").children("x")) {
        int value = 0;
        ASSERT_TRUE(x.textAsInt(value));
        xs.push_back(value);
    }
    EXPECT_EQ(xs, (std::vector<int>{5, 6}));
}

TEST(SaveBlockReader, ReadsDamagedNumbersAsTheDefaultWithALogLine) {
    struct Case {
        const char* block;
        int expected;
        const char* logged;  // empty: nothing logged
    };
    // The whole text has to be an int, apart from spaces around it: " -5 " reads as -5, but
    // "12abc" does not read as 12. 2147483647 is the largest int, so one more is refused, not
    // wrapped or clamped. A missing element has a log line of its own.
    const Case cases[] = {
        {"<s><n>12</n></s>", 12, ""},
        {"<s><n> -5 </n></s>", -5, ""},
        {"<s><n>2147483647</n></s>", 2147483647, ""},
        {"<s></s>", 0, "Save block s: no n, read as 0"},
        {"<s><n>abc</n></s>", 0, "Save block s: n is not a number (\"abc\"), read as 0"},
        {"<s><n>12abc</n></s>", 0, "not a number"},
        {"<s><n></n></s>", 0, "not a number"},
        {"<s><n>1.5</n></s>", 0, "not a number"},
        {"<s><n>99999999999</n></s>", 0, "not a number"},
        {"<s><n>2147483648</n></s>", 0, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        eng::LogCapture log;
        SaveBlockReader reader(c.block, "s");
        EXPECT_EQ(reader.block().readInt("n"), c.expected);
        if (*c.logged) {
            EXPECT_NE(log.gameLog().find(c.logged), std::string::npos) << log.gameLog();
        } else {
            EXPECT_EQ(log.gameLog(), "");
        }
    }
}

TEST(SaveBlockReader, ReadsAValueOutsideItsRangeAsTheDefault) {
    eng::LogCapture log;
    SaveBlockReader reader("<s><n>-3</n><m>4</m></s>", "s");
    // The bounds are 0 and 10 and the default is 1: -3 becomes the default, not the nearest bound
    // 0.
    EXPECT_EQ(reader.block().readIntInRange("n", 0, 10, 1), 1);
    EXPECT_EQ(reader.block().readIntInRange("m", 0, 10, 1), 4);
    EXPECT_NE(log.gameLog().find("Save block s: n out of range (-3), read as 1"), std::string::npos);
}

TEST(SaveBlockReader, AMissingOrBrokenBlockReadsAsEmpty) {
    for (const char* text : {"", "not xml at all", "<other><n>1</n></other>", "<s><n>4</n>"}) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        // The parse report goes to standard output, not to the game log, so it is captured around
        // the constructor, which does the parsing.
        testing::internal::CaptureStdout();
        SaveBlockReader reader(text, "s");
        const std::string report = testing::internal::GetCapturedStdout();
        const int n = reader.block().readInt("n");
        if (std::string(text) == "<s><n>4</n>") {
            // Parsed as far as it goes: what was read before the damage is kept.
            EXPECT_FALSE(reader.parsedWithoutError());
            EXPECT_NE(report.find("parsed with errors"), std::string::npos);
            EXPECT_EQ(n, 4);
        } else {
            EXPECT_EQ(n, 0);
            // Calls on an absent element, even chained ones, give false or an empty list, so
            // callers need no check first.
            EXPECT_FALSE(reader.block().readFlag("n"));
            EXPECT_TRUE(reader.block().child("n").children("x").empty());
        }
    }
}

}  // namespace
