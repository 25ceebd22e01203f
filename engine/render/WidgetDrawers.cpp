// Drawers of the engine's widgets, registered in one table (derived kinds before their bases).
#include "engine/render/NodeDrawers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/files/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/render/DrawHelpers.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Scale9Sprite.h"
#include "engine/widgets/Sprite.h"

namespace eng {

namespace {

constexpr int GRADIENT_BANDS = 32;          // steps of a colour gradient
constexpr float STROKE_DIRECTIONS = 8;      // copies of the text around an outline
constexpr float SHADOW_COLOUR_LEVEL = 0;    // shadows are black
// Letters of a bitmap label without its font fill the fixed glyph cells; a little under the
// nominal size keeps wide capitals inside their cell.
constexpr float BMFONT_FALLBACK_SIZE = 0.8f * LabelBMFont::NOMINAL_SIZE;

Rect contentRect(const Node& node) { return Rect(Vec2::ZERO, node.getContentSize()); }

// The colour and opacity a node hands to its children (its cascade flags decide).
Color4B passedToChildren(const Node& node, Color4B tint) {
    Color3B rgb = node.isCascadeColorEnabled() ? Color3B{tint.r, tint.g, tint.b} : Color3B::WHITE;
    return Color4B(rgb, node.isCascadeOpacityEnabled() ? tint.a : 255);
}

// Texels per point of a texture (its content scale).
Vec2 texelsPerPoint(const Texture2D& texture) {
    Size points = texture.getContentSize(), pixels = texture.getContentSizeInPixels();
    return {points.width > 0 ? pixels.width / points.width : 1, points.height > 0 ? pixels.height / points.height : 1};
}

// The decoded image of a texture, or empty when it has none (missing or undecodable file).
ImageView imageOf(const Texture2D& texture) {
    const std::vector<uint8_t>& pixels = texture.getPixels();  // empty for a placeholder
    Size size = texture.getContentSizeInPixels();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (pixels.empty() || pixels.size() < static_cast<size_t>(w) * h * 4) return {};
    return {w, h, pixels.data()};
}

ImageRegion regionOf(const Texture2D& texture, const Rect& points, bool flipX = false, bool flipY = false) {
    Vec2 k = texelsPerPoint(texture);
    return {Rect(points.origin.x * k.x, points.origin.y * k.y, points.size.width * k.x, points.size.height * k.y), flipX,
            flipY};
}

// A bitmap font whose page image we have draws through its glyph sprites; otherwise the label
// writes its text with the default font and the glyphs stay empty.
bool fontPageDrawable(const LabelBMFont& label) {
    const Texture2D* page = label.getFontTexture();
    return label.hasFontFile() && page && !imageOf(*page).empty();
}

void drawSprite(const Sprite& sprite, const DrawContext& c) {
    const Texture2D* texture = sprite.getTexture();
    if (!texture) return;
    const Rect quad = contentRect(sprite);
    if (c.canvas.coveredBox(quad, c.nodeToFrame).empty()) return;  // off screen: don't decode
    ImageView image = imageOf(*texture);
    if (image.empty()) {
        // A glyph of a label without its font page: the label writes the letter instead.
        if (auto* label = dynamic_cast<const LabelBMFont*>(sprite.getParent()); label && !fontPageDrawable(*label)) return;
        drawPlaceholder(c.canvas, texture->getKey(), quad, c.nodeToFrame, c.tint);
        return;
    }
    ImageRegion region = regionOf(*texture, sprite.getTextureRect(), sprite.isFlipX(), sprite.isFlipY());
    c.canvas.drawImage(image, region, quad, c.nodeToFrame, c.tint);
}

// Corners keep their size (shrunk in proportion when the box is smaller than both corners),
// edges stretch along one axis, the centre along both.
void drawScale9Sprite(const Scale9Sprite& s, const DrawContext& c) {
    const Texture2D* texture = s.getTexture();
    const Rect box = contentRect(s);
    if (!texture || c.canvas.coveredBox(box, c.nodeToFrame).empty()) return;
    ImageView image = imageOf(*texture);
    if (image.empty()) {
        drawPlaceholder(c.canvas, texture->getKey(), box, c.nodeToFrame, c.tint);
        return;
    }
    const Rect& tr = s.getTextureRect();
    auto clampInsets = [](float first, float second, float whole) {
        first = std::max(0.0f, first);
        second = std::max(0.0f, second);
        if (first + second > whole && first + second > 0) {
            float k = whole / (first + second);
            first *= k;
            second *= k;
        }
        return std::array<float, 2>{first, second};
    };
    // Source cuts across the image (x from the left, y from the top), destination cuts across
    // the box (x from the left, y from the bottom).
    auto [l, r] = clampInsets(s.getInsetLeft(), s.getInsetRight(), tr.size.width);
    auto [t, b] = clampInsets(s.getInsetTop(), s.getInsetBottom(), tr.size.height);
    auto [dl, dr] = clampInsets(l, r, box.size.width);
    auto [db, dt] = clampInsets(b, t, box.size.height);
    const float srcX[4] = {0, l, tr.size.width - r, tr.size.width};
    const float srcY[4] = {0, t, tr.size.height - b, tr.size.height};
    const float dstX[4] = {0, dl, box.size.width - dr, box.size.width};
    const float dstY[4] = {box.size.height, box.size.height - dt, db, 0};  // top edge first, like srcY
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect src(tr.origin.x + srcX[col], tr.origin.y + srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            Rect dst(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            if (src.size.width <= 0 || src.size.height <= 0 || dst.size.width <= 0 || dst.size.height <= 0) continue;
            c.canvas.drawImage(image, regionOf(*texture, src), dst, c.nodeToFrame, c.tint);
        }
}

void drawLayerColor(const LayerColor& layer, const DrawContext& c) {
    c.canvas.fillRect(contentRect(layer), c.nodeToFrame, c.tint);
}

// Bands across the layer from the start colour to the end colour, along the main axis of the
// gradient's direction.
void drawLayerGradient(const LayerGradient& layer, const DrawContext& c) {
    const Rect box = contentRect(layer);
    const Vec2 v = layer.getVector();
    const bool alongX = std::fabs(v.x) > std::fabs(v.y);
    const bool reversed = alongX ? v.x < 0 : v.y < 0;  // runs towards smaller coordinates
    const Color4B from = layer.getStartColor(), to = layer.getEndColor();
    for (int i = 0; i < GRADIENT_BANDS; ++i) {
        float f = (i + 0.5f) / GRADIENT_BANDS;
        auto mix = [f](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * f)); };
        Color4B band(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a));
        // The layer's own colour is the gradient; its opacity still applies.
        band.a = static_cast<uint8_t>(band.a * c.tint.a / 255);
        float k0 = static_cast<float>(i) / GRADIENT_BANDS, k1 = static_cast<float>(i + 1) / GRADIENT_BANDS;
        if (reversed) {
            std::swap(k0, k1);
            k0 = 1 - k0;
            k1 = 1 - k1;
        }
        Rect r = alongX ? Rect(box.getMinX() + box.size.width * k0, box.getMinY(), box.size.width * (k1 - k0), box.size.height)
                        : Rect(box.getMinX(), box.getMinY() + box.size.height * k0, box.size.width, box.size.height * (k1 - k0));
        c.canvas.fillRect(r, c.nodeToFrame, band);
    }
}

// The font file of a label's font name: a TrueType file found through the search paths, or
// the default font ("" ) for system font names such as "Arial".
const std::string& fontPathFor(const std::string& fontName) {
    static std::unordered_map<std::string, std::string> resolved;
    auto it = resolved.find(fontName);
    if (it != resolved.end()) return it->second;
    std::string path;
    auto endsWith = [&](const char* ext) {
        size_t n = std::char_traits<char>::length(ext);
        return fontName.size() > n && fontName.compare(fontName.size() - n, n, ext) == 0;
    };
    if (endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF")) path = FileUtils::getInstance()->fullPathForFilename(fontName);
    return resolved.emplace(fontName, path).first->second;
}

TextHAlign hAlignOf(TextHAlignment a) {
    return a == TextHAlignment::CENTER ? TextHAlign::Center : a == TextHAlignment::RIGHT ? TextHAlign::Right : TextHAlign::Left;
}
TextVAlign vAlignOf(TextVAlignment a) {
    return a == TextVAlignment::CENTER ? TextVAlign::Center : a == TextVAlignment::BOTTOM ? TextVAlign::Bottom : TextVAlign::Top;
}

void drawLabelTTF(const LabelTTF& label, const DrawContext& c) {
    const Rect box = contentRect(label);
    if (label.getString().empty() || c.canvas.coveredBox(box, c.nodeToFrame).empty()) return;
    TextStyle style;
    style.fontPath = fontPathFor(label.getFontName());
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

// One UTF-8 character starting at `i`, or "" for a continuation byte (its glyph stays empty).
std::string characterAt(const std::string& text, size_t i) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    if ((lead & 0xC0) == 0x80) return {};
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    return text.substr(i, n);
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
        drawTextInBox(c.canvas, character, style, contentRect(*glyph), toFrame, tint);
    }
}

}  // namespace

void addWidgetDrawers(NodeDrawerTable& table) {
    table.add<LayerGradient>(drawLayerGradient);
    table.add<LayerColor>(drawLayerColor);
    table.add<Sprite>(drawSprite);
    table.add<Scale9Sprite>(drawScale9Sprite);
    table.add<LabelTTF>(drawLabelTTF);
    table.add<LabelBMFont>(drawLabelBMFont);
}

}  // namespace eng
