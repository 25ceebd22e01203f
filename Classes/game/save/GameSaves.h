// The in-memory save image of the running game: the stored texts of the blocks, the region texts
// by key, and the "main" text assembled from the blocks. Each object that saves writes its block
// here; a save writes "main" and the current region's text into a slot, a load fills the image
// back from a slot and each object then reads its own block. The image also keeps the general
// data file (the last loaded slot) and summarises slots for the save-slot screen.
//
// Blocks and the main text: GameSaves.cpp; slots: GameSavesSlots.cpp; the general data file:
// GameSavesGeneralData.cpp. Reading a saved main text: SavedImage.
//
// Everything read from a slot is outside input: region keys are parsed to two integers and
// written again before a file name is built from them, slot numbers outside 0..2 are refused
// with a log line, and a slot is read whole into a staging image before it replaces this one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/save/MainText.h"

struct SavedImage;

class GameSaves {
public:
    static bool isNewGame;
    static int slotLoaded;

    static constexpr const char* XML_DECLARATION = MainText::XML_DECLARATION;
    static constexpr int NO_SLOT = -1;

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
    // Always the tagged text, "<currentRegion>r_c</currentRegion>", also after a load.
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

    // --- slots ---
    // Reads the slot's "main" text and the regions its player block lists, then replaces the
    // image with them and names the slot in the general data file. A damaged block inside a
    // whole main text reads as an empty block (logged). False, with the image, the slot in use
    // and every file untouched (logged), for a refused slot, a slot with no game, a main file
    // that cannot be read, does not parse or holds no player block, or a region file listed by
    // the player that exists but cannot be read: a read error never becomes a blank game.
    static bool loadFromSaveSlot(int slot);
    // Whether the slot holds a game whose main file a load refuses (it cannot be read, does not
    // parse or holds no player block); false for an empty slot and for a loadable one.
    static bool isSaveSlotDamaged(int slot);
    enum class SaveResult {
        SAVED,
        // The slot holds the game, but the general data file could not name it.
        SAVED_SLOT_NOT_REMEMBERED,
        // A refused slot or key, or the slot's files could not be written: its last save stands.
        NOT_SAVED,
    };
    // Writes "main" and the region's category into the slot as one commit, then records the
    // slot as the one in use and names it in the general data file.
    static SaveResult writeToSaveSlot(int slot, const std::string& regionKey);
    // The same save in two halves, so the disk's work runs on the save writer's thread while the
    // game goes on: the start takes the texts as they are now and hands the files over; the
    // finish waits for them and does the rest (the slot in use, the log lines, the upload).
    // Every read or write of the save files in between waits for this save first.
    struct PendingSave {
        int slot = NO_SLOT;
        uint64_t ticket = 0;  // 0: nothing handed over
        bool refused = false;  // a refused slot or region key (logged at the start)
    };
    static PendingSave startWriteToSaveSlot(int slot, const std::string& regionKey);
    static SaveResult finishWriteToSaveSlot(const PendingSave& save);
    // Whether the save's files are written (its finish will not wait).
    static bool isSaveWritten(const PendingSave& save);
    static void clearSaveData();
    static bool doesSaveSlotExist(int slot);
    static int getNumExistingSaveSlots();
    // The lowest existing slot, NO_SLOT when none.
    static int getFirstValidSaveSlotNum();
    // Removes the slot's main file; the general data file goes with the last slot.
    static void deleteSaveSlot(int slot);
    // Name, gender, level, red-power and yellow-power texts of the slot's player; an empty list
    // for a refused slot.
    static std::vector<std::string> getSaveSlotSummary(int slot);
    // Slots 0..2 in order: the summary of each existing slot, an empty list for each missing one.
    static std::vector<std::vector<std::string>> getSaveSlotSummaries();
    // The region keys a player block lists under <unlockedRegions>, in order, each written again
    // as "%d_%d" from its two integers; a key that is not two integers is left out (logged),
    // and a key listed twice is read once.
    static std::vector<std::string> getRegionCoordinatesToLoad(const std::string& playerText);

    // --- the build-switch paths (SaveBuildSwitches) ---
    static constexpr const char* EMBEDDED_SAVE_FILE = "EmbeddedSaveData.txt";
    // Writes the packaged EMBEDDED_SAVE_FILE, read whole as "{" name "}" text repeated, into the
    // slot as one save. The file is outside input: it is refused whole (logged; the slot keeps
    // what it holds) when it is missing or empty, when a name is not one a slot's file may have
    // ("main" or a region key), when it has no "main" or its main text is not a game, or when the
    // save fails. The first occurrence of a name wins.
    static bool copyEmbeddedSaveDataToSlot(int slot);
    // Posts "main" and every stored region text to the collection endpoint (WebSystem); false,
    // with nothing sent, when no usable endpoint is set.
    static bool uploadSaveToCloud(int slot);

    // --- general data ---
    // With the embedded save on, 0. Otherwise the slot the general data file names; when that
    // slot does not exist (or the number is not a slot), the lowest existing slot; NO_SLOT
    // without a file or any slot.
    static int getLastLoadedSaveSlot();
    // The slot the general data file names, whether or not it holds a game; NO_SLOT without a
    // file or when the number is no slot.
    static int getRecordedLastSlot();
    static bool writeLastLoadedSaveSlotToGeneralDataFile(int slot);
    static void deleteGeneralDataFile();

    static std::string mainSaveData;
    static std::string playerSaveData;
    static std::string inventorySaveData;
    static std::string currentRegionSaveData;
    static std::string currentPosSaveData;
    static std::string stateSaveData;
    static std::string storySaveData;
    static std::map<int, std::string> shopSaveData;
    static std::map<std::string, std::string> mapSaveData;

private:
    static void store(std::string& slot, const std::string& text) {
        slot = text;
        updateMainSaveData();
    }
    static bool checkSlot(int slot, const char* operation);
    // "<currentRegion>" regionKey "</currentRegion>", and the main text rebuilt.
    static void setCurrentRegion(const std::string& regionKey);
    static void install(SavedImage&& image);
};
