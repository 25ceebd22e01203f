// A quest marker of the map scene: a marker on the quest's tile while it is on the screen, else
// an arrow at the screen's edge pointing the way (also toward quests in other regions).
#pragma once

#include "engine/base/Types.h"
#include "frame/kit/RefHolder.h"

namespace eng {
class Node;
}
class GlobalPosition;
class WorldMap;

class MapQuestIndicator {
public:
    static constexpr const char* OFFSCREEN_LAYOUT = "OffscreenQuestMarker.layout";
    static constexpr const char* ONSCREEN_LAYOUT = "OnscreenQuestMarker.layout";
    static constexpr int UPRIGHT_CHILD_TAG = 1;  // the offscreen marker's part kept upright
    // The screen-edge room the onscreen test keeps clear, and the offscreen marker's margins.
    static constexpr float ONSCREEN_SIDE_MARGIN = 20, ONSCREEN_TOP_BOTTOM_MARGIN = 5;
    static constexpr float RIGHT_MARGIN = 10, LEFT_MARGIN = 25, TOP_BOTTOM_MARGIN = 5;
    static constexpr float SLOPE_WIDTH_INSET = 5;
    enum Facing { RIGHT = 0, DOWN = 1, LEFT = 2, UP = 3 };
    static constexpr float DEGREES_PER_FACING = 90;

    // Where the marker goes, in window points from the screen's middle.
    struct Placement {
        bool onscreen;
        Facing facing;       // offscreen only
        eng::Vec2 position;  // offscreen: window points
    };
    // The rule: v is where the quest lies from the screen's middle (window points); only a quest
    // in the current region can be on the screen.
    static Placement place(const eng::Vec2& v, const eng::Size& window, bool inCurrentRegion);

    MapQuestIndicator(const GlobalPosition* location, WorldMap* worldMap, eng::Node* parent);
    MapQuestIndicator(const MapQuestIndicator&) = delete;
    MapQuestIndicator& operator=(const MapQuestIndicator&) = delete;
    ~MapQuestIndicator();

    void update(float dt);
    void setIndicatorFacing(int facing);

    eng::Node* getOffscreenMarker() const { return _offscreen.get(); }
    eng::Node* getOnscreenMarker() const { return _onscreen.get(); }

private:
    WorldMap* _worldMap;  // not owned
    kit::RefHolder<eng::Node> _mapNode;
    kit::RefHolder<eng::Node> _offscreen;
    kit::RefHolder<eng::Node> _onscreen;
    eng::Node* _upright = nullptr;  // a child of the offscreen marker
    const GlobalPosition* _location;  // not owned: its story event's
};
