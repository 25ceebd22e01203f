// Element: the mixing table (which changes its left operand), containment, opposition, names
// and the live-object counters.
#include <gtest/gtest.h>

#include "frame/values/PuzzleDifficulty.h"
#include "frame/values/Debug.h"
#include "frame/values/Element.h"

namespace {

// The name is the expected text in the toString test, but only a label for failures in the
// difficulty test.
struct Named {
    const char* name;
    Element element;
};

// A default-built element has none of its three primaries set.
Element none() { return Element(); }

}  // namespace

TEST(Element, ExclusiveOrChangesTheLeftOperand) {
    struct Case {
        Element left, right, expected;
        const char* what;
    };
    // Each primary is flipped on its own: purple ^ green is red and blue against yellow and blue,
    // so blue cancels and red with yellow leaves orange. If all three end up set, the result is
    // cleared: green ^ red would be red, yellow and blue, and becomes none.
    const Case cases[] = {
        {Element::red(), Element::red(), none(), "red ^ red"},
        {Element::red(), Element::yellow(), Element::orange(), "red ^ yellow"},
        {Element::yellow(), Element::blue(), Element::green(), "yellow ^ blue"},
        {Element::blue(), Element::red(), Element::purple(), "blue ^ red"},
        {Element::green(), Element::red(), none(), "green ^ red: three set collapses"},
        {Element::red(), Element::green(), none(), "red ^ green"},
        {Element::orange(), Element::red(), Element::yellow(), "orange ^ red"},
        {Element::orange(), Element::yellow(), Element::red(), "orange ^ yellow"},
        {Element::purple(), Element::green(), Element::orange(), "purple ^ green"},
        {none(), Element::blue(), Element::blue(), "none ^ blue"},
        {Element::purple(), none(), Element::purple(), "purple ^ none"},
    };
    for (const Case& c : cases) {
        // The operator writes into its left operand, so it works on a copy and the table entry
        // stays as it was.
        Element left = c.left;
        Element& result = left ^ c.right;
        // The result is the left operand itself and not a new element; code that still needs the
        // old value has to copy it first.
        EXPECT_EQ(&result, &left) << c.what;
        EXPECT_TRUE(left.isEqual(c.expected)) << c.what << " gave " << left.hasRed() << left.hasYellow()
                                              << left.hasBlue();
    }
}

TEST(Element, ContainsPrimariesOfAMixButSecondariesOnlyWhenEqual) {
    struct Case {
        Element outer, inner;
        bool expected;
    };
    // A primary is contained when its own flag is set. A mix is matched only by an equal element,
    // so even the element with all three primaries does not contain green.
    const Case cases[] = {
        {Element::orange(), Element::red(), true},     {Element::orange(), Element::yellow(), true},
        {Element::orange(), Element::blue(), false},   {Element::orange(), Element::green(), false},
        {Element::orange(), Element::orange(), true},  {Element::red(), Element::orange(), false},
        {Element(true, true, true), Element::green(), false},
        {Element::blue(), Element::blue(), true},      {none(), none(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.outer.contains(c.inner), c.expected) << c.outer.toString();
}

TEST(Element, OppositesAreEqualOrComplementaryAndTheTestChangesNeither) {
    struct Case {
        Element a, b;
        bool expected;
    };
    // Complementary elements share no primary and together make up all three, such as red against
    // yellow with blue. Green and purple share blue, so they are not opposites.
    const Case cases[] = {
        {Element::red(), Element::green(), true},    {Element::yellow(), Element::purple(), true},
        {Element::blue(), Element::orange(), true},  {Element::orange(), Element::orange(), true},
        {Element::red(), Element::yellow(), false},  {Element::green(), Element::purple(), false},
    };
    for (const Case& c : cases) {
        // Mixing with ^ would alter the element, so the test runs on a copy and then compares it
        // with the table entry.
        Element a = c.a;
        EXPECT_EQ(a.isOpposite(c.b), c.expected);
        EXPECT_TRUE(a.isEqual(c.a));
    }
}

TEST(Element, ColourTestsAndNames) {
    // isGreen, isPurple and isOrange ask only for their own two primaries, so all three hold at
    // once here. isPureRed also needs the other two to be clear.
    const Element all(true, true, true);
    EXPECT_TRUE(all.isGreen() && all.isPurple() && all.isOrange());
    EXPECT_FALSE(all.isPureRed());
    EXPECT_TRUE(Element::green().isComposite());
    EXPECT_FALSE(Element::blue().isComposite());

    // Only single primaries have a name of their own; mixes and the empty element share "Other".
    const Named names[] = {{"Red", Element::red()},     {"Blue", Element::blue()},  {"Yellow", Element::yellow()},
                           {"Other", Element::orange()}, {"Other", none()},          {"Other", all}};
    for (const Named& n : names) EXPECT_EQ(n.element.toString(), n.name);
}

TEST(Element, FromDifficultyColour) {
    // This table and the expected one below are matched by index, so a new colour must go into
    // both at the same place. NO_COLOR and VOID_COLOR both give an element without primaries.
    const Named cases[] = {
        {"none", Element(PuzzleDifficulty::NO_COLOR)},  {"red", Element(PuzzleDifficulty::RED)},
        {"yellow", Element(PuzzleDifficulty::YELLOW)},  {"blue", Element(PuzzleDifficulty::BLUE)},
        {"green", Element(PuzzleDifficulty::GREEN)},    {"purple", Element(PuzzleDifficulty::PURPLE)},
        {"orange", Element(PuzzleDifficulty::ORANGE)},  {"void", Element(PuzzleDifficulty::VOID_COLOR)},
    };
    const Element expected[] = {none(),          Element::red(),    Element::yellow(), Element::blue(),
                                Element::green(), Element::purple(), Element::orange(), none()};
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_TRUE(cases[i].element.isEqual(expected[i])) << cases[i].name;
}

TEST(Element, AddNeverClearsAndSetReplaces) {
    Element e = Element::red();
    // A false argument leaves its flag as it is: red stays set, blue joins it, and the result is
    // purple.
    e.addElement(false, false, true);
    EXPECT_TRUE(e.isEqual(Element::purple()));
    // Here the false arguments do clear, so purple turns into plain yellow.
    e.setElement(false, true, false);
    EXPECT_TRUE(e.isEqual(Element::yellow()));
}

TEST(Element, EveryConstructorCountsAndTheDestructorUncounts) {
    // Other elements may be alive already, so the test compares against the starting counts and
    // not against zero.
    const int objects = Debug::NB_GAME_OBJECTS, tested = Debug::NB_TESTED;
    {
        Element a;
        // The copy must count as well: its destructor takes one off like the others, and the
        // counters would otherwise end below where they started.
        Element b(a);
        Element c(true, false, false);
        Element d(PuzzleDifficulty::BLUE);
        EXPECT_EQ(Debug::NB_GAME_OBJECTS, objects + 4);
        EXPECT_EQ(Debug::NB_TESTED, tested + 4);
    }
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, objects);
    EXPECT_EQ(Debug::NB_TESTED, tested);
}
