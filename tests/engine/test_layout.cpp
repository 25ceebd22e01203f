// The layout reader: loaders, attributes, member/handler/custom-property binding and the document cache.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/layout/LayoutReader.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/ParticleSystem.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// A root class shaped like the game's popups: it records what the reader asks, in order.
class BindingPopup : public Layer, public MemberBinder, public HandlerResolver, public LoadListener {
public:
    // Every name asked about is recorded before the macros look at it, so the list also shows
    // names this class declines. A name that matches no macro falls through to false, which tells
    // the reader the member is not handled here.
    bool bindMember(Ref* target, const char* memberName, Node* node) override {
        events.push_back(std::string("member:") + memberName);
        GF_BIND_MEMBER(target, memberName, "_bg", NineSliceSprite*, _bg);
        GF_BIND_MEMBER(target, memberName, "_lbl", LabelBMFont*, _lbl);
        GF_BIND_MEMBER(target, memberName, "_yesBtn", ControlButton*, _yesBtn);
        GF_BIND_MEMBER(target, memberName, "_noBtn", ControlButton*, _noBtn);
        return false;
    }
    // Properties meant for another target are declined before they are recorded. A name that
    // reaches the final else is recorded first and then declined, which is how "property:_notMine"
    // gets into the list without setting a field.
    bool bindCustomProperty(Ref* target, const char* name, const LayoutValue& value) override {
        if (target != this) return false;
        events.push_back(std::string("property:") + name);
        std::string n = name;
        if (n == "_delay") delay = value.asFloat();
        else if (n == "_count") count = value.asInt();
        else if (n == "_flag") flag = value.asBool();
        else if (n == "_title") title = value.asString();
        else if (n == "_tint") tint = value.asColor();
        else if (n == "_spot") spot = value.asPoint();
        else if (n == "_box") box = value.asSize();
        else return false;
        return true;
    }
    // Any name other than the one bound here yields null.
    ControlHandler resolveControlHandler(Ref* target, const char* name) override {
        GF_BIND_CONTROL_SELECTOR(target, name, "onYesBtnTapped", BindingPopup::onYesBtnTapped);
        return nullptr;
    }
    void onLayoutLoaded(Node* node, NodeLoader* loader) override { events.push_back("loaded"); }
    void onYesBtnTapped(Ref* sender, Control::EventType event) { ++yesTaps; }

    // The pointers are plain and start at null, so a member that was never bound can be told from
    // one that was. They stay usable only while the popup's tree is alive.
    NineSliceSprite* _bg = nullptr;
    LabelBMFont* _lbl = nullptr;
    ControlButton* _yesBtn = nullptr;
    ControlButton* _noBtn = nullptr;
    float delay = 0;
    int count = 0;
    // It starts as true because the test expects false from the file. Starting at false would hide
    // a property that never arrived.
    bool flag = true;
    std::string title;
    Color3B tint;
    Vec2 spot;
    Size box;
    int yesTaps = 0;
    // One list serves all the hooks, so a test can compare the order of properties, members and
    // the final notification.
    std::vector<std::string> events;
};

class BindingPopupLoader : public LayerLoader {
public:
    // The autorelease gives up the reference that new created, so the popup survives only if a
    // parent or a caller retains it.
    Node* createNode(Node*, LayoutReader*) override {
        auto* popup = new BindingPopup;
        popup->autorelease();
        return popup;
    }
};

class LayoutReaderTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts")});
        library = LoaderLibrary::createDefault();
        auto* loader = new BindingPopupLoader;
        library->registerNodeLoader("BindingPopup", loader);
        // The library holds its own reference after registration, so this one is given back.
        loader->release();
    }
    // The cast gives null both when the read fails and when the root is of another class, so each
    // test asserts on the result before using it.
    BindingPopup* readPopup() {
        return dynamic_cast<BindingPopup*>(LayoutReader::create(library)->readFile("BindingPopup.layout"));
    }
    Node* readString(const std::string& xml) {
        return LayoutReader::create(library)->readString(xml, "inline.layout");
    }
    LoaderLibrary* library = nullptr;
};

TEST_F(LayoutReaderTest, BindsMembersOfTheirKindAndLeavesAWrongKindEmptyWithTheLocationLine) {
    // The capture has to exist before the read, because the line about the wrong kind is logged
    // while members are bound.
    LogCapture capture;
    BindingPopup* popup = readPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->_bg, nullptr);
    EXPECT_NE(popup->_lbl, nullptr);
    ASSERT_NE(popup->_yesBtn, nullptr);
    EXPECT_EQ(popup->_noBtn, nullptr);  // the file gives a sprite
    // The count is exactly one: only the mismatched _noBtn produces a line, and the members that
    // fit or are declined add none.
    EXPECT_EQ(capture.count("test_layout.cpp function:bindMember line:"), 1u);
    EXPECT_FALSE(capture.contains("Assert failed"));
    // "_somethingElse" is asked about and declined without a line.
    EXPECT_NE(std::find(popup->events.begin(), popup->events.end(), "member:_somethingElse"), popup->events.end());
    // A member is stored without a reference of its own: the tree holds it.
    EXPECT_EQ(popup->_yesBtn->getParent(), popup);
}

TEST_F(LayoutReaderTest, CustomPropertiesOfEveryTypeArriveBeforeAnyChildBinds) {
    BindingPopup* popup = readPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->delay, 1.5f);
    EXPECT_EQ(popup->count, 7);
    EXPECT_FALSE(popup->flag);
    EXPECT_EQ(popup->title, "Hello");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(popup->tint, (Color3B{10, 20, 30}));
    EXPECT_EQ(popup->spot, Vec2(3, 4));
    EXPECT_EQ(popup->box, Size(5, 6));
    const auto& e = popup->events;
    // Searching forward finds the earliest member event, while the search below runs backward to
    // find the latest event for that property.
    auto firstMember = std::find_if(e.begin(), e.end(), [](const std::string& s) { return s.rfind("member:", 0) == 0; });
    auto lastProperty = std::find(e.rbegin(), e.rend(), "property:_notMine");
    ASSERT_NE(firstMember, e.end());
    ASSERT_NE(lastProperty, e.rend());
    // The base of a reverse iterator points one past its element, so the left side is the
    // property's index plus one, and the right side is raised by one to match. A property at 6 and
    // a member at 7 give 7 < 8, which holds; a property at 8 would give 9 < 8 and fail.
    EXPECT_LT(lastProperty.base() - e.begin(), firstMember - e.begin() + 1);
    EXPECT_EQ(e.back(), "loaded");  // the root hears it once its whole tree is built
}

TEST_F(LayoutReaderTest, AppliesAttributesWithPercentagesOfTheParent) {
    BindingPopup* popup = readPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getContentSize(), Size(568, 320));
    // The expected point is half of the 568 by 320 parent size on each axis: 284 and 160.
    EXPECT_EQ(popup->_bg->getPosition(), Vec2(284, 160));
    EXPECT_EQ(popup->_bg->getPreferredSize(), Size(260, 120));
    EXPECT_FLOAT_EQ(popup->_bg->getInsetLeft(), 4);
    EXPECT_EQ(popup->_lbl->getString(), "Sure?");
    EXPECT_EQ(popup->_lbl->getAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(popup->_yesBtn->getTouchPriority(), -2002);
    EXPECT_EQ(popup->_yesBtn->getContentSize(), Size(80, 40));
    EXPECT_EQ(popup->_yesBtn->getName(), "yes");
}

TEST_F(LayoutReaderTest, ResolvesControlHandlersOnTheRoot) {
    BindingPopup* popup = readPopup();
    ASSERT_NE(popup, nullptr);
    Scene* scene = Scene::create();
    scene->addChild(popup);
    Director::getInstance()->runWithScene(scene);
    // The scene has to enter before the tap, since a popup that is not yet in a running scene
    // takes no touches.
    gftest::stepFrames(1);
    // The point must fall inside the 80 by 40 yes button for the handler to be called.
    Director::getInstance()->getTouchDispatcher()->tap(Vec2(240, 120));
    EXPECT_EQ(popup->yesTaps, 1);
}

TEST_F(LayoutReaderTest, ADamagedFileIsLoggedWithItsOffsetAndWhatWasParsedIsBuilt) {
    LogCapture capture;
    // A parse error does not make the result null; the nodes read before the damage still form a
    // tree.
    Node* root = LayoutReader::create(library)->readFile("Broken.layout");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(capture.contains("Broken.layout: parse error at offset"));
    Node* first = root->getChildByName("first");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->getPositionX(), 5);
}

TEST_F(LayoutReaderTest, AMissingFileGivesNullAndALogLine) {
    LogCapture capture;
    EXPECT_EQ(LayoutReader::create(library)->readFile("NoSuchFile.layout"), nullptr);
    EXPECT_TRUE(capture.contains("layout file not found: NoSuchFile.layout"));
}

TEST_F(LayoutReaderTest, UnknownTypesAreSkippedAndUnknownAttributesLogged) {
    LogCapture capture;
    Node* root = readString(
        R"(<layout><node type="node"><node type="hologram" name="h"/><node type="sprite" name="s" sparkle="9"/></node></layout>)");
    ASSERT_NE(root, nullptr);
    // Only the unknown node is dropped. Its sibling after it is still built, and an unknown
    // attribute does not cost that sibling its place.
    EXPECT_EQ(root->getChildByName("h"), nullptr);
    EXPECT_NE(root->getChildByName("s"), nullptr);
    EXPECT_TRUE(capture.contains("no loader for type \"hologram\""));
    EXPECT_TRUE(capture.contains("unknown attribute sparkle"));
}

TEST_F(LayoutReaderTest, ParticleColoursAreParticleSettingsNotNodeColours) {
    LogCapture capture;
    auto* particles = dynamic_cast<ParticleSystem*>(
        readString(R"(<layout><node type="particles" startColor="1,0.5,0,1" endColor="0,0,1,0.25"/></layout>)"));
    ASSERT_NE(particles, nullptr);
    // The values are fractions in the order red, green, blue, alpha, so 0.5 is the second number
    // of startColor and 0.25 the fourth of endColor.
    EXPECT_FLOAT_EQ(particles->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(particles->getEndColor().a, 0.25f);
    EXPECT_FALSE(capture.contains("bad value"));
}

// Values a damaged file may hold that no node can take: logged and skipped, the node keeps its default.
TEST_F(LayoutReaderTest, OutOfRangeAndNonNumericValuesAreLoggedAndSkipped) {
    struct Case {
        const char* attribute;
        const char* value;
    };
    // Colours must fit 0 to 255, and whole-number attributes must fit a 32-bit int: -3e9 lies
    // below -2147483648. The pair "2,3" is not a single number.
    const Case cases[] = {
        {"color", "300,0,0"}, {"color", "-1,0,0"}, {"opacity", "nan"}, {"x", "inf"},
        {"tag", "1e20"},      {"z", "-3e9"},       {"scale", "2,3"},   {"touchPriority", "1.5e12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
        // A fresh capture for each case keeps a line logged by an earlier case from satisfying
        // this one.
        LogCapture capture;
        Node* root = readString(std::string("<layout><node type=\"layer\" ") + c.attribute + "=\"" + c.value +
                                "\"/></layout>");
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(capture.contains(std::string("bad value \"") + c.value + "\" for " + c.attribute));
        // All the defaults are checked in every case, so a refused value cannot leak into another
        // attribute unnoticed.
        EXPECT_EQ(root->getColor(), Color3B::WHITE);
        EXPECT_EQ(root->getOpacity(), 255);
        EXPECT_EQ(root->getTag(), Node::INVALID_TAG);
        EXPECT_EQ(root->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(root->getPositionX(), 0);
    }
}

TEST_F(LayoutReaderTest, AnUnregisteredClassReadsAsItsKind) {
    // With no loader registered for the class name, the reader falls back to the loader for the
    // type, so the result is a plain layer.
    Node* root = readString(R"(<layout><node type="layer" class="SomeoneElse"/></layout>)");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(dynamic_cast<BindingPopup*>(root), nullptr);
}

TEST_F(LayoutReaderTest, EachFileIsCompiledOnceUntilTheSearchPathsChange) {
    // The cache outlives a single test, so it is emptied first to make the first load a real
    // compile.
    LayoutCache::purge();
    auto first = LayoutCache::load("Tile.layout");
    auto again = LayoutCache::load("Tile.layout");
    EXPECT_EQ(first.get(), again.get());
    // The added folder holds nothing, so the same file is still found in the first one. Only the
    // change of the list can cause the new compile.
    FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts"), "/nonexistent"});
    auto afterChange = LayoutCache::load("Tile.layout");
    ASSERT_NE(afterChange, nullptr);
    // The first document is still held here, so a new one cannot be given the same address and the
    // comparison means something.
    EXPECT_NE(first.get(), afterChange.get());
    // Nodes built from one document are separate trees.
    Node* a = LayoutReader::create(library)->readFile("Tile.layout");
    Node* b = LayoutReader::create(library)->readFile("Tile.layout");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getChildrenCount(), 5u);
}

}  // namespace
