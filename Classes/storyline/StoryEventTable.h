// The 36 story events as data: for each number its quest name and objective, its trigger test,
// the events it activates and drops when it completes, its quest marker and the conversations
// it owns. The event classes (StoryEvents.h) read their row; what is not data (what a trigger
// queues, a completion's unlocks and tile changes) stays in the classes.
#pragma once

#include <vector>

#include "frame/values/ZelbarGridPosition.h"
#include "frame/vocabulary/PuzzleType.h"
#include "story/StoryEventNames.h"
#include "world/RegionType.h"
#include "world/WorldTile.h"

// When an active event fires.
struct EventTrigger {
    enum Kind {
        DIRECT,               // started by a screen, never from the active list
        ENTER_HAVEN,          // 3: entering haven `haven`
        LAUNCH_PUZZLE_TYPE,   // 1: a puzzle of `puzzleType`, anywhere
        LAUNCH_ON_OWN_PLACE,  // 1: a puzzle of `puzzleType` (any when NONE) on the event's own village or ruin
        LAUNCH_AT,            // 1: any puzzle, the player at `at`
        LAUNCH_ON_TILE_TYPE,  // 1: any puzzle, the current map tile of `tileType`
        NEAR,                 // 0: in `region`, closer than `radius` to `at`
        IN_BOUNDS,            // 0: in `region`, rows and columns from `at` to `to`
        EXACTLY_AT,           // 0: in `region`, on `at`
        STEPS_FROM_SHRINE     // 0: in `region`, at most `steps` steps from its shrine
    };
    Kind kind = DIRECT;
    RegionType::Type region = RegionType::NONE;
    ZelbarGridPosition at{0, 0};
    ZelbarGridPosition to{0, 0};
    float radius = 0;
    int steps = 0;
    WorldTile::HavenTypes haven = WorldTile::NO_HAVEN;
    PuzzleType::Type puzzleType = PuzzleType::NO_PUZZLE;
    WorldTile::TileType tileType = WorldTile::ELEMENTAL;
};

// Where the quest marker stands.
struct EventMarker {
    enum Kind {
        NONE,
        HAVEN,          // haven `haven` of the region at `region`
        VILLAGE,        // the event's village (the one of Fraust nearest its place)
        FIXED,          // tile `tile` of the region at `region`
        SHRINE,         // the shrine of the region at `region`
        OWN             // worked out by the event's class
    };
    Kind kind = NONE;
    ZelbarGridPosition region{0, 0};
    ZelbarGridPosition tile{0, 0};
    WorldTile::HavenTypes haven = WorldTile::NO_HAVEN;
};

// Whether completing the event applies its activations.
enum class DependencyGate {
    ALWAYS,
    EAST_WEST_VILLAGES_AT_LEAST_3,  // "eastWestVillagesSolved" >= 3
    QUEST_RUINS_EXACTLY_3           // "questRuinPuzzleCount" == 3
};

struct StoryEventRow {
    StoryEventNames::Name name;
    const char* className;
    const char* questName;
    const char* description;  // the objective; "" for none
    EventTrigger trigger;
    std::vector<StoryEventNames::Name> activates;
    std::vector<StoryEventNames::Name> deactivates;
    DependencyGate gate = DependencyGate::ALWAYS;
    EventMarker marker;
    // The village attacks' place: their village is the one of Fraust nearest it.
    ZelbarGridPosition villageNear{0, 0};
    // By index; loaded with the common content for events 0, 2, 3 and with the blue storyline
    // for the others. The villagers' chatter is listed by TalkToVillagers itself.
    std::vector<const char*> conversations;
    bool commonContent = false;
};

class StoryEventTable {
public:
    static const std::vector<StoryEventRow>& rows();
    // The row of a number 0..35; null for any other.
    static const StoryEventRow* row(int name);

    // Region keys of the story's three regions.
    static const ZelbarGridPosition FRAUST_KEY;
    static const ZelbarGridPosition CASCAIDES_KEY;
    static const ZelbarGridPosition EVERFLECT_KEY;
};
