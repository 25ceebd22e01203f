// The host's region view.
#include "host/RegionView.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/widgets/LayerColor.h"
#include "frame/util/ZelbarUtilities.h"
#include "world/RegionFromTables.h"
#include "world/regions/RegionKindTables.h"

namespace {

// Builds one region by its kind's class name and shows it alone over a plain sea colour. The name
// is resolved to a type, the region is generated and partly uncovered, and its root node is then
// placed and scaled under a map node in a new scene. The region itself stays in a file-wide
// pointer until another is shown or the view is closed.
const eng::Color4B SEA_BACKDROP{58, 104, 150, 255};
// The region with the margin its edge tiles fill.
const eng::Rect REGION_WITH_MARGIN{-68, -68, 2936, 1836};
// How far the fog is lifted around the start cell, so both land and fog show.
constexpr int REVEALED_RADIUS = 15;

std::unique_ptr<Region> g_region;

// The match is exact, case included; NONE for an unknown name is what both public functions test
// for.
RegionType::Type kindNamed(const std::string& name) {
    for (int type = RegionType::Fraust; type <= RegionType::LAST; ++type) {
        if (name == RegionKindTables::kind(RegionType::Type(type)).className) return RegionType::Type(type);
    }
    return RegionType::NONE;
}

// A key where the kind has its authored map, when it has one.
ZelbarGridPosition keyFor(RegionType::Type type) {
    // The first map entry tied to a particular key wins; a kind whose entries all take any key
    // gets (0, 0).
    for (const auto& map : RegionKindTables::kind(type).tileMaps) {
        if (map.keyRow != RegionKindTables::ANY_KEY) return ZelbarGridPosition(map.keyRow, map.keyCol);
    }
    return ZelbarGridPosition(0, 0);
}

// Uncovers a square of up to 31 by 31 cells, skipping positions that yield no tile.
void liftFogAround(Region& region, const ZelbarGridPosition& centre) {
    for (int r = centre.x - REVEALED_RADIUS; r <= centre.x + REVEALED_RADIUS; ++r) {
        for (int c = centre.y - REVEALED_RADIUS; c <= centre.y + REVEALED_RADIUS; ++c) {
            if (WorldTile* tile = region.getTileAt(r, c)) tile->reveal(true);
        }
    }
}

}  // namespace

bool isRegionKindName(const std::string& kindName) { return kindNamed(kindName) != RegionType::NONE; }

bool showRegion(const std::string& kindName, float zoom) {
    const RegionType::Type type = kindNamed(kindName);
    if (type == RegionType::NONE) return false;
    g_region = std::make_unique<RegionFromTables>(type, keyFor(type));
    g_region->generateRegion("");
    const ZelbarGridPosition start = g_region->getStartCell();
    liftFogAround(*g_region, start);
    g_region->setRegionBordersText(RegionType::TheLongFlame, RegionType::Everflect, RegionType::Endwilde,
                                   RegionType::Cascaides);

    const eng::Size view = eng::Director::getInstance()->getVisibleSize();
    eng::Node* map = eng::Node::create();
    map->addChild(g_region->getRootNode());
    // Zero or less asks for the whole region: the smaller ratio keeps both dimensions inside the
    // view.
    if (zoom <= 0) {
        zoom = std::min(view.width / REGION_WITH_MARGIN.size.width, view.height / REGION_WITH_MARGIN.size.height);
        const eng::Vec2 spare(view.width - REGION_WITH_MARGIN.size.width * zoom,
                              view.height - REGION_WITH_MARGIN.size.height * zoom);
        // Half the spare space centres the region, and subtracting the scaled origin brings its
        // negative corner into view: at zoom 0.5 in a 1468 by 918 view nothing is spare, so the
        // map sits at (34, 34) and the corner at -68 lands on 0.
        map->setPosition(spare / 2 - REGION_WITH_MARGIN.origin * zoom);
    } else {
        // At a given zoom the start cell's scaled point is placed at the middle of the view.
        const eng::Vec2 centre = ZelbarUtilities::mapPositionToPoint(start);
        map->setPosition(eng::Vec2(view.width / 2, view.height / 2) - centre * zoom);
    }
    map->setScale(zoom);
    g_region->updateBorderNameAndButtonPositions(eng::Vec2(1400, 850));

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(SEA_BACKDROP));
    scene->addChild(map);
    eng::Director::getInstance()->replaceScene(scene);
    return true;
}

void closeRegionView() { g_region.reset(); }
