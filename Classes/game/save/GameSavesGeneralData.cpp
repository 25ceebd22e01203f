// The general data file: the slot loaded or saved last, which the title screen goes back to.
#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveBlock.h"
#include "game/save/SaveBuildSwitches.h"

namespace {
constexpr const char* LAST_SLOT_KEY = "lastLoadedSaveSlot";
}  // namespace

int GameSaves::getRecordedLastSlot() {
    if (!FileOperation::doesGeneralDataFileExist()) return NO_SLOT;
    const SaveBlockReader reader(FileOperation::readGeneralDataFile(), LAST_SLOT_KEY);
    int slot = 0;
    if (!reader.block().textAsInt(slot)) slot = 0;  // a missing or damaged number reads as 0
    if (FileOperation::isValidSlot(slot)) return slot;
    eng::log("The general data file names slot %d, which is no slot", slot);
    return NO_SLOT;
}

int GameSaves::getLastLoadedSaveSlot() {
    // The embedded save is always copied into slot 0 and loaded from there.
    if constexpr (SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA) return 0;
    if (!FileOperation::doesGeneralDataFileExist()) return NO_SLOT;
    const int slot = getRecordedLastSlot();
    if (slot != NO_SLOT && doesSaveSlotExist(slot)) return slot;
    return getFirstValidSaveSlotNum();
}

bool GameSaves::writeLastLoadedSaveSlotToGeneralDataFile(int slot) {
    if (!checkSlot(slot, "writeLastLoadedSaveSlotToGeneralDataFile")) return false;
    SaveBlockWriter writer;
    writer.raw(XML_DECLARATION);
    writer.element(LAST_SLOT_KEY, slot);
    if (FileOperation::writeToGeneralDataFile(writer.text())) return true;
    eng::log("The general data file could not be written: slot %d is not remembered as the last one", slot);
    return false;
}

void GameSaves::deleteGeneralDataFile() { FileOperation::deleteGeneralDataFile(); }
