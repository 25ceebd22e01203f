// Fuzzes the <player> block reader: whatever a save file holds, building a loaded game's player
// from it must not crash, and what was read must write a block that reads back to the same text.
// The player read then starts a puzzle's toolbox (as many pieces as the endurance, doubled as in
// the tutorial, one more as with a medallion) and wins every kind of puzzle: the experience, the
// end overlay's climbs and the level-ups. A value no game writes must neither overflow nor hang
// that start (libFuzzer's -timeout).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "fuzz/BlockFuzzSupport.h"
#include "frame/vocabulary/PuzzleTypes.h"
#include "game/player/BluePlayer.h"
#include "game/save/GameSaves.h"
#include "launch/LaunchSettings.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "puzzlescene/EndPuzzleOverlay.h"

namespace {

std::string readBack(const std::string& block) {
    GameSaves::isNewGame = false;
    GameSaves::updatePlayerSaveData(block);
    BluePlayer player("", false, 0, 2, 1);
    return player.saveText();
}

void startAndWinPuzzles(const std::string& block) {
    GameSaves::isNewGame = false;
    GameSaves::updatePlayerSaveData(block);
    BluePlayer player("", false, 0, 2, 1);
    TetrisToolbox toolbox(nullptr, player.getAbilities(), player.getUnlockedPowers(), player.getElement(),
                          player.getInventory());
    toolbox.resetForNewPuzzle(nullptr, &player, 1, true);
    const int pieces = toolbox.getPiecesLeft() + 1;
    for (int kind = 0; kind < PuzzleTypes::NO_PUZZLE; ++kind) {
        const int gained = player.calculateXpFromBonus(pieces, 0, PuzzleType::Type(kind), 3);
        EndPuzzleOverlay::buildClimbs(player.getXp(), player.getLevel(), gained);
    }
    player.collectPuzzleSpoils();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return blockfuzz::runInput(data, size, readBack, startAndWinPuzzles, blockfuzz::AfterUse::POOL_DRAINED);
}
