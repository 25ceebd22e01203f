// Texture names as the cache keys them.
#include "frame/util/TextureNames.h"

#include "engine/textures/TextureCache.h"

namespace {

constexpr const char* PNG = ".png";
constexpr size_t PNG_LENGTH = 4;

// The size test comes first, since the subtraction would wrap for names under four characters.
bool endsWithPng(const std::string& name) {
    return name.size() >= PNG_LENGTH && name.compare(name.size() - PNG_LENGTH, PNG_LENGTH, PNG) == 0;
}

}  // namespace

std::string TextureNames::imageFile(const std::string& name) {
    if (name.empty()) return name;
    // Drops one ".png" per pass while two remain, so "a.png.png.png" ends as "a.png".
    std::string file = name;
    while (endsWithPng(file) && endsWithPng(file.substr(0, file.size() - PNG_LENGTH))) file.resize(file.size() - PNG_LENGTH);
    // Dots in folder names are no extension: "ui.v2/button" gains ".png", "ui/button.jpg" stays.
    const size_t base = file.find_last_of('/');
    if (file.find('.', base == std::string::npos ? 0 : base) == std::string::npos) file += PNG;
    return file;
}

void TextureNames::release(const char* const* first, const char* const* last) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (const char* const* name = first; name != last; ++name)
        if (*name) cache->removeTextureForKey(imageFile(*name));
}
