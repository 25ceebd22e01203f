// The 36 story events as one table, each row driven through a new blue game: the condition
// that fires it, the conversation it queues, what its completion changes, the events it
// activates and drops, and the quest marker it shows; the same rows in a yellow game (no
// screens, one failed check per request); and what an event in progress does when its haven is
// left or its puzzle ends.
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "engine/base/Log.h"
#include "puzzle/Puzzle.h"
#include "puzzle/PuzzleOutcome.h"

#include "storyline/ConversationScript.h"
#include "storyline/QuestDescriptionLibrary.h"
#include "storyline/ScriptedConversation.h"
#include "storyline/StoryEventsFixture.h"

namespace gftest {
namespace {

using Name = StoryEvent::Name;
using E = StoryEventNames;
const ZelbarGridPosition FRAUST(0, 2), CASCAIDES(0, 1), EVERFLECT(0, 3);

struct Place {
    ZelbarGridPosition tile;
    ZelbarGridPosition key;
};

struct EventCase {
    Name name;
    std::function<void(StoryEventsTest&)> before;  // counters the row depends on
    // Makes the row's condition hold; returns the trigger to check.
    std::function<StoryTrigger::Type(StoryEventsTest&)> arrange;
    int queued;  // the conversation queued when triggered, -1 none
    std::vector<Name> activates;
    std::vector<Name> deactivates;
    std::function<std::optional<Place>(StoryEventsTest&)> marker;
    std::function<void(StoryEventsTest&)> effect;  // what the completion changed
};

void PrintTo(const EventCase& row, std::ostream* os) { *os << "event " << int(row.name); }

// A row's words as a test name: its letters and digits.
std::string testNameOf(const char* what) {
    std::string name;
    for (const char* c = what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

class StoryEventRows : public StoryEventsTest {
protected:
    // The row's event made the only active one (beside the events it drops), then its condition
    // checked: whether it fired and became pending alone.
    bool activateAndCheck(const EventCase& row) {
        director->activeEvents.clear();
        row.before(*this);
        for (Name dropped : row.deactivates) director->activeEvents.push_back(dropped);
        if (!director->activateStoryEvent(row.name)) return false;
        lastTrigger = row.arrange(*this);
        return director->checkStoryTriggers(lastTrigger) && director->pendingEvents == std::vector<Name>{row.name};
    }
    StoryTrigger::Type lastTrigger = StoryTrigger::AT_MAP_LOCATION;
};

class StoryEventTableTest : public StoryEventRows, public ::testing::WithParamInterface<EventCase> {};

// --- conditions ---
auto enterHaven(WorldTile::HavenTypes haven) {
    return [haven](StoryEventsTest& t) {
        t.world().setCurrentHavenType(haven);
        return StoryTrigger::ON_ENTER_HAVEN;
    };
}
auto walkTo(ZelbarGridPosition key, ZelbarGridPosition cell) {
    return [key, cell](StoryEventsTest& t) {
        t.goToRegion(key);
        t.putPlayerAt(cell);
        return StoryTrigger::AT_MAP_LOCATION;
    };
}
auto besideShrine(ZelbarGridPosition key) {
    return [key](StoryEventsTest& t) {
        t.goToRegion(key);
        const ZelbarGridPosition shrine = t.region(key).getShrinePosition();
        t.putPlayerAt({shrine.x + 1, shrine.y + 1});
        return StoryTrigger::AT_MAP_LOCATION;
    };
}
// A launch from the Fraust village nearest `near`.
auto launchOnVillage(ZelbarGridPosition near) {
    return [near](StoryEventsTest& t) {
        t.putPlayerAt(t.region(FRAUST).getClosestVillagePosition(near));
        return StoryTrigger::ON_LAUNCH_MAP_PUZZLE;
    };
}
auto launchAt(ZelbarGridPosition cell) {
    return [cell](StoryEventsTest& t) {
        t.putPlayerAt(cell);
        return StoryTrigger::ON_LAUNCH_MAP_PUZZLE;
    };
}
auto launchOnTile(WorldTile::TileType type) {
    return [type](StoryEventsTest& t) {
        const ZelbarGridPosition cell(30, 30);
        t.world().changeTile(cell, type);
        t.putPlayerAt(cell);
        return StoryTrigger::ON_LAUNCH_MAP_PUZZLE;
    };
}
auto launchOnRuin(int index) {
    return [index](StoryEventsTest& t) {
        t.putPlayerAt(t.region(EVERFLECT).getQuestRuinPositions().at(size_t(index)));
        return StoryTrigger::ON_LAUNCH_MAP_PUZZLE;
    };
}

// --- markers ---
auto noMarker() {
    return [](StoryEventsTest&) { return std::optional<Place>(); };
}
auto fixedMarker(ZelbarGridPosition tile, ZelbarGridPosition key) {
    return [tile, key](StoryEventsTest&) { return std::optional<Place>(Place{tile, key}); };
}
auto havenMarker(WorldTile::HavenTypes haven, ZelbarGridPosition key) {
    return [haven, key](StoryEventsTest& t) { return std::optional<Place>(Place{t.region(key).getHavenPos(haven), key}); };
}
auto villageMarker(ZelbarGridPosition near) {
    return [near](StoryEventsTest& t) {
        return std::optional<Place>(Place{t.region(FRAUST).getClosestVillagePosition(near), FRAUST});
    };
}
auto shrineMarker(ZelbarGridPosition key) {
    return [key](StoryEventsTest& t) { return std::optional<Place>(Place{t.region(key).getShrinePosition(), key}); };
}
auto ruinMarker(int index) {
    return [index](StoryEventsTest& t) {
        return std::optional<Place>(Place{t.region(EVERFLECT).getQuestRuinPositions().at(size_t(index)), EVERFLECT});
    };
}

auto nothing() {
    return [](StoryEventsTest&) {};
}
auto villagesSolved(int count) {
    return [count](StoryEventsTest& t) { t.flags().eastWestVillagesSolved = count; };
}
auto ruinsSolved(int count) {
    return [count](StoryEventsTest& t) { t.flags().questRuinPuzzleCount = count; };
}

const ZelbarGridPosition TREVASK_VILLAGES[] = {{24, 42}, {27, 45}, {31, 43}};
const ZelbarGridPosition OSTREL_VILLAGES[] = {{22, 7}, {27, 10}, {28, 5}};

std::vector<EventCase> cases() {
    using H = WorldTile;
    return {
        {E::FRAUST_HAVEN_START_1, nothing(), enterHaven(H::QUELMAR), 0, {E::FIRST_VILLAGE_ATTACK}, {},
         havenMarker(H::QUELMAR, FRAUST), nothing()},
        {E::FIRST_VILLAGE_ATTACK, nothing(), launchOnVillage({0, 0}), 0, {E::FRAUST_HAVEN_START_2}, {},
         villageMarker({33, 35}), [](StoryEventsTest& t) { EXPECT_TRUE(t.flags().hasVisitedVillage); }},
        {E::FRAUST_HAVEN_START_2, nothing(), enterHaven(H::QUELMAR), 0, {E::HOME_VILLAGE_ATTACK}, {},
         havenMarker(H::QUELMAR, FRAUST), nothing()},
        {E::HOME_VILLAGE_ATTACK, nothing(), launchOnVillage({49, 49}), 0, {E::CROSSROADS}, {},
         villageMarker({35, 26}), nothing()},
        {E::CROSSROADS, nothing(), walkTo(FRAUST, {17, 30}), 0, {E::EAST_ROAD, E::WEST_ROAD, E::HANA_FIGHT}, {},
         fixedMarker({16, 29}, FRAUST), nothing()},
        {E::EAST_ROAD, nothing(), walkTo(FRAUST, {25, 45}), 0,
         {E::BUKKI_STEALS_YOUR_SHIT, E::CAMP_TALLISK_1, E::TREVASK_1}, {E::WEST_ROAD, E::HANA_FIGHT},
         havenMarker(H::CAMP_TALLISK, EVERFLECT), nothing()},
        {E::WEST_ROAD, nothing(), walkTo(FRAUST, {18, 3}), 0, {E::OSTREL_1}, {E::EAST_ROAD},
         havenMarker(H::CAZMIR_OUTPOST, CASCAIDES), nothing()},
        {E::TREVASK_1, nothing(), enterHaven(H::TREVASK), 0, {E::TREVASK_VILLAGE_ATTACK_1}, {},
         havenMarker(H::TREVASK, FRAUST), [](StoryEventsTest& t) { EXPECT_TRUE(t.flags().rateTheGameRequested); }},
        {E::TREVASK_2, nothing(), enterHaven(H::TREVASK), 0, {}, {}, havenMarker(H::TREVASK, FRAUST),
         [](StoryEventsTest& t) { EXPECT_TRUE(t.flags().hasDirectionsToCampZorrel); }},
        {E::OSTREL_1, nothing(), enterHaven(H::OSTREL), 0, {E::OSTREL_VILLAGE_ATTACK_1}, {},
         havenMarker(H::OSTREL, FRAUST), [](StoryEventsTest& t) { EXPECT_TRUE(t.flags().rateTheGameRequested); }},
        {E::OSTREL_2, nothing(), enterHaven(H::OSTREL), 0, {E::CAZMIR_1}, {}, havenMarker(H::OSTREL, FRAUST),
         nothing()},
        {E::TREVASK_VILLAGE_ATTACK_1, villagesSolved(0), launchOnVillage(TREVASK_VILLAGES[0]), 0,
         {E::TREVASK_VILLAGE_ATTACK_2, E::TREVASK_VILLAGE_ATTACK_3}, {}, villageMarker(TREVASK_VILLAGES[0]),
         [](StoryEventsTest& t) { EXPECT_EQ(1, t.flags().eastWestVillagesSolved); }},
        {E::TREVASK_VILLAGE_ATTACK_2, villagesSolved(2), launchOnVillage(TREVASK_VILLAGES[1]), 2, {E::TREVASK_2}, {},
         villageMarker(TREVASK_VILLAGES[1]), nothing()},
        // The second of either side activates nothing yet.
        {E::TREVASK_VILLAGE_ATTACK_3, villagesSolved(1), launchOnVillage(TREVASK_VILLAGES[2]), 1, {}, {},
         villageMarker(TREVASK_VILLAGES[2]), nothing()},
        {E::OSTREL_VILLAGE_ATTACK_1, villagesSolved(0), launchOnVillage(OSTREL_VILLAGES[0]), 0,
         {E::OSTREL_VILLAGE_ATTACK_2, E::OSTREL_VILLAGE_ATTACK_3}, {}, villageMarker(OSTREL_VILLAGES[0]), nothing()},
        {E::OSTREL_VILLAGE_ATTACK_2, villagesSolved(2), launchOnVillage(OSTREL_VILLAGES[1]), 2, {E::OSTREL_2}, {},
         villageMarker(OSTREL_VILLAGES[1]), nothing()},
        {E::OSTREL_VILLAGE_ATTACK_3, villagesSolved(2), launchOnVillage(OSTREL_VILLAGES[2]), 2, {E::OSTREL_2}, {},
         villageMarker(OSTREL_VILLAGES[2]), nothing()},
        {E::HANA_FIGHT, nothing(), walkTo(FRAUST, {12, 2}), 0, {E::CAZMIR_1},
         {E::EAST_ROAD, E::WEST_ROAD, E::OSTREL_1, E::OSTREL_2, E::OSTREL_VILLAGE_ATTACK_1, E::OSTREL_VILLAGE_ATTACK_2,
          E::OSTREL_VILLAGE_ATTACK_3},
         noMarker(), [](StoryEventsTest& t) { EXPECT_EQ(ZelbarEnums::PUZZLE, t.director->sceneAfterStory); }},
        // Seen from the middle of Fraust, Cazmir's marker points to Fraust's south-west corner.
        {E::CAZMIR_1, nothing(), enterHaven(H::CAZMIR_OUTPOST), 0, {E::SAVE_HANA}, {}, fixedMarker({-3, 10}, FRAUST),
         nothing()},
        {E::SAVE_HANA, nothing(), launchAt({5, 6}), 0, {E::CAZMIR_2}, {}, fixedMarker({5, 5}, CASCAIDES),
         [](StoryEventsTest& t) { EXPECT_TRUE(t.game->getPlayer()->getUnlockedPowers().hasRed()); }},
        {E::CAZMIR_2, nothing(), enterHaven(H::CAZMIR_OUTPOST), 0, {E::RED_SANCTUARY_ENTRANCE}, {},
         fixedMarker({-3, 10}, FRAUST), nothing()},
        {E::RED_SANCTUARY_ENTRANCE, nothing(), besideShrine(CASCAIDES), 0, {E::RED_SANCTUARY_ASCENT}, {},
         shrineMarker(CASCAIDES),
         [](StoryEventsTest& t) {
             EXPECT_FALSE(t.region(CASCAIDES).getTileAt(t.region(CASCAIDES).getShrinePosition())->isSolved());
         }},
        {E::RED_SANCTUARY_ASCENT, nothing(), launchOnTile(WorldTile::SHRINE_BLUE_RED), -1, {}, {}, noMarker(),
         [](StoryEventsTest& t) { EXPECT_TRUE(t.flags().hasClosedSanctuaryPortal); }},
        {E::BUKKI_STEALS_YOUR_SHIT, nothing(), walkTo(EVERFLECT, {25, 25}), 0, {}, {}, noMarker(), nothing()},
        // No marker until Trevask has given the way.
        {E::CAMP_TALLISK_1, nothing(), enterHaven(H::CAMP_TALLISK), 0, {E::BUKKIS_VILLAGE},
         {E::TREVASK_1, E::TREVASK_2, E::TREVASK_VILLAGE_ATTACK_1, E::TREVASK_VILLAGE_ATTACK_2,
          E::TREVASK_VILLAGE_ATTACK_3},
         noMarker(), nothing()},
        {E::BUKKIS_VILLAGE, nothing(), walkTo(EVERFLECT, {22, 43}), 0, {E::RUIN_1, E::RUIN_2, E::RUIN_3}, {},
         fixedMarker({22, 43}, EVERFLECT),
         [](StoryEventsTest& t) { EXPECT_TRUE(t.game->getPlayer()->getUnlockedPowers().hasYellow()); }},
        {E::RUIN_1, ruinsSolved(2), launchOnRuin(0), 4, {E::CAMP_TALLISK_2}, {}, ruinMarker(0),
         [](StoryEventsTest& t) { EXPECT_EQ(3, t.flags().questRuinPuzzleCount); }},
        {E::RUIN_2, ruinsSolved(0), launchOnRuin(1), 0, {}, {}, ruinMarker(1), nothing()},
        {E::RUIN_3, ruinsSolved(1), launchOnRuin(2), 2, {}, {}, ruinMarker(2), nothing()},
        {E::CAMP_TALLISK_2, nothing(), enterHaven(H::CAMP_TALLISK), 0, {E::YELLOW_SANCTUARY_ENTRANCE}, {},
         havenMarker(H::CAMP_TALLISK, EVERFLECT), nothing()},
        {E::YELLOW_SANCTUARY_ENTRANCE, nothing(), besideShrine(EVERFLECT), 0, {E::YELLOW_SANCTUARY_ASCENT}, {},
         shrineMarker(EVERFLECT), nothing()},
        {E::YELLOW_SANCTUARY_ASCENT, nothing(), launchOnTile(WorldTile::SHRINE_BLUE_YELLOW), -1, {}, {}, noMarker(),
         [](StoryEventsTest& t) { EXPECT_TRUE(t.flags().hasClosedSanctuaryPortal); }},
    };
}

TEST_P(StoryEventTableTest, FiresOnItsConditionQueuesItsTalkAndMovesTheStoryOn) {
    const EventCase& row = GetParam();
    newGame();
    director->activeEvents.clear();
    row.before(*this);

    // Active with the events it drops beside it; its marker is made on activation.
    for (Name dropped : row.deactivates) director->activeEvents.push_back(dropped);
    ASSERT_TRUE(director->activateStoryEvent(row.name));
    const std::optional<Place> marker = row.marker(*this);
    GlobalPosition* location = event(row.name).getQuestLocation();
    ASSERT_EQ(marker.has_value(), location != nullptr);
    if (marker) {
        EXPECT_EQ(marker->tile, location->tilePosition);
        EXPECT_EQ(marker->key, location->regionKey);
    }

    // Its condition fires it, and no other.
    const StoryTrigger::Type trigger = row.arrange(*this);
    ASSERT_TRUE(director->checkStoryTriggers(trigger));
    ASSERT_EQ(std::vector<Name>{row.name}, director->pendingEvents);
    director->triggerPendingStoryEvents();
    EXPECT_EQ(row.queued, event(row.name).queuedConversation);
    // As the map does: the hub launches the story puzzle the event made, and owns it.
    if (event(row.name).storyPuzzle) {
        game->launchPuzzleFromMap();
        EXPECT_EQ(event(row.name).storyPuzzle, game->getCurrentPuzzle());
    }

    event(row.name).complete(false);
    EXPECT_EQ(row.activates, director->activeEvents);
    EXPECT_TRUE(director->inProgressEvents.empty());
    row.effect(*this);
}

std::string caseName(const ::testing::TestParamInfo<EventCase>& info) {
    return "Event" + std::to_string(int(info.param.name));
}

INSTANTIATE_TEST_SUITE_P(EveryActiveEvent, StoryEventTableTest, ::testing::ValuesIn(cases()), caseName);

// A yellow game in Fraust runs the same rows: each condition fires its event and the completion
// moves the story on as in blue, but no screen plays and each conversation the event asks for
// is one failed check. The ruin events have no ruin to stand on (a yellow game has no quest
// ruin index), so they never fire, and say so once.
TEST_P(StoryEventTableTest, InAYellowGameTheSameConditionFiresItWithoutAScreen) {
    const EventCase& row = GetParam();
    newGame(Element::yellow());
    goToRegion(FRAUST);
    eng::LogCapture capture;
    const bool isRuin = row.name >= E::RUIN_1 && row.name <= E::RUIN_3;
    if (isRuin) {
        EXPECT_FALSE(activateAndCheck(row));
        EXPECT_EQ(1u, capture.count("Failed to find a quest ruin with the given index"));
        return;
    }
    ASSERT_TRUE(activateAndCheck(row));
    // On to the scene the screens go to from such a trigger; a launch first hands over its puzzle.
    const bool launch = lastTrigger == StoryTrigger::ON_LAUNCH_MAP_PUZZLE;
    if (launch) {
        director->triggerPendingStoryEvents();
        game->launchPuzzleFromMap();
    }
    const ZelbarEnums::SceneName next = launch ? ZelbarEnums::PUZZLE
                                        : lastTrigger == StoryTrigger::ON_ENTER_HAVEN ? ZelbarEnums::HAVEN
                                                                                       : ZelbarEnums::MAP;
    director->triggerStoryEventsThenReplaceScene(next, 0.3f, false);
    EXPECT_EQ(row.queued >= 0 ? 1u : 0u, capture.count("YOU TRIED PLAYING A CONVERSATION THAT DOESN'T EXIST"));
    EXPECT_EQ(0u, capture.count("A CONVERSATION IS ALREADY PLAYING"));
    EXPECT_EQ(-1, event(row.name).queuedConversation) << "nothing is left to play";
    // No screen: the scene comes at once.
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(0u, shown.front().rfind("scene ", 0)) << shown.front();
    if (event(row.name).inProgress) event(row.name).complete(false);
    EXPECT_EQ(row.activates, director->activeEvents);
    row.effect(*this);
}

// --- what an event in progress does ---

// After an event has fired (its own screens played), one more thing happens before the return
// to the map: the haven is left, or the puzzle it led to ends.
enum class Step { LEAVE_HAVEN, SOLVE, RETREAT, LOSE };

struct ProgressCase {
    const char* what;
    Name name;
    std::function<void(StoryEventsTest&)> before;  // counters and floors the row depends on
    Step step;
    std::vector<std::string> screens;  // what plays after the step, then the scene
    bool aborts;  // the step ends it and it stays active; else it completes on the return to the map
};

void PrintTo(const ProgressCase& row, std::ostream* os) { *os << row.what; }

class ProgressTable : public StoryEventRows, public ::testing::WithParamInterface<ProgressCase> {
protected:
    static const EventCase& rowOf(Name name) {
        static const std::vector<EventCase> rows = cases();
        for (const EventCase& row : rows)
            if (row.name == name) return row;
        throw std::out_of_range("no table row");
    }
    const EventCase& row() const { return rowOf(GetParam().name); }
    void playScreens(ZelbarEnums::SceneName next) {
        director->triggerStoryEventsThenReplaceScene(next, 0.3f, false);
        while (played < observers.size()) observers[played++]->onStoryScreenComplete();
    }
    size_t played = 0;
};

auto floorOf(WorldTile::TileType shrine, int floor) {
    return [shrine, floor](StoryEventsTest& t) {
        (shrine == WorldTile::SHRINE_BLUE_RED ? t.flags().cascaidesShrineFloor : t.flags().everflectShrineFloor) = floor;
    };
}

// Standing in Everflect, where the quest ruins are, with that many done.
auto ruinsIn(int count) {
    return [count](StoryEventsTest& t) {
        t.goToRegion(EVERFLECT);
        t.flags().questRuinPuzzleCount = count;
    };
}

std::vector<ProgressCase> progressCases() {
    const auto map = std::string("scene 1");
    return {
        {"leaving Quelmar plays DialogF", E::FRAUST_HAVEN_START_1, nothing(), Step::LEAVE_HAVEN,
         {"conversation 1 of 4", map}, false},
        {"the second visit has nothing on the way out", E::FRAUST_HAVEN_START_2, nothing(), Step::LEAVE_HAVEN, {map}, false},
        {"the first visit to Trevask likewise", E::TREVASK_1, nothing(), Step::LEAVE_HAVEN, {map}, false},
        {"leaving Trevask again plays DialogL1", E::TREVASK_2, nothing(), Step::LEAVE_HAVEN,
         {"conversation 1 of 12", map}, false},
        {"leaving Ostrel again plays DialogL", E::OSTREL_2, nothing(), Step::LEAVE_HAVEN,
         {"conversation 1 of 14", map}, false},
        {"the first village saved", E::FIRST_VILLAGE_ATTACK, nothing(), Step::SOLVE, {"conversation 1 of 5", map}, false},
        {"running from the first village", E::FIRST_VILLAGE_ATTACK, nothing(), Step::RETREAT, {map}, true},
        // Its board is authored: a loss there is the board's own business.
        {"losing on the first village's board", E::FIRST_VILLAGE_ATTACK, nothing(), Step::LOSE, {map}, false},
        {"the home village saved", E::HOME_VILLAGE_ATTACK, nothing(), Step::SOLVE, {"conversation 1 of 7", map}, false},
        {"running from the home village still talks", E::HOME_VILLAGE_ATTACK, nothing(), Step::RETREAT,
         {"conversation 1 of 7", map}, false},
        {"a Trevask village saved", E::TREVASK_VILLAGE_ATTACK_1, villagesSolved(0), Step::SOLVE, {map}, false},
        {"running from a Trevask village", E::TREVASK_VILLAGE_ATTACK_1, villagesSolved(0), Step::RETREAT, {map}, true},
        {"losing a Trevask village's generated board", E::TREVASK_VILLAGE_ATTACK_1, villagesSolved(0), Step::LOSE,
         {map}, true},
        {"Hana beaten", E::HANA_FIGHT, nothing(), Step::SOLVE, {"conversation 1 of 21", map}, false},
        {"running from Hana", E::HANA_FIGHT, nothing(), Step::RETREAT, {map}, true},
        {"Hana saved", E::SAVE_HANA, nothing(), Step::SOLVE, {"conversation 1 of 23", map}, false},
        {"the red sanctuary's first floor", E::RED_SANCTUARY_ASCENT, floorOf(WorldTile::SHRINE_BLUE_RED, 0), Step::SOLVE,
         {"conversation 0 of 26", map}, false},
        {"the red sanctuary's summit, then its slide", E::RED_SANCTUARY_ASCENT, floorOf(WorldTile::SHRINE_BLUE_RED, 3),
         Step::SOLVE, {"conversation 3 of 26", "slideshow 0 of 26", map}, false},
        {"running from the red sanctuary", E::RED_SANCTUARY_ASCENT, floorOf(WorldTile::SHRINE_BLUE_RED, 1),
         Step::RETREAT, {map}, true},
        {"the yellow sanctuary's third floor", E::YELLOW_SANCTUARY_ASCENT, floorOf(WorldTile::SHRINE_BLUE_YELLOW, 2),
         Step::SOLVE, {"conversation 2 of 35", map}, false},
        {"the yellow sanctuary's summit, then its slide", E::YELLOW_SANCTUARY_ASCENT,
         floorOf(WorldTile::SHRINE_BLUE_YELLOW, 3), Step::SOLVE, {"conversation 3 of 35", "slideshow 0 of 35", map}, false},
        {"the first ruin done", E::RUIN_2, ruinsIn(0), Step::SOLVE, {"conversation 1 of 31", map}, false},
        {"the second ruin done", E::RUIN_3, ruinsIn(1), Step::SOLVE, {"conversation 3 of 32", map}, false},
        {"the third ruin done", E::RUIN_1, ruinsIn(2), Step::SOLVE, {"conversation 5 of 30", map}, false},
        {"running from a ruin", E::RUIN_1, ruinsIn(0), Step::RETREAT, {map}, true},
    };
}

TEST_P(ProgressTable, WhatTheEventDoesWhileInProgress) {
    const ProgressCase& step = GetParam();
    newGame();
    step.before(*this);
    ASSERT_TRUE(activateAndCheck(row()));
    // Fired as the screens do it: towards the haven it entered, or the puzzle it led to (a
    // launch's map puzzle, or the board the event launched itself).
    const bool haven = step.step == Step::LEAVE_HAVEN;
    if (lastTrigger == StoryTrigger::ON_LAUNCH_MAP_PUZZLE) {
        director->triggerPendingStoryEvents();
        game->launchPuzzleFromMap();
    }
    playScreens(haven ? ZelbarEnums::HAVEN : ZelbarEnums::PUZZLE);
    ASSERT_TRUE(event(step.name).inProgress);
    ASSERT_TRUE(haven || game->getCurrentPuzzle());
    shown.clear();

    if (haven) {
        director->checkStoryTriggers(StoryTrigger::ON_EXIT_HAVEN);
    } else {
        game->getCurrentPuzzle()->getOutcome().result = step.step == Step::SOLVE     ? PuzzleOutcome::SOLVED
                                                        : step.step == Step::RETREAT ? PuzzleOutcome::RETREATED
                                                                                     : PuzzleOutcome::DEFEATED;
        director->checkStoryTriggers(StoryTrigger::ON_PUZZLE_ENDED);
    }
    EXPECT_EQ(!step.aborts, event(step.name).inProgress) << "the step alone ends an aborted event";
    playScreens(ZelbarEnums::MAP);
    EXPECT_EQ(step.screens, shown);
    EXPECT_TRUE(director->inProgressEvents.empty());
    EXPECT_EQ(step.aborts, director->isStoryEventActive(step.name)) << "an aborted event stays active";
}

INSTANTIATE_TEST_SUITE_P(InProgress, ProgressTable, ::testing::ValuesIn(progressCases()),
                         [](const auto& info) { return testNameOf(info.param.what); });

// Each event's test stays silent away from its condition: in the middle of Fraust with no
// haven, a path-finding launch and no outcome, no active event fires.
TEST_F(StoryEventsTest, NoEventFiresAwayFromItsCondition) {
    newGame();
    putPlayerAt({40, 20});
    director->activeEvents.clear();
    for (int name = E::FRAUST_HAVEN_START_1; name <= E::YELLOW_SANCTUARY_ASCENT; ++name)
        director->activeEvents.push_back(Name(name));
    world().setCurrentHavenType(WorldTile::NO_HAVEN);
    EXPECT_FALSE(director->checkStoryTriggers(StoryTrigger::AT_MAP_LOCATION));
    EXPECT_FALSE(director->checkStoryTriggers(StoryTrigger::ON_ENTER_HAVEN));
    EXPECT_TRUE(director->pendingEvents.empty());
}

// The debug screen's names and the map's objectives, by number.
TEST_F(StoryEventsTest, QuestNamesAndObjectives) {
    struct Row {
        int name;
        const char* questName;
        bool hasObjective;
    } rows[] = {{0, "Unnamed", false},         {3, "Unnamed", false},   {4, "Kalvenor 1", true},
                {8, "Crossroads", true},       {21, "Hana Fight", false}, {27, "Bukki Steals Your Shit", false},
                {29, "Bukki's Village", true}, {35, "Yellow Sanctuary Ascent", true}, {36, "Unnamed", false},
                {-1, "Unnamed", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.questName, QuestDescriptionLibrary::getQuestName(row.name));
        EXPECT_EQ(row.hasObjective, !QuestDescriptionLibrary::getQuestDescription(row.name).empty());
    }
    EXPECT_EQ(QuestDescriptionLibrary::getQuestDescription(9), QuestDescriptionLibrary::getQuestDescription(10));
    EXPECT_NE(std::string::npos, QuestDescriptionLibrary::getQuestDescription(4).find("[m]QUELMAR[/m]"));
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

std::vector<std::string> scriptNames(const StoryEvent& event) {
    std::vector<std::string> names;
    for (Conversation* conversation : event.conversations)
        names.push_back(dynamic_cast<ScriptedConversation*>(conversation)->getScriptName());
    return names;
}

// Every event of a blue game owns, by index, the scripts that name it as their owner.
TEST_F(StoryEventsTest, EachEventOwnsItsScriptsInOrder) {
    newGame();
    for (int name = E::TUTORIAL; name <= E::YELLOW_SANCTUARY_ASCENT; ++name) {
        SCOPED_TRACE(name);
        EXPECT_EQ(play::scriptNamesOfEvent(name), scriptNames(event(Name(name))));
    }
    auto& villagers = static_cast<TalkToVillagers&>(event(E::TALK_TO_VILLAGERS));
    EXPECT_EQ(36u, villagers.conversations.size());
    EXPECT_EQ(0, villagers.fraustFirstConversation);
    EXPECT_EQ(15, villagers.homeConversationIndex);
    EXPECT_EQ(16, villagers.cascaidesFirstConversation);
    EXPECT_EQ(26, villagers.everflectFirstConversation);
    EXPECT_EQ(29u, event(E::TALK_TO_BEASLEY).conversations.size());
}

// A yellow or red game keeps only the common content: the inn, the villagers and the intro.
TEST_F(StoryEventsTest, OtherColoursLoadOnlyTheCommonContent) {
    for (Element element : {Element::yellow(), Element::red()}) {
        newGame(element);
        for (int name = E::TUTORIAL; name <= E::YELLOW_SANCTUARY_ASCENT; ++name) {
            SCOPED_TRACE(name);
            const bool common = name == E::TALK_TO_BEASLEY || name == E::TALK_TO_VILLAGERS;
            EXPECT_EQ(common, !event(Name(name)).conversations.empty());
            EXPECT_TRUE(event(Name(name)).slideshows.empty());
        }
        EXPECT_EQ(-1, static_cast<RuinStoryEvent&>(event(E::RUIN_1)).ruinIndex);
        game->release();
        game = nullptr;
    }
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// The villagers' chatter: the home village's own line, another Fraust village's line by its
// place in the region's list.
TEST_F(StoryEventsTest, VillagersTalkByTheirVillage) {
    newGame();
    Region& fraust = region(StoryEventTable::FRAUST_KEY);
    auto& villagers = static_cast<TalkToVillagers&>(event(E::TALK_TO_VILLAGERS));
    const ZelbarGridPosition home = fraust.getClosestVillagePosition(fraust.getStartCell());
    putPlayerAt(home);
    EXPECT_EQ(villagers.homeConversationIndex, villagers.chooseConversation());
    const std::vector<ZelbarGridPosition> villages = fraust.getVillagePositions();
    for (size_t i = 0; i < villages.size() && i < 15; ++i) {
        if (villages[i] == home) continue;
        SCOPED_TRACE(i);
        putPlayerAt(villages[i]);
        EXPECT_EQ(int(i), villagers.chooseConversation());
    }
}

}  // namespace
}  // namespace gftest

namespace gftest {
namespace {

// --- the four events the screens trigger themselves ---

struct DirectCase {
    const char* what;
    StoryEvent::Name name;
    std::function<void(StoryEventsTest&)> before;
    ZelbarEnums::SceneName first;  // where the screen that triggers it is going
    std::optional<PuzzleOutcome::Result> outcome;  // then the puzzle it led to ends so
    ZelbarEnums::SceneName then;
    std::vector<std::string> screens;  // everything shown, screens and scenes
    bool completes;                    // by the end; else still in progress
    std::function<void(StoryEventsTest&)> check = [](StoryEventsTest&) {};
};

void PrintTo(const DirectCase& row, std::ostream* os) { *os << row.what; }

class DirectEventTest : public StoryEventsTest, public ::testing::WithParamInterface<DirectCase> {
protected:
    void playScreens(ZelbarEnums::SceneName next) {
        director->triggerStoryEventsThenReplaceScene(next, 0.3f, false);
        while (played < observers.size()) observers[played++]->onStoryScreenComplete();
    }
    size_t played = 0;
};

auto tutorialsLeft(size_t count) {
    return [count](StoryEventsTest& t) { t.flags().tutorialStack.assign(count, AuthoredPuzzle::BLUE_TUTORIAL_1); };
}

std::vector<DirectCase> directCases() {
    namespace S = ZelbarEnums;
    const std::string map = "scene 1", puzzle = "scene 2", haven = "scene 3";
    const auto none = [](StoryEventsTest&) {};
    return {
        {"the intro plays its slideshow before the element selection", E::INTRO_NARRATIVE, none,
         S::ELEMENT_SELECTION, {}, S::MAP, {"slideshow 0 of 0", "scene 0"}, true},
        {"a new games tutorial opens with its first talk", E::TUTORIAL, none, S::PUZZLE, {}, S::MAP,
         {"conversation 0 of 1", puzzle}, false},
        {"a loaded games tutorial has no talk", E::TUTORIAL, [](StoryEventsTest&) { GameSaves::isNewGame = false; },
         S::PUZZLE, {}, S::MAP, {puzzle}, false},
        {"with five boards left the eidolon slide plays", E::TUTORIAL, tutorialsLeft(5), S::PUZZLE,
         PuzzleOutcome::SOLVED, S::PUZZLE, {"conversation 0 of 1", puzzle, "slideshow 0 of 1", puzzle}, false},
        {"another board solved plays nothing", E::TUTORIAL, tutorialsLeft(3), S::PUZZLE, PuzzleOutcome::SOLVED,
         S::PUZZLE, {"conversation 0 of 1", puzzle, puzzle}, false},
        {"the last board plays the closing talk", E::TUTORIAL, tutorialsLeft(0), S::PUZZLE, PuzzleOutcome::SOLVED,
         S::MAP, {"conversation 0 of 1", puzzle, "conversation 1 of 1", map}, true},
        {"running from the tutorial plays the closing talk too", E::TUTORIAL, tutorialsLeft(3), S::PUZZLE,
         PuzzleOutcome::RETREATED, S::MAP, {"conversation 0 of 1", puzzle, "conversation 1 of 1", map}, true},
        {"the inns last talk comes round to the first", E::TALK_TO_BEASLEY,
         [](StoryEventsTest& t) { t.flags().beasleyConvoIndex = 28; }, S::HAVEN, {}, S::MAP,
         {"conversation 28 of 2", haven}, true, [](StoryEventsTest& t) { EXPECT_EQ(0, t.flags().beasleyConvoIndex); }},
        {"the home village has its own chatter", E::TALK_TO_VILLAGERS,
         [](StoryEventsTest& t) {
             Region& fraust = t.region(StoryEventTable::FRAUST_KEY);
             t.putPlayerAt(fraust.getClosestVillagePosition(fraust.getStartCell()));
         },
         S::MAP, {}, S::MAP, {"conversation 15 of 3", map}, true},
    };
}

TEST_P(DirectEventTest, TheScreenThatTriggersItShowsItsScreensFirst) {
    const DirectCase& row = GetParam();
    newGame();
    row.before(*this);
    director->triggerStoryEvent(row.name);
    playScreens(row.first);
    if (row.outcome) {
        // Any board stands in for the tutorial's: the event reads only the outcome and the stack.
        putPlayerAt({36, 25});
        game->launchPuzzleFromMap();
        ASSERT_NE(nullptr, game->getCurrentPuzzle());
        game->getCurrentPuzzle()->getOutcome().result = *row.outcome;
        director->checkStoryTriggers(StoryTrigger::ON_PUZZLE_ENDED);
        playScreens(row.then);
    }
    EXPECT_EQ(row.screens, shown);
    EXPECT_EQ(!row.completes, event(row.name).inProgress);
    EXPECT_EQ(std::vector<Name>{E::FRAUST_HAVEN_START_1}, director->activeEvents)
        << "the screens' events never join the active list";
    row.check(*this);
}

INSTANTIATE_TEST_SUITE_P(TriggeredByTheirScreens, DirectEventTest, ::testing::ValuesIn(directCases()),
                         [](const auto& info) { return testNameOf(info.param.what); });

}  // namespace
}  // namespace gftest
