// Text to coverage masks through FreeType: lines, word wrap and horizontal alignment.
// Faces are opened once per font file, and each whole pixel size of a face is set up once (its
// own FreeType size, so the font's size program runs once, not at every change of size).
// Finished masks are cached by what they are made of (font, whole pixel size, wrap width in
// whole pixels, alignment, text), because labels and placeholder captions are redrawn every
// frame with the same text, and the frames of a pop-in ask for sizes a fraction apart. Each glyph
// is kept per font, pixel size and letter: its advance from the first load, its coverage from
// the first time it is drawn (a glyph only measured is never drawn), so a text at a size drawn
// before (a pop-in's steps, a letter met again) is put together from the kept masks: the same
// pixels, not redrawn.
//
// The cache is sized by demand: it keeps at least MIN_CACHED_TEXTS masks and otherwise twice as
// many as the busiest of the last two frames drew, so a screen of thousands of distinct labels
// costs in proportion instead of re-rasterising every label every frame. A byte budget bounds
// it whatever the demand: past it, masks the screen still draws stay cached and the excess is
// redrawn. The renderer marks frames with beginFrame().
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Canvas.h"

namespace eng {

enum class TextHAlign { Left, Center, Right };

struct TextRequest {
    std::string fontPath;  // a TrueType file; "" or an unreadable file means the default font
    float pixelSize = 12;
    std::string text;      // UTF-8; '\n' breaks lines
    float wrapWidth = 0;   // in pixels; 0 keeps each line whole
    TextHAlign align = TextHAlign::Left;
};

struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;  // top row first
    MaskView view() const { return {width, height, alpha.data()}; }
};

class TextRasterizer {
public:
    static TextRasterizer& shared();
    TextRasterizer();
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The text drawn white-on-nothing; an empty bitmap when there is nothing to draw.
    std::shared_ptr<const TextBitmap> render(const TextRequest& request);
    // The size render() would give, in pixels, without drawing the glyphs (not cached).
    Size measure(const TextRequest& request);
    // The default font file (the build's GF_DEFAULT_FONT).
    static const char* defaultFontPath();
    // A new frame starts: what the last one drew sets the cache's size.
    void beginFrame();
    // Forgets every mask, glyph, size and face, as a new process starts (first-use benchmarks).
    void clear();
    size_t cachedTexts() const { return _cache.size(); }
    size_t masksRasterized() const { return _rasterized; }  // since start: cache misses that drew
    size_t glyphsDrawn() const { return _glyphsDrawn; }     // since start: glyphs FreeType drew
    size_t sizesSetUp() const { return _sizesSetUp; }       // since start: FreeType sizes made
    size_t sizesKept() const;                                // now, over every face
    size_t glyphBytesKept() const;                           // now, over every face
    size_t cacheCapacity() const;

    static constexpr int MAX_MASK_SIDE = 2048;  // pixels: a runaway label must not allocate without bound
    static constexpr size_t MIN_CACHED_TEXTS = 512;
    static constexpr size_t DEMAND_HEADROOM = 2;                 // cached masks per mask drawn in a frame
    static constexpr size_t MAX_CACHED_BYTES = size_t(256) << 20;  // of coverage, whatever the demand
    // Drawn glyphs are kept per font, size and letter up to this many bytes a font.
    static constexpr size_t MAX_GLYPH_BYTES = size_t(16) << 20;
    // Pixel sizes kept set up per font (a pop-in passes through a few dozen); the least recently
    // used goes first.
    static constexpr size_t MAX_SIZES_PER_FONT = 64;

private:
    struct Face;
    Face* faceFor(const std::string& path);
    // Lines, wrap and alignment; the glyphs are drawn only when `draw` is set.
    std::shared_ptr<TextBitmap> layOut(Face& face, const TextRequest& request, bool draw);

    struct Cached {
        std::string key;
        std::shared_ptr<const TextBitmap> bitmap;
        unsigned long frame = 0;  // the last frame that drew it
    };
    void noteUse(Cached& entry);
    void evict();
    void dropOldest();
    bool makeRoomFor(size_t bytes);

    void* _library = nullptr;  // FT_Library, kept out of this header
    std::unordered_map<std::string, std::unique_ptr<Face>> _faces;
    // Most recently used first; the map points into the list.
    std::list<Cached> _recent;
    std::unordered_map<std::string, std::list<Cached>::iterator> _cache;
    size_t _cachedBytes = 0;
    size_t _rasterized = 0;
    size_t _glyphsDrawn = 0;
    size_t _sizesSetUp = 0;
    unsigned long _frame = 0;
    size_t _usedThisFrame = 0, _usedLastFrame = 0;  // distinct masks drawn
};

}  // namespace eng
