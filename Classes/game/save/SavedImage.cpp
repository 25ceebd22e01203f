// Reading a saved main text into a staging image.
#include "game/save/SavedImage.h"

#include <pugixml.hpp>

#include "game/save/MainText.h"
#include "game/save/SaveBlock.h"

namespace {

constexpr const char* PLAYER_KEY = "player";
constexpr const char* SHOP_KEY = "shop";
constexpr const char* HAVEN_TYPE_KEY = "havenType";

void openTag(pugi::xml_node element, std::string& out) {
    out += '<';
    out += element.name();
    for (pugi::xml_attribute attribute : element.attributes()) {
        out += ' ';
        out += attribute.name();
        out += "=\"" + SaveBlockWriter::escape(attribute.value()) + "\"";
    }
    out += '>';
}

void closeTag(pugi::xml_node element, std::string& out) {
    out += "</";
    out += element.name();
    out += '>';
}

// Prints an element back in the form the block writers write: no whitespace, every element with
// its closing tag, text and attribute values escaped as the writers escape them, so a block read
// from a save is written again unchanged, also one no object rewrites (a shop not visited since).
bool isBlank(const char* text) {
    for (; *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    }
    return true;
}

// A walk without recursion: a save nested a million deep prints like any other.
void print(pugi::xml_node root, std::string& out) {
    pugi::xml_node node = root;
    for (;;) {
        if (node.type() == pugi::node_element) {
            openTag(node, out);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            closeTag(node, out);
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && !isBlank(node.value())) {
            out += SaveBlockWriter::escape(node.value());
        }  // comments, declarations and text of white space alone (which no reader keeps) are left out
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            closeTag(node, out);
        }
        if (node == root) return;
        node = node.next_sibling();
    }
}

// The element as text; "" when it is missing.
std::string printed(pugi::xml_node node) {
    std::string text;
    if (node) print(node, text);
    return text;
}

// The top-level blocks and the member each is printed into.
struct BlockTarget {
    const char* key;
    std::string SavedImage::*member;
};
constexpr BlockTarget BLOCKS[] = {
    {PLAYER_KEY, &SavedImage::playerSaveData},
    {"inventory", &SavedImage::inventorySaveData},
    {"currentRegion", &SavedImage::currentRegionSaveData},
    {"currentPos", &SavedImage::currentPosSaveData},
    {"state", &SavedImage::stateSaveData},
    {"story", &SavedImage::storySaveData},
};

}  // namespace

SavedImage SavedImage::fromMainText(const std::string& mainText) {
    SavedImage image;
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(mainText.data(), mainText.size(), pugi::parse_default);
    if (!result) SaveBlockReader::printXmlErrorReport(mainText, result);
    if (!result) image.damage = std::string("it does not parse: ") + result.description();
    else if (!document.child(PLAYER_KEY)) image.damage = "it holds no player block";

    for (const BlockTarget& block : BLOCKS) image.*block.member = printed(document.child(block.key));
    for (pugi::xml_node shop : document.child(MainText::SHOPS_KEY).children(SHOP_KEY)) {
        const int havenType = SaveElement(shop, SHOP_KEY).readInt(HAVEN_TYPE_KEY);
        image.shopSaveData[havenType] = printed(shop);
    }
    return image;
}
