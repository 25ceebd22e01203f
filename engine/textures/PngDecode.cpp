// PNG decoding: a direct path for the plain 8-bit RGB and RGBA files the assets are (one pass
// of libdeflate, the row filters undone in place), and libpng for everything else.
#include "engine/textures/PngDecode.h"

#include <libdeflate.h>
#include <png.h>

#include <bit>
#include <cstring>
#include <memory>

namespace eng {

namespace {

constexpr size_t SIGNATURE_BYTES = 8;
constexpr uint32_t IHDR_BYTES = 13;
constexpr uint32_t LARGEST_CHUNK = 0x7FFFFFFFu;  // a chunk length is 31 bits
// What the direct path takes on; larger images go to libpng, which has its own limits.
constexpr uint32_t LARGEST_SIDE = 1000000;
constexpr uint64_t LARGEST_PIXEL_COUNT = uint64_t(1) << 26;
constexpr uint8_t COLOR_RGB = 2, COLOR_RGBA = 6;

uint32_t readBigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool chunkIs(const uint8_t* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

libdeflate_decompressor* decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> one(libdeflate_alloc_decompressor());
    return one.get();
}

// The inflated rows go to one buffer kept for the thread and grown to the largest image: fresh
// megabytes for every background cost more in page faults than the inflating does.
uint8_t* rawRows(size_t bytes) {
    thread_local std::vector<uint8_t> rows;
    if (rows.size() < bytes) rows.resize(bytes);
    return rows.data();
}

int paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = estimate > left ? estimate - left : left - estimate;
    const int toUp = estimate > up ? estimate - up : up - estimate;
    const int toUpLeft = estimate > upLeft ? estimate - upLeft : upLeft - estimate;
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes one row's filter in place; `up` is the row above, already undone (null for the first).
bool unfilterRow(uint8_t filter, uint8_t* row, const uint8_t* up, size_t bytes, size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (size_t i = bpp; i < bytes; ++i) row[i] = uint8_t(row[i] + row[i - bpp]);
            return true;
        case 2:
            if (up)
                for (size_t i = 0; i < bytes; ++i) row[i] = uint8_t(row[i] + up[i]);
            return true;
        case 3:
            for (size_t i = 0; i < bytes; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                const int above = up ? up[i] : 0;
                row[i] = uint8_t(row[i] + ((left + above) >> 1));
            }
            return true;
        case 4:
            for (size_t i = 0; i < bytes; ++i) {
                const int left = i >= bpp ? row[i - bpp] : 0;
                const int above = up ? up[i] : 0;
                const int upLeft = up && i >= bpp ? up[i - bpp] : 0;
                row[i] = uint8_t(row[i] + paeth(left, above, upLeft));
            }
            return true;
        default:
            return false;
    }
}

// RGB to RGBA, opaque. Each pixel is read as four bytes (the fourth is the next pixel's, or the
// byte after the row, which the raw buffer always has) and its top byte made 255.
void expandRgbRow(const uint8_t* row, uint32_t width, uint8_t* rgba) {
    if constexpr (std::endian::native == std::endian::little) {
        uint32_t x = 0;
        for (; x + 4 <= width; x += 4) {  // four pixels from three words
            uint32_t in[3];
            std::memcpy(in, row + 3 * size_t(x), 12);
            const uint32_t pixels[4] = {in[0] | 0xFF000000u, (in[0] >> 24 | in[1] << 8) | 0xFF000000u,
                                        (in[1] >> 16 | in[2] << 16) | 0xFF000000u, in[2] >> 8 | 0xFF000000u};
            std::memcpy(rgba + 4 * size_t(x), pixels, 16);
        }
        for (; x < width; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + 3 * size_t(x), 4);
            pixel |= 0xFF000000u;
            std::memcpy(rgba + 4 * size_t(x), &pixel, 4);
        }
    } else {
        for (uint32_t x = 0; x < width; ++x) {
            rgba[4 * x] = row[3 * x];
            rgba[4 * x + 1] = row[3 * x + 1];
            rgba[4 * x + 2] = row[3 * x + 2];
            rgba[4 * x + 3] = 255;
        }
    }
}

}  // namespace

bool decodePngDirect(const std::string& data, std::vector<uint8_t>& rgba) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    const size_t size = data.size();
    if (size < SIGNATURE_BYTES || png_sig_cmp(bytes, 0, SIGNATURE_BYTES) != 0) return false;
    // The chunks: IHDR, one or more IDAT, IEND and nothing after, each with a sound CRC.
    // Any other chunk (a palette, gamma, transparency, text...) is libpng's to interpret.
    uint32_t width = 0, height = 0;
    uint8_t colorType = 0;
    std::string joined;  // the IDAT data when there is more than one chunk
    const uint8_t* stream = nullptr;
    size_t streamBytes = 0;
    int idatChunks = 0;
    bool ended = false;
    size_t at = SIGNATURE_BYTES;
    for (int index = 0; !ended; ++index) {
        if (size - at < 12) return false;
        const uint32_t length = readBigEndian(bytes + at);
        if (length > LARGEST_CHUNK || size - at - 12 < length) return false;
        const uint8_t* type = bytes + at + 4;
        const uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != readBigEndian(body + length)) return false;
        if (index == 0) {
            if (!chunkIs(type, "IHDR") || length != IHDR_BYTES) return false;
            width = readBigEndian(body);
            height = readBigEndian(body + 4);
            colorType = body[9];
            if (width == 0 || height == 0 || width > LARGEST_SIDE || height > LARGEST_SIDE ||
                uint64_t(width) * height > LARGEST_PIXEL_COUNT)
                return false;
            if (body[8] != 8 || (colorType != COLOR_RGB && colorType != COLOR_RGBA) || body[10] != 0 ||
                body[11] != 0 || body[12] != 0)
                return false;
        } else if (chunkIs(type, "IDAT")) {
            if (idatChunks++ == 0) {
                stream = body;
                streamBytes = length;
            } else {
                if (idatChunks == 2) joined.assign(reinterpret_cast<const char*>(stream), streamBytes);
                joined.append(reinterpret_cast<const char*>(body), length);
            }
        } else if (chunkIs(type, "IEND")) {
            if (length != 0 || idatChunks == 0) return false;
            ended = true;
        } else {
            return false;
        }
        at += 12 + size_t(length);
    }
    if (at != size) return false;
    if (idatChunks > 1) {
        stream = reinterpret_cast<const uint8_t*>(joined.data());
        streamBytes = joined.size();
    }

    const size_t bpp = colorType == COLOR_RGBA ? 4 : 3;
    const size_t rowBytes = size_t(width) * bpp;
    const size_t rawBytes = size_t(height) * (rowBytes + 1);
    uint8_t* raw = rawRows(rawBytes + 1);  // one spare byte for expandRgbRow
    raw[rawBytes] = 0;
    libdeflate_decompressor* inflater = decompressor();
    if (!inflater) return false;
    size_t streamUsed = 0, produced = 0;
    if (libdeflate_zlib_decompress_ex(inflater, stream, streamBytes, raw, rawBytes, &streamUsed, &produced) !=
            LIBDEFLATE_SUCCESS ||
        streamUsed != streamBytes || produced != rawBytes)
        return false;

    // The rows are appended, not written over a zeroed buffer: the image is megabytes.
    std::vector<uint8_t> out;
    out.reserve(size_t(width) * height * 4);
    std::vector<uint8_t> expanded(bpp == 3 ? size_t(width) * 4 : 0);
    const uint8_t* up = nullptr;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* line = raw + size_t(y) * (rowBytes + 1);
        uint8_t* row = line + 1;
        if (!unfilterRow(line[0], row, up, rowBytes, bpp)) return false;
        if (bpp == 4) {
            out.insert(out.end(), row, row + rowBytes);
        } else {
            expandRgbRow(row, width, expanded.data());
            out.insert(out.end(), expanded.begin(), expanded.end());
        }
        up = row;
    }
    rgba = std::move(out);
    return true;
}

std::vector<uint8_t> decodePngWithLibpng(const std::string& data) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return {};
    }
    return pixels;
}

std::vector<uint8_t> decodePng(const std::string& data) {
    std::vector<uint8_t> rgba;
    if (decodePngDirect(data, rgba)) return rgba;
    return decodePngWithLibpng(data);
}

}  // namespace eng
