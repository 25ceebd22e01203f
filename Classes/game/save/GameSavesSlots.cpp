// The save image and the slots: loading a slot whole, writing the main text and the current
// region, deleting, counting and summarising slots.
#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"
#include "game/save/SaveBlock.h"
#include "game/save/SaveBuildSwitches.h"
#include "game/save/SaveFileSteps.h"
#include "game/save/SaveWriter.h"
#include "game/save/SavedImage.h"
#include "game/save/SavedRegionKeys.h"

namespace {

// Moves the game between its in-memory save image and the numbered slot files. Loading reads the
// main file, then the regions its player text lists, and installs the image only after those reads
// have passed. Saving has two halves: startWriteToSaveSlot copies the texts and queues them for
// the writer thread, and finishWriteToSaveSlot waits for the outcome and only then moves
// slotLoaded. Each PendingSave should be finished once, because collecting its outcome also
// removes it.
constexpr const char* PLAYER_KEY = "player";
// The player's values a slot summary shows, in the summary's order.
constexpr const char* SUMMARY_KEYS[] = {"name", "gender", "level", "hasRedPower", "hasYellowPower"};
constexpr int LOGGED_KEY_CHARS = 64;

// MISSING means an empty slot and is not a fault; isSaveSlotDamaged reports only the last two. Any
// read status other than MISSING or TEXT becomes UNREADABLE, while DAMAGED is a text that was read
// but refused by SavedImage.
enum class MainRead { LOADABLE, MISSING, UNREADABLE, DAMAGED };

// The slot's main file read into an image; `image.damage` says why a DAMAGED one is refused.
MainRead readMainImage(int slot, SavedImage& image) {
    using Status = FileOperation::ReadStatus;
    const FileOperation::CategoryRead main =
        FileOperation::readSlot(slot, {FileOperation::MAIN_CATEGORY})[FileOperation::MAIN_CATEGORY];
    if (main.status == Status::MISSING) return MainRead::MISSING;
    if (main.status != Status::TEXT) return MainRead::UNREADABLE;
    image = SavedImage::fromMainText(main.text);
    return image.damage.empty() ? MainRead::LOADABLE : MainRead::DAMAGED;
}

}  // namespace

bool GameSaves::checkSlot(int slot, const char* operation) {
    if (FileOperation::isValidSlot(slot)) return true;
    eng::log("%s: refused save slot %d (slots are 0 to %d)", operation, slot, FileOperation::SLOT_COUNT - 1);
    return false;
}

bool GameSaves::isSaveSlotDamaged(int slot) {
    // An invalid or empty slot answers false here without a log line, unlike the operations that
    // go through checkSlot.
    if (!FileOperation::isValidSlot(slot) || !doesSaveSlotExist(slot)) return false;
    SavedImage image;
    // Reads and parses the slot's main file on every call. Region files are not examined, so a
    // slot can pass here and still fail to load.
    const MainRead read = readMainImage(slot, image);
    return read == MainRead::UNREADABLE || read == MainRead::DAMAGED;
}

bool GameSaves::loadFromSaveSlot(int slot) {
    if (!checkSlot(slot, "loadFromSaveSlot")) return false;
    // A refused copy leaves the slot as it was, and the slot is loaded all the same.
    if constexpr (SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA) copyEmbeddedSaveDataToSlot(slot);
    using Status = FileOperation::ReadStatus;
    SavedImage image;
    switch (readMainImage(slot, image)) {
        case MainRead::MISSING:
            eng::log("Save slot %d holds no game: nothing is loaded", slot);
            return false;
        case MainRead::UNREADABLE:
            eng::log("The save in slot %d cannot be read: nothing is loaded, and its files stay as they are", slot);
            return false;
        case MainRead::DAMAGED:
            eng::log("The save in slot %d is damaged (%s): nothing is loaded, and its files stay as they are", slot,
                     image.damage.c_str());
            return false;
        case MainRead::LOADABLE: break;
    }

    // The player's text decides which region files are read, so the main image has to be loadable
    // before this point.
    const std::vector<std::string> regionKeys = getRegionCoordinatesToLoad(image.playerSaveData);
    for (auto& [key, region] : FileOperation::readSlot(slot, regionKeys)) {
        if (region.status == Status::UNREADABLE) {
            eng::log("Region %s of the save in slot %d cannot be read: nothing is loaded", key.c_str(), slot);
            return false;
        }
        // A listed region that has no file is left out of mapSaveData and does not stop the load.
        if (region.status == Status::TEXT) image.mapSaveData[key] = std::move(region.text);
    }
    // Nothing is installed before this line, so a return above never leaves half of a slot in the
    // game's image.
    install(std::move(image));

    slotLoaded = slot;
    // The result is not checked: the load still succeeds when the general data file cannot be
    // written.
    writeLastLoadedSaveSlotToGeneralDataFile(slot);
    return true;
}

// The blocking form: finishing straight after starting waits until the writer thread has run this
// save and those queued before it.
GameSaves::SaveResult GameSaves::writeToSaveSlot(int slot, const std::string& regionKey) {
    return finishWriteToSaveSlot(startWriteToSaveSlot(slot, regionKey));
}

GameSaves::PendingSave GameSaves::startWriteToSaveSlot(int slot, const std::string& regionKey) {
    // Ticket 0 means nothing was queued. The refused flag tells finishWriteToSaveSlot that the
    // reason is already in the log.
    const PendingSave refused{slot, 0, true};
    if (!checkSlot(slot, "writeToSaveSlot")) return refused;
    std::string key;
    if (!SavedRegionKeys::normalise(regionKey, key)) {
        eng::log("writeToSaveSlot: \"%.*s\" is not a region key; nothing saved", LOGGED_KEY_CHARS, regionKey.c_str());
        return refused;
    }
    // The main text names the region written with it.
    setCurrentRegion(key);
    // Copied after setCurrentRegion, so the main text already names the region saved beside it.
    std::map<std::string, std::string> categories = {{FileOperation::MAIN_CATEGORY, mainSaveData}};
    std::string regionText = getRegionSaveData(key);
    // An empty text would replace the region's last saved file, and the region would come back new.
    if (regionText.empty()) eng::log("writeToSaveSlot: no text for region %s; its file is kept", key.c_str());
    else categories[key] = std::move(regionText);

    const std::string directory = SaveFileSteps::storageDirectory();
    // Ticket 0 without the refused flag: finishWriteToSaveSlot then logs that the slot could not
    // be saved.
    if (directory.empty()) return {slot, 0, false};
    // The job owns its slot number and texts, so changes the game makes afterwards cannot alter a
    // queued save. The directory is looked up on the calling thread and travels with the job.
    // SaveResult crosses the queue as an int, the type a job returns.
    const uint64_t ticket = SaveWriter::submit(directory, [slot, categories = std::move(categories)] {
        // Returning here keeps the general data file from naming a slot whose save has just
        // failed.
        if (!FileOperation::saveCategoriesToSlot(slot, categories)) return int(SaveResult::NOT_SAVED);
        return int(writeLastLoadedSaveSlotToGeneralDataFile(slot) ? SaveResult::SAVED
                                                                  : SaveResult::SAVED_SLOT_NOT_REMEMBERED);
    });
    return {slot, ticket, false};
}

// A save that was never queued counts as written, so a caller that polls before finishing does not
// wait forever.
bool GameSaves::isSaveWritten(const PendingSave& save) { return save.ticket == 0 || SaveWriter::isDone(save.ticket); }

GameSaves::SaveResult GameSaves::finishWriteToSaveSlot(const PendingSave& save) {
    // A negative outcome means there is none to collect: ticket 0, an unknown ticket or one
    // collected before. It is tested below before the cast, since it stands for no SaveResult.
    const int outcome = save.ticket == 0 ? -1 : SaveWriter::collect(save.ticket);
    if (outcome < 0 || SaveResult(outcome) == SaveResult::NOT_SAVED) {
        if (!save.refused)
            eng::log("The game could not be saved into slot %d; the slot keeps its last save", save.slot);
        return SaveResult::NOT_SAVED;
    }
    // Changed here and not in the job, so the writer thread never touches slotLoaded.
    slotLoaded = save.slot;
    const auto result = SaveResult(outcome);
    if (result == SaveResult::SAVED_SLOT_NOT_REMEMBERED)
        eng::log("The game was saved into slot %d, but the general data file does not name it", save.slot);
    // Also reached when the slot was saved but not remembered, since its files are written by
    // then.
    if constexpr (SaveBuildSwitches::UPLOAD_SAVE_FILE_TO_CLOUD && !SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA)
        uploadSaveToCloud(save.slot);
    return result;
}

bool GameSaves::doesSaveSlotExist(int slot) { return FileOperation::doesSaveSlotExist(slot); }

int GameSaves::getNumExistingSaveSlots() {
    int count = 0;
    for (int slot = 0; slot < FileOperation::SLOT_COUNT; ++slot) count += doesSaveSlotExist(slot) ? 1 : 0;
    return count;
}

int GameSaves::getFirstValidSaveSlotNum() {
    for (int slot = 0; slot < FileOperation::SLOT_COUNT; ++slot) {
        if (doesSaveSlotExist(slot)) return slot;
    }
    return NO_SLOT;
}

void GameSaves::deleteSaveSlot(int slot) {
    if (!checkSlot(slot, "deleteSaveSlot")) return;
    FileOperation::deleteSaveSlot(slot);
    // Counted after the deletion. With slots 0 and 2 in use, deleting 0 keeps the general data
    // file and deleting 2 next removes it, as no slot is left for it to name.
    if (getNumExistingSaveSlots() == 0) deleteGeneralDataFile();
    if (slot == slotLoaded) slotLoaded = NO_SLOT;
}

std::vector<std::string> GameSaves::getSaveSlotSummary(int slot) {
    if (!checkSlot(slot, "getSaveSlotSummary")) return {};
    const SaveBlockReader reader(FileOperation::readSaveSlot(slot, FileOperation::MAIN_CATEGORY), PLAYER_KEY);
    std::vector<std::string> summary;
    // A missing value is added as an empty text, so the positions in the summary stay fixed
    // whatever the save holds.
    for (const char* key : SUMMARY_KEYS) summary.push_back(reader.block().readText(key));
    return summary;
}

std::vector<std::vector<std::string>> GameSaves::getSaveSlotSummaries() {
    std::vector<std::vector<std::string>> summaries;
    // One entry for each slot, empty ones included, so an index into the result is the slot
    // number.
    for (int slot = 0; slot < FileOperation::SLOT_COUNT; ++slot)
        summaries.push_back(doesSaveSlotExist(slot) ? getSaveSlotSummary(slot) : std::vector<std::string>{});
    return summaries;
}

std::vector<std::string> GameSaves::getRegionCoordinatesToLoad(const std::string& playerText) {
    return SavedRegionKeys::listedIn(playerText);
}
