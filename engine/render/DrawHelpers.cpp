// Text in a box, and the stand-in box for missing images.
#include "engine/render/DrawHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Places rasterised text in boxes and builds placeholder boxes from a hashed colour, four border
// strips and a caption. Both work in node units and use pixelScaleOf(toFrame) to convert where
// frame pixels matter. The caption goes through drawTextInBox too, so alignment is worked out in
// one place.
constexpr float PLACEHOLDER_FILL_ALPHA = 0.85f;   // the box lets a little of the scene through
constexpr float PLACEHOLDER_BORDER_DARKEN = 0.55f;
constexpr float PLACEHOLDER_BORDER_PIXELS = 1;    // in frame pixels, whatever the scale
constexpr float PLACEHOLDER_CAPTION_SIZE = 7;     // in node units, at most
constexpr float PLACEHOLDER_CAPTION_SHARE = 0.3f; // of the box height, at most
constexpr float PLACEHOLDER_SATURATION = 0.45f;
constexpr float PLACEHOLDER_VALUE = 0.8f;

// Adding 127 rounds to nearest, and 255 leaves the other factor unchanged: 128 * 128 + 127 =
// 16511, over 255 gives 64.
uint8_t mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// HSV to RGB for a hue of 0 or more: c goes to the strongest channel, x to the middle one, and m
// lifts all three. At saturation 0.45 and value 0.8, c is 0.36 and m 0.44, so channels run from
// 112 to 204.
Color3B fromHue(float hue, float saturation, float value) {
    float c = value * saturation;
    float h = hue / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(h) % 6) {
        case 0: r = c; g = x; break;
        case 1: r = x; g = c; break;
        case 2: g = c; b = x; break;
        case 3: g = x; b = c; break;
        case 4: r = x; b = c; break;
        default: r = c; b = x; break;
    }
    float m = value - c;
    auto byte = [m](float v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

std::string baseNameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A leading dot is not taken as an extension: "ui/hero.png" gives "hero", while ".png" stays
    // whole.
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

Color4B multiply(Color4B a, Color4B b) { return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b), mul8(a.a, b.a)}; }

int clampToInt(float value, int lo, int hi) {
    if (!(value >= static_cast<float>(lo))) return lo;  // NaN too
    // Compared as floats before the cast, since converting an out-of-range float to int is
    // undefined.
    if (value >= static_cast<float>(hi)) return hi;
    return static_cast<int>(value);
}

uint8_t unitToByte(float unit) {
    if (!(unit > 0)) return 0;  // NaN too
    return static_cast<uint8_t>(std::lround(std::min(unit, 1.0f) * 255));
}

void drawTextInBox(Canvas& canvas, const std::string& text, const TextStyle& style, const Rect& box,
                   const AffineTransform& toFrame, Color4B color) {
    float scale = pixelScaleOf(toFrame);
    // A scale of zero must stop here, because the bitmap size is divided by it below.
    if (text.empty() || scale <= 0 || style.fontSize <= 0 || color.a == 0) return;
    TextRequest request;
    request.fontPath = style.fontPath;
    request.pixelSize = style.fontSize * scale;
    request.text = text;
    request.align = style.hAlign;
    if (style.wrap && box.size.width > 0) request.wrapWidth = box.size.width * scale;
    auto bitmap = TextRasterizer::shared().render(request);
    if (bitmap->width == 0) return;

    // The mask is drawn one texel per frame pixel, placed in the box by the alignment.
    float w = bitmap->width / scale, h = bitmap->height / scale;
    float x = box.getMinX();
    // Wrapped text passed its width and alignment to the rasterizer, so only unwrapped text is
    // shifted here. Slack may be negative: text 60 wide centred in a box of 40 starts 10 left of
    // it.
    if (request.wrapWidth == 0) {
        float slack = box.size.width - w;
        if (style.hAlign == TextHAlign::Center) x += slack / 2;
        if (style.hAlign == TextHAlign::Right) x += slack;
    }
    float slackY = box.size.height - h;
    // Node y grows upwards, so Top takes the whole slack and Bottom none.
    float y = box.getMinY() + (style.vAlign == TextVAlign::Top ? slackY
                               : style.vAlign == TextVAlign::Center ? slackY / 2 : 0);
    canvas.drawMask(bitmap->view(), Rect(x, y, w, h), toFrame, color);
}

Color3B placeholderColor(const std::string& fileKey) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // Reading bytes as unsigned keeps the hash the same for non-ASCII names whether or not plain
    // char is signed.
    for (unsigned char c : fileKey) {
        hash ^= c;
        hash *= 16777619u;
    }
    return fromHue(static_cast<float>(hash % 360), PLACEHOLDER_SATURATION, PLACEHOLDER_VALUE);
}

void drawPlaceholder(Canvas& canvas, const std::string& fileKey, const Rect& box, const AffineTransform& toFrame,
                     Color4B tint) {
    if (canvas.coveredBox(box, toFrame).empty()) return;
    Color3B base = placeholderColor(fileKey);
    Color4B fill = multiply(Color4B(base, static_cast<uint8_t>(255 * PLACEHOLDER_FILL_ALPHA)), tint);
    auto dark = [](uint8_t v) { return static_cast<uint8_t>(v * PLACEHOLDER_BORDER_DARKEN); };
    Color4B border = multiply(Color4B(dark(base.r), dark(base.g), dark(base.b), 255), tint);
    float scale = pixelScaleOf(toFrame);
    // One frame pixel in node units: at scale 2 the edge is 0.5.
    float edge = scale > 0 ? PLACEHOLDER_BORDER_PIXELS / scale : 0;
    // Capped at half of each side, so the inner rectangle of a tiny box never gets a negative
    // size.
    edge = std::min({edge, box.size.width / 2, box.size.height / 2});

    const float x0 = box.getMinX(), y0 = box.getMinY(), w = box.size.width, h = box.size.height;
    canvas.fillRect(Rect(x0 + edge, y0 + edge, w - 2 * edge, h - 2 * edge), toFrame, fill);
    // The side strips stop short of the top and bottom ones, so a translucent border is not
    // blended twice at the corners.
    const Rect edges[] = {Rect(x0, y0, w, edge), Rect(x0, y0 + h - edge, w, edge), Rect(x0, y0 + edge, edge, h - 2 * edge),
                          Rect(x0 + w - edge, y0 + edge, edge, h - 2 * edge)};
    for (const Rect& r : edges) canvas.fillRect(r, toFrame, border);

    TextStyle caption;
    caption.fontSize = std::min(PLACEHOLDER_CAPTION_SIZE, h * PLACEHOLDER_CAPTION_SHARE);
    caption.hAlign = TextHAlign::Center;
    caption.vAlign = TextVAlign::Center;
    // drawTextInBox does not clip, so a long name would spill over the neighbours; the push must
    // be paired with the popClip below.
    canvas.pushClip(toFrame.apply(box));
    drawTextInBox(canvas, baseNameOf(fileKey), caption, box, toFrame, multiply(Color4B(20, 20, 20, 255), tint));
    canvas.popClip();
}

}  // namespace eng
