// The glyph metrics of a bitmap font, read from its text .fnt file and kept per file.
//
// Lines read: "common lineHeight=.. base=..", "page id=0 file=\"..\"" and
// "char id=.. x=.. y=.. width=.. height=.. xoffset=.. yoffset=.. xadvance=..". Other lines are skipped.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Types.h"

namespace eng {

struct BMFontGlyph {
    Rect rect;  // in the page image, origin at its top-left
    float xOffset = 0, yOffset = 0, xAdvance = 0;
};

struct BMFontConfiguration {
    float lineHeight = 0;
    float base = 0;
    std::string pageFile;  // the page image, relative to the .fnt file's folder
    std::unordered_map<unsigned, BMFontGlyph> glyphs;

    const BMFontGlyph* find(unsigned code) const {
        auto it = glyphs.find(code);
        return it == glyphs.end() ? nullptr : &it->second;
    }
    static BMFontConfiguration parse(const std::string& text, const std::string& fntFolder);
    // The configuration of a font file found through the search paths, or null when it is missing.
    // Read once per full path.
    static std::shared_ptr<const BMFontConfiguration> forFile(const std::string& fntFile);
    static void purgeCache();
};

}  // namespace eng
