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

// A game-level test over the save blocks; the shared fixture starts it with an empty save image
// and the drawing option off.
class SaveBlockTest : public GameTest {};

}  // namespace gftest
