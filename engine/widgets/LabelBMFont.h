// A bitmap-font label: one glyph sprite per byte of its text, as children tagged with the index,
// so colour markup and letter-by-letter reveals can reach single glyphs.
//
// Metrics come from the font's .fnt file; when it is missing, every glyph gets a fixed advance
// (FALLBACK_ADVANCE of a NOMINAL_SIZE font) so layouts still measure. A line end is a hidden glyph.
// With a width set, lines wrap at spaces to stay within it and align within it.
#pragma once

#include <memory>
#include <string>

#include "engine/widgets/Sprite.h"
#include "engine/widgets/TextAlignment.h"

namespace eng {

struct BMFontConfiguration;

class LabelBMFont : public Node {
public:
    static constexpr float NOMINAL_SIZE = 16;
    static constexpr float FALLBACK_ADVANCE = 0.6f * NOMINAL_SIZE;
    static constexpr float FALLBACK_LINE_HEIGHT = 1.25f * NOMINAL_SIZE;

    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& text, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT);
    LabelBMFont();
    ~LabelBMFont() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width, TextHAlignment alignment);

    void setString(const std::string& text);  // rebuilds the glyphs (all visible, white)
    const std::string& getString() const { return _text; }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return _fntFile; }
    void setWidth(float width);  // 0: no wrapping
    float getWidth() const { return _width; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }
    // Whether the font file was found (false: fallback metrics, glyphs without texture).
    bool hasFontFile() const { return _config != nullptr; }
    Texture2D* getFontTexture() const { return _pageTexture; }

    // The glyph of the character at that index, or null outside the text.
    Sprite* getLetter(int index) const;
    int getLetterCount() const { return static_cast<int>(_glyphs.size()); }

    std::string describe() const override;

private:
    void loadFont();
    void layoutGlyphs();
    std::string _text;
    std::string _fntFile;
    float _width = 0;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    std::shared_ptr<const BMFontConfiguration> _config;
    Texture2D* _pageTexture = nullptr;  // retained
    std::vector<Sprite*> _glyphs;       // children; index = tag
};

}  // namespace eng
