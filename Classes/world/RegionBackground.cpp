// The scattered ground under a region's tiles: rows of ground textures and of cliffs, each
// piece moved by a random offset. No kind asks for it yet.
#include "engine/scene/Node.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/Region.h"

namespace {

constexpr int SCATTER_Z = -1;
constexpr int TEXTURE_ROWS = 10, TEXTURES_PER_ROW = 15;
constexpr float TEXTURE_JITTER = 100;
constexpr int CLIFF_ROWS = 10, CLIFFS_PER_ROW = 10;
constexpr float CLIFF_JITTER = 50, CLIFF_GAP = 100;
constexpr const char* TEXTURE_LAYOUT = "BackgroundTexture";
constexpr const char* CLIFF_LAYOUT = "CliffTexture";

eng::Node* readPiece(const char* name) { return SpriteLoader::loadLayout(std::string(name) + LAYOUT_FILE_EXTENSION); }

eng::Vec2 jitter(float range) {
    return eng::Vec2(ZelbarUtilities::randBetween(-range, range), ZelbarUtilities::randBetween(-range, range));
}

}  // namespace

void Region::generateRegionBackgroundElements() {
    if (!_rootNode) return;
    _backgroundParent.reset(eng::Node::create());
    _cliffParent.reset(eng::Node::create());
    _rootNode->addChild(_backgroundParent.get(), SCATTER_Z);
    _rootNode->addChild(_cliffParent.get(), SCATTER_Z);
    _backgroundTextures.clear();
    _cliffTextures.clear();

    // Ground textures overlap by half their width; rows by half the first piece's height.
    float y = 0;
    for (int row = 0; row < TEXTURE_ROWS; ++row) {
        _backgroundTextures.emplace_back();
        float x = 0, rowStep = 0;
        for (int i = 0; i < TEXTURES_PER_ROW; ++i) {
            eng::Node* piece = readPiece(TEXTURE_LAYOUT);
            if (!piece) continue;
            const eng::Vec2 offset = jitter(TEXTURE_JITTER);
            piece->setPosition(eng::Vec2(x, y) + offset);
            _backgroundParent->addChild(piece);
            _backgroundTextures.back().push_back({kit::RefHolder<eng::Node>(piece), offset});
            x += piece->getContentSize().width / 2;
            if (i == 0) rowStep = piece->getContentSize().height / 2;
        }
        y += rowStep;
    }
    // Cliffs stand apart: each row steps by the width plus a gap.
    y = 0;
    for (int row = 0; row < CLIFF_ROWS; ++row) {
        _cliffTextures.emplace_back();
        float x = 0, rowStep = 0;
        for (int i = 0; i < CLIFFS_PER_ROW; ++i) {
            eng::Node* piece = readPiece(CLIFF_LAYOUT);
            if (!piece) continue;
            const eng::Vec2 offset = jitter(CLIFF_JITTER);
            piece->setPosition(eng::Vec2(x, y) + offset);
            _cliffParent->addChild(piece);
            _cliffTextures.back().push_back({kit::RefHolder<eng::Node>(piece), offset});
            x += piece->getContentSize().width + CLIFF_GAP;
            if (i == 0) rowStep = piece->getContentSize().height + CLIFF_GAP;
        }
        y += rowStep;
    }
}
