// The save-slot files in the app's storage directory: one file per category of a slot
// ("main" and one per visited region), and the general data file.
//
// A save is one commit for the whole slot. Every category is written to its "_new" file (made
// anew: an entry already at that name, a link too, is removed first and never written through),
// each synced; "main" last, and the folder synced after it. From then the save stands: a whole
// new main file on disk is the commit. The new files are then renamed over the old ones, the
// regions first and "main" last, and the folder is synced again. Before a slot is read or
// written, a whole new main file rolls every new file of the slot forward; without one, the new
// files are an interrupted save's and are removed, never read. So after a crash or a power cut
// at any step, the slot holds the old save or the new one, whole.
//
// Category names are "main" or a region key "%d_%d"; anything else, and slots outside 0..2, are
// refused with a log line and touch no file. Slot code: FileOperation.cpp (names, reading,
// deleting, the general data file) and FileOperationCommit.cpp (the commit and the roll-forward).
#pragma once

#include <map>
#include <string>
#include <vector>

class FileOperation {
public:
    static constexpr int SLOT_COUNT = 3;
    static constexpr const char* MAIN_CATEGORY = "main";
    // What the Part-shaped read stores for a category whose file exists but cannot be read.
    static constexpr const char* READ_ERROR_TEXT = "ERROR: COULD NOT READ";
    static constexpr const char* GENERAL_DATA_MISSING_TEXT = "ERROR: GENERAL DATA FILE DOES NOT EXIST";
    static constexpr const char* GENERAL_DATA_READ_ERROR_TEXT = "ERROR: COULD NOT READ GENERAL DATA FILE";
    // A text is written in pieces of this size.
    static constexpr size_t WRITE_CHUNK_BYTES = 16 * 1024;
    // No category text is longer (a real region text is under 0.7 MB): a longer one is neither
    // written nor read, so a damaged file costs no more memory than this.
    static constexpr size_t MAX_CATEGORY_BYTES = 4 * 1024 * 1024;

    // One category as a read found it.
    enum class ReadStatus { TEXT, MISSING, UNREADABLE, TOO_LONG };
    struct CategoryRead {
        ReadStatus status = ReadStatus::MISSING;
        std::string text;
    };

    static bool doesFileExist(const std::string& path);

    // "" for a refused slot or category, or when there is no storage directory.
    static std::string getSaveSlotCategoryPath(int slot, const std::string& category);
    static std::string getSaveSlotCategoryPathNew(int slot, const std::string& category);
    // Whether the slot's "main" file exists, or a whole new one that a read will roll forward.
    static bool doesSaveSlotExist(int slot);
    // Removes the slot's "main" file (and its new one); region files stay.
    static void deleteSaveSlot(int slot);

    // True once the save is committed (every new file whole and synced, the folder synced): the
    // slot then reads as the new save, even when a later rename failed (logged; the next read
    // puts the files in place). False, with the slot's old save standing and this save's new
    // files removed, for a refused slot or category, a text over MAX_CATEGORY_BYTES, or any
    // failure before the commit.
    static bool saveCategoriesToSlot(int slot, const std::map<std::string, std::string>& categories);
    // Each category's outcome, after the slot was rolled forward or cleaned of an interrupted
    // save; when that could not be done, every category is UNREADABLE.
    static std::map<std::string, CategoryRead> readSlot(int slot, const std::vector<std::string>& categories);
    // The same as texts: an unreadable category holds READ_ERROR_TEXT, a missing one is absent.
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
    static CategoryRead readCategory(int slot, const std::string& category);
    // Rolls a committed save forward, or removes an interrupted one's new files; false (logged)
    // when a rename, a removal or the folder's sync failed.
    static bool settleSlot(int slot);
    // The categories of the slot's new files now in the folder ("main" last).
    static bool newFilesOfSlot(int slot, std::vector<std::string>& categories);
    static bool isWholeNewMain(int slot);
};
