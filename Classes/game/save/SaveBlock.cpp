// The save-block writer and reader shared by every object that saves.
#include "game/save/SaveBlock.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"

// Builds save text by appending tags and escaped values to one string, and reads it back through a
// pugixml document. The writer does not check nesting, so callers must pair each open with its
// close. SaveBlockReader owns the document, and the SaveElement objects it hands out are only
// handles into it, so the reader must outlive them. Child reads of integers and flags all go
// through readIntInRange, which logs and falls back, while parseInt decides what counts as a
// number.
void SaveBlockWriter::open(const char* key) {
    _text += '<';
    _text += key;
    _text += '>';
}

void SaveBlockWriter::close(const char* key) {
    _text += "</";
    _text += key;
    _text += '>';
}

void SaveBlockWriter::element(const char* key, const std::string& value) {
    open(key);
    _text += escape(value);
    close(key);
}

// Null is written as an empty element. Without this overload a string literal would convert to
// bool rather than std::string and be written as 1.
void SaveBlockWriter::element(const char* key, const char* value) { element(key, std::string(value ? value : "")); }

void SaveBlockWriter::element(const char* key, int value) { element(key, std::to_string(value)); }

void SaveBlockWriter::element(const char* key, bool flag) { element(key, flag ? "1" : "0"); }

// Only the two values are escaped; the key and the attribute name go out as they are and must be
// valid XML names.
void SaveBlockWriter::element(const char* key, const char* attribute, const std::string& attributeValue,
                              const std::string& value) {
    _text += '<';
    _text += key;
    _text += ' ';
    _text += attribute;
    _text += "=\"";
    _text += escape(attributeValue);
    _text += "\">";
    _text += escape(value);
    close(key);
}

std::string SaveBlockWriter::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the ampersand of an entity just added is not
    // escaped again. A text that already holds entities is escaped a second time, which is why
    // finished blocks go through raw().
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

SaveElement SaveElement::child(const char* key) const {
    // The path grows even when the element is missing, so a later log line still names the full
    // place that was asked for.
    return SaveElement(_node ? _node.child(key) : pugi::xml_node(), _path + "/" + key);
}

std::vector<SaveElement> SaveElement::children(const char* key) const {
    std::vector<SaveElement> out;
    if (!_node) return out;
    for (pugi::xml_node child : _node.children(key)) out.emplace_back(child, _path + "/" + key);
    return out;
}

std::string SaveElement::readText(const char* key) const { return child(key).text(); }

int SaveElement::readInt(const char* key, int fallback) const {
    return readIntInRange(key, INT_MIN, INT_MAX, fallback);
}

// Checks in turn that the child exists, is a whole number and lies in the range, each failure with
// its own log line. The fallback itself is not held to the range: with low 1, high 9 and fallback
// 0, a stored 12 reads as 0.
int SaveElement::readIntInRange(const char* key, int low, int high, int fallback) const {
    SaveElement value = child(key);
    if (!value.exists()) {
        GF_LOG("Save block %s: no %s, read as %d", _path.c_str(), key, fallback);
        return fallback;
    }
    int number = 0;
    if (!value.textAsInt(number)) {
        GF_LOG("Save block %s: %s is not a number (\"%s\"), read as %d", _path.c_str(), key, value.text().c_str(),
               fallback);
        return fallback;
    }
    if (number < low || number > high) {
        GF_LOG("Save block %s: %s out of range (%d), read as %d", _path.c_str(), key, number, fallback);
        return fallback;
    }
    return number;
}

// A stored 2 or -1 also counts as set; the fallback of 0 makes a missing or damaged flag clear.
bool SaveElement::readFlag(const char* key) const { return readInt(key, 0) != 0; }

std::string SaveElement::text() const { return _node ? std::string(_node.text().get()) : std::string(); }

bool SaveElement::textAsInt(int& out) const { return _node && SaveBlockReader::parseInt(text(), out); }

bool SaveElement::attributeAsInt(const char* name, int& out) const {
    pugi::xml_attribute attribute = _node ? _node.attribute(name) : pugi::xml_attribute();
    return attribute && SaveBlockReader::parseInt(attribute.value(), out);
}

SaveBlockReader::SaveBlockReader(const std::string& text, const char* blockKey) {
    // load_buffer works on its own copy, so the caller's text may go away once the reader is
    // built.
    pugi::xml_parse_result result = _document.load_buffer(text.data(), text.size(), pugi::parse_default);
    _parsedWithoutError = bool(result);
    if (!result) printXmlErrorReport(text, result);
    _block = SaveElement(_document.child(blockKey), blockKey);
    if (!_block.exists()) GF_LOG("Save block %s: not found, read as empty", blockKey);
}

// Accepts 42 with blanks around it, and refuses an empty text, 42x and 2147483648, which is one
// above the largest 32-bit int. On failure the caller's number is left unchanged.
bool SaveBlockReader::parseInt(const std::string& text, int& out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (*begin == '\0') return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older ERANGE would make a good
    // number fail.
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || end != text.c_str() + text.size()) return false;  // trailing text or an embedded NUL
    // A long long holds more than an int, so strtoll alone does not catch a value that the cast
    // below would change.
    if (value < INT_MIN || value > INT_MAX) return false;
    out = int(value);
    return true;
}

void SaveBlockReader::printXmlErrorReport(const std::string& text, const pugi::xml_parse_result& result,
                                          const std::string& attributeValue) {
    // An offset that is negative or past the end becomes 0, which keeps the pointer printed below
    // inside the text.
    const size_t offset = result.offset > 0 && size_t(result.offset) <= text.size() ? size_t(result.offset) : 0;
    std::printf("\n\nXML [%s] parsed with errors, attr value: [%s]\n", text.c_str(), attributeValue.c_str());
    std::printf("Error description: %s\n", result.description());
    std::printf("Error offset: %lld (error at [...%s]\n\n", static_cast<long long>(result.offset),
                text.c_str() + offset);
    std::fflush(stdout);
}
