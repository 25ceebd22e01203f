// The texture names screens let go of: the slips a few names came down with (a doubled ".png",
// none at all) release the image they meant, and nothing else.
#include <gtest/gtest.h>

#include "engine/textures/TextureCache.h"
#include "frame/util/TextureNames.h"
#include "support/GameTest.h"

namespace {

TEST(TextureNamesTest, ImageFileByName) {
    const std::pair<const char*, const char*> table[] = {
        {"spire-arrow.png", "spire-arrow.png"},
        {"spire-arrow.png.png", "spire-arrow.png"},
        {"spire-arrow.png.png.png", "spire-arrow.png"},
        {"spire-knowledge_tile-glow", "spire-knowledge_tile-glow.png"},
        {"Published/spire-lamp", "Published/spire-lamp.png"},
        {"photo.jpg", "photo.jpg"},
        {"v1.2/lamp", "v1.2/lamp.png"},
        {"", ""},
    };
    for (const auto& [name, file] : table) EXPECT_EQ(TextureNames::imageFile(name), file) << name;
}

class TextureReleaseTest : public gftest::GameTest {};

TEST_F(TextureReleaseTest, ReleaseDropsWhatTheNamesMeant) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    for (const char* image : {"a.png", "b.png", "c.png", "kept.png"}) cache->addImage(image);
    const char* const names[] = {"a.png", "b.png.png", "c", nullptr, "missing.png"};
    TextureNames::release(std::begin(names), std::end(names));
    for (const char* image : {"a.png", "b.png", "c.png"}) EXPECT_EQ(cache->getTextureForKey(image), nullptr) << image;
    EXPECT_NE(cache->getTextureForKey("kept.png"), nullptr);
}

}  // namespace
