// Drawers of image widgets: sprites and nine-slice sprites.
#include <algorithm>
#include <array>

#include "engine/render/DrawHelpers.h"
#include "engine/render/WidgetDrawers.h"
#include "engine/widgets/LabelBMFont.h"
#include "engine/widgets/NineSliceSprite.h"
#include "engine/widgets/Sprite.h"

namespace eng::drawers {

namespace {
Rect contentRect(const Node& node) { return Rect(Vec2::ZERO, node.getContentSize()); }
}  // namespace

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
void drawNineSliceSprite(const NineSliceSprite& s, const DrawContext& c) {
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

}  // namespace eng::drawers
