// The widgets around sketching: the assist widget that shows where the finger is on the board,
// and the rollover frame around a drawing that waits for its confirming tap.
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "frame/grid/CollisionDetection.h"
#include "puzzlescene/input/Draw.h"
#include "puzzle/pieces/Drawing.h"

namespace {

// The look for a cell, by its row band (top, middle, bottom) and column band (left, middle, right).
constexpr int ASSIST_LOOKS[3][3] = {{5, 3, 6}, {1, 0, 2}, {8, 4, 7}};
constexpr int TOP_ROW = Drawing::GRID_ROWS - 1;
constexpr int RIGHT_COLUMN = Drawing::GRID_COLUMNS - 1;

int band(int value, int first, int last) { return value == first ? 0 : value == last ? 2 : 1; }

}  // namespace

int Draw::assistLookFor(ZelbarGridPosition cell) {
    return ASSIST_LOOKS[band(cell.y, TOP_ROW, 0)][band(cell.x, 0, RIGHT_COLUMN)];
}

void Draw::showDrawAssistWidget(const eng::Vec2& point, ZelbarGridPosition cell) {
    if (!_assistWidget) return;
    _assistWidget->setPosition(point);
    _assistWidget->setVisible(true);
    const int shown = assistLookFor(cell);
    for (int look = 0; look < ASSIST_LOOK_COUNT; ++look) {
        if (_assistLooks[look]) _assistLooks[look]->setVisible(look == shown);
    }
}

void Draw::showDrawAssistWidget2(const eng::Vec2& point) {
    if (!_assistWidget2) return;
    _assistWidget2->setPosition(point);
    _assistWidget2->setVisible(true);
}

void Draw::hideAssistWidgets() {
    if (_assistWidget) _assistWidget->setVisible(false);
    if (_assistWidget2) _assistWidget2->setVisible(false);
}

void Draw::updateDrawAssistWidgets(eng::Touch* touch) {
    const eng::Vec2 p = inputLayerPoint(touch);
    int quality = 0;
    ZelbarTile* tile = tileUnder(p, quality);
    if (!tile) return;
    const eng::Vec2 q = tilePointInInputLayer(tile);
    if (quality == CollisionDetection::INNER || quality == CollisionDetection::OUTER) {
        showDrawAssistWidget(q, tile->gridPosition);
    }
    if (_drawing && _drawing->getNumTilesSketched() > 1 && _assistWidget2) _assistWidget2->setVisible(false);
    _lastSketchedPoint = q;
}

void Draw::showDrawingRollover() {
    if (!_drawing || !_rollover) return;
    const eng::Rect box = _drawing->getContainingBox(0);
    _rollover->setPosition(box.origin.x - ROLLOVER_PADDING, box.origin.y - ROLLOVER_PADDING);
    _rollover->setContentSize(eng::Size(box.size.width + 2 * ROLLOVER_PADDING, box.size.height + 2 * ROLLOVER_PADDING));
    _rollover->setLocalZOrder(_drawing->getNode()->getLocalZOrder() + 1);
    _rollover->setVisible(true);
}
