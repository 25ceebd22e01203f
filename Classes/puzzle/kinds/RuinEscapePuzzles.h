// The ruin traps: an escape to the exit on the right past ghosts, on one of three layouts of
// walls, and a ruin whose door slams shut behind the player until its switch is found. Both
// pay a reward of a tier that grows with the difficulty.
#pragma once

#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/kinds/GatePuzzle.h"
#include "puzzle/kinds/KindRemarks.h"
#include "puzzle/kinds/PathfindingPuzzle.h"

class Player;
class PuzzleDifficulty;

class EscapeRuinPuzzle : public PathfindingPuzzle {
public:
    static constexpr const char* DESCRIPTION = "A trap! Escape the ruins with your newly found [m]items[/m]!";
    static constexpr const char* HINT = "Reach the [m]exit[/m] to the right to escape with the reward. But beware of ghosts!";
    static constexpr int HINT_MILLISECONDS = 3000;
    static constexpr int LAYOUT_COUNT = 3;
    static constexpr int GHOSTS = 4;

    // The tile's rocks are set to 0 in its own difficulty.
    EscapeRuinPuzzle(int seed, PuzzleDifficulty* difficulty);

    // The reward's tier (0 to 6) for a difficulty, counting the village visit.
    static int rewardTier(const PuzzleDifficulty& difficulty, bool villageVisited);

    void initPlayerStartingSpot() override;
    bool hasEntranceVisuals() override { return false; }
    // The goal, then the layout's walls.
    void addAdditionalElements() override;
    void generateGolems() override;
    // No slide: the player is already inside.
    void animatePuzzleAtStart(Player* player) override;
    Puzzle* cloneAsNew() override { return new EscapeRuinPuzzle(getSeed(), givenDifficulty); }

    int getLayout() const { return layout; }

private:
    PuzzleDifficulty* givenDifficulty;
    int layout = -1;
};

class TrappedInRuinPuzzle : public GatePuzzle, public PuzzlePlayerSource {
public:
    static constexpr const char* DESCRIPTION = "The door is locked! Find a way to open it and reach the [m]exit[/m].";
    static constexpr const char* HINT =
        "Find the [m]switch[/m] that will unlock the gate to the right and get to the [m]exit[/m].";
    static constexpr int HINT_MILLISECONDS = 3000;
    static constexpr int REMARK_MILLISECONDS = 5000;
    static constexpr int START_COLUMN = 7;
    static constexpr int START_ROW = 3;
    static constexpr float GATE_SHUTS_AFTER_SECONDS = 0.35f;
    static constexpr int GHOSTS = 4;
    static constexpr int PANIC_REMARK_COUNT = 3;
    static const char* const PANIC_REMARKS[PANIC_REMARK_COUNT];

    TrappedInRuinPuzzle(int seed, PuzzleDifficulty* difficulty);

    // The reward's tier (0 to 5) for a difficulty, counting the village visit.
    static int rewardTier(const PuzzleDifficulty& difficulty, bool villageVisited);

    // Just inside the door.
    void initPlayerStartingSpot() override { setPlayerStartSpot(START_COLUMN, START_ROW); }
    bool hasEntranceVisuals() override { return false; }
    void onPlayerTurnEnded() override {}
    // The gate goal, the walls round it and the switch somewhere on the left edge.
    void addAdditionalElements() override;
    void generateGolems() override;
    // The door stands open as the player slides in from the right, and shuts a moment later.
    void animatePuzzleAtStart(Player* player) override;
    // Runs once: the gates shut and the reachable tiles are flooded again from the player.
    void closeAllGates() override;
    Puzzle* cloneAsNew() override;

    bool isGateClosingScheduled() const { return gateClosingScheduled; }

private:
    void onGateClosingDue(float);

    PuzzleDifficulty* givenDifficulty;
    bool gateClosingScheduled = false;
};
