// The software frame buffer every frame is drawn into: filled and textured quads under an
// affine transform, tinted and blended, inside a stack of clip rectangles.
//
// Coordinates are frame pixels with the origin at the bottom left (as GLView::designToFrame
// gives them); the buffer itself is stored top row first, as PNG files and SDL textures want.
// A pixel is covered when its centre lies inside the quad. Sampling is nearest-texel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

// Borrowed RGBA pixels, top row first.
struct ImageView {
    int width = 0, height = 0;
    const uint8_t* rgba = nullptr;
    bool empty() const { return width <= 0 || height <= 0 || !rgba; }
};

// Borrowed coverage values (0..255), top row first; drawn in one colour (text).
struct MaskView {
    int width = 0, height = 0;
    const uint8_t* alpha = nullptr;
    bool empty() const { return width <= 0 || height <= 0 || !alpha; }
};

// Integer pixel rectangle in buffer rows (top first), half-open.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox intersect(const PixelBox& o) const;
};

// Which part of an image lands on a quad, and how.
struct ImageRegion {
    Rect texels;  // in image pixels, origin top left
    bool flipX = false, flipY = false;
};

// How drawn pixels meet what is there: normal "over" blending, or added light (sparks, glows).
enum class BlendMode { Normal, Additive };

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);
    void resize(int width, int height);  // contents cleared to black
    int width() const { return _width; }
    int height() const { return _height; }
    // RGBA, top row first.
    const std::vector<uint8_t>& pixels() const {
        writeClear();
        return _rgba;
    }
    std::vector<uint8_t>& pixels() {  // to write a frame in whole
        writeClear();
        return _rgba;
    }
    // The pixel at frame coordinates (origin bottom left); transparent black outside.
    Color4B pixel(int x, int y) const;

    // Every pixel set to the colour. The writing waits for the next draw, which skips it when it
    // covers the whole frame with opaque pixels anyway.
    void clear(Color4B color);
    // The quad `local` (in the space `toFrame` maps from) filled with one colour.
    void fillRect(const Rect& local, const AffineTransform& toFrame, Color4B color);
    // `region` of the image stretched over the quad `local`, multiplied by `tint`.
    void drawImage(const ImageView& image, const ImageRegion& region, const Rect& local,
                   const AffineTransform& toFrame, Color4B tint);
    // A coverage mask stretched over the quad `local`, drawn in `color`.
    void drawMask(const MaskView& mask, const Rect& local, const AffineTransform& toFrame, Color4B color);
    // A polygon (corners in the space `toFrame` maps from, any winding; even-odd filling).
    void fillPolygon(const std::vector<Vec2>& corners, const AffineTransform& toFrame, Color4B color);
    // Blends another canvas of the same size over this one with the given opacity (cross-fades).
    void blendCanvas(const Canvas& other, uint8_t opacity);

    // Applies to the quads and polygons drawn after it (not to blendCanvas).
    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    BlendMode blendMode() const { return _blendMode; }

    // Clipping: each push narrows the clip to the frame-space rectangle's pixels.
    void pushClip(const Rect& frameRect);
    void popClip();
    const PixelBox& clip() const { return _clip; }

    // Every span written pixel by pixel through the plain blend formulas, with texels stepped
    // in floating point wherever the span writers step them in fixed point: the reference the
    // fast span writers are tested against. Off by default.
    void setPlainSpans(bool plain) { _plainSpans = plain; }
    // The pixels the quad would touch under the current clip (empty: nothing to draw).
    PixelBox coveredBox(const Rect& local, const AffineTransform& toFrame) const;

private:
    // What a span of pixels reads: a flat colour, an image or a mask.
    struct Source;
    void rasterize(const Rect& local, const AffineTransform& toFrame, const Source& source);
    void writeClear() const;

    int _width = 0, _height = 0;
    // The pixels, and a clear not yet written (both written on first use, const or not).
    mutable std::vector<uint8_t> _rgba;
    mutable bool _clearPending = false;
    Color4B _clearColour;
    PixelBox _clip;
    std::vector<PixelBox> _clipStack;
    BlendMode _blendMode = BlendMode::Normal;
    bool _plainSpans = false;
};

// Frame-space scale of a transform: frame pixels per local unit along x (labels pick their
// raster size from it so text stays sharp).
float pixelScaleOf(const AffineTransform& t);

}  // namespace eng
