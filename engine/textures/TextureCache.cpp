// The texture cache: one texture per file name, sizes from the image headers, and a
// placeholder (reported once) for an image that is missing or unreadable.
#include "engine/textures/TextureCache.h"

#include <algorithm>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace eng {

// Keeps one texture for each name asked for and owns the reference each starts with. addImage
// looks in the map, then reads the file and its header, and turns to makePlaceholder when either
// step fails. Textures are handed out without an extra reference, so a caller that keeps one must
// retain it. The remove methods drop the entry and release the cache's reference, so a texture
// retained elsewhere outlives its entry.
TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache;  // never destroyed, like the director
    return instance;
}

Texture2D* TextureCache::makePlaceholder(const std::string& filename, const char* why) {
    // insert() reports true only for a new name. The set is separate from the textures, so
    // removing a placeholder and asking again logs nothing until reset() clears it.
    if (_reportedMissing.insert(filename).second) log("%s: %s", why, filename.c_str());
    auto* texture = new Texture2D(filename, "", Size(Texture2D::PLACEHOLDER_SIZE, Texture2D::PLACEHOLDER_SIZE), true,
                                  Texture2D::getDefaultAlphaPixelFormat());
    // Cached like a real image: later requests get this placeholder without another look at the
    // disk until the entry is removed.
    _textures[filename] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    // The key is the name as given, not the full path, so two names that resolve to one file make
    // two textures.
    if (Texture2D* cached = getTextureForKey(filename)) return cached;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(filename);
    auto data = fullPath.empty() ? std::nullopt : files->getContents(fullPath);
    if (!data) return makePlaceholder(filename, "Texture not found");
    Size pixels;
    // Only the header is checked here, so a file damaged further on still gets a normal texture
    // with its stated size.
    if (!readImageSize(*data, pixels)) return makePlaceholder(filename, "Texture could not be read");
    auto* texture = new Texture2D(filename, fullPath, pixels, false, Texture2D::getDefaultAlphaPixelFormat());
    _textures[filename] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto found = _textures.find(filename);
    return found == _textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        // Matching the pointer rather than the key means a texture the cache does not hold is
        // neither erased nor released, even if its name is now in use by another.
        if (it->second == texture) {
            _textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    auto found = _textures.find(filename);
    if (found == _textures.end()) return;
    Texture2D* texture = found->second;
    _textures.erase(found);
    texture->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference; at 2 somebody else holds the texture and it
        // stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // The release comes first because erasing invalidates the iterator; erase() then gives
            // the next entry, so the loop must not advance again.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : _textures) texture->release();
    _textures.clear();
}

void TextureCache::reset() {
    removeAllTextures();
    _reportedMissing.clear();
    _reloads = 0;
}

void TextureCache::reloadAllTextures() {
    FileUtils* files = FileUtils::getInstance();
    for (auto& [key, texture] : _textures) {
        // The objects stay in place, so pointers held elsewhere remain good, and the next
        // getPixels() decodes the file anew.
        texture->releasePixels();
        // A placeholder has no path to read, so it stays one even if its image has since appeared.
        if (texture->isPlaceholder()) continue;
        auto data = files->getContents(texture->getPath());
        Size pixels;
        // On failure the texture keeps its old size and its place in the cache.
        if (data && readImageSize(*data, pixels)) texture->setSize(pixels);
        else log("Texture could not be reloaded: %s", key.c_str());
    }
    // Counts calls, whether or not every texture could be read.
    ++_reloads;
}

std::string TextureCache::getCachedTextureInfo() const {
    std::vector<const Texture2D*> sorted;
    for (const auto& entry : _textures) sorted.push_back(entry.second);
    // The map has no fixed order; sorting by key makes listings comparable from one call to the
    // next.
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->getKey() < b->getKey(); });
    std::ostringstream info;
    for (const Texture2D* texture : sorted) {
        const Size size = texture->getContentSizeInPixels();
        info << "\"" << texture->getKey() << "\" rc=" << texture->getReferenceCount() << " size="
             << static_cast<int>(size.width) << "x" << static_cast<int>(size.height)
             << (texture->isPlaceholder() ? " placeholder" : "") << "\n";
    }
    info << "TextureCache: " << _textures.size() << " textures\n";
    return info.str();
}

}  // namespace eng
