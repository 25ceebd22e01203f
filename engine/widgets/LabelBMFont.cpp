// Bitmap-font labels: glyph metrics, line breaking, alignment and the glyph children.
#include "engine/widgets/LabelBMFont.h"

#include <algorithm>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/BMFontConfiguration.h"
#include "engine/widgets/WidgetSupport.h"

namespace eng {

using widgetdetail::createWith;

namespace {

// Lays out a text as one child sprite per byte, with the metrics of a bitmap font or fixed
// fallback ones. setString brings _glyphs to the length of _text and then calls layoutGlyphs,
// which also runs when the font, width or alignment is set. layoutGlyphs gathers the metrics,
// breaks the text into lines, sizes the label and places each sprite by its byte index, so the two
// lengths must match before it runs. The label holds its own references to the sprites and the
// page texture and releases them in its destructor.
struct GlyphMetrics {
    Rect rect;
    float xOffset = 0, yOffset = 0, advance = 0;
    bool textured = false;
};

// A missing font is reported once per name, not once per label.
void reportMissingFont(const std::string& fntFile) {
    static std::unordered_set<std::string> reported;
    if (reported.insert(fntFile).second) log("bitmap font not found: %s (using fallback metrics)", fntFile.c_str());
}

}  // namespace

LabelBMFont* LabelBMFont::create() { return create("", "", 0, TextHAlignment::LEFT); }

LabelBMFont* LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    return createWith<LabelBMFont>(
        [&](LabelBMFont* l) { return l->initWithString(text, fntFile, width, alignment); });
}

LabelBMFont::LabelBMFont() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
}

LabelBMFont::~LabelBMFont() {
    for (Sprite* glyph : _glyphs) glyph->release();
    if (_pageTexture) _pageTexture->release();
}

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment) {
    _fntFile = fntFile;
    _width = width;
    _alignment = alignment;
    // The font is loaded first because setString already lays out the glyphs with it.
    loadFont();
    setString(text);
    return true;
}

void LabelBMFont::loadFont() {
    _config = _fntFile.empty() ? nullptr : BMFontConfiguration::forFile(_fntFile);
    // An empty name means that no font was asked for, so the fallback metrics are used without a
    // report.
    if (!_config && !_fntFile.empty()) reportMissingFont(_fntFile);
    Texture2D* page = nullptr;
    if (_config && !_config->pageFile.empty()) page = TextureCache::getInstance()->addImage(_config->pageFile);
    // Runs even when page is null, so the texture of a former font is not used for the new one.
    assignRetained(_pageTexture, page);
}

void LabelBMFont::setFntFile(const std::string& fntFile) {
    if (fntFile == _fntFile) return;
    _fntFile = fntFile;
    loadFont();
    layoutGlyphs();
}

void LabelBMFont::setString(const std::string& text) {
    _text = text;
    // The label keeps its glyphs alive, so glyphs someone else took off the label are simply
    // dropped here instead of being touched after they are gone.
    std::erase_if(_glyphs, [this](Sprite* glyph) {
        if (glyph->getParent() == this) return false;
        glyph->release();
        return true;
    });
    // Glyph nodes are reused by index; extra ones go.
    while (_glyphs.size() > _text.size()) {
        // The label's own reference keeps the sprite valid through removeChild, so it is given up
        // only afterwards.
        removeChild(_glyphs.back(), true);
        _glyphs.back()->release();
        _glyphs.pop_back();
    }
    // Glyphs dropped above shift the later ones down, so the tags are set again to match the
    // index.
    for (size_t i = 0; i < _glyphs.size(); ++i) _glyphs[i]->setTag(static_cast<int>(i));
    while (_glyphs.size() < _text.size()) {
        Sprite* glyph = Sprite::create();
        glyph->retain();
        addChild(glyph, 0, static_cast<int>(_glyphs.size()));
        _glyphs.push_back(glyph);
    }
    // Reused sprites may carry the look of their former letter: a newline's sprite was hidden, and
    // callers can recolour letters they got from getLetter.
    for (Sprite* glyph : _glyphs) {
        glyph->setVisible(true);
        glyph->setColor(Color3B::WHITE);
        glyph->setOpacity(255);
    }
    layoutGlyphs();
}

void LabelBMFont::setWidth(float width) {
    _width = width;
    layoutGlyphs();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    layoutGlyphs();
}

void LabelBMFont::layoutGlyphs() {
    const float lineHeight = _config && _config->lineHeight > 0 ? _config->lineHeight : FALLBACK_LINE_HEIGHT;
    const size_t count = _text.size();
    std::vector<GlyphMetrics> metrics(count);
    for (size_t i = 0; i < count; ++i) {
        unsigned char c = static_cast<unsigned char>(_text[i]);
        GlyphMetrics& m = metrics[i];
        // A newline keeps zero metrics. It takes no width but still owns a sprite, so sprite
        // indexes stay equal to byte positions.
        if (c == '\n') continue;
        const BMFontGlyph* glyph = _config ? _config->find(c) : nullptr;
        if (glyph) {
            // A glyph known to the font keeps its spacing even when the page texture is missing;
            // it is then just not textured.
            m = {glyph->rect, glyph->xOffset, glyph->yOffset, glyph->xAdvance, _pageTexture != nullptr};
        } else {
            // A byte that a loaded font lacks takes no width, while without a font each byte gets
            // the fallback advance.
            m.advance = _config ? 0 : FALLBACK_ADVANCE;
            m.rect = Rect(0, 0, m.advance, lineHeight);
        }
    }

    // Lines as [begin, end) ranges; a line end or a wrap at a space closes a line.
    struct Line { size_t begin, end; float width; };
    std::vector<Line> lines;
    size_t begin = 0;
    float x = 0;
    size_t lastSpace = std::string::npos;
    for (size_t i = 0; i < count; ++i) {
        char c = _text[i];
        if (c == '\n') {
            lines.push_back({begin, i + 1, x});
            begin = i + 1;
            x = 0;
            lastSpace = std::string::npos;
            continue;
        }
        // A line wraps only at a space already seen on it, so a word longer than the width runs
        // over the edge. A space itself does not start a wrap and may hang past the edge. With
        // width 50 and advances of 10, "ab cdef" overflows at "e": "ab " is closed with width 20,
        // and the new line starts with "cd" already counted, x = 20.
        if (_width > 0 && x + metrics[i].advance > _width && lastSpace != std::string::npos && c != ' ') {
            float widthBeforeSpace = 0;
            for (size_t k = begin; k < lastSpace; ++k) widthBeforeSpace += metrics[k].advance;
            lines.push_back({begin, lastSpace + 1, widthBeforeSpace});
            begin = lastSpace + 1;
            x = 0;
            for (size_t k = begin; k < i; ++k) x += metrics[k].advance;
            lastSpace = std::string::npos;
        }
        if (c == ' ') lastSpace = i;
        x += metrics[i].advance;
    }
    // Runs for an empty text too, so an empty label is still one line high, and "a" followed by a
    // newline gives two lines.
    lines.push_back({begin, count, x});

    float widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const float boxWidth = _width > 0 ? _width : widest;
    const float boxHeight = lineHeight * static_cast<float>(lines.size());
    setContentSize(Size(boxWidth, boxHeight));

    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float penX = 0;
        // The closing space or newline belongs to the line's range but not to its width, so it
        // does not shift centred or right-aligned text.
        if (_alignment == TextHAlignment::CENTER) penX = (boxWidth - line.width) / 2;
        else if (_alignment == TextHAlignment::RIGHT) penX = boxWidth - line.width;
        // Heights count up from the bottom of the label, while yOffset counts down from the top of
        // the line. With two lines of 20 the second has its top at 20, and a glyph 10 high with
        // yOffset 3 gets its centre at 20 - 3 - 5 = 12.
        const float top = boxHeight - lineHeight * static_cast<float>(l);
        for (size_t i = line.begin; i < line.end; ++i) {
            const GlyphMetrics& m = metrics[i];
            Sprite* glyph = _glyphs[i];
            if (m.textured) glyph->initWithTexture(_pageTexture, m.rect);
            else {
                // A reused sprite may still hold a page texture from an earlier layout, so it is
                // taken off; the rect then only gives the sprite its size.
                glyph->setTexture(nullptr);
                glyph->setTextureRect(Rect(0, 0, m.rect.size.width, m.rect.size.height));
            }
            if (_text[i] == '\n') glyph->setVisible(false);
            glyph->setPosition(penX + m.xOffset + m.rect.size.width / 2, top - m.yOffset - m.rect.size.height / 2);
            penX += m.advance;
        }
    }
}

// The index is a byte position that counts spaces and newlines too. The result is null out of
// range, and no reference is added for the caller.
Sprite* LabelBMFont::getLetter(int index) const {
    if (index < 0 || index >= static_cast<int>(_glyphs.size())) return nullptr;
    return _glyphs[index];
}

std::string LabelBMFont::describe() const { return Node::describe() + " text=\"" + _text + "\""; }

}  // namespace eng
