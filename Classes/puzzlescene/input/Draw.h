// The board input: turns the player's one active touch on the puzzle board into actions. In draw
// mode it sketches a drawing cell by cell under the finger and has the toolbox match it, waits
// for a confirming tap before a valid drawing is placed (or places it as the finger lifts when
// automatic placement is on), and asks the controller to move the player's token. In
// drag-and-drop mode (entered only when a caster casts a piece) a held piece is dragged over the
// board, turned with a ring around it and dropped.
//
// The kinds (puzzlescene/input/): TetrisDraw (blue), BeamDraw (red), ShadowDraw (yellow).
// Files: input/Draw.cpp (life, modes, draw mode), input/DrawAssist.cpp (assist widget,
// rollover), input/DrawDragAndDrop.cpp, input/DrawMoveRequest.cpp.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/kit/RefHolder.h"
#include "frame/values/ZelbarEnums.h"
#include "frame/values/ZelbarGridPosition.h"

namespace eng {
class Node;
class Touch;
}  // namespace eng
class Drawing;
class GameManager;
class PuzzleLogic;
class PuzzleToolbox;
class TetrisPiece;

class Draw : public eng::Ref {
public:
    // The app's build switch for the finer hit test; off in this build.
    static constexpr bool ALLOW_DIAGONAL_DRAWING = false;

    static constexpr float EDGE_MARGIN = 40;           // a finger just off the board picks the edge tile
    static constexpr float DIAGONAL_INNER_RADIUS = 1.0f;
    static constexpr float CONFIRM_MARGIN_CELLS = 0.5f;
    static constexpr float ROLLOVER_PADDING = 15;
    static constexpr float SHORT_STROKE = 40;          // a two-cell stroke shorter than this is a tap
    static constexpr const char* ROLLOVER_IMAGE = "puzz_roll-over.png";
    // The assist widget's nine looks are the children 0..8 of its child ASSIST_LOOKS_CHILD.
    static constexpr int ASSIST_LOOKS_CHILD = 2;
    static constexpr int ASSIST_LOOK_COUNT = 9;
    static constexpr int RING_MARKER_CHILD = 6;
    static constexpr uint8_t RING_GRASPED_OPACITY = 180;
    static constexpr float RING_BAND = 22.5f;          // either side of the ring's radius
    static constexpr float RING_CENTRE_GAP = 32.5f;
    static constexpr float DEGREES_PER_RADIAN = 57.29578f;
    static constexpr float BOARD_X = 37, BOARD_Y = 15, BOARD_WIDTH = 360, BOARD_HEIGHT = 280;
    static constexpr float CELL = 40;

    Draw(eng::Node* inputLayer, GameManager* manager, PuzzleLogic* logic, PuzzleToolbox* toolbox = nullptr);
    ~Draw() override;

    // --- what the scene calls ---
    void initGraphics(eng::Node* ring, eng::Node* assistWidget, eng::Node* assistWidget2);
    virtual void onUpdate(float dt);
    virtual void onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    virtual void onTouchEnded(eng::Touch* touch);
    bool canActionsBeCancelledIfStartedTouchingSidebar() const;
    void forceCancelDrawingOnTouchEnd() { _forceCancel = true; }
    void onCasterCast() { switchToInterfaceMode(ZelbarEnums::DRAG_AND_DROP); }
    void switchToInterfaceMode(ZelbarEnums::InterfaceModes mode);
    ZelbarEnums::InterfaceModes getInterfaceMode() const { return _mode; }

    // --- the drawing ---
    void cancelDrawing();
    void clearDrawing();
    void deleteDrawing();
    Drawing* getDrawing() const { return _drawing; }
    void onSidebarItemSelected(eng::Ref* = nullptr);
    void onPowerColorChanged(eng::Ref* = nullptr);
    bool isTouchWithinTapZone(const eng::Touch*) const { return false; }
    bool doesDrawingContainTouchPoint(const eng::Vec2& point, float marginCells) const;
    bool isTouchCompletelyContainedInsideDrawing(const eng::Touch* touch) const;
    bool didTapOnDrawing(const eng::Vec2& point) const;
    bool isConfirmArmed() const { return _confirmArmed; }
    bool isForceCancelSet() const { return _forceCancel; }

    // --- sketching and its widgets ---
    void drawTiles(eng::Touch* touch);
    void showDrawAssistWidget(const eng::Vec2& point, ZelbarGridPosition cell);
    void showDrawAssistWidget2(const eng::Vec2& point);
    void updateDrawAssistWidgets(eng::Touch* touch);
    void showDrawingRollover();
    eng::Node* getRollover() const { return _rollover.get(); }
    // Which of the nine looks the assist widget shows for a cell (row 0 is the bottom row).
    static int assistLookFor(ZelbarGridPosition cell);

    // --- drag and drop ---
    void processPieceDraggingOnTouchBegan(eng::Touch* touch);
    void processPieceDraggingOnTouchMoved(eng::Touch* touch);
    void processPieceDraggingOnTouchEnded(eng::Touch* touch, TetrisPiece* piece);
    // Keeps the held piece on the board and on the cell grid.
    eng::Vec2 fitHeldPieceToPuzzle(const eng::Vec2& point, bool clampRight) const;
    void snapRotationOfHeldPiece();
    // The quarter turn nearest to an angle in degrees.
    static ZelbarEnums::TETRIS_ROTATIONS snappedRotation(float degrees);
    // "R" on the ring, "C" the centre, "M" between, "N" beyond.
    std::string whereIsPlayerTouchingRing(const eng::Touch* touch) const;
    void storeInitialRingRotationData(const eng::Touch* touch);
    void applyRingRotation(const eng::Touch* touch);
    void updateRingState();
    void updateInterfaceGraphics();
    void adjustVisualsForInterface();
    bool isRingShown() const { return _ringShown; }
    bool isRingTurning() const { return _ringTurning; }

protected:
    virtual void onTouchBeganInDrawMode(eng::Touch* touch);
    void onTouchMovedInDrawMode(eng::Touch* touch);
    void onTouchEndedInDrawMode(eng::Touch* touch);
    void onTouchBeganInDragNDropMode(eng::Touch* touch);
    void onTouchMovedInDragNDropMode(eng::Touch* touch);
    void onTouchEndedInDragNDropMode(eng::Touch* touch);

    // "Move Player to Target" with the point; counts the tutorial's moves.
    void requestPlayerMove(const eng::Vec2& point);
    // The touch in screen coordinates, and converted into the input layer's space.
    static eng::Vec2 screenPoint(const eng::Touch* touch);
    eng::Vec2 inputLayerPoint(const eng::Touch* touch) const;
    // The board tile under a point of the input layer, with the hit's quality.
    ZelbarTile* tileUnder(const eng::Vec2& point, int& quality) const;
    // A tile's node position in the input layer's space.
    eng::Vec2 tilePointInInputLayer(ZelbarTile* tile) const;
    ZelbarTileGrid copyOfBoard() const;
    TetrisPiece* heldPiece() const;
    bool hasDragPoint() const { return !(_lastDragPoint.x == -1 && _lastDragPoint.y == -1); }
    void hideAssistWidgets();
    void placeDrawing(const eng::Touch* touch);
    static bool inTutorial();

    ZelbarEnums::InterfaceModes _mode = ZelbarEnums::DRAW;
    PuzzleToolbox* _toolbox = nullptr;  // the kind's own toolbox, not owned
    GameManager* _manager = nullptr;
    PuzzleLogic* _logic = nullptr;
    Drawing* _drawing = nullptr;  // owned
    kit::RefHolder<eng::Node> _inputLayer;
    kit::RefHolder<eng::Node> _ring;
    kit::RefHolder<eng::Node> _assistWidget;
    kit::RefHolder<eng::Node> _assistWidget2;
    kit::RefHolder<eng::Node> _assistLooks[ASSIST_LOOK_COUNT];
    kit::RefHolder<eng::Node> _rollover;
    int _ringMarkerOpacity = -1;
    eng::Vec2 _lastSketchedPoint{0, 0};
    eng::Vec2 _heldOffset{0, 0};
    eng::Vec2 _lastDragPoint{-1, -1};
    float _ringStartAngle = 0;
    float _ringStartRotation = 0;
    bool _ringShown = false;
    bool _ringTurning = false;
    bool _confirmArmed = false;
    bool _forceCancel = false;
    bool _pieceSet = false;
};
