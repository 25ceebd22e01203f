// A slot's save as one commit, and the settling of a slot before it is read or written: a
// committed save rolled forward, an interrupted one's new files removed.
#include <optional>

#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/SaveFileSteps.h"
#include "game/save/SaveWriter.h"

using namespace SaveFileSteps;

namespace {

struct Target {
    std::string category, path, newPath;
    const std::string* text;
};

bool isMain(const Target& target) { return target.category == FileOperation::MAIN_CATEGORY; }

// Renames each new file over its old one in order, stopping at the first failure.
bool renameAll(const std::vector<Target>& targets) {
    for (const Target& target : targets) {
        if (!files().exists(target.newPath)) {
            eng::log("GRAVE ERROR WITH SAVING SYSTEM: New saved file disappeared before renaming");
            return false;
        }
        if (!renameOver(target.newPath, target.path)) return false;
    }
    return true;
}

// The regions, synced into place before "main" takes the new save's name, so no order in which
// the disk keeps the renames can show the new main text beside an old region.
bool putInPlace(const std::vector<Target>& regions, const Target* main) {
    if (!renameAll(regions)) return false;
    if (!main) return true;
    if (!regions.empty() && !syncStorageFolder()) return false;
    return renameAll({*main}) && syncStorageFolder();
}

}  // namespace

bool FileOperation::saveCategoriesToSlot(int slot, const std::map<std::string, std::string>& categories) {
    SaveWriter::waitUntilIdle();  // after the saves handed to the writer before this one
    std::vector<Target> regions;
    std::optional<Target> main;
    for (const auto& [category, text] : categories) {
        if (category.empty()) continue;
        Target target{category, getSaveSlotCategoryPath(slot, category), getSaveSlotCategoryPathNew(slot, category),
                      &text};
        if (target.path.empty()) return false;  // refused before any file is touched
        if (text.size() > MAX_CATEGORY_BYTES) {
            eng::log("The %s text of %zu bytes is longer than a save may be: nothing saved", category.c_str(),
                     text.size());
            return false;
        }
        if (isMain(target)) main = target;
        else regions.push_back(target);
    }
    if (regions.empty() && !main) return true;
    if (!settleSlot(slot)) {
        eng::log("Save slot %d holds an unfinished save that could not be settled: nothing saved", slot);
        return false;
    }

    // Until the new main file is whole and named on the disk, the old save stands: a failure
    // removes this save's new files.
    std::vector<const Target*> order;
    for (const Target& region : regions) order.push_back(&region);
    if (main) order.push_back(&*main);
    std::vector<std::string> written;
    auto abandon = [&] {
        for (const std::string& path : written) files().remove(path);
        syncStorageFolder();
        return false;
    };
    for (const Target* target : order) {
        // The regions' new names are on the disk before the main file that commits them.
        if (isMain(*target) && !regions.empty() && !syncStorageFolder()) return abandon();
        eng::printOut("writing file, path = %s\n", target->newPath.c_str());
        if (!writeNewFile(target->newPath, *target->text)) return abandon();
        written.push_back(target->newPath);
    }
    if (!syncStorageFolder()) return abandon();

    if (putInPlace(regions, main ? &*main : nullptr)) return true;
    if (!main) return false;  // without a main file there is no commit: each rename stands alone
    eng::log("Save slot %d: the committed save stays in its new files; the next read puts it in place", slot);
    return true;
}

bool FileOperation::settleSlot(int slot) {
    std::vector<std::string> categories;
    if (!newFilesOfSlot(slot, categories)) return false;
    if (categories.empty()) return true;

    std::vector<Target> regions;
    for (const std::string& category : categories) {
        if (category == MAIN_CATEGORY) continue;
        regions.push_back({category, getSaveSlotCategoryPath(slot, category), getSaveSlotCategoryPathNew(slot, category),
                           nullptr});
    }
    if (categories.back() == MAIN_CATEGORY && isWholeNewMain(slot)) {
        const Target main{MAIN_CATEGORY, getSaveSlotCategoryPath(slot, MAIN_CATEGORY),
                          getSaveSlotCategoryPathNew(slot, MAIN_CATEGORY), nullptr};
        for (const std::string& category : categories)
            eng::printOut("New save file was not renamed: %s\n", getSaveSlotCategoryPathNew(slot, category).c_str());
        return putInPlace(regions, &main);
    }

    // No whole main file commits them: an interrupted save's files, never to be read.
    for (const std::string& category : categories) {
        const std::string newPath = getSaveSlotCategoryPathNew(slot, category);
        eng::log("CRITICAL ERROR: new saved file of an unfinished save removed, not read: %s", newPath.c_str());
        if (!files().remove(newPath)) {
            eng::log("cannot remove file %s", newPath.c_str());
            return false;
        }
    }
    return syncStorageFolder();
}
