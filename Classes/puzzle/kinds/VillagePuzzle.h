// Defending a village: the player stands among the houses while the Eidolons come at them; the
// defence ends when the turns run out or no Eidolon is left, and counts the houses saved.
#pragma once

#include <string>

#include "puzzle/Puzzle.h"

class Player;
class PuzzleDifficulty;

class VillagePuzzle : public virtual Puzzle {
public:
    static constexpr int START_COLUMN = 4;
    static constexpr int START_ROW = 3;
    static constexpr const char* HOUSES_SAVED = " houses saved";

    VillagePuzzle();

    void initPlayerStartingSpot() override;
    bool hasEntranceVisuals() override { return false; }
    // Without a turn limit only the last Eidolon's end ends it.
    void checkPuzzleEndCondition() override;
    void solvePuzzle() override;

    // "saved/houses houses saved" for the board as it stands.
    std::string housesSavedMessage() const;
};

class RandomVillagePuzzle : public VillagePuzzle {
public:
    // The limit is int(4 + danger x 10) turns.
    static constexpr float BASE_TURNS = 4;
    static constexpr float TURNS_PER_DANGER = 10;
    // 3 + a draw of 0..3 houses in the central grid.
    static constexpr int MIN_HOUSES = 3;
    static constexpr int EXTRA_HOUSES_MAX = 3;
    static constexpr int GOLEMS = 6;
    static constexpr const char* HINT = "Protect the [m]houses[/m] by destroying the [m]Eidolons[/m] close to them.";
    static constexpr int HINT_MILLISECONDS = 3000;

    RandomVillagePuzzle(int seed, PuzzleDifficulty* difficulty);

    void addAdditionalElements() override;
    void generateGolems() override;
    void animatePuzzleAtStart(Player* player) override;
    Puzzle* cloneAsNew() override { return new RandomVillagePuzzle(getSeed(), givenDifficulty); }

private:
    PuzzleDifficulty* givenDifficulty;  // the map tile's
};
