// The game's layout loading: class-bound reads, file names, plain reads with retries, pixel formats.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/NineSliceSprite.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "support/TestSupport.h"

// A game-style class read from its layout file.
class LayoutProbe : public eng::Layer, public eng::MemberBinder {
public:
    // Declared here and defined after the class, where GF_LAYOUT_MEMBER can name a field of the
    // finished class.
    static const layoutbind::Table<LayoutProbe> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override {
        // The macro supplies the whole body, return value included, by looking memberName up in
        // the table.
        GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
    }
    // Stays null unless the read binds it. The label's name then tells which fixture file it came
    // from.
    eng::LabelTTF* _probeLabel = nullptr;
};
const layoutbind::Table<LayoutProbe> LayoutProbe::LAYOUT_BINDINGS = {.members = {GF_LAYOUT_MEMBER(LayoutProbe, _probeLabel)}};

// A class bound from a table: members of each kind (one bound to a node of the wrong kind),
// a control handler and custom properties; names the table lacks are declined.
class BindingPopup : public eng::Layer, public eng::MemberBinder, public eng::HandlerResolver {
public:
    static const layoutbind::Table<BindingPopup> LAYOUT_BINDINGS;
    // The macro's failure message carries the line it is expanded on, and a test below compares
    // that number with this one. The offset of two holds only while GF_BIND_FROM_TABLE stays
    // exactly two lines under this constant, so put nothing between them.
    static const int MEMBER_LINE = __LINE__ + 2;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override {
        GF_BIND_FROM_TABLE(LAYOUT_BINDINGS);
    }
    bool bindCustomProperty(eng::Ref* target, const char* name, const eng::LayoutValue& value) override {
        // The target is passed along with the name so that a property meant for another object can
        // be declined.
        return layoutbind::bindProperty(*this, target, name, value, LAYOUT_BINDINGS);
    }
    eng::ControlHandler resolveControlHandler(eng::Ref* target, const char* name) override {
        return layoutbind::controlHandler(*this, target, name, LAYOUT_BINDINGS);
    }
    // Counting the calls shows that the handler resolved by name really runs on this popup.
    void onYesBtnTapped(eng::Ref*, eng::Control::EventType) { ++yesTaps; }
    eng::NineSliceSprite* _bg = nullptr;
    eng::ControlButton* _yesBtn = nullptr;
    eng::ControlButton* _noBtn = nullptr;  // the file gives it a sprite
    // Both defaults differ from what the layout file sets (1.5 and false), so a property that was
    // never bound cannot pass for one that was.
    float _delay = 0;
    bool _flag = true;
    int yesTaps = 0;
};
// The strings are the names used in the layout file and must match it exactly. Designated
// initializers have to follow the order in which the table declares its fields.
const layoutbind::Table<BindingPopup> BindingPopup::LAYOUT_BINDINGS = {
    .members = {GF_LAYOUT_MEMBER(BindingPopup, _bg), GF_LAYOUT_MEMBER(BindingPopup, _yesBtn),
                GF_LAYOUT_MEMBER(BindingPopup, _noBtn)},
    .controls = {{"onYesBtnTapped", GF_CONTROL_HANDLER(BindingPopup::onYesBtnTapped)}},
    .properties = {GF_LAYOUT_PROPERTY(BindingPopup, "_delay", _delay), GF_LAYOUT_PROPERTY(BindingPopup, "_flag", _flag)},
};

namespace {

class LayoutLoadingTest : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With this one folder to search, a name such as Absent.layout cannot be met by a file
        // among the game's assets.
        eng::FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("tests/fixtures/layouts")});
    }
};

// The default file name is the class name plus ".layout"; a name that is passed in comes back
// unchanged.
TEST_F(LayoutLoadingTest, ClassNameAndFileNameFollowTheClass) {
    EXPECT_EQ(util::className<LayoutProbe>(), "LayoutProbe");
    EXPECT_EQ(layoutFileName<LayoutProbe>(), "LayoutProbe.layout");
    EXPECT_EQ(layoutFileName<LayoutProbe>("Slide7.layout"), "Slide7.layout");
}

TEST_F(LayoutLoadingTest, ReadsTheClassFileAndBindsItsMembers) {
    LayoutProbe* probe = readLayout<LayoutProbe>();
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->_probeLabel, nullptr);
    // The two probe files name their labels differently, so this also proves which of them was
    // read.
    EXPECT_EQ(probe->_probeLabel->getName(), "fromClassFile");
}

TEST_F(LayoutLoadingTest, BindingTablesBindMembersHandlersAndPropertiesAndFlagTheWrongKind) {
    eng::LogCapture capture;
    BindingPopup* popup = readLayout<BindingPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_bg, nullptr);
    EXPECT_EQ(popup->_bg->getName(), "panel");
    ASSERT_NE(popup->_yesBtn, nullptr);
    EXPECT_EQ(popup->_noBtn, nullptr);
    // Exactly one line is logged, for _noBtn, whose node is a sprite and not a button. The two
    // members of the right kind must log nothing, and the bad one stays null without making the
    // whole read fail.
    EXPECT_EQ(capture.count("function:bindMember line:"), 1u);
    EXPECT_TRUE(capture.contains("test_layout_loading.cpp function:bindMember line:" +
                                 std::to_string(BindingPopup::MEMBER_LINE)))
        << capture.androidLog();
    EXPECT_FLOAT_EQ(popup->_delay, 1.5f);
    EXPECT_FALSE(popup->_flag);
    // Sends the event straight to the button, so the path from the handler's name in the file
    // through the table to the method is tested without any touch.
    popup->_yesBtn->sendActionsForControlEvents(eng::Control::TOUCH_UP_INSIDE);
    EXPECT_EQ(popup->yesTaps, 1);
    // Another target's names are not ours, whatever they are called.
    EXPECT_FALSE(popup->bindMember(nullptr, "_bg", popup->_bg));
    // The two refusals have different causes: here the name is known but the target is not this
    // popup, and on the next line the target is right but the table lacks the name.
    EXPECT_EQ(popup->resolveControlHandler(nullptr, "onYesBtnTapped"), nullptr);
    EXPECT_EQ(popup->resolveControlHandler(popup, "onNoBtnTapped"), nullptr);
}

TEST_F(LayoutLoadingTest, AnExplicitFileNameIsReadAsGiven) {
    LayoutProbe* probe = readLayout<LayoutProbe>("ProbeSlide2.layout");
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->_probeLabel, nullptr);
    EXPECT_EQ(probe->_probeLabel->getName(), "fromSlideFile");
}

TEST_F(LayoutLoadingTest, ARootOfAnotherClassGivesNullAndTheCastFailureLine) {
    eng::LogCapture capture;
    EXPECT_EQ(readLayout<LayoutProbe>("OtherClassRoot.layout"), nullptr);
    // The logged line number tells the two checks in readLayout apart: 73 is the read and 75 is
    // the cast. Here the file was read, so only the second may fail.
    EXPECT_TRUE(capture.contains("Assert failed: convert node to custom class failed"));
    EXPECT_TRUE(capture.contains("LayoutUtil function:readLayout line:75"));
    EXPECT_FALSE(capture.contains("line:73"));
}

// Nothing read is not a T either: both checks fail, the read one first.
TEST_F(LayoutLoadingTest, AMissingClassFileGivesNullTheReadFailureLineThenTheCastFailureLine) {
    eng::LogCapture capture;
    EXPECT_EQ(readLayout<LayoutProbe>("Absent.layout"), nullptr);
    EXPECT_EQ(capture.count("Assert failed"), 2u);
    const std::string& text = capture.androidLog();
    const size_t readLine = text.find("LayoutUtil function:readLayout line:73");
    const size_t castLine = text.find("LayoutUtil function:readLayout line:75");
    // find gives npos, the largest size_t, for text that is not there. Without these two checks a
    // missing cast line would still satisfy the order test below.
    ASSERT_NE(readLine, std::string::npos);
    ASSERT_NE(castLine, std::string::npos);
    EXPECT_LT(readLine, castLine);
    EXPECT_TRUE(capture.contains("Assert failed: convert node to custom class failed"));
}

TEST_F(LayoutLoadingTest, PlainReadOfAMissingFileEndsAfterElevenAttemptsWithOneAssertion) {
    eng::LogCapture capture;
    EXPECT_EQ(SpriteLoader::loadLayout("Absent.layout"), nullptr);
    // Eleven attempts from the default start and three from a start of 8 both fit a counter that
    // runs through 10: the second call tries 8, 9 and 10. The assertion comes once, after the last
    // attempt, and not at each one.
    EXPECT_EQ(capture.count("layout file not found: Absent.layout"), 11u);
    EXPECT_EQ(capture.count("Assert failed"), 1u);
    EXPECT_TRUE(capture.contains("SpriteLoader function:loadLayout line:31"));
    // Drops the first call's lines so that the next count covers the second call alone.
    capture.clear();
    EXPECT_EQ(SpriteLoader::loadLayout("Absent.layout", 8), nullptr);  // a later start makes fewer attempts
    EXPECT_EQ(capture.count("layout file not found: Absent.layout"), 3u);
}

TEST_F(LayoutLoadingTest, PlainReadBuildsEngineNodes) {
    eng::Node* tile = SpriteLoader::loadLayout("Tile.layout");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getChildrenCount(), 5u);
}

TEST_F(LayoutLoadingTest, PixelFormatVariantsRestoreTheDefaultOnSuccessAndFailure) {
    const eng::PixelFormat before = eng::Texture2D::getDefaultAlphaPixelFormat();
    // If the default were already RGB565, a format that was never restored would look the same as
    // one that was.
    ASSERT_NE(before, eng::PixelFormat::RGB565);
    EXPECT_NE(SpriteLoader::loadLayout("Tile.layout", eng::PixelFormat::RGB565), nullptr);
    EXPECT_EQ(eng::Texture2D::getDefaultAlphaPixelFormat(), before);
    // The failed read leaves by another path and has to restore the format as well, or later
    // textures would be made as RGB565.
    EXPECT_EQ(SpriteLoader::loadLayout("Absent.layout", eng::PixelFormat::RGB565), nullptr);
    EXPECT_EQ(eng::Texture2D::getDefaultAlphaPixelFormat(), before);
    // The first vector is the anchor point and the second the position; their different values
    // would show a swap.
    eng::Sprite* sprite = SpriteLoader::loadSprite("x.png", eng::PixelFormat::A8, eng::Vec2(0, 1), eng::Vec2(3, 4));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0, 1));
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(3, 4));
    EXPECT_EQ(eng::Texture2D::getDefaultAlphaPixelFormat(), before);
}

}  // namespace
