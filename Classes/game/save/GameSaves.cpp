// The save image's blocks, region texts and main text.
#include "game/save/GameSaves.h"

#include "frame/kit/SingleInstance.h"
#include "game/save/MainText.h"
#include "game/save/SavedImage.h"

// The save image and the slot: reset with the single instances.
GF_STATE_DEFINE(GameSaves, isNewGame, false);
GF_STATE_DEFINE(GameSaves, slotLoaded, -1);
GF_STATE_DEFINE(GameSaves, mainSaveData);
GF_STATE_DEFINE(GameSaves, playerSaveData);
GF_STATE_DEFINE(GameSaves, inventorySaveData);
GF_STATE_DEFINE(GameSaves, currentRegionSaveData);
GF_STATE_DEFINE(GameSaves, currentPosSaveData);
GF_STATE_DEFINE(GameSaves, stateSaveData);
GF_STATE_DEFINE(GameSaves, storySaveData);
GF_STATE_DEFINE(GameSaves, shopSaveData);
GF_STATE_DEFINE(GameSaves, mapSaveData);

namespace {

constexpr const char* CURRENT_REGION_KEY = "currentRegion";
constexpr const char* CURRENT_POS_KEY = "currentPos";

// The value goes in as it stands, with no escaping, so callers pass plain keys: "currentPos" with
// "3_7" gives "<currentPos>3_7</currentPos>".
std::string tagged(const char* key, const std::string& value) {
    return std::string("<") + key + ">" + value + "</" + key + ">";
}

}  // namespace

// Looks up with find because operator[] would add an empty block for a haven type that was merely
// asked about.
std::string GameSaves::getShopSaveData(int havenType) {
    const auto found = shopSaveData.find(havenType);
    return found == shopSaveData.end() ? std::string() : found->second;
}

// Stores the three texts before the rebuild, since the main text copies the region and position
// tags. The region's own text stays out of the main text and lives only in mapSaveData.
void GameSaves::updateRegionSaveData(const std::string& cellKey, const std::string& regionKey,
                                     const std::string& regionText) {
    currentPosSaveData = tagged(CURRENT_POS_KEY, cellKey);
    currentRegionSaveData = tagged(CURRENT_REGION_KEY, regionKey);
    mapSaveData[regionKey] = regionText;
    updateMainSaveData();
}

void GameSaves::setCurrentRegion(const std::string& regionKey) {
    currentRegionSaveData = tagged(CURRENT_REGION_KEY, regionKey);
    updateMainSaveData();
}

std::string GameSaves::getRegionSaveData(const std::string& regionKey) {
    const auto found = mapSaveData.find(regionKey);
    return found == mapSaveData.end() ? std::string() : found->second;
}

// Rebuilds the whole text from the stored blocks, which must already carry their own tags because
// they are joined unchanged. With no shops the wrapper element is still written, empty.
void GameSaves::updateMainSaveData() {
    std::string text = XML_DECLARATION;
    text += playerSaveData + inventorySaveData + currentRegionSaveData + currentPosSaveData + stateSaveData +
            storySaveData;
    text += std::string("<") + MainText::SHOPS_KEY + ">";
    for (const auto& [havenType, shop] : shopSaveData) text += shop;
    text += std::string("</") + MainText::SHOPS_KEY + ">";
    mainSaveData = text;
}

void GameSaves::clearSaveData() {
    // Installing an empty image also rebuilds the main text, leaving the declaration and an empty
    // shop wrapper in it. The clear must therefore come second for mainSaveData to end up "".
    install(SavedImage{});
    mainSaveData.clear();
}

// Replaces every block and both maps, so no shop or region of the previous game survives. The main
// text is assembled again from the new blocks, not taken from the image.
void GameSaves::install(SavedImage&& image) {
    playerSaveData = std::move(image.playerSaveData);
    inventorySaveData = std::move(image.inventorySaveData);
    currentRegionSaveData = std::move(image.currentRegionSaveData);
    currentPosSaveData = std::move(image.currentPosSaveData);
    stateSaveData = std::move(image.stateSaveData);
    storySaveData = std::move(image.storySaveData);
    shopSaveData = std::move(image.shopSaveData);
    mapSaveData = std::move(image.mapSaveData);
    updateMainSaveData();
}
