// Textures by file. The size comes from the image header (PNG and JPEG); pixels are decoded
// only when the renderer asks. A missing image is logged once and gets a placeholder texture
// of PLACEHOLDER_SIZE, so a screen still builds.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

enum class PixelFormat { AUTO, RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8, I8, AI88, DEFAULT = RGBA8888 };

class Texture2D : public Ref {
public:
    static constexpr float PLACEHOLDER_SIZE = 32;
    Texture2D(std::string key, std::string fullPath, Size pixels, bool placeholder, PixelFormat format);
    const std::string& getKey() const { return _key; }          // the name it was asked for
    const std::string& getPath() const { return _fullPath; }    // "" for a placeholder
    Size getContentSizeInPixels() const { return _pixels; }
    Size getContentSize() const;  // in points: pixels / content scale
    bool isPlaceholder() const { return _placeholder; }
    PixelFormat getPixelFormat() const { return _format; }
    void setSize(Size pixels) { _pixels = pixels; }

    // Decoded RGBA pixels, top row first; empty for a placeholder or an undecodable file.
    const std::vector<uint8_t>& getPixels() const;
    void releasePixels();

    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

private:
    std::string _key, _fullPath;
    Size _pixels;
    bool _placeholder;
    PixelFormat _format;
    mutable std::vector<uint8_t> _rgba;
    mutable bool _decoded = false;
};

// Reads the pixel size from a PNG or JPEG header; false when the data is neither.
bool readImageSize(const std::string& data, Size& out);

class TextureCache {
public:
    static TextureCache* getInstance();
    Texture2D* addImage(const std::string& filename);  // never null
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    void removeUnusedTextures();  // those only the cache holds
    void removeAllTextures();
    void reloadAllTextures();     // re-reads every texture from its source (lost graphics context)
    size_t getTextureCount() const { return _textures.size(); }
    std::string getCachedTextureInfo() const;
    unsigned getReloadCount() const { return _reloads; }
    // Drops every texture and forgets which missing images were reported (director reset).
    void reset();

private:
    Texture2D* makePlaceholder(const std::string& filename, const char* why);
    std::unordered_map<std::string, Texture2D*> _textures;
    std::unordered_set<std::string> _reportedMissing;
    unsigned _reloads = 0;
};

}  // namespace eng
