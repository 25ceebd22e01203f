// How a puzzle ended: the result, where the player goes on the map, the cause of a defeat, the
// sting the end overlay plays and the change of the map tile. The end overlay, the map scene
// and the story director read copies.
#pragma once

#include "engine/base/Ref.h"
#include "puzzle/PuzzleTile.h"

class PuzzleOutcome : public eng::Ref {
public:
    enum Result { SOLVED = 0, RETREATED = 1, DEFEATED = 2 };
    enum ReturnMode { STAY_ON_TILE = 0, PUT_BACK_IF_UNWALKABLE = 1, TO_LAST_HAVEN = 2 };
    enum CauseOfDefeat {
        OUT_OF_TIME = 0,
        CAUGHT_IN_STORM = 1,
        COVERED_BY_UNWALKABLE_TILE = 2,
        DEFEATED_BY_CREATURE = 3,
        WASHED_AWAY = 4,
        CARRIED_INTO_ROCKS = 5,
        CURSED_BY_GHOST = 6
    };
    // End stings: the victory event for 0 and 3, the defeat event for 1 and 2.
    static constexpr int NO_STING = -1;
    static constexpr int VICTORY_STING = 0;
    static constexpr int DEFEAT_STING = 2;
    // The map tile's kind (WorldTile::TileType) a changed tile becomes by default: empty.
    static constexpr int WORLD_TILE_EMPTY = 2;

    PuzzleOutcome() = default;
    PuzzleOutcome(const PuzzleOutcome& other);
    PuzzleOutcome& operator=(const PuzzleOutcome& other);

    void setDefaultSolved();
    void setDefaultRetreated();
    // A retreat that sends the player where `mode` says.
    void setRetreated(ReturnMode mode);
    void setDefaultDefeated();

    Result result = RETREATED;
    ReturnMode returnMode = STAY_ON_TILE;
    CauseOfDefeat causeOfDefeat = COVERED_BY_UNWALKABLE_TILE;
    PuzzleTile::Type tileTypeUnderPlayer = PuzzleTile::EMPTY;
    int endSting = NO_STING;
    bool changesMapTile = true;
    int newMapTileType = WORLD_TILE_EMPTY;

private:
    void set(Result newResult, ReturnMode mode, int sting);
};
