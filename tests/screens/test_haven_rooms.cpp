// The haven's meditation room and library: opening (stats, music, the hub's update), a
// purchase asked and answered ("Confirm Ok" buys, "Confirm Back" cancels, nothing else lets a
// second request in), the question's two forms, the way back to the haven with the region's
// ambience; the library's shelf (the haven's offer, only icons wholly on it shown), its pan
// within range, taps that pick an ability, and its emptying on closing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/values/Notifications.h"
#include "game/Haven.h"
#include "game/abilities/AbilityKinds.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/Player.h"
#include "platform/sound/SoundJournal.h"
#include "screens/HavenScreen.h"
#include "screens/LibraryScreen.h"
#include "screens/MeditationScreen.h"
#include "world/MapScreenTestSupport.h"

namespace gftest {
namespace {

// Fixture for the haven's rooms, built on the shared map fixture that supplies hub, player and the
// stepping of frames. A test opens a room through show(), acts on it by calling its handlers or by
// posting a confirm notification, then reads back the player's values, the room's texts and the
// sound journal. The library's fixture further down inherits all of it.
class HavenRoomsTest : public MapScreenTest {
protected:
    void SetUp() override {
        MapScreenTest::SetUp();
        // No test here calls HavenScreen::scene(hub), yet the back button's test expects a
        // HavenScreen to run. The registration and the static manager are therefore put in place
        // up front, after the base SetUp, since hub is read here.
        HavenScreen::registerScene();
        HavenScreen::_manager = hub;
    }
    void TearDown() override {
        // The manager is static and would carry this test's hub into the next one, so it is
        // cleared before the base fixture takes its things down.
        HavenScreen::_manager = nullptr;
        MapScreenTest::TearDown();
    }
    // Puts the scene on the director and returns the first direct child of type Room, or null when
    // there is none, which callers can assert on. Both rooms are opened this way.
    template <class Room>
    Room* show(eng::Scene* scene) {
        eng::Director* director = eng::Director::getInstance();
        // The first scene of a test has to be run; a later one replaces it. Tests that open a room
        // twice rely on the second branch, because it also closes the room before.
        if (director->getRunningScene()) director->replaceScene(scene);
        else director->runWithScene(scene);
        // One frame is stepped before the search, so that the change of scene has happened when
        // the caller gets its room.
        stepFrames(1);
        for (eng::Node* child : scene->getChildren())
            if (auto* room = dynamic_cast<Room*>(child)) return room;
        return nullptr;
    }
    MeditationScreen* showMeditation() { return show<MeditationScreen>(MeditationScreen::scene(hub)); }
    Player* player() { return hub->getPlayer(); }
    // A reference to the live journal, not a copy: clearing it before an action makes the later
    // counts cover only what follows that action.
    snd::Journal& journal() { return AudioStatic::manager()->studioSystem()->journal(); }
    // The answer is broadcast by name with no object attached, so it is addressed to no particular
    // room. Whether a room reacts depends on its having a request open, which is what the tests
    // probe.
    static void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
};

TEST_F(HavenRoomsTest, TheMeditationRoomShowsTheStatsToTheUnderscore) {
    // Granted before the room opens, so the first text of the label must already show them.
    player()->grantAttributePoints(3);
    // Cleared before opening, because the music under test starts with the opening itself.
    journal().clear();
    MeditationScreen* room = showMeditation();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->_statsText, nullptr);
    // The whole text is compared, so the order of the three stats and the newline after the last
    // one count too.
    EXPECT_EQ(room->_statsText->getString(), "Attribute Points: 3\nEndurance: " +
                                                 std::to_string(player()->getEndurance()) + "\nKnowledge: " +
                                                 std::to_string(player()->getKnowledge()) + "\n");
    EXPECT_TRUE(room->isAllowingRequests());
    EXPECT_TRUE(journal().contains("start event:/MX/MX_Underscore"));
}

// Each row takes one request through its whole life: asked, a second one turned away, answered,
// and deaf to a later answer. The request is a pointer to a member function, so the same steps
// serve both goods.
TEST_F(HavenRoomsTest, AMeditationRequestWaitsForItsAnswer) {
    struct Case {
        const char* name;
        void (MeditationScreen::*ask)(eng::Ref*);
        const char* answer;
        // Changes against the values read before the request, not totals, because purchases in
        // earlier rows stay with the player.
        int knowledgeGained, enduranceGained, pointsSpent;
    };
    // The prices in the table, 1 point for knowledge and 2 for endurance, are stated for these
    // starting values.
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
        // Points are granted before the room is opened for the row, so a bought row can pay and a
        // cancelled one is cancelled by the answer, not by a lack of points.
        player()->grantAttributePoints(5);
        MeditationScreen* room = showMeditation();
        // Read anew in each row: after the first one, for instance, knowledge stands at 3 and no
        // longer at the 2 set above.
        const int knowledge = player()->getKnowledge(), endurance = player()->getEndurance();
        const int points = player()->getAttributePoints();
        // Cleared after the room has opened, so the count below holds the sounds from the request
        // to its answer and not those of the opening.
        journal().clear();
        (room->*c.ask)(nullptr);
        EXPECT_FALSE(room->isAllowingRequests());
        // A second tap, of either button, asks nothing while the first waits.
        const std::string question = room->getQuestion();
        // Both buttons are tried, so whichever one asked, the other is tapped too. Had that tap
        // been accepted, the question would now name the other goods.
        room->buyEndurance();
        room->buyKnowledge();
        EXPECT_EQ(room->getQuestion(), question);
        EXPECT_EQ(player()->getAttributePoints(), points) << "nothing is bought before the answer";
        // No frame is stepped between this post and the checks, so the room has to handle the
        // answer within the call.
        post(c.answer);
        EXPECT_TRUE(room->isAllowingRequests());
        EXPECT_EQ(player()->getKnowledge(), knowledge + c.knowledgeGained);
        EXPECT_EQ(player()->getEndurance(), endurance + c.enduranceGained);
        EXPECT_EQ(player()->getAttributePoints(), points - c.pointsSpent);
        // The points spent double as the mark of a bought row: 1 or 2 asks for one sound, 0 for
        // none.
        EXPECT_EQ(journal().count("start event:/FX_Market/FX_GainStats"), c.pointsSpent ? 1u : 0u);
        // The label must have been rewritten by the answer itself. In the first row it goes from 5
        // points to 4.
        EXPECT_NE(room->_statsText->getString().find("Attribute Points: " + std::to_string(points - c.pointsSpent)),
                  std::string::npos);
        // Answered: a later answer does nothing.
        post(Notifications::CONFIRM_OK);
        // In the first row the balance stays at 4. A request still open after its answer would be
        // bought a second time and leave less.
        EXPECT_EQ(player()->getAttributePoints(), points - c.pointsSpent);
    }
}

// Two rows can pay and two fall one or more points short, so both wordings are checked for both
// goods. The texts are compared whole, with the price and the name of the goods in them.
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
        // Spends the difference, which brings the balance to exactly the row's points whatever the
        // last row left. Before the fourth row it is 0, so the amount is 0 - 1 = -1, and spending
        // a negative amount raises the balance to 1.
        player()->spendAttributePoints(player()->getAttributePoints() - c.points);
        MeditationScreen* room = showMeditation();
        (room->*c.ask)(nullptr);
        EXPECT_EQ(room->getQuestion(), c.question);
        // Ok is posted after a refusal as well. With 1 point against a price of 2 the balance must
        // stay at 1, where a purchase would have changed it.
        post(Notifications::CONFIRM_OK);
        EXPECT_EQ(player()->getAttributePoints(), c.pointsAfterOk);
        // A purchase raises a stat, and the next row's price is stated for 2 and 4, so both are
        // put back.
        player()->setKnowledge(2);
        player()->setEndurance(4);
    }
}

TEST_F(HavenRoomsTest, ARequestLeftOpenBlocksTheRoomUntilItCloses) {
    player()->grantAttributePoints(5);
    MeditationScreen* room = showMeditation();
    room->buyKnowledge();
    // Time passes without an answer, which shows that the room is held by the open request and not
    // by a short delay after the tap.
    stepFrames(30);
    room->buyEndurance();
    // The endurance tap above would have put its own text here, so the knowledge question still
    // standing means it was turned away.
    EXPECT_EQ(room->getQuestion(), "Buy 1 knowledge for 1 Attribute Points?");
    // Closed: the old room hears no answer, and the next one starts free.
    showMeditation();
    // One more frame on top of the one in show(), so the replaced room is well gone before the
    // answer is posted.
    stepFrames(1);
    post(Notifications::CONFIRM_OK);
    // If the old room still listened, its open request would cost 1 point and leave 4.
    EXPECT_EQ(player()->getAttributePoints(), 5);
}

// The mapping from region to ambience is checked for all rows without opening a screen. Then one
// real trip back is made for the region the game starts in, to show that the mapping is put to
// use.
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
        // The function gives an event number as an int, with EVENT_COUNT meaning that the region
        // has no ambience. A caller has to test for that before it uses the number as an event.
        const int event = HavenRoom::ambienceFor(c.region);
        if (c.ambience) {
            // An assertion rather than an expectation, since the next line turns the number into a
            // path and EVENT_COUNT is not an event with one.
            ASSERT_NE(event, int(AudioManager::EVENT_COUNT));
            EXPECT_STREQ(AudioManager::eventPath(AudioManager::Event(event)), c.ambience);
        } else {
            EXPECT_EQ(event, int(AudioManager::EVENT_COUNT));
        }
    }
    // The new game is in Fraust.
    ASSERT_EQ(hub->getWorldMap()->getCurrentRegion(), RegionType::Fraust);
    {
        // Taken by position: the Fraust row has to stay first in the table.
        const Case& c = cases[0];
        MeditationScreen* room = showMeditation();
        // Cleared after opening, so the counts below cover the tap and the haven's entry only.
        journal().clear();
        room->onBackBtnTapped();
        stepFrames(1);
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        bool haven = false;
        // The flag comes first in the or, so once a haven screen is found the remaining children
        // are not cast any more.
        for (eng::Node* child : running->getChildren()) haven = haven || dynamic_cast<HavenScreen*>(child);
        EXPECT_TRUE(haven) << "no fade: the haven is the running scene a frame later";
        EXPECT_EQ(journal().count("start event:/FX_UI/FX_Button"), 1u);
        // Exactly one start is wanted. Two would let the same ambience sound twice at once.
        EXPECT_EQ(journal().count(std::string("start ") + c.ambience), 1u);
    }
}


// --- the library ---

class LibraryTest : public HavenRoomsTest {
protected:
    // Every kind in the player's set, each offered (as its words would allow once the game got
    // that far), at Cazmir Outpost, whose spire lists ten of them.
    void stockTheSet() {
        // Called before showLibrary() in the tests that need a stock, so the room opens with the
        // abilities and the haven already in place.
        PlayerAbilities* abilities = player()->getAbilities();
        for (int type = 0; type < Ability::TYPE_COUNT; ++type) {
            Ability* ability = AbilityKinds::make(Ability::TYPE(type), false);
            ability->makeAvailableForPurchase();
            abilities->addAbility(ability);
        }
        hub->getHaven()->setType(WorldTile::CAZMIR_OUTPOST);
    }
    LibraryScreen* showLibrary() { return show<LibraryScreen>(LibraryScreen::scene(hub)); }
    // The offered icons on the shelf, in the display's order.
    static std::vector<Ability*> onShelf(LibraryScreen* room, PlayerAbilities* abilities) {
        // Membership is told by the icon's parent, not by its visibility. An icon scrolled off the
        // shelf is therefore still listed, while one that was bought has left the shelf's content
        // and is not.
        std::vector<Ability*> shown;
        for (Ability* ability : abilities->getAbilitySet())
            if (ability->getNode()->getParent() == room->getShelfContent()) shown.push_back(ability);
        return shown;
    }
    static eng::Vec2 worldCentre(eng::Node* node) {
        // The bounding box is given in the parent's coordinates, so it is the parent that converts
        // it, and the node must have one. The result holds only until the shelf moves, so the
        // tests ask for an icon's centre just before they tap it.
        const eng::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(eng::Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(LibraryTest, WithTheEmptySetOfAGameTheShelfIsEmptyAndATapPicksNothing) {
    LibraryScreen* room = showLibrary();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->_abilitiesShelf, nullptr);
    ASSERT_NE(room->getShelfContent(), nullptr);
    EXPECT_EQ(room->getShelfContent()->getParent(), room->_abilitiesShelf);
    EXPECT_EQ(room->getShelfContent()->getChildrenCount(), 0u);
    // One point on the shelf and two fixed ones elsewhere. With no icons, none of them may select
    // anything or open a request.
    for (const eng::Vec2& point : {worldCentre(room->_abilitiesShelf), eng::Vec2(10, 10), eng::Vec2(300, 160)}) {
        room->onTap(point);
        EXPECT_EQ(room->getSelectedAbility(), nullptr);
        EXPECT_EQ(room->getSelectedIndex(), LibraryScreen::NO_SELECTION);
        EXPECT_TRUE(room->isAllowingRequests());
    }
    // At four tenths this pan would move the shelf by -40, but with nothing on it there is no
    // range to move in, so the offset stays 0.
    room->onPan(worldCentre(room->_abilitiesShelf), -100);
    EXPECT_FLOAT_EQ(room->getScrollOffset(), 0);
}

TEST_F(LibraryTest, TheShelfShowsTheHavensOfferAndOnlyIconsWhollyOnIt) {
    stockTheSet();
    LibraryScreen* room = showLibrary();
    const std::vector<Ability*> shown = onShelf(room, player()->getAbilities());
    // An assertion, because the checks below take the first and the last element and an empty list
    // has neither.
    ASSERT_EQ(shown.size(), 10u) << "Cazmir Outpost's list";
    const float shelfWidth = room->_abilitiesShelf->getContentSize().width;
    // The premise of the test: if the icons all fitted, none would be hidden and the check on the
    // last one would mean nothing.
    ASSERT_GT(room->getShelfContent()->getContentSize().width, shelfWidth) << "more than the shelf holds";
    // Icon boxes are in the content's coordinates, and adding the content's x gives their place on
    // the shelf.
    const float shift = room->getShelfContent()->getPositionX();
    for (Ability* ability : shown) {
        const eng::Rect box = ability->getNode()->getBoundingBox();
        // Both edges must lie on the shelf, touching included. With a shift of -20, say, a box
        // from 10 to 50 lies at -10 to 30 and has to be hidden, although most of it would be on
        // the shelf.
        EXPECT_EQ(ability->getNode()->isVisible(), box.getMinX() + shift >= 0 && box.getMaxX() + shift <= shelfWidth)
            << ability->getName();
    }
    // The content starts where its first icon's left edge meets the shelf's.
    EXPECT_FLOAT_EQ(shown.front()->getNode()->getBoundingBox().getMinX() + shift, 0);
    EXPECT_TRUE(shown.front()->getNode()->isVisible());
    EXPECT_FALSE(shown.back()->getNode()->isVisible());
}

TEST_F(LibraryTest, APanOnTheShelfMovesItByFourTenthsWithinItsRange) {
    stockTheSet();
    LibraryScreen* room = showLibrary();
    // The shelf stands still while its content moves, so this one point serves all the pans below.
    const eng::Vec2 shelfPoint = worldCentre(room->_abilitiesShelf);
    // The furthest offset to the left, a negative number. A content 500 wide on a shelf 300 wide
    // would give -200, where the content's end meets the shelf's.
    const float lowest = -(room->getShelfContent()->getContentSize().width - room->_abilitiesShelf->getContentSize().width);
    // The scroll offset counts from this position, which need not be 0, so the two are compared
    // separately below.
    const float start = room->getShelfContent()->getPositionX();
    room->onPan(shelfPoint, 50);  // right of the start: past 0
    EXPECT_FLOAT_EQ(room->getScrollOffset(), 0);
    // 50 points at four tenths are 20, hence the offset of -20.
    room->onPan(shelfPoint, -50);
    EXPECT_FLOAT_EQ(room->getScrollOffset(), -20);
    EXPECT_FLOAT_EQ(room->getShelfContent()->getPositionX(), start - 20);
    room->onPan(eng::Vec2(10, 300), -50);  // a pan that starts off the shelf
    EXPECT_FLOAT_EQ(room->getScrollOffset(), -20);
    // The factor 2.5 undoes the four tenths. From -20 this pan would end 0.4 beyond the lowest
    // offset, and it is refused whole instead of being cut to fit. With a lowest of -200 it is a
    // pan of -451, which would reach -200.4.
    room->onPan(shelfPoint, 2.5f * (lowest + 20) - 1);  // one step past the end
    EXPECT_FLOAT_EQ(room->getScrollOffset(), -20);
    room->onPan(shelfPoint, 2.5f * (lowest + 20));
    // The same pan without the extra point lands on the end itself. A small tolerance is left for
    // the rounding of 2.5 times 0.4 in floats.
    EXPECT_NEAR(room->getScrollOffset(), lowest, 1e-3);
    // Panned to the end: the last icon is on the shelf, the first is not.
    const std::vector<Ability*> shown = onShelf(room, player()->getAbilities());
    EXPECT_TRUE(shown.back()->getNode()->isVisible());
    EXPECT_FALSE(shown.front()->getNode()->isVisible());
    // While a request waits, the shelf stays.
    room->onTap(worldCentre(shown.back()->getNode()));
    ASSERT_FALSE(room->isAllowingRequests());
    // This would move the shelf 8 points to the right, well within its range, so only the waiting
    // request can be what holds it.
    room->onPan(shelfPoint, 20);
    EXPECT_NEAR(room->getScrollOffset(), lowest, 1e-3);
}

TEST_F(LibraryTest, ATapAsksForTheAbilityAndConfirmOkBuysIt) {
    stockTheSet();
    // Two points pay for the first ability but leave too few for some other one in view, and the
    // second half of the test needs both.
    player()->grantAttributePoints(2);
    LibraryScreen* room = showLibrary();
    std::vector<Ability*> shown = onShelf(room, player()->getAbilities());
    Ability* first = shown.front();
    room->onTap(worldCentre(first->getNode()));
    EXPECT_EQ(room->getSelectedAbility(), first);
    EXPECT_EQ(room->getQuestion(), "Buy " + first->getName() + " for " + std::to_string(first->getCost()) +
                                       " Attribute Points?");
    // The tap lands on another ability, so an accepted one would show as a changed selection.
    room->onTap(worldCentre(shown[1]->getNode()));
    EXPECT_EQ(room->getSelectedAbility(), first) << "no second request while the first waits";
    post(Notifications::CONFIRM_OK);
    EXPECT_TRUE(first->isUnlocked());
    EXPECT_EQ(player()->getAttributePoints(), 2 - first->getCost());
    EXPECT_NE(room->_statsText->getString().find("Attribute Points: " + std::to_string(2 - first->getCost())),
              std::string::npos);
    // The list is read again because the purchase took an icon off the shelf. The old list would
    // still hold it.
    shown = onShelf(room, player()->getAbilities());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), first), 0) << "a bought ability leaves the shelf";
    EXPECT_TRUE(room->isAllowingRequests());
    // Too few points left for the dearest: the refusal, and Confirm Ok buys nothing.
    Ability* dear = nullptr;
    // Looks only among icons in view, since the next tap goes to the icon's centre on the screen.
    // When several cost too much, the last one found is used, whichever that is.
    for (Ability* ability : shown)
        if (ability->getNode()->isVisible() && ability->getCost() > player()->getAttributePoints()) dear = ability;
    ASSERT_NE(dear, nullptr);
    room->onTap(worldCentre(dear->getNode()));
    EXPECT_EQ(room->getQuestion(), "You don't have " + std::to_string(dear->getCost()) + " Attribute Points for " +
                                       dear->getName());
    post(Notifications::CONFIRM_BACK);
    EXPECT_FALSE(dear->isUnlocked());
    EXPECT_TRUE(room->isAllowingRequests());
}

TEST_F(LibraryTest, ClosingEmptiesTheShelfAndTheDisplay) {
    stockTheSet();
    LibraryScreen* room = showLibrary();
    // Leaves a request open on purpose, so that the closing has one to drop.
    room->onTap(worldCentre(onShelf(room, player()->getAbilities()).front()->getNode()));
    eng::Node* shelf = room->_abilitiesShelf;
    // Keeps the shelf alive after its scene is gone, so that its children can still be counted.
    // The release below gives this reference back.
    shelf->retain();
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    stepFrames(2);
    EXPECT_EQ(shelf->getChildrenCount(), 0u);
    // The display node belongs to the player's abilities and outlives the room. Anything left on
    // it would still be there at the next opening.
    EXPECT_EQ(player()->getAbilities()->getDisplayNode()->getChildrenCount(), 0u);
    shelf->release();
    // The request from the tap was never answered, and its room is closed, so this late Ok must
    // find nobody to buy for.
    post(Notifications::CONFIRM_OK);
    EXPECT_FALSE(player()->getAbilities()->getAbilitySet().front()->isUnlocked());
}

}  // namespace
}  // namespace gftest
