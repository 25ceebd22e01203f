// Plain layout reads with their bounded retries, and the sprite helpers.
#include "frame/layout/SpriteLoader.h"

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"

namespace {

eng::LoaderLibrary* g_sharedLibrary = nullptr;  // kept for the life of the process

// The failed-check line of a read that gave up (kept at the line the game's logs have always named).
constexpr const char* SOURCE = "SpriteLoader";
constexpr int GAVE_UP_LINE = 31;

// Switches the default pixel format for its lifetime, whatever happens in between.
class PixelFormatScope {
public:
    // The old format is read in the member initialiser, before the body sets the new one; the
    // other way round, the destructor would put the new format back.
    explicit PixelFormatScope(eng::PixelFormat format) : _previous(eng::Texture2D::getDefaultAlphaPixelFormat()) {
        eng::Texture2D::setDefaultAlphaPixelFormat(format);
    }
    ~PixelFormatScope() { eng::Texture2D::setDefaultAlphaPixelFormat(_previous); }
    PixelFormatScope(const PixelFormatScope&) = delete;
    PixelFormatScope& operator=(const PixelFormatScope&) = delete;

private:
    eng::PixelFormat _previous;
};

// Passes a null sprite through, so the loadSprite overloads can hand over the result of create
// unchecked and return null to their caller.
eng::Sprite* placed(eng::Sprite* sprite, const eng::Vec2& anchor, const eng::Vec2& position) {
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

}  // namespace

void SpriteLoader::loadSprites() {
    if (!g_sharedLibrary) g_sharedLibrary = eng::LoaderLibrary::newDefaultLoaderLibrary();
}

// Creates the library if loadSprites has not run yet, so a read does not depend on the launch
// step; later calls get the same library.
eng::LoaderLibrary* SpriteLoader::getSharedLibrary() {
    loadSprites();
    return g_sharedLibrary;
}

// The limit is tested after the read, so a start of 8 gives three reads (8, 9 and 10), and a start
// above LAST_ATTEMPT still gives one. The retries follow each other at once, within the same call.
eng::Node* SpriteLoader::loadLayout(const std::string& fileName, int attempt) {
    for (;; ++attempt) {
        eng::LayoutReader* reader = eng::LayoutReader::create(getSharedLibrary());
        if (eng::Node* node = reader->readFile(fileName)) return node;
        if (attempt >= LAST_ATTEMPT) {
            const std::string message = "Layout file " + fileName + " failed to load after numerous attempts";
            eng::assertFailed(message.c_str(), SOURCE, "loadLayout", GAVE_UP_LINE);
            return nullptr;
        }
    }
}

eng::Node* SpriteLoader::loadLayout(const std::string& fileName, eng::PixelFormat format) {
    // Stays in force through every retry, and its destructor restores the previous format on the
    // null return as well.
    PixelFormatScope scope(format);
    return loadLayout(fileName, 0);
}

eng::Sprite* SpriteLoader::loadSprite(const char* imageFile, const eng::Vec2& anchor, const eng::Vec2& position) {
    // A null name becomes an empty string, so create is not handed a null pointer.
    return placed(eng::Sprite::create(imageFile ? imageFile : ""), anchor, position);
}

eng::Sprite* SpriteLoader::loadSprite(const char* imageFile, const eng::Rect& rect, const eng::Vec2& anchor,
                                      const eng::Vec2& position) {
    return placed(eng::Sprite::create(imageFile ? imageFile : "", rect), anchor, position);
}

eng::Sprite* SpriteLoader::loadSprite(const char* imageFile, eng::PixelFormat format, const eng::Vec2& anchor,
                                      const eng::Vec2& position) {
    PixelFormatScope scope(format);
    return loadSprite(imageFile, anchor, position);
}

eng::Sprite* SpriteLoader::loadSprite(const char* imageFile, eng::PixelFormat format, const eng::Rect& rect,
                                      const eng::Vec2& anchor, const eng::Vec2& position) {
    // Must be a named local: an unnamed temporary would restore the old format at the end of this
    // statement, before the sprite is created.
    PixelFormatScope scope(format);
    return loadSprite(imageFile, rect, anchor, position);
}
