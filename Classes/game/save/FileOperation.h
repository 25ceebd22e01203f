// The save-slot files in the app's storage directory: one file per category of a slot
// ("main" and one per visited region), and the general data file.
//
// A save writes every category to its "_new" file first (checked write, flush, sync and close),
// then renames each over its old file, so a file on disk is always either the old text or the
// new one, whole. A read recovers a "_new" file whose old file is missing (a save interrupted
// before its rename). Category names are "main" or a region key "%d_%d"; anything else, and
// slots outside 0..2, are refused with a log line and touch no file.
#pragma once

#include <map>
#include <string>
#include <vector>

class FileOperation {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr const char* MAIN_CATEGORY = "main";
    // What a read stores for a category whose files exist but cannot be read.
    static constexpr const char* READ_ERROR_TEXT = "ERROR: COULD NOT READ";
    static constexpr const char* GENERAL_DATA_MISSING_TEXT = "ERROR: GENERAL DATA FILE DOES NOT EXIST";
    static constexpr const char* GENERAL_DATA_READ_ERROR_TEXT = "ERROR: COULD NOT READ GENERAL DATA FILE";
    // A text is written in pieces of this size.
    static constexpr size_t WRITE_CHUNK_BYTES = 16 * 1024;

    static bool doesFileExist(const std::string& path);

    // "" for a refused slot or category, or when there is no storage directory.
    static std::string getSaveSlotCategoryPath(int slot, const std::string& category);
    static std::string getSaveSlotCategoryPathNew(int slot, const std::string& category);
    static bool doesSaveSlotExist(int slot);
    // Removes the slot's "main" file (and a left-over new one); region files stay.
    static void deleteSaveSlot(int slot);

    // False when anything failed; the old files of the slot are then as they were.
    static bool saveCategoriesToSlot(int slot, const std::map<std::string, std::string>& categories);
    static std::map<std::string, std::string> readSaveSlot(int slot, const std::vector<std::string>& categories);
    // The one category's text, "" when the read has no entry for it.
    static std::string readSaveSlot(int slot, const std::string& category);

    static std::string getGeneralDataFilePath();
    static std::string readGeneralDataFile();
    static bool writeToGeneralDataFile(const std::string& text);
    static void deleteGeneralDataFile();
    static bool doesGeneralDataFileExist();

    static bool isValidSlot(int slot);
    // "main", or two decimal integers joined by "_" exactly as "%d_%d" prints them.
    static bool isValidCategory(const std::string& category);

private:
    enum class FileVersion { CURRENT, NEW };
    static std::string categoryPath(int slot, const std::string& category, FileVersion version);
    static bool checkSlotAndCategory(int slot, const std::string& category);
    static void readCategory(int slot, const std::string& category, std::map<std::string, std::string>& result);
};
