// Scavenging: the player enters a cleared map tile or a treasure vault from the left, gathers
// what lies on the board and leaves again by the entrance. The scavenge of a cleared tile may be
// a quest scavenge that holds a spire key; the vault hides its treasures behind gates and locks.
#pragma once

#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/KindRemarks.h"

class Player;
class PuzzleDifficulty;
class PuzzleTile;

class ScavengePuzzle : public virtual Puzzle {
public:
    static constexpr const char* DONE_MESSAGE = "Done scavenging";
    static constexpr const char* HINT = "Gather as many [m]items[/m] as possible before going back to the [m]entrance[/m].";
    static constexpr int HINT_MILLISECONDS = 3000;
    static constexpr float EXIT_DISTANCE = 80;
    static constexpr float EXIT_SECONDS = 0.25f;

    ScavengePuzzle();

    void addAdditionalElements() override { setEntrance(); }
    bool winsPuzzleOnExitFromStart() override { return true; }
    // Counts only while the entrance shows (the player stands on it or has walked through it).
    void onEntranceReached() override;
    void checkPuzzleEndCondition() override;
    // The player stays on the scavenged map tile.
    void retreatFromPuzzle() override;
    // In from the left, then the hint.
    void animatePuzzleAtStart(Player* player) override;
    void animatePuzzleAtEnd(Player* player) override;

    ZelbarGridPosition getEntranceCell() const { return entranceCell; }
    PuzzleTile* getEntranceTile() const { return entranceTile; }
    bool hasPlayerExited() const { return hasExited; }

protected:
    void setEntrance();

private:
    ZelbarGridPosition entranceCell{-1, -1};
    PuzzleTile* entranceTile = nullptr;  // the board's
    bool hasExited = false;
};

class RandomScavengePuzzle : public ScavengePuzzle, public PuzzlePlayerSource {
public:
    static constexpr const char* DESCRIPTION =
        "Gather any [m]items[/m] you find and get back to the [m]entrance[/m] before running out of # [e]endurance[/e].";
    static constexpr int PRIZE_COLUMN = 8;
    static constexpr int PRIZE_ROW = 6;
    static constexpr float PRIZE_POWER_PER_TOTAL = 8;
    static constexpr float YELLOW_REMARK_TOTAL_ABOVE = 0.6f;
    static constexpr int REMARK_MILLISECONDS = 5000;
    static constexpr int YELLOW_REMARK_COUNT = 3;
    static const char* const YELLOW_REMARKS[YELLOW_REMARK_COUNT];
    static constexpr const char* KEY_REMARK =
        "This key was forged by the spire builders. It might open one of their abandoned spires.";

    // A negative danger marks a quest scavenge: the puzzle plays a clone of the difficulty with
    // the danger made positive, and frees it.
    RandomScavengePuzzle(int seed, PuzzleDifficulty* difficulty);

    void addAdditionalElements() override;
    void generateGolems() override;
    void onPlayerTurnEnded() override;
    // A quest scavenge's copy is a quest scavenge again.
    Puzzle* cloneAsNew() override;

    bool isQuest() const { return isQuestScavenge; }

private:
    bool isQuestScavenge = false;
    bool remarkShown = false;
    bool keyRemarkShown = false;
};

class RuinScavengePuzzle : public ScavengePuzzle {
public:
    static constexpr const char* DESCRIPTION =
        "Within this ruin lies many treasures. Grab as many as you can and get back to the [m]entrance[/m].";
    static constexpr int LAYOUT_COUNT = 3;
    static constexpr int GHOSTS = 2;

    RuinScavengePuzzle(int seed, PuzzleDifficulty* difficulty);

    void addAdditionalElements() override;
    // The ordinary retreat, unlike a scavenge's.
    void retreatFromPuzzle() override { Puzzle::retreatFromPuzzle(); }
    void generateGolems() override;
    Puzzle* cloneAsNew() override { return new RuinScavengePuzzle(getSeed(), givenDifficulty); }

    int getLayout() const { return layout; }
    int getTreasurePower(int index) const { return powers[index]; }

private:
    void generateLayout(int which);
    void setRandomItemAtPosition(ZelbarGridPosition cell, int power);

    PuzzleDifficulty* givenDifficulty;
    int powers[3] = {-1, -1, -1};
    int layout = -1;
};
