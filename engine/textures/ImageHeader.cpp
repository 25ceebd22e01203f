// Pixel size of a PNG (IHDR) or JPEG (start-of-frame segment) image, read from its header.
#include <cstdint>

#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

// Finds an image's dimensions from its leading bytes without decoding any pixels. The PNG reader
// runs first, then the JPEG reader, and each checks its own signature before anything else it
// reads. A reader that fails returns false and leaves out untouched, and a zero width or height
// counts as failure. The byte helpers check no bounds, so the callers must compare with
// data.size() first.
constexpr unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t PNG_IHDR_WIDTH_AT = 16;  // after the signature, the chunk length and "IHDR"
constexpr size_t PNG_MIN_SIZE = 24;

uint32_t bigEndian32(const std::string& data, size_t at) {
    // Plain char may be signed: without the unsigned char step, 0x89 could widen to 0xFFFFFF89 and
    // swamp the other bytes of the OR.
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(data[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

uint32_t bigEndian16(const std::string& data, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(data[at])) << 8 |
           static_cast<unsigned char>(data[at + 1]);
}

unsigned char byteAt(const std::string& data, size_t at) { return static_cast<unsigned char>(data[at]); }

bool readPngSize(const std::string& data, Size& out) {
    if (data.size() < PNG_MIN_SIZE) return false;
    for (size_t i = 0; i < sizeof PNG_SIGNATURE; ++i)
        if (byteAt(data, i) != PNG_SIGNATURE[i]) return false;
    if (data.compare(12, 4, "IHDR") != 0) return false;
    const uint32_t width = bigEndian32(data, PNG_IHDR_WIDTH_AT);
    const uint32_t height = bigEndian32(data, PNG_IHDR_WIDTH_AT + 4);
    if (width == 0 || height == 0) return false;
    out = Size(static_cast<float>(width), static_cast<float>(height));
    return true;
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 and CC (arithmetic tables) do not.
bool isStartOfFrame(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers stand alone, so reading a length after one would take the next marker's bytes for
// it.
bool hasNoLength(unsigned char marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

constexpr unsigned char JPEG_START_OF_SCAN = 0xDA;
constexpr unsigned char JPEG_END_OF_IMAGE = 0xD9;

bool readJpegSize(const std::string& data, Size& out) {
    if (data.size() < 4 || byteAt(data, 0) != 0xFF || byteAt(data, 1) != 0xD8) return false;
    size_t at = 2;
    while (at + 1 < data.size()) {
        if (byteAt(data, at) != 0xFF) return false;
        while (at < data.size() && byteAt(data, at) == 0xFF) ++at;  // fill bytes
        if (at >= data.size()) return false;
        const unsigned char marker = byteAt(data, at++);
        if (hasNoLength(marker)) continue;
        // Past this point come coded data or nothing, not segments to step through, so the size
        // had to appear earlier.
        if (marker == JPEG_START_OF_SCAN || marker == JPEG_END_OF_IMAGE) return false;
        if (at + 2 > data.size()) return false;
        const uint32_t length = bigEndian16(data, at);
        // The length counts its own two bytes, so less than 2 is malformed; the second test keeps
        // the whole segment inside the data.
        if (length < 2 || at + length > data.size()) return false;
        if (isStartOfFrame(marker)) {
            // Seven bytes are two of length, one of precision, two of height and two of width.
            if (length < 7) return false;
            const uint32_t height = bigEndian16(data, at + 3);  // after the length and the precision
            const uint32_t width = bigEndian16(data, at + 5);
            if (width == 0 || height == 0) return false;
            out = Size(static_cast<float>(width), static_cast<float>(height));
            return true;
        }
        // From at = 4, a length of 16 leads to 20, where the next marker must start.
        at += length;
    }
    return false;
}

}  // namespace

bool readImageSize(const std::string& data, Size& out) { return readPngSize(data, out) || readJpegSize(data, out); }

}  // namespace eng
