// The toolboxes: filling at the start of a puzzle, shape draws from knowledge, validation of
// drawings, placement and its effects on the tiles and its notifications, corruption, the beam's
// reach, scroll swaps, and what items ask of the pieces.
#include <set>

#include <gtest/gtest.h>

#include "frame/util/GameRandom.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/abilities/AbilityKinds.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/items/Scroll.h"
#include "puzzle/kinds/TimedPuzzle.h"
#include "puzzle/ToolboxFixture.h"
#include "puzzle/pieces/TetrisShapes.h"

namespace {

using gftest::Posts;
using Shape = ZelbarEnums::TETRIS_SHAPES;
using Cells = std::vector<std::pair<int, int>>;

// A two-by-two block as (x, y) cells. It completes a SHAPE_2 piece, so tests that fill the slots
// with that shape can sketch it to get a valid drawing. The effects they check fall on columns 2
// and 3, rows 2 and 3.
const Cells SQUARE = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};

// Catches the scroll swap's list of changed slots.
class SwapListener : public eng::Ref {
public:
    // The notification center is given a raw pointer to this object, so the registration has to
    // end with the object's life. The destructor sees to that; without it a later swap could call
    // heard() on a dead listener.
    SwapListener() {
        eng::NotificationCenter::getInstance()->addObserver(this, GF_OBSERVER(SwapListener::heard),
                                                            Notifications::PIECES_SWAPPED_BY_SCROLL);
    }
    ~SwapListener() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
    std::vector<std::vector<int>> lists;

private:
    // The cast is unchecked: it relies on this notification being posted with a capsule of a
    // vector of ints. One list is stored per notification, so the size of lists also tells how
    // often a swap was announced.
    void heard(eng::Ref* payload) { lists.push_back(static_cast<ZelbarCapsule<std::vector<int>>*>(payload)->getValue()); }
};

class ToolboxTest : public gftest::ToolboxTest {
protected:
    // Shapes come back in slot order, so comparing the result with a vector checks the position of
    // a shape as well as its presence.
    std::vector<Shape> slotShapes() const {
        std::vector<Shape> shapes;
        for (const auto& slot : tetris->getSlots()) shapes.push_back(slot.shape);
        return shapes;
    }
    // Entries of getPieces() can be null, so this counts the pieces that really exist. Tests
    // compare it with getPiecesLeft() to catch a toolbox whose own count drifts from its list.
    int piecesHandedOut() const {
        int count = 0;
        for (TetrisPiece* piece : tetris->getPieces()) count += piece != nullptr;
        return count;
    }
    // Places whatever drawing the toolbox holds as completed, so a valid sketch() has to come
    // first. The empty list means that no creature stands on the board to be hit.
    void place() { toolbox->setPieceFromDrawing(hub->copyOfBoard(), {}); }
};

// All three cases have endurance 5. Without tutorial or medallion that gives 5 pieces, the
// medallion makes it 6, and the tutorial together with the medallion gives 11.
TEST_F(ToolboxTest, APuzzleStartHandsOutTheEnduranceBottomLineInPieces) {
    struct Case {
        bool tutorial, medallion;
        int pieces;
    };
    const Case cases[] = {{false, false, 5}, {false, true, 6}, {true, true, 11}};
    for (const Case& c : cases) {
        startGame(Element::blue(), 5, 3, c.tutorial, PuzzleTypes::PATHFINDING, c.medallion);
        EXPECT_EQ(tetris->getPiecesLeft(), c.pieces);
        EXPECT_EQ(piecesHandedOut(), c.pieces);
        // Summing the slots must give the same number again: a piece belonging to no slot, or
        // counted in two, would break the match.
        int total = 0;
        for (int count : tetris->getRemainingAvailableTetrisPiecesInSlots()) total += count;
        EXPECT_EQ(total, c.pieces);
        // Outside the tutorial the start overlay shows them; in it they are there at once.
        for (TetrisPiece* piece : tetris->getPieces()) EXPECT_EQ(piece->getIsHidden(), !c.tutorial);
        EXPECT_FALSE(tetris->haveAnyPiecesBeenUsed());
        // The next case starts a new game, so the old one is dropped first and the pool drained,
        // which keeps objects of one case from lasting into the next.
        GameManager::resetInstance();
        drainPool();
    }
}

// Knowledge is an exclusive upper bound on the shape number: with 3, only shapes 0, 1 and 2 may be
// drawn. Thirty pieces are dealt each time so that a shape out of range has many chances to
// appear.
TEST_F(ToolboxTest, KnowledgeBoundsTheShapesAndFourSlotsAreTheMost) {
    startGame(Element::blue(), 30, 3);
    for (Shape shape : slotShapes()) EXPECT_LT(int(shape), 3);
    GameManager::resetInstance();

    startGame(Element::blue(), 30, 41);
    EXPECT_EQ(tetris->getNumSlots(), TetrisToolbox::MAX_SLOTS);
    std::set<Shape> distinct;
    // Looks up the slot by the piece's shape and then the shape by that slot. The round trip fails
    // if a piece has a shape that no slot holds.
    for (TetrisPiece* piece : tetris->getPieces()) {
        distinct.insert(piece->getBaseShape());
        EXPECT_EQ(piece->getBaseShape(), tetris->getShapeInSlot(tetris->getSlotWithShape(piece->getBaseShape())));
    }
    // With 41 shapes to draw from, thirty free draws would nearly always give more than four
    // kinds, so exactly four shows that the draws are confined once the slots are full.
    EXPECT_EQ(distinct.size(), 4u) << "every piece takes one of the four slots' shapes";
    GameManager::resetInstance();

    // A damaged save's knowledge far beyond the table still gives pieces of real shapes.
    startGame(Element::blue(), 30, 500);
    for (TetrisPiece* piece : tetris->getPieces()) {
        EXPECT_LT(int(piece->getBaseShape()), TetrisShapes::SHAPE_COUNT);
    }
}

// The seed is set again right before the second deal because drawing moves the generator on.
// Without that, the second deal would continue the sequence and could differ from the first.
TEST_F(ToolboxTest, TheSameSeedHandsOutTheSameShapes) {
    startGame(Element::blue(), 8, 20);
    ZelbarUtilities::setSafeRandomSeed(99);
    tetris->createAvailableTetrisPieces(8, ZelbarEnums::NO_SHAPE);
    std::vector<Shape> first = slotShapes();
    ZelbarUtilities::setSafeRandomSeed(99);
    tetris->createAvailableTetrisPieces(8, ZelbarEnums::NO_SHAPE);
    EXPECT_EQ(slotShapes(), first);
}

// Slot 0 holds the square and slot 1 the line of three. The same drawing rules are then tried with
// cells that could still grow into a piece, cells that fit none, and cells that complete one.
TEST_F(ToolboxTest, ADrawingIsValidPartialOrInvalidByTheSlotsItsCellsFit) {
    startGame(Element::blue(), 2, 3);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_4});
    Posts posts({Notifications::PLAYER_DREW_VALID_PIECE, Notifications::VALID_PIECE_DRAWN});

    // Two cells in a column are part of both the square and the line of three, so the drawing may
    // still become either.
    Drawing* pair = sketch({{5, 1}, {5, 2}});
    EXPECT_EQ(pair->getMatchability(), Drawing::PARTIAL);
    // Neither shape contains a diagonal, so adding cells could not rescue this drawing. As with
    // the partial one, nothing is posted for it.
    Drawing* diagonal = sketch({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(diagonal->getMatchability(), Drawing::INVALID);
    EXPECT_TRUE(posts.posts.empty());

    Drawing* square = sketch(SQUARE);
    EXPECT_EQ(square->getMatchability(), Drawing::VALID);
    // The toolbox must pick the very piece waiting in the slot and highlight that object, since it
    // is the one a placement will use up.
    TetrisPiece* squarePiece = tetris->getAvailableTetrisPieceInSlot(0);
    EXPECT_EQ(toolbox->getDrawnTetrisPiece(), squarePiece);
    EXPECT_EQ(toolbox->getCompletedDrawing(), square);
    EXPECT_TRUE(squarePiece->isHighlighted());
    EXPECT_EQ(started(Drawing::EFFECT_SOUND), 1u);
    // Matching the same drawing again does not repeat the effect.
    hub->validateDrawing(square);
    // The whole list is compared after the second validation, so a repeated post would show up as
    // an extra entry, and the order of the two posts is fixed as well.
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"Valid Piece Drawn", "playerDrawValidPiece"}));

    // A line of three is the other slot's piece: the square stops pulsing.
    Drawing* line = sketch({{6, 0}, {6, 1}, {6, 2}});
    EXPECT_EQ(line->getMatchability(), Drawing::VALID);
    // Only one piece can be the drawn one. Completing another shape moves the choice to slot 1,
    // and the highlight of the earlier piece has to be taken back.
    EXPECT_EQ(toolbox->getDrawnTetrisPiece(), tetris->getAvailableTetrisPieceInSlot(1));
    EXPECT_FALSE(squarePiece->isHighlighted());
}

// Two pieces of one shape share slot 0, so the first placement shows how the next piece moves up
// and the second how the toolbox runs empty.
TEST_F(ToolboxTest, PlacingMixesEachCoveredTileAndPostsInOrder) {
    startGame(Element::blue(), 2, 3);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    // The four covered cells start as empty (2,2), Water (3,2), Earth (2,3) and Fire (3,3), so one
    // blue placement goes through four different mixing results.
    paint(3, 2, PuzzleTile::WATER);
    paint(2, 3, PuzzleTile::EARTH);
    paint(3, 3, PuzzleTile::FIRE);
    paint(4, 4, PuzzleTile::EARTH);  // beside the drawing: untouched
    sketch(SQUARE);
    TetrisPiece* placed = toolbox->getDrawnTetrisPiece();
    // Out-of-pieces and sidebar posts are listened to although the first placement must not send
    // them: the exact list below would fail if either appeared.
    Posts posts({Notifications::POWER_USED, Notifications::PLAYER_ACTION_ENDED,
                 Notifications::TRIGGER_END_OF_PLAYER_TURN, Notifications::LAST_PIECE, Notifications::OUT_OF_PIECES,
                 Notifications::REFRESH_SIDEBAR});
    place();

    // Empty takes Water; Water cancels; Earth and Water make Fog; Fire and Water hold all three.
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::WATER);
    EXPECT_EQ(tile(3, 2)->getType(), PuzzleTile::EMPTY);
    EXPECT_EQ(tile(2, 3)->getType(), PuzzleTile::FOG);
    EXPECT_EQ(tile(3, 3)->getType(), PuzzleTile::EMPTY);
    EXPECT_EQ(tile(4, 4)->getType(), PuzzleTile::EARTH);
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"OnPowerUsed", "Player Action Ended",
                                                     "Trigger End of Player Turn", "onLastPiece"}));
    EXPECT_EQ(tetris->getPiecesLeft(), 1);
    // One of two pieces is used, which leaves one, and that is why the last-piece post is expected
    // here and not the one for running out.
    EXPECT_EQ(tetris->getRemainingAvailableTetrisPiecesInSlot(0), 1);
    EXPECT_TRUE(placed->getIsHidden());
    TetrisPiece* next = tetris->getAvailableTetrisPieceInSlot(0);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, placed);
    // The successor has to be put into the slots node when it becomes the slot's first piece;
    // otherwise it would be available but not drawn.
    EXPECT_EQ(next->getNode()->getParent(), tetris->getAvailablePiecesParentNode());
    EXPECT_TRUE(tetris->haveAnyPiecesBeenUsed());
    EXPECT_EQ(toolbox->getCompletedDrawing(), nullptr);

    // Posts keeps collecting, so the list is emptied to count the second placement alone. That
    // placement goes from one piece to none, which posts running out and not the last piece again.
    posts.posts.clear();
    sketch({{6, 4}, {7, 4}, {6, 5}, {7, 5}});
    place();
    EXPECT_EQ(posts.count("Out Of Pieces"), 1);
    EXPECT_EQ(posts.count("onLastPiece"), 0);
    EXPECT_EQ(tetris->getPiecesLeft(), 0);
    EXPECT_TRUE(tetris->getSlotsWithVisiblePieces().empty());
}

// A single piece is dealt on purpose: in another puzzle type, placing it would empty the toolbox.
// Here a new piece takes its place at once, so the count stays at 1 and neither the last-piece nor
// the out-of-pieces post goes out.
TEST_F(ToolboxTest, AVillageAttackRefillsEveryPlacedPiece) {
    startGame(Element::blue(), 1, 3, false, PuzzleTypes::VILLAGE_ATTACK);
    fillWith({ZelbarEnums::SHAPE_2});
    sketch(SQUARE);
    Posts posts({Notifications::LAST_PIECE, Notifications::OUT_OF_PIECES, Notifications::REFRESH_SIDEBAR,
                 Notifications::TETRIS_PIECE_ADDED});
    place();
    EXPECT_EQ(tetris->getPiecesLeft(), 1);
    EXPECT_EQ(posts.count("onLastPiece") + posts.count("Out Of Pieces"), 0);
    EXPECT_EQ(posts.count("OnRefreshSidebar"), 1);
    ASSERT_EQ(posts.posts.size(), 2u);
    // rfind with position 0 matches only at the start of the string, so this tests the prefix and
    // leaves the slot number after the colon open.
    EXPECT_EQ(posts.posts[0].rfind("onTetrisPieceAdded:", 0), 0u) << "the slot number, the toolbox being ready";
}

// Two void contacts with the same colour. The first placement still brings Water and corrupts the
// colour; the second is made with a corrupted piece and shows what such a piece does to void,
// mixed, and plain tiles.
TEST_F(ToolboxTest, VoidCorruptsTheColourOnceAndCorruptedPiecesBringNoColour) {
    startGame(Element::blue(), 2, 3);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    paint(2, 2, PuzzleTile::VOID_TILE);
    paint(2, 3, PuzzleTile::EARTH);
    Posts posts({Notifications::TOOLBOX_ELEMENT_CORRUPTED});
    sketch(SQUARE);
    place();
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::WATER);
    EXPECT_EQ(tile(2, 3)->getType(), PuzzleTile::FOG);
    EXPECT_TRUE(toolbox->isElementCorrupted(PuzzleTile::WATER));
    EXPECT_FALSE(toolbox->isElementCorrupted(PuzzleTile::EARTH));
    EXPECT_EQ(posts.posts, (std::vector<std::string>{"onToolboxElementCorrupted:1"}));
    EXPECT_EQ(started("event:/FX_UI/FX_PieceSelect"), 1u) << "the toolbox switches to the corrupted colour";

    // The first placement turned this tile to Water, so it is painted void again to give the
    // second one something to touch.
    paint(2, 2, PuzzleTile::VOID_TILE);
    sketch(SQUARE);
    place();
    // The corrupted piece hands void power to each tile, which the tiles' rule takes as no colour.
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::EMPTY) << "void clears to empty ground";
    EXPECT_EQ(tile(2, 3)->getType(), PuzzleTile::FOG) << "element tiles stay";
    EXPECT_EQ(tile(3, 3)->getType(), PuzzleTile::WATER);
    EXPECT_EQ(tile(3, 2)->getType(), PuzzleTile::WATER);
    // The announcement goes out once, at the first contact, while the corruption count below goes
    // on to 2 with the second void tile.
    EXPECT_EQ(posts.posts.size(), 1u);
    EXPECT_EQ(toolbox->getCorruption(PuzzleTile::WATER), 2);
}

// The target at (3,3) lies under the square and the bystander at (5,5) does not. The bystander
// comes first in the list, so hitting just the first creature, or all of them, would be noticed.
TEST_F(ToolboxTest, APlacedPieceAttacksTheCreatureOnItsCellsAndFreezesOnce) {
    startGame(Element::blue(), 2, 3);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    auto* target = new gftest::TargetCreature();
    target->position = {3, 3};
    auto* bystander = new gftest::TargetCreature();
    bystander->position = {5, 5};
    // Arms the freeze for one placement: the first attack carries FREEZE_TURNS, the second 0. The
    // damage is the plain 1, as no passive ability is unlocked.
    toolbox->onFreezeUsed();
    sketch(SQUARE);
    toolbox->setPieceFromDrawing(hub->copyOfBoard(), {bystander, target});
    sketch(SQUARE);
    toolbox->setPieceFromDrawing(hub->copyOfBoard(), {bystander, target});
    ASSERT_EQ(target->attacks.size(), 2u);
    EXPECT_EQ(target->attacks[0].power, PuzzleTile::WATER);
    EXPECT_EQ(target->attacks[0].damage, 1);
    EXPECT_EQ(target->attacks[0].freezeTurns, PuzzleToolbox::FREEZE_TURNS);
    EXPECT_EQ(target->attacks[1].freezeTurns, 0);
    EXPECT_TRUE(bystander->attacks.empty());
    target->release();
    bystander->release();
}

// The passive abilities, read from the set at the start of a puzzle: Frost (4) freezes what
// every placement hits, Ice Bolt (5) doubles its damage; a locked one does nothing.
TEST_F(ToolboxTest, UnlockedPassiveAbilitiesShapeEveryPlacementsAttack) {
    struct Case {
        std::vector<std::pair<Ability::TYPE, bool>> abilities;  // kind, unlocked
        int freezeTurns;
        int damage;
    };
    // The rows cover no ability, locked ones, each passive alone, and both together. The last row
    // adds an unlocked Freeze, which must change neither number, because it is not a passive one.
    const Case cases[] = {
        {{}, 0, 1},
        {{{Ability::Frost, false}, {Ability::Icebolt, false}}, 0, 1},
        {{{Ability::Frost, true}}, PuzzleToolbox::FREEZE_TURNS, 1},
        {{{Ability::Icebolt, true}}, 0, 2},
        {{{Ability::Frost, true}, {Ability::Icebolt, true}, {Ability::Freeze, true}}, PuzzleToolbox::FREEZE_TURNS, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        startGame(Element::blue(), 2, 3);
        for (const auto& [type, unlocked] : c.abilities)
            player->getAbilities()->addAbility(AbilityKinds::make(type, unlocked));
        // startGame() has already set up the toolbox, so abilities added after it take effect only
        // through another reset. The pieces are filled in afterwards so that the two squares are
        // what the placements use.
        toolbox->resetForNewPuzzle(puzzle, player, 7, false);
        fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
        auto* target = new gftest::TargetCreature();
        target->position = {3, 3};
        // Two placements tell a passive ability from the armed freeze, which wears off after the
        // first.
        for (int placement = 0; placement < 2; ++placement) {
            sketch(SQUARE);
            toolbox->setPieceFromDrawing(hub->copyOfBoard(), {target});
        }
        ASSERT_EQ(target->attacks.size(), 2u);
        for (const auto& attack : target->attacks) {
            EXPECT_EQ(attack.freezeTurns, c.freezeTurns);
            EXPECT_EQ(attack.damage, c.damage);
        }
        target->release();
        // Clears the sketches of this case before its game goes away, so that the next case begins
        // with an empty list.
        drawings.clear();
        GameManager::resetInstance();
    }
}

// Blue is the colour the game starts with, so placing a blue piece must leave the flag unset; a
// red piece placed later sets it.
TEST_F(ToolboxTest, AnotherColoursPieceIsNotedInTheProgressFlags) {
    startGame(Element::blue(), 2, 3);
    player->getUnlockedPowers().addElement(true, false, false);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2});
    sketch(SQUARE);
    place();
    EXPECT_FALSE(StateManager::_instance->hasUsedAnotherColorPiece);

    // The flag for a switch stays unset with the silent argument, yet the pieces themselves must
    // still be recoloured.
    toolbox->goToElement(ZelbarEnums::PRIMARY_RED, true);
    EXPECT_FALSE(StateManager::_instance->elementSwitchedThisPuzzle) << "a silent switch";
    for (TetrisPiece* piece : tetris->getPieces()) {
        // One piece has been placed by now, and its entry may be null.
        if (piece) {
            EXPECT_EQ(piece->getType(), PuzzleTile::EARTH);
        }
    }
    sketch(SQUARE);
    place();
    EXPECT_TRUE(StateManager::_instance->hasUsedAnotherColorPiece);
    // The blue placement left Water here, and the Earth of the red piece turns it into Fog, so the
    // new colour reached the tiles and not just the pieces.
    EXPECT_EQ(tile(2, 2)->getType(), PuzzleTile::FOG);
}

// The order of the cycle is the order of getAvailableColors(): Water, Earth, Light. Stepping works
// on that list and wraps at its ends.
TEST_F(ToolboxTest, ColoursCycleThroughThePowersHeld) {
    startGame(Element::blue(), 2, 3);
    EXPECT_EQ(toolbox->getAvailableColors(), std::vector<PuzzleTile::Type>{PuzzleTile::WATER});
    toolbox->goToNextElement();
    EXPECT_EQ(toolbox->getPieceColor(), PuzzleTile::WATER) << "one colour: nothing to switch to";

    player->getUnlockedPowers().addElement(true, true, true);
    // New powers join the list of colours at a reset, so adding them to the player is not enough.
    toolbox->resetForNewPuzzle(puzzle, player, 7, false);
    EXPECT_EQ(toolbox->getAvailableColors(),
              (std::vector<PuzzleTile::Type>{PuzzleTile::WATER, PuzzleTile::EARTH, PuzzleTile::LIGHT}));
    toolbox->goToNextElement();
    EXPECT_EQ(toolbox->getPieceColor(), PuzzleTile::EARTH);
    // From Earth, one step back gives Water and the next wraps round to Light.
    toolbox->goToPrevElement();
    toolbox->goToPrevElement();
    EXPECT_EQ(toolbox->getPieceColor(), PuzzleTile::LIGHT);
    for (TetrisPiece* piece : tetris->getPieces()) EXPECT_EQ(piece->getType(), PuzzleTile::LIGHT);

    toolbox->goToElement(ZelbarEnums::PRIMARY_BLUE, false);
    EXPECT_EQ(toolbox->getPieceColor(), PuzzleTile::WATER);
    EXPECT_EQ(started("event:/FX_UI/FX_PieceSelect"), 1u);
    EXPECT_TRUE(StateManager::_instance->elementSwitchedThisPuzzle);
    // The switch flag belongs to a single puzzle, so a reset has to clear it.
    toolbox->resetForNewPuzzle(puzzle, player, 7, false);
    EXPECT_FALSE(StateManager::_instance->elementSwitchedThisPuzzle);
}

// The player stands at (2,3), left of the drawn row, so the beam points along +x. The cell (3,4)
// lies off that line and is dropped at every endurance.
TEST_F(ToolboxTest, TheBeamReachesFromThePlayerAsFarAsEnduranceAllows) {
    struct Case {
        int endurance;
        Cells kept;
    };
    const Cells drawn = {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {3, 4}};
    // Reach does not grow by one cell per point: endurance 1 and 2 both keep one cell, 4 keeps
    // two, and 6 keeps all four drawn on the line.
    const Case cases[] = {{4, {{3, 3}, {4, 3}}}, {1, {{3, 3}}}, {2, {{3, 3}}}, {6, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}}};
    for (const Case& c : cases) {
        startGame(Element::red(), c.endurance, 2);
        ASSERT_NE(beam, nullptr);
        player->setPuzzlePosition({2, 3});
        Drawing* drawing = sketch(drawn);
        Cells kept;
        // Scans the 9 by 7 board column by column, so kept is ordered by x and then y. The
        // expected lists must be written in that order to compare equal.
        for (int x = 0; x < 9; ++x) {
            for (int y = 0; y < 7; ++y) {
                if (drawing->getTileAt(x, y)) kept.push_back({x, y});
            }
        }
        EXPECT_EQ(kept, c.kept) << "endurance " << c.endurance;
        EXPECT_EQ(drawing->getNumTilesSketched(), int(drawn.size())) << "dropped cells still count as sketched";
        EXPECT_EQ(beam->getValidatedTiles().size(), c.kept.size());
        EXPECT_EQ(beam->getBeamDirection(), ZelbarGridPosition(1, 0));
        drawings.clear();
        GameManager::resetInstance();
    }
}

// The player at (4,1) sketches (4,2) and (4,3), so the beam points along +y. The first cell is
// empty and takes Earth; the second holds Water and becomes Fog.
TEST_F(ToolboxTest, AReadyBeamIsPlacedInItsOwnColourAndForgetsItsCells) {
    startGame(Element::red(), 4, 2);
    toolbox->goToElement(ZelbarEnums::PRIMARY_RED, true);
    player->setPuzzlePosition({4, 1});
    paint(4, 3, PuzzleTile::WATER);
    Drawing* drawing = sketch({{4, 2}, {4, 3}});
    EXPECT_EQ(beam->getBeamDirection(), ZelbarGridPosition(0, 1));
    // Makes the beam's drawing valid, which place() needs, though no piece from a slot was matched
    // here.
    beam->makeDrawingReadyToSet(drawing);
    EXPECT_EQ(drawing->getMatchability(), Drawing::VALID);
    Posts posts({Notifications::PLAYER_ACTION_ENDED, Notifications::TRIGGER_END_OF_PLAYER_TURN});
    place();
    EXPECT_EQ(tile(4, 2)->getType(), PuzzleTile::EARTH);
    EXPECT_EQ(tile(4, 3)->getType(), PuzzleTile::FOG);
    EXPECT_TRUE(beam->getValidatedTiles().empty());
    EXPECT_EQ(posts.posts.size(), 2u);

    // Endurance 0 builds no beam at all.
    player->setEndurance(0);
    toolbox->resetForNewPuzzle(puzzle, player, 7, false);
    Drawing* none = sketch({{4, 2}});
    EXPECT_TRUE(beam->getValidatedTiles().empty());
    EXPECT_EQ(none->getNumTilesSketched(), 1);
}

// Slots 0 and 2 hold shapes the scroll changes and slot 1 one that it does not, so the list of
// changed slots must be 0 and 2, and the piece in slot 1 must stay the same object.
TEST_F(ToolboxTest, AScrollSwapsItsShapesWhileOnAndBackWhenOff) {
    startGame(Element::blue(), 3, 3);
    fillWith({ZelbarEnums::SHAPE_6, ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_1});
    TetrisPiece* square = tetris->getAvailableTetrisPieceInSlot(1);
    SwapListener swaps;
    auto* scroll = static_cast<Scroll*>(make(Item::BeamScroll));  // 6 -> 10 and 1 -> 30
    // Holds the scroll for the whole test, including the drain at the end, as the toolbox is
    // handed the same pointer several times.
    kit::KeepAlive<Item> keep(scroll);
    tetris->onScrollOn(scroll);
    EXPECT_EQ(slotShapes(), (std::vector<Shape>{ZelbarEnums::SHAPE_10, ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_30}));
    EXPECT_EQ(tetris->getAvailableTetrisPieceInSlot(0)->getBaseShape(), ZelbarEnums::SHAPE_10);
    EXPECT_EQ(tetris->getAvailableTetrisPieceInSlot(0)->getNode()->getParent(), tetris->getAvailablePiecesParentNode());
    EXPECT_EQ(tetris->getAvailableTetrisPieceInSlot(1), square) << "an untouched slot keeps its piece";
    ASSERT_EQ(swaps.lists.size(), 1u);
    EXPECT_EQ(swaps.lists[0], (std::vector<int>{0, 2}));
    EXPECT_EQ(tetris->getActiveScrolls(), std::vector<Scroll*>{scroll});

    tetris->onScrollOff(scroll);
    EXPECT_EQ(slotShapes(), (std::vector<Shape>{ZelbarEnums::SHAPE_6, ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_1}));
    EXPECT_EQ(swaps.lists.size(), 2u);
    EXPECT_TRUE(tetris->getActiveScrolls().empty());
    // Swapping there and back replaces pieces one for one, so the three dealt remain three.
    EXPECT_EQ(tetris->getPiecesLeft(), 3);

    // A toolbox without the scroll's shapes changes nothing and tells no one.
    fillWith({ZelbarEnums::SHAPE_2});
    tetris->onScrollOn(scroll);
    EXPECT_EQ(swaps.lists.size(), 2u);
    // Switched off even though it swapped nothing, so that the toolbox does not end the test with
    // this scroll still active.
    tetris->onScrollOff(scroll);
    drainPool();
}

// Using the item works as a toggle: the first use switches the scroll on and the second off, which
// undoes the swap and clears the list of active scrolls.
TEST_F(ToolboxTest, UsingAScrollTwiceLeavesThePiecesAsTheyWere) {
    startGame(Element::blue(), 2, 3);
    fillWith({ZelbarEnums::SHAPE_6, ZelbarEnums::SHAPE_2});
    auto* scroll = static_cast<Scroll*>(make(Item::BeamScroll));
    kit::KeepAlive<Item> keep(scroll);
    scroll->use();  // through the hub to the toolbox
    EXPECT_EQ(slotShapes(), (std::vector<Shape>{ZelbarEnums::SHAPE_10, ZelbarEnums::SHAPE_2}));
    scroll->use();
    EXPECT_EQ(slotShapes(), (std::vector<Shape>{ZelbarEnums::SHAPE_6, ZelbarEnums::SHAPE_2}));
    EXPECT_TRUE(tetris->getActiveScrolls().empty());
}

// Knowledge 2 allows shapes 0 and 1, and the scroll turns 1 into 30, so the draws must give
// exactly 0 and 30. If both are equally likely, forty draws miss one of them about twice in 2^40
// runs.
TEST_F(ToolboxTest, AnActiveScrollChangesTheShapesDrawnAfterwards) {
    startGame(Element::blue(), 1, 2);
    auto* scroll = static_cast<Scroll*>(make(Item::BeamScroll));  // 1 -> 30
    tetris->onScrollOn(scroll);
    std::set<Shape> drawn;
    for (int i = 0; i < 40; ++i) drawn.insert(tetris->getRandomShape());
    EXPECT_EQ(drawn, (std::set<Shape>{ZelbarEnums::SHAPE_0, ZelbarEnums::SHAPE_30}));
    tetris->onScrollOff(scroll);
    drainPool();
}

// One slot's pieces all go to another slot with one extra. With a single slot there is no other to
// receive them, so the potion leaves the count at 1.
TEST_F(ToolboxTest, AnEmpoweredPotionTradesOneSlotForAnotherPlusOne) {
    startGame(Element::blue(), 3, 3);
    fillWith({ZelbarEnums::SHAPE_2});
    tetris->onEmpoweredPotionUsed();  // one slot: nothing to trade
    EXPECT_EQ(tetris->getPiecesLeft(), 1);

    for (int slots : {2, 4}) {
        std::vector<Shape> shapes = {ZelbarEnums::SHAPE_4, ZelbarEnums::SHAPE_6, ZelbarEnums::SHAPE_8};
        // Keeps one single-piece slot for the two-slot case and three for the four-slot case. With
        // the four squares put in front, the slots hold 4, 1 or 4, 1, 1, 1.
        shapes.resize(slots - 1);
        shapes.insert(shapes.begin(), 4, ZelbarEnums::SHAPE_2);  // slot 0 holds four
        fillWith(shapes);
        const std::vector<int> before = tetris->getRemainingAvailableTetrisPiecesInSlots();
        GameRandom::srand48(5);
        tetris->onEmpoweredPotionUsed();
        const std::vector<int> after = tetris->getRemainingAvailableTetrisPiecesInSlots();
        ASSERT_EQ(after.size(), size_t(slots)) << "no slot is opened";
        // Finds the slots by what changed and not by number, since either may be picked: an
        // emptied slot was traded, a grown one gained.
        int traded = -1, gained = -1, unchanged = 0;
        for (int slot = 0; slot < slots; ++slot) {
            if (after[slot] == 0) traded = slot;
            else if (after[slot] > before[slot]) gained = slot;
            else unchanged += after[slot] == before[slot];
        }
        ASSERT_NE(traded, -1) << slots << " slots";
        ASSERT_NE(gained, -1) << slots << " slots";
        // If slot 0 is traded into slot 1, the result is 1 + 4 + 1 = 6. With four slots the total
        // goes from 7 to 8, the same gain of one.
        EXPECT_EQ(after[gained], before[gained] + before[traded] + 1) << "every traded piece and one more, even with four slots";
        EXPECT_EQ(unchanged, slots - 2);
        EXPECT_EQ(tetris->getPiecesLeft(), int(shapes.size()) + 1);
        EXPECT_EQ(piecesHandedOut(), int(shapes.size()) + 1);
    }
}

// The counts run from 3 to 4 with the endurance potion, stay at 4 when liquid luck replaces the
// pieces, and return to 3 with the removal. Both ways of counting must agree after the last two
// steps.
TEST_F(ToolboxTest, PotionsAddReplaceAndRemovePieces) {
    startGame(Element::blue(), 3, 5);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_4});
    Posts posts({Notifications::REFRESH_SIDEBAR});
    tetris->onEndurancePotionUsed();
    EXPECT_EQ(tetris->getPiecesLeft(), 4);
    for (TetrisPiece* piece : tetris->getPieces()) EXPECT_TRUE(piece->getIsHidden());

    tetris->onLiquidLuckUsed();
    EXPECT_EQ(tetris->getPiecesLeft(), 4);
    EXPECT_EQ(piecesHandedOut(), 4);
    // Counted since before the first potion, so the two potions together may refresh the sidebar
    // just once.
    EXPECT_EQ(posts.count("OnRefreshSidebar"), 1);

    tetris->removeRandomPiece();
    EXPECT_EQ(tetris->getPiecesLeft(), 3);
    EXPECT_EQ(piecesHandedOut(), 3);
}

TEST_F(ToolboxTest, ATowerVortexPotionBuysTimeInsteadOfAPiece) {
    class Vortex : public gftest::TestPuzzle, public TimedPuzzle {
    public:
        // Puzzle is a virtual base shared by both parents, so the most derived class has to
        // construct it itself; the calls in the parents' constructors are skipped.
        Vortex(PuzzleDifficulty* difficulty) : Puzzle(), TestPuzzle(7, difficulty, PuzzleTypes::TOWER_VORTEX) {}
    };
    startGame(Element::blue(), 2, 3);
    auto* vortex = new Vortex(difficulty(0, 0, 0, 0));
    vortex->generate();
    tetris->resetForNewPuzzle(vortex, player, 7, false);
    tetris->onEndurancePotionUsed();
    // The potion adds 15 seconds to the puzzle's bonus, and the two pieces dealt for endurance 2
    // stay two.
    EXPECT_EQ(vortex->bonusSeconds, 15);
    EXPECT_EQ(tetris->getPiecesLeft(), 2);
    // Points the toolbox back to the fixture's puzzle before the vortex is released, so that it is
    // not left with a puzzle that no longer exists.
    tetris->resetForNewPuzzle(puzzle, player, 7, false);
    vortex->release();
}

// Slot 0 holds one piece and slot 1 two of the same shape. A slot number past the end gives
// NO_SHAPE.
TEST_F(ToolboxTest, SlotQueriesAndHitsFollowTheShownPieces) {
    startGame(Element::blue(), 3, 3);
    fillWith({ZelbarEnums::SHAPE_2, ZelbarEnums::SHAPE_4, ZelbarEnums::SHAPE_4});
    EXPECT_EQ(tetris->getShapeInSlot(1), ZelbarEnums::SHAPE_4);
    EXPECT_EQ(tetris->getShapeInSlot(7), ZelbarEnums::NO_SHAPE);
    EXPECT_TRUE(tetris->doesToolboxContainShape(ZelbarEnums::SHAPE_4));
    EXPECT_FALSE(tetris->doesToolboxContainShape(ZelbarEnums::SHAPE_6));
    EXPECT_EQ(tetris->getSlotsWithVisiblePieces(), (std::vector<int>{0, 1}));
    // Only a slot's first piece stands in the slots node.
    EXPECT_EQ(tetris->getAvailablePiecesParentNode()->getChildren().size(), 2u);

    TetrisPiece* second = tetris->getAvailableTetrisPieceInSlot(1);
    // Slots lie in a column: a slot's place is the origin plus its number times the spacing in y,
    // so slot 1 is one spacing away.
    const eng::Vec2 slotOne = PuzzleToolbox::PIECES_ORIGIN + eng::Vec2(0, PuzzleToolbox::SLOT_SPACING);
    EXPECT_EQ(tetris->hitTetrisPiece(slotOne, false), second);
    EXPECT_EQ(tetris->hitTetrisPiece(eng::Vec2(200, 100), false), nullptr);
    tetris->setHeldPiece(second);
    // Slot 1 has another piece waiting, but it is not shown, so skipping the held one leaves
    // nothing to hit.
    EXPECT_EQ(tetris->hitTetrisPiece(slotOne, true), nullptr) << "the held piece is skipped when asked";
    // Hiding makes pieces unhittable without removing them: displaying the slot again brings back
    // the same object.
    tetris->hideAllPieces();
    EXPECT_EQ(tetris->hitTetrisPiece(slotOne, false), nullptr);
    EXPECT_EQ(tetris->getAvailableVisibleTetrisPieceInSlot(1), nullptr);
    tetris->displayPieceInSlot(1);
    EXPECT_EQ(tetris->getAvailableVisibleTetrisPieceInSlot(1), second);
}

// Two delimiters in a row give an empty string between them, so the later fields keep their
// positions. Text without a delimiter comes back whole as a single entry.
TEST_F(ToolboxTest, SplitKeepsEmptyPiecesBetweenDelimiters) {
    EXPECT_EQ(PuzzleToolbox::split("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(PuzzleToolbox::split("abc", ","), (std::vector<std::string>{"abc"}));
}

}  // namespace
