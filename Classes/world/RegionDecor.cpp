// The region's node work around the tiles: the ground image, the border frame, the border
// names with their buttons, the place-name labels, and the textures dropped when it is cleared.
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/textures/TextureCache.h"
#include "engine/widgets/LabelTTF.h"
#include "engine/widgets/Sprite.h"
#include "frame/layout/LayoutUtil.h"
#include "frame/layout/SpriteLoader.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/effects/MapLabelNode.h"
#include "world/Region.h"

namespace {

using D = ZelbarEnums::directions;

// --- ground ---
const eng::Rect GROUND_RECT{0, 0, 2960, 1860};
// With the (0, 0) anchor the 2960 x 1860 image runs from -80 to 2880 in x and from -80 to 1780 in
// y, so it overhangs the 2800 x 1700 area inside the frame by 80 on each side.
const eng::Vec2 GROUND_POSITION{-80, -80};
constexpr int GROUND_Z = -3;

// Several kinds share an image. A kind not listed gets the orange one without any warning, so a
// new kind needs a case here unless orange is meant.
const char* groundImage(RegionType::Type type) {
    switch (type) {
        case RegionType::Fraust: return "region-bg_blue_sq.png";
        case RegionType::Kabuzan: case RegionType::Kuu: return "region-bg_red_sq.png";
        case RegionType::Dekku: case RegionType::Everflect: return "region-bg_yellow_sq.png";
        case RegionType::Cascaides: return "region-bg_cascaides_sq.png";
        case RegionType::Fogs: case RegionType::TheGreatSea: case RegionType::NONE: return "region-bg_purple_sq.png";
        case RegionType::Endwilde: return "region-bg_green_sq.png";
        default: return "region-bg_orange_sq.png";
    }
}

// --- border frame: sides and corners, anchored at (1, 0) ---
constexpr int FRAME_Z = -2;
// The lower right corner: FRAME_PIECES positions place this corner, and the turns and flips go
// round it.
const eng::Vec2 FRAME_ANCHOR{1, 0};
constexpr const char* FRAME_SIDE = "region-border_W.png";
constexpr const char* FRAME_CORNER = "region-border_NW.png";
// A rect of width 0 stands for the whole image. The flips are made by negative scale, so a flipped
// piece lies on the other side of its anchor.
struct FramePiece {
    const char* image;
    eng::Rect rect;
    eng::Vec2 position;
    float rotation;
    bool flipX, flipY;
};
// Opposite pieces mirror each other in a 2800 x 1700 area, so change them in pairs: west 56 and
// east 2800 - 56 = 2744, south 34 and north 1700 - 34 = 1666, corners 119 and 2681, 97 and 1603.
// The north and south sides are the upright image turned by 90 degrees, which is why their long
// measure, 2800, is the rect's height.
const FramePiece FRAME_PIECES[] = {
    {FRAME_SIDE, {0, 0, 256, 1700}, {56, 0}, 0, false, false},       // west
    {FRAME_SIDE, {0, 0, 256, 1700}, {2744, 0}, 0, true, false},      // east
    {FRAME_SIDE, {0, 0, 256, 2800}, {0, 1666}, 90, false, false},    // north
    {FRAME_SIDE, {0, 0, 256, 2800}, {0, 34}, 90, true, false},       // south
    {FRAME_CORNER, {0, 0, 0, 0}, {119, 1603}, 0, false, false},      // north-west
    {FRAME_CORNER, {0, 0, 0, 0}, {2681, 1603}, 0, true, false},      // north-east
    {FRAME_CORNER, {0, 0, 0, 0}, {119, 97}, 0, false, true},         // south-west
    {FRAME_CORNER, {0, 0, 0, 0}, {2681, 97}, 0, true, true},         // south-east
};

// --- border names and buttons, by side index 0 north, 1 east, 2 south, 3 west ---
constexpr const char* BORDER_NAME_LAYOUT = "RegionBorderName";
constexpr const char* BORDER_BUTTON_LAYOUT = "RegionBorderButton";
constexpr const char* BUTTON_TIMELINE = "Be Excited";
// Used as a printf format with one string argument, so it must keep exactly one %s.
constexpr const char* BORDER_TEXT = "To %s";
constexpr int BORDER_Z = 1000;
constexpr float BUTTON_SCALE = 0.5f;
constexpr float BUTTON_OFFSET = 50;
const eng::Size LABEL_SHADOW_OFFSET{2, -2};
constexpr float LABEL_SHADOW_OPACITY = 0.9f;
// Tags of the two looks inside the button layout, not z-orders or indices.
constexpr int PRESSED_LOOK = 0, NORMAL_LOOK = 1;

// The fixed value is an x when fixedX is set and a y otherwise; the other coordinate follows the
// point given to updateBorderNameAndButtonPositions.
struct BorderPlacement {
    float rotation;
    bool fixedX;  // east and west are fixed in x, north and south in y
    float fixed;
    float buttonRotation;
    float buttonOffsetY;
};
// The rows must stay in side index order. A button is a child of its name, so its rotation adds to
// the name's: north 90, east 90 + 90 = 180, south 270, west -90 + 90 = 0. Its offset turns with
// the name too.
const BorderPlacement BORDER_PLACEMENTS[] = {
    {0, false, 1670, 90, BUTTON_OFFSET},    // north
    {90, true, 2770, 90, BUTTON_OFFSET},    // east
    {0, false, 30, 270, -BUTTON_OFFSET},    // south
    {-90, true, 30, 90, BUTTON_OFFSET},     // west
};
// The order the names join the root.
constexpr int BORDER_ADD_ORDER[] = {3, 1, 0, 2};  // west, east, north, south

// --- textures dropped with the region ---
const char* const UNCACHED_TEXTURES[] = {
    "bg_fraust_haven.png", "bg_fraust_out.png", "bg_everflect_haven.png", "bg_everflect_out.png",
    "bg_cascaides_haven.png", "bg_cascaides_out.png", "element-select_bg.png",
    "cloud-cascaides_1-cloud.png", "cloud-cascaides_1-shadow.png", "cloud-cascaides_2-cloud.png",
    "cloud-cascaides_2-shadow.png", "cloud-fraust_1-cloud.png", "cloud-fraust_1-shadow.png",
    "cloud-fraust_2-cloud.png", "cloud-fraust_2-shadow.png", "cloud-everflect_1-cloud.png",
    "cloud-everflect_2-cloud.png", "map-fraust_fence-tile_mid_overlay_cascaides.png",
    "map-fraust_fence-tile_mid_overlay_everflect.png", "map-fraust_fence-tile_mid_overlay_fraust.png",
    "map-fraust_fence-tile_mid_overlay_fraust_ship.png", "shrine_B-R.png", "shrine_B-Y.png", "shrine_R-Y.png"};
// Mountain images: prefix and count of numbered files.
struct NumberedImages {
    // Numbers start at 0: "mountain" with count 5 covers mountain0.png to mountain4.png.
    const char* prefix;
    int count;
};
const NumberedImages UNCACHED_MOUNTAINS[] = {{"mountain", 5},        {"mountain-green", 3}, {"mountain-orange", 3},
                                             {"mountain-purple", 4}, {"mountain-red", 6},   {"mountain-yellow", 3}};

eng::TextureCache* textures() { return eng::TextureCache::getInstance(); }

}  // namespace

// Needs _rootNode to exist already. If the image cannot be loaded the region simply stays without
// ground.
void Region::createTerrainBackground() {
    if (_type == RegionType::NONE) GF_ASSERT(false, "Tried to load background of undefined region!");
    const char* image = groundImage(_type);
    eng::Sprite* ground = SpriteLoader::loadSprite(image, eng::PixelFormat::RGB565, GROUND_RECT, eng::Vec2(0, 0),
                                                   GROUND_POSITION);
    if (!ground) return;
    // GROUND_Z is one below FRAME_Z, so the frame covers the ground's edge.
    _rootNode->addChild(ground, GROUND_Z);
    textures()->removeTextureForKey(image);  // the sprite keeps its own reference
}

void Region::createBorderFrame() {
    for (const FramePiece& piece : FRAME_PIECES) {
        // The sides pass their rect; the corners, with width 0, take the overload that has none.
        eng::Sprite* sprite = piece.rect.size.width > 0
                                  ? SpriteLoader::loadSprite(piece.image, piece.rect, FRAME_ANCHOR, piece.position)
                                  : SpriteLoader::loadSprite(piece.image, FRAME_ANCHOR, piece.position);
        if (!sprite) continue;
        sprite->setRotation(piece.rotation);
        // Negating the current scale, rather than setting -1, keeps any scale the loader gave the
        // sprite.
        if (piece.flipX) sprite->setScaleX(-sprite->getScaleX());
        if (piece.flipY) sprite->setScaleY(-sprite->getScaleY());
        _rootNode->addChild(sprite, FRAME_Z);
    }
}

// Fills the three per-side arrays that the getters, setRegionBordersText and the touch methods
// read. A side whose name layout fails is skipped whole; if only the button layout fails, the name
// and label stay.
void Region::createBorderNamesAndButtons() {
    for (int side : BORDER_ADD_ORDER) {
        const BorderPlacement& place = BORDER_PLACEMENTS[side];
        eng::Node* name = SpriteLoader::loadLayout(std::string(BORDER_NAME_LAYOUT) + LAYOUT_FILE_EXTENSION);
        if (!name) continue;
        name->setRotation(place.rotation);
        // The side index doubles as the direction value here. Only the south name is centred on
        // its point; the others keep the anchor of their layout.
        if (side == ZelbarEnums::DOWN) name->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Only the fixed coordinate is set; the other stays as the layout has it until
        // updateBorderNameAndButtonPositions runs.
        if (place.fixedX) {
            name->setPositionX(place.fixed);
        } else {
            name->setPositionY(place.fixed);
        }
        // The text label has to be the first child of the name layout. With any other first child
        // the label is null, and setRegionBordersText leaves that side alone.
        auto* label = name->getChildren().empty() ? nullptr : dynamic_cast<eng::LabelTTF*>(name->getChildren()[0]);
        if (label) label->enableShadow(LABEL_SHADOW_OFFSET, LABEL_SHADOW_OPACITY, 0);
        _rootNode->addChild(name, BORDER_Z);
        _borderNames[side].reset(name);
        _borderLabels[side].reset(label);

        eng::Node* button = SpriteLoader::loadLayout(std::string(BORDER_BUTTON_LAYOUT) + LAYOUT_FILE_EXTENSION);
        if (!button) continue;
        button->setScale(BUTTON_SCALE);
        button->setRotation(place.buttonRotation);
        // The button sits 50 above the label, or 50 below it for south, measured in the name's own
        // axes. Without a label it is placed from the name's origin.
        const eng::Vec2 labelAt = label ? label->getPosition() : eng::Vec2(0, 0);
        button->setPosition(labelAt + eng::Vec2(0, place.buttonOffsetY));
        name->addChild(button);
        _borderButtons[side].reset(button);
    }
    // Comes after the loop because it works on the new buttons: a side still remembered as touched
    // gets its normal look back and is then forgotten.
    untouchRegionButtons();
}

// The buffer holds 95 characters and the end mark. "To " takes 3, so a name beyond 92 characters
// is cut, not overrun.
std::string Region::formatRegionBorderString(RegionType::Type neighbour) {
    char text[96];
    std::snprintf(text, sizeof text, BORDER_TEXT, typeToString(neighbour).c_str());
    return text;
}

void Region::setRegionBordersText(RegionType::Type north, RegionType::Type east, RegionType::Type south,
                                  RegionType::Type west) {
    const RegionType::Type neighbours[BORDER_SIDES] = {north, east, south, west};
    for (int side = 0; side < BORDER_SIDES; ++side) {
        if (_borderLabels[side]) _borderLabels[side]->setString(formatRegionBorderString(neighbours[side]));
    }
}

// The point is in the root node's coordinates. For (900, 400) the north name goes to (900, 1670)
// and the east name to (2770, 400). The buttons move along as children of the names.
void Region::updateBorderNameAndButtonPositions(const eng::Vec2& point) {
    for (int side = 0; side < BORDER_SIDES; ++side) {
        eng::Node* name = _borderNames[side].get();
        if (!name) continue;
        if (BORDER_PLACEMENTS[side].fixedX) {
            name->setPositionY(point.y);
        } else {
            name->setPositionX(point.x);
        }
    }
}

// The per-side arrays rely on the directions running from UP to LEFT as 0 to 3 in the order north,
// east, south, west. Anything outside, NO_DIRECTION included, gives -1, which the getters turn
// into null.
int Region::borderIndex(ZelbarEnums::directions side) {
    return side >= ZelbarEnums::UP && side <= ZelbarEnums::LEFT ? int(side) : -1;
}

// Null both for a value that is no side and for a side whose button was not built, so callers have
// to check.
eng::Node* Region::getButtonForRegionBorder(ZelbarEnums::directions side) const {
    const int index = borderIndex(side);
    return index < 0 ? nullptr : _borderButtons[index].get();
}

eng::Node* Region::getBorderNameNode(ZelbarEnums::directions side) const {
    const int index = borderIndex(side);
    return index < 0 ? nullptr : _borderNames[index].get();
}

eng::LabelTTF* Region::getBorderLabel(ZelbarEnums::directions side) const {
    const int index = borderIndex(side);
    return index < 0 ? nullptr : _borderLabels[index].get();
}

// Swaps the two looks and remembers the side, even when pressed is false. It does not release a
// side touched before; call untouchRegionButtons first when the touch moves from one side to
// another.
void Region::touchRegionButton(ZelbarEnums::directions side, bool pressed) {
    eng::Node* button = getButtonForRegionBorder(side);
    if (!button) {
        GF_ASSERT(false, "INVALID DIRECTION");
        return;
    }
    // Both looks hang under the button's child with tag 0. A layout lacking any of these nodes
    // shows no change, but the side is still remembered.
    eng::Node* looks = button->getChildByTag(0);
    if (looks) {
        if (eng::Node* down = looks->getChildByTag(PRESSED_LOOK)) down->setVisible(pressed);
        if (eng::Node* up = looks->getChildByTag(NORMAL_LOOK)) up->setVisible(!pressed);
    }
    _touchedBorderDirection = side;
}

// The button is checked first because touchRegionButton asserts on a side without one.
void Region::untouchRegionButtons() {
    if (_touchedBorderDirection != ZelbarEnums::NO_DIRECTION && getButtonForRegionBorder(_touchedBorderDirection)) {
        touchRegionButton(_touchedBorderDirection, false);
    }
    // Must follow the call above, which writes the side into this field again.
    _touchedBorderDirection = ZelbarEnums::NO_DIRECTION;
}

void Region::animateRegionButton(ZelbarEnums::directions side) {
    eng::Node* button = getButtonForRegionBorder(side);
    if (!button) {
        GF_ASSERT(false, "INVALID DIRECTION");
        return;
    }
    ZelbarUtilities::playLayoutAnimation(button, BUTTON_TIMELINE);
}

// Stops every action running on the button node, not just the one animateRegionButton started.
void Region::stopAnimatingRegionButton(ZelbarEnums::directions side) {
    eng::Node* button = getButtonForRegionBorder(side);
    if (!button) {
        GF_ASSERT(false, "INVALID DIRECTION");
        return;
    }
    button->stopAllActions();
}

// Expects all four buttons to be built, since the single-side call asserts on a missing one.
void Region::stopAnimatingRegionButtons() {
    for (int side = 0; side < BORDER_SIDES; ++side) stopAnimatingRegionButton(ZelbarEnums::directions(side));
}

// For example, cell x 10, y 4 becomes row 50 - 1 - 4 = 45, column 10, because the grid counts its
// rows from the other end. Without a root node there is nothing to attach the label to, so the
// call does nothing.
void Region::addMapLabel(const std::string& text, float fontSize, const ZelbarGridPosition& cell,
                         const eng::Vec2& offset, float rotation) {
    if (!_rootNode) return;
    // The cell is given in map-file terms: x the column, y the row counted from the top.
    const ZelbarGridPosition mapCell(SIZE - 1 - cell.y, cell.x);
    // Half a tile is added each way to get from the tile's point to its middle; the caller's
    // offset counts from there.
    const eng::Vec2 centre = ZelbarUtilities::mapPositionToPoint(mapCell) + eng::Vec2(
                                 ZelbarUtilities::WORLD_TILE_WIDTH / 2, ZelbarUtilities::WORLD_TILE_HEIGHT / 2);
    if (MapLabelNode* label = MapLabelNode::create(centre + offset, rotation, _rootNode.get())) {
        label->setText(text, fontSize);
    }
}

void Region::addMapLabel(const std::string& text, const ZelbarGridPosition& cell, const eng::Vec2& offset,
                         float rotation) {
    addMapLabel(text, DEFAULT_LABEL_FONT_SIZE, cell, offset, rotation);
}

// Goes through the same fixed lists whatever the region's kind. The ground image is not in them,
// as createTerrainBackground drops it right after loading.
void Region::uncacheTextures() {
    eng::TextureCache* cache = textures();
    for (const char* image : UNCACHED_TEXTURES) cache->removeTextureForKey(image);
    for (const NumberedImages& images : UNCACHED_MOUNTAINS) {
        for (int i = 0; i < images.count; ++i) {
            cache->removeTextureForKey(std::string(images.prefix) + std::to_string(i) + ".png");
        }
    }
}
