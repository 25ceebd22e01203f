// Drag-and-drop mode: a held piece is dragged over the board on the cell grid, turned with the
// ring around it (its angle snapping to a quarter turn) and dropped. Only a caster's cast leads
// here.
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/values/Notifications.h"
#include "hub/GameManager.h"
#include "puzzlescene/input/Draw.h"
#include "puzzle/Puzzle.h"
#include "puzzlescene/PuzzleLogic.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

namespace {

// Drags, turns and drops the toolbox's held piece. The start of a touch either grasps the ring,
// which sets _ringTurning for the rest of that touch, or records a drag point and the piece's
// offset from it. Moves then turn or drag the piece, and the end snaps its angle to a quarter
// turn, fits its position to the cell grid and marks it dropped. _ringShown mirrors the ring's
// visibility, so updateRingState acts only on a change.
constexpr float FULL_TURN = 360;

// Degrees, with both ends included. Neighbouring ranges therefore share a bound, and the order of
// the table settles which one gets it.
struct SnapRange {
    float from, to;
    ZelbarEnums::TETRIS_ROTATIONS rotation;
};

// Tried in order; the first that holds gives the quarter turn.
constexpr SnapRange SNAP_RANGES[] = {
    {315, 360, ZelbarEnums::ROTATION_0},     {0, 45, ZelbarEnums::ROTATION_0},
    {-360, -315, ZelbarEnums::ROTATION_0},   {-45, 0, ZelbarEnums::ROTATION_0},
    {45, 135, ZelbarEnums::ROTATION_90},     {-315, -225, ZelbarEnums::ROTATION_90},
    {135, 225, ZelbarEnums::ROTATION_180},   {-225, -135, ZelbarEnums::ROTATION_180},
    {225, 315, ZelbarEnums::ROTATION_270},   {-135, -45, ZelbarEnums::ROTATION_270},
};

void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

// Gives radians between -pi and pi, so the value jumps by a full turn when the point crosses the
// left side of the centre.
float angleFrom(const eng::Vec2& centre, const eng::Vec2& point) {
    return std::atan2(point.y - centre.y, point.x - centre.x);
}

}  // namespace

TetrisPiece* Draw::heldPiece() const { return _toolbox ? _toolbox->getHeldPiece() : nullptr; }

// Whole turns are removed first, keeping the sign: 405 becomes 45 and matches the 0 to 45 row,
// giving ROTATION_0, while -450 becomes -90 and gives ROTATION_270.
ZelbarEnums::TETRIS_ROTATIONS Draw::snappedRotation(float degrees) {
    if (degrees >= FULL_TURN) degrees -= std::trunc(degrees / FULL_TURN) * FULL_TURN;
    else if (degrees <= -FULL_TURN) degrees += std::trunc(degrees / -FULL_TURN) * FULL_TURN;
    for (const SnapRange& range : SNAP_RANGES) {
        if (degrees >= range.from && degrees <= range.to) return range.rotation;
    }
    // The ranges cover -360 to 360 without a gap, so only an angle that is not a number gets this
    // far.
    return ZelbarEnums::ROTATION_0;
}

void Draw::snapRotationOfHeldPiece() {
    if (TetrisPiece* held = heldPiece()) held->rotate(true, snappedRotation(held->getNode()->getRotation()));
}

eng::Vec2 Draw::fitHeldPieceToPuzzle(const eng::Vec2& point, bool clampRight) const {
    TetrisPiece* held = heldPiece();
    if (!held) return point;
    const eng::Rect rect = held->getRect();
    const float w = rect.size.width, h = rect.size.height;
    float x = point.x, y = point.y;
    // The centre is kept half a width inside the edge. The left limit is applied after the right
    // one, so it wins for a piece wider than the board. Without clampRight the piece may pass the
    // right edge.
    if (x > BOARD_X + BOARD_WIDTH - w / 2 && clampRight) x = BOARD_X + BOARD_WIDTH - w / 2;
    if (x < BOARD_X + w / 2) x = BOARD_X + w / 2;
    if (y > BOARD_Y + BOARD_HEIGHT - h / 2) y = BOARD_Y + BOARD_HEIGHT - h / 2;
    if (y < BOARD_Y + h / 2) y = BOARD_Y + h / 2;
    // An odd number of cells centres on a cell, an even number on a grid line.
    const float a = held->getUnitWidth() % 2 == 1 ? -0.5f : 0.0f;
    const float b = held->getUnitHeight() % 2 == 1 ? -0.5f : 0.0f;
    // For a piece one unit and 40 wide, x is limited to 57 to 377. At 377, floor(377 / 40) is 9,
    // less 0.5 is 8.5, and 37 + 8.5 * 40 gives 377, the centre of the last column.
    return {BOARD_X + (std::floor(x / CELL) + a) * CELL, BOARD_Y + (std::floor(y / CELL) + b) * CELL};
}

std::string Draw::whereIsPlayerTouchingRing(const eng::Touch* touch) const {
    TetrisPiece* held = heldPiece();
    if (!_ring || !held) return "N";
    const float radius = std::fabs(_ring->getContentSize().width * _ring->getScale() * 0.5f);
    const eng::Vec2 centre = held->getNode()->getPosition();
    const eng::Vec2 point = screenPoint(touch);
    const float d = std::hypot(point.x - centre.x, point.y - centre.y);
    // With a radius of 100, distances from 77.5 to 122.5 are "R", up to 67.5 "C", between those
    // two "M", and beyond 122.5 "N".
    if (d >= radius - RING_BAND && d <= radius + RING_BAND) return "R";
    if (d <= radius - RING_CENTRE_GAP) return "C";
    if (d <= radius - RING_BAND) return "M";
    return "N";
}

// Keeps the finger's angle and the piece's rotation at the grasp, so that turning is relative and
// the piece does not jump to the finger.
void Draw::storeInitialRingRotationData(const eng::Touch* touch) {
    TetrisPiece* held = heldPiece();
    if (!held) return;
    _ringStartAngle = angleFrom(held->getNode()->getPosition(), screenPoint(touch));
    _ringStartRotation = held->getNode()->getRotation();
}

void Draw::applyRingRotation(const eng::Touch* touch) {
    TetrisPiece* held = heldPiece();
    if (!held) return;
    const float angle = angleFrom(held->getNode()->getPosition(), screenPoint(touch));
    // Worked out from the stored start values on each move, so no error builds up. A finger angle
    // growing from 0 to pi/2 takes about 90 degrees off the rotation. A jump of a full turn in the
    // angle leaves the same orientation, and snappedRotation accepts it.
    held->getNode()->setRotation(_ringStartRotation + (_ringStartAngle - angle) * DEGREES_PER_RADIAN);
}

void Draw::updateRingState() {
    if (!_ring) return;
    TetrisPiece* held = heldPiece();
    if (!_ringShown && held && held->isDropped()) {
        // The ring is positioned only at the moment it appears; code that moves a dropped piece
        // later must move the ring itself.
        _ring->setPosition(held->getNode()->getPosition());
        _ring->setVisible(true);
        _ringShown = true;
    } else if (_ringShown && (!held || !held->isDropped())) {
        _ring->setVisible(false);
        _ringShown = false;
    }
}

void Draw::updateInterfaceGraphics() {
    TetrisPiece* held = heldPiece();
    if (!held) return;
    if (_ringTurning) held->resetHover();
    else if (_manager) _manager->updateTetrisPieceHover(held);
}

void Draw::adjustVisualsForInterface() {
    if (_mode == ZelbarEnums::DRAG_AND_DROP) {
        if (_drawing) {
            if (_toolbox && _toolbox->getDrawnTetrisPiece()) _toolbox->getDrawnTetrisPiece()->stopHighlightEffects();
            // The sketch is dropped without posting DRAWING_CANCELLED, unlike in cancelDrawing.
            deleteDrawing();
        }
        TetrisPiece* held = heldPiece();
        if (held && _ring) {
            _ring->setPosition(held->getNode()->getPosition());
            _ring->setVisible(true);
            _ringShown = true;
        }
        return;
    }
    if (_ring) _ring->setVisible(false);
    _ringShown = false;
    if (_toolbox) {
        // Returning to draw mode lets go of the held piece, so heldPiece() gives null until a new
        // one is set.
        _toolbox->setHeldPiece(nullptr);
        _toolbox->resetAvailableTetrisPieceTransformations();
    }
}

// --- the touch ---

void Draw::onTouchBeganInDragNDropMode(eng::Touch* touch) {
    // The answer "R" implies both a ring and a held piece, which is why _ring is used below
    // without a test.
    if (_ringShown && whereIsPlayerTouchingRing(touch) == "R") {
        _ringTurning = true;
        storeInitialRingRotationData(touch);
        if (eng::Node* marker = _ring->getChildByTag(RING_MARKER_CHILD)) marker->setOpacity(RING_GRASPED_OPACITY);
    } else {
        processPieceDraggingOnTouchBegan(touch);
    }
    updateRingState();
}

void Draw::onTouchMovedInDragNDropMode(eng::Touch* touch) {
    if (_ringTurning) applyRingRotation(touch);
    else processPieceDraggingOnTouchMoved(touch);
}

void Draw::onTouchEndedInDragNDropMode(eng::Touch* touch) {
    TetrisPiece* held = heldPiece();
    if (held && held->isDropped() && isTouchWithinTapZone(touch)) {
        // A tap on the dropped piece places it; a tap elsewhere asks for a move.
        const eng::Vec2 p = inputLayerPoint(touch);
        if (_toolbox->hitTetrisPiece(p, false) == held) {
            Puzzle* puzzle = _manager ? _manager->getCurrentPuzzle() : nullptr;
            if (_logic) _logic->setPieceWithoutDrawing(held, puzzle ? puzzle->getCreatures() : std::vector<PuzzleCreature*>{});
            post(Notifications::REFRESH_SIDEBAR);
            _toolbox->setHeldPiece(nullptr);
            if (inTutorial()) post(Notifications::SHOW_TUTORIAL_POPUP_IF_NEEDED);
            if (_toolbox->isCasterCasting()) {
                post(Notifications::RESET_CASTER_EFFECT);
                _toolbox->resetIsCasterCasting();
                switchToInterfaceMode(ZelbarEnums::DRAW);
            }
        } else {
            requestPlayerMove(p);
        }
        updateRingState();
        return;
    }
    if (_ringTurning) {
        _ringTurning = false;
        if (eng::Node* marker = _ring->getChildByTag(RING_MARKER_CHILD); marker && _ringMarkerOpacity >= 0) {
            marker->setOpacity(uint8_t(_ringMarkerOpacity));
        }
        // The angle is snapped before the position is fitted, because a quarter turn can swap
        // width and height and so change the limits and the grid alignment.
        snapRotationOfHeldPiece();
        if (held) {
            held->setDropped(true);
            // A piece turned before it was ever dragged (a fresh cast) stays where it is.
            const eng::Vec2 from = hasDragPoint() ? _lastDragPoint + _heldOffset : held->getNode()->getPosition();
            held->getNode()->setPosition(fitHeldPieceToPuzzle(from, true));
            // updateRingState would not move a ring that is already shown, so it is recentred
            // here.
            _ring->setPosition(held->getNode()->getPosition());
        }
    } else {
        TetrisPiece* piece = hasDragPoint() && _toolbox ? _toolbox->hitTetrisPiece(inputLayerPoint(touch), false) : nullptr;
        processPieceDraggingOnTouchEnded(touch, piece);
    }
    updateRingState();
}

void Draw::processPieceDraggingOnTouchBegan(eng::Touch* touch) {
    if (!_toolbox) return;
    const eng::Vec2 p = inputLayerPoint(touch);
    TetrisPiece* piece = _toolbox->hitTetrisPiece(p, false);
    if (!piece) return;
    _lastDragPoint = p;
    // The offset keeps the piece at the same distance from the finger, instead of centring it
    // under the touch.
    _heldOffset = piece->getNode()->getPosition() - p;
    if (piece != heldPiece()) piece->grab();
}

void Draw::processPieceDraggingOnTouchMoved(eng::Touch* touch) {
    if (!_toolbox) return;
    TetrisPiece* held = heldPiece();
    // Our touches already carry screen coordinates; only a held piece moves in the layer's space.
    const eng::Vec2 p = held ? inputLayerPoint(touch) : screenPoint(touch);
    if (held && !held->isDropped()) {
        held->getNode()->setPosition(fitHeldPieceToPuzzle(p + _heldOffset, true));
        // The raw finger point is stored, not the fitted one, so rounding to the grid does not add
        // up over a drag.
        _lastDragPoint = p;
    }
    if (!held || held->isDropped()) {
        if (TetrisPiece* piece = _toolbox->hitTetrisPiece(p, false)) {
            // Another piece under the finger replaces a dropped one, which is reset first. If it
            // is the same piece, clearing its dropped state picks it up again, and the next move
            // drags it.
            if (held && held != piece) held->reset();
            if (held) held->setDropped(false);
            _toolbox->setHeldPiece(piece);
            _heldOffset = piece->getNode()->getPosition() - p;
        }
    }
    updateRingState();
}

void Draw::processPieceDraggingOnTouchEnded(eng::Touch* touch, TetrisPiece* piece) {
    if (TetrisPiece* held = heldPiece()) {
        // A piece that is already dropped keeps its place and angle.
        if (held->isDropped()) return;
        snapRotationOfHeldPiece();
        held->setDropped(true);
        held->getNode()->setPosition(fitHeldPieceToPuzzle(held->getNode()->getPosition(), true));
        return;
    }
    // With nothing held, a piece that was hit is reset, and a touch that hit none becomes a
    // request to move the player.
    if (piece) piece->reset();
    else requestPlayerMove(inputLayerPoint(touch));
}
