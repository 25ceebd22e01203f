// The authored board layouts; 0 is a random board. Earlier code names them through this header;
// `AuthoredPuzzle` inherits them, so they keep the owner's spelling (AuthoredPuzzle::...).
#pragma once

struct AuthoredPuzzleTypes {
    enum Type {
        RANDOM = 0,
        // Tutorial tracks: blue 1-6, yellow 7-10, red 11-14.
        BLUE_TUTORIAL_1 = 1, BLUE_TUTORIAL_2, BLUE_TUTORIAL_3, BLUE_TUTORIAL_4, BLUE_TUTORIAL_5, BLUE_TUTORIAL_6,
        YELLOW_TUTORIAL_1 = 7, YELLOW_TUTORIAL_2, YELLOW_TUTORIAL_3, YELLOW_TUTORIAL_4,
        RED_TUTORIAL_1 = 11, RED_TUTORIAL_2, RED_TUTORIAL_3, RED_TUTORIAL_4,
        FIRST_VILLAGE = 15,
        YOUR_VILLAGE = 16,
        STORY_BORDER_PATROL = 17,
        STORY_RIVER_RESCUE = 18,
        // Three sanctuaries of three floors and a summit each.
        SANCTUARY_A_FLOOR_1 = 19, SANCTUARY_A_FLOOR_2, SANCTUARY_A_FLOOR_3, SANCTUARY_A_SUMMIT,
        SANCTUARY_B_FLOOR_1 = 23, SANCTUARY_B_FLOOR_2, SANCTUARY_B_FLOOR_3, SANCTUARY_B_SUMMIT,
        SANCTUARY_C_FLOOR_1 = 27, SANCTUARY_C_FLOOR_2, SANCTUARY_C_FLOOR_3, SANCTUARY_C_SUMMIT
    };
};
