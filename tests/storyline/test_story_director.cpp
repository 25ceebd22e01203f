// The story director: triggers, pending and in-progress lists, the story screens between scene
// changes, completion along the dependencies, aborts and story puzzles.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/values/Element.h"
#include "frame/vocabulary/AuthoredPuzzle.h"
#include "game/save/GameSaves.h"
#include "hub/GameManager.h"
#include "puzzle/Puzzle.h"
#include "storyline/StandInStoryScreen.h"
#include "storyline/StoryEvents.h"
#include "storyline/StoryTestSupport.h"

namespace gftest {
namespace {

using Names = std::vector<StoryEvent::Name>;
using Shown = std::vector<std::string>;

// Trigger, queue, story screens, complete: a haven entry fires event 4, whose conversation and
// slideshow play before the haven; the return to the map completes it and activates event 5.
TEST_F(StoryDirectorTest, ATriggeredEventPlaysItsScreensThenCompletesOnTheWayToTheMap) {
    // The two counts are the conversations and slideshows the event owns, so index 0 is the only
    // valid one of each here.
    ScriptedEvent& event = add(StoryEvent::FRAUST_HAVEN_START_1, 1, 1);
    add(StoryEvent::FIRST_VILLAGE_ATTACK);
    event.triggers = true;
    event.activates = {StoryEvent::FIRST_VILLAGE_ATTACK};
    event.whenTriggered = [](ScriptedEvent& e) {
        e.queueSlideshow(0);
        e.queueConversation(0);
    };
    ASSERT_TRUE(director->activateStoryEvent(StoryEvent::FRAUST_HAVEN_START_1));

    // The check only puts the name on the pending list. The event starts inside the scene change,
    // which empties that list before the first screen opens.
    EXPECT_TRUE(director->checkStoryTriggers(StoryTrigger::ON_ENTER_HAVEN));
    EXPECT_EQ(director->pendingEvents, Names{StoryEvent::FRAUST_HAVEN_START_1});
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::HAVEN, 0.3f, false);
    EXPECT_TRUE(director->pendingEvents.empty());
    EXPECT_EQ(director->inProgressEvents, Names{StoryEvent::FRAUST_HAVEN_START_1});
    EXPECT_TRUE(event.inProgress);
    // The conversation goes first, whatever the order of queueing.
    EXPECT_EQ(screens.shown, Shown{"conversation 0 of 4"});
    EXPECT_TRUE(screens.poseVoices.back());

    screens.closeLastScreen();
    EXPECT_EQ(event.heard, Shown{"exit conversation 0"});
    // -1 is the empty slot. It has to be cleared by the time the scene change runs again, or the
    // same conversation would play a second time instead of giving way to the slideshow.
    EXPECT_EQ(event.queuedConversation, -1);
    EXPECT_EQ(screens.shown, (Shown{"conversation 0 of 4", "slideshow 0 of 4"}));

    screens.closeLastScreen();
    // A scene change is recorded by its scene number: 1 is the map, 2 the puzzle, 3 the haven. It
    // comes only once neither a conversation nor a slideshow is left in the queue.
    EXPECT_EQ(screens.shown, (Shown{"conversation 0 of 4", "slideshow 0 of 4", "scene 3"}));
    // A haven never completes an event.
    EXPECT_EQ(director->inProgressEvents, Names{StoryEvent::FRAUST_HAVEN_START_1});
    EXPECT_EQ(director->activeEvents, Names{StoryEvent::FRAUST_HAVEN_START_1});

    eng::LogCapture capture;
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, 0.3f, false);
    EXPECT_EQ(screens.shown.back(), "scene 1");
    EXPECT_FALSE(event.inProgress);
    EXPECT_TRUE(director->inProgressEvents.empty());
    // Event 4 leaves the active list as 5 enters it. Left there, it could fire again on the next
    // haven entry.
    EXPECT_EQ(director->activeEvents, Names{StoryEvent::FIRST_VILLAGE_ATTACK});
    EXPECT_TRUE(capture.contains("ACTIVE STORY EVENTS: 5"));
}

// A screen's end runs the scene change again; an exit hook may complete its own event.
TEST_F(StoryDirectorTest, AConversationsEndMayCompleteItsEventBeforeTheSceneAfterIt) {
    ScriptedEvent& event = add(StoryEvent::TALK_TO_BEASLEY, 1);
    event.whenTriggered = [](ScriptedEvent& e) { e.queueConversation(0); };
    // The destination below is a haven, which completes nothing, so an empty in-progress list at
    // the end can only be this hook's work.
    event.whenConversationExits = [](ScriptedEvent& e) { e.complete(false); };
    // Triggering by name goes past the active and pending lists: the event is in progress at once
    // and its hook runs here, so the conversation is already queued when the scene change begins.
    director->triggerStoryEvent(StoryEvent::TALK_TO_BEASLEY);
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::HAVEN, 0.3f, false);
    // The innkeeper's chatter plays without the pose voices.
    EXPECT_FALSE(screens.poseVoices.back());
    screens.closeLastScreen();
    EXPECT_EQ(screens.shown.back(), "scene 3");
    EXPECT_TRUE(director->inProgressEvents.empty()) << "its conversation's end completed it";
}

TEST_F(StoryDirectorTest, OnlyTheFirstActiveEventWhoseTestPassesBecomesPending) {
    ScriptedEvent& first = add(StoryEvent::EAST_ROAD);
    ScriptedEvent& second = add(StoryEvent::WEST_ROAD);
    director->activateStoryEvent(StoryEvent::EAST_ROAD);
    director->activateStoryEvent(StoryEvent::WEST_ROAD);
    // Both tests pass at the same time, so the order of activation alone decides which event is
    // taken. One check makes at most one event pending.
    first.triggers = second.triggers = true;
    EXPECT_TRUE(director->checkStoryTriggers(StoryTrigger::AT_MAP_LOCATION));
    EXPECT_EQ(director->pendingEvents, Names{StoryEvent::EAST_ROAD});
    director->triggerPendingStoryEvents();
    // A started event stays on the active list until it completes, so its test is turned off here
    // to leave WEST_ROAD as the first that passes.
    first.triggers = false;
    EXPECT_TRUE(director->checkStoryTriggers(StoryTrigger::AT_MAP_LOCATION));
    EXPECT_EQ(director->pendingEvents, Names{StoryEvent::WEST_ROAD});
    // WEST_ROAD was made pending but not started before this check. The false result therefore
    // speaks of what this check found, not of a name left over from the last one.
    second.triggers = false;
    EXPECT_FALSE(director->checkStoryTriggers(StoryTrigger::AT_MAP_LOCATION));
}

TEST_F(StoryDirectorTest, TheReturnToTheMapCompletesEventsLastFirst) {
    std::vector<int> completions;
    // Both events append their number to the same vector, which so records the order of
    // completion: triggered as 1 then 3, they finish as 3 then 1. Since completing takes a name
    // off the list, going from the back leaves the places still to visit unmoved.
    add(StoryEvent::TUTORIAL).completions = &completions;
    add(StoryEvent::TALK_TO_VILLAGERS).completions = &completions;
    director->triggerStoryEvent(StoryEvent::TUTORIAL);
    director->triggerStoryEvent(StoryEvent::TALK_TO_VILLAGERS);
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::PUZZLE, 0.3f, false);
    EXPECT_TRUE(completions.empty()) << "a puzzle never completes an event";
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, 0.3f, false);
    EXPECT_EQ(completions, (std::vector<int>{3, 1}));
    EXPECT_TRUE(director->inProgressEvents.empty());
}

// An event that aborts itself when it hears a trigger takes its name out of the list being
// walked; the event after it still hears the trigger.
TEST_F(StoryDirectorTest, AnEventAbortingItselfNeverMakesTheNextOneMissTheTrigger) {
    ScriptedEvent& first = add(StoryEvent::TREVASK_2);
    ScriptedEvent& second = add(StoryEvent::OSTREL_2);
    // With TREVASK_2 at place 0 and OSTREL_2 at place 1, the abort moves OSTREL_2 down to place 0.
    // A plain walk by index would go on to place 1, find the end and skip it.
    first.whenExitingHaven = [](ScriptedEvent& e) { e.abort(); };
    director->triggerStoryEvent(StoryEvent::TREVASK_2);
    director->triggerStoryEvent(StoryEvent::OSTREL_2);
    // A check also passes the trigger on to the events in progress. Nothing is active here, so
    // that part alone is at work and the result is of no interest.
    director->checkStoryTriggers(StoryTrigger::ON_EXIT_HAVEN);
    EXPECT_EQ(first.heard, Shown{"exit haven"});
    EXPECT_EQ(second.heard, Shown{"exit haven"});
    EXPECT_EQ(director->inProgressEvents, Names{StoryEvent::OSTREL_2});
    EXPECT_FALSE(first.inProgress);
}

// A loss on a generated board aborts the event (it stays active and can fire again); the same
// loss on an authored board, which is restarted, never reaches it.
TEST_F(StoryDirectorTest, OnlyADefeatOnAGeneratedBoardAbortsTheEventInProgress) {
    struct Case {
        AuthoredPuzzle::Type board;
        bool aborted;
    };
    for (const Case& c : {Case{AuthoredPuzzle::RANDOM, true}, Case{AuthoredPuzzle::FIRST_VILLAGE, false}}) {
        SCOPED_TRACE(int(c.board));
        auto* puzzle = new Puzzle();
        puzzle->createAuthoredPuzzle(c.board, 1);
        puzzle->getOutcome().result = PuzzleOutcome::DEFEATED;
        // The hub is not handed to the director: making it is enough for the check to find this
        // puzzle and its outcome. It has to live until the check is done, so it is released last.
        auto* hub = new GameManager(nullptr, nullptr, puzzle);
        ScriptedEvent& event = add(StoryEvent::FIRST_VILLAGE_ATTACK);
        // Set by hand because the name is still active on the second pass, where
        // activateStoryEvent would refuse it. Clearing the in-progress list keeps a failed first
        // case from spilling into the second.
        director->activeEvents = {StoryEvent::FIRST_VILLAGE_ATTACK};
        director->inProgressEvents.clear();
        director->triggerStoryEvent(StoryEvent::FIRST_VILLAGE_ATTACK);
        director->checkStoryTriggers(StoryTrigger::ON_PUZZLE_ENDED);
        EXPECT_EQ(event.heard, c.aborted ? Shown{"defeated"} : Shown{});
        EXPECT_EQ(director->inProgressEvents.empty(), c.aborted);
        EXPECT_EQ(director->activeEvents, Names{StoryEvent::FIRST_VILLAGE_ATTACK});
        hub->release();
    }
}

TEST_F(StoryDirectorTest, AnEventThatLaunchesItsPuzzleLeadsToThePuzzleSceneAfterItsScreens) {
    ScriptedEvent& event = add(StoryEvent::HANA_FIGHT, 1);
    event.triggers = true;
    event.whenTriggered = [](ScriptedEvent& e) {
        e.queueConversation(0);
        // Launching changes the destination. The call below asks for the map, but the puzzle scene
        // is shown, and that choice has to outlast the conversation that plays in between. A null
        // puzzle will do, as only the destination is tested.
        e.launchStoryPuzzle(nullptr);
    };
    director->activateStoryEvent(StoryEvent::HANA_FIGHT);
    director->checkStoryTriggers(StoryTrigger::AT_MAP_LOCATION);
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, 0.3f, false);
    screens.closeLastScreen();
    EXPECT_EQ(screens.shown, (Shown{"conversation 0 of 21", "scene 2"}));
    EXPECT_TRUE(event.inProgress) << "the puzzle scene is not the map: the event goes on";
}

TEST_F(StoryDirectorTest, AStoryPuzzleOfAnEventInProgressIsTheMapsNextPuzzle) {
    add(StoryEvent::CROSSROADS);
    ScriptedEvent& second = add(StoryEvent::SAVE_HANA);
    auto* puzzle = new Puzzle();
    second.storyPuzzle = puzzle;
    EXPECT_EQ(director->getCustomMapPuzzle(), nullptr) << "nothing in progress";
    director->triggerStoryEvent(StoryEvent::CROSSROADS);
    director->triggerStoryEvent(StoryEvent::SAVE_HANA);
    // CROSSROADS is first in progress and has no puzzle, so the lookup has to go past it to reach
    // the one SAVE_HANA holds.
    EXPECT_EQ(director->getCustomMapPuzzle(), puzzle);
    // Taken back before the release, so the event is not left pointing at a puzzle that is gone.
    second.storyPuzzle = nullptr;
    puzzle->release();
}

TEST_F(StoryDirectorTest, AnEventActivatedTwiceIsActiveOnceAndANewQuestIsAnnounced) {
    ScriptedEvent& event = add(StoryEvent::CROSSROADS);
    // Set before the activation, because that is when the quest marker is made and the new quest
    // announced.
    event.hasQuestLocation = true;
    EXPECT_TRUE(director->activateStoryEvent(StoryEvent::CROSSROADS));
    EXPECT_TRUE(director->newQuestAvailable);
    eng::LogCapture capture;
    EXPECT_FALSE(director->activateStoryEvent(StoryEvent::CROSSROADS));
    EXPECT_TRUE(capture.contains("Story event is already active!!!"));
    EXPECT_EQ(director->activeEvents, Names{StoryEvent::CROSSROADS});
    // Asserted, not just expected: the next line indexes the list, which is undefined when it is
    // empty.
    ASSERT_EQ(director->getActiveQuestLocations().size(), 1u);
    EXPECT_EQ(director->getActiveQuestLocations()[0]->tilePosition, ZelbarGridPosition(16, 29));
}

// A queue request for a screen the event does not have is logged and dropped: nothing plays.
TEST_F(StoryDirectorTest, AQueuedIndexPastTheListIsDroppedAndNeverPlayed) {
    struct Case {
        bool conversation;
        int index;
        const char* message;
    };
    // With one screen of each kind, index 1 is just past the end. The negative case is -2 because
    // -1 is also the empty slot, and a stored -1 would look the same as a dropped one.
    for (const Case& c : {Case{true, 1, "YOU TRIED PLAYING A CONVERSATION THAT DOESN'T EXIST"},
                          Case{true, -2, "YOU TRIED PLAYING A CONVERSATION THAT DOESN'T EXIST"},
                          Case{false, 1, "YOU TRIED PLAYING A SLIDESHOW THAT DOESN'T EXIST"}}) {
        SCOPED_TRACE(std::to_string(c.conversation) + " " + std::to_string(c.index));
        ScriptedEvent event(StoryEvent::CROSSROADS, 1, 1);
        eng::LogCapture capture;
        if (c.conversation) event.queueConversation(c.index);
        else event.queueSlideshow(c.index);
        EXPECT_TRUE(capture.contains(c.message));
        EXPECT_EQ(event.queuedConversation, -1);
        EXPECT_EQ(event.queuedSlideshow, -1);
        // False means that no screen was opened, so no screen's end will come to carry the scene
        // change on.
        EXPECT_FALSE(event.playQueuedStoryScreen(false));
        EXPECT_TRUE(screens.shown.empty());
    }
}

TEST_F(StoryDirectorTest, AnEventInTheWrongStateLogsAndGoesOn) {
    // Two conversations, so that 0 and 1 are both valid below and the second request meets the
    // full slot, not the range check.
    ScriptedEvent& event = add(StoryEvent::CROSSROADS, 2);
    eng::LogCapture capture;
    event.complete(false);
    EXPECT_TRUE(capture.contains("Tried to complete a story event that is not in progress"));
    director->triggerStoryEvent(StoryEvent::CROSSROADS);
    event.trigger();
    EXPECT_TRUE(capture.contains("Tried to trigger a story event that is already in progress"));
    event.queueConversation(0);
    // Unlike an index out of range, a second valid request is logged but still taken: it replaces
    // the first, and 1 is what remains queued.
    event.queueConversation(1);
    EXPECT_TRUE(capture.contains("A CONVERSATION IS ALREADY PLAYING"));
    EXPECT_EQ(event.queuedConversation, 1);
}

// Before a screen registers, a story screen is the logged stand-in, which a tap closes.
TEST_F(StoryDirectorTest, WithoutARegisteredScreenTheStandInPlaysAndATapReportsBack) {
    StoryScreens::setDialogueFactory(nullptr);
    ScriptedEvent& event = add(StoryEvent::CROSSROADS, 1);
    event.whenTriggered = [](ScriptedEvent& e) { e.queueConversation(0); };
    eng::LogCapture capture;
    director->triggerStoryEvent(StoryEvent::CROSSROADS);
    director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, 0.3f, false);
    EXPECT_TRUE(capture.contains("Story stand-in: conversation 0 of story event 8"));
    stepFrames(30);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    StandInStoryScreen* standIn = nullptr;
    for (eng::Node* child : running->getChildren())
        if (!standIn) standIn = dynamic_cast<StandInStoryScreen*>(child);
    ASSERT_NE(standIn, nullptr);
    eng::Touch touch(0, eng::Vec2(100, 100));
    eng::Event began(eng::Event::Type::TouchBegan), ended(eng::Event::Type::TouchEnded);
    EXPECT_TRUE(standIn->handleTouchBegan(&touch, &began));
    standIn->handleTouchEnded(&touch, &ended);
    standIn->handleTouchEnded(&touch, &ended);  // a second tap reports nothing more
    EXPECT_EQ(event.heard, Shown{"exit conversation 0"});
    EXPECT_EQ(screens.shown, Shown{"scene 1"});
    // The tap takes the same path as any screen's end: the exit hook, then the scene change. As
    // that leads to the map, the event completes.
    EXPECT_TRUE(director->inProgressEvents.empty());
}

// The plain game fixture is used because this test creates and destroys the director itself.
class StoryDirectorInstance : public GameTest {};

TEST_F(StoryDirectorInstance, TheTitlesDirectorHoldsOnlyTheIntroAndAGameBuildsTheRest) {
    StoryDirector::createInstance();
    StoryDirectorInterface* first = StoryDirector::_instance;
    StoryDirector::createInstance();
    EXPECT_EQ(StoryDirector::_instance, first) << "created once";
    auto* director = static_cast<StoryDirector*>(StoryDirector::_instance);
    ASSERT_EQ(director->storyEventLibrary.size(), 1u);
    EXPECT_NE(dynamic_cast<IntroNarrative*>(director->getStoryEvent(StoryEvent::INTRO_NARRATIVE)), nullptr);
    // Set before the load, which reads it: a new game starts with event 4 active, any other takes
    // its active list from the saved block.
    GameSaves::isNewGame = true;
    Element blue = Element::blue();
    director->loadInGameStoryEvents(&blue);
    // The names run from 0, the intro, to 35, the ascent of the yellow sanctuary, which makes 36
    // entries.
    ASSERT_EQ(director->storyEventLibrary.size(), 36u);
    // Events are looked up by key but put their own name on the lists, so a mismatch would make
    // the director act on the wrong event.
    for (const auto& [name, event] : director->storyEventLibrary) EXPECT_EQ(event->getName(), name);
    EXPECT_EQ(director->activeEvents, Names{StoryEvent::FRAUST_HAVEN_START_1});
    StoryDirector::destroyInstance();
    EXPECT_EQ(StoryDirector::_instance, nullptr);
    // The flag is global and would otherwise carry over into later tests.
    GameSaves::isNewGame = false;
}

}  // namespace
}  // namespace gftest
