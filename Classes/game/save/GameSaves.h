// The in-memory save image of the running game: the stored texts of the blocks, the region texts
// by key, and the "main" text assembled from the blocks. So far the part the saving objects and
// the world use: the block texts, the region texts, the main text and writing a slot. Loading a
// slot, the summaries and the general data reads join with the image's own work.
#pragma once

#include <map>
#include <string>
#include <vector>

class GameSaves {
public:
    static inline bool isNewGame = false;
    static inline int slotLoaded = -1;

    static constexpr const char* XML_DECLARATION = "<?xml version='1.0' ?>";

    // Each update stores its block and rebuilds the main text.
    static void updatePlayerSaveData(const std::string& text) { store(playerSaveData, text); }
    static void updateInventorySaveData(const std::string& text) { store(inventorySaveData, text); }
    static void updateStateSaveData(const std::string& text) { store(stateSaveData, text); }
    static void updateStorySaveData(const std::string& text) { store(storySaveData, text); }
    static void updateShopSaveData(int havenType, const std::string& text) { store(shopSaveData[havenType], text); }
    static const std::string& getPlayerSaveData() { return playerSaveData; }
    static const std::string& getInventorySaveData() { return inventorySaveData; }
    static const std::string& getStateSaveData() { return stateSaveData; }
    static const std::string& getStorySaveData() { return storySaveData; }
    static const std::string& getCurrentRegionSaveData() { return currentRegionSaveData; }
    static const std::string& getCurrentPosSaveData() { return currentPosSaveData; }
    static std::string getShopSaveData(int havenType);

    // The current position and region as their tagged texts, and the region's text under its key.
    static void updateRegionSaveData(const std::string& cellKey, const std::string& regionKey,
                                     const std::string& regionText);
    // "" for a key never stored.
    static std::string getRegionSaveData(const std::string& regionKey);
    // The XML declaration, then player, inventory, current region, current position, state,
    // story and the shop blocks in ascending haven type inside <shopInventories>.
    static void updateMainSaveData();

    // Writes "main" and the region's category into the slot, then names the slot in the general
    // data file. False when the slot's files could not be written (the old files then stand).
    static bool writeToSaveSlot(int slot, const std::string& regionKey);
    static bool writeLastLoadedSaveSlotToGeneralDataFile(int slot);
    // The texts of the <r> elements under <unlockedRegions> of a player block, in order.
    static std::vector<std::string> getRegionCoordinatesToLoad(const std::string& playerText);
    static void clearSaveData();

    static inline std::string mainSaveData;
    static inline std::string playerSaveData;
    static inline std::string inventorySaveData;
    static inline std::string currentRegionSaveData;
    static inline std::string currentPosSaveData;
    static inline std::string stateSaveData;
    static inline std::string storySaveData;
    static inline std::map<int, std::string> shopSaveData;
    static inline std::map<std::string, std::string> mapSaveData;

private:
    static void store(std::string& slot, const std::string& text) {
        slot = text;
        updateMainSaveData();
    }
};
