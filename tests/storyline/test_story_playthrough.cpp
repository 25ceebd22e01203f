// The opening of the story played through the director as the screens call it: a blue game
// from the first haven to the crossroads, and a yellow game through the same triggers with no
// screen to play.
#include "engine/base/Log.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleOutcome.h"
#include "storyline/StoryEventsFixture.h"

namespace gftest {
namespace {

using E = StoryEventNames;

class StoryPlaythroughTest : public StoryEventsTest {
protected:
    // The map scene's haven entry, then the haven screen's exit.
    void enterAndLeaveQuelmar() {
        world().setCurrentHavenType(WorldTile::QUELMAR);
        director->checkStoryTriggers(StoryTrigger::ON_ENTER_HAVEN);
        director->triggerStoryEventsThenReplaceScene(ZelbarEnums::HAVEN, 0.3f, false);
        closeScreensOnShow();
        director->checkStoryTriggers(StoryTrigger::ON_EXIT_HAVEN);
        director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, 0.3f, false);
        closeScreensOnShow();
    }
    // The map scene's launch of the village under the player, then the puzzle's end, solved.
    void defendAVillage() {
        // A village of the region the game started in (Fraust for blue, another for yellow).
        putPlayerAt(world().getCurrentRegionObject()->getVillagePositions().front());
        director->checkStoryTriggers(StoryTrigger::ON_LAUNCH_MAP_PUZZLE);
        director->triggerPendingStoryEvents();
        game->launchPuzzleFromMap();
        director->triggerStoryEventsThenReplaceScene(ZelbarEnums::PUZZLE, 0.3f, false);
        closeScreensOnShow();
        game->getCurrentPuzzle()->getOutcome().result = PuzzleOutcome::SOLVED;
        director->checkStoryTriggers(StoryTrigger::ON_PUZZLE_ENDED);
        director->triggerStoryEventsThenReplaceScene(ZelbarEnums::MAP, 0.3f, false);
        closeScreensOnShow();
    }
    void closeScreensOnShow() {
        while (closed < observers.size()) observers[closed++]->onStoryScreenComplete();
    }
    size_t closed = 0;
};

TEST_F(StoryPlaythroughTest, ABlueGameFromTheFirstHavenToTheCrossroads) {
    newGame();
    EXPECT_EQ(std::vector<StoryEvent::Name>{E::FRAUST_HAVEN_START_1}, director->activeEvents);
    enterAndLeaveQuelmar();
    EXPECT_EQ((std::vector<std::string>{"conversation 0 of 4", "scene 3", "conversation 1 of 4", "scene 1"}), shown);
    EXPECT_EQ(std::vector<StoryEvent::Name>{E::FIRST_VILLAGE_ATTACK}, director->activeEvents);

    shown.clear();
    defendAVillage();
    EXPECT_EQ((std::vector<std::string>{"conversation 0 of 5", "scene 2", "conversation 1 of 5", "scene 1"}), shown);
    EXPECT_TRUE(flags().hasVisitedVillage);
    EXPECT_EQ(std::vector<StoryEvent::Name>{E::FRAUST_HAVEN_START_2}, director->activeEvents);

    shown.clear();
    enterAndLeaveQuelmar();
    EXPECT_EQ((std::vector<std::string>{"conversation 0 of 6", "scene 3", "scene 1"}), shown);
    shown.clear();
    defendAVillage();
    EXPECT_EQ((std::vector<std::string>{"conversation 0 of 7", "scene 2", "conversation 1 of 7", "scene 1"}), shown);
    EXPECT_EQ(std::vector<StoryEvent::Name>{E::CROSSROADS}, director->activeEvents);
}

// The same triggers with the yellow power: each event fires, completes and moves the story on,
// no screen plays, and each queue request is one failed check.
TEST_F(StoryPlaythroughTest, AYellowGameRunsTheSameTriggersWithoutScreens) {
    newGame(Element::yellow());
    eng::LogCapture capture;
    enterAndLeaveQuelmar();
    defendAVillage();
    enterAndLeaveQuelmar();
    defendAVillage();
    EXPECT_EQ((std::vector<std::string>{"scene 3", "scene 1", "scene 2", "scene 1", "scene 3", "scene 1", "scene 2",
                                        "scene 1"}),
              shown);
    EXPECT_EQ(std::vector<StoryEvent::Name>{E::CROSSROADS}, director->activeEvents);
    // Event 4 queues twice, 5 twice, 6 once, 7 twice.
    EXPECT_EQ(7u, capture.count("Assert failed: YOU TRIED PLAYING A CONVERSATION THAT DOESN'T EXIST"));
    EXPECT_EQ(0u, capture.count("Assert failed: A CONVERSATION IS ALREADY PLAYING"));
}

}  // namespace
}  // namespace gftest
