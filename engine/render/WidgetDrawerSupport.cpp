// Pieces the widget drawers share: textures as images, cascaded tints, colour conversion.
#include "engine/render/WidgetDrawers.h"

#include "engine/render/DrawHelpers.h"
#include "engine/widgets/LabelBMFont.h"

namespace eng::drawers {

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

ImageRegion regionOf(const Texture2D& texture, const Rect& points, bool flipX, bool flipY) {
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

Color4B toBytes(const Color4F& c) {
    return {unitToByte(c.r), unitToByte(c.g), unitToByte(c.b), unitToByte(c.a)};
}

}  // namespace eng::drawers
