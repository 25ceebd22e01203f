// The whole-main-text test a read uses to tell a finished save from an interrupted one.
#include "game/save/MainText.h"

#include <pugixml.hpp>

bool MainText::isWhole(const std::string& text) {
    const std::string end = std::string("</") + SHOPS_KEY + ">";
    if (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0) return false;
    pugi::xml_document document;
    return bool(document.load_buffer(text.data(), text.size(), pugi::parse_default));
}
