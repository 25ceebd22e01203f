// Creatures and projectiles on an all-Empty board: the elemental attack table, freeze and stun,
// the rusher's dash, the guardian, the ghost's trail, the splash and the projectile's step.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/audio/AudioStatic.h"
#include "puzzle/creatures/Ghost.h"
#include "puzzle/creatures/Golem.h"
#include "puzzle/creatures/RusherGolem.h"
#include "puzzle/creatures/SplasherGolem.h"
#include "puzzle/creatures/SplasherGolemProjectile.h"
#include "support/GameTest.h"
#include "PuzzleTestSupport.h"

namespace {

using T = PuzzleTile;
using gftest::PuzzlePtr;
using gftest::TestPuzzle;

class CreatureTest : public gftest::BoardArtTest {
protected:
    // Keeps the concrete type C, so tests can call a subclass's own methods. The returned pointer
    // is borrowed from the puzzle; the release must come after the puzzle has taken the creature,
    // or its only reference would be gone.
    template <class C>
    C* add(Puzzle& puzzle, C* creature, ZelbarGridPosition cell) {
        puzzle.addCreatureToPuzzle(creature, cell);
        creature->release();  // the puzzle holds it
        return creature;
    }
    // maxHealth is set before the golem joins a puzzle, and the golem then starts with that many
    // points. Changing it later means setting health too, as the splash test does.
    static Golem* golemOf(Golem::GolemColors color, int health) {
        auto* golem = new Golem(color, false);
        golem->maxHealth = health;
        return golem;
    }
    static std::string row(const Puzzle& puzzle, int r) {
        return gftest::boardPicture(puzzle)[PuzzleBoard::ROWS - 1 - r];
    }
    // A missing child counts as not shown, so a false result does not prove that the mark exists.
    static bool shown(Golem* golem, int tag) {
        eng::Node* child = golem->visuals->getChildByTag(tag);
        return child && child->isVisible();
    }
};

// One row of the attack table: the golem before the hit, the power and stun turns sent at it, and
// the state expected afterwards.
struct AttackCase {
    const char* name;
    Golem::GolemColors color;
    int health;
    T::Type power;
    int stunTurns;
    int healthAfter;
    bool dead, stunned;
    Golem::GolemColors colorAfter;
};

// Damage applies when the power equals the golem's colour (Blue and Water) or is its opposite
// (Blue and Fire). A mixed colour hit by one of its parts, Purple by Earth, is only stunned, and
// only if stun turns are given. An unrelated power does nothing even with 3 stun turns, and Clear
// takes the power's colour without being stunned.
TEST_F(CreatureTest, TheElementalAttackHurtsStunsOrRecoloursByElement) {
    const AttackCase cases[] = {
        {"equal, two hit points: survives", Golem::Blue, 2, T::WATER, 0, 1, false, false, Golem::Blue},
        {"opposite: one hit point dies", Golem::Blue, 1, T::FIRE, 0, 0, true, false, Golem::Blue},
        {"equal with stun", Golem::Red, 2, T::EARTH, 2, 1, false, true, Golem::Red},
        {"contains: stunned, not hurt", Golem::Purple, 1, T::EARTH, 2, 1, false, true, Golem::Purple},
        {"contains without stun turns", Golem::Purple, 1, T::EARTH, 0, 1, false, false, Golem::Purple},
        {"unrelated: nothing", Golem::Red, 1, T::LIGHT, 3, 1, false, false, Golem::Red},
        {"clear takes the colour", Golem::Clear, 1, T::LIGHT, 2, 1, false, false, Golem::Yellow},
    };
    for (const AttackCase& c : cases) {
        PuzzlePtr puzzle = emptyBoard();
        Golem* golem = add(*puzzle, golemOf(c.color, c.health), {4, 3});
        // The arguments after the power are damage, freeze turns and stun turns; freezing is kept
        // at 0 so that it cannot affect the outcome.
        golem->acceptElementalAttack(c.power, 1, 0, c.stunTurns);
        EXPECT_EQ(golem->health, c.healthAfter) << c.name;
        EXPECT_EQ(golem->isDead, c.dead) << c.name;
        EXPECT_EQ(golem->isStunned, c.stunned) << c.name;
        EXPECT_EQ(golem->color, c.colorAfter) << c.name;
        // A killed golem has to leave the puzzle's list as part of the same attack.
        EXPECT_EQ(puzzle->getCreatures().size(), c.dead ? 0u : 1u) << c.name;
    }
}

// The two marks exclude each other: a golem with 2 points shows one, and the hit that leaves 1
// point swaps them.
TEST_F(CreatureTest, ATwoHitPointGolemShowsItsOneHitPointMarkAfterAHit) {
    PuzzlePtr puzzle = emptyBoard();
    Golem* golem = add(*puzzle, golemOf(Golem::Blue, 2), {4, 3});
    EXPECT_TRUE(shown(golem, Golem::TWO_HEALTH_CHILD));
    EXPECT_FALSE(shown(golem, Golem::ONE_HEALTH_CHILD));
    golem->acceptElementalAttack(T::WATER, 1, 0, 0);
    EXPECT_FALSE(shown(golem, Golem::TWO_HEALTH_CHILD));
    EXPECT_TRUE(shown(golem, Golem::ONE_HEALTH_CHILD));
}

// Joining the board is enough to paint the cell: Red turns (4,3) to Earth. Balancing changes both
// the colour and the tile type, so a Clear golem goes with invisible blocks instead of an element.
TEST_F(CreatureTest, AGolemPaintsItsCellAndTheBalanceCrystalMakesItClear) {
    PuzzlePtr puzzle = emptyBoard();
    Golem* golem = add(*puzzle, golemOf(Golem::Red, 1), {4, 3});
    EXPECT_EQ(puzzle->getTileAt(4, 3)->getType(), T::EARTH);
    golem->acceptBalancing();
    EXPECT_EQ(golem->color, Golem::Clear);
    EXPECT_EQ(golem->tileType, T::INVISIBLE_BLOCK);
}

// With freeze(2), the first creature turn comes before any status update, the second after one
// update with 1 turn left, and the third after another with 0 left, when the golem moves again.
TEST_F(CreatureTest, FrozenForTwoTurnsItStaysTwoCreatureTurnsAndAHitThawsIt) {
    PuzzlePtr puzzle = emptyBoard();
    Golem* golem = add(*puzzle, golemOf(Golem::Red, 2), {4, 3});
    golem->freeze(2);
    EXPECT_TRUE(golem->freezeLayer->isVisible());
    const ZelbarGridPosition start = golem->getGridPosition();
    // Frozen in the player's turn: the status update comes before each later creature turn.
    for (int turn = 0; turn < 2; ++turn) {
        if (turn > 0) golem->updateStatusEffects();
        golem->turnUpdate({0, 0});
        EXPECT_EQ(golem->getGridPosition(), start) << "turn " << turn;
    }
    golem->updateStatusEffects();
    golem->turnUpdate({0, 0});
    EXPECT_FALSE(golem->getGridPosition() == start);

    golem->freeze(5);
    // Light is unrelated to Red, so this hit does no damage, yet it ends a freeze that had 5 turns
    // to go.
    golem->acceptElementalAttack(T::LIGHT, 1, 0, 0);
    EXPECT_FALSE(golem->isFrozen);
    EXPECT_FALSE(golem->freezeLayer->isVisible());
    // The same power now carries 3 freeze turns, and they take hold because the previous hit left
    // the golem thawed.
    golem->acceptElementalAttack(T::LIGHT, 1, 3, 0);  // unfrozen and coloured: freezes
    EXPECT_TRUE(golem->isFrozen);
    EXPECT_EQ(golem->frozenTurns, 3);
}

// An update spends one kind of turn at a time. With one turn of each, the first update uses up the
// freeze and leaves the stun untouched; the second ends the stun.
TEST_F(CreatureTest, StunCountsDownOnlyWhenNotFrozen) {
    PuzzlePtr puzzle = emptyBoard();
    Golem* golem = add(*puzzle, golemOf(Golem::Red, 1), {4, 3});
    golem->stun(1);
    golem->freeze(1);
    golem->updateStatusEffects();
    EXPECT_FALSE(golem->isFrozen);
    EXPECT_TRUE(golem->isStunned);
    golem->updateStatusEffects();
    EXPECT_FALSE(golem->isStunned);
}

// The dash runs right from column 4 and ends in column 5, before the Rocks in column 6. Only these
// two cells become Fire; columns 7 and 8 stay Empty.
TEST_F(CreatureTest, ARusherStopsOneCellShortOfRocksAndPaintsOnlyWhatItReached) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(6, 3)->setType(T::ROCKS);
    auto* rusher = add(*puzzle, new RusherGolem(Golem::Orange, 1), {4, 3});
    rusher->rushPosition({4, 3}, {5, 3}, {0, 0});
    EXPECT_EQ(rusher->getGridPosition(), ZelbarGridPosition(5, 3));
    EXPECT_EQ(row(*puzzle, 3), "....FFR..");
}

// With the player at (0,0) nothing happens. The player at (5,5), next to the guardian, sets off
// the dash from row 5 down to row 2. When the player later stands next to it again, at (4,3), it
// keeps its place and plays Shake. Stunning it has no effect.
TEST_F(CreatureTest, AGuardianDashesOnceWhenThePlayerArrivesThenOnlyShakes) {
    PuzzlePtr puzzle = emptyBoard();
    auto* guardian = add(*puzzle, new GuardianGolem(true), {4, 5});
    guardian->turnUpdate({0, 0});  // the player is far away
    EXPECT_EQ(guardian->getGridPosition(), ZelbarGridPosition(4, 5));
    guardian->turnUpdate({5, 5});
    EXPECT_EQ(guardian->getGridPosition(), ZelbarGridPosition(4, 2));
    EXPECT_EQ(guardian->rushCount, 1);
    guardian->turnUpdate({4, 3});
    EXPECT_EQ(guardian->getGridPosition(), ZelbarGridPosition(4, 2));
    EXPECT_EQ(guardian->animationManager->getRunningTimelineName(), "Shake");
    guardian->stun(3);
    EXPECT_FALSE(guardian->isStunned);
}

// The block marks only the cell the ghost is on: moving from (5,3) to (6,3) empties the first and
// blocks the second.
TEST_F(CreatureTest, AGhostLeavesAnInvisibleBlockThatClearsWhenItMovesOn) {
    PuzzlePtr puzzle = emptyBoard();
    Ghost* ghost = add(*puzzle, new Ghost(), {4, 3});
    ghost->moveToPosition({5, 3}, {0, 0});
    EXPECT_EQ(puzzle->getTileAt(5, 3)->getType(), T::INVISIBLE_BLOCK);
    ghost->moveToPosition({6, 3}, {0, 0});
    EXPECT_EQ(puzzle->getTileAt(5, 3)->getType(), T::EMPTY);
    EXPECT_EQ(puzzle->getTileAt(6, 3)->getType(), T::INVISIBLE_BLOCK);
    ghost->acceptElementalAttack(T::WATER, 1, 2, 2);  // powers do not reach it
    EXPECT_FALSE(ghost->isFrozen || ghost->isStunned || ghost->isDead);
    puzzle->getTileAt(7, 3)->setType(T::ROCKS);
    puzzle->getTileAt(6, 4)->setType(T::LOCK);
    const std::vector<ZelbarGridPosition> open = ghost->getOpenNeighborsPositions({0, 0});
    // Rocks at (7,3) count as open to a ghost, while the Lock at (6,4) does not. The order right,
    // left, down is compared too.
    EXPECT_EQ(open, (std::vector<ZelbarGridPosition>{{7, 3}, {5, 3}, {6, 2}}));
}

// The hit releases four sprays, one for each direction. The vertical ones reach rows 6 and 0, but
// in row 3 only columns 3 and 4 turn to Water; the Lock and columns 0 to 2 stay as they were.
TEST_F(CreatureTest, TheSplashBesideALockPaintsOnlyTheTwoCellsBeforeIt) {
    PuzzlePtr puzzle = emptyBoard();
    puzzle->getTileAt(5, 3)->setType(T::LOCK);
    auto* splasher = add(*puzzle, new SplasherGolem(Golem::Blue), {4, 3});
    // The splasher is already on the board, so both values are set; with 2 points it survives the
    // hit of 1.
    splasher->maxHealth = 2;
    splasher->health = 2;
    // Keeps it in its cell during the creature turn that endPlayerTurn leads to.
    splasher->isStationary = true;
    // Adding the splasher painted its cell, so it is emptied again; the Water found there at the
    // end must then come from the splash.
    puzzle->getTileAt(4, 3)->setType(T::EMPTY);
    splasher->takeDamage(1);
    ASSERT_EQ(puzzle->getProjectiles().size(), 4u);
    puzzle->getTurnManager()->beginFirstTurn();
    puzzle->endPlayerTurn();
    // The sprays fly over many frames and leave the list when done; the limit of 200 frames (10 s)
    // keeps a stuck one from hanging the test.
    for (int frame = 0; frame < 200 && !puzzle->getProjectiles().empty(); ++frame) puzzle->update(0.05f);
    EXPECT_TRUE(puzzle->getProjectiles().empty());
    EXPECT_EQ(row(*puzzle, 3), "...BBK...");
    EXPECT_EQ(row(*puzzle, 6), "....B....");  // the upward spray crossed the column
    EXPECT_EQ(row(*puzzle, 0), "....B....");
}

// A single long frame of 0.2 s moves the spray 40 units. The difference of positions is compared,
// so the starting offset does not matter.
TEST_F(CreatureTest, AProjectileMovesAtMostOneCellAFrame) {
    PuzzlePtr puzzle = emptyBoard();
    std::unique_ptr<SplasherGolemProjectile> spray(
        SplasherGolemProjectile::create({4, 3}, T::WATER, ZelbarEnums::RIGHT, nullptr));
    const float x = spray->node->getPositionX();
    // getTiles returns a const reference while update takes a mutable grid. The cast still refers
    // to the puzzle's own tiles, not to a copy.
    PuzzleTileGrid& tiles = const_cast<PuzzleTileGrid&>(puzzle->getTiles());
    spray->update(0.2f, tiles);
    EXPECT_FLOAT_EQ(spray->node->getPositionX() - x, 40);
    EXPECT_TRUE(spray->movedThisFrame);
}

// Each creature stores its own position in the puzzle's list, so removing the first must shift the
// others from 1 and 2 to 0 and 1; a stale index would point at the wrong creature or past the end.
TEST_F(CreatureTest, DeathRenumbersTheCreaturesAfterIt) {
    PuzzlePtr puzzle = emptyBoard();
    Golem* first = add(*puzzle, golemOf(Golem::Red, 1), {1, 1});
    Golem* second = add(*puzzle, golemOf(Golem::Blue, 1), {3, 3});
    Golem* third = add(*puzzle, golemOf(Golem::Yellow, 1), {5, 5});
    first->takeDamage(1);
    EXPECT_TRUE(first->isDead);
    EXPECT_FALSE(first->getNode()->isVisible());
    ASSERT_EQ(puzzle->getCreatures().size(), 2u);
    EXPECT_EQ(second->indexInArray, 0);
    EXPECT_EQ(third->indexInArray, 1);
}

// Even for an undefined colour the caller gets a node it can use, just one without children; the
// problem shows only in the log.
TEST_F(CreatureTest, AnUndefinedColourLogsAndShowsNothing) {
    eng::LogCapture capture;
    Golem golem(false);
    eng::Node* look = golem.loadColorSprite(Golem::UNDEFINED_COLOR);
    EXPECT_TRUE(capture.contains("Tried to create a golem of undefined color"));
    EXPECT_EQ(look->getChildrenCount(), 0u);
}

}  // namespace
