// Drawers of text widgets: system-font labels, and bitmap-font labels whose font page we lack.
#include <algorithm>
#include <cmath>

#include "engine/render/DrawHelpers.h"
#include "engine/render/LabelText.h"
#include "engine/render/WidgetDrawers.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"

namespace eng::drawers {

namespace {

constexpr float STROKE_DIRECTIONS = 8;    // copies of the text around an outline
constexpr float SHADOW_COLOUR_LEVEL = 0;  // shadows are black
// Letters of a bitmap label without its font fill the fixed glyph cells; a little under the
// nominal size keeps wide capitals inside their cell.
constexpr float BMFONT_FALLBACK_SIZE = 0.8f * LabelBMFont::NOMINAL_SIZE;

Rect contentRect(const Node& node) { return Rect(Vec2::ZERO, node.getContentSize()); }

TextHAlign hAlignOf(TextHAlignment a) {
    return a == TextHAlignment::CENTER ? TextHAlign::Center : a == TextHAlignment::RIGHT ? TextHAlign::Right : TextHAlign::Left;
}

TextVAlign vAlignOf(TextVAlignment a) {
    return a == TextVAlignment::CENTER ? TextVAlign::Center : a == TextVAlignment::BOTTOM ? TextVAlign::Bottom : TextVAlign::Top;
}

// The bitmap font's icon glyphs: the game's texts write "#" for endurance, "@" for knowledge and
// "*" for an attribute point. Without the font page each is a badge in its stat's markup colour
// with the stat's initial, in place of a bare sign that reads as punctuation.
struct IconGlyph {
    char sign;
    Color3B colour;
    const char* letter;
};
constexpr IconGlyph ICON_GLYPHS[] = {
    {'#', Color3B{20, 150, 193}, "E"},
    {'@', Color3B{231, 102, 169}, "K"},
    {'*', Color3B{95, 109, 236}, "A"},
};
constexpr float ICON_BADGE_SHARE = 0.95f;   // of the glyph cell's width
constexpr float ICON_LETTER_SHARE = 0.8f;   // of the badge's side

const IconGlyph* iconGlyphFor(const std::string& character) {
    if (character.size() != 1) return nullptr;
    for (const IconGlyph& icon : ICON_GLYPHS)
        if (icon.sign == character[0]) return &icon;
    return nullptr;
}

// The badge centred in the glyph's cell; it keeps the glyph's opacity, not its colour.
void drawIconGlyph(Canvas& canvas, const IconGlyph& icon, const Rect& cell, const AffineTransform& toFrame,
                   uint8_t alpha) {
    const float side = cell.size.width * ICON_BADGE_SHARE;
    const Rect badge(cell.getMidX() - side / 2, cell.getMidY() - side / 2, side, side);
    canvas.fillRect(badge, toFrame, Color4B(icon.colour, alpha));
    TextStyle style;
    style.fontSize = side * ICON_LETTER_SHARE;
    style.hAlign = TextHAlign::Center;
    style.vAlign = TextVAlign::Center;
    drawTextInBox(canvas, icon.letter, style, badge, toFrame, Color4B(255, 255, 255, alpha));
}

// One UTF-8 character starting at `i`, or "" for a continuation byte (its glyph stays empty).
std::string characterAt(const std::string& text, size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xC0) == 0x80) return {};
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    return text.substr(i, n);
}

}  // namespace

void drawLabelTTF(const LabelTTF& label, const DrawContext& c) {
    const Rect box = contentRect(label);
    if (label.getString().empty() || c.canvas.coveredBox(box, c.nodeToFrame).empty()) return;
    TextStyle style;
    style.fontPath = labelFontPath(label.getFontName());
    style.fontSize = label.getFontSize();
    style.hAlign = hAlignOf(label.getHorizontalAlignment());
    // A label sized to its text has no box of its own to align in: centre the text on it.
    const bool boxed = label.getDimensions().width > 0;
    style.vAlign = boxed ? vAlignOf(label.getVerticalAlignment()) : TextVAlign::Center;
    style.wrap = boxed;
    if (!boxed) style.hAlign = TextHAlign::Center;
    auto drawAt = [&](Vec2 offset, Color4B color) {
        drawTextInBox(c.canvas, label.getString(), style, Rect(offset, box.size), c.nodeToFrame, color);
    };
    if (label.isShadowEnabled()) {
        auto level = static_cast<uint8_t>(SHADOW_COLOUR_LEVEL);
        Color4B shadow(level, level, level, static_cast<uint8_t>(std::clamp(label.getShadowOpacity(), 0.0f, 1.0f) * c.tint.a));
        drawAt(Vec2(label.getShadowOffset().width, label.getShadowOffset().height), shadow);
    }
    if (label.isStrokeEnabled() && label.getStrokeSize() > 0) {
        Color4B stroke(label.getStrokeColor(), c.tint.a);
        for (int i = 0; i < static_cast<int>(STROKE_DIRECTIONS); ++i) {
            float angle = static_cast<float>(i) * 6.2831853f / STROKE_DIRECTIONS;
            drawAt(Vec2(std::cos(angle), std::sin(angle)) * label.getStrokeSize(), stroke);
        }
    }
    drawAt(Vec2::ZERO, c.tint);
}

void drawLabelBMFont(const LabelBMFont& label, const DrawContext& c) {
    if (fontPageDrawable(label) || c.canvas.coveredBox(contentRect(label), c.nodeToFrame).empty()) return;
    const std::string& text = label.getString();
    const Color4B passed = passedToChildren(label, c.tint);
    TextStyle style;
    style.fontSize = BMFONT_FALLBACK_SIZE;
    style.hAlign = TextHAlign::Center;
    style.vAlign = TextVAlign::Center;
    for (int i = 0; i < label.getLetterCount() && static_cast<size_t>(i) < text.size(); ++i) {
        const Sprite* glyph = label.getLetter(i);
        if (!glyph || !glyph->isVisible() || text[i] == ' ' || text[i] == '\n') continue;
        std::string character = characterAt(text, static_cast<size_t>(i));
        if (character.empty()) continue;
        Color4B tint = multiply(Color4B(glyph->getColor(), glyph->getOpacity()), passed);
        AffineTransform toFrame = c.nodeToFrame.concat(glyph->getNodeToParentTransform());
        if (const IconGlyph* icon = iconGlyphFor(character)) {
            drawIconGlyph(c.canvas, *icon, contentRect(*glyph), toFrame, tint.a);
            continue;
        }
        drawTextInBox(c.canvas, character, style, contentRect(*glyph), toFrame, tint);
    }
}

}  // namespace eng::drawers
