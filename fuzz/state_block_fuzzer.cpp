// Fuzzes the <state> block reader: whatever a save file holds, building a loaded game's progress
// state from it must not crash, and what was read must write a block that reads back the same.
// The state read then counts a won puzzle, a climbed floor of each shrine (whose next board is
// made), a village and a ruin of the story: each count keeps an int.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "frame/values/Element.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/save/GameSaves.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "world/WorldTile.h"

namespace {

std::string readBack(const std::string& block) {
    GameSaves::isNewGame = false;
    GameSaves::updateStateSaveData(block);
    Element blue = Element::blue();
    StateManager state(&blue);
    return state.saveText();
}

void countAWonPuzzle(const std::string& block) {
    GameSaves::isNewGame = false;
    GameSaves::updateStateSaveData(block);
    Element blue = Element::blue();
    StateManager state(&blue);
    StateManager::_instance = &state;  // the shrine's next board reads the floor here
    for (int* count : {&state.solvedPuzzleCount, &state.eastWestVillagesSolved, &state.questRuinPuzzleCount})
        StateManager::countOneMore(*count);
    for (WorldTile::TileType shrine :
         {WorldTile::SHRINE_BLUE_RED, WorldTile::SHRINE_BLUE_YELLOW, WorldTile::SHRINE_RED_YELLOW}) {
        state.incrementShrineFloor(shrine);
        if (Puzzle* next = ShrineAscentPuzzle::create(shrine)) next->release();
    }
    StateManager::_instance = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();  // the shrines' authored boards
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return blockfuzz::runInput(data, size, readBack, countAWonPuzzle, blockfuzz::AfterUse::NOTHING);
}
