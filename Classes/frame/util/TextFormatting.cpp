// TextFormatting: placeholder substitution and colour-markup parsing.
#include "frame/util/TextFormatting.h"

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"

std::map<std::string, std::string> TextFormatting::_textFromSymbol;
std::map<std::string, eng::Color3B> TextFormatting::_colorCodingFromSymbol;

namespace {
// The placeholders belong to the game that set them; a fresh start has none.
const bool textFormattingResetRegistered = kit::registerInstanceReset("TextFormatting", [] {
    TextFormatting::_textFromSymbol.clear();
    TextFormatting::_colorCodingFromSymbol.clear();
});
}  // namespace

namespace {

struct ColorCode {
    const char* key;
    eng::Color3B color;
};

constexpr ColorCode kColorCodes[] = {
    {"y", {255, 213, 37}}, {"b", {84, 157, 255}}, {"r", {193, 59, 69}},  {"g", {9, 184, 119}},
    {"p", {178, 88, 197}}, {"o", {238, 120, 20}}, {"k", {231, 102, 169}}, {"e", {20, 150, 193}},
    {"a", {95, 109, 236}}, {"m", {1, 215, 228}},  {"$", {219, 150, 4}},
};

// The opening and closing tags of a one-character key together.
constexpr int kOneCharacterTagsLength = 7;

}  // namespace

void TextFormatting::init(const std::string& name, const std::string& subject, const std::string& possessive) {
    _textFromSymbol.clear();
    _colorCodingFromSymbol.clear();
    _textFromSymbol["%n"] = name;
    _textFromSymbol["%s"] = subject;
    _textFromSymbol["%p"] = possessive;
}

// One scan of the text for all placeholders at once, so no inserted text is looked at again: a
// name (read from a save, so anything) that holds "%s" or "%p" is shown as it is, not expanded
// by a later placeholder's pass, nor does a placeholder form across an inserted text's edge.
std::string TextFormatting::formatText(const std::string& text) {
    std::string out;
    size_t from = 0;
    for (;;) {
        size_t nearest = std::string::npos;
        const std::pair<const std::string, std::string>* found = nullptr;
        for (const auto& entry : _textFromSymbol) {
            const size_t at = text.find(entry.first, from);
            if (at < nearest) {  // a tie goes to the earlier placeholder in map order
                nearest = at;
                found = &entry;
            }
        }
        if (!found) break;
        out.append(text, from, nearest - from);
        out += found->second;
        from = nearest + found->first.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

void TextFormatting::initColorCodes() {
    _colorCodingFromSymbol.clear();
    for (const auto& code : kColorCodes) _colorCodingFromSymbol[code.key] = code.color;
}

TextFormatting::ColorMarkup TextFormatting::parseColorMarkup(const std::string& source) {
    if (_colorCodingFromSymbol.empty()) initColorCodes();
    ColorMarkup markup{source, {}};
    std::string& text = markup.text;
    for (const auto& [key, color] : _colorCodingFromSymbol) {
        const std::string open = "[" + key + "]", close = "[/" + key + "]";
        std::vector<int> starts, ends;
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            // The closing tag is looked for after the opening one, so a stray closing tag
            // earlier in the text cannot pair with it.
            size_t closeAt = text.find(close, at + open.size());
            if (closeAt != std::string::npos) {
                starts.push_back(int(at));
                ends.push_back(int(closeAt - open.size()));
                text.erase(closeAt, close.size());
            }
            text.erase(at, open.size());
            // Spans of earlier keys after this tag move left by the removed tags.
            for (ColorSpan& span : markup.spans) {
                if (span.start > int(at)) {
                    span.start -= kOneCharacterTagsLength;
                    span.end -= kOneCharacterTagsLength;
                }
            }
            GF_ASSERT(starts.size() == ends.size(), "ins and outs must have equal sizes");
        }
        for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
            markup.spans.push_back({starts[i], ends[i], color});
    }
    return markup;
}

std::vector<eng::Color3B> TextFormatting::glyphColors(const ColorMarkup& markup, const eng::Color3B& base,
                                                      int glyphCount) {
    std::vector<eng::Color3B> colors(size_t(glyphCount > 0 ? glyphCount : 0), base);
    for (const ColorSpan& span : markup.spans) {
        for (int i = span.start < 0 ? 0 : span.start; i < span.end && i < glyphCount; ++i) colors[size_t(i)] = span.color;
    }
    return colors;
}
