// The fog of war over a world tile, and its reveal.
#include "engine/layout/AnimationManager.h"
#include "engine/scene/Node.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/util/ZelbarTime.h"
#include "frame/layout/LayoutCopies.h"
#include "world/WorldTile.h"

namespace {

constexpr const char* FOG_LAYOUT = "FowMapTile";
constexpr const char* FADE_OUT = "FadeOut";
constexpr int FOG_Z_ABOVE_TILE = 250;
constexpr int FOG_COPY_TAG = 99;

// Each call loads a separate node, so the main fog and its margin copies have timelines of their
// own.
eng::Node* readFog() { return LayoutCopies::loadLayout(std::string(FOG_LAYOUT) + LAYOUT_FILE_EXTENSION); }

}  // namespace

void WorldTile::loadFogOfWar(int row, int col) {
    const float start = ZelbarTime::getSeconds();
    eng::Node* fog = readFog();
    // Without a layout the tile simply has no fog node; the other methods check for that.
    if (!fog) return;
    // Taken once, from the display node's order at this moment.
    fog->setLocalZOrder(_displayNode->getLocalZOrder() + FOG_Z_ABOVE_TILE);
    fog->setPosition(_displayNode->getPosition());
    fog->setVisible(true);
    if (eng::AnimationManager* manager = eng::getAnimationManager(fog)) {
        // Only the main fog gets the callback. Its fade end hides the copies too, because they are
        // its children.
        manager->setAnimationCompletedCallback([this](const std::string& name) {
            if (name == FADE_OUT) fadeDone();
        });
    }
    // The margin around the region is fogged too, by copies that fade with the tile's fog.
    for (const eng::Vec2& offset : edgeCopyOffsets(row, col)) {
        eng::Node* copy = readFog();
        if (!copy) continue;
        copy->setPosition(copy->getPosition() + offset);
        fog->addChild(copy, 0, FOG_COPY_TAG);
    }
    _fogNode.reset(fog);
    fowTime += ZelbarTime::getSeconds() - start;
}

void WorldTile::reveal(bool instant) {
    if (_revealed) return;
    // Set first and kept even without a fog node, so a second call does nothing.
    _revealed = true;
    if (eng::Node* fog = _fogNode.get()) {
        if (instant) fog->setVisible(false);
        for (eng::Node* child : _displayNode->getChildren()) child->setVisible(true);
        if (!instant) {
            eng::playTimeline(fog, FADE_OUT);
            for (eng::Node* child : fog->getChildren()) {
                // The copies must be started one by one, as the fog's own timeline does not run
                // theirs. The tag keeps the layout's ordinary children out of this.
                if (child->getTag() == FOG_COPY_TAG) eng::playTimeline(child, FADE_OUT);
            }
        }
    }
    // Runs outside the fog branch so that a tile without fog is also saved as revealed.
    refreshSaveString();
}

void WorldTile::fadeDone() {
    // The node is hidden, not removed; it stays owned until the tile dies.
    if (_fogNode) _fogNode->setVisible(false);
}
