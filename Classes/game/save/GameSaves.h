// The in-memory save image of the running game. So far the part the saving objects use: whether
// the game being built is new, the slot in use, and the stored texts of the player, inventory and
// progress blocks. The slot operations, the main text and the other blocks join with its own work.
#pragma once

#include <string>

class GameSaves {
public:
    static inline bool isNewGame = false;
    static inline int slotLoaded = -1;

    static void updatePlayerSaveData(const std::string& text) { playerSaveData = text; }
    static void updateInventorySaveData(const std::string& text) { inventorySaveData = text; }
    static void updateStateSaveData(const std::string& text) { stateSaveData = text; }
    static const std::string& getPlayerSaveData() { return playerSaveData; }
    static const std::string& getInventorySaveData() { return inventorySaveData; }
    static const std::string& getStateSaveData() { return stateSaveData; }

    static inline std::string playerSaveData;
    static inline std::string inventorySaveData;
    static inline std::string stateSaveData;
};
