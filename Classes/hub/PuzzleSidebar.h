// The drawer shared by the map, market and puzzle scenes. So far only what the puzzle overlays
// and the puzzle scene ask of it: creation from its layout, the puzzle mode, its extents (the
// scene routes the touches inside them to it), the touch entries, the four piece counters and
// their refresh, bail-out mode, the element page shown, and the two reward animations of the
// end overlay. Its pages, bars and touch handling grow here with its own work.
#pragma once

#include "engine/base/Types.h"
#include "engine/layout/LayoutBinding.h"
#include "engine/scene/Scene.h"
#include "frame/layout/LayoutBindings.h"
#include "frame/values/ZelbarEnums.h"

namespace eng {
class LabelTTF;
class Touch;
}  // namespace eng
class GameManager;

class PuzzleSidebar : public eng::Layer, public eng::MemberBinder {
public:
    // The tab value that refreshes the counters for no tab in particular.
    static constexpr int NO_TAB = 4;
    static constexpr int Z_ORDER = 1;
    static constexpr int TAG = 11;
    // No element page chosen yet.
    static constexpr int NO_ELEMENT = 3;
    static constexpr int POWER_CONTENT_Z = 5;

    // Read from its layout file; null (logged by the reader) when it cannot be read.
    static PuzzleSidebar* createNew(GameManager* hub);

    // The puzzle mode: the tetris toolbox's pieces show in the drawer.
    virtual void initPuzzleScreenMode();
    // The map scene's mode and what its touch routing asks (no tabs yet: none is open, none
    // lies to the right of a point, the open drawer's area is the extents).
    virtual void initMapScreenMode() {}
    virtual eng::Rect getExtentsWhenOpenRect() const { return getExtentsRect(); }
    virtual bool isTabOpen() const { return false; }
    virtual int getTabToRightOfTouchPoint(const eng::Vec2&) const { return NO_TAB; }
    virtual void onBeginPuzzle() {}
    // The drawer's area in its own node space: the bounding box of "_extents" (empty without it).
    virtual eng::Rect getExtentsRect() const;
    // Whether a point on the screen falls on the drawer: the one hit test the scenes ask.
    bool containsScreenPoint(const eng::Vec2& screen) const;
    virtual void onTouchesBegan(eng::Touch* touch) {}
    virtual void onTouchesMoved(eng::Touch* touch) {}
    virtual void onTouchesEnded(eng::Touch* touch) {}
    virtual void onTouchesBeganOutsideOfSidebar() {}
    virtual bool canActionsBeCancelledIfStartedTouchingGrid() const { return true; }
    virtual void startBailoutMode() {}
    // The element page shown (ZelbarEnums::PrimaryElements), NO_ELEMENT before the first.
    virtual int getCurrentElement() const { return NO_ELEMENT; }

    // The counter of slot n, 1 to 4; null when the sidebar has none.
    virtual eng::LabelTTF* getPieceLbl(int slot);
    virtual void refreshPieceNumGuis(int tab) {}
    // The pieces left collapse into the XP; "onXpMultiplierAnimationComplete" is posted at the end.
    // This stand-in has no pieces bar to animate, so it reports the end at once: the end overlay
    // waits for that post and must never wait on a partner that cannot answer.
    virtual void performXpMultiplierAnimation();
    virtual void wrapUpXpMultiplierAnimation() {}
    // The collected items fly into the items bar.
    virtual void performItemDeliveryToItemsBar() {}
    virtual void wrapUpItemDeliveryAnimation() {}

    static const layoutbind::Table<PuzzleSidebar> LAYOUT_BINDINGS;
    bool bindMember(eng::Ref* target, const char* memberName, eng::Node* node) override;

    eng::Node* _extents = nullptr;
    eng::LabelTTF* _pieceLbl1 = nullptr;
    eng::LabelTTF* _pieceLbl2 = nullptr;
    eng::LabelTTF* _pieceLbl3 = nullptr;
    eng::LabelTTF* _pieceLbl4 = nullptr;

protected:
    GameManager* _hub = nullptr;  // not owned
};
