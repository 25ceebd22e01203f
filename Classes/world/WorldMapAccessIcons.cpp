// The map scene's access arrows: each points at the tile next to the player in one direction,
// showing the colour of what that tile launches.
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "frame/kit/Check.h"
#include "frame/values/PuzzleDifficulty.h"
#include "world/WorldMap.h"

namespace {

struct AccessColour {
    uint8_t r, g, b, a;
};
// By colour index: 0 grey (havens and void), then red, yellow, blue, green, purple, orange.
constexpr AccessColour ACCESS_COLOURS[WorldMap::ACCESS_COLOUR_COUNT] = {
    {107, 110, 112, 255}, {151, 18, 14, 255},  {168, 150, 0, 255},   {19, 105, 196, 255},
    {0, 188, 89, 255},    {152, 57, 178, 255}, {197, 108, 255, 255},
};

// The arrow points from the middle of the tile's cell.
const eng::Vec2 HALF_CELL(28, 17);

}  // namespace

int WorldMap::accessIconColourIndex(const WorldTile* tile) const {
    if (!tile || tile->getType() == WorldTile::HAVEN) return 0;
    const PuzzleDifficulty* difficulty = tile->getPuzzleDifficulty();
    if (!difficulty) return 0;
    const int colour = difficulty->getMajorityColor();
    return colour >= 0 && colour < ACCESS_COLOUR_COUNT ? colour : 0;
}

void WorldMap::setupAccessIcon(eng::Node* icon, const ZelbarGridPosition& pos, ZelbarEnums::directions dir) {
    GF_CHECK_RETURN(icon, "setupAccessIcon without an icon");
    const ZelbarGridPosition cell = pos.getAdjacentMapPosition(dir);
    WorldTile* tile = getTileAt(cell);
    GF_CHECK_RETURN(tile && tile->getNode() && tile->getNode()->getParent(), "setupAccessIcon off the region");
    const int colour = accessIconColourIndex(tile);
    if (eng::Node* icons = icon->getChildByTag(ACCESS_ICONS_TAG)) {
        for (int tag = 0; tag < ACCESS_COLOUR_COUNT; ++tag) {
            if (eng::Node* child = icons->getChildByTag(tag)) child->setVisible(tag == colour);
        }
    }
    if (eng::Node* tint = icon->getChildByTag(ACCESS_TINT_TAG)) {
        const AccessColour& c = ACCESS_COLOURS[colour];
        tint->setColor(eng::Color3B{c.r, c.g, c.b});
        tint->setOpacity(c.a);
    }
    if (icon->getParent()) icon->removeFromParentAndCleanup(false);
    tile->getNode()->getParent()->addChild(icon, ACCESS_Z_BASE - ACCESS_Z_PER_ROW * cell.x);
    icon->setScale(ACCESS_ICON_SCALE);
    icon->setPosition(tile->getNode()->getPosition() + HALF_CELL);
}
