// Textures: sizes from PNG and JPEG headers, PNG pixels on demand, the placeholder with its
// single log line, removal of unused textures and reloads.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/TestSupport.h"

using namespace eng;

namespace {

// Fixture for tests that load real images: after the base set-up it points the file search at the
// image fixtures, so a bare name such as tiny_3x2.png finds its file.
class Textures : public gftest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::getInstance()->setSearchPaths({"tests/fixtures/images"});
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }
};

// Takes ints so that values over 127, such as 0x89, can be listed without a narrowing error.
// Appending one char at a time keeps zero bytes, where building from a C string would stop at the
// first one.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

}  // namespace

TEST(ImageHeader, SizesAndRejects) {
    // The 8-byte signature, the IHDR length and type, then width and height as big-endian 32-bit
    // numbers: 0x0470 is 1136 and 0x0280 is 640. The data ends right after the height, so these 24
    // bytes have to be enough.
    const std::string png = bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0x04, 0x70, 0, 0, 0x02, 0x80});
    // SOI, a comment segment, fill bytes, then a progressive start of frame (SOF2).
    const std::string progressive = bytes({0xFF, 0xD8, 0xFF, 0xFE, 0, 4, 'h', 'i', 0xFF, 0xFF, 0xC2, 0, 11, 8,
                                           0x01, 0x40, 0x00, 0xF0, 1, 1, 0x11, 0});
    const std::string scanBeforeFrame = bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2});
    // The segment gives its length as 0x1000, which is 4096 bytes, but one byte follows. The
    // reader has to give up instead of skipping past the end.
    const std::string truncatedSegment = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x10, 0x00, 'J'});
    const std::string zeroWidth = bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                         0, 0, 0, 0, 0, 0, 0, 1});
    // The size is compared only where ok is true, so the rejected rows leave it empty. The cut PNG
    // keeps 20 bytes: the signature, length, type and width are there, the height is gone.
    struct Case {
        const char* what;
        std::string data;
        bool ok;
        Size size;
    } cases[] = {
        {"png", png, true, {1136, 640}},
        {"progressive jpeg after a comment", progressive, true, {240, 320}},
        {"jpeg scan before any frame", scanBeforeFrame, false, {}},
        {"jpeg segment longer than the data", truncatedSegment, false, {}},
        {"png of width 0", zeroWidth, false, {}},
        {"png cut inside IHDR", png.substr(0, 20), false, {}},
        {"neither", "GIF89a........", false, {}},
        {"empty", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Size size;
        EXPECT_EQ(readImageSize(c.data, size), c.ok);
        if (c.ok) {
            EXPECT_EQ(size, c.size);
        }
    }
}

TEST_F(Textures, SizeFromTheFileAndPointsFollowTheContentScale) {
    Texture2D* png = cache()->addImage("tiny_3x2.png");
    EXPECT_FALSE(png->isPlaceholder());
    EXPECT_EQ(png->getContentSizeInPixels(), Size(3, 2));
    Texture2D* jpg = cache()->addImage("header_5x7.jpg");
    EXPECT_EQ(jpg->getContentSizeInPixels(), Size(5, 7));
    // The factor changes after the JPEG was loaded, so its size in points has to follow the
    // current factor: 5x7 pixels at 2 give 2.5x3.5 points.
    Director::getInstance()->setContentScaleFactor(2);
    EXPECT_EQ(jpg->getContentSize(), Size(2.5f, 3.5f));
    EXPECT_EQ(cache()->addImage("tiny_3x2.png"), png);  // one texture per name
    EXPECT_EQ(cache()->getTextureCount(), 2u);
}

TEST_F(Textures, PngPixelsAreDecodedOnDemandTopRowFirst) {
    Texture2D* texture = cache()->addImage("tiny_3x2.png");
    const std::vector<uint8_t>& rgba = texture->getPixels();
    ASSERT_EQ(rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    // With the top row first, the last four bytes are the bottom right pixel. Checking both ends
    // of the 24 bytes catches a flipped row order.
    EXPECT_EQ(std::vector<uint8_t>(rgba.end() - 4, rgba.end()), (std::vector<uint8_t>{128, 128, 128, 128}));
    EXPECT_TRUE(cache()->addImage("header_5x7.jpg")->getPixels().empty());  // JPEG: size only
}

TEST_F(Textures, MissingImageGetsAPlaceholderAndOneLogLine) {
    LogCapture capture;
    Texture2D* first = cache()->addImage("IconGold.png");
    EXPECT_TRUE(first->isPlaceholder());
    EXPECT_EQ(first->getContentSizeInPixels(), Size(Texture2D::PLACEHOLDER_SIZE, Texture2D::PLACEHOLDER_SIZE));
    EXPECT_TRUE(first->getPixels().empty());
    cache()->addImage("IconGold.png");
    cache()->removeUnusedTextures();  // the placeholder goes; asking again must not log again
    cache()->addImage("IconGold.png");
    // Three requests and one line: the record of what was already reported has to outlive the
    // placeholder itself.
    EXPECT_EQ(capture.count("Texture not found: IconGold.png"), 1u);
}

// A file that is there but cannot be decoded is reported with other words than a missing one, so
// the log tells the two apart.
TEST_F(Textures, DamagedImageGetsAPlaceholderWithItsOwnLine) {
    LogCapture capture;
    EXPECT_TRUE(cache()->addImage("damaged.png")->isPlaceholder());
    EXPECT_EQ(capture.count("Texture could not be read: damaged.png"), 1u);
}

TEST_F(Textures, RemoveUnusedKeepsTexturesSomeoneHolds) {
    Texture2D* held = cache()->addImage("tiny_3x2.png");
    // This second reference, beside the cache's own, is what marks the texture as used. The JPEG
    // has only the cache's reference and goes.
    held->retain();
    cache()->addImage("header_5x7.jpg");
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("tiny_3x2.png"), held);
    EXPECT_EQ(cache()->getTextureForKey("header_5x7.jpg"), nullptr);
    // Explicit removal works even on a held texture: the cache gives up its reference and the
    // holder's remains, so the pointer stays valid until the release below.
    cache()->removeTexture(held);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1u);  // still alive for its holder
    held->release();
}

TEST_F(Textures, ReloadReadsTheHeadersAgainAndCounts) {
    Texture2D* texture = cache()->addImage("tiny_3x2.png");
    // A wrong size is put in on purpose; only reading the file again can bring 3x2 back.
    texture->setSize(Size(1, 1));
    cache()->addImage("missing.png");
    cache()->reloadAllTextures();
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(3, 2));
    // The count goes up once per reload, not once per texture: two entries are in the cache here,
    // one of them a placeholder.
    EXPECT_EQ(cache()->getReloadCount(), 1u);
    EXPECT_NE(cache()->getCachedTextureInfo().find("\"tiny_3x2.png\" rc=1 size=3x2"), std::string::npos);
}

TEST_F(Textures, DefaultPixelFormatAppliesToNewTextures) {
    // The default belongs to the class, not to one texture, and is set before the image is added
    // because it applies to textures made afterwards.
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    EXPECT_EQ(cache()->addImage("tiny_3x2.png")->getPixelFormat(), PixelFormat::RGBA4444);
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureForKey("tiny_3x2.png"), nullptr);
}
