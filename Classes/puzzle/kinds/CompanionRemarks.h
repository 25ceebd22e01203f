// What the companions (and the player) say after a turn of an ordinary map puzzle: the fixed
// list of lines and the rules that choose them. The rules are a plain function of the turn's
// situation, so a test can drive them without a board or a screen.
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace CompanionRemarks {

inline constexpr int LINE_COUNT = 53;
extern const std::array<const char*, LINE_COUNT> LINES;

// The portrait each remark shows (the pop-in's type).
enum Speaker { YELLOW_COMPANION = 1, RED_COMPANION = 2, PLAYER_FEMALE = 6, PLAYER_MALE = 7 };

inline constexpr int MILLISECONDS_SHOWN = 5000;
inline constexpr int CROWDED_CREATURE_COUNT = 5;

// First line and size of each group of lines.
struct Group {
    int first;
    int size;
};
inline constexpr Group RED_FLOODED{0, 3};
inline constexpr Group RED_DANGEROUS{3, 5};
inline constexpr Group RED_CROWDED{8, 5};
inline constexpr Group RED_EASY{13, 5};
inline constexpr Group YELLOW_DANGEROUS{18, 5};
inline constexpr Group YELLOW_CROWDED{23, 5};
inline constexpr Group YELLOW_EASY{28, 5};
inline constexpr Group RED_PRAISE{33, 1};
inline constexpr Group RED_SLOW{34, 1};
inline constexpr Group RED_HURRY{35, 2};
inline constexpr Group YELLOW_HURRY{37, 3};
inline constexpr Group RED_TEASING{40, 5};
inline constexpr Group YELLOW_TEASING{45, 5};
inline constexpr Group PLAYER_NO_WAY{50, 3};

// Thresholds of the rules.
inline constexpr float FLOODED_BLUE_ABOVE = 0.9f;
inline constexpr float DANGEROUS_TOTAL_ABOVE = 0.8f;
inline constexpr float DANGEROUS_DANGER_ABOVE = 0.6f;
inline constexpr float EASY_TOTAL_BELOW = 0.5f;
inline constexpr float EASY_DANGER_BELOW = 0.5f;
inline constexpr int OPENING_PHASE = 0;
inline constexpr int PRAISE_PHASE = 3;
inline constexpr float PRAISE_TOTAL_ABOVE = 0.8f;
inline constexpr int RED_LATE_PHASE = 8;
inline constexpr int YELLOW_LATE_PHASE = 7;
inline constexpr float LATE_TOTAL_BELOW = 0.6f;
inline constexpr float LATE_DANGER_ABOVE = 0.8f;
inline constexpr int NO_WAY_RESTARTS_A = 2;
inline constexpr int NO_WAY_RESTARTS_B = 4;

// Everything the rules read after one player turn.
struct Situation {
    int phase = 0;
    bool showRedMiniTutorial = false;
    bool showYellowMiniTutorial = false;
    bool hasRed = false;
    bool hasYellow = false;
    bool playerIsMale = false;
    int restarts = 0;
    float total = 0;
    float danger = 0;
    float blue = 0;
    bool crowded = false;
    bool hasPath = false;
};

// What a puzzle remembers between turns.
struct Flags {
    bool remarkShown = false;
    bool noPathRemarkShown = false;
};

struct Remark {
    int line;
    Speaker speaker;
    bool operator==(const Remark& other) const { return line == other.line && speaker == other.speaker; }
};

// An inclusive draw, as ZelbarUtilities::randBetween(int, int).
using Draw = std::function<int(int, int)>;

// The remarks to show this turn, in order; updates the flags.
std::vector<Remark> choose(const Situation& situation, Flags& flags, const Draw& draw);

}  // namespace CompanionRemarks
