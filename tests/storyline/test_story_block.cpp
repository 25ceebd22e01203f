// The story block of the save: the active events written in order, read back as written, and
// damaged texts read with a log line, keeping every good name.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "frame/values/Element.h"
#include "game/save/GameSaves.h"
#include "storyline/StoryTestSupport.h"

namespace gftest {
namespace {

using Names = std::vector<StoryEvent::Name>;

constexpr const char* NEW_GAME_BLOCK =
    "<story><active_story_events><story_event>4</story_event></active_story_events></story>";

class StoryBlockTest : public StoryDirectorTest {
protected:
    void TearDown() override {
        GameSaves::clearSaveData();
        GameSaves::isNewGame = false;
        StoryDirectorTest::TearDown();
    }
    // A game's story as the hub builds it: new, or read from the saved block.
    StoryDirector& freshGame(bool isNew) {
        StoryDirector::resetInstance();
        director = new StoryDirector();
        StoryDirector::_instance = director;
        GameSaves::isNewGame = isNew;
        Element blue = Element::blue();
        director->loadInGameStoryEvents(&blue);
        return *director;
    }
    Names read(const std::string& text) {
        GameSaves::updateStorySaveData(text);
        return freshGame(false).activeEvents;
    }
};

TEST_F(StoryBlockTest, ANewGameSavesEventFourActive) {
    eng::LogCapture capture;
    freshGame(true).saveStoryProgress();
    EXPECT_EQ(GameSaves::getStorySaveData(), NEW_GAME_BLOCK);
    EXPECT_TRUE(capture.contains("saving story"));
}

TEST_F(StoryBlockTest, TheActiveListIsWrittenInOrderAndReadBackAsWritten) {
    StoryDirector& game = freshGame(true);
    game.activeEvents = {StoryEvent::EAST_ROAD, StoryEvent::WEST_ROAD, StoryEvent::HANA_FIGHT};
    game.inProgressEvents = {StoryEvent::CROSSROADS};  // not saved
    game.saveStoryProgress();
    const std::string saved = GameSaves::getStorySaveData();
    EXPECT_EQ(saved,
              "<story><active_story_events><story_event>9</story_event><story_event>10</story_event>"
              "<story_event>21</story_event></active_story_events></story>");
    const Names loaded = freshGame(false).activeEvents;
    EXPECT_EQ(loaded, (Names{StoryEvent::EAST_ROAD, StoryEvent::WEST_ROAD, StoryEvent::HANA_FIGHT}));
    EXPECT_TRUE(director->inProgressEvents.empty());
    director->saveStoryProgress();
    EXPECT_EQ(GameSaves::getStorySaveData(), saved);
}

// Each damaged text keeps its good names in order and logs what it dropped.
TEST_F(StoryBlockTest, ADamagedBlockKeepsItsGoodNamesAndLogsTheRest) {
    auto block = [](const std::string& events) {
        return "<story><active_story_events>" + events + "</active_story_events></story>";
    };
    auto entry = [](const std::string& text) { return "<story_event>" + text + "</story_event>"; };
    static constexpr const char* NOTHING_CAPTURED = "";
    struct Case {
        std::string text;
        Names active;
        const char* logged;
    };
    const Case cases[] = {
        {block(entry("9") + entry("36") + entry("10")), {StoryEvent::EAST_ROAD, StoryEvent::WEST_ROAD},
         "dropped \"36\""},
        {block(entry("-1") + entry("21")), {StoryEvent::HANA_FIGHT}, "dropped \"-1\""},
        {block(entry("abc") + entry("4")), {StoryEvent::FRAUST_HAVEN_START_1}, "dropped \"abc\""},
        {block(entry("4x") + entry("")), {}, "dropped \"4x\""},
        {block(entry("99999999999999")), {}, "dropped \"99999999999999\""},
        {block(entry("4") + entry("4")), {StoryEvent::FRAUST_HAVEN_START_1, StoryEvent::FRAUST_HAVEN_START_1},
         NOTHING_CAPTURED},  // duplicates are kept as read (nothing logged by the reader)
        {"", {}, "Story block: none saved"},
        {"not a block", {}, "Story block: none saved"},
        // Cut short: the XML error report goes to standard output, what was parsed is kept.
        {"<story><active_story_events><story_event>28</story_event><story_ev", {StoryEvent::CAMP_TALLISK_1},
         NOTHING_CAPTURED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        eng::LogCapture capture;
        EXPECT_EQ(read(c.text), c.active);
        if (std::string(c.logged) != NOTHING_CAPTURED) EXPECT_TRUE(capture.contains(c.logged)) << capture.gameLog();
    }
}

}  // namespace
}  // namespace gftest
