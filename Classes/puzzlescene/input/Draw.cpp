// The board input's life, its modes, and draw mode: sketching, confirming and cancelling.
#include "puzzlescene/input/Draw.h"

#include "engine/input/Touch.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "engine/widgets/NineSliceSprite.h"
#include "frame/grid/CollisionDetection.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Debug.h"
#include "frame/values/Notifications.h"
#include "game/player/DrawOptions.h"
#include "hub/GameManager.h"
#include "game/state/StateManager.h"
#include "puzzle/Puzzle.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/toolbox/PuzzleToolbox.h"

namespace {

// Routes touches by interface mode and carries out draw mode, where a touch sketches board cells
// into one owned Drawing. A touch point goes from the screen to the input layer to the board, and
// the tile it hits is handed to the manager to be sketched and validated. The drawing's
// matchability then decides what the end of the touch does: a valid drawing is armed, and a later
// touch inside it places it, while one that is not valid is cancelled. _confirmArmed carries that
// wait from one touch to the next.
void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

}  // namespace

Draw::Draw(eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic, PuzzleToolbox* toolbox)
    : _toolbox(toolbox), _manager(manager), _logic(logic), _inputLayer(inputLayer) {
    ++Debug::NB_GAME_OBJECTS;
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, GF_OBSERVER(Draw::onPowerColorChanged), Notifications::ELEMENT_SWITCHED);
    center->addObserver(this, GF_OBSERVER(Draw::onSidebarItemSelected), Notifications::SIDEBAR_ITEM_SELECTED);
}

// An open drawing is deleted through the toolbox, so the toolbox must outlive this object. The
// observers registered in the constructor are removed here, or a later notification would call
// into a destroyed object.
Draw::~Draw() {
    --Debug::NB_GAME_OBJECTS;
    deleteDrawing();
    if (_rollover) _rollover->removeFromParent();
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

// Each of the three nodes may be null. A marker opacity of -1 records that the ring has no marker,
// and the end of a ring turn then restores nothing.
void Draw::initGraphics(eng::Node* ring, eng::Node* assistWidget, eng::Node* assistWidget2) {
    _ring.reset(ring);
    _assistWidget.reset(assistWidget);
    _assistWidget2.reset(assistWidget2);
    eng::Node* marker = ring ? ring->getChildByTag(RING_MARKER_CHILD) : nullptr;
    _ringMarkerOpacity = marker ? marker->getOpacity() : -1;
    eng::Node* looks = assistWidget ? assistWidget->getChildByTag(ASSIST_LOOKS_CHILD) : nullptr;
    for (int look = 0; look < ASSIST_LOOK_COUNT; ++look) _assistLooks[look].reset(looks ? looks->getChildByTag(look) : nullptr);
    eng::NineSliceSprite* rollover = eng::NineSliceSprite::create(ROLLOVER_IMAGE);
    // Anchored at its lower left corner because showDrawingRollover positions it by the origin of
    // the drawing's box.
    rollover->setAnchorPoint(eng::Vec2(0, 0));
    rollover->setVisible(false);
    if (_inputLayer) _inputLayer->addChild(rollover);
    _rollover.reset(rollover);
}

// --- routing by mode ---

void Draw::onUpdate(float) { updateInterfaceGraphics(); }

void Draw::onTouchBegan(eng::Touch* touch) {
    if (_mode == ZelbarEnums::DRAW) onTouchBeganInDrawMode(touch);
    else onTouchBeganInDragNDropMode(touch);
}

void Draw::onTouchMoved(eng::Touch* touch) {
    if (_mode == ZelbarEnums::DRAW) onTouchMovedInDrawMode(touch);
    else onTouchMovedInDragNDropMode(touch);
}

void Draw::onTouchEnded(eng::Touch* touch) {
    if (_mode == ZelbarEnums::DRAW) onTouchEndedInDrawMode(touch);
    else onTouchEndedInDragNDropMode(touch);
}

void Draw::switchToInterfaceMode(ZelbarEnums::InterfaceModes mode) {
    // The mode is stored first because adjustVisualsForInterface reads it to choose which visuals
    // to set up.
    _mode = mode;
    adjustVisualsForInterface();
}

bool Draw::canActionsBeCancelledIfStartedTouchingSidebar() const {
    return !_drawing || _drawing->getNumTilesSketched() < 2;
}

// --- points and tiles ---

eng::Vec2 Draw::screenPoint(const eng::Touch* touch) { return ZelbarUtilities::convertTouchToScreenPoint(touch); }

eng::Vec2 Draw::inputLayerPoint(const eng::Touch* touch) const {
    eng::Vec2 point = screenPoint(touch);
    return _inputLayer ? _inputLayer->convertToNodeSpace(point) : point;
}

ZelbarTileGrid Draw::copyOfBoard() const { return _manager ? _manager->copyOfBoard() : ZelbarTileGrid{}; }

ZelbarTile* Draw::tileUnder(const eng::Vec2& point, int& quality) const {
    // The plain hit test below reports no quality, so this preset stands and its hits count as
    // INNER in drawTiles.
    quality = CollisionDetection::INNER;
    Puzzle* puzzle = _manager ? _manager->getCurrentPuzzle() : nullptr;
    eng::Node* board = puzzle ? puzzle->getBoardNode() : nullptr;
    eng::Vec2 onBoard = board && _inputLayer ? ZelbarUtilities::convertPointBetweenNodeSpaces(point, _inputLayer.get(), board)
                                             : point;
    const ZelbarTileGrid grid = copyOfBoard();
    if (ALLOW_DIAGONAL_DRAWING) {
        return CollisionDetection::hitTile(onBoard, grid, DIAGONAL_INNER_RADIUS, quality, EDGE_MARGIN);
    }
    return CollisionDetection::hitTile(onBoard, grid, EDGE_MARGIN);
}

eng::Vec2 Draw::tilePointInInputLayer(ZelbarTile* tile) const {
    eng::Node* node = tile->getNode();
    eng::Node* board = node ? node->getParent() : nullptr;
    // Without a node the point is computed from the grid position; without a board or input layer
    // the node's own position is returned unconverted.
    if (!node) return ZelbarUtilities::puzzlePositionToPoint(tile->gridPosition);
    if (!board || !_inputLayer) return node->getPosition();
    return ZelbarUtilities::convertPointBetweenNodeSpaces(node->getPosition(), board, _inputLayer.get());
}

bool Draw::inTutorial() { return StateManager::_instance && StateManager::_instance->inTutorial; }

// --- the drawing ---

void Draw::deleteDrawing() {
    // The toolbox has to forget the drawing while the pointer is still valid. Nulling it after the
    // delete makes a repeated call do nothing.
    if (_toolbox && _drawing) _toolbox->forgetCompletedDrawing(_drawing);
    delete _drawing;
    _drawing = nullptr;
}

void Draw::clearDrawing() {
    deleteDrawing();
    if (_toolbox && _toolbox->getDrawnTetrisPiece()) _toolbox->getDrawnTetrisPiece()->stopHighlightEffects();
}

void Draw::cancelDrawing() {
    // Posted before the drawing is cleared, and posted even when there is no drawing.
    post(Notifications::DRAWING_CANCELLED);
    clearDrawing();
}

void Draw::onSidebarItemSelected(eng::Ref*) { cancelDrawing(); }

void Draw::onPowerColorChanged(eng::Ref*) {
    if (_drawing && _toolbox) _drawing->changeElement(_toolbox->getPieceColor(), copyOfBoard());
}

bool Draw::doesDrawingContainTouchPoint(const eng::Vec2& point, float marginCells) const {
    return _drawing && _drawing->getContainingBox(marginCells).containsPoint(point);
}

// Both the start and the current point of the touch must lie in the box, so a stroke that begins
// outside and ends inside does not confirm.
bool Draw::isTouchCompletelyContainedInsideDrawing(const eng::Touch* touch) const {
    if (!_drawing || !touch) return false;
    const eng::Rect box = _drawing->getContainingBox(CONFIRM_MARGIN_CELLS);
    eng::Node* node = _drawing->getNode();
    return box.containsPoint(node->convertToNodeSpace(touch->getStartLocation())) &&
           box.containsPoint(node->convertToNodeSpace(screenPoint(touch)));
}

// Tests the sketched cells themselves, not the containing box: a tap in the empty corner of an
// L-shaped drawing gives false.
bool Draw::didTapOnDrawing(const eng::Vec2& point) const {
    int quality = 0;
    ZelbarTile* tile = _drawing ? tileUnder(point, quality) : nullptr;
    return tile && _drawing->getTileAt(tile->gridPosition.x, tile->gridPosition.y);
}

// --- draw mode ---

void Draw::onTouchBeganInDrawMode(eng::Touch* touch) {
    if (!isTouchWithinTapZone(touch)) drawTiles(touch);
}

void Draw::onTouchMovedInDrawMode(eng::Touch* touch) {
    if (!isTouchWithinTapZone(touch)) drawTiles(touch);
}

void Draw::drawTiles(eng::Touch* touch) {
    const eng::Vec2 p = inputLayerPoint(touch);
    // _confirmArmed is set only when a touch ends, so a drawing that becomes valid in mid-stroke
    // is not yet waiting and can still grow.
    const bool waiting = _drawing && _drawing->getMatchability() == Drawing::VALID && _confirmArmed;
    if (waiting && doesDrawingContainTouchPoint(p, CONFIRM_MARGIN_CELLS)) {
        showDrawingRollover();  // the confirming tap
        return;
    }
    if (_rollover) _rollover->setVisible(false);
    if (waiting) {
        // A touch away from a drawing waiting for its confirmation throws it away.
        deleteDrawing();
        // The call does not stop here: with _drawing now null, the same touch can start a new
        // drawing on the tile under it.
        _forceCancel = true;
        post(Notifications::DRAWING_CANCELLED);
    }
    int quality = 0;
    ZelbarTile* tile = tileUnder(p, quality);
    if (!tile) return;
    const eng::Vec2 q = tilePointInInputLayer(tile);
    // An OUTER hit moves the assist widget but sketches no cell.
    if (quality == CollisionDetection::OUTER) {
        showDrawAssistWidget(q, tile->gridPosition);
    } else if (quality == CollisionDetection::INNER) {
        showDrawAssistWidget(q, tile->gridPosition);
        if (!_drawing) {
            const PuzzleTile::Type colour = _toolbox ? _toolbox->getPieceColor() : PuzzleTile::WATER;
            _drawing = new Drawing(colour, _toolbox && _toolbox->isElementCorrupted(colour));
            post(Notifications::DRAWING_CREATED);
            if (_inputLayer) _inputLayer->addChild(_drawing->getNode());
            // A new drawing must earn its own confirmation; the flag may still be set from the one
            // before.
            _confirmArmed = false;
            if (_toolbox) _toolbox->unhighlightAllAvailableTetrisPieces();
        }
        if (_manager) _manager->sketchTile(_drawing, tile->gridPosition.x, tile->gridPosition.y, q, 1.0f);
        if (_toolbox && _toolbox->getToolboxType() == PuzzleToolbox::TETRIS) {
            // With this toolbox a lone cell stays hidden, and the drawing appears once a second
            // cell is sketched.
            _drawing->getNode()->setVisible(_drawing->getNumTilesSketched() != 1);
        }
        // Validated after each sketched cell, so the matchability is up to date when the finger
        // lifts.
        if (_manager) _manager->validateDrawing(_drawing);
    }
    if (_drawing && _drawing->getNumTilesSketched() > 1 && _assistWidget2) _assistWidget2->setVisible(false);
    _lastSketchedPoint = q;
}

void Draw::placeDrawing(const eng::Touch*) {
    Puzzle* puzzle = _manager ? _manager->getCurrentPuzzle() : nullptr;
    const std::vector<PuzzleCreature*> creatures = puzzle ? puzzle->getCreatures() : std::vector<PuzzleCreature*>{};
    // The call is given no drawing, so it must come before clearDrawing, which makes the toolbox
    // forget the completed one.
    if (_toolbox) _toolbox->setPieceFromDrawing(copyOfBoard(), creatures);
    // Tells BeamDraw::onTouchEnded that this touch placed a piece and must not also request a
    // move; it resets the flag afterwards.
    _pieceSet = true;
    post(Notifications::REFRESH_SIDEBAR);
    if (inTutorial()) post(Notifications::SHOW_TUTORIAL_POPUP_IF_NEEDED);
    clearDrawing();
}

void Draw::onTouchEndedInDrawMode(eng::Touch* touch) {
    if (_toolbox) _toolbox->cancelValidatingTiles();
    if (_drawing && _drawing->getMatchability() == Drawing::VALID) {
        // The first touch to end on a valid drawing finds the flag unset and only arms it. The
        // next one places the drawing if it stayed inside, and cancels it otherwise. With
        // taplessSet the first touch already places it.
        if (_confirmArmed || DrawOptions::taplessSet) {
            if (DrawOptions::taplessSet || isTouchCompletelyContainedInsideDrawing(touch)) placeDrawing(touch);
            else cancelDrawing();
        }
        _confirmArmed = true;
    } else if (_drawing) {
        cancelDrawing();
    }
    hideAssistWidgets();
    if (_rollover) _rollover->setVisible(false);
    _forceCancel = false;
}
