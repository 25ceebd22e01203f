// Reading back what a block reader understood: the value a block writes again for a key.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "game/player/DrawOptions.h"
#include "game/save/GameSaves.h"
#include "support/GameTest.h"

namespace gftest {

// The text of `path` ("player/name", "player/unlockedRegions/r") in a written block; "<absent>"
// when the block has no such element.
inline std::string writtenValue(const std::string& block, const std::string& path) {
    pugi::xml_document document;
    document.load_string(block.c_str());
    pugi::xml_node node = document.first_element_by_path(path.c_str());
    return node ? node.text().get() : "<absent>";
}

// A game-level test with an empty save image and the drawing option off, before and after.
class SaveBlockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clearImage();
    }
    void TearDown() override {
        clearImage();
        GameTest::TearDown();
    }
    static void clearImage() {
        GameSaves::isNewGame = false;
        GameSaves::slotLoaded = -1;
        GameSaves::clearSaveData();
        DrawOptions::taplessSet = false;
    }
};

}  // namespace gftest
