// The haven screen: entering (the visit, the art and sign by haven), the buildings' first glides
// and glows, the touches (only after the entry, only on the building a press started on), the
// exits with their story calls and sounds.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/Sprite.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "game/Haven.h"
#include "game/state/StateManager.h"
#include "platform/sound/SoundJournal.h"
#include "hub/frontend/CreditsScreen.h"
#include "screens/HavenScreen.h"
#include "world/MapScreenTestSupport.h"
#include "world/Region.h"

namespace gftest {
namespace {

// Fixture for the haven screen. A test opens a haven with showHaven(), lets the entry pass where
// touches matter, then either drives the touch handlers through press() or calls a button's
// handler directly. The results are read from the screen, from the journal of sounds and from the
// story's recorded calls.
class HavenScreenTest : public MapScreenTest {
protected:
    void TearDown() override {
        // Static and set for the whole program, so it must not keep pointing at this test's hub
        // once the base fixture is gone.
        HavenScreen::_manager = nullptr;
        MapScreenTest::TearDown();
    }
    // Opens the haven screen of a haven of the game's region, as the map does.
    HavenScreen* showHaven(WorldTile::HavenTypes haven) {
        // The world's state comes first, because the scene made below has nothing but the hub to
        // tell it which haven to show.
        world()->setCurrentHavenType(haven);
        // The position is set only when the current region holds the haven. For another one it
        // stays as it was, and the screen still opens, so a test may show a haven from elsewhere.
        if (Region* region = world()->getCurrentRegionObject(); region && region->containsHaven(haven))
            world()->setCurrentHavenPos(region->getHavenPos(haven));
        eng::Scene* scene = HavenScreen::scene(hub);
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        // A frame is stepped before the search, so the values a test reads first are those of a
        // screen that has just come in.
        stepFrames(1);
        for (eng::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<HavenScreen*>(child)) return screen;
        return nullptr;
    }
    // The world point at the centre of a node.
    static eng::Vec2 centreOf(eng::Node* node) {
        // The box is in the parent's coordinates and is converted through the parent. The
        // buildings glide all the time, so the centre is that of the moment of the call.
        const eng::Rect box = ZelbarUtilities::getWorldRect(node->getBoundingBox(), node->getParent());
        return eng::Vec2(box.getMidX(), box.getMidY());
    }
    // A press at `from` lifted at `to`.
    static void press(HavenScreen* screen, const eng::Vec2& from, const eng::Vec2& to) {
        // One touch object goes through the whole press, and only its place changes between the
        // handlers. No frame passes in between, so the buildings cannot move under it. Equal
        // points make a plain tap.
        eng::Touch* touch = touchAt(from);
        eng::Event began(eng::Event::Type::TouchBegan), ended(eng::Event::Type::TouchEnded);
        screen->handleTouchBegan(touch, &began);
        touch->moveTo(to);
        screen->handleTouchMoved(touch, &began);
        screen->handleTouchEnded(touch, &ended);
    }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
};

TEST_F(HavenScreenTest, EnteringRecordsTheVisitAndShowsTheHavensNameAndPicture) {
    struct Case {
        WorldTile::HavenTypes haven;
        const char* name;
        float signScale;
        const char* glow;
    };
    // The three havens are opened one after the other in the same game, so each opening has to
    // bring its own type, name and art in place of the last one's.
    for (const Case& c : {Case{WorldTile::QUELMAR, "QUELMAR", 1.0f, "haven_fraust_spire_glow.png"},
                          Case{WorldTile::CAZMIR_OUTPOST, "CAZMIR OUTPOST", 0.85f, "haven_caskaides_spire_glow.png"},
                          Case{WorldTile::CAMP_TALLISK, "CAMP TALLISK", 1.0f, "haven_everflect_spire_glow.png"}}) {
        SCOPED_TRACE(c.name);
        HavenScreen* screen = showHaven(c.haven);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(hub->getHaven()->getType(), c.haven);
        EXPECT_EQ(screen->_havenNameLbl->getString(), c.name);
        EXPECT_FLOAT_EQ(screen->_havenNameBoxBg->getScale(), c.signScale);
        EXPECT_EQ(screen->_havenBgAnchor->getChildrenCount(), 1u) << "the picture";
        ASSERT_NE(screen->_spireGlow->getTexture(), nullptr);
        // The file name is searched for within the texture's key, so a folder in front of it does
        // not matter.
        EXPECT_NE(screen->_spireGlow->getTexture()->getKey().find(c.glow), std::string::npos);
    }
    // The art can be asked for without opening a screen, which is enough for a haven that differs
    // in its background.
    EXPECT_EQ(HavenScreen::artFor(WorldTile::TUVO).background, std::string("haven_kalvenor_bg.png"));
}

// The spire glides down for five seconds (its glow going out), the market up for 25/6 s.
TEST_F(HavenScreenTest, TheBuildingsFirstGlidesEndWhereThePartSays) {
    HavenScreen* screen = showHaven(WorldTile::QUELMAR);
    ASSERT_NE(screen, nullptr);
    // The spire starts one bob distance above its resting line, so the line itself is found by
    // taking that off.
    const float spireBase = screen->_spireBtn->getPositionY() - HavenScreen::BOB_DISTANCE;
    EXPECT_EQ(screen->_spireGlow->getOpacity(), 255);
    EXPECT_EQ(screen->_marketGlow->getOpacity(), 212);
    EXPECT_EQ(screen->_innGlow->getOpacity(), 127);
    const float marketStart = screen->_marketBtn->getPositionY();
    // This is 25/6 s, the length of the market's first glide. By then it should have risen 4 +
    // 2.6666667, about 6.67 points.
    stepSeconds(4.1666667f);
    EXPECT_NEAR(screen->_marketBtn->getPositionY(), marketStart + 4 + 2.6666667f, 0.05f);
    EXPECT_NEAR(screen->_marketGlow->getOpacity(), 43, 1);
    // Steps just the rest, about 0.83 s, so that the spire's five seconds are up in total.
    stepSeconds(5.0f - 4.1666667f);
    // From one bob distance above the line to one below it: two distances in all.
    EXPECT_NEAR(screen->_spireBtn->getPositionY(), spireBase - HavenScreen::BOB_DISTANCE, 0.05f);
    EXPECT_LE(screen->_spireGlow->getOpacity(), 1);
}

TEST_F(HavenScreenTest, TouchesCountOnlyAfterTheEntryAndOnlyOnTheBuildingAPressStartedOn) {
    HavenScreen* screen = showHaven(WorldTile::QUELMAR);
    ASSERT_NE(screen, nullptr);
    // Taken once and used again further down, after the market has risen a little. The middle of
    // the building leaves enough room for that.
    const eng::Vec2 market = centreOf(screen->_marketBtn);
    press(screen, market, market);
    EXPECT_TRUE(screen->isTransitioning());
    // EXIT_MAP is also what the choice reads when nothing was chosen, so this shows that the tap
    // on the market left no trace.
    EXPECT_EQ(screen->getExitChoice(), HavenScreen::EXIT_MAP) << "no exit chosen in the first 0.6 s";
    stepSeconds(0.6f);
    ASSERT_FALSE(screen->isTransitioning());

    // A point 50 below the middle of the market's touch area. It is used later to show that a
    // press may start and end at different points of the same building.
    const eng::Vec2 marketColliderEdge = centreOf(screen->_marketCollider) + eng::Vec2(0, -50);
    const eng::Vec2 beside(5, 300);
    press(screen, beside, market);
    EXPECT_FALSE(screen->isTransitioning()) << "a touch that starts beside every building opens none";
    press(screen, market, centreOf(screen->_spireBtn));
    EXPECT_FALSE(screen->isTransitioning()) << "from the market to the spire opens neither";
    // The press gave the market its pressed look, and slipping off has to take that back, or the
    // building would look held down with no finger on it.
    EXPECT_FALSE(screen->_marketBtn->getChildByTag(HavenScreen::PRESSED_LOOK)->isVisible());
    EXPECT_TRUE(screen->_marketBtn->getChildByTag(HavenScreen::NORMAL_LOOK)->isVisible());

    journal().clear();
    press(screen, marketColliderEdge, market);
    EXPECT_TRUE(screen->isTransitioning());
    EXPECT_EQ(screen->getExitChoice(), HavenScreen::EXIT_MARKET);
    EXPECT_EQ(journal().count("start event:/FX_UI/FX_Button"), 1u);
    // A second press while the first exit is under way. An accepted one would change the choice to
    // the spire.
    press(screen, centreOf(screen->_spireBtn), centreOf(screen->_spireBtn));
    EXPECT_EQ(screen->getExitChoice(), HavenScreen::EXIT_MARKET) << "one exit only";
}

TEST_F(HavenScreenTest, APressOnOverlappingBuildingsGoesToTheMarket) {
    HavenScreen* screen = showHaven(WorldTile::QUELMAR);
    ASSERT_NE(screen, nullptr);
    stepSeconds(0.6f);
    // Puts the spire right on the market, so a single point lies on both and the order in which
    // the buildings are asked decides.
    screen->_spireBtn->setPosition(screen->_marketBtn->getPosition());
    const eng::Vec2 both = centreOf(screen->_marketBtn);
    press(screen, both, both);
    EXPECT_EQ(screen->getExitChoice(), HavenScreen::EXIT_MARKET);
}

// Each exit after the 0.2 s of the sign and buttons leaving: the inn and the back button through
// the story director, the spire stopping the region's ambience, the map keeping it.
TEST_F(HavenScreenTest, EachExitCallsTheStoryAndSoundsThePartGives) {
    // Empty lists are expectations too: they say that this exit must make no such call to the
    // story. The handlers are called directly, so no touch geometry plays a part here.
    struct Case {
        void (HavenScreen::*tap)();
        std::vector<StoryTrigger::Type> triggers;
        std::vector<int> events;
        std::vector<ZelbarEnums::SceneName> scenes;
        bool ambienceStopped;
        const char* sound;
    };
    const Case cases[] = {
        {&HavenScreen::onInnBtnTapped, {}, {StoryEvent::TALK_TO_BEASLEY}, {ZelbarEnums::HAVEN}, true,
         "start event:/FX_Vox/FX_Beasley_Welcome"},
        {&HavenScreen::onBackBtnTapped, {StoryTrigger::ON_EXIT_HAVEN}, {}, {ZelbarEnums::MAP}, false,
         "start event:/FX_Mutes/FX_FadeUnderscoreOutOfHaven"},
        {&HavenScreen::onSpireBtnTapped, {}, {}, {}, true, "start event:/FX_UI/FX_Button"},
        {&HavenScreen::onMarketBtnTapped, {}, {}, {}, true, "start event:/FX_Vox/FX_MerchantM_Welcome"},
        {&HavenScreen::onMemorialBtnTapped, {}, {}, {}, false, "start event:/FX_UI/FX_Button"},
    };
    for (const Case& c : cases) {
        HavenScreen* screen = showHaven(WorldTile::QUELMAR);
        ASSERT_NE(screen, nullptr);
        stepSeconds(0.6f);
        // Emptied once the entry is over, so what entering the haven records is not mixed with
        // what leaving it does.
        story->triggers.clear();
        story->events.clear();
        story->scenes.clear();
        journal().clear();
        (screen->*c.tap)();
        // A little more than the 0.2 s of leaving, since the calls come after it and not at the
        // tap.
        stepSeconds(0.25f);
        EXPECT_EQ(story->triggers, c.triggers);
        EXPECT_EQ(story->events, c.events);
        EXPECT_EQ(story->scenes, c.scenes);
        // Exactly one stop with a fade, or none. The back button and the memorial leave the
        // ambience running.
        EXPECT_EQ(journal().count("stop event:/FX_Ambiances/FX_AmbiancesFraust fadeout"), c.ambienceStopped ? 1u : 0u);
        EXPECT_GE(journal().count(c.sound), 1u);
    }
}

// The memorial opens the credits.
TEST_F(HavenScreenTest, TheMemorialShowsTheCredits) {
    HavenScreen* screen = showHaven(WorldTile::QUELMAR);
    ASSERT_NE(screen, nullptr);
    stepSeconds(0.6f);
    screen->onMemorialBtnTapped();
    // The leaving, then the whole fade between the scenes, then a tenth of a second to spare, so
    // that the credits are the running scene and not one still coming in.
    stepSeconds(0.25f + HavenScreen::SCENE_FADE_SECONDS + 0.1f);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool credits = false;
    for (eng::Node* child : running->getChildren()) credits = credits || dynamic_cast<CreditsScreen*>(child);
    EXPECT_TRUE(credits);
}

}  // namespace
}  // namespace gftest
