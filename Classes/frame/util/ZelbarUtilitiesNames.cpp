// ZelbarUtilities: display names of puzzle kinds and authored boards, read by the overlays.
#include <map>
#include <vector>

#include "frame/util/TextFormatting.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/util/TutorialReader.h"

namespace {

// Turns puzzle type numbers into the titles and descriptions shown to the player. Generated kinds
// are looked up in one map, while authored boards go through tables that group several type
// numbers under one text. Titles come back as stored, but descriptions are first chosen by
// describeAuthored and then passed through TextFormatting. The tables are constant and each lookup
// has a fallback, so an unlisted number still yields a string.
const std::map<int, const char*> kPuzzleTypeNames = {
    {PuzzleTypes::PATHFINDING, "PATHFINDING"},
    {PuzzleTypes::TOWER_VORTEX, "TOWER VORTEX"},
    {PuzzleTypes::VILLAGE_ATTACK, "VILLAGE ATTACK"},
    {PuzzleTypes::TREASURE_VAULT, "TREASURE VAULT"},
    {PuzzleTypes::TEST, "Test Puzzle: Prototype me!"},
    {PuzzleTypes::SCAVENGE, "SCAVENGE"},
    {PuzzleTypes::RESCUE, "RESCUE"},
    {PuzzleTypes::TOWER_ENTRANCE, "TOWER ENTRANCE"},
    {PuzzleTypes::RUIN_ESCAPE, "RUIN ESCAPE"},
    {PuzzleTypes::GATED_RUIN_ESCAPE, "GATED RUIN ESCAPE"},
    {PuzzleTypes::STORMY_PATHFINDING, "STORMY PATHFINDING"},
    {PuzzleTypes::NO_PUZZLE, "<no puzzle set>"},
};

// Authored boards that share a title, by type number.
struct SharedName {
    std::vector<int> types;
    const char* name;
};
// Searched from the top with the first match winning, so a type number belongs in one row only.
// Types 1, 7 and 11, for example, all get the first title.
const SharedName kAuthoredNames[] = {
    {{1, 7, 11}, "BECOME AN ALVERTIST"},
    {{2, 8, 12}, "FIRST TRIAL"},
    {{3, 9, 13}, "PATHFINDING"},
    {{4}, "ROCKS"},
    {{5, 10, 14}, "REWARDS"},
    {{6}, "FINAL TEST"},
    {{15, 16}, "VILLAGE ATTACK"},
    {{17}, "BORDER PATROL"},
    {{18}, "RIVER RESCUE"},
    {{19, 23, 27}, "SANCTUARY LEVEL 1"},
    {{20, 24, 28}, "SANCTUARY LEVEL 2"},
    {{21, 25, 29}, "SANCTUARY LEVEL 3"},
    {{22, 26, 30}, "SANCTUARY SUMMIT"},
};

// The boards whose description is a tutorial-file intro.
struct SharedIntro {
    std::vector<int> types;
    TutorialReader::PuzzleIntroConditions intro;
};
// The grouping here is not the one used for titles, so the two tables have to be edited
// separately. Type 4 is titled ROCKS yet shares its intro with 10 and 14, which are titled
// REWARDS, and type 5 has the REWARDS title but an intro of its own.
const SharedIntro kAuthoredIntros[] = {
    {{1, 7, 11}, TutorialReader::TUTORIAL_0},   {{2, 8, 12}, TutorialReader::TUTORIAL_1},
    {{3, 9, 13}, TutorialReader::TUTORIAL_2},   {{4, 10, 14}, TutorialReader::TUTORIAL_3},
    {{5}, TutorialReader::TUTORIAL_4},          {{6}, TutorialReader::TUTORIAL_5},
    {{15}, TutorialReader::FIRST_VILLAGE},      {{16}, TutorialReader::YOUR_VILLAGE},
};

// Consulted only after the intro table, so an entry for a type listed there would never be read.
// The three summits, 22, 26 and 30, repeat one text because this map holds one type per key.
const std::map<int, const char*> kAuthoredDescriptions = {
    {17, "Defeat the bandit if you don't want to pay her ridiculous toll."},
    {18, "Hana needs your help! Find a way to reach her island."},
    {22, "Flip all 4 switches to stabilize the Eidolon portals and restore balance to Sunyata."},
    {26, "Flip all 4 switches to stabilize the Eidolon portals and restore balance to Sunyata."},
    {30, "Flip all 4 switches to stabilize the Eidolon portals and restore balance to Sunyata."},
};
constexpr const char* kShrineFloorDescription = "Reach the staircase to ascend to the next level.";
constexpr const char* kOtherPuzzleDescription = "Other Puzzle";
constexpr const char* kUnnamedPuzzle = "Unnamed Puzzle";

bool listed(const std::vector<int>& types, int type) {
    for (int t : types)
        if (t == type) return true;
    return false;
}

std::string describeAuthored(int type) {
    // The range test has to come first. Without it a number outside the authored boards would miss
    // both tables and end up with the staircase text instead of the generic one.
    if (type < AuthoredPuzzleTypes::BLUE_TUTORIAL_1 || type > AuthoredPuzzleTypes::SANCTUARY_C_SUMMIT)
        return kOtherPuzzleDescription;
    for (const auto& entry : kAuthoredIntros)
        if (listed(entry.types, type)) return TutorialReader::getTutorialTextForPuzzleIntro(entry.intro);
    auto it = kAuthoredDescriptions.find(type);
    // An authored type found in neither table is taken for an ordinary sanctuary floor. Type 19 is
    // such a case, so a new authored board needs an entry in one of the tables to avoid the
    // staircase text.
    return it != kAuthoredDescriptions.end() ? it->second : kShrineFloorDescription;
}

}  // namespace

std::string ZelbarUtilities::puzzleTypeToString(PuzzleTypes::Type type) {
    auto it = kPuzzleTypeNames.find(type);
    // A kind missing from the map gives an empty string, unlike authored boards, which fall back
    // to a visible placeholder title.
    return it == kPuzzleTypeNames.end() ? "" : it->second;
}

std::string ZelbarUtilities::getAuthoredPuzzleToString(AuthoredPuzzleTypes::Type type) {
    for (const auto& entry : kAuthoredNames)
        if (listed(entry.types, type)) return entry.name;
    return kUnnamedPuzzle;
}

std::string ZelbarUtilities::getAuthoredPuzzleDescriptionToString(AuthoredPuzzleTypes::Type type) {
    // Formatting is applied here, at the single exit, so tutorial intros and the fixed texts are
    // treated alike.
    return TextFormatting::formatText(describeAuthored(type));
}
