// One texture: its size in pixels and points, and its RGBA pixels decoded from PNG on demand.
#include <png.h>

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/textures/PngDecode.h"
#include "engine/textures/TextureCache.h"

namespace eng {

namespace {

PixelFormat& defaultFormat() {
    static PixelFormat format = PixelFormat::DEFAULT;
    return format;
}

bool isPng(const std::string& data) { return data.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) == 0; }

}  // namespace

Texture2D::Texture2D(std::string key, std::string fullPath, Size pixels, bool placeholder, PixelFormat format)
    : _key(std::move(key)), _fullPath(std::move(fullPath)), _pixels(pixels), _placeholder(placeholder), _format(format) {}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return Size(_pixels.width / scale, _pixels.height / scale);
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (_decoded) return _rgba;
    _decoded = true;
    if (_placeholder || _fullPath.empty()) return _rgba;
    // JPEG pixels are not decoded: such a texture has its size but no pixels.
    auto data = FileUtils::getInstance()->getContents(_fullPath);
    if (data && isPng(*data)) _rgba = decodePng(*data);
    return _rgba;
}

void Texture2D::releasePixels() {
    _rgba.clear();
    _rgba.shrink_to_fit();
    _decoded = false;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { defaultFormat() = format; }

PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return defaultFormat(); }

}  // namespace eng
