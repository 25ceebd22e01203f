// Fuzzes the <inventory> block reader: whatever a save file holds, reading it must not crash,
// what was read must write a block that reads back to the same text, and every item made
// must be freed once the inventory is gone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "frame/values/Debug.h"
#include "fuzz/BlockFuzzSupport.h"
#include "game/PlayerInventory.h"
#include "game/items/ItemGenerator.h"
#include "launch/LaunchSettings.h"

namespace {

// Stands in for the kinds not built yet, so the reader's item paths (and the duplicate purge)
// are reached. Maps and the ring are unique, as the real kinds are.
class StandInItem : public Item {
public:
    StandInItem(ItemType type, int power) : Item(type, power) {}
    bool use() override { return true; }
    bool isUnique() const override { return _type == MapItem || _type == RusherRing; }
    std::string getShopkeeperDescription() const override { return ""; }
    eng::Node* getNewNodeFromLayout() override { return eng::Node::create(); }
};

template <int Type>
Item* makeStandIn(int power) {
    return new StandInItem(Item::ItemType(Type), power);
}

template <int... Types>
void registerStandIns(std::integer_sequence<int, Types...>) {
    ((ItemGenerator::getMaker(Item::ItemType(Types)) ? void()
                                                      : ItemGenerator::setMaker(Item::ItemType(Types), makeStandIn<Types>)),
     ...);
}

std::string readBack(const std::string& block) {
    PlayerInventory inventory;
    inventory.loadSaveData(block);
    return inventory.updateSaveData();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    blockfuzz::useShippedAssets();
    registerStandIns(std::make_integer_sequence<int, Item::LAST_TYPE + 1>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    blockfuzz::checkWriterAndReaderAgree(data, size, readBack);
    eng::AutoreleasePool::getInstance().clear();
    if (Debug::NB_GAME_OBJECTS != 0) std::abort();  // an item outlived every holder
    return 0;
}
