// TextFormatting: colour markup to glyph colours, and the placeholder substitutions.
#include <gtest/gtest.h>

#include "frame/util/TextFormatting.h"
#include "support/GameTest.h"

namespace {

const eng::Color3B kBase{10, 20, 30};
const eng::Color3B kRed{193, 59, 69};
const eng::Color3B kBlue{84, 157, 255};
const eng::Color3B kGold{219, 150, 4};

// GameTest empties both maps around each test.
class TextFormattingTest : public gftest::GameTest {
protected:
    // The colour of each glyph of the formatted text, as a label would show it.
    static std::vector<eng::Color3B> colorsOf(const std::string& source, std::string* text = nullptr) {
        TextFormatting::ColorMarkup markup = TextFormatting::parseColorMarkup(source);
        if (text) *text = markup.text;
        return TextFormatting::glyphColors(markup, kBase, int(markup.text.size()));
    }
};

}  // namespace

TEST_F(TextFormattingTest, LaterKeyFoundFirstIsMovedLeftWhenEarlierTagsGo) {
    std::string text;
    auto colors = colorsOf("[r]Fire[/r] and [b]Water[/b]", &text);
    ASSERT_EQ(text, "Fire and Water");
    for (size_t i = 0; i < colors.size(); ++i) {
        const eng::Color3B expected = i < 4 ? kRed : (i >= 9 && i < 14 ? kBlue : kBase);
        EXPECT_EQ(colors[i], expected) << "glyph " << i;
    }
}

TEST_F(TextFormattingTest, MarkupCases) {
    struct Case {
        const char* source;
        const char* text;
        // one letter per glyph: '.' base, 'r' red, 'b' blue, '$' gold
        const char* colors;
    };
    const Case cases[] = {
        {"plain", "plain", "....."},
        {"[$]5[/$] gold", "5 gold", "$....."},
        {"a[r]b[/r]c[r]d[/r]", "abcd", ".r.r"},
        {"[b]x[/b][r]y[/r]", "xy", "br"},
        {"[z]q[/z]", "[z]q[/z]", "........"},  // unknown key: tags stay
        {"[r]open", "open", "...."},           // no closing tag: the tag goes, no colour
        {"[/r]x[r]y", "[/r]xy", "......"},     // a stray closing tag before the opening one
    };
    const std::map<char, eng::Color3B> legend = {{'.', kBase}, {'r', kRed}, {'b', kBlue}, {'$', kGold}};
    for (const Case& c : cases) {
        std::string text;
        auto colors = colorsOf(c.source, &text);
        EXPECT_EQ(text, c.text) << c.source;
        ASSERT_EQ(colors.size(), std::string(c.colors).size()) << c.source;
        for (size_t i = 0; i < colors.size(); ++i) EXPECT_EQ(colors[i], legend.at(c.colors[i])) << c.source << " " << i;
    }
}

TEST_F(TextFormattingTest, SpansBeyondTheGlyphsAreClipped) {
    TextFormatting::ColorMarkup markup{"ab", {{-3, 1, kRed}, {1, 9, kBlue}}};
    auto colors = TextFormatting::glyphColors(markup, kBase, 2);
    EXPECT_EQ(colors, (std::vector<eng::Color3B>{kRed, kBlue}));
}

TEST_F(TextFormattingTest, Placeholders) {
    EXPECT_EQ(TextFormatting::formatText("%n meets %n"), "%n meets %n");  // before init
    TextFormatting::init("Kai", "she", "her");
    EXPECT_EQ(TextFormatting::formatText("%n meets %n"), "Kai meets Kai");
    EXPECT_EQ(TextFormatting::formatText("%s lost %p map, %n"), "she lost her map, Kai");
    TextFormatting::init("%n", "x", "y");  // an inserted name is not expanded again
    EXPECT_EQ(TextFormatting::formatText("%n and %n"), "%n and %n");
}

// A name read from a save may hold any placeholder: it is shown as it is, not expanded by the
// pass of a later placeholder, and no placeholder is made of an inserted text and what follows it.
TEST_F(TextFormattingTest, AnInsertedNameIsNotExpandedByAnyPlaceholder) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Kai%s", "%n waves", "Kai%s waves"},
        {"%p%s", "%s meets %n", "she meets %p%s"},
        {"Kai%", "%ns", "Kai%s"},
        {"Kai", "%%n", "%Kai"},
    };
    for (const Case& c : cases) {
        TextFormatting::init(c.name, "she", "her");
        EXPECT_EQ(TextFormatting::formatText(c.text), c.expected) << c.name << " in " << c.text;
    }
}

TEST_F(TextFormattingTest, InitEmptiesTheColourMapToBeRebuiltOnUse) {
    TextFormatting::initColorCodes();
    EXPECT_EQ(TextFormatting::_colorCodingFromSymbol.size(), 11u);
    TextFormatting::init("Kai", "he", "his");
    EXPECT_TRUE(TextFormatting::_colorCodingFromSymbol.empty());
    EXPECT_EQ(colorsOf("[r]a[/r]"), std::vector<eng::Color3B>{kRed});
}
