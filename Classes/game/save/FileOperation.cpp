// The save-slot files: names, reading a slot after it is settled, deleting a slot, the general
// data file.
#include "game/save/FileOperation.h"

#include "engine/base/Log.h"
#include "frame/values/RegionKey.h"
#include "game/save/MainText.h"
#include "game/save/SaveFileSteps.h"
#include "game/save/SaveWriter.h"

using namespace SaveFileSteps;

namespace {

// categoryPath() builds slot file names from these parts and newFilesOfSlot() takes them apart
// again. Changing one means that files already stored under the old names are no longer found.
constexpr const char* SLOT_FILE_PREFIX = "slot_";
constexpr const char* NEW_FILE_SUFFIX = "_new";
constexpr const char* FILE_EXTENSION = ".xml";
constexpr const char* GENERAL_DATA_FILE = "/generalData";
// A stored text is logged only up to this many characters.
constexpr int LOGGED_NAME_CHARS = 64;

}  // namespace

bool FileOperation::isValidSlot(int slot) { return slot >= 0 && slot < SLOT_COUNT; }

// The category becomes part of a file name, so nothing but these two forms may pass.
bool FileOperation::isValidCategory(const std::string& category) {
    return category == MAIN_CATEGORY || RegionKey::isRegionKeyText(category);
}

bool FileOperation::checkSlotAndCategory(int slot, const std::string& category) {
    if (!isValidSlot(slot)) {
        eng::log("Refused save slot %d: slots are 0 to %d", slot, SLOT_COUNT - 1);
        return false;
    }
    if (!isValidCategory(category)) {
        eng::log("Refused save category \"%.*s\": only \"main\" or a region key", LOGGED_NAME_CHARS, category.c_str());
        return false;
    }
    return true;
}

// An empty path means refused or no storage directory, and doesFileExist() treats it as absent.
// Slot 0 with category "main" gives slot_0_main.xml, and slot_0_main_new.xml for the NEW version.
std::string FileOperation::categoryPath(int slot, const std::string& category, FileVersion version) {
    if (!checkSlotAndCategory(slot, category)) return "";
    const std::string directory = storageDirectory();
    if (directory.empty()) return "";
    return directory + "/" + SLOT_FILE_PREFIX + std::to_string(slot) + "_" + category +
           (version == FileVersion::NEW ? NEW_FILE_SUFFIX : "") + FILE_EXTENSION;
}

// Waits for the save writer first, so the answer does not describe a folder that is still being
// changed.
bool FileOperation::doesFileExist(const std::string& path) {
    SaveWriter::waitUntilIdle();
    return !path.empty() && files().exists(path);
}

std::string FileOperation::getSaveSlotCategoryPath(int slot, const std::string& category) {
    return categoryPath(slot, category, FileVersion::CURRENT);
}

std::string FileOperation::getSaveSlotCategoryPathNew(int slot, const std::string& category) {
    return categoryPath(slot, category, FileVersion::NEW);
}

// Lists the categories that have a "_new" file in this slot. False means the folder could not be
// listed, which differs from true with an empty list.
bool FileOperation::newFilesOfSlot(int slot, std::vector<std::string>& categories) {
    categories.clear();
    const std::string directory = storageDirectory();
    std::vector<std::string> names;
    if (directory.empty() || !files().listFolder(directory, names)) {
        eng::log("The storage directory %s cannot be listed", directory.c_str());
        return false;
    }
    // The underscore after the number keeps slot 1 from matching names that begin with slot_10.
    const std::string prefix = SLOT_FILE_PREFIX + std::to_string(slot) + "_";
    const std::string suffix = std::string(NEW_FILE_SUFFIX) + FILE_EXTENSION;
    bool main = false;
    for (const std::string& name : names) {
        // The length test leaves at least one character for the category and keeps prefix and
        // suffix from overlapping. For slot_1_main_new.xml, 19 characters less 7 and 8 leave the 4
        // of "main".
        if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string category = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (category == MAIN_CATEGORY) main = true;
        else if (isValidCategory(category)) categories.push_back(category);
    }
    // Main goes last whatever order the folder gives, so a caller walking the list reaches it
    // after the regions.
    if (main) categories.push_back(MAIN_CATEGORY);
    return true;
}

bool FileOperation::isWholeNewMain(int slot) {
    const std::string newPath = getSaveSlotCategoryPathNew(slot, MAIN_CATEGORY);
    std::string text;
    return doesFileExist(newPath) && readFile(newPath, text) == ReadStatus::TEXT && MainText::isWhole(text);
}

// A slot also exists when its main text is so far only in the new file, provided that text is
// whole. The isValidSlot() test spares a bad slot number a second refusal in the log.
bool FileOperation::doesSaveSlotExist(int slot) {
    SaveWriter::waitUntilIdle();
    return doesFileExist(getSaveSlotCategoryPath(slot, MAIN_CATEGORY)) || (isValidSlot(slot) && isWholeNewMain(slot));
}

// Removes the two main files only; doesSaveSlotExist() looks at nothing else, so the slot then
// counts as gone.
void FileOperation::deleteSaveSlot(int slot) {
    SaveWriter::waitUntilIdle();
    const std::string path = getSaveSlotCategoryPath(slot, MAIN_CATEGORY);
    if (path.empty()) return;
    // A left-over new file would bring the deleted slot back on the next read.
    files().remove(getSaveSlotCategoryPathNew(slot, MAIN_CATEGORY));
    // The current file goes second: if the deletion stops in between, the slot still has its
    // current main and no new file is left alone.
    files().remove(path);
    syncStorageFolder();
}

// Reads the current file only and does not settle the slot; readSlot() does that once beforehand.
// Callers have to look at the status before using the text.
FileOperation::CategoryRead FileOperation::readCategory(int slot, const std::string& category) {
    const std::string path = getSaveSlotCategoryPath(slot, category);
    CategoryRead read;
    if (!doesFileExist(path)) {
        eng::log("Error: could not find a file for category %s", category.c_str());
        return read;
    }
    eng::printOut("reading file, path = %s\n", path.c_str());
    read.status = readFile(path, read.text);
    if (read.status == ReadStatus::UNREADABLE) eng::log("cannot open file %s", path.c_str());
    if (read.status == ReadStatus::TOO_LONG)
        eng::log("The file %s is longer than %zu bytes, more than any save holds: it is not read", path.c_str(),
                 MAX_CATEGORY_BYTES);
    return read;
}

// Empty and refused names get no entry in the result; every other name gets one with a status.
// With no name left, the slot is not even settled.
std::map<std::string, FileOperation::CategoryRead> FileOperation::readSlot(int slot,
                                                                            const std::vector<std::string>& categories) {
    SaveWriter::waitUntilIdle();
    std::map<std::string, CategoryRead> result;
    std::vector<std::string> named;
    for (const std::string& category : categories) {
        if (!category.empty() && checkSlotAndCategory(slot, category)) named.push_back(category);
    }
    if (named.empty()) return result;
    // Settling comes before the first read, so that the categories are not taken from a
    // half-finished save. If it fails, each name is reported unreadable rather than missing, which
    // would look like a slot without that file.
    if (!settleSlot(slot)) {
        eng::log("Save slot %d holds an unfinished save that could not be settled: it is not read", slot);
        for (const std::string& category : named) result[category].status = ReadStatus::UNREADABLE;
        return result;
    }
    for (const std::string& category : named) result[category] = readCategory(slot, category);
    return result;
}

// A missing category has no entry, while one that is unreadable or too long carries
// READ_ERROR_TEXT. Callers must compare with that text before they parse.
std::map<std::string, std::string> FileOperation::readSaveSlot(int slot, const std::vector<std::string>& categories) {
    eng::log("FileOperation::readSaveSlot (returns map)");
    std::map<std::string, std::string> result;
    for (const auto& [category, read] : readSlot(slot, categories)) {
        if (read.status == ReadStatus::TEXT) result[category] = read.text;
        else if (read.status != ReadStatus::MISSING) result[category] = READ_ERROR_TEXT;
    }
    eng::log("End FileOperation::readSaveSlot (returns map)");
    return result;
}

// An empty result stands for a missing file or a refused category; a failed read gives
// READ_ERROR_TEXT.
std::string FileOperation::readSaveSlot(int slot, const std::string& category) {
    eng::log("FileOperation::readSaveSlot (returns string)");
    const auto result = readSaveSlot(slot, std::vector<std::string>{category});
    const auto found = result.find(category);
    return found == result.end() ? "" : found->second;
}

std::string FileOperation::getGeneralDataFilePath() {
    const std::string directory = storageDirectory();
    // GENERAL_DATA_FILE brings its own leading slash, so none is added here.
    return directory.empty() ? "" : directory + GENERAL_DATA_FILE + FILE_EXTENSION;
}

bool FileOperation::doesGeneralDataFileExist() { return doesFileExist(getGeneralDataFilePath()); }

// A missing file and a failed read each return their own marker text instead of data, so callers
// must check for both.
std::string FileOperation::readGeneralDataFile() {
    SaveWriter::waitUntilIdle();
    const std::string path = getGeneralDataFilePath();
    if (!doesFileExist(path)) return GENERAL_DATA_MISSING_TEXT;
    eng::printOut("reading file, path = %s\n", path.c_str());
    std::string text;
    if (readFile(path, text) == ReadStatus::TEXT) return text;
    eng::log("cannot open file %s", path.c_str());
    return GENERAL_DATA_READ_ERROR_TEXT;
}

bool FileOperation::writeToGeneralDataFile(const std::string& text) {
    SaveWriter::waitUntilIdle();
    const std::string path = getGeneralDataFilePath();
    if (path.empty()) return false;
    eng::printOut("writing file, path = %s\n", path.c_str());
    // Written beside it and renamed over it, so a failed write keeps the last good file.
    const std::string newPath = storageDirectory() + GENERAL_DATA_FILE + NEW_FILE_SUFFIX + FILE_EXTENSION;
    if (!writeNewFile(newPath, text)) return false;
    // If the rename fails, the new file is removed and the old one stays as it was.
    if (!renameOver(newPath, path)) {
        files().remove(newPath);
        return false;
    }
    // False here comes after the rename, so the new text can already be in place although the call
    // reports failure.
    return syncStorageFolder();
}

void FileOperation::deleteGeneralDataFile() {
    SaveWriter::waitUntilIdle();
    const std::string path = getGeneralDataFilePath();
    if (path.empty()) return;
    files().remove(path);
    syncStorageFolder();
}
