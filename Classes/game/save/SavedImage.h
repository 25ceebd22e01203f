// A save image read from a slot's "main" text, before it replaces the running one: the blocks
// printed back as text, the shop blocks by haven type and, once read, the region texts by key.
// A load fills one of these whole and only then installs it, so a load never leaves the image
// half old and half new (a region of the previous game under a key the new one also uses).
#pragma once

#include <map>
#include <string>

struct SavedImage {
    std::string playerSaveData;
    std::string inventorySaveData;
    std::string currentRegionSaveData;
    std::string currentPosSaveData;
    std::string stateSaveData;
    std::string storySaveData;
    std::map<int, std::string> shopSaveData;
    std::map<std::string, std::string> mapSaveData;
    // Why the main text cannot be loaded ("" when it can): it does not parse, or holds no player.
    std::string damage;

    // Parses the main text with the default options (a parse error is reported and what was
    // parsed is read) and prints each top-level block back as raw text. A missing block is an
    // empty text. A text that does not parse, or has no player block, is named in `damage`: a
    // load refuses it rather than start a blank game from it.
    static SavedImage fromMainText(const std::string& mainText);
};
