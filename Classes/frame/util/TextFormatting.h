// Colour markup for bitmap-font labels ("[" key "]" text "[/" key "]" with one-character
// colour keys) and the placeholders "%n" (player name), "%s" (subject pronoun) and "%p"
// (possessive pronoun), set when a game starts.
//
// The markup is parsed by parseColorMarkup (no screen needed); formatBitmapLabel applies
// the result to a label's glyphs.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {
class LabelBMFont;
}

class TextFormatting {
public:
    // Glyphs [start, end) of the final text take the colour.
    struct ColorSpan {
        int start;
        int end;
        eng::Color3B color;
    };
    struct ColorMarkup {
        std::string text;              // the text without tags
        std::vector<ColorSpan> spans;  // in the order they are applied
    };

    // Empties both maps, then maps "%n", "%s" and "%p". The colour map is rebuilt on next use.
    static void init(const std::string& name, const std::string& subject, const std::string& possessive);
    // Replaces every placeholder, left to right, resuming after each inserted text (inserted
    // texts are never expanded, by any placeholder). Before init the text comes back unchanged.
    static std::string formatText(const std::string& text);

    static void initColorCodes();
    // Removes the tags of the known colour keys and records their spans.
    static ColorMarkup parseColorMarkup(const std::string& text);
    // The colour of each of glyphCount glyphs: the base colour, then each span's colour.
    static std::vector<eng::Color3B> glyphColors(const ColorMarkup& markup, const eng::Color3B& base,
                                                 int glyphCount);
    // Sets the label's text without tags and colours its glyphs.
    static void formatBitmapLabel(eng::LabelBMFont* label);

    static std::map<std::string, std::string> _textFromSymbol;
    static std::map<std::string, eng::Color3B> _colorCodingFromSymbol;
};
