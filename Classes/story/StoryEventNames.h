// The story event numbers 0..35. Code below the story's events names them through this header;
// `StoryEvent` inherits them, so they keep the owner's spelling (StoryEvent::TUTORIAL).
#pragma once

// Gives each story event a fixed number and offers a range check for plain integers.
struct StoryEventNames {
    // The values run without gaps, which isName relies on; each is written out, so reordering the
    // lines changes no number.
    enum Name {
        INTRO_NARRATIVE = 0,
        TUTORIAL = 1,
        TALK_TO_BEASLEY = 2,
        TALK_TO_VILLAGERS = 3,
        FRAUST_HAVEN_START_1 = 4,
        FIRST_VILLAGE_ATTACK = 5,
        FRAUST_HAVEN_START_2 = 6,
        HOME_VILLAGE_ATTACK = 7,
        CROSSROADS = 8,
        EAST_ROAD = 9,
        WEST_ROAD = 10,
        TREVASK_1 = 11,
        TREVASK_2 = 12,
        OSTREL_1 = 13,
        OSTREL_2 = 14,
        TREVASK_VILLAGE_ATTACK_1 = 15,
        TREVASK_VILLAGE_ATTACK_2 = 16,
        TREVASK_VILLAGE_ATTACK_3 = 17,
        OSTREL_VILLAGE_ATTACK_1 = 18,
        OSTREL_VILLAGE_ATTACK_2 = 19,
        OSTREL_VILLAGE_ATTACK_3 = 20,
        HANA_FIGHT = 21,
        CAZMIR_1 = 22,
        SAVE_HANA = 23,
        CAZMIR_2 = 24,
        RED_SANCTUARY_ENTRANCE = 25,
        RED_SANCTUARY_ASCENT = 26,
        BUKKI_STEALS_YOUR_SHIT = 27,
        CAMP_TALLISK_1 = 28,
        BUKKIS_VILLAGE = 29,
        RUIN_1 = 30,
        RUIN_2 = 31,
        RUIN_3 = 32,
        CAMP_TALLISK_2 = 33,
        YELLOW_SANCTUARY_ENTRANCE = 34,
        YELLOW_SANCTUARY_ASCENT = 35
    };
    // Both bounds follow the enum's ends: a name added after the last one is rejected by isName
    // until LAST_NAME is moved to it.
    static constexpr int FIRST_NAME = INTRO_NARRATIVE;
    static constexpr int LAST_NAME = YELLOW_SANCTUARY_ASCENT;
    // Takes an int so that a number can be tested before it is cast to Name: 0 and 35 pass, -1 and
    // 36 do not.
    static constexpr bool isName(int number) { return number >= FIRST_NAME && number <= LAST_NAME; }
};
