// Drawing pieces shared by the node drawers: text placed in a box, and the box that stands in
// for an image file we do not have.
#pragma once

#include <string>

#include "engine/render/Canvas.h"
#include "engine/render/TextRasterizer.h"

namespace eng {

enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string fontPath;  // "" for the default font
    float fontSize = 12;   // in the node's own units
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool wrap = false;     // break lines at the box width
};

// Draws `text` inside `box` (node space), rasterised at the frame's pixel density so it stays
// sharp under any scale. Ink outside the box is not clipped; callers clip when they must.
void drawTextInBox(Canvas& canvas, const std::string& text, const TextStyle& style, const Rect& box,
                   const AffineTransform& toFrame, Color4B color);

// The colour a missing image's box gets: stable per file name, so the same asset always
// looks the same and neighbouring tiles of different files tell apart.
Color3B placeholderColor(const std::string& fileKey);
// A box of that colour (times `tint`) over `box`, with a darker border and the file's base
// name written small inside, clipped to the box.
void drawPlaceholder(Canvas& canvas, const std::string& fileKey, const Rect& box, const AffineTransform& toFrame,
                     Color4B tint);

// Channel-wise product of two colours (tints compose this way down the tree).
Color4B multiply(Color4B a, Color4B b);
// A float as an int in [lo, hi]; NaN gives lo. Huge finite sizes and widths go through this
// before any conversion, which would otherwise be undefined.
int clampToInt(float value, int lo, int hi);
// A share from 0 to 1 (clamped) as a colour byte, rounded.
uint8_t unitToByte(float unit);

}  // namespace eng
