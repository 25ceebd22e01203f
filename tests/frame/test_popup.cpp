// The confirmation popup: one answer per popup, the owner's operation only after the closing
// animation, OK popups, and the overlay that keeps touches from the layers beneath.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"
#include "frame/widgets/AreYouSurePopup.h"
#include "frame/audio/AudioStatic.h"
#include "frame/audio/AudioRuntime.h"
#include "support/GameTest.h"

namespace {

using A = AudioManager;

// Handlers only count their calls, so a test can tell which operation ran, how often, and that the
// others did not run.
class Owner : public eng::Ref {
public:
    int yes = 0, no = 0, ok = 0;
    void onYes() { ++yes; }
    void onNo() { ++no; }
    void onOk() { ++ok; }
};

// A layer under the popup that counts every touch reaching it.
class TouchCounter : public eng::Layer {
public:
    int touches = 0;
    void handleTouchesBegan(const std::vector<eng::Touch*>&, eng::Event*) override { ++touches; }
};

// Gives every test a running scene with sound ready. Taps go in through the touch dispatcher, and
// results are read from the owner's counters, the scene tree and the sound journal.
class PopupTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths({"assets/AudioAssets", "assets/layoutResources/Common"});
        AudioStatic::initSoundNow();
        audio = AudioStatic::manager();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        gftest::stepFrames(1);
        // Start-up entries are dropped here, so journalCount sees only what the test itself
        // caused.
        audio->studioSystem()->journal().clear();
    }
    // The owner's reference is given up last, so it stays alive during the whole base teardown,
    // even if a popup is still open.
    void TearDown() override {
        GameTest::TearDown();
        owner.release();
    }

    // The popup goes straight onto the running scene and gets one frame. The returned pointer
    // carries no reference for the test: retain it before reading it after closing.
    AreYouSurePopup* yesNo(eng::CallHandler no = GF_CALL(Owner::onNo)) {
        AreYouSurePopup* popup =
            AreYouSurePopup::createNew(&owner, GF_CALL(Owner::onYes), no, "Leave the game?", true);
        gftest::stepFrames(1);
        return popup;
    }
    // The origin of anchor space is the node's anchor point, so the tap lands there. It passes
    // through the dispatcher, so touch priorities decide who receives it.
    static void tap(eng::Node* node) {
        eng::Director::getInstance()->getTouchDispatcher()->tap(node->convertFromAnchorSpace(eng::Vec2()));
    }
    size_t journalCount(const std::string& line) { return audio->studioSystem()->journal().count(line); }

    // On the heap because Ref is reference counted; the fixture holds the first reference until
    // TearDown.
    Owner& owner = *new Owner;
    AudioManager* audio = nullptr;
    eng::Scene* scene = nullptr;
};

TEST_F(PopupTest, ReadsItsLayoutAndSitsOverTheRunningScene) {
    AreYouSurePopup* popup = yesNo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), AreYouSurePopup::Z_ORDER);
    // The members have different pointer types, and the braced list needs a single one, hence the
    // casts to Node.
    for (eng::Node* member : {static_cast<eng::Node*>(popup->_grayOverlay), static_cast<eng::Node*>(popup->_bg),
                              static_cast<eng::Node*>(popup->_lbl), static_cast<eng::Node*>(popup->_yesBtn),
                              static_cast<eng::Node*>(popup->_noBtn), static_cast<eng::Node*>(popup->_okBtn)})
        EXPECT_NE(member, nullptr);
    // All three buttons exist in both kinds of popup; the unused ones are parked at x = 5000.
    EXPECT_EQ(popup->_okBtn->getPosition(), eng::Vec2(5000, 0));
    EXPECT_EQ(popup->_grayOverlay->getTouchPriority(), AreYouSurePopup::OVERLAY_TOUCH_PRIORITY);
    EXPECT_EQ(popup->_yesBtn->getTouchPriority(), AreYouSurePopup::YES_TOUCH_PRIORITY);
    EXPECT_EQ(popup->_lbl->getString(), "Leave the game?");
}

// Our assets have no images: the panel and the buttons are colour layers and labels, and each
// button carries its own look, so the one moved off screen takes its colour with it.
// The save-slot questions read on one line in the message's 248 points.
TEST_F(PopupTest, TheSlotQuestionsFitOneLine) {
    for (const char* question : {"Create new game at Slot 3?", "Load game from Slot 3?"}) {
        AreYouSurePopup* popup = AreYouSurePopup::createNew(&owner, GF_CALL(Owner::onYes), GF_CALL(Owner::onNo), question, true);
        gftest::stepFrames(1);
        ASSERT_NE(popup->_lbl, nullptr);
        // The label's width is measured before scaling, so the product is what shows on screen.
        // For a visible 248 at scale 0.5 the width would have to be 496.
        EXPECT_FLOAT_EQ(popup->_lbl->getWidth() * popup->_lbl->getScale(), AreYouSurePopup::LABEL_WIDTH);
        // A wrapped glyph would sit at another height than the first one, so equal heights prove a
        // single line.
        const float firstLine = popup->_lbl->getLetter(0)->getPositionY();
        for (int i = 0; i < popup->_lbl->getLetterCount(); ++i)
            EXPECT_EQ(popup->_lbl->getLetter(i)->getPositionY(), firstLine) << question << ": glyph " << i;
        // Removed unanswered, so the next question does not open on top of this one.
        popup->removeFromParent();
    }
}

TEST_F(PopupTest, IsDrawnFromColourLayersAndLabelsWithNoImageToMiss) {
    AreYouSurePopup* popup = yesNo();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gftest::missingImagesUnder(popup), std::vector<std::string>{});
    for (eng::ControlButton* button : {popup->_yesBtn, popup->_noBtn, popup->_okBtn}) {
        ASSERT_NE(button, nullptr);
        bool coloured = false;
        for (eng::Node* child : button->getChildren()) coloured |= dynamic_cast<eng::LayerColor*>(child) != nullptr;
        EXPECT_TRUE(coloured);
    }
}

TEST_F(PopupTest, OwnerHearsTheAnswerOnlyAfterTheClosingAnimation) {
    AreYouSurePopup* popup = yesNo();
    // Closing takes the popup off the scene, which drops the scene's reference; without this one
    // the later getParent call could read a freed object.
    popup->retain();
    tap(popup->_yesBtn);
    EXPECT_TRUE(popup->hasAnswered());
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_Confirm"), 1u);
    gftest::stepFrames(8);  // 0.13 s: still closing
    EXPECT_EQ(owner.yes, 0);
    EXPECT_EQ(popup->getParent(), scene);
    // At 60 frames a second this makes 11 frames, or 0.18 s, so the closing must end between 0.13
    // s and 0.18 s after the tap.
    gftest::stepFrames(3);
    EXPECT_EQ(owner.yes, 1);
    EXPECT_EQ(owner.no, 0);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_PopUp"), 1u);
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_PopDown"), 1u);
    popup->release();
}

TEST_F(PopupTest, AnswersOnceWhateverIsTappedAfterwards) {
    AreYouSurePopup* popup = yesNo();
    tap(popup->_noBtn);
    tap(popup->_yesBtn);
    tap(popup->_noBtn);
    gftest::stepFrames(3);
    // Calls the handler directly, past the dispatcher, while the popup is still closing: the popup
    // itself has to refuse a second answer.
    popup->onYesBtnTapped();
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(owner.no, 1);
    EXPECT_EQ(owner.yes, 0);
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_Cancel#2"), 1u);
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_Confirm"), 0u);
    EXPECT_EQ(journalCount("start event:/FX_UI/FX_PopDown"), 1u);
}

TEST_F(PopupTest, NoWithoutANoOperationClosesSilently) {
    AreYouSurePopup* popup = yesNo(nullptr);
    tap(popup->_noBtn);
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(owner.yes + owner.no, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the sound manager is left
}

TEST_F(PopupTest, OkPopupShowsOnlyOkAndCallsOnlyOk) {
    // The overload with a single handler makes the OK popup.
    AreYouSurePopup* popup = AreYouSurePopup::createNew(&owner, GF_CALL(Owner::onOk), "Not enough gold", true);
    gftest::stepFrames(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOkOnly());
    EXPECT_EQ(popup->_yesBtn->getPosition(), eng::Vec2(5000, 0));
    EXPECT_EQ(popup->_noBtn->getPosition(), eng::Vec2(5000, 0));
    EXPECT_NE(popup->_okBtn->getPosition(), eng::Vec2(5000, 0));
    tap(popup->_okBtn);
    // Yes is parked off screen here, so its handler is called directly; after OK it must change
    // nothing.
    popup->onYesBtnTapped();
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(owner.ok, 1);
    EXPECT_EQ(owner.yes + owner.no, 0);
}

TEST_F(PopupTest, TouchesOutsideThePanelStopAtTheOverlay) {
    auto* below = new TouchCounter;
    below->init();
    below->setTouchEnabled(true);
    scene->addChild(below);
    // The scene retained the layer in addChild, so the reference from new can go.
    below->release();
    gftest::stepFrames(1);
    eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Vec2(10, 10));
    // Shows that the layer does receive taps without a popup; otherwise an unchanged count later
    // would prove nothing.
    EXPECT_EQ(below->touches, 1);

    AreYouSurePopup* popup = yesNo();
    eng::Director::getInstance()->getTouchDispatcher()->tap(eng::Vec2(10, 10));
    // Well beyond the closing time, so a popup dismissed by the outside tap would be gone by now.
    gftest::stepSeconds(0.5f);
    EXPECT_EQ(below->touches, 1);
    EXPECT_FALSE(popup->hasAnswered());
    EXPECT_EQ(popup->getParent(), scene);
}

TEST_F(PopupTest, CallerAddsAPopupThatIsNotPutOnTheRunningScene) {
    AreYouSurePopup* popup =
        AreYouSurePopup::createNew(&owner, GF_CALL(Owner::onYes), nullptr, "Restart?", false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The parent is a plain layer instead of the scene, which shows that closing removes the popup
    // from whichever node holds it.
    auto* layer = eng::Layer::create();
    scene->addChild(layer);
    layer->addChild(popup);
    gftest::stepFrames(1);
    tap(popup->_yesBtn);
    gftest::stepSeconds(0.3f);
    EXPECT_EQ(owner.yes, 1);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

}  // namespace
