// The save image's two build-switch paths: copying the packaged embedded save into a slot, and
// uploading a slot to the collection endpoint.
#include "engine/base/Log.h"
#include "frame/bridge/FileReader.h"
#include "game/save/CategoryBundle.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"
#include "game/save/SavedImage.h"
#include "game/save/WebSystem.h"

// Every check runs before the slot's files are touched, and the first damage found is the one
// logged. Only the files change here: the image in memory stays as it was until a load.
bool GameSaves::copyEmbeddedSaveDataToSlot(int slot) {
    if (!checkSlot(slot, "copyEmbeddedSaveDataToSlot")) return false;
    const std::string text = FileReader::ReadFileInProject(EMBEDDED_SAVE_FILE);
    if (text.empty()) {
        eng::log("The embedded save %s is missing or empty: slot %d keeps what it holds", EMBEDDED_SAVE_FILE, slot);
        return false;
    }
    const CategoryBundle bundle = CategoryBundle::split(text);
    std::string damage = bundle.damage;
    const auto main = bundle.categories.find(FileOperation::MAIN_CATEGORY);
    if (damage.empty() && main == bundle.categories.end()) damage = "no \"main\" category";
    for (const auto& [name, categoryText] : bundle.categories) {
        // Exactly MAX_CATEGORY_BYTES still passes, the same limit saveCategoriesToSlot applies;
        // checking here lets the log name the category as the damage.
        if (damage.empty() && categoryText.size() > FileOperation::MAX_CATEGORY_BYTES)
            damage = "the " + name + " text is longer than a save may be";
    }
    // Dereferencing main relies on the damage text still being empty: a bundle without "main" has
    // set it above, so this parse is skipped.
    if (damage.empty()) damage = SavedImage::fromMainText(main->second).damage;
    if (!damage.empty()) {
        eng::log("The embedded save is damaged (%s): slot %d keeps what it holds", damage.c_str(), slot);
        return false;
    }
    for (const std::string& name : bundle.order) eng::log("added category: %s", name.c_str());
    if (FileOperation::saveCategoriesToSlot(slot, bundle.categories)) return true;
    eng::log("The embedded save could not be written into slot %d; the slot keeps its last save", slot);
    return false;
}

bool GameSaves::uploadSaveToCloud(int slot) {
    // Works on a copy, so that adding "main" does not leave it in mapSaveData as if it were a
    // region. The texts come from the image in memory, not from the slot's files.
    std::map<std::string, std::string> categories = mapSaveData;
    categories[FileOperation::MAIN_CATEGORY] = mainSaveData;
    eng::log("UPLOADING DATA...");
    return WebSystem::uploadGameSave(slot, categories);
}
