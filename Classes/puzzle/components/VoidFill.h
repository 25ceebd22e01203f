// A void that swallows whole regions: it prepares in one turn (the element with the most tiles
// in regions touching it) and consumes them the next, when there are at least three. Nothing
// in the game makes one.
#pragma once

#include <vector>

#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/PuzzleComponent.h"

class VoidFill : public PuzzleComponent {
public:
    static constexpr int LEAST_TO_CONSUME = 3;
    // The types it may consume, earlier ones winning a tie.
    static constexpr PuzzleTile::Type CONSUMABLE[] = {PuzzleTile::EMPTY, PuzzleTile::WATER, PuzzleTile::FIRE,
                                                      PuzzleTile::EARTH, PuzzleTile::LIGHT, PuzzleTile::LIFE,
                                                      PuzzleTile::FOG};
    static inline const ZelbarGridPosition FIRST_VOIDS[] = {{2, 2}, {3, 3}};

    explicit VoidFill(PuzzleTileGrid* boardTiles);

    void turnUpdate() override;
    int getTurn() override { return PuzzleTurnManager::Component_P3; }

    void makeVoid(const ZelbarGridPosition& cell);
    std::vector<ZelbarGridPosition> getAdjacentTiles(const ZelbarGridPosition& cell) const;
    std::vector<ZelbarGridPosition> getAdjacentTilesOfType(const ZelbarGridPosition& cell, PuzzleTile::Type type) const;
    // The region of one type around `start`, `start` first.
    std::vector<ZelbarGridPosition> findContiguousTiles(const ZelbarGridPosition& start) const;
    // Every tile of the type in a region that touches the void.
    std::vector<ZelbarGridPosition> getContiguousTilesOfType(PuzzleTile::Type type) const;
    // UNDEFINED when no region of a consumable type touches the void.
    PuzzleTile::Type getLargestContiguousType() const;

    PuzzleTileGrid* tiles;
    bool isPreparing = true;  // the next turn picks a type; else it consumes
    PuzzleTile::Type typeToConsume = PuzzleTile::UNDEFINED;

private:
    PuzzleTile* tileAt(const ZelbarGridPosition& cell) const;
    void consume();
};
