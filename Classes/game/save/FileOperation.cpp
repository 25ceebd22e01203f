// The save-slot files: names, the write-new-then-replace save, the recovering read, the
// general data file.
#include "game/save/FileOperation.h"

#include "engine/base/Log.h"
#include "frame/bridge/JniBridge.h"
#include "frame/values/RegionKey.h"
#include "game/save/SaveFileSystem.h"

namespace {

constexpr const char* SLOT_FILE_PREFIX = "/slot_";
constexpr const char* NEW_FILE_SUFFIX = "_new";
constexpr const char* FILE_EXTENSION = ".xml";
constexpr const char* GENERAL_DATA_FILE = "/generalData";
// A stored text is logged only up to this many characters.
constexpr int LOGGED_NAME_CHARS = 64;

SaveFileSystem& files() { return SaveFileSystem::current(); }

// The storage directory, "" (and a log line) when the platform has none.
std::string storageDirectory() {
    std::string directory = JniBridge::getFilesDir();
    if (directory.empty()) eng::log("No storage directory: save files are not touched");
    return directory;
}

// Writes the whole text and puts it on the disk; a failed file is removed again, so no
// partial file is left for a later read to take for a whole one.
bool writeWholeFile(const std::string& path, const std::string& text) {
    SaveFileSystem::File* file = files().openForWrite(path);
    if (!file) {
        eng::log("can not create file %s", path.c_str());
        return false;
    }
    bool written = true;
    for (size_t at = 0; written && at < text.size(); at += FileOperation::WRITE_CHUNK_BYTES)
        written = files().write(file, std::string_view(text).substr(at, FileOperation::WRITE_CHUNK_BYTES));
    written = written && files().flush(file) && files().sync(file);
    written = files().close(file) && written;
    if (!written) {
        eng::log("can not write file %s", path.c_str());
        files().remove(path);
    }
    return written;
}

// The file's whole content. A category is written as one line, but a value may hold a line
// break (a player's name), so the read does not stop at the first one.
bool readWholeFile(const std::string& path, std::string& text) {
    SaveFileSystem::File* file = files().openForRead(path);
    if (!file) return false;
    const bool read = files().readAll(file, text);
    files().close(file);
    return read;
}

bool canOpen(const std::string& path) {
    SaveFileSystem::File* file = files().openForRead(path);
    if (!file) return false;
    files().close(file);
    return true;
}

bool renameOver(const std::string& from, const std::string& to) {
    if (files().rename(from, to)) return true;
    eng::log("Error: Permission to rename file not granted");
    return false;
}

}  // namespace

bool FileOperation::isValidSlot(int slot) { return slot >= 0 && slot < SLOT_COUNT; }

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

std::string FileOperation::categoryPath(int slot, const std::string& category, FileVersion version) {
    if (!checkSlotAndCategory(slot, category)) return "";
    const std::string directory = storageDirectory();
    if (directory.empty()) return "";
    return directory + SLOT_FILE_PREFIX + std::to_string(slot) + "_" + category +
           (version == FileVersion::NEW ? NEW_FILE_SUFFIX : "") + FILE_EXTENSION;
}

bool FileOperation::doesFileExist(const std::string& path) { return !path.empty() && files().exists(path); }

std::string FileOperation::getSaveSlotCategoryPath(int slot, const std::string& category) {
    return categoryPath(slot, category, FileVersion::CURRENT);
}

std::string FileOperation::getSaveSlotCategoryPathNew(int slot, const std::string& category) {
    return categoryPath(slot, category, FileVersion::NEW);
}

bool FileOperation::doesSaveSlotExist(int slot) { return doesFileExist(getSaveSlotCategoryPath(slot, MAIN_CATEGORY)); }

void FileOperation::deleteSaveSlot(int slot) {
    const std::string path = getSaveSlotCategoryPath(slot, MAIN_CATEGORY);
    if (path.empty()) return;
    files().remove(path);
    // A left-over new file would bring the deleted slot back on the next read.
    files().remove(getSaveSlotCategoryPathNew(slot, MAIN_CATEGORY));
}

bool FileOperation::saveCategoriesToSlot(int slot, const std::map<std::string, std::string>& categories) {
    struct Target {
        std::string path, newPath;
    };
    std::vector<Target> targets;
    for (const auto& [category, text] : categories) {
        if (category.empty()) continue;
        Target target{getSaveSlotCategoryPath(slot, category), getSaveSlotCategoryPathNew(slot, category)};
        if (target.path.empty()) return false;  // refused before any file is touched
        targets.push_back(target);
    }

    size_t index = 0;
    for (const auto& [category, text] : categories) {
        if (category.empty()) continue;
        const Target& target = targets[index++];
        eng::printOut("writing file, path = %s\n", target.newPath.c_str());
        if (!writeWholeFile(target.newPath, text)) {
            for (size_t written = 0; written + 1 < index; ++written) files().remove(targets[written].newPath);
            return false;
        }
    }

    bool replacedAll = true;
    for (const Target& target : targets) {
        if (!files().exists(target.newPath)) {
            eng::log("GRAVE ERROR WITH SAVING SYSTEM: New saved file disappeared before renaming");
            return false;
        }
        replacedAll = renameOver(target.newPath, target.path) && replacedAll;
    }
    return replacedAll;
}

void FileOperation::readCategory(int slot, const std::string& category, std::map<std::string, std::string>& result) {
    const std::string path = getSaveSlotCategoryPath(slot, category);
    const std::string newPath = getSaveSlotCategoryPathNew(slot, category);
    if (path.empty()) return;
    std::string text;

    // Puts the new file in the old one's place and reads it there.
    auto recoverNewFile = [&](const char* renameFailureText) {
        if (!renameOver(newPath, path)) {
            if (renameFailureText) result[category] = renameFailureText;
            return;
        }
        result[category] = readWholeFile(path, text) ? text : READ_ERROR_TEXT;
    };

    if (files().exists(path)) {
        eng::printOut("reading file, path = %s\n", path.c_str());
        if (readWholeFile(path, text)) {
            result[category] = text;
        } else if (files().exists(newPath)) {
            eng::printOut("Error: reading new file, path = %s\n", newPath.c_str());
            if (canOpen(newPath)) {
                recoverNewFile(nullptr);
            } else {
                eng::log("CRITICAL ERROR: Both old and new save file corrupted for %s", category.c_str());
                result[category] = READ_ERROR_TEXT;
            }
        } else {
            eng::log("cannot open file %s", path.c_str());
            result[category] = READ_ERROR_TEXT;
        }
        return;
    }

    if (!files().exists(newPath)) {
        eng::log("Error: could not find a file for category %s", category.c_str());
        return;
    }
    eng::printOut("New save file was not renamed: %s\n", newPath.c_str());
    if (canOpen(newPath)) {
        recoverNewFile(READ_ERROR_TEXT);
    } else {
        eng::log("CRITICAL ERROR: new saved file corrupted %s", newPath.c_str());
        result[category] = READ_ERROR_TEXT;
    }
}

std::map<std::string, std::string> FileOperation::readSaveSlot(int slot, const std::vector<std::string>& categories) {
    eng::log("FileOperation::readSaveSlot (returns map)");
    std::map<std::string, std::string> result;
    for (const std::string& category : categories) {
        if (!category.empty()) readCategory(slot, category, result);
    }
    eng::log("End FileOperation::readSaveSlot (returns map)");
    return result;
}

std::string FileOperation::readSaveSlot(int slot, const std::string& category) {
    eng::log("FileOperation::readSaveSlot (returns string)");
    const auto result = readSaveSlot(slot, std::vector<std::string>{category});
    const auto found = result.find(category);
    return found == result.end() ? "" : found->second;
}

std::string FileOperation::getGeneralDataFilePath() {
    const std::string directory = storageDirectory();
    return directory.empty() ? "" : directory + GENERAL_DATA_FILE + FILE_EXTENSION;
}

bool FileOperation::doesGeneralDataFileExist() { return doesFileExist(getGeneralDataFilePath()); }

std::string FileOperation::readGeneralDataFile() {
    const std::string path = getGeneralDataFilePath();
    if (!doesFileExist(path)) return GENERAL_DATA_MISSING_TEXT;
    eng::printOut("reading file, path = %s\n", path.c_str());
    std::string text;
    if (readWholeFile(path, text)) return text;
    eng::log("cannot open file %s", path.c_str());
    return GENERAL_DATA_READ_ERROR_TEXT;
}

bool FileOperation::writeToGeneralDataFile(const std::string& text) {
    const std::string path = getGeneralDataFilePath();
    if (path.empty()) return false;
    eng::printOut("writing file, path = %s\n", path.c_str());
    // Written beside it and renamed over it, so a failed write keeps the last good file.
    const std::string newPath = storageDirectory() + GENERAL_DATA_FILE + NEW_FILE_SUFFIX + FILE_EXTENSION;
    return writeWholeFile(newPath, text) && renameOver(newPath, path);
}

void FileOperation::deleteGeneralDataFile() {
    const std::string path = getGeneralDataFilePath();
    if (!path.empty()) files().remove(path);
}
