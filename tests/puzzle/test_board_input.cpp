// The board input driven by scripted touches through the engine's touch dispatch: sketching,
// the confirming tap, automatic placement, cancelling, move requests, the beam's steps, the
// assist widget, and the drag-and-drop ring with its snapping and fitting.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/Touch.h"
#include "frame/kit/Create.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/player/DrawOptions.h"
#include "puzzle/ToolboxFixture.h"
#include "puzzlescene/input/BeamDraw.h"
#include "puzzlescene/input/ShadowDraw.h"
#include "puzzlescene/input/TetrisDraw.h"
#include "puzzlescene/TutorialManager.h"

namespace {

using gftest::Posts;
using Cells = std::vector<std::pair<int, int>>;

// Hands every touch to the board input, as the puzzle scene routes its active touch.
class InputRouter : public eng::TargetedTouchDelegate {
public:
    // Not owned, and used by the handlers without a null check. It has to be set before the router
    // joins the dispatcher, and the router must leave before the input is released.
    Draw* draw = nullptr;
    bool handleTouchBegan(eng::Touch* touch, eng::Event*) override {
        draw->onTouchBegan(touch);
        // Claims the touch, so that its moves and its end come to this delegate as well.
        return true;
    }
    void handleTouchMoved(eng::Touch* touch, eng::Event*) override { draw->onTouchMoved(touch); }
    void handleTouchEnded(eng::Touch* touch, eng::Event*) override { draw->onTouchEnded(touch); }
};

// The targets of "Move Player to Target".
class MoveListener : public eng::Ref {
public:
    MoveListener() {
        // Registers for this one notification, which is why heard can cast its payload without
        // checking the type.
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(MoveListener::heard),
                                                            Notifications::MOVE_PLAYER_TO_TARGET);
    }
    // Undoes the constructor's registration, so the centre keeps no entry for a deleted listener.
    ~MoveListener() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<eng::Vec2> targets;

private:
    // Copies the point out of the capsule at once, so the list does not depend on how long the
    // poster's vector lives.
    void heard(eng::Ref* payload) { targets.push_back(*static_cast<ZelbarCapsule<eng::Vec2*>*>(payload)->getValue()); }
};

// A 2 x 2 block in stroke order, each cell sharing a side with the one before. It matches SHAPE_2,
// the shape most tests fill the toolbox with.
const Cells SQUARE = {{2, 2}, {3, 2}, {3, 3}, {2, 3}};

// Puts a board input, its ring and assist nodes and a move listener on top of the toolbox
// fixture's game. A test calls startInput first, because draw, moves, ring and assist are null
// until then, and usually fillWith next to choose the pieces. Touches then run through the real
// dispatcher and the router to the input.
class BoardInputTest : public gftest::ToolboxTest {
protected:
    void TearDown() override {
        TearDownInput();
        gftest::ToolboxTest::TearDown();
    }
    // Ends one game's input, so a table of cases can start the next.
    void TearDownInput() {
        // The router goes first, since it holds a raw pointer to the input released on the next
        // line.
        dispatcher()->removeDelegate(&router);
        // The null checks and resets let this run twice: table tests call it after each case and
        // TearDown calls it again.
        if (draw) draw->release();
        draw = nullptr;
        if (moves) moves->release();
        moves = nullptr;
        // The hub goes after the input, which was built with a pointer to it.
        GameManager::resetInstance();
        drainPool();
    }

    void startInput(const Element& element, int endurance = 2, int knowledge = 3, bool inTutorial = false) {
        startGame(element, endurance, knowledge, inTutorial);
        // startGame makes one of three toolboxes and sets tetris or beam by dynamic_cast. With
        // both null the toolbox is a ShadowToolbox, so the static_cast in the last branch holds.
        if (tetris) draw = new TetrisDraw(tetris, root, hub, nullptr);
        else if (beam) draw = new BeamDraw(beam, root, hub, nullptr);
        else draw = new ShadowDraw(static_cast<ShadowToolbox*>(toolbox), root, hub, nullptr);
        ring = eng::Node::create();
        ring->setContentSize(eng::Size(100, 100));
        eng::Node* marker = eng::Node::create();
        // A known starting opacity, so the ring test can see the marker change when grasped and
        // return to 200 on release.
        marker->setOpacity(200);
        ring->addChild(marker, 0, Draw::RING_MARKER_CHILD);
        ring->setVisible(false);
        assist = eng::Node::create();
        eng::Node* looks = eng::Node::create();
        assist->addChild(looks, 0, Draw::ASSIST_LOOKS_CHILD);
        // Each look is tagged with its index, which visibleLook uses to tell which one is shown.
        for (int look = 0; look < Draw::ASSIST_LOOK_COUNT; ++look) looks->addChild(eng::Node::create(), 0, look);
        eng::Node* assist2 = eng::Node::create();
        for (eng::Node* node : {ring, assist, assist2}) root->addChild(node);
        draw->initGraphics(ring, assist, assist2);
        router.draw = draw;
        // Registered once draw is set, because a touch arriving earlier would go through a null
        // pointer.
        dispatcher()->addTargetedDelegate(&router, 0, true);
        moves = new MoveListener();
    }
    static eng::TouchDispatcher* dispatcher() { return eng::Director::getInstance()->getTouchDispatcher(); }
    // A stroke over the cells' centres: down on the first, moves over the rest, up on the last.
    void stroke(const Cells& cells) {
        // Needs at least one cell. With a single cell there are no moves, just a down and an up at
        // the same point.
        dispatcher()->touchBegan(1, cellCentre(cells[0].first, cells[0].second));
        for (size_t i = 1; i < cells.size(); ++i) dispatcher()->touchMoved(1, cellCentre(cells[i].first, cells[i].second));
        const auto& last = cells.back();
        dispatcher()->touchEnded(1, cellCentre(last.first, last.second));
    }
    void tap(const eng::Vec2& point) { dispatcher()->tap(point, 1); }
    void tapCell(int column, int row) { tap(cellCentre(column, row)); }
    // Gives the index of the visible look, or -1 if none is. A second visible look fails the test,
    // so the result is never silently ambiguous.
    int visibleLook() const {
        int shown = -1;
        for (int look = 0; look < Draw::ASSIST_LOOK_COUNT; ++look) {
            if (assist->getChildByTag(Draw::ASSIST_LOOKS_CHILD)->getChildByTag(look)->isVisible()) {
                EXPECT_EQ(shown, -1) << "two looks shown";
                shown = look;
            }
        }
        return shown;
    }

    InputRouter router;
    Draw* draw = nullptr;
    MoveListener* moves = nullptr;
    eng::Node* ring = nullptr;
    eng::Node* assist = nullptr;
};

TEST_F(BoardInputTest, AValidDrawingWaitsForATapInsideItAndIsPlacedByIt) {
    startInput(Element::blue());
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    Posts posts({Notifications::DRAWING_CREATED, Notifications::DRAWING_CANCELLED, Notifications::REFRESH_SIDEBAR,
                 Notifications::PLAYER_ACTION_ENDED, Notifications::TRIGGER_END_OF_PLAYER_TURN});
    // Earth under one corner of the square shows mixing: the water piece turns that cell to FOG
    // and an empty cell to WATER.
    paint(3, 3, PuzzleTile::EARTH);
    stroke(SQUARE);
    ASSERT_NE(draw->getDrawing(), nullptr);
    EXPECT_EQ(draw->getDrawing()->getMatchability(), Drawing::VALID);
    EXPECT_TRUE(draw->isConfirmArmed());
    // The picture lists the top row first, so board row 2 is at index 6 - 2 = 4. The painted earth
    // is in row 3 and does not show here.
    EXPECT_EQ(boardRows()[6 - 2], ".........") << "nothing placed on lifting";
    EXPECT_EQ(posts.posts, std::vector<std::string>{"onDrawingCreated"});
    EXPECT_TRUE(moves->targets.empty());

    // Half a cell beyond the drawing's box still counts as inside.
    const eng::Vec2 nearCorner = cellCentre(2, 2) - eng::Vec2(35, 35);
    // The point is (102, 80), 15 points left of and below the box corner at (117, 95), so within
    // the 20 points of half a cell.
    dispatcher()->touchBegan(1, nearCorner);
    EXPECT_TRUE(draw->getRollover()->isVisible());
    dispatcher()->touchEnded(1, nearCorner);

    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::WATER);
    EXPECT_EQ(tile(3, 3)->getType(), PuzzleTile::FOG);
    EXPECT_EQ(tetris->getPiecesLeft(), 1);
    // The order matters, and so does the absence of onDrawingCancelled: placing a drawing must not
    // be announced as cancelling it.
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"onDrawingCreated", "Player Action Ended",
                                                     "Trigger End of Player Turn", "OnRefreshSidebar"}));
    EXPECT_FALSE(draw->getRollover()->isVisible());
    EXPECT_TRUE(moves->targets.empty());
}

TEST_F(BoardInputTest, ATapAwayThrowsTheWaitingDrawingAwayAndStartsANewOne) {
    startInput(Element::blue());
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    stroke(SQUARE);
    // Listens from after the stroke, so the first drawing's creation is not in the list checked
    // below.
    Posts posts({Notifications::DRAWING_CREATED, Notifications::DRAWING_CANCELLED});
    // Cell (6, 5) is more than half a cell from the square, so the old drawing goes and the new
    // one starts on touch down, before the lift.
    dispatcher()->touchBegan(1, cellCentre(6, 5));
    ASSERT_NE(draw->getDrawing(), nullptr);
    EXPECT_EQ(draw->getDrawing()->getNumTilesSketched(), 1);
    EXPECT_NE(draw->getDrawing()->getTileAt(6, 5), nullptr);
    dispatcher()->touchEnded(1, cellCentre(6, 5));
    // The new one-cell drawing is no piece: it goes at the end of its touch, and no move is asked.
    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"onDrawingCancelled", "onDrawingCreated", "onDrawingCancelled"}));
    EXPECT_TRUE(moves->targets.empty());
    EXPECT_EQ(tetris->getPiecesLeft(), 2);
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::EMPTY);
}

TEST_F(BoardInputTest, AConfirmingTouchThatLeavesTheDrawingCancelsIt) {
    startInput(Element::blue());
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    stroke(SQUARE);
    // Pressing inside is not enough to place the drawing; where the finger lifts counts as well.
    dispatcher()->touchBegan(1, cellCentre(2, 2));
    dispatcher()->touchEnded(1, cellCentre(7, 5));  // lifted far away, without a move between
    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(tetris->getPiecesLeft(), 2);
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::EMPTY);
}

TEST_F(BoardInputTest, AutomaticPlacementPlacesAsTheFingerLifts) {
    startInput(Element::blue());
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    // Set before the stroke, so lifting the finger places the valid drawing without a second
    // touch.
    DrawOptions::taplessSet = true;
    stroke(SQUARE);
    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::WATER);
    EXPECT_EQ(tetris->getPiecesLeft(), 1);
}

TEST_F(BoardInputTest, APartialDrawingIsCancelledAtTheEndOfItsTouch) {
    startInput(Element::blue());
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    Posts posts({Notifications::DRAWING_CANCELLED});
    // The stroke is sent step by step to look at the drawing between touches.
    dispatcher()->touchBegan(1, cellCentre(2, 2));
    // True while the drawing has one cell, and false as soon as the second is sketched.
    EXPECT_TRUE(draw->canActionsBeCancelledIfStartedTouchingSidebar());
    EXPECT_FALSE(draw->getDrawing()->getNode()->isVisible()) << "a one-cell drawing of the blue toolbox is hidden";
    dispatcher()->touchMoved(1, cellCentre(3, 2));
    EXPECT_FALSE(draw->canActionsBeCancelledIfStartedTouchingSidebar());
    dispatcher()->touchMoved(1, cellCentre(3, 3));
    // Three cells can still grow into the 2 x 2 square but match no piece yet, so lifting cancels
    // the drawing instead of leaving it to wait for a tap.
    EXPECT_EQ(draw->getDrawing()->getMatchability(), Drawing::PARTIAL);
    dispatcher()->touchEnded(1, cellCentre(3, 3));
    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(posts.posts.size(), 1u);
}

TEST_F(BoardInputTest, ATapOrAShortTwoCellStrokeAsksToMoveThePlayer) {
    struct Case {
        const char* what;
        eng::Vec2 from, to;
        bool moves;
    };
    // The x of the line between columns 2 and 3, 157. Three points either side give 154 and 160:
    // two different cells, yet only 6 points of travel.
    const float cellThreeLeft = 37 + 3 * 40;
    const Case cases[] = {
        {"tap", cellCentre(4, 3), cellCentre(4, 3), true},
        {"two cells, 6 points apart", {cellThreeLeft - 3, 95}, {cellThreeLeft + 3, 95}, true},
        {"two cells, 40 points apart", cellCentre(2, 2), cellCentre(3, 2), false},
        {"ends on a piece", PuzzleToolbox::PIECES_ORIGIN, PuzzleToolbox::PIECES_ORIGIN, false},
    };
    for (const Case& c : cases) {
        startInput(Element::blue());
        fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
        dispatcher()->touchBegan(1, c.from);
        // Sent for the plain tap too, so a move event that covers no distance must not spoil the
        // tap.
        dispatcher()->touchMoved(1, c.to);
        dispatcher()->touchEnded(1, c.to);
        EXPECT_EQ(moves->targets.size(), c.moves ? 1u : 0u) << c.what;
        // EXPECT does not stop the test, so a missing target has to be ruled out before indexing.
        if (c.moves && !moves->targets.empty()) {
            // The target is where the finger lifted, not where it began: 160 rather than 154 in
            // the two-cell case.
            EXPECT_EQ(moves->targets[0].x, c.to.x) << c.what;
            EXPECT_EQ(moves->targets[0].y, c.to.y) << c.what;
        }
        EXPECT_EQ(draw->getDrawing(), nullptr) << c.what;
        // Ends the case's game, so the next one starts with a new listener and an empty target
        // list.
        TearDownInput();
    }
}

TEST_F(BoardInputTest, MovesInTheTutorialAreCounted) {
    startInput(Element::blue(), 2, 3, true);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    tapCell(4, 3);
    tapCell(5, 3);
    // The counter is static and not part of the fixture, so the exact 2 relies on it being 0 when
    // the taps begin.
    EXPECT_EQ(TutorialManager::numMoves, 2);
}

TEST_F(BoardInputTest, TheBeamSketchesFromItsFirstMoveAndWaitsForItsTap) {
    startInput(Element::red(), 4);
    toolbox->goToElement(ZelbarEnums::PRIMARY_RED, true);
    // Puts the player one cell left of (3, 3), where the beam stroke begins.
    player->setPuzzlePosition({2, 3});

    // A touch that only begins sketches nothing, and with no beam cells it asks for a move.
    tapCell(3, 3);
    EXPECT_EQ(draw->getDrawing(), nullptr);
    ASSERT_EQ(moves->targets.size(), 1u);

    dispatcher()->touchBegan(1, cellCentre(3, 3));
    EXPECT_EQ(draw->getDrawing(), nullptr);
    // Two points of travel stay inside cell (3, 3), but this is the first move, so it starts the
    // drawing there.
    dispatcher()->touchMoved(1, cellCentre(3, 3) + eng::Vec2(2, 0));
    dispatcher()->touchMoved(1, cellCentre(4, 3));
    dispatcher()->touchMoved(1, cellCentre(5, 3));
    dispatcher()->touchEnded(1, cellCentre(5, 3));
    ASSERT_NE(draw->getDrawing(), nullptr);
    EXPECT_EQ(draw->getDrawing()->getMatchability(), Drawing::VALID);
    // Endurance 4 reaches two cells: the third is dropped, though it still counts as sketched.
    EXPECT_NE(draw->getDrawing()->getTileAt(4, 3), nullptr);
    EXPECT_EQ(draw->getDrawing()->getTileAt(5, 3), nullptr);
    EXPECT_EQ(draw->getDrawing()->getNumTilesSketched(), 3);
    // Still the one request from the tap at the start; the beam stroke adds none.
    EXPECT_EQ(moves->targets.size(), 1u);

    // The same tap as at the start now falls inside a waiting drawing, so it places the beam
    // instead of asking for a move.
    tapCell(3, 3);
    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(tile(3, 3)->getType(), PuzzleTile::EARTH);
    EXPECT_EQ(tile(4, 3)->getType(), PuzzleTile::EARTH);
    // The cell dropped for lack of reach is not painted, although it was counted as sketched.
    EXPECT_EQ(tile(5, 3)->getType(), PuzzleTile::EMPTY);
    EXPECT_EQ(moves->targets.size(), 1u) << "a placing tap asks for no move";
}

TEST_F(BoardInputTest, TheShadowInputNeverAsksForAMove) {
    startInput(Element::yellow());
    // The same tap with the blue toolbox does ask for a move, as the table of taps above shows.
    tapCell(4, 3);
    EXPECT_TRUE(moves->targets.empty());
    EXPECT_EQ(draw->getDrawing(), nullptr);
}

TEST_F(BoardInputTest, TheAssistWidgetShowsTheLookOfTheCellsPlace) {
    struct Case {
        int column, row, look;
    };
    // The four corners use looks 5 to 8, the four edges 1 to 4, and the inside of the board 0.
    const Case cases[] = {{0, 0, 8}, {8, 6, 6}, {4, 3, 0}, {0, 6, 5}, {8, 0, 7}, {4, 0, 4}, {4, 6, 3}, {0, 3, 1}, {8, 3, 2}};
    for (const Case& c : cases) EXPECT_EQ(Draw::assistLookFor({c.column, c.row}), c.look) << c.column << "," << c.row;

    startInput(Element::blue());
    // The point is (27, 35), left of the board edge at x = 37. It is treated as column 0, giving
    // the corner look 8, and the widget is held at x = 37.
    dispatcher()->touchBegan(1, cellCentre(0, 0) - eng::Vec2(30, 0));  // in the margin left of the board
    EXPECT_TRUE(assist->isVisible());
    EXPECT_EQ(visibleLook(), 8);
    EXPECT_EQ(assist->getPosition().x, 37);
    dispatcher()->touchMoved(1, cellCentre(8, 6));
    EXPECT_EQ(visibleLook(), 6);
    dispatcher()->touchEnded(1, cellCentre(8, 6));
    EXPECT_FALSE(assist->isVisible());
}

TEST_F(BoardInputTest, TheSidebarCancelsAndRecoloursTheDrawing) {
    startInput(Element::blue());
    // Red is unlocked in a blue game so that the toolbox can switch to it below.
    player->getUnlockedPowers().addElement(true, false, false);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    stroke(SQUARE);
    toolbox->goToElement(ZelbarEnums::PRIMARY_RED, true);
    // On this post the input recolours the drawing that is still waiting, so the blue cells become
    // EARTH, the tile red places.
    eng::NotificationCenter::getInstance()->postNotification(Notifications::ELEMENT_SWITCHED);
    EXPECT_EQ(draw->getDrawing()->getTileAt(2, 2)->getType(), PuzzleTile::EARTH);

    // Starts listening after the recolouring, so the single post counted comes from the sidebar
    // selection.
    Posts posts({Notifications::DRAWING_CANCELLED});
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SIDEBAR_ITEM_SELECTED);
    EXPECT_EQ(draw->getDrawing(), nullptr);
    EXPECT_EQ(posts.posts.size(), 1u);
}

// The toolbox remembers the drawing its last match was made on; the input deletes that drawing
// when it goes, and the toolbox must not keep pointing at it.
TEST_F(BoardInputTest, AValidDrawingThatGoesLeavesTheToolboxNoPointerToIt) {
    // Three ways to lose a valid drawing without placing it. Each runs in a game of its own.
    enum Way { LEAVING_TOUCH, TAP_AWAY, SIDEBAR_ITEM };
    for (Way way : {LEAVING_TOUCH, TAP_AWAY, SIDEBAR_ITEM}) {
        SCOPED_TRACE(int(way));
        startInput(Element::blue());
        fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
        stroke(SQUARE);
        // Makes sure the toolbox does remember the drawing first; otherwise the null checks below
        // would prove nothing.
        ASSERT_EQ(toolbox->getCompletedDrawing(), draw->getDrawing());
        switch (way) {
            case LEAVING_TOUCH:
                dispatcher()->touchBegan(1, cellCentre(2, 2));
                dispatcher()->touchEnded(1, cellCentre(7, 5));
                break;
            case TAP_AWAY: tapCell(6, 5); break;
            case SIDEBAR_ITEM:
                eng::NotificationCenter::getInstance()->postNotification(Notifications::SIDEBAR_ITEM_SELECTED);
                break;
        }
        EXPECT_EQ(draw->getDrawing(), nullptr);
        EXPECT_EQ(toolbox->getCompletedDrawing(), nullptr);
        // The lookup from a drawing's cell to its piece tile must forget the drawing too, not just
        // the pointer above.
        EXPECT_EQ(toolbox->getCorrespondingPieceTileForDrawingPosition(2, 2), nullptr);
        EXPECT_EQ(tetris->getPiecesLeft(), 2);
        TearDownInput();
    }
}

TEST_F(BoardInputTest, HeldPieceRotationsSnapToTheNearestQuarterTurn) {
    struct Case {
        float degrees;
        ZelbarEnums::TETRIS_ROTATIONS rotation;
    };
    // Angles beyond one turn, either way, are brought into 0 to 360 and then rounded: -100 is 260,
    // nearest to 270, and 800 is 80, nearest to 90. -330 is 30, nearest to 0.
    const Case cases[] = {{44, ZelbarEnums::ROTATION_0},    {46, ZelbarEnums::ROTATION_90},
                          {370, ZelbarEnums::ROTATION_0},   {-100, ZelbarEnums::ROTATION_270},
                          {-200, ZelbarEnums::ROTATION_180}, {200, ZelbarEnums::ROTATION_180},
                          {-330, ZelbarEnums::ROTATION_0},  {-300, ZelbarEnums::ROTATION_90},
                          {800, ZelbarEnums::ROTATION_90},  {-700, ZelbarEnums::ROTATION_0}};
    for (const Case& c : cases) EXPECT_EQ(Draw::snappedRotation(c.degrees), c.rotation) << c.degrees;
}

TEST_F(BoardInputTest, AHeldPieceIsFittedOntoTheBoardsCells) {
    struct Case {
        ZelbarEnums::TETRIS_SHAPES shape;
        eng::Vec2 point;
        bool clampRight;
        eng::Vec2 fitted;
    };
    // A 3 x 3 cross centres on a cell; a 2 x 2 square on a grid line.
    const Case cases[] = {{ZelbarEnums::SHAPE_8, {200, 100}, true, {217, 75}},
                          {ZelbarEnums::SHAPE_8, {10, 10}, true, {97, 35}},
                          {ZelbarEnums::SHAPE_8, {500, 300}, true, {337, 195}},
                          {ZelbarEnums::SHAPE_8, {500, 300}, false, {497, 195}},
                          {ZelbarEnums::SHAPE_2, {200, 100}, true, {237, 95}}};
    startInput(Element::blue());
    for (const Case& c : cases) {
        TetrisPiece* piece = kit::createAutoreleased<TetrisPiece>(c.shape, PuzzleTile::WATER);
        toolbox->setHeldPiece(piece);
        // For the cross, x = 10 becomes 97, the centre of column 1, so its left arm lies in column
        // 0. x = 500 becomes 337, the centre of column 7. Without the right clamp it becomes 497,
        // still on the cell grid but past the board's edge at 397.
        const eng::Vec2 fitted = draw->fitHeldPieceToPuzzle(c.point, c.clampRight);
        EXPECT_EQ(fitted.x, c.fitted.x) << c.shape << " at " << c.point.x;
        EXPECT_EQ(fitted.y, c.fitted.y) << c.shape << " at " << c.point.y;
    }
    // The pieces are autoreleased, so the toolbox is not left holding one when the tear-down
    // drains the pool.
    toolbox->setHeldPiece(nullptr);
}

TEST_F(BoardInputTest, ACastPieceIsTurnedWithTheRingAndSnapsWhereItLies) {
    startInput(Element::blue());
    TetrisPiece* cast = kit::createAutoreleased<TetrisPiece>(ZelbarEnums::SHAPE_7, PuzzleTile::WATER);
    cast->drawPiece(0, 0);
    // The toolbox gets the piece before the input is told of the cast, since the input then
    // switches to dragging the toolbox's held piece.
    toolbox->onCasterCast(cast);
    root->addChild(toolbox->getNode());
    draw->onCasterCast();
    EXPECT_EQ(draw->getInterfaceMode(), ZelbarEnums::DRAG_AND_DROP);
    EXPECT_TRUE(ring->isVisible());
    const eng::Vec2 centre = cast->getNode()->getPosition();
    EXPECT_EQ(ring->getPosition().x, centre.x);

    struct Zone {
        float distance;
        const char* zone;
    };
    // Distances in points from the ring's centre, chosen to pin the zone borders between 27 and 28
    // and between 72 and 73.
    const Zone zones[] = {{50, "R"}, {72, "R"}, {73, "N"}, {10, "C"}, {20, "M"}, {27, "M"}, {28, "R"}};
    for (const Zone& z : zones) {
        // A loose touch that is only asked about and never dispatched, so it starts no turn or
        // drag.
        eng::Touch touch(9, centre + eng::Vec2(z.distance, 0));
        EXPECT_EQ(draw->whereIsPlayerTouchingRing(&touch), z.zone) << z.distance;
    }

    // A quarter turn clockwise: grasp the ring on the right, let go below.
    dispatcher()->touchBegan(1, centre + eng::Vec2(50, 0));
    EXPECT_TRUE(draw->isRingTurning());
    EXPECT_EQ(ring->getChildByTag(Draw::RING_MARKER_CHILD)->getOpacity(), Draw::RING_GRASPED_OPACITY);
    // A point halfway round, at 45 degrees, so the turn builds up over two moves. The y axis
    // points up, so a negative offset is below the centre.
    dispatcher()->touchMoved(1, centre + eng::Vec2(35, -35));
    dispatcher()->touchMoved(1, centre + eng::Vec2(0, -50));
    // Compared with a tolerance because the angle is computed in floating point from the touch
    // points.
    EXPECT_NEAR(cast->getNode()->getRotation(), 90, 0.01);
    dispatcher()->touchEnded(1, centre + eng::Vec2(0, -50));
    EXPECT_FALSE(draw->isRingTurning());
    // While turning, the node follows the finger freely; the piece's own rotation is a quarter
    // turn, settled on release.
    EXPECT_EQ(cast->getCurrentRotation(), ZelbarEnums::ROTATION_90);
    EXPECT_EQ(ring->getChildByTag(Draw::RING_MARKER_CHILD)->getOpacity(), 200);
    EXPECT_TRUE(cast->isDropped());
    // Computed after the release, so the expected point is for the piece as turned. It starts from
    // the centre saved before the turn, as turning must not carry the piece elsewhere.
    const eng::Vec2 fitted = draw->fitHeldPieceToPuzzle(centre, true);
    EXPECT_EQ(cast->getNode()->getPosition().x, fitted.x) << "fitted where it lay";
    EXPECT_EQ(cast->getNode()->getPosition().y, fitted.y);
    EXPECT_EQ(ring->getPosition().x, fitted.x);

    // Leaving drag and drop hides the ring and also lets go of the held piece.
    draw->switchToInterfaceMode(ZelbarEnums::DRAW);
    EXPECT_FALSE(ring->isVisible());
    EXPECT_EQ(toolbox->getHeldPiece(), nullptr);
}

}  // namespace

namespace {

TEST_F(BoardInputTest, ACastPieceIsDraggedOnTheCellGridAndDroppedWithItsRing) {
    startInput(Element::blue());
    TetrisPiece* cast = kit::createAutoreleased<TetrisPiece>(ZelbarEnums::SHAPE_2, PuzzleTile::WATER);
    cast->drawPiece(0, 0);
    cast->getNode()->setScale(1.0f);
    toolbox->onCasterCast(cast);
    root->addChild(toolbox->getNode());
    draw->onCasterCast();
    const eng::Vec2 start = cast->getNode()->getPosition();

    dispatcher()->touchBegan(1, start);  // the ring's centre: the piece itself
    EXPECT_FALSE(draw->isRingTurning());
    dispatcher()->touchMoved(1, start + eng::Vec2(5, 0));  // picked up again
    EXPECT_FALSE(cast->isDropped());
    EXPECT_FALSE(ring->isVisible()) << "no ring while the piece is carried";
    dispatcher()->touchMoved(1, start + eng::Vec2(-75, -62));
    const eng::Vec2 carried = cast->getNode()->getPosition();
    // The piece keeps the offset it had from the finger when picked up. The first move put the
    // finger 5 points to its right, so a finger at -75 carries it to -75 - 5 = -80.
    const eng::Vec2 expected = draw->fitHeldPieceToPuzzle(start + eng::Vec2(-80, -62), true);
    EXPECT_EQ(carried.x, expected.x);
    EXPECT_EQ(carried.y, expected.y);
    // 37 is the board's left edge and 40 the cell width, so a remainder of 0 is a line between
    // columns.
    EXPECT_EQ(std::fmod(carried.x - 37, 40.0f), 0.0f) << "an even width sits on a grid line";
    dispatcher()->touchEnded(1, start + eng::Vec2(-75, -62));
    EXPECT_TRUE(cast->isDropped());
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->getPosition().x, cast->getNode()->getPosition().x);
    EXPECT_TRUE(moves->targets.empty());

    // Placing the held piece colours the tiles under its cells; the caster's piece is then hidden.
    toolbox->setPieceWithoutDrawing(cast, hub->copyOfBoard(), {});
    int water = 0;
    for (const std::string& row : boardRows()) water += int(std::count(row.begin(), row.end(), 'B'));
    // The board was all Empty and the piece has four cells, so exactly four 'B' cells are
    // expected.
    EXPECT_EQ(water, 4);
    EXPECT_TRUE(cast->getIsHidden());
    EXPECT_EQ(tetris->getPiecesLeft(), 2) << "a piece from outside the toolbox changes no slot";
}

TEST_F(BoardInputTest, OutsideDragAndDropATouchOnNoPieceAsksForAMove) {
    startInput(Element::blue());
    // The mode is switched by hand with no piece cast, so the touch finds nothing to carry and
    // becomes a move request, even in drag and drop.
    draw->switchToInterfaceMode(ZelbarEnums::DRAG_AND_DROP);
    tapCell(4, 3);
    ASSERT_EQ(moves->targets.size(), 1u);
    EXPECT_EQ(moves->targets[0].x, cellCentre(4, 3).x);
    EXPECT_EQ(draw->getDrawing(), nullptr);
}

}  // namespace
