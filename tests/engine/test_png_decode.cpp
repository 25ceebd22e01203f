// PNG decoding: the direct path gives libpng's pixels for every file it takes (every asset, each
// row filter, RGB and RGBA, split image data), and leaves every other file to libpng.
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/textures/PngDecode.h"

using namespace eng;

namespace {

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, with no newline translation. A file that can't be
    // opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The tests fill this by position, so the order of the fields matters and a new one belongs at the
// end. The defaults describe a plain file that the direct path takes, and each case changes only
// what it is about.
struct PngSpec {
    const char* what;
    int width = 5, height = 4;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    int filters = PNG_FILTER_NONE;
    int interlace = PNG_INTERLACE_NONE;
    size_t idatBytes = 8192;  // the writer's buffer: smaller splits the image data over chunks
    bool gamma = false, text = false, transparency = false;
};

// libpng calls this many times for one file, with a piece each time. The io pointer is the string
// that writePng passed to png_set_write_fn.
void appendToString(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGBA: return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        // Grey and palette images both store one sample per pixel.
        default: return 1;
    }
}

// A file written by libpng, of pixels that give each filter something to predict.
std::string writePng(const PngSpec& spec) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point. The caller then gets an empty string,
    // which the tests check for before they use the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToString, nullptr);
    png_set_compression_buffer_size(png, spec.idatBytes);
    // The header comes first because libpng checks the palette and the transparent colour against
    // the colour type and bit depth stored here.
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType, spec.interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, spec.filters);
    // Four entries, so the pixel values of a palette image must be kept to 0 to 3, as is done
    // below.
    png_color palette[4] = {{10, 20, 30}, {200, 100, 0}, {0, 255, 128}, {90, 90, 90}};
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 4);
    if (spec.gamma) png_set_gAMA(png, info, 1.0);
    // The fields are palette index, red, green, blue and grey, so in an RGB image the colour (7,
    // 7, 7) is the transparent one.
    png_color_16 transparent{0, 7, 7, 7, 7};
    if (spec.transparency) png_set_tRNS(png, info, nullptr, 0, &transparent);
    png_text note{};
    note.compression = PNG_TEXT_COMPRESSION_NONE;
    note.key = const_cast<char*>("Comment");
    note.text = const_cast<char*>("made by the test");
    if (spec.text) png_set_text(png, info, &note, 1);
    png_write_info(png, info);
    const int bytesPerSample = spec.bitDepth == 16 ? 2 : 1;
    // A row of 5 RGB pixels takes 15 bytes, and 5 RGBA pixels at 16 bits take 40.
    const size_t rowBytes = size_t(spec.width) * channelsOf(spec.colorType) * bytesPerSample;
    std::vector<uint8_t> rows(rowBytes * spec.height);
    // The upper rows smooth (flat runs and steps, where the predictors tie), the lower ones noisy.
    uint32_t noise = 12345;
    for (size_t i = 0; i < rows.size(); ++i) {
        const size_t y = i / rowBytes, x = i % rowBytes;
        // Unsigned arithmetic wraps, and the start value is fixed, so each run writes the same
        // pixels. The byte is taken from bit 16 up because the low bits of such a generator repeat
        // after short periods.
        noise = noise * 1103515245u + 12345u;
        // In a 15-byte row, byte 7 of row 1 is (7 / 5) * 9 + 1 * 3 = 12. An image one row high has
        // no upper half and is all noise.
        rows[i] = y < size_t(spec.height) / 2 ? uint8_t((x / 5) * 9 + y * 3) : uint8_t(noise >> 16);
    }
    if (spec.colorType == PNG_COLOR_TYPE_PALETTE)
        for (auto& index : rows) index &= 3;
    std::vector<png_bytep> pointers(spec.height);
    for (int y = 0; y < spec.height; ++y) pointers[y] = rows.data() + y * rowBytes;
    // For an interlaced file this call makes all the passes itself, so the rows are handed over
    // once in either case.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

int idatCount(const std::string& file) {
    int count = 0;
    for (size_t at = file.find("IDAT"); at != std::string::npos; at = file.find("IDAT", at + 4)) ++count;
    return count;
}

}  // namespace

TEST(PngDecode, EveryAssetDecodesAsLibpngDecodesIt) {
    int files = 0, direct = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(GF_SOURCE_DIR) / "assets")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const std::string data = readFile(entry.path());
        const std::vector<uint8_t> expected = decodePngWithLibpng(data);
        ASSERT_FALSE(expected.empty());
        std::vector<uint8_t> got;
        // An asset may be refused by the direct path, and then only decodePng is compared. What
        // the direct path does accept must match byte for byte.
        if (decodePngDirect(data, got)) {
            ++direct;
            EXPECT_EQ(got, expected);
        }
        EXPECT_EQ(decodePng(data), expected);
        ++files;
    }
    // Without this the test would pass if the folder held no PNG files.
    EXPECT_GT(files, 0);
    EXPECT_GT(direct, 0);  // the assets are the plain kind the direct path is for
}

TEST(PngDecode, TheDirectPathTakesPlainRgbAndRgbaWithEveryFilter) {
    // Fields left out keep their defaults. The small sizes matter: one column has no left
    // neighbour to predict from, and one pixel has none above either.
    const PngSpec cases[] = {
        {"rgb, no filter"},
        {"rgb, sub", 5, 4, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_SUB},
        {"rgb, up", 5, 4, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_UP},
        {"rgb, average", 5, 4, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_AVG},
        {"rgb, paeth", 5, 4, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_PAETH},
        {"rgba, every filter chosen row by row", 17, 9, PNG_COLOR_TYPE_RGBA, 8, PNG_ALL_FILTERS},
        {"rgba, paeth", 3, 6, PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_PAETH},
        {"rgb, paeth, larger", 48, 32, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_PAETH},
        {"rgba, average", 3, 6, PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_AVG},
        {"one pixel", 1, 1, PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_PAETH},
        {"one column", 1, 7, PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS},
        {"image data over many chunks", 64, 40, PNG_COLOR_TYPE_RGB, 8, PNG_ALL_FILTERS, PNG_INTERLACE_NONE, 64},
    };
    for (const PngSpec& spec : cases) {
        SCOPED_TRACE(spec.what);
        const std::string file = writePng(spec);
        ASSERT_FALSE(file.empty());
        // This makes sure the last case really is split. The noisy half of its 64 by 40 pixels is
        // 3840 bytes, which hardly compress, so pieces of 64 bytes give far more than two chunks.
        if (spec.idatBytes < 8192) {
            EXPECT_GT(idatCount(file), 2);
        }
        const std::vector<uint8_t> expected = decodePngWithLibpng(file);
        // The output is RGBA even for an RGB file: 5 by 4 pixels give 80 bytes.
        ASSERT_EQ(expected.size(), size_t(spec.width) * spec.height * 4);
        std::vector<uint8_t> got;
        // Unlike with the assets, a refusal is a failure here, so a plain file can't slip quietly
        // to libpng.
        ASSERT_TRUE(decodePngDirect(file, got));
        EXPECT_EQ(got, expected);
    }
}

TEST(PngDecode, AnythingElseIsLeftToLibpngWithItsAnswer) {
    const std::string plain = writePng({"plain"});
    // The CRC of the first IDAT chunk broken: libpng refuses the file; so must the direct path.
    std::string badCrc = plain;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the offsets below
    // all count from the type name.
    const size_t idat = badCrc.find("IDAT");
    // The length is stored high byte first, just before the type. The casts to uint8_t stop a byte
    // above 127 from being sign-extended and spoiling the sum.
    const uint32_t idatLength = uint32_t(uint8_t(badCrc[idat - 4])) << 24 | uint32_t(uint8_t(badCrc[idat - 3])) << 16 |
                                uint32_t(uint8_t(badCrc[idat - 2])) << 8 | uint8_t(badCrc[idat - 1]);
    badCrc[idat + 4 + idatLength] ^= 0x55;
    // The compressed data broken but the CRC mended to match: the stream itself is bad.
    std::string badStream = plain;
    // The first two data bytes are the zlib header. Changing the third leaves the header intact
    // and damages the deflate stream itself.
    badStream[idat + 4 + 2] ^= 0xFF;
    // A chunk's CRC covers its type and data but not its length field, hence the start at the type
    // name and the 4 extra bytes.
    const uint32_t crc = libdeflate_crc32(0, badStream.data() + idat, idatLength + 4);
    for (int i = 0; i < 4; ++i) badStream[idat + 4 + idatLength + i] = char(crc >> (24 - 8 * i));
    // The end chunk is 12 bytes long, so cutting 12 removes just that, while cutting 20 also takes
    // the last 8 bytes of the image data chunk, its CRC among them.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"gamma", writePng({"gamma", 5, 4, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_NONE, PNG_INTERLACE_NONE, 8192, true})},
        {"text chunk", writePng({"text", 5, 4, PNG_COLOR_TYPE_RGBA, 8, PNG_FILTER_NONE, PNG_INTERLACE_NONE, 8192, false, true})},
        {"transparent colour",
         writePng({"trns", 5, 4, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_NONE, PNG_INTERLACE_NONE, 8192, false, false, true})},
        {"palette", writePng({"palette", 5, 4, PNG_COLOR_TYPE_PALETTE})},
        {"grey", writePng({"grey", 5, 4, PNG_COLOR_TYPE_GRAY})},
        {"grey and alpha", writePng({"grey alpha", 5, 4, PNG_COLOR_TYPE_GRAY_ALPHA})},
        {"16-bit", writePng({"16-bit", 5, 4, PNG_COLOR_TYPE_RGBA, 16})},
        {"interlaced", writePng({"interlaced", 9, 9, PNG_COLOR_TYPE_RGB, 8, PNG_FILTER_NONE, PNG_INTERLACE_ADAM7})},
        {"bad IDAT CRC", badCrc},
        {"bad compressed data", badStream},
        {"cut short", plain.substr(0, plain.size() - 20)},
        {"bytes after the end", plain + "tail"},
        {"no end chunk", plain.substr(0, plain.size() - 12)},
        {"signature only", plain.substr(0, 8)},
        {"not a png", "GIF89a......"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed writePng gives an empty string, which would be refused for the wrong reason.
        // The shortest intended case, the bare signature, is exactly 8 bytes.
        ASSERT_GE(c.file.size(), 8u);
        std::vector<uint8_t> got;
        EXPECT_FALSE(decodePngDirect(c.file, got));
        // No result is assumed: whether libpng decodes the file or refuses it, decodePng must
        // answer the same.
        EXPECT_EQ(decodePng(c.file), decodePngWithLibpng(c.file));
    }
}
