// The shrines: three floors climbed one launch at a time (start on the stairs down, reach the
// stairs up), then the summit, won by lighting every switch while its portals summon golems.
#pragma once

#include "frame/vocabulary/AuthoredPuzzle.h"
#include "world/WorldTile.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/PathfindingPuzzle.h"

namespace ShrineBoards {
inline constexpr int FLOORS = 3;  // floors 0 to 2; the summit after them
inline constexpr const char* NOT_A_SHRINE = "THIS IS NOT A SHRINE TILE!!!";
// The board of a shrine's floor (0-2) or summit (3); RANDOM (none) for anything else.
AuthoredPuzzle::Type boardFor(WorldTile::TileType shrine, int floor);
// The first tile of a kind in column-then-row order; (-1, -1) when there is none.
ZelbarGridPosition firstTileOfType(const Puzzle& puzzle, PuzzleTile::Type type);
}  // namespace ShrineBoards

class ShrineAscentPuzzle : public PathfindingPuzzle {
public:
    // The shrine's next puzzle by its saved floor: a floor, the summit above floor 2, or none
    // (logged) for a tile that is no shrine, so no puzzle is built without a board.
    static Puzzle* create(WorldTile::TileType shrine);

    ShrineAscentPuzzle(WorldTile::TileType shrine, int floor);

    WorldTile::TileType getShrineType() const { return shrineType; }
    int getFloor() const { return floor; }

    void initPlayerStartingSpot() override;
    void setGoal() override;
    void addAdditionalElements() override;
    void generateGolems() override;
    void animatePuzzleAtStart(Player* player) override;
    void animatePuzzleAtEnd(Player*) override {}
    void onPlayerTurnEnded() override {}
    bool hasEntranceVisuals() override { return false; }
    void solvePuzzle() override;
    Puzzle* cloneAsNew() override { return new ShrineAscentPuzzle(shrineType, floor); }
    // The floor above, once the solve has raised the saved floor; never this floor again.
    Puzzle* createSequentialPuzzle() override;

private:
    WorldTile::TileType shrineType;
    int floor;
};

class ShrineFinalPuzzle : public virtual Puzzle {
public:
    static constexpr int MAX_CREATURES_FOR_SUMMON = 5;
    static constexpr int SOLAR_FLARE_COUNTDOWN = 4;
    // The looks of a portal's first display child.
    static constexpr int SEALED_TAG = 0;
    static constexpr int RED_TAG = 1;
    static constexpr int YELLOW_TAG = 2;
    static constexpr int BLUE_TAG = 3;

    explicit ShrineFinalPuzzle(WorldTile::TileType shrine);

    WorldTile::TileType getShrineType() const { return shrineType; }
    bool areAllSwitchesLit() const { return allSwitchesLit; }

    bool hasEntranceVisuals() override { return false; }
    void initPlayerStartingSpot() override;
    void addAdditionalElements() override;
    void postTileGeneration() override;
    void onSwitchActivated(int index) override;
    void onAllSwitchesActivated() override { allSwitchesLit = true; }
    void checkPuzzleEndCondition() override;
    void onPhaseStarted() override;
    Puzzle* cloneAsNew() override { return new ShrineFinalPuzzle(shrineType); }

    // The Golem Portal cells in column-then-row order (paired with the switches by that index).
    std::vector<ZelbarGridPosition> portalCells() const;
    // The colour a portal summons, before its switch is lit.
    int portalColour(const ZelbarGridPosition& cell) const;

private:
    void showPortalLook(const ZelbarGridPosition& cell, int tag) const;

    WorldTile::TileType shrineType;
    bool allSwitchesLit = false;
};
