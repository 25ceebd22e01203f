// One in-puzzle message: its kind, its text and how long it shows, and whether it is collapsed
// to its icon or on its way out. Its display (the layouts of the kinds, the timelines and the
// touch areas) grows with the puzzle scene's work.
#pragma once

#include <string>

#include "engine/base/Ref.h"

class PuzzleNarrativePopIn : public eng::Ref {
public:
    // 0-8 character remarks (1 the yellow companion, 2 the red companion, 6 and 7 the player by
    // gender, 8 the puzzle's goal hint); the rest are notices and tutorial pointers.
    enum PopInType {
        CHARACTER_0 = 0,
        YELLOW_COMPANION = 1,
        RED_COMPANION = 2,
        PLAYER_FEMALE = 6,
        PLAYER_MALE = 7,
        GOAL_HINT = 8,
        COVERED_IN_WATER = 9,
        GOLD_FOUND = 10,
        ITEM_FOUND = 11,
        PIECE_DRAWN = 12,
        NO_POPIN = 17,
        LAST_PIECE = 18,
        PIECE_DRAWN_WITH_LINES = 19
    };

    PuzzleNarrativePopIn(PopInType type, std::string text, int milliseconds, bool hasLeftIcon, bool startHidden)
        : type(type), text(std::move(text)), milliseconds(milliseconds), hasLeftIcon(hasLeftIcon),
          hidden(startHidden) {}

    void hideThenDestroy() {
        if (destroying) return;
        hidden = true;
        destroying = true;
    }

    PopInType type;
    std::string text;
    int milliseconds;
    bool hasLeftIcon;
    bool hidden;
    bool destroying = false;
};
