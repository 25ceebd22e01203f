// PNG writing with libpng's simplified interface.
#include "engine/render/PngFile.h"

#include <png.h>

#include <cstring>

#include "engine/base/Log.h"

namespace eng {

// Checks that the buffer holds four bytes for each pixel, so 2x2 needs at least 16, then has
// libpng write it in one call.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log("PNG: nothing to write to %s (frame %dx%d)", path.c_str(), width, height);
        return false;
    }
    png_image image;
    // libpng requires its opaque pointer to be null before the first use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the samples 8-bit; the second is the row stride, meaning tightly packed
    // rows.
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        log("PNG: could not write %s: %s", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace eng
