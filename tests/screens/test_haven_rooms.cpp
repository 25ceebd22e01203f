// The haven's meditation room and library: opening (stats, music, the hub's update), a
// purchase asked and answered ("Confirm Ok" buys, "Confirm Back" cancels, nothing else lets a
// second request in), the question's two forms, and the way back to the haven with the
// region's ambience.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "game/player/Player.h"
#include "platform/sound/SoundJournal.h"
#include "screens/HavenScreen.h"
#include "screens/MeditationScreen.h"
#include "world/MapScreenTestSupport.h"

namespace gftest {
namespace {

class HavenRoomsTest : public MapScreenTest {
protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        HavenScreen::registerScene();
        HavenScreen::_manager = hub;
    }
    void TearDown() override {
        HavenScreen::_manager = nullptr;
        MapScreenTest::TearDown();
    }
    template <class Room>
    Room* show(eng::Scene* scene) {
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        stepFrames(1);
        for (eng::Node* child : scene->getChildren())
            if (auto* room = dynamic_cast<Room*>(child)) return room;
        return nullptr;
    }
    MeditationScreen* showMeditation() { return show<MeditationScreen>(MeditationScreen::scene(hub)); }
    Player* player() { return hub->getPlayer(); }
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    static void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
};

TEST_F(HavenRoomsTest, TheMeditationRoomShowsTheStatsToTheUnderscore) {
    player()->grantAttributePoints(3);
    journal().clear();
    MeditationScreen* room = showMeditation();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->_statsText, nullptr);
    EXPECT_EQ(room->_statsText->getString(), "Attribute Points: 3\nEndurance: " +
                                                 std::to_string(player()->getEndurance()) + "\nKnowledge: " +
                                                 std::to_string(player()->getKnowledge()) + "\n");
    EXPECT_TRUE(room->isAllowingRequests());
    EXPECT_TRUE(journal().contains("start event:/MX/MX_Underscore"));
}

TEST_F(HavenRoomsTest, AMeditationRequestWaitsForItsAnswer) {
    struct Case {
        const char* name;
        void (MeditationScreen::*ask)(eng::Ref*);
        const char* answer;
        int knowledgeGained, enduranceGained, pointsSpent;
    };
    player()->setKnowledge(2);
    player()->setEndurance(4);
    const Case cases[] = {
        {"knowledge, bought", &MeditationScreen::buyKnowledge, Notifications::CONFIRM_OK, 1, 0, 1},
        {"endurance, bought", &MeditationScreen::buyEndurance, Notifications::CONFIRM_OK, 0, 1, 2},
        {"knowledge, cancelled", &MeditationScreen::buyKnowledge, Notifications::CONFIRM_BACK, 0, 0, 0},
        {"endurance, cancelled", &MeditationScreen::buyEndurance, Notifications::CONFIRM_BACK, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player()->grantAttributePoints(5);
        MeditationScreen* room = showMeditation();
        const int knowledge = player()->getKnowledge(), endurance = player()->getEndurance();
        const int points = player()->getAttributePoints();
        journal().clear();
        (room->*c.ask)(nullptr);
        EXPECT_FALSE(room->isAllowingRequests());
        // A second tap, of either button, asks nothing while the first waits.
        const std::string question = room->getQuestion();
        room->buyEndurance();
        room->buyKnowledge();
        EXPECT_EQ(room->getQuestion(), question);
        EXPECT_EQ(player()->getAttributePoints(), points) << "nothing is bought before the answer";
        post(c.answer);
        EXPECT_TRUE(room->isAllowingRequests());
        EXPECT_EQ(player()->getKnowledge(), knowledge + c.knowledgeGained);
        EXPECT_EQ(player()->getEndurance(), endurance + c.enduranceGained);
        EXPECT_EQ(player()->getAttributePoints(), points - c.pointsSpent);
        EXPECT_EQ(journal().count("start event:/FX_Market/FX_GainStats"), c.pointsSpent ? 1u : 0u);
        EXPECT_NE(room->_statsText->getString().find("Attribute Points: " + std::to_string(points - c.pointsSpent)),
                  std::string::npos);
        // Answered: a later answer does nothing.
        post(Notifications::CONFIRM_OK);
        EXPECT_EQ(player()->getAttributePoints(), points - c.pointsSpent);
    }
}

TEST_F(HavenRoomsTest, TheQuestionNamesTheGoodsAndTheCostOrWhyNot) {
    player()->setKnowledge(2);
    player()->setEndurance(4);
    struct Case {
        int points;
        void (MeditationScreen::*ask)(eng::Ref*);
        const char* question;
        int pointsAfterOk;  // too few points: the spire buys nothing
    };
    for (const Case& c :
         {Case{1, &MeditationScreen::buyKnowledge, "Buy 1 knowledge for 1 Attribute Points?", 0},
          Case{2, &MeditationScreen::buyEndurance, "Buy 1 endurance for 2 Attribute Points?", 0},
          Case{0, &MeditationScreen::buyKnowledge, "You don't have 1 Attribute Points for 1 knowledge", 0},
          Case{1, &MeditationScreen::buyEndurance, "You don't have 2 Attribute Points for 1 endurance", 1}}) {
        SCOPED_TRACE(c.question);
        player()->spendAttributePoints(player()->getAttributePoints() - c.points);
        MeditationScreen* room = showMeditation();
        (room->*c.ask)(nullptr);
        EXPECT_EQ(room->getQuestion(), c.question);
        post(Notifications::CONFIRM_OK);
        EXPECT_EQ(player()->getAttributePoints(), c.pointsAfterOk);
        player()->setKnowledge(2);
        player()->setEndurance(4);
    }
}

TEST_F(HavenRoomsTest, ARequestLeftOpenBlocksTheRoomUntilItCloses) {
    player()->grantAttributePoints(5);
    MeditationScreen* room = showMeditation();
    room->buyKnowledge();
    stepFrames(30);
    room->buyEndurance();
    EXPECT_EQ(room->getQuestion(), "Buy 1 knowledge for 1 Attribute Points?");
    // Closed: the old room hears no answer, and the next one starts free.
    showMeditation();
    stepFrames(1);
    post(Notifications::CONFIRM_OK);
    EXPECT_EQ(player()->getAttributePoints(), 5);
}

TEST_F(HavenRoomsTest, BackLeadsToTheHavenAtOnceWithTheRegionsAmbience) {
    struct Case {
        RegionType::Type region;
        const char* ambience;  // null: none
    };
    const Case cases[] = {
        {RegionType::Fraust, "event:/FX_Ambiances/FX_AmbiancesFraust"},
        {RegionType::Kabuzan, "event:/FX_Ambiances/FX_AmbiancesKabuzan"},
        {RegionType::Dekku, "event:/FX_Ambiances/FX_AmbiancesDekku"},
        {RegionType::Fogs, "event:/FX_Ambiances/FX_AmbiancesTheFogs"},
        {RegionType::Endwilde, "event:/FX_Ambiances/FX_AmbiancesTheEndwilde"},
        {RegionType::TheLongFlame, "event:/FX_Ambiances/FX_AmbiancesTheLongFlame"},
        {RegionType::TheLongFlameWestCorridor, "event:/FX_Ambiances/FX_AmbiancesTheLongFlame"},
        {RegionType::TheLongFlameEastCorridor, "event:/FX_Ambiances/FX_AmbiancesTheLongFlame"},
        {RegionType::Cascaides, nullptr},
        {RegionType::Everflect, nullptr},
        {RegionType::Kuu, nullptr},
        {RegionType::NongShah, nullptr},
        {RegionType::TheGreatSea, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.region));
        const int event = HavenRoom::ambienceFor(c.region);
        if (c.ambience) {
            ASSERT_NE(event, int(AudioManager::EVENT_COUNT));
            EXPECT_STREQ(AudioManager::eventPath(AudioManager::Event(event)), c.ambience);
        } else {
            EXPECT_EQ(event, int(AudioManager::EVENT_COUNT));
        }
    }
    // The new game is in Fraust.
    ASSERT_EQ(hub->getWorldMap()->getCurrentRegion(), RegionType::Fraust);
    {
        const Case& c = cases[0];
        MeditationScreen* room = showMeditation();
        journal().clear();
        room->onBackBtnTapped();
        stepFrames(1);
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        bool haven = false;
        for (eng::Node* child : running->getChildren()) haven = haven || dynamic_cast<HavenScreen*>(child);
        EXPECT_TRUE(haven) << "no fade: the haven is the running scene a frame later";
        EXPECT_EQ(journal().count("start event:/FX_UI/FX_Button"), 1u);
        EXPECT_EQ(journal().count(std::string("start ") + c.ambience), 1u);
    }
}

}  // namespace
}  // namespace gftest
