// Plain layout reads (every node an engine node) through the shared loader library, and sprite helpers.
#pragma once

#include <string>

#include "engine/layout/LoaderLibrary.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/Sprite.h"

class SpriteLoader {
public:
    // A failed read is retried; the attempt numbered LAST_ATTEMPT ends it (eleven from the default start).
    static constexpr int LAST_ATTEMPT = 10;

    // Creates and keeps the shared library of the engine's loaders (at launch).
    static void loadSprites();
    static eng::LoaderLibrary* getSharedLibrary();
    // The root of the file's tree, or null after the retries.
    static eng::Node* loadLayout(const std::string& fileName, int attempt = 0);
    // The same with the default texture pixel format switched for the read and restored after.
    static eng::Node* loadLayout(const std::string& fileName, eng::PixelFormat format);

    static eng::Sprite* loadSprite(const char* imageFile, const eng::Vec2& anchor, const eng::Vec2& position);
    static eng::Sprite* loadSprite(const char* imageFile, const eng::Rect& rect, const eng::Vec2& anchor,
                                   const eng::Vec2& position);
    static eng::Sprite* loadSprite(const char* imageFile, eng::PixelFormat format, const eng::Vec2& anchor,
                                   const eng::Vec2& position);
    static eng::Sprite* loadSprite(const char* imageFile, eng::PixelFormat format, const eng::Rect& rect,
                                   const eng::Vec2& anchor, const eng::Vec2& position);
    // Nothing to preload: textures load on first use.
    static void loadSpritesAsync() {}
};
