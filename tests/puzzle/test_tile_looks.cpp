// The board tile's looks: the layout files with the children and timelines the tile uses, the
// joint rule and its holders, depths, the current's look, and a drawn board on which every
// colour is its own.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "frame/layout/SpriteLoader.h"
#include "puzzle/PuzzleTileJoints.h"
#include "puzzle/TileFixture.h"
#include "puzzle/kinds/ShrinePuzzles.h"

namespace {

using T = PuzzleTile;
using gftest::TileTest;
using gftest::stepFrames;
using J = PuzzleTileJoints::Slots;

// One row per layout file. The tags are looked up among the root's direct children and the
// timelines by exact name, so a renamed timeline or a renumbered child fails here before a tile
// misses it at run time. An empty list asks nothing more than a clean load.
struct LayoutNeeds {
    std::string file;
    std::vector<int> childTags;
    std::vector<std::string> timelines;
};

// Builds 39 rows: 12 written out, 9 coloured looks and 18 joints. A layout that a tile starts to
// use needs a row here, or the test below will not see it.
std::vector<LayoutNeeds> tileLayouts() {
    const std::vector<std::string> fadeIn = {"FadeIn"};
    const std::vector<std::string> element = {"FadeIn", "Unbalance", "OutOfBounds"};
    std::vector<LayoutNeeds> needs = {
        {"PuzzleTile",
         {T::FADE_PLACEHOLDER_CHILD},
         {"FadeIn", "Blue Balance", "Red Balance", "Yellow Balance", "Orange Balance", "Green Balance",
          "Purple Balance"}},
        {"PuzzleBoulder", {0, 1, 2, 3, 4, 5, T::FADE_PLACEHOLDER_CHILD}, {"FadeIn", "OutOfBounds"}},
        {"PuzzleWall", {T::FADE_PLACEHOLDER_CHILD}, {"FadeIn", "OutOfBounds"}},
        {"PuzzleHouseTile", {0, 1, 10, 11, T::FADE_PLACEHOLDER_CHILD}, {"FadeIn", "Destroy"}},
        {"PuzzleGateTile",
         {T::GATE_OPEN_CHILD, T::GATE_CLOSED_CHILD, T::FADE_PLACEHOLDER_CHILD},
         {"FadeIn", "Opening", "Closing"}},
        {"PuzzleGateLocks", {T::LOCK_LIT_CHILD, T::LOCK_UNLIT_CHILD, T::FADE_PLACEHOLDER_CHILD}, fadeIn},
        {"GolemPortalTile",
         {ShrineFinalPuzzle::SEALED_TAG, ShrineFinalPuzzle::RED_TAG, ShrineFinalPuzzle::YELLOW_TAG,
          ShrineFinalPuzzle::BLUE_TAG, T::FADE_PLACEHOLDER_CHILD},
         {"FadeIn", "OutOfBounds", "Summon"}},
        {"PuzzleDot", {0, 1, 2, 3, 4, 5}, {}},
        {"PuzzleCurrent", {T::CURRENT_ARROW_CHILD}, {"FadeInNOut", "FadeIn", "FadeOut", "NoFade", "OutOfBounds"}},
        {"PuzzleIceberg", {}, {"OutOfBounds"}},
        {"PuzzleMeltingIce", {}, {}},
        {"RedVolcanicTileEffect", {}, {}},
    };
    // Unlike the plain joints, each coloured look needs the fade placeholder child and all three
    // element timelines.
    for (const char* look : {"PuzzleBlueTile1", "PuzzleBlueTile2", "PuzzleBlueTile3", "PuzzleRedTile",
                             "PuzzleYellowTile", "PuzzleOrangeTile", "PuzzleGreenTile", "PuzzleGreenTile2",
                             "PuzzlePurpleTile"})
        needs.push_back({look, {T::FADE_PLACEHOLDER_CHILD}, element});
    // Six colours by three pieces give the names BlueTileJoint0 to PurpleTileJoint2. Joints need
    // only "Unbalance", the timeline they play when they appear.
    for (const char* colour : {"Blue", "Red", "Yellow", "Orange", "Green", "Purple"})
        for (int joint = 0; joint < 3; ++joint)
            needs.push_back({std::string(colour) + "TileJoint" + std::to_string(joint), {}, {"Unbalance"}});
    return needs;
}

TEST_F(TileTest, EveryLayoutTheTilesReadHasItsChildrenAndTimelines) {
    for (const LayoutNeeds& need : tileLayouts()) {
        SCOPED_TRACE(need.file);
        // Made afresh for each layout, so an assert logged while loading one file is not blamed on
        // the next.
        eng::LogCapture log;
        kit::RefHolder<eng::Node> root(SpriteLoader::loadLayout(need.file + ".layout"));
        // The lines below go through root, so a null one ends the whole test here and the layouts
        // after it stay unchecked.
        ASSERT_TRUE(root);
        EXPECT_FALSE(log.contains("Assert failed")) << "it did not load cleanly";
        for (int tag : need.childTags) EXPECT_NE(root->getChildByTag(tag), nullptr) << "child " << tag;
        for (const std::string& timeline : need.timelines) {
            // Fetched inside the loop so that a layout with no timelines, such as
            // PuzzleMeltingIce, may do without a manager.
            eng::AnimationManager* manager = eng::getAnimationManager(root.get());
            ASSERT_NE(manager, nullptr);
            EXPECT_TRUE(manager->hasTimeline(timeline)) << timeline;
        }
    }
}

TEST_F(TileTest, EveryTypeBuildsItsLookWithoutAMissingFile) {
    eng::LogCapture log;
    // Walks the enum by number, so it covers every type only while UNDEFINED stays first and
    // GOLEM_PORTAL last.
    for (int type = T::UNDEFINED; type <= T::GOLEM_PORTAL; ++type) tileOf(T::Type(type));
    tileOf(T::ROCKS, 3, 3, true);
    EXPECT_EQ(log.contains("failed to load"), false);
    // Matches any logged message that names a picture, whatever its wording. One capture spans all
    // the builds, so a failure does not say which type caused it.
    EXPECT_EQ(log.contains(".png"), false) << "a picture is missing";
    EXPECT_EQ(log.contains(".layout"), false);
}

// --- joints ---

struct JointCase {
    const char* what;
    T::Type self;
    int column, row;
    // An empty optional means there is no neighbour on that side, as at the top and right edges of
    // the board.
    std::optional<T::Type> right, up, upRight;
    std::set<int> shown;
};
// In these rows slot 0 follows a match above, slot 2 a match to the right, and slot 1 needs above,
// right and diagonal together; a missing neighbour counts as a match. The bottom row adds 4, and 3
// if the right matches; the left column adds 6, and 7 if above matches; the corner cell adds 5. So
// earth at 0,0 with water to its right and earth above shows 0, 4, 5, 6 and 7.
const JointCase JOINT_CASES[] = {
    {"inside a mass", T::WATER, 3, 3, T::WATER, T::WATER, T::WATER, {0, 1, 2}},
    {"a corner of another colour", T::WATER, 3, 3, T::WATER, T::WATER, T::EARTH, {0, 2}},
    {"another colour to the right", T::WATER, 3, 3, T::EARTH, T::WATER, T::WATER, {0}},
    {"the top edge joins like the same colour", T::FIRE, 3, 6, T::FIRE, std::nullopt, std::nullopt, {0, 1, 2}},
    {"the right edge", T::LIFE, 8, 2, std::nullopt, T::EARTH, std::nullopt, {2}},
    {"left column", T::FOG, 0, 3, T::FOG, T::FOG, T::EARTH, {0, 2, 6, 7}},
    {"left column, other colour above", T::FOG, 0, 3, T::EARTH, T::EARTH, T::EARTH, {6}},
    {"bottom row", T::LIGHT, 4, 0, T::LIGHT, T::EARTH, T::LIGHT, {2, 3, 4}},
    {"bottom-left corner", T::EARTH, 0, 0, T::WATER, T::EARTH, T::EARTH, {0, 4, 5, 6, 7}},
    {"empty ground has none", T::EMPTY, 0, 0, T::EMPTY, T::EMPTY, T::EMPTY, {}},
    {"rocks have none", T::ROCKS, 3, 3, T::ROCKS, T::ROCKS, T::ROCKS, {}},
};

TEST(TileJoints, WhichJointsShow) {
    for (const JointCase& c : JOINT_CASES) {
        SCOPED_TRACE(c.what);
        const J shown = PuzzleTileJoints::visibleJoints(c.self, c.column, c.row, c.right, c.up, c.upRight);
        std::set<int> slots;
        // Gathering the shown slots into a set makes an extra joint fail as surely as a missing
        // one, and a failure prints the slot numbers.
        for (int slot = 0; slot < T::JOINT_SLOTS; ++slot)
            if (shown[slot]) slots.insert(slot);
        EXPECT_EQ(slots, c.shown);
    }
}

TEST_F(TileTest, JointHoldersStandOnTheBoardAtTheirOffsetsAndDepths) {
    // The cell at 0,0 touches both the left and the bottom edge, so it is the one that owns all
    // eight holders.
    PuzzleTile* corner = tileOf(T::WATER, 0, 0);
    // Indexed by slot: 0 to 2 stand at the tile's own point, 3 and 4 below it, 5 diagonally below
    // left, 6 and 7 to the left.
    const eng::Vec2 offsets[] = {{0, 0}, {0, 0}, {0, 0}, {0, -40}, {0, -40}, {-40, -40}, {-40, 0}, {-40, 0}};
    for (int slot = 0; slot < T::JOINT_SLOTS; ++slot) {
        SCOPED_TRACE(slot);
        eng::Node* holder = corner->getJointNode(slot);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->getParent(), board);
        EXPECT_EQ(holder->getPosition(), corner->getPoint() + offsets[slot]);
        // Row 0 has a base of 21, so even slots stand at 22 and odd ones at 23. The base falls by
        // 3 for each row up, which leaves room for a tile and its two joint depths before the next
        // row's.
        EXPECT_EQ(holder->getLocalZOrder(), corner->getDepthBase() + (slot % 2 == 0 ? 1 : 2));
        EXPECT_FALSE(holder->isVisible());
    }
    // Away from the left and bottom edges the outer slots get no holder, so callers must expect
    // null from getJointNode there.
    PuzzleTile* inner = tileOf(T::WATER, 4, 4);
    EXPECT_NE(inner->getJointNode(2), nullptr);
    EXPECT_EQ(inner->getJointNode(3), nullptr);
}

TEST_F(TileTest, NeighboursOfOneColourJoinAndANewJointFadesIn) {
    PuzzleTile* left = tileOf(T::WATER, 3, 3);
    PuzzleTile* right = tileOf(T::WATER, 4, 3);
    PuzzleTile* above = tileOf(T::EARTH, 3, 4);
    // Water to the right matches and earth above does not, so slot 2 shows and slot 0 stays
    // hidden.
    left->updateJoints(right, above, nullptr);
    EXPECT_TRUE(left->isJointVisible(2));
    EXPECT_FALSE(left->isJointVisible(0));
    stepFrames(1);
    EXPECT_EQ(runningTimeline(left->getJointNode(2)->getChildren().front()), "Unbalance");

    // Recomputed with nothing changed, the joint stays without fading in again.
    gftest::stepSeconds(1);
    // The second that has just passed lets the first "Unbalance" end; one seen after this call
    // could only have been started by it.
    left->updateJoints(right, above, nullptr);
    stepFrames(1);
    EXPECT_EQ(runningTimeline(left->getJointNode(2)->getChildren().front()), "");

    // Earth on water mixes to fog, so the right cell no longer matches. The joint hides within the
    // next updateJoints call, with no frame needed.
    right->useElementalPower(T::EARTH);
    left->updateJoints(right, above, nullptr);
    EXPECT_FALSE(left->isJointVisible(2));
}

// The joint type can differ from the tile's own type. Empty ground shows no joints, so a cell with
// a current has to answer as water for its joints to show.
TEST_F(TileTest, ATileInACurrentJoinsAsWater) {
    PuzzleTile* tile = tileOf(T::EMPTY);
    EXPECT_EQ(tile->getJointType(), T::EMPTY);
    tile->setCurrentDirection(ZelbarEnums::LEFT);
    EXPECT_EQ(tile->getJointType(), T::WATER);
    EXPECT_TRUE(tile->hasCurrent());
}

// --- depth ---

TEST_F(TileTest, RaisedTypesStandAboveTheirRow) {
    struct DepthCase {
        T::Type type;
        int raise;
    };
    // A raise of 21 equals seven rows of 3, enough to clear every flat row: rocks in row 5 have
    // base 21 - 15 = 6 and stand at 27, above row 0's joints at 22 and 23. The portal's 42 puts it
    // at 48, above even raised rocks in row 0, which stand at 42.
    const DepthCase cases[] = {{T::EMPTY, 0},  {T::WATER, 0}, {T::ROCKS, 21},     {T::GATE, 21},
                               {T::HOUSE, 21}, {T::LOCK, 21}, {T::STAIRS_UP, 21}, {T::STAIRS_DOWN, 0},
                               {T::GOLEM_PORTAL, 42}};
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(T::typeToString(c.type));
        PuzzleTile* tile = tileOf(c.type, 2, 5);
        EXPECT_EQ(tile->getDepthBase(), 21 - 3 * 5);
        EXPECT_EQ(tile->getNode()->getLocalZOrder(), tile->getDepthBase() + c.raise);
    }
    PuzzleTile* rocks = tileOf(T::ROCKS, 1, 0);
    // Earth destroys the rocks, and the cell must drop from 42 back to the plain base of row 0.
    rocks->useElementalPower(T::EARTH);
    EXPECT_EQ(rocks->getNode()->getLocalZOrder(), 21);
}

TEST_F(TileTest, ABoulderShowsTheBoardsStrongestColour) {
    // Set before the tile is built, because the visible child is already chosen when tileOf
    // returns.
    difficulty.setElementTo(PuzzleDifficulty::GREEN_INDEX, 0.9f);
    PuzzleTile* rocks = tileOf(T::ROCKS);
    // The boulder's child tags 0 to 5 double as difficulty colour indices, so exactly one child,
    // the green one, may be visible.
    for (int tag = 0; tag < 6; ++tag)
        EXPECT_EQ(rocks->getElementLayerNode()->getChildByTag(tag)->isVisible(), tag == PuzzleDifficulty::GREEN_INDEX);
}

TEST_F(TileTest, LooksDrawnFromTheChainRepeatWithTheSeed) {
    // Reseeds, builds four tiles and returns how many draws they made together with the chain's
    // state afterwards. The counter is read after seeding and subtracted, so earlier draws do not
    // count. An added or dropped draw would shift every later result taken from the same seed.
    auto drawCount = [&](int seed) {
        ZelbarUtilities::setSafeRandomSeed(seed);
        const int before = ZelbarUtilities::nbRandomCallsTest;
        tileOf(T::WATER);
        tileOf(T::LIFE);
        tileOf(T::HOUSE);
        tileOf(T::EARTH);
        return std::make_pair(ZelbarUtilities::nbRandomCallsTest - before, ZelbarUtilities::_rd);
    };
    const auto first = drawCount(99);
    EXPECT_EQ(first.first, 3);  // Water, Life and House each draw once; Earth does not
    EXPECT_EQ(drawCount(99), first);
}

// --- currents ---

TEST_F(TileTest, ACurrentShowsItsFlowOverTheTile) {
    // Built step by step, because the type and the current's direction must be set before
    // createElementNode makes the look.
    PuzzleTile* water = bareTile(2, 2);
    water->setType(T::WATER);
    water->setCurrentDirection(ZelbarEnums::UP);
    board->addChild(water->getNode());
    water->createElementNode();
    water->createJoints(false);
    // Changing the element below takes this look off the board. The extra reference keeps the node
    // alive so that its missing parent can still be read.
    kit::RefHolder<eng::Node> keep(water->getFlowingCurrentNode());
    eng::Node* current = keep.get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getParent(), board);
    EXPECT_EQ(current->getLocalZOrder(), water->getDepthBase() + T::OVERLAY_DEPTH_RAISE);
    EXPECT_FLOAT_EQ(current->getChildByTag(T::CURRENT_ARROW_CHILD)->getRotation(), -90);
    water->updateFlowingCurrentAnimation(true, true);
    stepFrames(1);
    EXPECT_EQ(runningTimeline(current), "FadeInNOut");

    // Moved away first, so that the position check sees the reset at work.
    current->setPosition(0, 0);
    water->resetFlowingCurrentNodePosition();
    EXPECT_EQ(current->getPosition(), water->getPoint());

    // The current carries empty ground: an ice floe, which plays no water fades.
    water->changeElement(T::EMPTY, false);
    // Fetched again because the change replaces the node; the old pointer now refers to the
    // detached water look.
    eng::Node* floe = water->getFlowingCurrentNode();
    ASSERT_NE(floe, nullptr);
    EXPECT_EQ(current->getParent(), nullptr);
    EXPECT_EQ(floe->getChildByTag(T::CURRENT_ARROW_CHILD), nullptr);
    water->updateFlowingCurrentAnimation(false, true);
    stepFrames(1);
    EXPECT_NE(runningTimeline(floe), "FadeOut");
}

TEST_F(TileTest, AWiggleInACurrentShakesTheCurrentsLookWhereItStands) {
    PuzzleTile* fire = bareTile(5, 2);
    fire->setType(T::FIRE);
    fire->setCurrentDirection(ZelbarEnums::RIGHT);
    board->addChild(fire->getNode());
    fire->createElementNode();
    fire->createJoints(false);
    run(0.5f);
    fire->wiggle();
    eng::Node* current = fire->getFlowingCurrentNode();
    ASSERT_NE(current, nullptr);
    stepFrames(1);
    EXPECT_EQ(runningTimeline(current), "OutOfBounds");
    // Checked part way through the shake and again after it: the look must stand at the tile's
    // point both times, and its rotation must be back at 0 at the end.
    run(0.15f);
    EXPECT_EQ(current->getPosition(), fire->getPoint());
    run(0.5f);
    EXPECT_EQ(current->getPosition(), fire->getPoint());
    EXPECT_FLOAT_EQ(current->getRotation(), 0);
}

TEST_F(TileTest, ResettingAMissingCurrentIsLogged) {
    PuzzleTile* tile = tileOf(T::WATER);
    // Capture starts after the tile is built, so the message can only come from the reset, which
    // must return normally without a node.
    eng::LogCapture log;
    tile->resetFlowingCurrentNodePosition();
    EXPECT_TRUE(log.contains("CAN'T RESET FLOWING CURRENT NODE...IT'S NULL!!!"));
}

// --- drawn ---

TEST_F(TileTest, ADrawnBoardShowsEveryColourAsItsOwn) {
    const T::Type elements[] = {T::WATER, T::EARTH, T::LIGHT, T::FIRE, T::LIFE, T::FOG};
    std::vector<PuzzleTile*> drawn;
    // The order matters: entries 0 to 5 of drawn are the coloured tiles and the rest colourless,
    // and the checks below split the list at 6.
    for (int i = 0; i < 6; ++i) drawn.push_back(tileOf(elements[i], i, 1));
    const T::Type others[] = {T::EMPTY, T::ROCKS,     T::HOUSE,       T::GATE,
                              T::LOCK,  T::STAIRS_UP, T::STAIRS_DOWN, T::GOLEM_PORTAL};
    for (int i = 0; i < 8; ++i) drawn.push_back(tileOf(others[i], i, 3));
    // A mass of water beside earth, joined as the puzzle joins them.
    PuzzleTile* waterLeft = tileOf(T::WATER, 0, 5);
    PuzzleTile* waterRight = tileOf(T::WATER, 1, 5);
    PuzzleTile* earth = tileOf(T::EARTH, 2, 5);
    waterLeft->updateJoints(waterRight, nullptr, nullptr);
    waterRight->updateJoints(earth, nullptr, nullptr);
    // One water tile is also made reachable; its sampled colour must still differ from the other
    // five.
    drawn[0]->onReachable();
    // Gives the fades time to play before the single frame is drawn, so the samples are not taken
    // half faded.
    run(1);
    eng::Renderer renderer;
    renderer.renderFrame(scene, *eng::Director::getInstance()->getOpenGLView());
    // Set GF_TILE_SHOT to a file path to get the frame as a PNG for viewing. The checks run the
    // same either way.
    if (const char* shot = std::getenv("GF_TILE_SHOT")) {
        const eng::Canvas& canvas = renderer.canvas();
        eng::writePng(shot, canvas.width(), canvas.height(), canvas.pixels());
    }
    // A point of each tile clear of its sign and stripes, in frame pixels (the view draws at 2x).
    auto colourOf = [&](PuzzleTile* tile, float dx, float dy) {
        // Point and offset are doubled together, so (5, 20) lands 10 and 40 pixels from the tile's
        // point. No board offset is added, so the board must stay at the scene's origin.
        const eng::Vec2 at = (tile->getPoint() + eng::Vec2(dx, dy)) * 2;
        const eng::Color4B c = renderer.canvas().pixel(int(at.x), int(at.y));
        // Packs the colour into one number, dropping alpha: 1, 2, 3 becomes 0x010203. Comparisons
        // are exact, so even a slightly different shade counts as another colour.
        return (c.r << 16) | (c.g << 8) | c.b;
    };
    auto colourAt = [&](PuzzleTile* tile) { return colourOf(tile, 5, 20); };
    std::set<int> colours;
    for (int i = 0; i < 6; ++i) colours.insert(colourAt(drawn[i]));
    EXPECT_EQ(colours.size(), 6u);
    for (size_t i = 6; i < drawn.size(); ++i)
        EXPECT_EQ(colours.count(colourAt(drawn[i])), 0u) << T::typeToString(drawn[i]->getType()) << " looks coloured";
    // The seam between the two water cells is water; the one between water and earth is not.
    auto seamColour = [&](PuzzleTile* tile) { return colourOf(tile, 40, 20); };
    EXPECT_EQ(seamColour(waterLeft), colourAt(waterLeft));
    EXPECT_NE(seamColour(waterRight), colourAt(waterRight));
}

}  // namespace
