// The loading screen: the welcome table, the three modes through to the game's next scene, the
// tap rule, and the tips drawing from their own generator so a region comes out the same.
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/notify/NotificationCenter.h"
#include "frame/util/GameRandom.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "game/player/Player.h"
#include "puzzle/kinds/TutorialPuzzle.h"
#include "world/RegionFromTables.h"
#include "world/WorldMap.h"
#include "screens/HavenScreen.h"
#include "FrontEndTestSupport.h"

namespace gftest {
namespace {

// The tests follow the loading screen from one of its three entry points (new game, saved game,
// region switch) through its welcome to the scene a tap leads to. The slot and the new-game flag
// are set before the scene is made, the screen is run until it waits for a tap, and then the hub,
// the story director and the running scene are inspected. The last test generates a region outside
// the screen's own flow, to show that drawing tips leaves the world's random numbers alone.
class LoadingScreenTest : public FrontEndTest {
protected:
    static StoryDirector* director() { return dynamic_cast<StoryDirector*>(StoryDirectorInterface::_instance); }
    // The board of the hub's current puzzle when it is a tutorial puzzle, else 0.
    static int tutorialBoardOf(GameManager* hub) {
        // A null hub, no current puzzle and a puzzle of another kind all end as a null pointer
        // here, and so as 0.
        auto* tutorial = hub ? dynamic_cast<TutorialPuzzle*>(hub->getCurrentPuzzle()) : nullptr;
        return tutorial ? int(tutorial->getAuthoredPuzzleType()) : 0;
    }
    // Runs the screen to its welcome, then taps.
    LoadingScreen* runToWelcome(eng::Scene* scene) {
        show(scene);
        LoadingScreen* screen = shown<LoadingScreen>();
        // The screen stays up until it is tapped, so the pointer taken before these 4.5 s can
        // still be used after them.
        stepSeconds(4.5f);
        return screen;
    }
    // The touch begins at one point and ends at the other, so equal points make a plain tap and
    // distant ones a drag. If the screen does not claim the beginning, no end is sent.
    static void tap(LoadingScreen* screen, eng::Vec2 from, eng::Vec2 to) {
        eng::Touch t(0, from);
        if (!screen->handleTouchBegan(&t, nullptr)) return;
        t.moveTo(to);
        screen->handleTouchEnded(&t, nullptr);
    }
};

TEST_F(LoadingScreenTest, TheWelcomeTableNamesEachRegionsSplash) {
    // The splash is not unique to a region: Kuu, Fogs, TheGreatSea and NONE share one, and so do
    // the two parts of TheLongFlame.
    const std::pair<RegionType::Type, const char*> cases[] = {
        {RegionType::Fraust, "FraustWelcome"},   {RegionType::Kabuzan, "KabuzanWelcome"},
        {RegionType::Dekku, "NaajxemWelcome"},   {RegionType::Kuu, "FogsSplash"},
        {RegionType::Cascaides, "CaskaidsSplash"}, {RegionType::Everflect, "EverflectSplash"},
        {RegionType::NongShah, "FortNembo"},     {RegionType::Fogs, "FogsSplash"},
        {RegionType::Endwilde, "EndwildeSplash"}, {RegionType::TheGreatSea, "FogsSplash"},
        {RegionType::TheLongFlame, "LongFlameSplash"}, {RegionType::TheLongFlameEastCorridor, "LongFlameSplash"},
        {RegionType::NONE, "FogsSplash"}};
    for (const auto& [type, splash] : cases) EXPECT_STREQ(LoadingScreen::splashLayoutFor(type), splash) << type;
    // A new game's region follows from its element alone. The tests below start blue games and so
    // expect Fraust.
    EXPECT_EQ(LoadingScreen::startingRegionFor(Element::blue()), RegionType::Fraust);
    EXPECT_EQ(LoadingScreen::startingRegionFor(Element::red()), RegionType::Kabuzan);
    EXPECT_EQ(LoadingScreen::startingRegionFor(Element::yellow()), RegionType::Dekku);
    EXPECT_EQ(LoadingScreen::proTipNames().size(), size_t(LoadingScreen::PRO_TIP_COUNT));
}

TEST_F(LoadingScreenTest, ANewGameIsBuiltWelcomedInItsRegionAndHandedToTheTutorialAfterATap) {
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = 0;
    LoadingScreen* screen = runToWelcome(LoadingScreen::sceneAndStartNewGame("Mira", Element::blue(), 0));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(GameManager::_instance, nullptr);
    EXPECT_EQ(LoadingScreen::_manager, GameManager::_instance);
    EXPECT_EQ(GameManager::_instance->getPlayer()->getName(), "Mira");
    // The last argument of sceneAndStartNewGame was 0, which makes the player female.
    EXPECT_FALSE(GameManager::_instance->getPlayer()->getIsMale());
    EXPECT_EQ(screen->getChosenRegionNameLabel(), screen->_fraustNameLbl);
    EXPECT_TRUE(screen->_fraustNameLbl->isVisible());
    EXPECT_FALSE(screen->_kuuNameLbl->isVisible());
    EXPECT_FALSE(screen->_regionSplash->getChildren().empty());
    ASSERT_TRUE(screen->isWaitingForTap());
    // This moves 30 points, 900 when squared, which is too far for a tap, so the screen goes on
    // waiting. The next one moves 10 and 5, and 100 + 25 = 125 is within the limit.
    tap(screen, eng::Vec2(100, 100), eng::Vec2(130, 100));  // a drag does nothing
    EXPECT_TRUE(screen->isWaitingForTap());
    tap(screen, eng::Vec2(100, 100), eng::Vec2(110, 105));  // 125 points squared: still a tap
    EXPECT_FALSE(screen->isWaitingForTap());
    stepSeconds(1.0f);
    // The first tutorial board is launched, and the tutorial's event plays its opening talk first.
    EXPECT_EQ(tutorialBoardOf(GameManager::_instance), AuthoredPuzzle::BLUE_TUTORIAL_1);
    // The tutorial has six boards, and launching the first takes it off the stack, which leaves
    // five.
    EXPECT_EQ(StateManager::_instance->tutorialStack.size(), 5u);
    EXPECT_EQ(director()->inProgressEvents, std::vector<StoryEvent::Name>{StoryEvent::TUTORIAL});
    EXPECT_EQ(director()->getStoryEvent(StoryEvent::TUTORIAL)->queuedConversation, 0);
    EXPECT_NE(shown<StandInStoryScreen>(), nullptr);
    // The puzzle scene comes only once the story screens are passed. The helper gives up after ten
    // rounds, so a story screen that never ends shows up as a failure in the next check.
    passStoryScreens();
    EXPECT_NE(shown<PuzzleScreen>(), nullptr);
    // The three scenes reach the game through static pointers of their own, and each has to hold
    // the hub this screen built.
    EXPECT_EQ(PuzzleScreen::_manager, GameManager::_instance);
    EXPECT_EQ(MapScreen::_manager, GameManager::_instance);
    EXPECT_EQ(HavenScreen::_manager, GameManager::_instance) << "a haven entered from the map shows this game";
    EXPECT_TRUE(director()->getStoryEvent(StoryEvent::TUTORIAL)->inProgress) << "it completes on the map";
}

TEST_F(LoadingScreenTest, ANewGameBuiltToSkipTheIntroGoesToTheTutorialWithoutItsEvent) {
    FrontEndSwitches::SKIP_INTRO = true;
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = 0;
    LoadingScreen* screen = runToWelcome(LoadingScreen::sceneAndStartNewGame("Mira", Element::blue(), 1));
    tap(screen, eng::Vec2(100, 100), eng::Vec2(100, 100));
    stepSeconds(1.0f);
    // The switch is static and the fixture does not reset it, so it is put back once the tap has
    // been carried through.
    FrontEndSwitches::SKIP_INTRO = false;
    EXPECT_EQ(tutorialBoardOf(GameManager::_instance), AuthoredPuzzle::BLUE_TUTORIAL_1);
    EXPECT_TRUE(director()->inProgressEvents.empty());
    EXPECT_NE(shown<PuzzleScreen>(), nullptr);
}

// A game saved between tutorial boards starts the tutorial again at its next board, with the
// tutorial's event (even in a build that skips the intro; a loaded game has no opening talk).
TEST_F(LoadingScreenTest, AGameSavedInTheMiddleOfTheTutorialRestartsItsNextBoardWithTheTutorialEvent) {
    // Two of the six boards are taken off the stack before saving, and with fewer than six played
    // the game stays in its tutorial.
    saveGame(1, "Ada", true, 2);
    GameSaves::slotLoaded = 1;
    FrontEndSwitches::SKIP_INTRO = true;
    LoadingScreen* screen = runToWelcome(LoadingScreen::sceneAndLoadSavedGame(1));
    ASSERT_TRUE(StateManager::_instance->inTutorial);
    tap(screen, eng::Vec2(100, 100), eng::Vec2(100, 100));
    stepSeconds(1.0f);
    FrontEndSwitches::SKIP_INTRO = false;
    EXPECT_EQ(tutorialBoardOf(GameManager::_instance), AuthoredPuzzle::BLUE_TUTORIAL_3);
    // Two boards were played before the save and the third has just been launched, so 6 - 2 - 1 =
    // 3 remain.
    EXPECT_EQ(StateManager::_instance->tutorialStack.size(), 3u);
    EXPECT_EQ(director()->inProgressEvents, std::vector<StoryEvent::Name>{StoryEvent::TUTORIAL});
    // No conversation is queued, where a new game has its opening talk queued as 0.
    EXPECT_EQ(director()->getStoryEvent(StoryEvent::TUTORIAL)->queuedConversation, -1);
    EXPECT_NE(shown<PuzzleScreen>(), nullptr);
}

TEST_F(LoadingScreenTest, AGameLoadedAfterItsTutorialGoesToTheMap) {
    // By default saveGame plays all six boards and clears inTutorial, so there is no board to
    // restart and the tap leads to the map.
    saveGame(1, "Ada");
    GameSaves::slotLoaded = 1;
    LoadingScreen* screen = runToWelcome(LoadingScreen::sceneAndLoadSavedGame(1));
    tap(screen, eng::Vec2(100, 100), eng::Vec2(100, 100));
    stepSeconds(2.5f);
    EXPECT_EQ(GameManager::_instance->getCurrentPuzzle(), nullptr);
    EXPECT_TRUE(director()->inProgressEvents.empty());
    EXPECT_NE(shown<MapScreen>(), nullptr);
}

TEST_F(LoadingScreenTest, TapsBeforeTheWelcomeAreIgnored) {
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = 0;
    show(LoadingScreen::sceneAndStartNewGame("Mira", Element::blue(), 1));
    LoadingScreen* screen = shown<LoadingScreen>();
    // Two seconds is well short of the 4.5 that runToWelcome allows. The tap does not move, so
    // only its timing can make the screen ignore it.
    stepSeconds(2);
    tap(screen, eng::Vec2(100, 100), eng::Vec2(100, 100));
    stepSeconds(3);
    // Five seconds in, the screen is still up and waiting, so the early tap was not stored and
    // applied once the welcome came.
    EXPECT_EQ(shown<LoadingScreen>(), screen);
    EXPECT_TRUE(screen->isWaitingForTap());
}

TEST_F(LoadingScreenTest, ALoadedGameComesBackInItsSavedRegion) {
    saveGame(2, "Ada");
    // saveGame leaves slotLoaded at NO_SLOT, so the slot has to be chosen again before the game is
    // loaded.
    GameSaves::slotLoaded = 2;
    LoadingScreen* screen = runToWelcome(LoadingScreen::sceneAndLoadSavedGame(2));
    ASSERT_NE(GameManager::_instance, nullptr);
    EXPECT_EQ(GameManager::_instance->getPlayer()->getName(), "Ada");
    EXPECT_EQ(LoadingScreen::_regionType, RegionType::Fraust);
    EXPECT_EQ(screen->getChosenRegionNameLabel(), screen->_fraustNameLbl);
}

TEST_F(LoadingScreenTest, ARegionSwitchEntersTheTargetRegionAndEndsOnItsMap) {
    GameSaves::isNewGame = true;
    GameSaves::slotLoaded = 0;
    const Element blue = Element::blue();
    auto* hub = new GameManager("Ada", &blue, true);
    const ZelbarGridPosition from = hub->getWorldMap()->getCurrentRegionIndex();
    hub->crossRegionBorder(ZelbarEnums::RIGHT);
    const ZelbarGridPosition target = hub->getTargetRegionKey();
    // If the crossing had left the target at the current region, the checks after the switch would
    // pass without any move.
    ASSERT_NE(target, from);
    // The target's type is noted before the loading screen runs, so the region it shows is
    // compared with a value taken independently of it.
    const RegionType::Type kind = hub->getWorldMap()->getRegionTypeByKey(target);
    LoadingScreen* screen = runToWelcome(LoadingScreen::sceneAndSwitchBetweenRegions(hub));
    EXPECT_EQ(LoadingScreen::_mode, LoadingScreen::SWITCH_REGION);
    EXPECT_EQ(LoadingScreen::_regionType, kind);
    EXPECT_EQ(hub->getWorldMap()->getCurrentRegionIndex(), target);
    tap(screen, eng::Vec2(10, 10), eng::Vec2(10, 10));
    stepSeconds(2.5f);
    EXPECT_NE(shown<MapScreen>(), nullptr);
}

// --- the tips and the world's generator ---

// The region's state text (as a checksum) and the game generator's next draw after it.
std::pair<unsigned long long, long> kuuGeneratedWhile(const std::function<void()>& onRefresh) {
    // The listener lives on the stack and is called by the notification centre while the region is
    // being generated, which lets the caller's function run in the middle of that work.
    struct Listener : eng::Ref {
        std::function<void()> refresh;
        void onPost(eng::Ref*) { refresh(); }
    } listener;
    listener.refresh = onRefresh;
    eng::NotificationCenter::getInstance()->addObserver(&listener, GF_OBSERVER(Listener::onPost),
                                                        Notifications::UPDATE_LOADING_SCREEN);
    // A clock that moves 10 s at every read makes the generation refresh the screen every row.
    int64_t milliseconds = 0;
    ZelbarTime::setClockSource([&milliseconds] { return milliseconds += 10000; });
    // Both generators are seeded alike on every call. Without that, two runs could differ for
    // reasons that have nothing to do with the callback.
    GameRandom::srand48(77);
    ZelbarUtilities::setSafeRandomSeed(77);
    RegionFromTables region(RegionType::Kuu, ZelbarGridPosition(1, 2));
    region.generateRegion("");
    // The clock source refers to a local variable and the observer is a local object, so both are
    // taken back before the function returns and leaves them dangling.
    ZelbarTime::setClockSource({});
    eng::NotificationCenter::getInstance()->removeAllObservers(&listener);
    const std::string text = region.regionStateToString();
    unsigned long long sum = 1469598103934665603ull;
    // Each byte is mixed in by an exclusive or and a multiplication, so the order of the
    // characters counts as well as their values. The sum is unsigned, so overflow simply wraps.
    for (unsigned char ch : text) sum = (sum ^ ch) * 1099511628211ull;
    // The next draw shows where the generator stands after the work, so extra draws or a reseeding
    // can be noticed even when the region's text is the same.
    return {sum, GameRandom::lrand48()};
}

TEST_F(LoadingScreenTest, TheSameRegionComesOutTheSameWithOrWithoutTipsBetween) {
    // The baseline is taken before the loading screen is made, with a callback that does nothing.
    const auto alone = kuuGeneratedWhile([] {});
    GameSaves::isNewGame = true;
    show(LoadingScreen::sceneAndStartNewGame("Mira", Element::blue(), 1));
    LoadingScreen* screen = shown<LoadingScreen>();
    ASSERT_NE(screen, nullptr);
    std::set<std::string> tipsShown;
    const auto withTips = kuuGeneratedWhile([&] {
        // The handler is called directly at each refresh, so any tip it draws falls between the
        // region's own draws.
        screen->onUpdateLoadingScreen(nullptr);
        tipsShown.insert(screen->getProTipName());
    });
    // This proves that the callback ran; otherwise the two equalities below would hold without
    // testing anything.
    EXPECT_FALSE(tipsShown.empty());
    EXPECT_EQ(withTips.first, alone.first) << "the region";
    EXPECT_EQ(withTips.second, alone.second) << "the game's generator after it";
    // The check can fail: tips reseeding the game's generator leave it elsewhere.
    const auto withSharedDraws = kuuGeneratedWhile([] {
        GameRandom::srand48(12345);
        ZelbarUtilities::randBetween(0, 27);
    });
    // Only the generator's next draw is compared here; nothing is claimed about the region's own
    // text in this run.
    EXPECT_NE(withSharedDraws.second, alone.second);
}

}  // namespace
}  // namespace gftest
