// The drawer shared by the map, market and puzzle scenes. So far only what the puzzle overlays
// ask of it: its four piece counters, the refresh of those counters, and the two reward
// animations of the end overlay. Its pages, bars and touch handling grow here with its own work.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class LabelTTF;
}

class PuzzleSidebar : public eng::Layer {
public:
    // The tab value that refreshes the counters for no tab in particular.
    static constexpr int NO_TAB = 4;

    // The counter of slot n, 1 to 4; null when the sidebar has none.
    virtual eng::LabelTTF* getPieceLbl(int slot) { return nullptr; }
    virtual void refreshPieceNumGuis(int tab) {}
    // The pieces left collapse into the XP; "onXpMultiplierAnimationComplete" is posted at the end.
    virtual void performXpMultiplierAnimation() {}
    virtual void wrapUpXpMultiplierAnimation() {}
    // The collected items fly into the items bar.
    virtual void performItemDeliveryToItemsBar() {}
    virtual void wrapUpItemDeliveryAnimation() {}
};
