// What the layout reader refuses and survives: nested reads through one reader, numbers that are
// not finite, out of range or too large, and nesting deeper than the limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutReader.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// A root that binds one member, so the test sees which root each binding reached.
class Panel : public Layer, public MemberBinder {
public:
    // Each name offered to this panel is accepted and recorded, while the node itself is not kept.
    // Refusing other targets keeps the list limited to bindings that belong to this root.
    bool bindMember(Ref* target, const char* memberName, Node* node) override {
        if (target != this) return false;
        bound.push_back(std::string(memberName));
        return true;
    }
    // The value is kept next to its name so a test can convert it later. A value the reader
    // refuses never gets here, so an empty list means it was dropped.
    bool bindCustomProperty(Ref* target, const char* name, const LayoutValue& value) override {
        if (target != this) return false;
        properties.emplace_back(name, value);
        return true;
    }
    std::vector<std::string> bound;
    std::vector<std::pair<std::string, LayoutValue>> properties;
};

class PanelLoader : public LayerLoader {
public:
    Node* createNode(Node*, LayoutReader*) override {
        auto* panel = new Panel;
        panel->autorelease();
        return panel;
    }
};

// A loader for a composite widget: it builds its node by reading a sub-layout through the
// reader it is handed, in the middle of the outer read.
class BadgeLoader : public NodeLoader {
public:
    // The inner layout has a Panel root of its own, so "_icon" must bind to that panel and not to
    // the root of the outer read. The returned node then becomes a child in the outer tree.
    Node* createNode(Node*, LayoutReader* reader) override {
        Node* inner = reader->readString(
            R"(<layout><node type="layer" class="Panel"><node type="sprite" member="_icon"/></node></layout>)",
            "Badge.layout");
        innerRoot = dynamic_cast<Panel*>(inner);
        return inner;
    }
    // This does not keep the panel alive; it is valid only while the outer tree that received it
    // exists.
    Panel* innerRoot = nullptr;
};

class LayoutReadingTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        library = LoaderLibrary::createDefault();
        auto* panel = new PanelLoader;
        library->registerNodeLoader("Panel", panel);
        panel->release();
        badge = new BadgeLoader;
        library->registerNodeLoader("Badge", badge);
        // The fixture keeps using the badge pointer after this release because the library holds a
        // reference to the loader.
        badge->release();
    }
    Node* read(const std::string& xml) { return LayoutReader::create(library)->readString(xml, "inline.layout"); }
    // One <node> with the property of the given type and value.
    Panel* readProperty(const char* type, const std::string& value) {
        // Type and value are pasted into the markup unescaped, so neither may contain a quote. For
        // example, "int" and "7" give a property _p with type="int" and value="7".
        return dynamic_cast<Panel*>(read(std::string(R"(<layout><node type="layer" class="Panel"><property name="_p" type=")") +
                                         type + "\" value=\"" + value + "\"/></node></layout>"));
    }
    LoaderLibrary* library = nullptr;
    BadgeLoader* badge = nullptr;
};

TEST_F(LayoutReadingTest, ALoaderMayReadASubLayoutThroughTheReaderItIsHanded) {
    LogCapture capture;
    auto* outer = dynamic_cast<Panel*>(read(R"(<layout><node type="layer" class="Panel">
        <node type="sprite" member="_before"/>
        <node type="node" class="Badge" name="badge" member="_badge"/>
        <node type="sprite" member="_after" name="after"/>
      </node></layout>)"));
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(badge->innerRoot, nullptr);
    // Each read bound to its own root, and the outer read went on where it was.
    EXPECT_EQ(outer->bound, (std::vector<std::string>{"_before", "_badge", "_after"}));
    EXPECT_EQ(badge->innerRoot->bound, std::vector<std::string>{"_icon"});
    EXPECT_EQ(badge->innerRoot->getParent(), outer);
    EXPECT_NE(outer->getChildByName("after"), nullptr);
    EXPECT_FALSE(capture.contains("does not apply"));
}

TEST_F(LayoutReadingTest, TheReaderReportsTheInnermostReadWhileReadsNest) {
    class Probe : public NodeLoader {
    public:
        Node* createNode(Node*, LayoutReader* reader) override {
            // The root is noted at the moment a child is being created, which shows that the
            // reader knows its root before the tree is complete.
            rootsSeen.push_back(reader->getRootNode());
            return Node::create();
        }
        std::vector<Node*> rootsSeen;
    };
    auto* probe = new Probe;
    library->registerNodeLoader("Probe", probe);
    probe->release();
    Node* root = read(R"(<layout><node type="node" name="outer"><node class="Probe" type="node"/></node></layout>)");
    ASSERT_NE(root, nullptr);
    // The size is asserted first because the next line indexes the vector.
    ASSERT_EQ(probe->rootsSeen.size(), 1u);
    EXPECT_EQ(probe->rootsSeen[0], root);
}

// Every number a file gives passes one strict reader: a value it refuses is logged and dropped.
TEST_F(LayoutReadingTest, BadNumbersInTimelinesAreLoggedAndRefused) {
    struct Case {
        const char* timeline;  // the <timeline> element's content and attributes
        const char* logged;
    };
    // The refused values cover what is not finite, negative times, a finite number over the limit
    // (1e9 seconds), trailing text such as "2s", and 1e39, which exceeds the largest float of
    // about 3.4e38.
    const Case cases[] = {
        {R"(<timeline name="T" duration="nan"/>)", "bad value \"nan\" for duration"},
        {R"(<timeline name="T" duration="-1"/>)", "bad value \"-1\" for duration"},
        {R"(<timeline name="T" duration="1e9"/>)", "bad value \"1e9\" for duration"},
        {R"(<timeline name="T" duration="2s"/>)", "bad value \"2s\" for duration"},
        {R"(<timeline name="T" duration="1"><track property="x"><key time="inf" value="1"/></track></timeline>)",
         "bad value \"inf\" for time"},
        {R"(<timeline name="T" duration="1"><track property="x"><key time="-0.5" value="1"/></track></timeline>)",
         "bad value \"-0.5\" for time"},
        {R"(<timeline name="T" duration="1"><track property="x"><key time="0" value="1e39"/></track></timeline>)",
         "bad key value \"1e39\""},
        {R"(<timeline name="T" duration="1" loop="yes"/>)", "bad value \"yes\" for loop"},
        {R"(<timeline name="T" duration="1"><callback time="nan" handler="h"/></timeline>)", "bad value \"nan\" for time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeline);
        LogCapture capture;
        Node* root = read(std::string(R"(<layout><node type="node"/>)") + c.timeline + "</layout>");
        // A bad number in a timeline never costs the node tree, so the root must be there in every
        // case.
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(capture.contains(c.logged));
        AnimationManager* manager = getAnimationManager(root);
        // The manager may be absent for a root whose timeline was refused, so the duration is
        // checked only when there is one. What remains must be finite, or playback could never
        // reach its end.
        if (manager) {
            EXPECT_TRUE(std::isfinite(manager->getTimelineDuration("T")));
        }
    }
}

TEST_F(LayoutReadingTest, EasingRatesOutsideTheirRangeFallBackToTheDefault) {
    for (const char* rate : {"0", "-2", "1e30", "nan"}) {
        SCOPED_TRACE(rate);
        LogCapture capture;
        // The document is compiled directly because the rate of a key can be read there without
        // building nodes or playing anything.
        auto doc = LayoutDocument::compile(std::string(R"(<layout><node type="node"/><timeline name="T" duration="1">)"
                                                       R"(<track property="x"><key time="0" value="0" easing="EaseIn" rate=")") +
                                               rate + R"("/></track></timeline></layout>)",
                                           "inline.layout");
        EXPECT_TRUE(capture.contains(std::string("bad value \"") + rate + "\" for rate"));
        ASSERT_EQ(doc->timelines.size(), 1u);
        ASSERT_EQ(doc->timelines[0].tracks.size(), 1u);
        // The key survives with a rate of 2; only the bad number is replaced, not the key or its
        // track.
        EXPECT_FLOAT_EQ(doc->timelines[0].tracks[0].keys[0].rate, 2);
    }
}

TEST_F(LayoutReadingTest, IntegerPropertiesKeepEveryDigitAndRefuseWhatDoesNotFit) {
    Panel* exact = readProperty("int", "2147483647");
    ASSERT_NE(exact, nullptr);
    ASSERT_EQ(exact->properties.size(), 1u);
    EXPECT_EQ(exact->properties[0].second.asInt(), 2147483647);
    // 16777217 is 2 to the 24th plus 1, the first whole number a float cannot hold. A reader that
    // went through float would return 16777216.
    EXPECT_EQ(readProperty("int", "16777217")->properties[0].second.asInt(), 16777217);

    // The first two values lie one step outside the 32-bit range on either side, and the third
    // does not fit 64 bits either. "1.5" and "12abc" begin with a valid integer, so a reader that
    // stopped at the first odd character would wrongly take them.
    for (const char* value : {"2147483648", "-2147483649", "99999999999999999999", "1.5", "12abc", ""}) {
        SCOPED_TRACE(value);
        LogCapture capture;
        Panel* panel = readProperty("int", value);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->properties.empty());
        EXPECT_TRUE(capture.contains(std::string("property _p has a bad value \"") + value + "\""));
    }
}

TEST_F(LayoutReadingTest, FloatPropertiesRefuseWhatIsNotAFiniteNumber) {
    // 1e39 is well-formed but too large for a float, "0x" is a prefix without digits, and "1,2"
    // must not be read as 1 with the rest ignored.
    for (const char* value : {"nan", "inf", "-inf", "1e39", "0x", "1,2"}) {
        SCOPED_TRACE(value);
        LogCapture capture;
        Panel* panel = readProperty("float", value);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->properties.empty());
        EXPECT_TRUE(capture.contains("property _p has a bad value"));
    }
}

TEST_F(LayoutReadingTest, AFloatReadAsAnIntGivesTheNearestEndOfTheRange) {
    // Converting an out-of-range float straight to int is undefined in C++, so asInt has to clamp
    // before it converts.
    EXPECT_EQ(LayoutValue::ofFloat(3e30f).asInt(), 2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    EXPECT_EQ(LayoutValue::ofFloat(-3e30f).asInt(), -2147483647 - 1);
    // The value is rounded, not truncated; truncation would give 2.
    EXPECT_EQ(LayoutValue::ofFloat(2.6f).asInt(), 3);
}

// Built from a file nested far past the limit: a clear line, a tree cut at the limit, and
// nothing deep enough to exhaust the stack while it is built, drawn or destroyed.
TEST_F(LayoutReadingTest, NestingPastTheDepthLimitIsCutWithALogLine) {
    constexpr int FILE_DEPTH = 20000;
    std::string xml = "<layout>";
    for (int i = 0; i < FILE_DEPTH; ++i) xml += "<node type=\"node\">";
    for (int i = 0; i < FILE_DEPTH; ++i) xml += "</node>";
    xml += "</layout>";
    LogCapture capture;
    Node* root = read(xml);
    ASSERT_NE(root, nullptr);
    // Thousands of levels lie past the limit, yet the cut is reported once, not once for each node
    // dropped.
    EXPECT_EQ(capture.count("nested deeper than"), 1u);
    int depth = 1;
    // Each node has at most one child, so following the first child walks the whole chain.
    // Counting starts at 1 for the root: a chain of three nodes takes two steps and gives 3. The
    // walk is a loop, so it uses no stack of its own.
    for (Node* n = root; n->getChildrenCount() > 0; n = n->getChildren()[0]) ++depth;
    EXPECT_EQ(depth, MAX_NODE_DEPTH);
}

}  // namespace
