// FreeType text layout and rasterising into coverage masks, with a small LRU cache.
#include "engine/render/TextRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

#ifndef GF_DEFAULT_FONT
#define GF_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace eng {

namespace {

constexpr float MIN_PIXEL_SIZE = 1;
constexpr float MAX_PIXEL_SIZE = 512;
constexpr int MAX_BITMAP_SIDE = TextRasterizer::MAX_MASK_SIDE;
constexpr unsigned long NEVER_DRAWN = ~0ul;
constexpr int MAX_LINE_PIXELS = 1 << 24;  // widths saturate here, far past any bitmap, so sums cannot overflow

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(U'?');  // a broken byte shows as a question mark and reading goes on
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// Sizes and widths are clamped before they become integers: a label may ask for anything finite.
int wholePixelSize(float pixelSize) {
    const float finite = std::isfinite(pixelSize) ? pixelSize : MIN_PIXEL_SIZE;
    return static_cast<int>(std::lround(std::clamp(finite, MIN_PIXEL_SIZE, MAX_PIXEL_SIZE)));
}

int wholeWrapWidth(float wrapWidth) {
    return wrapWidth > 0 ? static_cast<int>(std::ceil(std::min(wrapWidth, static_cast<float>(MAX_BITMAP_SIDE)))) : 0;
}

// What the mask is made of, so requests a fraction of a pixel apart share one mask.
std::string cacheKey(const TextRequest& r) {
    return r.fontPath + '\x1f' + std::to_string(wholePixelSize(r.pixelSize)) + '\x1f' +
           std::to_string(wholeWrapWidth(r.wrapWidth)) + '\x1f' + std::to_string(static_cast<int>(r.align)) + '\x1f' +
           r.text;
}

}  // namespace

struct TextRasterizer::Face {
    // One glyph at one pixel size: its advance, and its coverage rows and where they go.
    struct Glyph {
        bool rendered = false;  // drawing was tried (until then only the advance is known)
        bool drawn = false;     // FreeType gave a bitmap
        int left = 0, top = 0, width = 0, rows = 0, advance = 0;
        std::vector<uint8_t> coverage;  // rows * width, top row first
    };
    struct SizeSlot {
        FT_Size size = nullptr;
        unsigned long lastUse = 0;
    };

    FT_Face face = nullptr;
    // Whole pixel size -> its FreeType size, set once: setting a size anew would run the
    // font's size program again before the next glyph.
    std::unordered_map<int, SizeSlot> sizes;
    int activeSize = 0;  // 0: none of ours is active
    unsigned long uses = 0;
    // (pixel size << 32 | code point) -> the glyph loaded at that size, so a label drawn at a
    // size met before (a pop-in's steps) or a letter met again is loaded and drawn once.
    std::unordered_map<uint64_t, Glyph> glyphs;
    size_t glyphBytes = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // Makes `px` the face's size, setting it up the first time. False when FreeType refuses it.
    bool useSize(int px, size_t& setUpCount) {
        auto it = sizes.find(px);
        if (it == sizes.end()) {
            if (sizes.size() >= MAX_SIZES_PER_FONT) dropLeastUsedSize();
            FT_Size made = nullptr;
            if (FT_New_Size(face, &made) != 0) return false;
            if (FT_Activate_Size(made) != 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) {
                FT_Done_Size(made);
                activeSize = 0;
                return false;
            }
            ++setUpCount;
            it = sizes.emplace(px, SizeSlot{made, 0}).first;
        } else if (activeSize != px && FT_Activate_Size(it->second.size) != 0) {
            return false;
        }
        activeSize = px;
        it->second.lastUse = ++uses;
        return true;
    }
    void dropLeastUsedSize() {
        auto oldest = std::min_element(sizes.begin(), sizes.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->first == activeSize) activeSize = 0;
        FT_Done_Size(oldest->second.size);
        sizes.erase(oldest);
    }
    // The face's size must already be `size`. Loaded once for its advance, and drawn once
    // when `withCoverage` first asks for it: a glyph only measured is not drawn.
    const Glyph& glyph(char32_t cp, int size, bool withCoverage, size_t& drawnCount) {
        const uint64_t key = (static_cast<uint64_t>(size) << 32) | cp;
        auto it = glyphs.find(key);
        if (it != glyphs.end() && (it->second.rendered || !withCoverage)) return it->second;
        if (it == glyphs.end()) {
            if (glyphBytes > MAX_GLYPH_BYTES) {  // a bound, whatever sizes and letters come
                glyphs.clear();
                glyphBytes = 0;
            }
            it = glyphs.emplace(key, Glyph{}).first;
            glyphBytes += sizeof(Glyph);
        }
        Glyph& g = it->second;
        const FT_GlyphSlot slot = face->glyph;
        if (!withCoverage) {
            if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) g.advance = static_cast<int>(slot->advance.x >> 6);
            return g;
        }
        g.rendered = true;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) {
            // Not drawable; its advance still counts in the line, as a plain load gives it.
            if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) g.advance = static_cast<int>(slot->advance.x >> 6);
            return g;
        }
        ++drawnCount;
        const FT_Bitmap& b = slot->bitmap;
        g.drawn = true;
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(b.width);
        g.rows = static_cast<int>(b.rows);
        g.advance = static_cast<int>(slot->advance.x >> 6);
        g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
        for (int row = 0; row < g.rows; ++row) {
            const unsigned char* src = b.buffer + static_cast<ptrdiff_t>(row) * b.pitch;
            std::copy(src, src + g.width, g.coverage.begin() + static_cast<ptrdiff_t>(row) * g.width);
        }
        glyphBytes += g.coverage.size();
        return g;
    }
};

TextRasterizer& TextRasterizer::shared() {
    static TextRasterizer instance;
    return instance;
}

TextRasterizer::TextRasterizer() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log("Text: FreeType could not start; labels are not drawn");
        lib = nullptr;
    }
    _library = lib;
}

TextRasterizer::~TextRasterizer() {
    _cache.clear();
    _recent.clear();
    _faces.clear();
    if (_library) FT_Done_FreeType(static_cast<FT_Library>(_library));
}

const char* TextRasterizer::defaultFontPath() { return GF_DEFAULT_FONT; }

TextRasterizer::Face* TextRasterizer::faceFor(const std::string& requested) {
    if (!_library) return nullptr;
    const std::string path = requested.empty() ? defaultFontPath() : requested;
    auto it = _faces.find(path);
    if (it != _faces.end()) return it->second ? it->second.get() : faceFor(defaultFontPath());
    auto face = std::make_unique<Face>();
    if (FT_New_Face(static_cast<FT_Library>(_library), path.c_str(), 0, &face->face) != 0) {
        face->face = nullptr;
        _faces[path] = nullptr;  // logged once; later requests fall back quietly
        if (path == defaultFontPath()) {
            log("Text: the default font %s could not be opened; labels are not drawn", path.c_str());
            return nullptr;
        }
        log("Text: font %s could not be opened; using the default font", path.c_str());
        return faceFor(defaultFontPath());
    }
    Face* raw = face.get();
    _faces[path] = std::move(face);
    return raw;
}

void TextRasterizer::beginFrame() {
    ++_frame;
    _usedLastFrame = _usedThisFrame;
    _usedThisFrame = 0;
    evict();  // a quieter screen gives the memory back
}

void TextRasterizer::clear() {
    _cache.clear();
    _recent.clear();
    _cachedBytes = 0;
    _faces.clear();
    _usedThisFrame = _usedLastFrame = 0;
}

size_t TextRasterizer::sizesKept() const {
    size_t n = 0;
    for (const auto& [path, face] : _faces)
        if (face) n += face->sizes.size();
    return n;
}

size_t TextRasterizer::glyphBytesKept() const {
    size_t n = 0;
    for (const auto& [path, face] : _faces)
        if (face) n += face->glyphBytes;
    return n;
}

size_t TextRasterizer::cacheCapacity() const {
    return std::max(MIN_CACHED_TEXTS, DEMAND_HEADROOM * std::max(_usedThisFrame, _usedLastFrame));
}

void TextRasterizer::noteUse(Cached& entry) {
    if (entry.frame == _frame) return;
    entry.frame = _frame;
    ++_usedThisFrame;
}

void TextRasterizer::dropOldest() {
    _cachedBytes -= _recent.back().bitmap->alpha.size();
    _cache.erase(_recent.back().key);
    _recent.pop_back();
}

void TextRasterizer::evict() {
    const size_t capacity = cacheCapacity();
    while (!_recent.empty() && (_recent.size() > capacity || _cachedBytes > MAX_CACHED_BYTES)) dropOldest();
}

// Room for a new mask within the byte budget, made only from masks the last two frames did not
// draw: when the screen itself needs more than the budget, the new mask stays uncached and the
// cached ones stay warm, so the excess is redrawn each frame instead of everything.
bool TextRasterizer::makeRoomFor(size_t bytes) {
    auto stale = [this](const Cached& c) { return c.frame == NEVER_DRAWN || c.frame + 1 < _frame; };
    while (_cachedBytes + bytes > MAX_CACHED_BYTES && !_recent.empty() && stale(_recent.back())) dropOldest();
    return _cachedBytes + bytes <= MAX_CACHED_BYTES;
}

std::shared_ptr<const TextBitmap> TextRasterizer::render(const TextRequest& request) {
    std::string key = cacheKey(request);
    auto hit = _cache.find(key);
    if (hit != _cache.end()) {
        _recent.splice(_recent.begin(), _recent, hit->second);
        noteUse(*hit->second);
        return hit->second->bitmap;
    }
    std::shared_ptr<const TextBitmap> bitmap;
    Face* face = faceFor(request.fontPath);
    if (face && !request.text.empty()) {
        bitmap = layOut(*face, request, true);
        ++_rasterized;
    }
    if (!bitmap) bitmap = std::make_shared<TextBitmap>();
    if (!makeRoomFor(bitmap->alpha.size())) return bitmap;
    _recent.push_front(Cached{key, bitmap, NEVER_DRAWN});
    _cache[key] = _recent.begin();
    _cachedBytes += bitmap->alpha.size();
    noteUse(_recent.front());
    evict();
    return bitmap;
}

Size TextRasterizer::measure(const TextRequest& request) {
    Face* face = faceFor(request.fontPath);
    if (!face || request.text.empty()) return Size::ZERO;
    auto layout = layOut(*face, request, false);
    return layout ? Size(static_cast<float>(layout->width), static_cast<float>(layout->height)) : Size::ZERO;
}

std::shared_ptr<TextBitmap> TextRasterizer::layOut(Face& f, const TextRequest& request, bool draw) {
    const int size = wholePixelSize(request.pixelSize);
    if (!f.useSize(size, _sizesSetUp)) return nullptr;
    const int wrap = wholeWrapWidth(request.wrapWidth);
    auto advance = [&](char32_t cp) { return f.glyph(cp, size, draw, _glyphsDrawn).advance; };

    // Greedy word wrap: a line breaks before the word that would cross the wrap width; a word
    // wider than the line on its own is broken between characters.
    std::vector<std::u32string> lines;
    std::vector<int> widths;
    std::u32string line;
    int lineWidth = 0;
    auto endLine = [&] {
        lines.push_back(line);
        widths.push_back(lineWidth);
        line.clear();
        lineWidth = 0;
    };
    std::u32string text = decodeUtf8(request.text);
    for (size_t i = 0; i <= text.size();) {
        if (i == text.size()) {
            endLine();
            break;
        }
        if (text[i] == U'\n') {
            endLine();
            ++i;
            continue;
        }
        size_t wordEnd = i;
        while (wordEnd < text.size() && text[wordEnd] != U' ' && text[wordEnd] != U'\n') ++wordEnd;
        if (wordEnd == i) wordEnd = i + 1;  // a space is a word of its own
        int wordWidth = 0;
        for (size_t k = i; k < wordEnd; ++k) wordWidth = std::min(wordWidth + advance(text[k]), MAX_LINE_PIXELS);
        bool isSpace = text[i] == U' ';
        if (wrap > 0 && lineWidth + wordWidth > wrap && !line.empty()) {
            endLine();
            if (isSpace) {  // a space that caused the break is dropped
                ++i;
                continue;
            }
        }
        if (wrap > 0 && wordWidth > wrap) {
            for (size_t k = i; k < wordEnd; ++k) {
                int a = advance(text[k]);
                if (lineWidth + a > wrap && !line.empty()) endLine();
                line.push_back(text[k]);
                lineWidth = std::min(lineWidth + a, MAX_LINE_PIXELS);
            }
        } else {
            line.append(text, i, wordEnd - i);
            lineWidth = std::min(lineWidth + wordWidth, MAX_LINE_PIXELS);
        }
        i = wordEnd;
    }

    const FT_Size_Metrics& m = f.face->size->metrics;
    const int ascender = static_cast<int>(m.ascender >> 6);
    const int lineHeight = std::max(1, static_cast<int>(m.height >> 6));
    auto bitmap = std::make_shared<TextBitmap>();
    bitmap->width = wrap > 0 ? wrap : *std::max_element(widths.begin(), widths.end());
    bitmap->height = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(lineHeight) * static_cast<int64_t>(lines.size()),
                                                         MAX_BITMAP_SIDE));
    bitmap->width = std::min(bitmap->width, MAX_BITMAP_SIDE);
    bitmap->height = std::min(bitmap->height, MAX_BITMAP_SIDE);
    if (bitmap->width <= 0 || bitmap->height <= 0) return nullptr;
    if (!draw) return bitmap;
    bitmap->alpha.assign(static_cast<size_t>(bitmap->width) * bitmap->height, 0);

    for (size_t li = 0; li < lines.size(); ++li) {
        if (static_cast<int64_t>(li) * lineHeight >= bitmap->height) break;  // below the bitmap
        int slack = bitmap->width - widths[li];
        int pen = request.align == TextHAlign::Left ? 0 : request.align == TextHAlign::Center ? slack / 2 : slack;
        int baseline = static_cast<int>(li) * lineHeight + ascender;
        for (char32_t cp : lines[li]) {
            const Face::Glyph* g = &f.glyph(cp, size, true, _glyphsDrawn);
            if (!g->drawn) continue;
            int left = pen + g->left, top = baseline - g->top;
            for (int row = 0; row < g->rows; ++row) {
                int y = top + row;
                if (y < 0 || y >= bitmap->height) continue;
                const uint8_t* src = g->coverage.data() + static_cast<ptrdiff_t>(row) * g->width;
                for (int col = 0; col < g->width; ++col) {
                    int x = left + col;
                    if (x < 0 || x >= bitmap->width) continue;
                    uint8_t& dst = bitmap->alpha[static_cast<size_t>(y) * bitmap->width + x];
                    dst = std::max(dst, src[col]);
                }
            }
            pen += g->advance;
        }
    }
    return bitmap;
}

}  // namespace eng
