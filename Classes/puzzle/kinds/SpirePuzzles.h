// The spires on the map: an abandoned spire, cleared of every unstable tile against the clock
// for its powers, and a ruined spire's gate, opened with a key by lighting its four switches.
#pragma once

#include "puzzle/kinds/GatePuzzle.h"
#include "puzzle/kinds/KindRemarks.h"
#include "puzzle/kinds/TimedPuzzle.h"

class Player;
class PuzzleDifficulty;

class TowerPuzzle : public TimedPuzzle {
public:
    static constexpr const char* DESCRIPTION = "Clear the board to unlock the powers of this [m]abandoned spire[/m].";
    static constexpr const char* CLEARED_MESSAGE = "You cleared the board!";
    static constexpr const char* HINT = "Clear the area by removing all [m]unstable[/m] tiles";
    static constexpr int HINT_MILLISECONDS = 3000;
    static constexpr int START_COLUMN = 4;
    static constexpr int START_ROW = 3;
    static constexpr int REWARD_ITEM_TYPE = 31;  // a free level
    static constexpr int REWARD_POWER = 1;

    TowerPuzzle(int seed, PuzzleDifficulty* difficulty);

    void initPlayerStartingSpot() override { setPlayerStartSpot(START_COLUMN, START_ROW); }
    bool hasEntranceVisuals() override { return false; }
    // Rocks on both sides of the player.
    void addAdditionalElements() override;
    void generateGolems() override;
    void checkPuzzleEndCondition() override;
    void animatePuzzleAtStart(Player* player) override;
    Puzzle* cloneAsNew() override { return new TowerPuzzle(getSeed(), givenDifficulty); }

    bool isBoardClearOfElements() const;

private:
    PuzzleDifficulty* givenDifficulty;
};

class TowerGateOpeningPuzzle : public GatePuzzle, public PuzzlePlayerSource {
public:
    static constexpr const char* DESCRIPTION =
        "Use your [m]key[/m] to open the [m]ruined spire[/m]. Activate all four [m]switches[/m] and enter to the right.";
    static constexpr const char* HINT =
        "Open the [m]tower[/m] by activating all the [m]switches[/m] then enter it to the right.";
    static constexpr int HINT_MILLISECONDS = 3000;
    static constexpr int REMARK_MILLISECONDS = 5000;

    TowerGateOpeningPuzzle(int seed, PuzzleDifficulty* difficulty);

    // The gate goal, then a switch in every corner.
    void addAdditionalElements() override;
    void generateGolems() override;
    // The slide in from the left, the hint, then a remark on the place.
    void animatePuzzleAtStart(Player* player) override;
    // The answer to that remark, after the first turn.
    void onPlayerTurnEnded() override;
    Puzzle* cloneAsNew() override;

private:
    PuzzleDifficulty* givenDifficulty;
};
