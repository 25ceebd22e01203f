// The save image's main text, region texts and slot writes.
#include "game/save/GameSaves.h"

#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/SaveBlock.h"

namespace {

constexpr const char* CURRENT_REGION_KEY = "currentRegion";
constexpr const char* CURRENT_POS_KEY = "currentPos";
constexpr const char* SHOPS_KEY = "shopInventories";
constexpr const char* LAST_SLOT_KEY = "lastLoadedSaveSlot";
constexpr const char* PLAYER_KEY = "player";
constexpr const char* REGIONS_KEY = "unlockedRegions";
constexpr const char* REGION_KEY = "r";

std::string tagged(const char* key, const std::string& value) {
    return std::string("<") + key + ">" + value + "</" + key + ">";
}

}  // namespace

std::string GameSaves::getShopSaveData(int havenType) {
    const auto found = shopSaveData.find(havenType);
    return found == shopSaveData.end() ? std::string() : found->second;
}

void GameSaves::updateRegionSaveData(const std::string& cellKey, const std::string& regionKey,
                                     const std::string& regionText) {
    currentPosSaveData = tagged(CURRENT_POS_KEY, cellKey);
    currentRegionSaveData = tagged(CURRENT_REGION_KEY, regionKey);
    mapSaveData[regionKey] = regionText;
    updateMainSaveData();
}

std::string GameSaves::getRegionSaveData(const std::string& regionKey) {
    const auto found = mapSaveData.find(regionKey);
    return found == mapSaveData.end() ? std::string() : found->second;
}

void GameSaves::updateMainSaveData() {
    std::string text = XML_DECLARATION;
    text += playerSaveData + inventorySaveData + currentRegionSaveData + currentPosSaveData + stateSaveData +
            storySaveData;
    text += std::string("<") + SHOPS_KEY + ">";
    for (const auto& [havenType, shop] : shopSaveData) text += shop;
    text += std::string("</") + SHOPS_KEY + ">";
    mainSaveData = text;
}

bool GameSaves::writeToSaveSlot(int slot, const std::string& regionKey) {
    const std::map<std::string, std::string> categories = {
        {FileOperation::MAIN_CATEGORY, mainSaveData},
        {regionKey, getRegionSaveData(regionKey)},
    };
    currentRegionSaveData = tagged(CURRENT_REGION_KEY, regionKey);
    updateMainSaveData();
    const bool written = FileOperation::saveCategoriesToSlot(slot, categories);
    slotLoaded = slot;
    writeLastLoadedSaveSlotToGeneralDataFile(slot);
    return written;
}

bool GameSaves::writeLastLoadedSaveSlotToGeneralDataFile(int slot) {
    return FileOperation::writeToGeneralDataFile(XML_DECLARATION + tagged(LAST_SLOT_KEY, std::to_string(slot)));
}

std::vector<std::string> GameSaves::getRegionCoordinatesToLoad(const std::string& playerText) {
    std::vector<std::string> keys;
    if (playerText.empty()) return keys;
    const SaveBlockReader reader(playerText, PLAYER_KEY);
    for (const SaveElement& key : reader.block().child(REGIONS_KEY).children(REGION_KEY)) keys.push_back(key.text());
    return keys;
}

void GameSaves::clearSaveData() {
    for (std::string* text : {&mainSaveData, &playerSaveData, &inventorySaveData, &currentRegionSaveData,
                              &currentPosSaveData, &stateSaveData, &storySaveData}) {
        text->clear();
    }
    shopSaveData.clear();
    mapSaveData.clear();
}
