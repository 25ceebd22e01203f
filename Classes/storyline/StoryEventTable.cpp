// The rows of the story: one per event number, in number order.
#include "storyline/StoryEventTable.h"

namespace {

using E = StoryEventNames;
using R = RegionType;
using H = WorldTile;

// These keys are defined above everything that uses them because objects of one source file are
// initialised from top to bottom, and the public keys at the end copy their values from here.
const ZelbarGridPosition FRAUST(0, 2), CASCAIDES(0, 1), EVERFLECT(0, 3);

// --- triggers ---
EventTrigger direct() { return {}; }
// Each helper names just the fields its kind uses; the others keep the defaults of EventTrigger,
// so a haven trigger has region NONE and radius 0. Designated initialisers must follow the order
// in which the struct declares its fields, so moving a field there means reordering it here.
EventTrigger enterHaven(WorldTile::HavenTypes haven) { return {.kind = EventTrigger::ENTER_HAVEN, .haven = haven}; }
EventTrigger launch(PuzzleType::Type type) { return {.kind = EventTrigger::LAUNCH_PUZZLE_TYPE, .puzzleType = type}; }
// The place itself is not part of the row. The event's class works it out in getOwnPlace, so one
// trigger serves all the village attacks and ruins that use it.
EventTrigger launchOnOwnPlace(PuzzleType::Type type) {
    return {.kind = EventTrigger::LAUNCH_ON_OWN_PLACE, .puzzleType = type};
}
EventTrigger launchAt(ZelbarGridPosition at) { return {.kind = EventTrigger::LAUNCH_AT, .at = at}; }
EventTrigger launchOnTile(WorldTile::TileType type) {
    return {.kind = EventTrigger::LAUNCH_ON_TILE_TYPE, .tileType = type};
}
EventTrigger near(RegionType::Type region, ZelbarGridPosition at, float radius) {
    return {.kind = EventTrigger::NEAR, .region = region, .at = at, .radius = radius};
}
// The low corner goes into at and the high one into to. East Road's box spans y 43 to 49, West
// Road's y 0 to 7 with x 16 to 21, and Hana Fight's x 11 to 14, so no tile lies in two of these
// Fraust boxes.
EventTrigger inBounds(RegionType::Type region, ZelbarGridPosition low, ZelbarGridPosition high) {
    return {.kind = EventTrigger::IN_BOUNDS, .region = region, .at = low, .to = high};
}
EventTrigger exactlyAt(RegionType::Type region, ZelbarGridPosition at) {
    return {.kind = EventTrigger::EXACTLY_AT, .region = region, .at = at};
}
// The row gives a region and a distance but no tile, so it holds wherever the region's shrine
// lies.
EventTrigger stepsFromShrine(RegionType::Type region, int steps) {
    return {.kind = EventTrigger::STEPS_FROM_SHRINE, .region = region, .steps = steps};
}

// --- markers ---
EventMarker none() { return {}; }
// The fields are filled by position, so tile needs a filler of 0, 0 before the haven can be given.
// The marker's kind tells which of the two counts.
EventMarker haven(WorldTile::HavenTypes haven, ZelbarGridPosition region) {
    return {EventMarker::HAVEN, region, {0, 0}, haven};
}
// The marker names just the region; the village comes from the row's villageNear, so a row with
// this marker must fill that field too.
EventMarker village() { return {EventMarker::VILLAGE, FRAUST}; }
// The parameters come tile first, region second, while the struct holds them the other way round.
// Both have the same type, so a swapped pair would still compile.
EventMarker fixed(ZelbarGridPosition tile, ZelbarGridPosition region) { return {EventMarker::FIXED, region, tile}; }
EventMarker shrine(ZelbarGridPosition region) { return {EventMarker::SHRINE, region}; }
EventMarker own(ZelbarGridPosition region) { return {EventMarker::OWN, region}; }

constexpr PuzzleType::Type VILLAGE_PUZZLE = PuzzleType::VILLAGE_ATTACK;
// In a trigger the value NO_PUZZLE does not mean that no puzzle fits: it lifts the test of the
// type, which is how the ruins accept whatever puzzle stands on them.
constexpr PuzzleType::Type ANY_PUZZLE = PuzzleType::NO_PUZZLE;
constexpr DependencyGate ALWAYS = DependencyGate::ALWAYS;
// Attack 1 of a side opens attacks 2 and 3, and both of these name the same follow-up. The gate
// holds that follow-up back until the count is at least 3, so the two can be finished in either
// order.
constexpr DependencyGate THIRD_VILLAGE = DependencyGate::EAST_WEST_VILLAGES_AT_LEAST_3;
// The three ruins are open together and each names Camp Tallisk 2. With the counter at 1 or 2 the
// gate stays shut, so the order in which the ruins are done does not matter.
constexpr DependencyGate THIRD_RUIN = DependencyGate::QUEST_RUINS_EXACTLY_3;

// The index is the number of attacks already done, not the number of the village: the first attack
// plays DialogJ1 whichever village it is. The order of the list is therefore the order of the
// story.
const std::vector<const char*> VILLAGE_ATTACK_TALKS = {"DialogJ1", "DialogJ2", "DialogJ3"};
// These are pairs, one talk at the start of a ruin and one after its puzzle. With one ruin done
// the pair is at indexes 2 and 3, DialogPP3 and DialogPP4; the last pair ends with DialogPP at
// index 5.
const std::vector<const char*> RUIN_TALKS = {"DialogPP1", "DialogPP2", "DialogPP3", "DialogPP4", "DialogPP5", "DialogPP"};
const char* const VILLAGES_NEAR_TREVASK = "Protect the villages around [m]TREVASK[/m] from [m]Eidolon[/m] raids.";
const char* const VILLAGES_NEAR_OSTREL = "Protect the villages around [m]OSTREL[/m] from [m]Eidolon[/m] raids.";
const char* const REACH_SANCTUARY = "Find your way into the [m]Eidolons' Sanctuary[/m].";
const char* const CLIMB_SANCTUARY = "Climb to the top of the [m]Sanctuary[/m] and bring balance back to [m]Sunyata[/m].";
const char* const CHOOSE_ROAD = "Head east to [m]EVERFLECT[/m] or west to the [m]CASCAIDES[/m].";
const char* const HELP_BUKKI = "Help BUKKI plunder the old ruins, so that he agrees to lend you his [y]light[/y].";

// TalkToBeasley walks through this list by a saved index, so its order is the order in which the
// player hears the talks, and a name put in the middle shifts what a saved index stands for.
std::vector<const char*> innChatter() {
    static const char* const names[] = {
        "DialogFluff1",  "DialogFluff2",  "DialogFluff3",  "DialogFluff4",  "DialogFluff5",  "DialogFluff6",
        "DialogFluff7",  "DialogFluff8",  "DialogFluff9",  "DialogFluff10", "DialogFluff11", "DialogFluff12",
        "DialogFluff13", "DialogFluff14", "DialogFluff15", "DialogFluff16", "DialogFluff17", "DialogFluff18",
        "DialogFluff19", "DialogFluff20", "DialogFluff21", "DialogFluff22", "DialogFluff23", "DialogFluff24",
        "DialogFluff25", "DialogFluff26", "DialogFluff27", "DialogFluff28", "DialogFluff29"};
    // The length is taken from the array, so a new name needs no count changed. The vector copies
    // pointers to string literals, which live as long as the program.
    return {std::begin(names), std::end(names)};
}

// The six village attacks differ in number, texts, place, follow-ups and gate; the rest is fixed
// here. The place given as near becomes villageNear, from which the class finds the actual
// village.
StoryEventRow villageAttack(E::Name name, const char* questName, const char* description, ZelbarGridPosition near,
                            std::vector<E::Name> activates, DependencyGate gate) {
    return {name, "SecondHavenVillageAttack", questName, description, launchOnOwnPlace(VILLAGE_PUZZLE),
            activates, {}, gate, village(), near, VILLAGE_ATTACK_TALKS};
}

// Nothing here says which ruin is meant: RuinStoryEvent derives it from the distance of the number
// to RUIN_1, so the three numbers must stay consecutive.
StoryEventRow ruin(E::Name name, const char* questName) {
    return {name, "RuinStoryEvent", questName, HELP_BUKKI, launchOnOwnPlace(ANY_PUZZLE), {E::CAMP_TALLISK_2}, {},
            THIRD_RUIN, own(EVERFLECT), {0, 0}, RUIN_TALKS};
}

// A row's position must equal its event number, because row() uses the number as the index; a row
// out of place would hand an event another one's data. Fields left off at the end of a row keep
// their defaults, so commonContent is false unless given. The roads exclude each other through the
// deactivation lists: East Road drops West Road and the Hana fight, West Road drops East Road but
// leaves the Hana fight open, and the Hana fight drops both roads together with the Ostrel events.
std::vector<StoryEventRow> buildRows() {
    // clang-format off
    std::vector<StoryEventRow> rows = {
        // No., class, quest name, objective, trigger, activates, deactivates, gate, marker, village near, conversations
        {E::INTRO_NARRATIVE, "IntroNarrative", "Unnamed", "", direct(), {}, {}, ALWAYS, none(), {}, {}, true},
        {E::TUTORIAL, "TutorialStoryEvent", "Unnamed", "", direct(), {}, {}, ALWAYS, none(), {}, {"DialogA", "DialogC"}},
        {E::TALK_TO_BEASLEY, "TalkToBeasley", "Unnamed", "", direct(), {}, {}, ALWAYS, none(), {}, innChatter(), true},
        {E::TALK_TO_VILLAGERS, "TalkToVillagers", "Unnamed", "", direct(), {}, {}, ALWAYS, none(), {}, {}, true},
        {E::FRAUST_HAVEN_START_1, "FraustHavenStart", "Kalvenor 1", "Report to the elders at [m]QUELMAR[/m].",
         enterHaven(H::QUELMAR), {E::FIRST_VILLAGE_ATTACK}, {}, ALWAYS, haven(H::QUELMAR, FRAUST), {}, {"DialogE", "DialogF"}},
        {E::FIRST_VILLAGE_ATTACK, "FirstVillageAttack", "First Village Attack",
         "Protect the village near [m]QUELMAR[/m] from an [m]Eidolon[/m] raid.",
         launch(VILLAGE_PUZZLE), {E::FRAUST_HAVEN_START_2}, {}, ALWAYS, village(), {33, 35}, {"DialogF1", "LoreH"}},
        {E::FRAUST_HAVEN_START_2, "FraustHavenStart", "Kalvenor 2", "Go back to [m]QUELMAR[/m].",
         enterHaven(H::QUELMAR), {E::HOME_VILLAGE_ATTACK}, {}, ALWAYS, haven(H::QUELMAR, FRAUST), {}, {"DialogH1A"}},
        {E::HOME_VILLAGE_ATTACK, "HomeVillageAttack", "Home Village Attack",
         "Protect your home village from an [m]Eidolon[/m] raid.",
         launch(VILLAGE_PUZZLE), {E::CROSSROADS}, {}, ALWAYS, village(), {35, 26}, {"DialogH1B", "DialogH1C"}},
        {E::CROSSROADS, "Crossroads", "Crossroads", "Make your way to the [m]Crossroads[/m].",
         near(R::Fraust, {16, 29}, 1.5f), {E::EAST_ROAD, E::WEST_ROAD, E::HANA_FIGHT}, {}, ALWAYS,
         fixed({16, 29}, FRAUST), {}, {"DialogH1D"}},
        {E::EAST_ROAD, "EastWestRoad", "East Road", CHOOSE_ROAD, inBounds(R::Fraust, {0, 43}, {49, 49}),
         {E::BUKKI_STEALS_YOUR_SHIT, E::CAMP_TALLISK_1, E::TREVASK_1}, {E::WEST_ROAD, E::HANA_FIGHT}, ALWAYS,
         haven(H::CAMP_TALLISK, EVERFLECT), {}, {"DialogH1F"}},
        {E::WEST_ROAD, "EastWestRoad", "West Road", CHOOSE_ROAD, inBounds(R::Fraust, {16, 0}, {21, 7}),
         {E::OSTREL_1}, {E::EAST_ROAD}, ALWAYS, haven(H::CAZMIR_OUTPOST, CASCAIDES), {}, {"DialogH1E"}},
        {E::TREVASK_1, "FraustSecondHaven", "Trevask 1", "Stop at [m]TREVASK[/m] and ask the way.",
         enterHaven(H::TREVASK), {E::TREVASK_VILLAGE_ATTACK_1}, {}, ALWAYS, haven(H::TREVASK, FRAUST), {}, {"DialogH1G"}},
        {E::TREVASK_2, "FraustSecondHaven", "Trevask 2", "Go back to [m]TREVASK[/m].",
         enterHaven(H::TREVASK), {}, {}, ALWAYS, haven(H::TREVASK, FRAUST), {}, {"DialogK1", "DialogL1"}},
        {E::OSTREL_1, "FraustSecondHaven", "Ostrel 1", "Stop at [m]OSTREL[/m] and ask the way.",
         enterHaven(H::OSTREL), {E::OSTREL_VILLAGE_ATTACK_1}, {}, ALWAYS, haven(H::OSTREL, FRAUST), {}, {"DialogH1"}},
        {E::OSTREL_2, "FraustSecondHaven", "Ostrel 2", "Go back to [m]OSTREL[/m].",
         enterHaven(H::OSTREL), {E::CAZMIR_1}, {}, ALWAYS, haven(H::OSTREL, FRAUST), {}, {"DialogK", "DialogL"}},
        villageAttack(E::TREVASK_VILLAGE_ATTACK_1, "Trevask Village Attack 1", VILLAGES_NEAR_TREVASK, {24, 42},
                      {E::TREVASK_VILLAGE_ATTACK_2, E::TREVASK_VILLAGE_ATTACK_3}, ALWAYS),
        villageAttack(E::TREVASK_VILLAGE_ATTACK_2, "Trevask Village Attack 2", VILLAGES_NEAR_TREVASK, {27, 45},
                      {E::TREVASK_2}, THIRD_VILLAGE),
        villageAttack(E::TREVASK_VILLAGE_ATTACK_3, "Trevask Village Attack 3", VILLAGES_NEAR_TREVASK, {31, 43},
                      {E::TREVASK_2}, THIRD_VILLAGE),
        villageAttack(E::OSTREL_VILLAGE_ATTACK_1, "Ostrel Village Attack 1", VILLAGES_NEAR_OSTREL, {22, 7},
                      {E::OSTREL_VILLAGE_ATTACK_2, E::OSTREL_VILLAGE_ATTACK_3}, ALWAYS),
        villageAttack(E::OSTREL_VILLAGE_ATTACK_2, "Ostrel Village Attack 2", VILLAGES_NEAR_OSTREL, {27, 10},
                      {E::OSTREL_2}, THIRD_VILLAGE),
        villageAttack(E::OSTREL_VILLAGE_ATTACK_3, "Ostrel Village Attack 3", VILLAGES_NEAR_OSTREL, {28, 5},
                      {E::OSTREL_2}, THIRD_VILLAGE),
        {E::HANA_FIGHT, "HannaAttack", "Hana Fight", "", inBounds(R::Fraust, {11, 0}, {14, 3}), {E::CAZMIR_1},
         {E::EAST_ROAD, E::WEST_ROAD, E::OSTREL_1, E::OSTREL_2, E::OSTREL_VILLAGE_ATTACK_1, E::OSTREL_VILLAGE_ATTACK_2,
          E::OSTREL_VILLAGE_ATTACK_3},
         ALWAYS, none(), {}, {"DialogN", "DialogO"}},
        {E::CAZMIR_1, "CascaidesHaven", "Cazmir 1", "Journey to [m]CAZMIR OUTPOST[/m].",
         enterHaven(H::CAZMIR_OUTPOST), {E::SAVE_HANA}, {}, ALWAYS, own(CASCAIDES), {}, {"DialogO1"}},
        {E::SAVE_HANA, "SaveHana", "Save Hana", "Seek out the [r]Geomage[/r] they call HANA.",
         launchAt({5, 6}), {E::CAZMIR_2}, {}, ALWAYS, fixed({5, 5}, CASCAIDES), {}, {"DialogP1", "DialogP2"}},
        {E::CAZMIR_2, "CascaidesHaven", "Cazmir 2", "Go back to [m]CAZMIR OUTPOST[/m].",
         enterHaven(H::CAZMIR_OUTPOST), {E::RED_SANCTUARY_ENTRANCE}, {}, ALWAYS, own(CASCAIDES), {}, {"DialogP2A"}},
        {E::RED_SANCTUARY_ENTRANCE, "RedSanctuaryEntrance", "Red Sanctuary Entrance", REACH_SANCTUARY,
         stepsFromShrine(R::Cascaides, 2), {E::RED_SANCTUARY_ASCENT}, {}, ALWAYS, shrine(CASCAIDES), {}, {"DialogQ"}},
        {E::RED_SANCTUARY_ASCENT, "RedSanctuaryInterior", "Red Sanctuary Ascent", CLIMB_SANCTUARY,
         launchOnTile(H::SHRINE_BLUE_RED), {}, {}, ALWAYS, none(), {},
         {"DialogR1", "DialogR2", "DialogR3", "DialogR4"}},
        {E::BUKKI_STEALS_YOUR_SHIT, "BukkiStealsYourShit", "Bukki Steals Your Shit", "",
         inBounds(R::Everflect, {0, 10}, {49, 49}), {}, {}, ALWAYS, none(), {}, {"DialogNN"}},
        {E::CAMP_TALLISK_1, "EverflectHaven", "Camp Tallisk 1", "Journey to [m]CAMP TALLISK[/m].",
         enterHaven(H::CAMP_TALLISK), {E::BUKKIS_VILLAGE},
         {E::TREVASK_1, E::TREVASK_2, E::TREVASK_VILLAGE_ATTACK_1, E::TREVASK_VILLAGE_ATTACK_2,
          E::TREVASK_VILLAGE_ATTACK_3},
         ALWAYS, own(EVERFLECT), {}, {"DialogNN1"}},
        {E::BUKKIS_VILLAGE, "CatchBukki", "Bukki's Village", "Seek out the [y]Lightcaster[/y] they call BUKKI.",
         exactlyAt(R::Everflect, {22, 43}), {E::RUIN_1, E::RUIN_2, E::RUIN_3}, {}, ALWAYS,
         fixed({22, 43}, EVERFLECT), {}, {"DialogOO"}},
        ruin(E::RUIN_1, "Ruin 1"),
        ruin(E::RUIN_2, "Ruin 2"),
        ruin(E::RUIN_3, "Ruin 3"),
        {E::CAMP_TALLISK_2, "EverflectHaven", "Camp Tallisk 2", "Go back to [m]CAMP TALLISK[/m].",
         enterHaven(H::CAMP_TALLISK), {E::YELLOW_SANCTUARY_ENTRANCE}, {}, ALWAYS, haven(H::CAMP_TALLISK, EVERFLECT),
         {}, {"DialogPP7"}},
        {E::YELLOW_SANCTUARY_ENTRANCE, "YellowSanctuaryEntrance", "Yellow Sanctuary Entrance", REACH_SANCTUARY,
         stepsFromShrine(R::Everflect, 2), {E::YELLOW_SANCTUARY_ASCENT}, {}, ALWAYS, shrine(EVERFLECT), {},
         {"DialogQQ"}},
        {E::YELLOW_SANCTUARY_ASCENT, "YellowSanctuaryInterior", "Yellow Sanctuary Ascent", CLIMB_SANCTUARY,
         launchOnTile(H::SHRINE_BLUE_YELLOW), {}, {}, ALWAYS, none(), {},
         {"DialogRR1", "DialogRR2", "DialogRR3", "DialogRR4"}},
    };
    // clang-format on
    return rows;
}

}  // namespace

const ZelbarGridPosition StoryEventTable::FRAUST_KEY = FRAUST;
const ZelbarGridPosition StoryEventTable::CASCAIDES_KEY = CASCAIDES;
const ZelbarGridPosition StoryEventTable::EVERFLECT_KEY = EVERFLECT;

// The table is built on the first call and kept until the program ends. It is const and does not
// grow, so references and row pointers taken from it stay valid.
const std::vector<StoryEventRow>& StoryEventTable::rows() {
    static const std::vector<StoryEventRow> table = buildRows();
    return table;
}

// The number is tested before it becomes an index, so 36 or a negative number gives null instead
// of reading outside the table. The result points into the shared table and must not be deleted.
const StoryEventRow* StoryEventTable::row(int name) {
    if (!StoryEventNames::isName(name)) return nullptr;
    return &rows()[size_t(name)];
}
