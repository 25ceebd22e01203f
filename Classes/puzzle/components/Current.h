// A row or column of water that slides one cell downstream each phase: Water flows in at its
// head, every tile and collectible item moves one cell on, and what leaves its end is lost.
#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"
#include "puzzle/PuzzleTileGrid.h"
#include "puzzle/PuzzleTurnManager.h"
#include "puzzle/components/PuzzleComponent.h"

class Current : public PuzzleComponent {
public:
    static constexpr float SLIDE_POINTS = 40;
    static constexpr float SLIDES_PER_SECOND = 2;  // a slide lasts 0.5 s
    static constexpr const char* FLOW_EVENT = "event:/FX_Puzzle/FX_WaterCurrent";

    // The running current animations of the puzzle; reset when a puzzle starts, never below 0.
    static int s_animationsInProgress;
    static void resetAnimationCount() { s_animationsInProgress = 0; }

    Current(ZelbarEnums::directions flow, int lineIndex, PuzzleTileGrid* boardTiles);
    ~Current() override;

    void generateNodes(eng::Node* parent) override;
    void turnUpdate() override;
    bool finishedUpdating() override { return s_animationsInProgress == 0; }
    int getTurn() override { return PuzzleTurnManager::Component_P3; }
    void update(float dt) override;

    void setTileCurrentProperties();
    void updateFlowAnimations();
    bool isAnimatingNow() const { return isAnimating; }
    const std::vector<ZelbarGridPosition>& getCells() const { return cells; }

    ZelbarEnums::directions direction;
    int line;  // the column of an up or down current, else the row
    PuzzleTileGrid* tiles;
    std::vector<ZelbarGridPosition> cells;  // in flow order
    std::vector<int> blockedCells;          // indexes into cells
    bool isAnimating = false;
    float startTime = -1;

private:
    struct Slide {
        eng::Node* node;
        eng::Vec2 from, to;
    };
    PuzzleTile* tileAt(int index) const;
    bool isPartOfCurrent(int index) const;
    void startAnimations();
    void onAnimationComplete();
    void cleanupDownstreamAnimations();

    std::vector<Slide> _slides;
    float _clock = 0;  // the frame clock's seconds since it was made
};
