// The item base, the scroll base and the factory.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/widgets/LabelBMFont.h"
#include "frame/audio/AudioRuntime.h"
#include "frame/audio/AudioStatic.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Notifications.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/items/ItemTables.h"
#include "support/TestSupport.h"
#include "tests/game/TestItems.h"

namespace {

using gftest::ItemTest;

// --- the factory ---

TEST_F(ItemTest, FactoryMakesAnInitialisedItemOfTheKindWithItsPower) {
    // The holder takes its own reference, so the item lives until the end of the test whatever the
    // release pool does.
    kit::RefHolder<Item> item(make(Item::Jewel, 12));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getType(), Item::Jewel);
    EXPECT_EQ(item->getPower(), 12);
    ASSERT_NE(item->getNode(), nullptr);
    // An item has two nodes: the outer one from getNode(), which is placed, hidden and scaled, and
    // the display node beneath it, which carries the layout's tagged children.
    EXPECT_EQ(item->getDisplayNode()->getParent(), item->getNode());
    EXPECT_EQ(item->getNode()->getContentSize(), eng::Size(32, 32));
}

TEST_F(ItemTest, FactoryGivesGoldForANumberOutsideTheKindsAndNothingForTheCreatureGoal) {
    // The type is a plain int, so a row can hold a number that is no enumerator. When made is
    // false, madeType is not compared.
    struct Case {
        int type;
        int power;
        bool made;
        Item::ItemType madeType;
    };
    // 40, 35 and -1 lie outside the kinds and turn into Gold that keeps the power passed in, so 40
    // with power 7 gives Gold 7. For 16 the result is null, not Gold.
    const Case cases[] = {
        {40, 7, true, Item::Gold},  {-1, 3, true, Item::Gold},         {35, 2, true, Item::Gold},
        {16, 0, false, Item::NoItem}, {Item::Key, 1, true, Item::Key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        kit::RefHolder<Item> item(ItemGenerator::getItemFromType(c.type, c.power));
        // An ASSERT, because the lines below dereference the item and a missing one must end the
        // test here.
        ASSERT_EQ(bool(item), c.made);
        if (!c.made) continue;
        EXPECT_EQ(item->getType(), c.madeType);
        EXPECT_EQ(item->getPower(), c.power);
    }
}

TEST_F(ItemTest, EveryTypeButTheCreatureGoalMakesItsOwnKind) {
    // The reset comes before the loop, so the types are made by the makers it leaves in place and
    // not by makers set earlier.
    ItemGenerator::resetMakers();
    eng::LogCapture log;
    // Both bounds are inclusive, and a kind added between them is covered without touching the
    // test.
    for (int type = Item::FIRST_TYPE; type <= Item::LAST_TYPE; ++type) {
        kit::RefHolder<Item> item(ItemGenerator::getItemFromType(type, 1));
        if (type == Item::CreatureGoal) {
            EXPECT_FALSE(item) << "its puzzle builds it";
            continue;
        }
        ASSERT_TRUE(item) << type;
        EXPECT_EQ(item->getType(), type);
    }
    // One capture spans the whole loop, so a single type that logs this phrase fails the test. The
    // failure does not name the type.
    EXPECT_EQ(log.gameLog().find("is built yet"), std::string::npos);
}

TEST_F(ItemTest, ItemsAreCountedWhileTheyLive) {
    // The counter is shared by the whole process, so the test compares with its value at the start
    // and not with zero.
    const int before = Debug::NB_GAME_OBJECTS;
    {
        kit::RefHolder<Item> item(make(Item::Key));
        // Draining the pool leaves the holder with the last reference. The count of before + 1
        // then shows that the holder keeps the item alive, and the end of the scope frees it at
        // once.
        drainPool();
        EXPECT_EQ(Debug::NB_GAME_OBJECTS, before + 1);
    }
    EXPECT_EQ(Debug::NB_GAME_OBJECTS, before);
}

TEST_F(ItemTest, AMissingLayoutStillGivesAnItemWithAnEmptyNode) {
    // With no search paths the layout cannot be found. The item is still made and its display node
    // still exists, just without children, so code that looks up a tagged child must be ready for
    // null.
    eng::FileUtils::getInstance()->setSearchPaths({});
    eng::LogCapture log;
    kit::RefHolder<Item> item(make(Item::Key));
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->getDisplayNode()->getChildren().empty());
    EXPECT_NE(log.gameLog().find("Item layout TestItem.layout is missing"), std::string::npos);
}

// --- the base's facts ---

TEST_F(ItemTest, MarketValueIsSevenTenthsOfTheCostTruncated) {
    // The products are truncated, not rounded: 5 × 0.7 = 3.5 gives 3, 85 × 0.7 = 59.5 gives 59 and
    // 1 gives 0. The 10 is exact at 7, so a product that fell a hair short would show up as 6.
    const std::pair<int, int> costToValue[] = {{5, 3}, {35, 24}, {85, 59}, {0, 0}, {1, 0}, {10, 7}};
    for (auto [cost, value] : costToValue) {
        // The number that other tests read back as the power serves as the cost here.
        kit::RefHolder<Item> item(make(Item::Key, cost));
        EXPECT_EQ(item->getMarketValue(), value) << cost;
    }
}

TEST_F(ItemTest, ItemsAreEqualWithTheSameTypeAndPower) {
    // a and b are separate objects, so equality must come from their values and not their
    // addresses. Comparing with null is allowed and gives false.
    kit::RefHolder<Item> a(make(Item::Jewel, 4));
    kit::RefHolder<Item> b(make(Item::Jewel, 4));
    kit::RefHolder<Item> otherPower(make(Item::Jewel, 5));
    kit::RefHolder<Item> otherType(make(Item::Key, 4));
    EXPECT_TRUE(a->isEqual(b.get()));
    EXPECT_FALSE(a->isEqual(otherPower.get()));
    EXPECT_FALSE(a->isEqual(otherType.get()));
    EXPECT_FALSE(a->isEqual(nullptr));
}

TEST_F(ItemTest, TheBoardOnlyMarkShowsOnlyOnABoard) {
    kit::RefHolder<Item> item(make(Item::Key));
    eng::Node* mark = item->getDisplayNode()->getChildByTag(Item::TAG_PUZZLE_ONLY);
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible());
    // A null second argument applies the mark to the item's own display node. Passing a node, as
    // below, applies it to that copy instead.
    item->setOnPuzzle(true, nullptr);
    EXPECT_TRUE(mark->isVisible());

    // The copy starts with its mark hidden even though the item's own mark is showing at this
    // point. It also has no parent, so the caller has to add it somewhere and set its mark
    // separately.
    eng::Node* copy = item->getNewNode();
    EXPECT_FALSE(copy->getChildByTag(Item::TAG_PUZZLE_ONLY)->isVisible());
    EXPECT_EQ(copy->getParent(), nullptr);
    item->setOnPuzzle(true, copy);
    EXPECT_TRUE(copy->getChildByTag(Item::TAG_PUZZLE_ONLY)->isVisible());
}

TEST_F(ItemTest, ReachingAnItemHidesItAndMarksItReachable) {
    kit::RefHolder<Item> item(make(Item::Key));
    // Reaching the item does two things at once: it hides the outer node and sets the reachable
    // flag. onUnreachable() clears the flag.
    item->onReached();
    EXPECT_FALSE(item->getNode()->isVisible());
    EXPECT_TRUE(item->isReachable());
    item->onUnreachable();
    EXPECT_FALSE(item->isReachable());
}

TEST_F(ItemTest, FreeingAnItemStillOnScreenLogsAndDetachesNothingElse) {
    kit::RefHolder<eng::Node> parent(eng::Node::create());
    eng::LogCapture log;
    {
        kit::RefHolder<Item> item(make(Item::Key));
        // The item's node is left under a foreign parent on purpose, so that the item is freed
        // while still attached.
        parent->addChild(item->getNode());
        drainPool();
    }
    EXPECT_NE(log.gameLog().find("Assert failed: Deleting an item which still has a parent"), std::string::npos);
    // The outer node outlives the item because the parent still holds it, but the display node is
    // gone from under it. The parent therefore keeps one empty child, which it has to remove
    // itself.
    ASSERT_EQ(parent->getChildren().size(), 1u);
    EXPECT_TRUE(parent->getChildren()[0]->getChildren().empty());
    parent->removeAllChildren();
}

TEST_F(ItemTest, ReachingAnItemPlaysThePickUpVoiceAndTheCollectSound) {
    // Setting the paths replaces the whole list, so the layout fixtures are named again beside the
    // audio assets: the item made below needs its layout too.
    eng::FileUtils::getInstance()->setSearchPaths(
        {gftest::sourcePath("tests/fixtures/layouts"), gftest::sourcePath("assets/AudioAssets")});
    AudioStatic::initSoundNow();
    AudioManager* audio = AudioStatic::manager();
    ASSERT_NE(audio, nullptr);
    kit::RefHolder<Item> item(make(Item::Key));
    // Cleared after the item is made and just before it is reached, so the journal holds nothing
    // but what onReached() plays.
    audio->studioSystem()->journal().clear();
    item->onReached();
    // The lines are copied out and the sound is shut down before the first ASSERT. A failing
    // ASSERT returns from the test at once and would otherwise skip the shutdown.
    const std::vector<std::string> lines = audio->studioSystem()->journal().lines();
    AudioStatic::shutdown();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Pickup"), std::string::npos) << lines[0];
    // rfind with position 0 can match only at the start, so this is a prefix test. The order
    // counts as well: the voice comes first, the collect sound second.
    EXPECT_EQ(lines[1].rfind("start event:/FX_Puzzle/FX_ItemCollect", 0), 0u) << lines[1];
}

// --- toggles and scrolls ---

TEST_F(ItemTest, AScrollStartsOffAndItsSpritesFollowItsMode) {
    // Both sprites exist from the start, and the mode decides which one is visible. A new scroll
    // is off.
    kit::RefHolder<Item> scroll(make(Item::BeamScroll));
    eng::Node* on = scroll->getDisplayNode()->getChildByTag(Item::TAG_TOGGLE_ON);
    eng::Node* off = scroll->getDisplayNode()->getChildByTag(Item::TAG_TOGGLE_OFF);
    EXPECT_TRUE(scroll->isTogglable());
    EXPECT_TRUE(scroll->getCanBeUsedInPuzzle());
    EXPECT_TRUE(scroll->hasScrollDiagram());
    EXPECT_FALSE(scroll->getToggleMode());
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());

    EXPECT_TRUE(scroll->switchToggle());
    EXPECT_TRUE(on->isVisible());
    EXPECT_FALSE(off->isVisible());

    // This swaps the sprites but leaves the mode alone: the scroll is still on while it looks off.
    // refreshToggleSprites() brings the two together again.
    scroll->invertToggleGraphically();
    EXPECT_TRUE(scroll->getToggleMode());
    EXPECT_FALSE(on->isVisible());
    EXPECT_TRUE(off->isVisible());

    // A copy made while on shows on.
    scroll->refreshToggleSprites();
    eng::Node* copy = scroll->getNewNode();
    EXPECT_TRUE(copy->getChildByTag(Item::TAG_TOGGLE_ON)->isVisible());
    EXPECT_FALSE(copy->getChildByTag(Item::TAG_TOGGLE_OFF)->isVisible());
}

TEST_F(ItemTest, AScrollTellsItsShapesPrioritiesAndFailText) {
    kit::RefHolder<Item> scroll(make(Item::BeamScroll));
    // A scroll answers with the shapes before and after its use, while the key below shows the
    // base's answers for an item that changes no shape: NO_SHAPE and "N/A".
    EXPECT_EQ(scroll->getScrollShapeBefore(), ZelbarEnums::SHAPE_6);
    EXPECT_EQ(scroll->getScrollShapeAfter(), ZelbarEnums::SHAPE_10);
    EXPECT_EQ(static_cast<Scroll*>(scroll.get())->getShapeChanges().size(), 2u);
    EXPECT_EQ(scroll->getPriorityInPuzzle(), -1);
    EXPECT_EQ(scroll->getPriorityInShop(), 3);
    EXPECT_EQ(scroll->getPriorityInMap(), 0);
    EXPECT_EQ(scroll->getUsageFailResponse(), "None of your current [m]pieces[/m] have the required shape!");
    kit::RefHolder<Item> key(make(Item::Key));
    EXPECT_EQ(key->getScrollShapeBefore(), ZelbarEnums::NO_SHAPE);
    EXPECT_EQ(key->getUsageFailResponse(), "N/A");
}

// Records each post as a name and the scroll it carried, in order of arrival. The cast is
// unchecked, so whoever posts these notifications must wrap a Scroll* in exactly this capsule
// type.
class ScrollListener : public eng::Ref {
public:
    void onOn(eng::Ref* capsule) { heard.push_back({"on", static_cast<ZelbarCapsule<Scroll*>*>(capsule)->getValue()}); }
    void onOff(eng::Ref* capsule) { heard.push_back({"off", static_cast<ZelbarCapsule<Scroll*>*>(capsule)->getValue()}); }
    // The pointers are plain and are only compared, so the scroll must outlive the checks.
    std::vector<std::pair<std::string, Scroll*>> heard;
};

TEST_F(ItemTest, UsingAScrollTwicePostsOnThenOffWithTheScroll) {
    kit::RefHolder<Item> scroll(make(Item::BeamScroll));
    ScrollListener listener;
    auto* centre = eng::NotificationCenter::getInstance();
    centre->addObserver(&listener, GF_OBSERVER(ScrollListener::onOn), Notifications::SCROLL_ON);
    centre->addObserver(&listener, GF_OBSERVER(ScrollListener::onOff), Notifications::SCROLL_OFF);
    // use() flips the toggle and posts the matching notification, so two calls give on, then off,
    // and the mode ends where it began.
    EXPECT_TRUE(scroll->use());
    EXPECT_TRUE(scroll->use());
    // The listener lives on the stack and must be unregistered before it goes. This stands ahead
    // of the ASSERT, whose early return would otherwise leave an observer pointing at a dead
    // object.
    centre->removeAllObservers(&listener);
    auto* asScroll = static_cast<Scroll*>(scroll.get());
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0], std::make_pair(std::string("on"), asScroll));
    EXPECT_EQ(listener.heard[1], std::make_pair(std::string("off"), asScroll));
    EXPECT_FALSE(scroll->getToggleMode());
}

// --- the pulse ---

class PulseTest : public ItemTest {
protected:
    // The pulse is made of engine actions, so the item is put into a running scene where stepping
    // frames moves them on. One frame passes before the item joins, which keeps the scene's start
    // out of the pulse timings.
    void SetUp() override {
        ItemTest::SetUp();
        scene.reset(eng::Scene::create());
        eng::Director::getInstance()->runWithScene(scene.get());
        gftest::stepFrames(1);
        item.reset(make(Item::Key));
        scene->addChild(item->getNode());
    }
    void TearDown() override {
        // The node leaves the scene first, because freeing an item that still has a parent logs a
        // failed assert. The call needs an item, so a test that frees it must put another in its
        // place.
        item->removeNodeFromParent();
        item.reset();
        scene.reset();
        ItemTest::TearDown();
    }
    // The pulse scales the outer node, so this reads getNode() and not the display node.
    float scale() const { return item->getNode()->getScaleX(); }
    size_t runningActions() const { return item->getNode()->getNumberOfRunningActions(); }

    kit::RefHolder<eng::Scene> scene;
    kit::RefHolder<Item> item;
};

TEST_F(PulseTest, ThePulseGrowsAndShrinksUntilStopped) {
    // Three half periods are checked: the peak, back to one, then the peak again. The third shows
    // that the grow and shrink repeat and do not end after one round.
    item->shrinkAndGrowNode();
    gftest::stepSeconds(Item::PULSE_HALF_SECONDS);
    EXPECT_NEAR(scale(), Item::PULSE_SCALE, 1e-4);
    gftest::stepSeconds(Item::PULSE_HALF_SECONDS);
    EXPECT_NEAR(scale(), 1.0f, 1e-4);
    gftest::stepSeconds(Item::PULSE_HALF_SECONDS);
    EXPECT_NEAR(scale(), Item::PULSE_SCALE, 1e-4);
}

TEST_F(PulseTest, StoppingDuringAGrowComesToRestAtScaleOne) {
    item->shrinkAndGrowNode();
    // 0.1 seconds falls inside the first grow. Stopping there does not freeze the scale part way:
    // the node still finds its way back to one, and two seconds leave ample time for that.
    gftest::stepSeconds(0.1f);
    item->stopShrinkingAndGrowingNode();
    gftest::stepSeconds(2.0f);
    EXPECT_NEAR(scale(), 1.0f, 1e-4);
    EXPECT_EQ(runningActions(), 0u);
}

TEST_F(PulseTest, ASecondStartWhilePulsingChangesNothing) {
    item->shrinkAndGrowNode();
    gftest::stepSeconds(0.1f);
    // The second call must not restart the grow. 0.1 + 0.2 = 0.3 seconds after the first call the
    // scale is at its peak, and a restart would have moved the peak 0.1 seconds later.
    item->shrinkAndGrowNode();
    EXPECT_EQ(runningActions(), 1u);
    gftest::stepSeconds(0.2f);
    EXPECT_NEAR(scale(), Item::PULSE_SCALE, 1e-4);
}

// Stopped and started again before the running step ends: one chain carries on, not two
// fighting over the scale.
TEST_F(PulseTest, RestartingBeforeTheLastStepEndsRunsOneChain) {
    item->shrinkAndGrowNode();
    gftest::stepSeconds(0.1f);
    item->stopShrinkingAndGrowingNode();
    item->shrinkAndGrowNode();
    for (int frame = 0; frame < 120; ++frame) {
        gftest::stepFrames(1);
        // At most one action, not exactly one, so a frame that falls between two steps passes. Two
        // at once would mean that the stopped chain and the new one are both alive.
        ASSERT_LE(runningActions(), 1u) << "frame " << frame;
    }
    EXPECT_TRUE(item->isPulsing());
}

TEST_F(PulseTest, AnItemFreedMidPulseLeavesNoStepBehind) {
    // A reference of the test's own keeps the node alive after the item is gone, so its actions
    // can still be counted.
    kit::RefHolder<eng::Node> keptNode(item->getNode());
    item->shrinkAndGrowNode();
    gftest::stepSeconds(0.1f);
    item->removeNodeFromParent();
    // The node goes back into the scene without its item, so the frames stepped later would drive
    // any action left on it.
    scene->addChild(keptNode.get());
    {
        eng::LogCapture log;  // the "still has a parent" line
        item.reset();
        drainPool();
    }
    gftest::stepSeconds(1.0f);  // a step left running would call into the freed item
    EXPECT_EQ(keptNode->getNumberOfRunningActions(), 0u);
    keptNode->removeFromParent();
    item.reset(make(Item::Key));  // for TearDown
}

// --- the reward tables ---

TEST_F(ItemTest, RewardTiersOutsideTheTableGiveTheWaffleWithoutADraw) {
    ZelbarUtilities::setSafeRandomSeed(5);
    // The counter goes up by one per draw and is compared before and after. The tiers run from 0
    // to 5, so 6 is the first past the end and -1 the last before the start.
    const int draws = ZelbarUtilities::nbRandomCallsTest;
    EXPECT_EQ(ItemGenerator::getRewardItem(6), Item::WaffleItem);
    EXPECT_EQ(ItemGenerator::getRewardItem(-1), Item::WaffleItem);
    EXPECT_EQ(ZelbarUtilities::nbRandomCallsTest, draws);
}

TEST_F(ItemTest, EachRewardTierDrawsOnceAndOnlyItsOwnKinds) {
    // The index is the tier, so the order of the rows matters.
    const std::set<Item::ItemType> tiers[] = {
        {Item::EmpoweredPotion, Item::CelerityPotion},
        {Item::BalanceCrystal, Item::StunCrystal, Item::CelerityPotion, Item::TeleportationCrystal},
        {Item::GolemHeart, Item::CrystalOfBlizzard},
        {Item::MoonScroll, Item::CrossScroll, Item::ArrowheadScroll, Item::SnakeScroll, Item::BeamScroll,
         Item::HalberdScroll, Item::PinnacleScroll, Item::AxeScroll},
        {Item::WhirlwindScroll, Item::BowScroll, Item::WallScroll, Item::FlagScroll},
        {Item::KnowledgeMedallion, Item::EnduranceMedallion},
    };
    for (int tier = 0; tier < 6; ++tier) {
        std::set<Item::ItemType> seen;
        // A fixed seed per tier makes the 400 draws the same on each run, so a kind cannot go
        // missing by bad luck on one run and not the next.
        ZelbarUtilities::setSafeRandomSeed(1234 + tier);
        for (int i = 0; i < 400; ++i) {
            const int draws = ZelbarUtilities::nbRandomCallsTest;
            seen.insert(ItemGenerator::getRewardItem(tier));
            // One draw per reward is part of the contract: an extra one would shift the later
            // results of a seeded sequence.
            ASSERT_EQ(ZelbarUtilities::nbRandomCallsTest, draws + 1);
        }
        // Comparing whole sets catches both a kind from another tier and a kind that is not drawn.
        EXPECT_EQ(seen, tiers[tier]) << "tier " << tier;
    }
}

TEST_F(ItemTest, RewardDrawsReplayFromTheSameSeed) {
    // The lambda sets the seed itself, so both calls start from the same state, and a draw from
    // any other source would make them differ.
    auto drawSix = [] {
        ZelbarUtilities::setSafeRandomSeed(77);
        std::vector<Item::ItemType> out;
        for (int tier = 0; tier < 6; ++tier) out.push_back(ItemGenerator::getRewardItem(tier));
        return out;
    };
    EXPECT_EQ(drawSix(), drawSix());
}

TEST_F(ItemTest, RandomItemRollsAtAndBeyondTheTableEnds) {
    // The table covers the rolls 6 to 97, which is 97 - 6 + 1 = 92. The neighbours 5 and 98, and a
    // far one such as -100, give a Jewel and not an error.
    EXPECT_EQ(ItemGenerator::getRandomItem(5), Item::Jewel);
    EXPECT_EQ(ItemGenerator::getRandomItem(98), Item::Jewel);
    EXPECT_EQ(ItemGenerator::getRandomItem(-100), Item::Jewel);
    EXPECT_EQ(ItemGenerator::getRandomItem(6), Item::LiquidLuck);
    EXPECT_EQ(ItemGenerator::getRandomItem(97), Item::BowScroll);
    EXPECT_EQ(ItemGenerator::getRandomItem(80), Item::HalberdScroll);
}

// The designers' counts over the 92 rolls: a slip in the table shows here.
TEST_F(ItemTest, RandomItemTableHoldsEachKindAsOftenAsTuned) {
    std::map<Item::ItemType, int> counts;
    for (int roll = ItemTables::FIRST_ROLL; roll <= ItemTables::LAST_ROLL; ++roll) ++counts[ItemGenerator::getRandomItem(roll)];
    // The counts add up to the table's size: 35 jewels, three kinds at 5, ten at 3 and six at 2
    // give 35 + 15 + 30 + 12 = 92. Comparing the maps also fails when a kind not listed here turns
    // up, so a change to one entry needs two counts adjusted.
    const std::map<Item::ItemType, int> tuned = {
        {Item::Jewel, 35},          {Item::CrystalOfBlizzard, 5},   {Item::WhirlwindScroll, 5},
        {Item::BowScroll, 5},       {Item::BalanceCrystal, 3},      {Item::StunCrystal, 3},
        {Item::TeleportationCrystal, 3}, {Item::GolemHeart, 3},     {Item::MoonScroll, 3},
        {Item::CrossScroll, 3},     {Item::SnakeScroll, 3},         {Item::BeamScroll, 3},
        {Item::HalberdScroll, 3},   {Item::FlagScroll, 3},          {Item::LiquidLuck, 2},
        {Item::CelerityPotion, 2},  {Item::EmpoweredPotion, 2},     {Item::EndurancePotion, 2},
        {Item::AxeScroll, 2},       {Item::PinnacleScroll, 2},
    };
    EXPECT_EQ(counts, tuned);
}

// --- the special reward popup ---

TEST_F(ItemTest, TheSpecialRewardPopupShowsTheItemAndItsNameAndBouncesIn) {
    eng::FileUtils::getInstance()->setSearchPaths(
        {gftest::sourcePath("tests/fixtures/layouts"), gftest::sourcePath("assets/layoutResources/Common")});
    kit::RefHolder<eng::Scene> scene(eng::Scene::create());
    eng::Director::getInstance()->runWithScene(scene.get());
    kit::RefHolder<Item> item(make(Item::Key));
    // The popup comes back already attached to the parent, inside a wrapper whose first child is
    // the layout itself. The scale belongs to that child: it is 1.3 before any frame has run and
    // settles at 1 within 0.8 seconds.
    eng::Node* wrapper = ZelbarUtilities::createSpecialRewardPopup(item.get(), scene.get(), false);
    ASSERT_EQ(wrapper->getParent(), scene.get());
    eng::Node* popup = wrapper->getChildren().at(0);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.3f);
    // The children are found by tag: 0 holds the item's node, 1 is the name label, and 2 is
    // visible when the last argument is true.
    EXPECT_EQ(popup->getChildByTag(0)->getChildren().size(), 1u);
    auto* label = dynamic_cast<eng::LabelBMFont*>(popup->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "TEST ITEM 24");
    EXPECT_FALSE(popup->getChildByTag(2)->isVisible());
    gftest::stepSeconds(0.8f);
    EXPECT_NEAR(popup->getScaleX(), 1.0f, 1e-4);

    eng::Node* withThird = ZelbarUtilities::createSpecialRewardPopup(item.get(), scene.get(), true);
    EXPECT_TRUE(withThird->getChildren().at(0)->getChildByTag(2)->isVisible());
}

TEST_F(ItemTest, TheSpecialRewardPopupWithoutAnItemShowsNone) {
    eng::FileUtils::getInstance()->setSearchPaths({gftest::sourcePath("assets/layoutResources/Common")});
    kit::RefHolder<eng::Node> parent(eng::Node::create());
    eng::LogCapture log;
    // Without an item the wrapper and its layout are still built. The holder under tag 0 stays
    // empty and a line is logged, so a caller gets a usable node and not null.
    eng::Node* wrapper = ZelbarUtilities::createSpecialRewardPopup(nullptr, parent.get(), true);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(wrapper->getChildren().at(0)->getChildByTag(0)->getChildren().empty());
    EXPECT_NE(log.gameLog().find("given no item"), std::string::npos);
}

}  // namespace
