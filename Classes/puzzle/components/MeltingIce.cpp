// The melting ice's pick of a tile.
#include "puzzle/components/MeltingIce.h"

#include <vector>

#include "engine/base/Log.h"
#include "frame/util/ZelbarUtilities.h"
#include "puzzle/PuzzleTile.h"

// Collects the Empty tiles of the whole board and sets one of them, picked at random, melting.
void MeltingIce::meltRandomIceTile() {
    std::vector<PuzzleTile*> ice;
    if (tiles)
        for (const auto& column : *tiles)
            for (PuzzleTile* tile : column)
                if (tile->getType() == PuzzleTile::EMPTY) ice.push_back(tile);
    GF_LOG("Ice Tiles: %d", int(ice.size()));
    // With no candidates the range below would run from 0 to -1.
    if (ice.empty()) return;
    ice[size_t(ZelbarUtilities::randBetween(0, int(ice.size()) - 1))]->melt(MELTING_TURNS);
}
