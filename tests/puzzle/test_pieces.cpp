// Pieces and drawings: the shape table, rotations and bounds, the matching rule (turns but no
// mirrors), the looks over the board, highlighting and the validation effect.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/grid/TypedTile.h"
#include "frame/grid/ZelbarTile.h"
#include "frame/util/GameRandom.h"
#include "frame/values/Notifications.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/pieces/DrawingMatch.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "puzzle/pieces/TetrisShapes.h"
#include "support/GameTest.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;
using Shape = ZelbarEnums::TETRIS_SHAPES;

// A board cell of a given type, for the hover looks.
class BoardCell : public ZelbarTile, public TypedTile {
public:
    // The grid position is set here because the tile must know its own cell; makeBoard passes the
    // same x and y that it uses as indices.
    BoardCell(int x, int y, Type type) : _type(type) { gridPosition.setPos(x, y); }
    Type getType() const override { return _type; }
    bool isWalkable() override { return true; }
    void onReachable() override { reachable = true; }
    void onUnreachable() override { reachable = false; }
    void onReached() override {}
    // Hands out the inherited node field. The hover test is the one that fills it, and it also
    // releases what it put there.
    eng::Node* getNode() override { return node; }
    void setType(Type type) { _type = type; }

private:
    Type _type;
};

// Holds what the piece and drawing tests share: asset paths, a board built on demand, a way to
// sketch cells onto it, and a lookup for the look a cell shows. Tests that never build a board
// leave it empty, and the clean-up loop then does nothing.
class PiecesTest : public gftest::GameTest {
protected:
    void SetUp() override {
        gftest::GameTest::SetUp();
        // The second folder is where PuzzleTetrisTile.layout is found; the missing-layout test
        // below drops it on purpose.
        eng::FileUtils::getInstance()->setSearchPaths(
            {"assets/AudioAssets", "assets/layoutResources/PuzzleScreenResources"});
    }
    void TearDown() override {
        // The grid holds plain pointers from makeBoard, so each tile's reference is given up here,
        // before the base class takes the rest of the environment down.
        for (auto& column : board) {
            for (ZelbarTile* tile : column) tile->release();
        }
        gftest::GameTest::TearDown();
    }
    // Fills 9 columns of 7 rows, indexed as board[x][y]. Call it at most once per test: assign
    // throws away the old pointers without releasing their tiles.
    void makeBoard(PuzzleTile::Type type) {
        board.assign(9, {});
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 7; ++y) board[x].push_back(new BoardCell(x, y, type));
        }
    }
    // Sketches the cells onto the board, moved by dx and dy. With the defaults, cell (0, 2) lands
    // on board cell (2, 3). The positions passed along are not moved, so results that depend on
    // the board cell and results that depend on the sketch position can be told apart.
    std::unique_ptr<Drawing> draw(const Cells& cells, int dx = 2, int dy = 1) {
        // A board the test has already made is kept, so a test can choose its tile type with
        // makeBoard before it draws.
        if (board.empty()) makeBoard(PuzzleTile::EMPTY);
        auto drawing = std::make_unique<Drawing>(PuzzleTile::WATER);
        for (auto [x, y] : cells) drawing->sketchTile(board, x + dx, y + dy, eng::Vec2(40.0f * x, 40.0f * y), 1.0f);
        return drawing;
    }
    // Returns the one visible child of the cell's picture and fails the test if a second is
    // visible. With none visible it returns null, so callers that go on to read the tag rely on a
    // look being shown.
    static eng::Node* visibleLook(TetrisTile* cell) {
        eng::Node* shown = nullptr;
        for (eng::Node* child : cell->getSprite()->getChildren()) {
            if (!child->isVisible()) continue;
            EXPECT_EQ(shown, nullptr) << "two looks shown";
            shown = child;
        }
        return shown;
    }
    ZelbarTileGrid board;
};

// Checks the cell table by count and bounds, then the random shape by replaying the generator.
// SHAPE_18, for example, has 8 cells in a 3 by 3 box: the ring with its middle open.
TEST_F(PiecesTest, ShapesHaveTheirCellsAndRandomShapeFollowsTheGenerator) {
    struct Case {
        Shape shape;
        int filled, width, height;
    };
    const Case cases[] = {{ZelbarEnums::SHAPE_2, 4, 2, 2},  {ZelbarEnums::SHAPE_4, 3, 1, 3},
                          {ZelbarEnums::SHAPE_10, 5, 1, 5}, {ZelbarEnums::SHAPE_18, 8, 3, 3},
                          {ZelbarEnums::SHAPE_36, 7, 3, 3}, {ZelbarEnums::SHAPE_40, 6, 2, 4}};
    for (const Case& c : cases) {
        TetrisPiece piece(c.shape, PuzzleTile::WATER);
        EXPECT_EQ(piece.getNumTilesFilled(), c.filled) << c.shape;
        EXPECT_EQ(piece.getUnitWidth(), c.width) << c.shape;
        EXPECT_EQ(piece.getUnitHeight(), c.height) << c.shape;
    }
    // The repeats are distinct values with the same cells.
    EXPECT_EQ(TetrisShapes::cellsOf(ZelbarEnums::SHAPE_29), TetrisShapes::cellsOf(ZelbarEnums::SHAPE_23));
    EXPECT_EQ(TetrisShapes::cellsOf(ZelbarEnums::SHAPE_33), TetrisShapes::cellsOf(ZelbarEnums::SHAPE_27));
    EXPECT_TRUE(TetrisShapes::cellsOf(ZelbarEnums::NO_SHAPE).empty());

    // Works out the random shape independently. Each cell uses up one draw, column by column, so
    // the loop order must be the same as the piece's. Dividing by 2 to the power 31 brings lrand48
    // into the range from 0 up to but not including 1, and a cell is filled above 0.6, so about 40
    // percent of the 49 cells are.
    GameRandom::srand48(77);
    std::set<std::pair<int, int>> expected;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            if (GameRandom::lrand48() / 2147483648.0 > 0.6) expected.insert({x, y});
        }
    }
    // The same seed again, right before the piece is built, so that its first draw is the one the
    // loop above began with.
    GameRandom::srand48(77);
    TetrisPiece random(ZelbarEnums::SHAPE_28, PuzzleTile::FIRE);
    std::set<std::pair<int, int>> got;
    // Looks at 9 columns although the shape is drawn in 7, so a stray cell in column 7 or 8 would
    // show up as a difference.
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 7; ++y) {
            if (random.isFilledAt(x, y)) got.insert({x, y});
        }
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(random.getNumTilesFilled(), int(expected.size()));
}

TEST_F(PiecesTest, RotationTurnsTheBoundsAndTheNode) {
    TetrisPiece piece(ZelbarEnums::SHAPE_7, PuzzleTile::WATER);  // o./o./oo
    struct Step {
        int minX, minY, maxX, maxY;
        float angle;
    };
    // Each quarter turn maps (x, y) to (-y, x).
    const Step steps[] = {{-2, 0, 0, 1, 90}, {-1, -2, 0, 0, 180}, {0, -1, 2, 0, 270}, {0, 0, 1, 2, 0}};
    for (const Step& s : steps) {
        // With false the piece advances a quarter turn from where it stands, and the rotation
        // passed along has no say: ROTATION_0 is given each time and the angle still moves on.
        piece.rotate(false, ZelbarEnums::ROTATION_0);
        EXPECT_EQ(piece.getMinX(), s.minX);
        EXPECT_EQ(piece.getMinY(), s.minY);
        EXPECT_EQ(piece.getMaxX(), s.maxX);
        EXPECT_EQ(piece.getMaxY(), s.maxY);
        EXPECT_FLOAT_EQ(piece.getNode()->getRotation(), s.angle);
    }
    // With true the given rotation is set directly. A half turn leaves the shape 2 wide and 3
    // high.
    piece.rotate(true, ZelbarEnums::ROTATION_180);
    EXPECT_EQ(piece.getCurrentRotation(), ZelbarEnums::ROTATION_180);
    EXPECT_EQ(piece.getUnitWidth(), 2);
    EXPECT_EQ(piece.getUnitHeight(), 3);
}

// One row of the matching table. An accepted drawing is either full, covering the whole piece, or
// partial, covering a part of it. The rotation is compared for accepted rows alone, so the 0 in
// rejected rows carries no meaning.
struct MatchCase {
    const char* what;
    Cells drawn;
    Shape shape;
    bool accepted, full, partial;
    int rotation;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// MatchCase. Failures then print the row's name in place of its raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

// PiecesTest has no parameter of its own, so the parameter interface is mixed in here and draw and
// the board stay usable.
class MatchTable : public PiecesTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(MatchTable, TurnsButNeverMirrors) {
    const MatchCase& c = GetParam();
    auto drawing = draw(c.drawn);
    TetrisPiece piece(c.shape, PuzzleTile::WATER);
    DrawingMatch match = DrawingMatch::of(*drawing, piece);
    EXPECT_EQ(match.accepted, c.accepted);
    EXPECT_EQ(match.full, c.full);
    EXPECT_EQ(match.partial, c.partial);
    if (c.accepted) {
        EXPECT_EQ(int(match.rotation), c.rotation);
        // Each drawn cell must lie on a cell of the piece, in partial matches too, so the covered
        // count equals the drawn count and not the piece's.
        EXPECT_EQ(match.coveredCells.size(), c.drawn.size());
    }
}

const Cells SQUARE = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
const Cells L7 = {{0, 0}, {0, 1}, {0, 2}, {1, 0}};
const Cells MIRROR_L = {{0, 0}, {1, 0}, {1, 1}, {1, 2}};  // shape 5
// Turning this drawing once by (x, y) to (-y, x) gives (0, 0), (-1, 0), (-1, 1) and (-1, 2). Moved
// right by one, that is L7 again, hence the rotation of 1 in its table row.
const Cells L7_QUARTER = {{0, 0}, {0, 1}, {1, 1}, {2, 1}};  // ooo/o.. : the L after a quarter turn
const Cells LINE3 = {{0, 0}, {0, 1}, {0, 2}};
const Cells RING = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
// Differs from RING by the middle cell (1, 1) alone. That one cell lies outside the piece and is
// enough to have the drawing turned down.
const Cells FULL3 = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}};
const Cells WIDE = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};

// The L rows come in both directions, so a matcher that allowed mirroring would fail on either.
// The lying line fits the upright piece after one quarter turn as well as after three, and the
// lower number is the one expected.
INSTANTIATE_TEST_SUITE_P(
    Pieces, MatchTable,
    ::testing::Values(MatchCase{"square", SQUARE, ZelbarEnums::SHAPE_2, true, true, false, 0},
                      MatchCase{"L itself", L7, ZelbarEnums::SHAPE_7, true, true, false, 0},
                      MatchCase{"L mirrored", MIRROR_L, ZelbarEnums::SHAPE_7, false, false, false, 0},
                      MatchCase{"mirror of the mirror", L7, ZelbarEnums::SHAPE_5, false, false, false, 0},
                      MatchCase{"L turned", L7_QUARTER, ZelbarEnums::SHAPE_7, true, true, false, 1},
                      MatchCase{"line of three, exact", LINE3, ZelbarEnums::SHAPE_4, true, true, false, 0},
                      MatchCase{"line of three in four", LINE3, ZelbarEnums::SHAPE_6, true, false, true, 0},
                      MatchCase{"line of three in five", LINE3, ZelbarEnums::SHAPE_10, true, false, true, 0},
                      MatchCase{"too wide in every turn", WIDE, ZelbarEnums::SHAPE_2, false, false, false, 0},
                      MatchCase{"ring", RING, ZelbarEnums::SHAPE_18, true, true, false, 0},
                      MatchCase{"full square over the ring", FULL3, ZelbarEnums::SHAPE_18, false, false, false, 0},
                      MatchCase{"lying line", {{0, 0}, {1, 0}, {2, 0}}, ZelbarEnums::SHAPE_4, true, true, false, 1}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in these names, and they must be
        // unique within the suite. "line of three, exact" becomes "line_of_three__exact", so two
        // rows that differ in punctuation alone would clash.
        std::string name = info.param.what;
        for (char& ch : name) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast.
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(PiecesTest, TheSquareMatchesInEveryTurnAndReportsTheFirst) {
    // Every rotation of the square is a candidate; the first, 0, is reported.
    auto drawing = draw(SQUARE, 5, 4);
    TetrisPiece piece(ZelbarEnums::SHAPE_2, PuzzleTile::WATER);
    for (int r = 0; r < 4; ++r) {
        drawing->defineMinMax(ZelbarEnums::TETRIS_ROTATIONS(r));
        EXPECT_EQ(drawing->getUnitWidth(), 2);
        EXPECT_EQ(drawing->getUnitHeight(), 2);
    }
    // The loop has left the drawing measured at its last turn, and the match must still start from
    // rotation 0.
    EXPECT_EQ(DrawingMatch::of(*drawing, piece).rotation, ZelbarEnums::ROTATION_0);
}

// The drawing lies in board column 2, rows 1 to 3, while the piece's cells are in column 0 from
// row 0, so the match has to work from relative positions. Three of the four cells stay bright and
// the uncovered one is dimmed.
TEST_F(PiecesTest, HighlightingShowsWhatTheDrawingCovers) {
    TetrisPiece piece(ZelbarEnums::SHAPE_6, PuzzleTile::WATER);
    auto drawing = draw(LINE3);
    DrawingMatch match = DrawingMatch::andHighlight(*drawing, piece);
    ASSERT_TRUE(match.partial);
    int lit = 0, dimmed = 0;
    for (int y = 0; y < 4; ++y) {
        uint8_t opacity = piece.getTileAt(0, y)->getSprite()->getChildByTag(1)->getOpacity();
        (opacity == 255 ? lit : dimmed) += 1;
        // The count above takes anything other than 255 as dimmed, so this check ties the other
        // value to DIMMED_OPACITY.
        EXPECT_TRUE(opacity == 255 || opacity == TetrisPiece::DIMMED_OPACITY);
    }
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(dimmed, 1);
    EXPECT_TRUE(piece.isTileHighlightingOn());

    // A rejected drawing covers nothing, so every cell of the L is dimmed, and the dimming stays
    // until highlighting is switched off.
    auto mirror = draw(MIRROR_L);
    TetrisPiece l7(ZelbarEnums::SHAPE_7, PuzzleTile::WATER);
    EXPECT_FALSE(DrawingMatch::andHighlight(*mirror, l7).accepted);
    for (auto [x, y] : L7) {
        EXPECT_EQ(l7.getTileAt(x, y)->getSprite()->getChildByTag(1)->getOpacity(), TetrisPiece::DIMMED_OPACITY);
    }
    l7.tileHighlightingOff();
    EXPECT_EQ(l7.getTileAt(0, 0)->getSprite()->getChildByTag(1)->getOpacity(), 255);
}

// The active look depends on the board tile and not on the cell's own EARTH. Empty tiles and
// invisible blocks share look 7. The inactive look has two outcomes: 0 over an empty tile and 11
// over each other type in the table.
TEST_F(PiecesTest, CellLooksFollowTheBoardTileUnderThem) {
    struct Case {
        PuzzleTile::Type board;
        int active;
        int inactive;
    };
    const Case cases[] = {{PuzzleTile::EMPTY, 7, 0},  {PuzzleTile::INVISIBLE_BLOCK, 7, 11},
                          {PuzzleTile::ROCKS, 8, 11}, {PuzzleTile::WATER, 3, 11},
                          {PuzzleTile::EARTH, 1, 11}, {PuzzleTile::LIGHT, 2, 11},
                          {PuzzleTile::FIRE, 6, 11},  {PuzzleTile::LIFE, 4, 11},
                          {PuzzleTile::FOG, 5, 11},   {PuzzleTile::GATE, 9, 11}};
    TetrisTile cell(0, 0, PuzzleTile::EARTH);
    ASSERT_EQ(cell.getSprite()->getChildrenCount(), size_t(TetrisTile::LOOK_COUNT));
    for (const Case& c : cases) {
        cell.changeActiveHoverType(c.board);
        EXPECT_EQ(visibleLook(&cell)->getTag(), c.active) << c.board;
        // Called straight after the active change on the same cell, so the earlier look must be
        // hidden again; visibleLook reports a failure if both stay visible.
        cell.changeInactiveHoverType(c.board);
        EXPECT_EQ(visibleLook(&cell)->getTag(), c.inactive) << c.board;
        EXPECT_EQ(cell.getHoverType(), c.board);
    }
    cell.setInvalidHoverSprite();
    EXPECT_EQ(visibleLook(&cell)->getTag(), 10);
}

TEST_F(PiecesTest, ChangingTheColourReplacesThePictureAndReportsADetachedOne) {
    TetrisTile cell(0, 0, PuzzleTile::WATER);
    EXPECT_FLOAT_EQ(TetrisTile::getSize(), 40.0f);
    eng::Node* before = cell.getSprite();
    cell.changeTileType(PuzzleTile::FOG);
    EXPECT_NE(cell.getSprite(), before);
    EXPECT_EQ(cell.getType(), PuzzleTile::FOG);
    EXPECT_EQ(cell.getSprite()->getParent(), cell.getNode());

    // Sets up the odd case of a picture without a parent. The change must report it, yet the new
    // picture still has to end up under the cell's node.
    cell.getSprite()->removeFromParent();
    eng::LogCapture capture;
    cell.changeTileType(PuzzleTile::LIFE);
    EXPECT_TRUE(capture.contains("ERROR: Changing the type of a TetrisTile whose sprite has no parent!"));
    EXPECT_EQ(cell.getSprite()->getParent(), cell.getNode());

    TetrisTile plain(0, 0, PuzzleTile::ROCKS);  // no picture of its own: an empty node
    EXPECT_EQ(plain.getSprite()->getChildrenCount(), 0u);
}

TEST_F(PiecesTest, AMissingBlueCellLayoutIsReadOnceAndFallsBackToTheBoardPitch) {
    // Replaces the paths from SetUp, leaving out the folder with the layout. It has to come before
    // the first getSize call of the test, since the size is remembered from then on.
    eng::FileUtils::getInstance()->setSearchPaths({"assets/AudioAssets"});
    eng::LogCapture capture;
    // Three calls but one load failure and one error in the log: the fallback of 40 is remembered
    // as well, so a missing file is not looked for on each call.
    for (int call = 0; call < 3; ++call) EXPECT_FLOAT_EQ(TetrisTile::getSize(), 40.0f) << call;
    EXPECT_EQ(capture.count("PuzzleTetrisTile.layout failed to load"), 1u);
    EXPECT_EQ(capture.count("ERROR: no cell size in PuzzleTetrisTile.layout"), 1u);
}

TEST_F(PiecesTest, DrawPieceCentresTheShapeAtRestScale) {
    TetrisPiece piece(ZelbarEnums::SHAPE_7, PuzzleTile::WATER);
    piece.drawPiece(100, 200);
    const float s = 40;
    EXPECT_EQ(piece.getNode()->getPosition(), eng::Vec2(100, 200));
    EXPECT_FLOAT_EQ(piece.getNode()->getScale(), TetrisPiece::REST_SCALE);
    // At rest the node is a square of 5 cells a side, whatever the shape. Grabbing shrinks it to
    // the shape's own 2 by 3 cells.
    EXPECT_EQ(piece.getNode()->getContentSize(), eng::Size(5 * s, 5 * s));
    // w = 2, h = 3: cells at ((x - 1 + 0.5) s, (y - 1.5 + 0.5) s).
    EXPECT_EQ(piece.getTileAt(0, 0)->getNode()->getPosition(), eng::Vec2(-0.5f * s, -1.0f * s));
    EXPECT_EQ(piece.getTileAt(1, 0)->getNode()->getPosition(), eng::Vec2(0.5f * s, -1.0f * s));
    EXPECT_EQ(piece.getTileAt(0, 2)->getNode()->getPosition(), eng::Vec2(-0.5f * s, 1.0f * s));
    // With s = 40 this is the corner (60, 140) and a size of 80 by 120, centred on (100, 200).
    // REST_SCALE does not enter into it.
    EXPECT_EQ(piece.getRect(), eng::Rect(100 - s, 200 - 1.5f * s, 2 * s, 3 * s));

    piece.grab();
    EXPECT_EQ(piece.getNode()->getContentSize(), eng::Size(2 * s, 3 * s));
    // Position, scale and the dropped flag are all disturbed first, so that each check after reset
    // has something to restore.
    piece.getNode()->setPosition(10, 10);
    piece.getNode()->setScale(1);
    piece.setDropped(true);
    piece.reset();
    EXPECT_EQ(piece.getNode()->getPosition(), eng::Vec2(100, 200));
    EXPECT_FLOAT_EQ(piece.getNode()->getScale(), TetrisPiece::REST_SCALE);
    EXPECT_FALSE(piece.isDropped());
    EXPECT_EQ(visibleLook(piece.getTileAt(0, 0))->getTag(), 7);

    // A turned piece keeps its cells centred in its own frame: the node's rotation turns them.
    piece.rotate(true, ZelbarEnums::ROTATION_90);
    piece.reset();
    // The same values as before the turn. If the cells were moved for the rotation as well, the
    // node's own rotation would turn them twice.
    EXPECT_EQ(piece.getTileAt(0, 0)->getNode()->getPosition(), eng::Vec2(-0.5f * s, -1.0f * s));
    EXPECT_EQ(piece.getTileAt(0, 2)->getNode()->getPosition(), eng::Vec2(-0.5f * s, 1.0f * s));
}

// Puts the piece's node under a running scene so that the stepped frames drive its actions, then
// counts those actions to tell one pulse from two.
TEST_F(PiecesTest, APulseStartedTwiceRunsOneChainAndEndsWithTheFlag) {
    auto* scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene);
    gftest::stepFrames(1);
    TetrisPiece piece(ZelbarEnums::SHAPE_2, PuzzleTile::WATER);
    piece.drawPiece(0, 0);
    scene->addChild(piece.getNode());
    piece.startHighlightEffects();
    gftest::stepSeconds(0.1f);
    // The second start comes while the first pulse is still under way. A second chain would raise
    // the count to 2 and have both pulling at the same scale.
    piece.startHighlightEffects();
    EXPECT_EQ(piece.getNode()->getNumberOfRunningActions(), 1u);
    gftest::stepSeconds(1.2f);  // still pulsing
    EXPECT_EQ(piece.getNode()->getNumberOfRunningActions(), 1u);
    piece.stopHighlightEffects();
    // Stopping gets 0.6 seconds to take effect. After that no action may be left, and the scale
    // must be back at rest and not caught halfway through a pulse.
    gftest::stepSeconds(0.6f);
    EXPECT_EQ(piece.getNode()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(piece.getNode()->getScale(), TetrisPiece::REST_SCALE);
}

TEST_F(PiecesTest, HoverOfAHeldPieceReadsTheTilesUnderItsCells) {
    makeBoard(PuzzleTile::EMPTY);
    // One tile differs from the rest, so the two cells checked below can give different answers
    // only if each reads the tile under itself.
    static_cast<BoardCell*>(board[1][1])->setType(PuzzleTile::ROCKS);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 7; ++y) {
            auto* node = eng::Node::create();
            node->setContentSize(eng::Size(40, 40));
            node->setPosition(40.0f * x, 40.0f * y);
            // The tile keeps a plain pointer, so the test holds a reference of its own for as long
            // as the board uses the node.
            node->retain();
            board[x][y]->node = node;
        }
    }
    TetrisPiece piece(ZelbarEnums::SHAPE_2, PuzzleTile::WATER);
    piece.drawPiece(0, 0);
    piece.getNode()->setScale(1);
    piece.getNode()->setAnchorPoint(eng::Vec2(0, 0));
    // The resting node is 200 by 200 with its anchor in the lower left corner, so its middle is at
    // -20 + 100 = 80. The square's cell centres are 20 to either side, at 60 and 100, which fall
    // within the tiles spanning 40 to 80 and 80 to 120.
    piece.getNode()->setPosition(-20, -20);  // inner node at (80, 80): cell centres over tiles (1, 1) .. (2, 2)
    piece.updateHover(board);
    EXPECT_EQ(piece.getTileAt(0, 0)->getHoverType(), PuzzleTile::ROCKS);
    EXPECT_EQ(piece.getTileAt(1, 1)->getHoverType(), PuzzleTile::EMPTY);
    // Pairs with the retain above. TearDown releases the tiles themselves, so they are left alone
    // here.
    for (auto& column : board) {
        for (ZelbarTile* tile : column) tile->node->release();
    }
}

TEST_F(PiecesTest, DrawingKeepsOneCellPerBoardCellAndTurnsItsBounds) {
    makeBoard(PuzzleTile::WATER);
    Drawing drawing(PuzzleTile::EARTH);
    EXPECT_EQ(drawing.getMatchability(), Drawing::INVALID);
    drawing.sketchTile(board, 3, 2, eng::Vec2(157, 95), 1.0f);
    // Sketching the same board cell again must not add a cell: four calls leave three tiles.
    drawing.sketchTile(board, 3, 2, eng::Vec2(157, 95), 1.0f);
    drawing.sketchTile(board, 4, 2, eng::Vec2(197, 95), 1.0f);
    drawing.sketchTile(board, 5, 2, eng::Vec2(237, 95), 1.0f);
    EXPECT_EQ(drawing.getNumTilesSketched(), 3);
    // The position passed in is the cell's lower left corner and the node sits at its centre, half
    // a pitch of 20 further each way: 157 + 20 = 177 and 95 + 20 = 115.
    EXPECT_EQ(drawing.getTileAt(3, 2)->getNode()->getPosition(), eng::Vec2(177, 115));
    EXPECT_EQ(visibleLook(drawing.getTileAt(4, 2))->getTag(), 11);  // partial over water
    EXPECT_EQ(drawing.getAnyDrawnTile(), drawing.getTileAt(3, 2));

    // Three cells in a row are 3 by 1 as drawn, so a quarter turn has to swap the bounds to 1 by
    // 3.
    drawing.defineMinMax(ZelbarEnums::ROTATION_90);
    EXPECT_EQ(drawing.getUnitWidth(), 1);
    EXPECT_EQ(drawing.getUnitHeight(), 3);
    eng::Rect box = drawing.getContainingBox(0.5f);  // back at rotation 0
    // The margin of 0.5 is in cells, so 20 is added on each side. That gives the corner (137, 75)
    // and a size of 160 by 80.
    EXPECT_EQ(box, eng::Rect(37 + 3 * 40 - 20, 15 + 2 * 40 - 20, 3 * 40 + 40, 40 + 40));

    // The board is passed along because the looks are chosen again from the tiles underneath: the
    // cells go from look 11 to look 3 over the same water.
    drawing.changeElement(PuzzleTile::LIFE, board);
    EXPECT_EQ(drawing.getType(), PuzzleTile::LIFE);
    EXPECT_EQ(drawing.getTileAt(5, 2)->getType(), PuzzleTile::LIFE);
    EXPECT_EQ(visibleLook(drawing.getTileAt(5, 2))->getTag(), 3);  // valid over water
}

// Counts how often the notification arrives. It derives from Ref because the notification centre
// calls back through a Ref member function.
class ValidationObserver : public eng::Ref {
public:
    void heard(eng::Ref*) { ++count; }
    int count = 0;
};

// Sound is started first because the effect's event is read from the audio journal, and it is shut
// down last, after that journal has been checked.
TEST_F(PiecesTest, TheValidationEffectSitsOverTheDrawingAndIsAnnounced) {
    AudioStatic::initSoundNow();
    ValidationObserver observer;
    eng::NotificationCenter::getInstance()->addObserver(&observer, GF_OBSERVER(ValidationObserver::heard),
                                                        Notifications::VALID_PIECE_DRAWN);
    auto drawing = draw(LINE3, 4, 1);  // column 4, rows 1..3
    drawing->runValidationAnimation();
    EXPECT_EQ(observer.count, 1);
    // The effect is looked up as the first child of the drawing's node, so a change in the order
    // of the children would break this lookup.
    eng::Node* effect = drawing->getNode()->getChildren().front();
    // The middle of column 4 and rows 1 to 3: 37 + 4.5 * 40 = 217 and 15 + 2.5 * 40 = 115. It
    // follows from the board cells, not from the positions passed while sketching, which start at
    // (0, 0) here.
    EXPECT_EQ(effect->getPosition(), eng::Vec2(37 + (4 + 0.5f) * 40, 15 + (1 + 1.5f) * 40));
    EXPECT_EQ(AudioStatic::manager()->studioSystem()->journal().count("start event:/FX_UI/FX_EndOverlayShimmer1"),
              1u);
    // The observer lives on the stack, so it must be taken off the shared notification centre
    // before the test returns; otherwise a later post would call a destroyed object.
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
    AudioStatic::shutdown();
}

}  // namespace
