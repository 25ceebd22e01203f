// The defeat popup and the generic popup: the look of each cause of defeat, the texts, the
// second before a tap may continue, closing exactly once by a tap or the swipe, and leaving
// during the pop-out.
#include <gtest/gtest.h>

#include "engine/textures/TextureCache.h"
#include "engine/widgets/ControlButton.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/util/TextFormatting.h"
#include "puzzlescene/DefeatPopup.h"
#include "hub/popups/GenericPopup.h"
#include "puzzlescene/OverlayTestSupport.h"
#include "support/NotificationPosts.h"

namespace {

using gftest::PostCounter;
using Cause = PuzzleOutcome::CauseOfDefeat;
using T = PuzzleTileTypes;

// Runs initColorCodes() before the lookup, so the helper does not lean on an earlier test having
// done it. at() throws on an unknown key, so a mistyped key fails the test instead of comparing
// against a default colour.
eng::Color3B markup(const char* key) {
    TextFormatting::initColorCodes();
    return TextFormatting::_colorCodingFromSymbol.at(key);
}

// ---- the look of a defeat ----

struct LookCase {
    // Becomes the last part of the generated test name, so it must be unique in the table and hold
    // no spaces or punctuation.
    const char* name;
    Cause cause;
    // T::UNDEFINED for a cause that has no element, and also to reach the fallback look of the
    // causes that do take one.
    T::Type detail;
    std::string title, picture;
    const char* colourKey;  // null: the layout's colour
};

class DefeatLook : public ::testing::TestWithParam<LookCase> {};

// lookFor() is called on the class with plain values, so these cases need no game, hub or scene.
TEST_P(DefeatLook, TitlePictureAndColourOfEachCause) {
    const LookCase& c = GetParam();
    const DefeatPopup::Look look = DefeatPopup::lookFor(c.cause, c.detail);
    EXPECT_EQ(look.title, c.title);
    EXPECT_EQ(look.picture, c.picture);
    // A null key demands that coloured is false; titleColor is then left unchecked, since the
    // layout's colour applies.
    EXPECT_EQ(look.coloured, c.colourKey != nullptr);
    if (c.colourKey) {
        EXPECT_EQ(look.titleColor, markup(c.colourKey));
    }
}

// The rows cover the fallbacks as well as the named elements. A covering tile of UNDEFINED falls
// back to the eidolon title with the blue golem, and ROCKS gets its own title but shares the blue
// element picture with WATER and stays uncoloured.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefeatLook,
    ::testing::Values(
        LookCase{"OutOfTime", PuzzleOutcome::OUT_OF_TIME, T::UNDEFINED, "OUT OF TIME", "puzz-defeat_time.png", nullptr},
        LookCase{"Storm", PuzzleOutcome::CAUGHT_IN_STORM, T::UNDEFINED, "CAUGHT IN THE STORM", "puzz-defeat_time.png",
                 nullptr},
        LookCase{"CoveredByFog", PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE, T::FOG, "COVERED BY FOG",
                 "puzz-defeat_element_purple.png", "p"},
        LookCase{"CoveredByWater", PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE, T::WATER, "COVERED BY WATER",
                 "puzz-defeat_element_blue.png", "b"},
        LookCase{"CoveredByNothingNamed", PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE, T::UNDEFINED,
                 "DEFEATED BY EIDOLON", "puzz-defeat_golem_blue.png", nullptr},
        LookCase{"CoveredByRocks", PuzzleOutcome::COVERED_BY_UNWALKABLE_TILE, T::ROCKS, "COVERED BY ROCKS",
                 "puzz-defeat_element_blue.png", nullptr},
        LookCase{"GreenCreature", PuzzleOutcome::DEFEATED_BY_CREATURE, T::LIFE, "DEFEATED BY EIDOLON",
                 "puzz-defeat_golem_green.png", "g"},
        LookCase{"OrangeCreature", PuzzleOutcome::DEFEATED_BY_CREATURE, T::FIRE, "DEFEATED BY EIDOLON",
                 "puzz-defeat_golem_orange.png", "o"},
        LookCase{"UnknownCreature", PuzzleOutcome::DEFEATED_BY_CREATURE, T::UNDEFINED, "DEFEATED BY EIDOLON",
                 "puzz-defeat_golem_blue.png", nullptr},
        LookCase{"WashedAway", PuzzleOutcome::WASHED_AWAY, T::UNDEFINED, "WASHED AWAY", "puzz-defeat_currents.png",
                 nullptr},
        LookCase{"IntoRocks", PuzzleOutcome::CARRIED_INTO_ROCKS, T::UNDEFINED, "CARRIED INTO ROCKS",
                 "puzz-defeat_currents_rocks.png", nullptr},
        LookCase{"Ghost", PuzzleOutcome::CURSED_BY_GHOST, T::UNDEFINED, "CURSED BY A GHOST", "puzz-defeat_ghost.png",
                 nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the popups on screen ----

eng::ControlButton* buttonIn(eng::Node* node) {
    // Looks at direct children only and returns the first button found. A button nested deeper
    // gives nullptr, which the callers catch with ASSERT_NE before tapping.
    for (eng::Node* child : node->getChildren())
        if (auto* button = dynamic_cast<eng::ControlButton*>(child)) return button;
    return nullptr;
}

// Both helpers record the new popup in shown. The tests go on calling methods on a popup after it
// has left the scene, for instance to see that its parent is null, so it must outlive its own
// removal.
class PopupTest : public gftest::OverlayTest {
protected:
    DefeatPopup* defeat(Cause cause, T::Type detail) {
        // The game has to be made first, because createNew() is handed hub() on the next line.
        makeGame(gftest::GameSetup{});
        DefeatPopup* popup = DefeatPopup::createNew(cause, hub(), detail);
        EXPECT_NE(popup, nullptr);
        if (popup) shown.emplace_back(popup);
        return popup;
    }
    // The caller picks the parent here, whereas a defeat popup already sits in the running scene
    // when createNew() returns.
    GenericPopup* generic(eng::Node* parent) {
        GenericPopup* popup = GenericPopup::createNew("THE SPIRE", "Spend [y]points[/y] here.");
        EXPECT_NE(popup, nullptr);
        shown.emplace_back(popup);
        parent->addChild(popup);
        return popup;
    }
};

TEST_F(PopupTest, ADefeatPopupSitsOverTheRunningSceneWithItsColouredTitleAndPicture) {
    DefeatPopup* popup = defeat(PuzzleOutcome::DEFEATED_BY_CREATURE, T::LIFE);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_EQ(popup->getLocalZOrder(), DefeatPopup::Z_ORDER);
    EXPECT_EQ(popup->_titleLbl->getString(), "DEFEATED BY EIDOLON");
    EXPECT_EQ(popup->_titleLbl->getColor(), markup("g"));
    EXPECT_TRUE(popup->_titleLbl->isShadowEnabled());
    EXPECT_EQ(started("event:/FX_Puzzle/FX_Defeat"), 1u);
    eng::Sprite* picture = popup->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), popup->_imageAnchor);
    EXPECT_EQ(picture->getAnchorPoint(), eng::Vec2(0, 0));
    // The picture starts fully transparent and must be opaque within the quarter second stepped
    // below, so the fade-in is checked at both ends.
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureForKey("puzz-defeat_golem_green.png"), nullptr)
        << "shown once, its texture is not kept";
    gftest::stepSeconds(0.25f);
    EXPECT_EQ(picture->getOpacity(), 255);
}

TEST_F(PopupTest, ADefeatPopupClosesOnTheFirstTapAfterASecondAndReportsItOnce) {
    PostCounter closed(Notifications::CLOSED_DEFEAT_OVERLAY);
    DefeatPopup* popup = defeat(PuzzleOutcome::OUT_OF_TIME, T::UNDEFINED);
    eng::ControlButton* button = buttonIn(popup->_tapToContinueGraphic);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(popup->_tapToContinueGraphic->isVisible());
    // Still inside the first second. The handler is called directly and the button is tapped as
    // well, so neither path may slip past the wait. The next step brings the total to 1.5 seconds,
    // when continuing is allowed.
    gftest::stepSeconds(0.9f);
    popup->onTapToContinueBtnTapped();
    tapNode(button);
    gftest::stepSeconds(0.6f);
    EXPECT_FALSE(popup->isClosing()) << "taps in the first second do nothing";
    EXPECT_TRUE(popup->canContinue());
    EXPECT_TRUE(popup->_tapToContinueGraphic->isVisible());
    tapNode(button);
    EXPECT_TRUE(popup->isClosing());
    // Three more requests to close while the pop-out is running: a tap, the handler and the swipe.
    // None may add a second post or a second pop-down sound.
    tapNode(button);
    popup->onTapToContinueBtnTapped();
    popup->bypassTiles();
    gftest::stepSeconds(0.45f);
    EXPECT_EQ(closed.posts, 0) << "the close is reported after the pop-out";
    EXPECT_EQ(popup->getParent(), scene);
    // Brings the pop-out to 0.45 + 0.1 = 0.55 seconds, so the post and the removal must both fall
    // between those two checks.
    gftest::stepSeconds(0.1f);
    EXPECT_EQ(closed.posts, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    gftest::stepSeconds(1.0f);
    EXPECT_EQ(closed.posts, 1);
    EXPECT_EQ(started("event:/FX_UI/FX_PopDown"), 1u);
}

TEST_F(PopupTest, TheSwipeThroughTheTilesClosesADefeatPopupToo) {
    PostCounter closed(Notifications::CLOSED_DEFEAT_OVERLAY);
    DefeatPopup* popup = defeat(PuzzleOutcome::WASHED_AWAY, T::UNDEFINED);
    gftest::stepSeconds(0.2f);
    // Only 0.2 seconds have passed, so the swipe is not held back by the one-second wait that
    // applies to taps.
    popup->bypassTiles();
    gftest::stepSeconds(0.05f);
    EXPECT_TRUE(popup->isClosing());
    gftest::stepSeconds(1.2f);
    // By now 0.2 + 0.05 + 1.2 = 1.45 seconds have passed, so the initial wait no longer explains
    // an ignored tap. It must be ignored because the popup has already closed.
    popup->onTapToContinueBtnTapped();
    gftest::stepSeconds(1.0f);
    EXPECT_EQ(closed.posts, 1);
}

TEST_F(PopupTest, ADetailWithACauseThatTakesNoneIsLoggedAndThePopupGoesOn) {
    // Must exist before the popup is created, as the message is logged during creation.
    eng::LogCapture log;
    DefeatPopup* popup = defeat(PuzzleOutcome::CURSED_BY_GHOST, T::FOG);
    EXPECT_TRUE(log.contains("You passed an element type along with a cause of defeat that doesn't care about "
                             "element types!"));
    EXPECT_EQ(popup->_titleLbl->getString(), "CURSED BY A GHOST");
}

TEST_F(PopupTest, AGenericPopupShowsItsTextsAndReportsItsCloseOnce) {
    PostCounter closed(Notifications::CLOSED_GENERIC_POPUP);
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    GenericPopup* popup = generic(layer);
    EXPECT_EQ(popup->_titleLbl->getString(), "THE SPIRE");
    // The [y] tags are markup and must not appear in the label's string.
    EXPECT_EQ(popup->_messageLbl->getString(), "Spend points here.");
    EXPECT_EQ(popup->_messageLbl->getWidth(), GenericPopup::MESSAGE_WIDTH);
    EXPECT_EQ(popup->_messageLbl->getOpacity(), GenericPopup::MESSAGE_OPACITY);
    EXPECT_FALSE(popup->_tapToContinueGraphic->isVisible());
    EXPECT_EQ(started("event:/FX_UI/FX_PopUp"), 1u);
    eng::ControlButton* button = buttonIn(popup->_tapToContinueGraphic);
    ASSERT_NE(button, nullptr);
    gftest::stepSeconds(0.5f);
    popup->onTapToContinueBtnTapped();
    EXPECT_FALSE(popup->isClosing());
    // 0.5 + 0.6 = 1.1 seconds in total, just past the wait; the double tap that follows must still
    // give a single post.
    gftest::stepSeconds(0.6f);
    tapNode(button);
    tapNode(button);
    EXPECT_TRUE(popup->isClosing());
    EXPECT_FALSE(popup->_tapToContinueGraphic->isVisible());
    gftest::stepSeconds(0.6f);
    EXPECT_EQ(closed.posts, 1);
    // The popup was the layer's only child, so an empty layer shows that it removed itself.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(PopupTest, AGenericPopupWhoseLayerLeavesDuringThePopOutPostsNothing) {
    PostCounter closed(Notifications::CLOSED_GENERIC_POPUP);
    eng::Layer* layer = eng::Layer::create();
    scene->addChild(layer);
    GenericPopup* popup = generic(layer);
    gftest::stepSeconds(1.1f);
    popup->onTapToContinueBtnTapped();
    // Stops partway through the pop-out, then takes the layer away with the popup in it. The full
    // second afterwards is longer than the pop-out, so a close still pending would have posted by
    // then.
    gftest::stepSeconds(0.2f);
    layer->removeFromParent();
    gftest::stepSeconds(1.0f);
    EXPECT_EQ(closed.posts, 0);
}

}  // namespace
