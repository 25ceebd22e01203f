// Writing and reading the blocks of the save image. A block is written without whitespace as
// "<key>value</key>", flags as 1 or 0, every value XML-escaped where it is written. A reader
// finds children by name in any order; a missing or damaged value reads as its default with a
// log line, so a damaged save never stops the game.
//
// Writer and reader of one block should share one table of keys, so they cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include <pugixml.hpp>

class SaveBlockWriter {
public:
    void open(const char* key);   // "<key>"
    void close(const char* key);  // "</key>"
    void element(const char* key, const std::string& value);
    void element(const char* key, const char* value);
    void element(const char* key, int value);
    void element(const char* key, bool flag);  // 1 or 0
    // "<key attribute="attributeValue">value</key>"
    void element(const char* key, const char* attribute, const std::string& attributeValue,
                 const std::string& value);
    // A block written by another writer, as it stands (already escaped).
    void raw(const std::string& text) { _text += text; }

    const std::string& text() const { return _text; }

    // & < > " and ' as entities; everything else as it stands.
    static std::string escape(const std::string& text);

private:
    std::string _text;
};

// One element of a parsed block. A missing element is an empty SaveElement: every read from it
// gives the default.
class SaveElement {
public:
    SaveElement() = default;
    SaveElement(pugi::xml_node node, std::string path) : _node(node), _path(std::move(path)) {}

    bool exists() const { return bool(_node); }
    const std::string& path() const { return _path; }  // "inventory/items", for log lines

    SaveElement child(const char* key) const;                  // the first child of that name
    std::vector<SaveElement> children(const char* key) const;  // every child of that name, in order

    // The child's text; empty when missing.
    std::string readText(const char* key) const;
    // The child's integer. Missing, not a number or outside [low, high]: the fallback, with a
    // log line naming the path and the key.
    int readInt(const char* key, int fallback = 0) const;
    int readIntInRange(const char* key, int low, int high, int fallback = 0) const;
    // Any non-zero integer is set; missing or damaged is clear.
    bool readFlag(const char* key) const;

    std::string text() const;  // the element's own text
    // The element's own text, or an attribute, when it is a whole decimal int; false otherwise.
    bool textAsInt(int& out) const;
    bool attributeAsInt(const char* name, int& out) const;

    pugi::xml_node node() const { return _node; }

private:
    pugi::xml_node _node;
    std::string _path;
};

class SaveBlockReader {
public:
    // Parses `text` with the default options and finds the top-level element `blockKey`. A
    // parse error prints the XML error report and reading goes on with what was parsed; a
    // missing block logs a line and reads as empty.
    SaveBlockReader(const std::string& text, const char* blockKey);
    SaveBlockReader(const SaveBlockReader&) = delete;
    SaveBlockReader& operator=(const SaveBlockReader&) = delete;

    bool parsedWithoutError() const { return _parsedWithoutError; }
    SaveElement block() const { return _block; }

    // A whole decimal int (optional sign, surrounding blanks allowed) that fits an int.
    static bool parseInt(const std::string& text, int& out);
    // The save image's XML error report, on standard output.
    static void printXmlErrorReport(const std::string& text, const pugi::xml_parse_result& result,
                                    const std::string& attributeValue = "");

private:
    pugi::xml_document _document;
    SaveElement _block;
    bool _parsedWithoutError = false;
};
