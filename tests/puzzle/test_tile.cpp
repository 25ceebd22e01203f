// The board tile's rules with their side effects: powers and their sounds, notifications and
// timelines; items that survive or not; authored cells; volcanic and melting turns; gates and
// locks; reachability and collection; random items.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "puzzle/TileFixture.h"

namespace {

using T = PuzzleTile;
using gftest::TileTest;
using gftest::stepFrames;

// One row of the power table: a tile built as `cell` takes `power` and must end as `after`. The
// sounds are compared as a whole ordered list, so an extra or repeated sound fails a row just as a
// missing one does.
struct PowerCase {
    const char* what;
    // `after` is the settled type, not the mixed colour in passing: WATER hit by WATER is listed
    // as EMPTY, because equal colours cancel instead of staying.
    T::Type cell, power, after;
    std::vector<std::string> sounds;  // every puzzle sound started, in order
    std::string timeline;             // running on the look afterwards ("" none)
    int rocksDestroyed;
};
// Defined above the table because the rows build their strings from it: within one source file,
// globals are initialised from top to bottom, so moving it below would make the rows read an
// unbuilt string.
const std::string FX = "event:/FX_Puzzle/";
// When colours cancel, the sound and the timeline follow the colour that stood on the tile, not
// the power: FIRE hit by WATER gives FX_FireDEST and "Orange Balance". When a colour results, the
// sound follows the result: WATER hit by EARTH gives FX_FogCRT. A refused power makes no sound,
// and either wiggles ("OutOfBounds") or leaves the look with no timeline at all.
const PowerCase POWER_CASES[] = {
    {"empty ground takes the colour", T::EMPTY, T::WATER, T::WATER, {FX + "FX_WaterCRT"}, "Unbalance", 0},
    {"equal colours cancel", T::WATER, T::WATER, T::EMPTY, {FX + "FX_WaterDEST"}, "Blue Balance", 0},
    {"all three primaries cancel", T::FIRE, T::WATER, T::EMPTY, {FX + "FX_FireDEST"}, "Orange Balance", 0},
    {"light on fog cancels", T::FOG, T::LIGHT, T::EMPTY, {FX + "FX_FogDEST"}, "Purple Balance", 0},
    {"colours mix", T::WATER, T::EARTH, T::FOG, {FX + "FX_FogCRT"}, "Unbalance", 0},
    {"earth on fire leaves light", T::FIRE, T::EARTH, T::LIGHT, {FX + "FX_LightCRT"}, "Unbalance", 0},
    {"earth breaks rocks", T::ROCKS, T::EARTH, T::EARTH, {FX + "FX_EarthCRT"}, "Unbalance", 1},
    {"rocks resist water", T::ROCKS, T::WATER, T::ROCKS, {}, "OutOfBounds", 0},
    {"a house falls to light", T::HOUSE, T::LIGHT, T::LIGHT, {FX + "FX_HouseDestruction", FX + "FX_LightCRT"},
     "Unbalance", 0},
    {"a gate does not change nor wiggle", T::GATE, T::EARTH, T::GATE, {}, "", 0},
    {"a lock does not change", T::LOCK, T::WATER, T::LOCK, {}, "", 0},
    {"up-stairs do not change", T::STAIRS_UP, T::LIGHT, T::STAIRS_UP, {}, "", 0},
    {"a golem portal wiggles", T::GOLEM_PORTAL, T::WATER, T::GOLEM_PORTAL, {}, "OutOfBounds", 0},
    {"down-stairs take the colour", T::STAIRS_DOWN, T::LIFE, T::LIFE, {FX + "FX_LifeCRT"}, "Unbalance", 0},
    // Void power is no colour: no colour on no colour leaves empty ground.
    {"void clears void", T::VOID_TILE, T::VOID_TILE, T::EMPTY, {}, "FadeIn", 0},
    {"void clears a house", T::HOUSE, T::VOID_TILE, T::EMPTY, {FX + "FX_HouseDestruction"}, "FadeIn", 0},
    {"void clears an invisible block", T::INVISIBLE_BLOCK, T::VOID_TILE, T::EMPTY, {}, "FadeIn", 0},
    {"void leaves colour", T::WATER, T::VOID_TILE, T::WATER, {}, "", 0},
    {"void leaves empty ground", T::EMPTY, T::VOID_TILE, T::EMPTY, {}, "", 0},
    {"rocks resist void", T::ROCKS, T::VOID_TILE, T::ROCKS, {}, "OutOfBounds", 0},
};

// Mixing reads both colours through the conversion, which names each side of no colour but empty
// ground; rocks and fixed cells are not mixed at all.
TEST_F(TileTest, MixingSaysSoForEachSideOfNoColour) {
    // Compared character for character with the captured output, so the line break at the end
    // belongs to the expected text.
    const std::string line = "Error: Calling convert to Element on a rock or house!\n";
    // `lines` counts how often the message is printed, once for each side that has no colour.
    // HOUSE under VOID_TILE expects 2, one for the cell and one for the power, while ROCKS under
    // EARTH expects 0 because a rock cell never reaches the mixing.
    struct Said {
        T::Type cell, power;
        int lines;
    };
    const Said cases[] = {
        {T::WATER, T::EARTH, 0},       {T::EMPTY, T::WATER, 0},       {T::EMPTY, T::EMPTY, 0},
        {T::HOUSE, T::LIGHT, 1},       {T::INVISIBLE_BLOCK, T::WATER, 1}, {T::VOID_TILE, T::WATER, 1},
        {T::UNDEFINED, T::WATER, 1},   {T::WATER, T::VOID_TILE, 1},   {T::WATER, T::ROCKS, 1},
        {T::HOUSE, T::VOID_TILE, 2},   {T::ROCKS, T::EARTH, 0},       {T::GATE, T::VOID_TILE, 0},
    };
    for (const Said& c : cases) {
        SCOPED_TRACE(T::typeToString(c.power) + " on " + T::typeToString(c.cell));
        PuzzleTile* tile = tileOf(c.cell);
        // Capturing starts after the tile is built, so whatever building prints is not counted.
        // Only one capture may be open at a time, so each pass must close its own, which reading
        // the captured text does.
        testing::internal::CaptureStdout();
        tile->useElementalPower(c.power);
        std::string expected;
        for (int i = 0; i < c.lines; ++i) expected += line;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    }
}

TEST_F(TileTest, PowersChangeTilesWithTheirSoundsTimelinesAndNotifications) {
    // Each row gets a fresh tile and an emptied journal, so no sound or timeline from one row can
    // count towards the next.
    for (const PowerCase& c : POWER_CASES) {
        SCOPED_TRACE(c.what);
        PuzzleTile* tile = tileOf(c.cell);
        run(0.5f);  // the look has faded in
        journal().clear();
        // The counter is made before the power is used, or it would miss the post. It is released
        // by hand at the end of the pass; the checks in between are EXPECTs, which carry on after
        // a failure, so the release is still reached.
        auto* rocks = new gftest::PostCounter(Notifications::ROCK_DESTROYED);
        tile->useElementalPower(c.power);
        EXPECT_EQ(tile->getType(), c.after);
        std::vector<std::string> sounds;
        for (const std::string& line : journal().lines())
            if (line.rfind("start " + FX, 0) == 0) sounds.push_back(line.substr(6));
        EXPECT_EQ(sounds, c.sounds);
        stepFrames(1);
        EXPECT_EQ(runningTimeline(tile->getElementLayerNode()), c.timeline);
        EXPECT_EQ(rocks->posts, c.rocksDestroyed);
        rocks->release();
    }
}

TEST_F(TileTest, ASilentChangeKeepsItsAnimationsButMakesNoSound) {
    PuzzleTile* house = tileOf(T::HOUSE);
    PuzzleTile* water = tileOf(T::WATER, 4, 3);
    journal().clear();
    // The second argument asks for silence. The table shows that a house cleared to empty ground
    // normally plays its destruction sound, so the zero count below comes from this flag and not
    // from a change that has no sound.
    house->changeElementWithPower(T::EMPTY, true);
    water->changeElementWithPower(T::FIRE, true);
    EXPECT_EQ(startedAnyPuzzleSound(), 0u);
    stepFrames(1);
    EXPECT_EQ(runningTimeline(water->getElementLayerNode()), "Unbalance");
    EXPECT_EQ(house->getType(), T::EMPTY);
}

TEST_F(TileTest, ChangingToTheSameTypeDoesNothing) {
    PuzzleTile* tile = tileOf(T::WATER);
    eng::Node* look = tile->getElementLayerNode();
    journal().clear();
    // This call takes the type the tile should become, not a power to mix in: WATER on WATER is no
    // change here, whereas `useElementalPower(T::WATER)` would cancel the tile to empty ground.
    tile->changeElementWithPower(T::WATER, false);
    tile->changeElement(T::WATER, false);
    // The same node pointer shows that the look was not rebuilt; a rebuilt one could look alike
    // and still restart its fade.
    EXPECT_EQ(tile->getElementLayerNode(), look);
    EXPECT_EQ(startedAnyPuzzleSound(), 0u);
}

TEST_F(TileTest, ACrumblingHouseShowsItsRuinOverTheNewLookUntilThatHasFadedIn) {
    PuzzleTile* tile = tileOf(T::HOUSE);
    run(0.5f);
    // The tile lets go of its old look during the change, so the test holds its own reference to
    // be able to ask for the node's parent after the tile has dropped it.
    kit::RefHolder<eng::Node> keep(tile->getElementLayerNode());
    eng::Node* house = keep.get();
    // A house shows one of two variants, tagged 0 and 1. The ruin that replaces it must be of the
    // same variant, found at that tag plus the ruin offset, so the variant is read before the
    // house is destroyed.
    const int variant = house->getChildByTag(0)->isVisible() ? 0 : 1;
    tile->useElementalPower(T::WATER);
    EXPECT_EQ(house->getParent(), tile->getNode());
    // The ruin needs an explicit order to be drawn above the new look, which joins the same
    // parent.
    EXPECT_EQ(house->getLocalZOrder(), 2);
    EXPECT_FALSE(house->getChildByTag(variant)->isVisible());
    EXPECT_TRUE(house->getChildByTag(variant + T::HOUSE_RUIN_OFFSET)->isVisible());
    EXPECT_TRUE(tile->getElementLayerNode()->getChildByTag(T::FADE_PLACEHOLDER_CHILD)->isVisible());
    stepFrames(1);
    EXPECT_EQ(runningTimeline(house), "Destroy");
    run(1.0f);
    EXPECT_EQ(house->getParent(), nullptr);
}

TEST_F(TileTest, APlainChangeCrossFadesTheLooksAndDropsTheOldOneAfterTheFade) {
    PuzzleTile* tile = tileOf(T::WATER);
    run(0.5f);
    kit::RefHolder<eng::Node> keep(tile->getElementLayerNode());
    eng::Node* old = keep.get();
    // The old look is followed through the fade: still attached 0.1 seconds in, when both looks
    // share the tile's node, and detached by 0.6 seconds in total. The holder above keeps it
    // readable after that.
    tile->changeElement(T::EARTH, false);
    EXPECT_NE(tile->getElementLayerNode(), old);
    EXPECT_EQ(old->getParent(), tile->getNode());
    run(0.1f);
    EXPECT_EQ(old->getParent(), tile->getNode());
    run(0.5f);
    EXPECT_EQ(old->getParent(), nullptr);
}

TEST_F(TileTest, GoldSurvivesBalancingButNotANewColourWhileTheGoalAndTheEntranceSurviveBoth) {
    for (Item::ItemType kept : {Item::Goal, Item::Entrance}) {
        PuzzleTile* tile = tileOf(T::WATER);
        tile->setItem(kept, 0);
        // WATER on WATER balances the tile to empty ground, then EARTH colours it anew, so the
        // item goes through both kinds of change before it is checked.
        tile->useElementalPower(T::WATER);
        tile->useElementalPower(T::EARTH);
        EXPECT_EQ(tile->getType(), T::EARTH);
        EXPECT_EQ(tile->getItemType(), kept);
    }
    PuzzleTile* tile = tileOf(T::WATER);
    tile->setItem(Item::Gold, 5);
    // Held so that the item's own counter and its node can still be read after the tile has
    // discarded it.
    kit::RefHolder<Item> gold(tile->getItem());
    tile->useElementalPower(T::WATER);
    EXPECT_EQ(tile->getItemType(), Item::Gold);
    tile->useElementalPower(T::LIGHT);
    EXPECT_EQ(tile->getItemType(), Item::NoItem);
    // The cast is unchecked and relies on the fixture's tiles making StandInItem objects. A count
    // of exactly 1 also rules out the item being destroyed twice.
    EXPECT_EQ(static_cast<gftest::StandInItem*>(gold.get())->destroyed, 1);
    EXPECT_EQ(gold->getNode()->getParent(), nullptr);
}

TEST_F(TileTest, AnItemLiesOnTheBoardAtTheTilesPointAboveTheTilesExceptTheGoalAndEntrance) {
    PuzzleTile* tile = tileOf(T::EMPTY, 2, 1);
    tile->setItem(Item::Gold, 3);
    eng::Node* goldNode = tile->getItemNode();
    EXPECT_EQ(goldNode->getParent(), board);
    EXPECT_EQ(goldNode->getPosition(), tile->getPoint());
    // Gold is drawn relative to its tile's own depth, so it keeps its place among tiles at other
    // depths. The goal and the entrance instead take one fixed low depth, whichever tile they lie
    // on.
    EXPECT_EQ(goldNode->getLocalZOrder(), tile->getDepthBase() + T::ITEM_DEPTH_RAISE);
    tile->setItem(Item::Goal, 0);
    EXPECT_EQ(goldNode->getParent(), nullptr);  // the gold it replaced is gone
    EXPECT_EQ(tile->getItemNode()->getLocalZOrder(), T::ITEM_LOW_DEPTH);
}

TEST_F(TileTest, SettingTheSameItemAgainKeepsIt) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    tile->setItem(Item::Gold, 3);
    Item* gold = tile->getItem();
    // Here the item being replaced and the new item are the same object. Removing the old one
    // first would take the new one off the board with it, so the tile has to notice that they are
    // equal.
    tile->setItem(gold);
    EXPECT_EQ(tile->getItem(), gold);
    EXPECT_EQ(tile->getItemNode()->getParent(), board);
}

TEST_F(TileTest, TheInitialTypeRemovesTheItemUnlessItIsTheGoalOrTheEntrance) {
    // A bare tile has no look yet, which is the state in which `setType` is meant to be called;
    // once a look exists the call is logged, as the next test checks.
    PuzzleTile* tile = bareTile();
    tile->setItem(Item::Gold, 2);
    tile->setType(T::EMPTY);
    EXPECT_EQ(tile->getItemType(), Item::Gold);
    tile->setType(T::ROCKS);
    EXPECT_EQ(tile->getItemType(), Item::NoItem);
    tile->setItem(Item::Goal, 0);
    tile->setType(T::WATER);
    EXPECT_EQ(tile->getItemType(), Item::Goal);
}

TEST_F(TileTest, SettingTheInitialTypeOnceTheLookExistsIsLoggedAndStillDone) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    // The capture opens after the tile is built, so the message can only come from the late
    // `setType` call. The log is a warning and not a refusal: the type still changes.
    eng::LogCapture log;
    tile->setType(T::LIGHT);
    EXPECT_TRUE(log.contains("Trying to set the initial tile type after the element node has been generated"));
    EXPECT_EQ(tile->getType(), T::LIGHT);
}

// One authored cell and the three things it sets: the tile's type, the item lying on it and
// whether it is volcanic. A symbol can set more than the type: the gold symbol means empty ground
// with gold on it.
struct SymbolCase {
    AuthoredTileSymbols::AuthoredTileSymbol symbol;
    T::Type type;
    Item::ItemType item;
    bool volcanic;
};
using S = AuthoredTileSymbols;
// Several symbols end in the same tile state: the start cell is plain empty ground without an
// item, and both current symbols give ordinary WATER. The last row casts in a bare number, 30, and
// expects plain empty ground from it too.
const SymbolCase SYMBOL_CASES[] = {
    {S::WATER_SYMBOL, T::WATER, Item::NoItem, false},
    {S::EARTH_SYMBOL, T::EARTH, Item::NoItem, false},
    {S::LIGHT_SYMBOL, T::LIGHT, Item::NoItem, false},
    {S::FIRE_SYMBOL, T::FIRE, Item::NoItem, false},
    {S::LIFE_SYMBOL, T::LIFE, Item::NoItem, false},
    {S::FOG_SYMBOL, T::FOG, Item::NoItem, false},
    {S::ROCKS_SYMBOL, T::ROCKS, Item::NoItem, false},
    {S::EMPTY_SYMBOL, T::EMPTY, Item::NoItem, false},
    {S::HOUSE_SYMBOL, T::HOUSE, Item::NoItem, false},
    {S::GOLD_SYMBOL, T::EMPTY, Item::Gold, false},
    {S::BALANCE_CRYSTAL_SYMBOL, T::EMPTY, Item::BalanceCrystal, false},
    {S::GATE_SYMBOL, T::GATE, Item::NoItem, false},
    {S::LOCK_SYMBOL, T::LOCK, Item::NoItem, false},
    {S::START_SYMBOL, T::EMPTY, Item::NoItem, false},
    {S::GOAL_SYMBOL, T::EMPTY, Item::Goal, false},
    {S::STAIRS_UP_SYMBOL, T::STAIRS_UP, Item::NoItem, false},
    {S::STAIRS_DOWN_SYMBOL, T::STAIRS_DOWN, Item::NoItem, false},
    {S::VOLCANIC_EMPTY_SYMBOL, T::EMPTY, Item::NoItem, true},
    {S::ROW_CURRENT_SYMBOL, T::WATER, Item::NoItem, false},
    {S::COLUMN_CURRENT_SYMBOL, T::WATER, Item::NoItem, false},
    {S::VOLCANIC_EARTH_SYMBOL, T::EARTH, Item::NoItem, true},
    {S::GOLEM_PORTAL_SYMBOL, T::GOLEM_PORTAL, Item::NoItem, false},
    {S::AuthoredTileSymbol(30), T::EMPTY, Item::NoItem, false},
};

TEST_F(TileTest, AuthoredCellsBecomeTheirTypesItemsAndStates) {
    for (const SymbolCase& c : SYMBOL_CASES) {
        SCOPED_TRACE(int(c.symbol));
        PuzzleTile* tile = bareTile();
        // Passing the symbol's own enum type selects the authored form of `setType`, which also
        // places items and volcanic states. The form that takes a tile type sets no item.
        tile->setType(c.symbol);
        EXPECT_EQ(tile->getType(), c.type);
        EXPECT_EQ(tile->getItemType(), c.item);
        EXPECT_EQ(tile->isVolcanic(), c.volcanic);
        // Gold is left out of this check because its power is drawn at random; the next test
        // covers its range and its repeatability.
        if (c.item == Item::Goal || c.item == Item::BalanceCrystal) {
            EXPECT_EQ(tile->getItem()->getPower(), 0);
        }
    }
}

TEST_F(TileTest, AuthoredGoldPowersComeFromTheReproducibleChain) {
    std::vector<int> first, second;
    for (std::vector<int>* powers : {&first, &second}) {
        // Seeding again before each round is what makes the rounds comparable: both draw twelve
        // powers from the same starting point, so the lists must match in order as well as in
        // content.
        ZelbarUtilities::setSafeRandomSeed(77);
        for (int i = 0; i < 12; ++i) {
            PuzzleTile* tile = bareTile();
            tile->setType(S::GOLD_SYMBOL);
            powers->push_back(tile->getItem()->getPower());
        }
    }
    EXPECT_EQ(first, second);
    // Checking the range of one list is enough, since the two were just shown to be equal.
    for (int power : first) {
        EXPECT_GE(power, 1);
        EXPECT_LE(power, 8);
    }
}

// --- per-turn states ---

std::vector<T::Type> typesOverTurns(PuzzleTile* tile, int turns) {
    std::vector<T::Type> types;
    for (int i = 0; i < turns; ++i) {
        tile->onPlayerTurnCompleted();
        types.push_back(tile->getType());
    }
    return types;
}

TEST_F(TileTest, VolcanicTilesWithoutRedEruptEverySecondTurnAndRedGroundHoldsTheFire) {
    PuzzleTile* empty = tileOf(T::EMPTY);
    empty->makeVolcanic();
    // The first turn only counts; the second erupts and adds red, which on empty ground gives
    // EARTH. From then on the tile holds red and stays as it is.
    EXPECT_EQ(typesOverTurns(empty, 5), (std::vector<T::Type>{T::EMPTY, T::EARTH, T::EARTH, T::EARTH, T::EARTH}));

    PuzzleTile* water = tileOf(T::WATER);
    water->makeVolcanic();
    journal().clear();
    // The same red mixes with what is there: WATER becomes FOG on the second turn. FOG already
    // contains red, so no further eruption follows, and the creation sound is heard exactly once
    // over four turns.
    EXPECT_EQ(typesOverTurns(water, 4), (std::vector<T::Type>{T::WATER, T::FOG, T::FOG, T::FOG}));
    EXPECT_EQ(started(FX + "FX_FogCRT"), 1u);

    PuzzleTile* earth = tileOf(T::EARTH);
    earth->makeVolcanic();
    EXPECT_EQ(typesOverTurns(earth, 4), (std::vector<T::Type>(4, T::EARTH)));

    // Balanced back to empty ground, the tile erupts again two counted turns later.
    empty->useElementalPower(T::EARTH);
    // This shows that the count does not simply run on through the red turns. Five turns have
    // passed, so a count of all turns would erupt on the next one, the sixth; instead that turn
    // leaves the tile EMPTY and the one after it gives EARTH.
    EXPECT_EQ(typesOverTurns(empty, 2), (std::vector<T::Type>{T::EMPTY, T::EARTH}));
}

TEST_F(TileTest, OnlyEmptyOrColouredTilesBecomeVolcanic) {
    PuzzleTile* house = tileOf(T::HOUSE);
    testing::internal::CaptureStdout();
    house->makeVolcanic();
    // This message goes to standard output and not to the engine's log, which is why it is read
    // through a capture of the output and not a LogCapture.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Tried to set a non-empty non-elemental tile to volcanic\n");
    EXPECT_FALSE(house->isVolcanic());
    EXPECT_EQ(typesOverTurns(house, 2), (std::vector<T::Type>(2, T::HOUSE)));
}

TEST_F(TileTest, AVolcanicTileLosesItsFireToRocksOrTheGoal) {
    PuzzleTile* tile = bareTile();
    tile->makeVolcanic();
    // The fire can be set before the tile has a type, and a later coloured type keeps it. Rocks
    // take it away, and so does placing the goal, which goes through `setItem` and not through the
    // type.
    tile->setType(T::LIGHT);
    EXPECT_TRUE(tile->isVolcanic());
    tile->setType(T::ROCKS);
    EXPECT_FALSE(tile->isVolcanic());

    PuzzleTile* goal = bareTile();
    goal->makeVolcanic();
    goal->setItem(Item::Goal, 0);
    EXPECT_FALSE(goal->isVolcanic());
    // Two turns are enough to prove it: an empty tile that was still volcanic would have turned to
    // EARTH on the second.
    EXPECT_EQ(typesOverTurns(goal, 2), (std::vector<T::Type>(2, T::EMPTY)));
}

TEST_F(TileTest, TheVolcanicGlowStandsOnTheBoardFromWhenTheJointsAreMadeUntilRemoved) {
    PuzzleTile* tile = bareTile(2, 4);
    tile->setType(S::VOLCANIC_EMPTY_SYMBOL);
    // The symbol only marks the tile as volcanic; the glow node waits for `createJoints`. The
    // steps below therefore put the tile on the board first, then build its look, then its joints.
    EXPECT_EQ(tile->getVolcanicEffectNode(), nullptr);
    board->addChild(tile->getNode());
    tile->createElementNode();
    tile->createJoints(false);
    eng::Node* glow = tile->getVolcanicEffectNode();
    ASSERT_NE(glow, nullptr);
    // The glow hangs on the board and not on the tile's node, so it can be drawn above
    // neighbouring tiles. It would not go away with the tile's node, so `removeVolcanic` has to
    // detach it itself.
    EXPECT_EQ(glow->getParent(), board);
    EXPECT_EQ(glow->getLocalZOrder(), tile->getDepthBase() + T::OVERLAY_DEPTH_RAISE);
    EXPECT_EQ(glow->getPosition(), tile->getPoint());
    tile->removeVolcanic();
    EXPECT_EQ(glow->getParent(), nullptr);
    EXPECT_EQ(tile->getVolcanicEffectNode(), nullptr);
}

TEST_F(TileTest, MeltingIceTurnsToWaterWhenItsCountRunsOut) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    tile->melt(2);
    tile->melt(5);  // already melting: ignored
    EXPECT_TRUE(tile->isMelting());
    // With a count of 2 the first turn leaves the tile EMPTY and the second turns it to WATER. Had
    // the second call replaced the count with 5, all three entries would still be EMPTY.
    EXPECT_EQ(typesOverTurns(tile, 3), (std::vector<T::Type>{T::EMPTY, T::WATER, T::WATER}));
    EXPECT_FALSE(tile->isMelting());

    PuzzleTile* covered = tileOf(T::EMPTY);
    covered->melt(2);
    // A colour put on the ice ends the melting. The tile stays EARTH; had the water still arrived
    // and mixed in, EARTH and WATER would have made FOG.
    covered->changeElement(T::EARTH, false);
    EXPECT_EQ(typesOverTurns(covered, 3), (std::vector<T::Type>(3, T::EARTH)));
    EXPECT_FALSE(covered->isMelting());

    PuzzleTile* water = tileOf(T::WATER);
    // A tile that is already water does not start to melt, so no count is left running on it.
    water->melt(1);
    EXPECT_FALSE(water->isMelting());
}

// --- gates and locks ---

TEST_F(TileTest, AGateToggledOpensWithItsSoundAndTwiceIsClosedAgain) {
    PuzzleTile* gate = tileOf(T::GATE);
    eng::Node* look = gate->getElementLayerNode();
    EXPECT_FALSE(gate->isWalkable());
    EXPECT_TRUE(look->getChildByTag(T::GATE_CLOSED_CHILD)->isVisible());
    EXPECT_FALSE(look->getChildByTag(T::GATE_OPEN_CHILD)->isVisible());
    journal().clear();

    gate->activateTileSpecial(true, false);
    EXPECT_TRUE(gate->isWalkable());
    EXPECT_FALSE(look->getChildByTag(T::GATE_CLOSED_CHILD)->isVisible());
    EXPECT_TRUE(look->getChildByTag(T::GATE_OPEN_CHILD)->isVisible());
    EXPECT_EQ(started(FX + "FX_Gate"), 1u);
    stepFrames(1);
    EXPECT_EQ(runningTimeline(look), "Opening");

    // The second argument silences the change: the gate closes and its looks swap back, yet the
    // sound count stays at the 1 left by the opening.
    gate->activateTileSpecial(false, true);
    EXPECT_FALSE(gate->isWalkable());
    EXPECT_TRUE(gate->isGateClosed());
    EXPECT_EQ(started(FX + "FX_Gate"), 1u);
    EXPECT_TRUE(look->getChildByTag(T::GATE_CLOSED_CHILD)->isVisible());
}

TEST_F(TileTest, AChangeThatOpensTheGateLeavesItOpen) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    // In `changeElement` a true second argument leaves a new gate open, while in
    // `changeElementWithPower` a true in the same place means silence. The two flags must not be
    // confused when one call is swapped for the other.
    tile->changeElement(T::GATE, true);
    EXPECT_TRUE(tile->isWalkable());
    EXPECT_TRUE(tile->getElementLayerNode()->getChildByTag(T::GATE_OPEN_CHILD)->isVisible());
}

TEST_F(TileTest, ALockLightsUpAndOtherTilesIgnoreTheActivation) {
    PuzzleTile* lock = tileOf(T::LOCK);
    eng::Node* look = lock->getElementLayerNode();
    EXPECT_TRUE(look->getChildByTag(T::LOCK_UNLIT_CHILD)->isVisible());
    journal().clear();
    lock->activateTileSpecial(true, false);
    // Lighting swaps the two child looks as a gate does, but without a sound. The water tile below
    // takes the same call and does nothing.
    EXPECT_FALSE(look->getChildByTag(T::LOCK_UNLIT_CHILD)->isVisible());
    EXPECT_TRUE(look->getChildByTag(T::LOCK_LIT_CHILD)->isVisible());
    EXPECT_EQ(startedAnyPuzzleSound(), 0u);
    PuzzleTile* water = tileOf(T::WATER);
    water->activateTileSpecial(true, false);
    EXPECT_EQ(startedAnyPuzzleSound(), 0u);
}

TEST_F(TileTest, WalkableAndImmutableTypes) {
    const T::Type walkable[] = {T::EMPTY, T::LOCK, T::STAIRS_UP, T::STAIRS_DOWN};
    const T::Type immutable[] = {T::GATE, T::LOCK, T::STAIRS_UP, T::GOLEM_PORTAL};
    // Walks the type values from UNDEFINED to GOLEM_PORTAL and checks both lists for each, so a
    // type missing from a list is tested as not having that property. A type added after
    // GOLEM_PORTAL needs the end of this loop moved.
    for (int i = T::UNDEFINED; i <= T::GOLEM_PORTAL; ++i) {
        const T::Type type = T::Type(i);
        SCOPED_TRACE(T::typeToString(type));
        PuzzleTile* tile = bareTile();
        tile->setType(type);
        // The count is 1 if the type is listed and 0 if not, so each list must name a type once at
        // most; a duplicate would count 2 and read as not listed.
        EXPECT_EQ(tile->isWalkable(), std::count(std::begin(walkable), std::end(walkable), type) == 1);
        EXPECT_EQ(tile->isImmutable(), std::count(std::begin(immutable), std::end(immutable), type) == 1);
    }
}

TEST_F(TileTest, AWiggleWithoutAnimationsIsLogged) {
    PuzzleTile* tile = bareTile();
    // The tile is given rocks, a type that would wiggle, but no look, so there is no animation
    // manager to play the wiggle. The call must log this and return instead of using the null
    // manager.
    tile->setType(T::ROCKS);
    eng::LogCapture log;
    tile->wiggle();
    EXPECT_TRUE(log.contains("Failed to wiggle (animation manager is NULL)"));
}

// --- reachability and collection ---

TEST_F(TileTest, ReachabilityShowsTheDotAndTellsTheItem) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    tile->setItem(Item::Gold, 4);
    EXPECT_FALSE(tile->getReachabilityDot()->isVisible());
    // One call changes three things that must stay in step: the tile's flag, the dot and the
    // item's own idea of being reachable. The opposite call has to undo all three.
    tile->onReachable();
    EXPECT_TRUE(tile->reachable);
    EXPECT_TRUE(tile->getReachabilityDot()->isVisible());
    EXPECT_TRUE(tile->getItem()->isReachable());
    tile->onUnreachable();
    EXPECT_FALSE(tile->reachable);
    EXPECT_FALSE(tile->getReachabilityDot()->isVisible());
    EXPECT_FALSE(tile->getItem()->isReachable());
}

TEST_F(TileTest, TheDotTakesTheMajorityColourOrSaysThereIsNone) {
    PuzzleTile* red = tileOf(T::EMPTY);  // the fixture's difficulty is mostly red
    // The dot has six children tagged 0 to 5, one per colour, and exactly one is shown: 0 for red
    // here, 5 for orange below.
    for (int tag = 0; tag < 6; ++tag) EXPECT_EQ(red->getReachabilityDot()->getChildByTag(tag)->isVisible(), tag == 0);
    // The colour is chosen while a tile is being built, so the difficulty is changed before each
    // new tile; the tiles made earlier are not looked at again.
    difficulty.red = 0;
    difficulty.orange = 0.8f;
    PuzzleTile* orange = tileOf(T::EMPTY);
    EXPECT_TRUE(orange->getReachabilityDot()->getChildByTag(5)->isVisible());
    difficulty.orange = 0;
    difficulty.blue = 0;
    // Opened before the tile is built because the message comes during building. With no colour
    // above zero the dot falls back to tag 0, the red one.
    eng::LogCapture log;
    PuzzleTile* none = tileOf(T::EMPTY);
    EXPECT_TRUE(log.contains("ERROR: This puzzle has no Majority Color!"));
    EXPECT_TRUE(none->getReachabilityDot()->getChildByTag(0)->isVisible());
}

TEST_F(TileTest, ReachingATileHandsOverACollectibleItemOnly) {
    PuzzleTile* gold = tileOf(T::EMPTY);
    gold->setItem(Item::Gold, 4);
    // Collecting takes the item off the tile and its node off the board and hands it to the
    // caller, so the holder keeps it alive for the checks.
    kit::RefHolder<Item> collected(gold->collectReachedItem());
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->getType(), Item::Gold);
    EXPECT_EQ(static_cast<gftest::StandInItem*>(collected.get())->reached, 1);
    EXPECT_EQ(gold->getItemType(), Item::NoItem);
    EXPECT_EQ(collected->getNode()->getParent(), nullptr);
    EXPECT_TRUE(gold->wasReached());

    PuzzleTile* goal = tileOf(T::EMPTY);
    goal->setItem(Item::Goal, 0);
    // Null here means that nothing was handed over, not that nothing happened: the goal stays on
    // its tile and is still told that it was reached.
    EXPECT_EQ(goal->collectReachedItem(), nullptr);
    EXPECT_EQ(goal->getItemType(), Item::Goal);
    EXPECT_EQ(standIn(goal)->reached, 1);
    goal->onPassed();
    EXPECT_EQ(standIn(goal)->passed, 1);
}

TEST_F(TileTest, DestroyingSparesTheGoalAndTheEntrance) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    tile->setItem(Item::Entrance, 0);
    tile->destroyItem();
    EXPECT_EQ(tile->getItemType(), Item::Entrance);
    // The protection lies in `destroyItem` and not in `setItem`: a new item does replace the
    // entrance, and the jewel can then be destroyed in the usual way.
    tile->setItem(Item::Jewel, 9);
    tile->destroyItem();
    EXPECT_EQ(tile->getItemType(), Item::NoItem);
}

// --- random items ---

TEST_F(TileTest, ABoardFullOfColourAlwaysGetsGoldOnItsEmptyTiles) {
    difficulty.red = 1;  // the colours total 1: the gold draw's range is empty
    difficulty.blue = 0;
    // No seed is set here, so the draws differ between runs. The checks are therefore ranges that
    // must hold for any draw, repeated over ten tiles.
    for (int i = 0; i < 10; ++i) {
        PuzzleTile* tile = bareTile();
        tile->chooseRandomItem();
        ASSERT_NE(tile->getItem(), nullptr);
        if (tile->getItemType() == Item::Gold) {
            EXPECT_GE(tile->getItem()->getPower(), 1);
            EXPECT_LE(tile->getItem()->getPower(), 8);
        } else {
            EXPECT_EQ(tile->getItemType(), Item::Jewel);  // a jewel replaces the gold
            EXPECT_GE(tile->getItem()->getPower(), 3);
            EXPECT_LE(tile->getItem()->getPower(), 50);
        }
    }
    PuzzleTile* water = bareTile();
    water->setType(T::WATER);
    // Random items go on empty ground only, so even with gold certain a coloured tile gets none.
    water->chooseRandomItem();
    EXPECT_EQ(water->getItem(), nullptr);
}

TEST_F(TileTest, RandomItemsRepeatWithTheSeed) {
    difficulty.red = 0.2f;
    difficulty.blue = 0;
    std::vector<int> first, second;
    for (std::vector<int>* found : {&first, &second}) {
        ZelbarUtilities::setSafeRandomSeed(4242);
        for (int i = 0; i < 200; ++i) {
            PuzzleTile* tile = bareTile();
            tile->chooseRandomItem();
            // Packs type and power into one number so that a single comparison covers both: a gold
            // of 5 is stored as the gold type times 1000, plus 5. This stays unambiguous while
            // powers are below 1000; the jewels above reach 50.
            found->push_back(tile->getItemType() * 1000 + (tile->getItem() ? tile->getItem()->getPower() : 0));
        }
        // The first round's tiles are let go before the second begins. The list must be emptied
        // along with it, or it would keep pointers to tiles already released.
        for (PuzzleTile* tile : tiles) tile->release();
        tiles.clear();
    }
    EXPECT_EQ(first, second);
    // Without this check two rounds that found nothing would be equal as well, and the comparison
    // above would prove nothing.
    EXPECT_NE(std::count(first.begin(), first.end(), Item::NoItem * 1000), 200);  // something was found
}

}  // namespace
