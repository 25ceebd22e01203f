// Every item kind against its facts: what the factory makes of each type, its layout, power,
// prices, flags, priorities, texts and what its use posts; then the behaviour of the kinds that
// have their own (goal, entrance, gold, jewel, key, maps, hearts, rewards, ring, scrolls).
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/layout/AnimationManager.h"
#include "frame/kit/RefHolder.h"
#include "frame/util/ZelbarTime.h"
#include "frame/util/ZelbarUtilities.h"
#include "frame/values/Debug.h"
#include "frame/values/Notifications.h"
#include "game/items/BoardItems.h"
#include "game/items/ToolkitItems.h"
#include "game/player/DrawOptions.h"
#include "support/GameTest.h"
#include "support/NotificationPosts.h"

namespace {

namespace N = Notifications;

// The description that the goal and the entrance give, neither of which can be collected.
constexpr const char* ERROR_TEXT = "ERROR";
// The answer of the kinds that have no failure text of their own.
constexpr const char* BASE_FAIL = "N/A";
// Shared by the scroll rows and by the ring.
constexpr const char* SHAPE_TEXT = "None of your current [m]pieces[/m] have the required shape!";

// The table fills this by position and every field is a bool, so reordering the fields still
// compiles but silently changes the meaning of every row.
struct Flags {
    bool collectible, medallion, usableInPuzzle, togglable, consumable, usable, unique;
};
// Also filled by position. Scrolls carry -1 in the puzzle and the ring -2, below the 0 of kinds
// such as gold, keys and medallions.
struct Priorities {
    int puzzle, map, shop;
};
// One row of the table: what to ask the factory for, then everything the finished item must
// answer.
struct KindCase {
    Item::ItemType type;
    int power;
    // The power the item reports, which need not be the one asked for. An endurance potion asked
    // for with 5 reports 0, and a jewel asked for with 1 reports 2.
    int expectedPower;
    const char* className;
    // Often the class name but not bound to it: the waffle uses "Waffle", the empowered potion
    // "PowerPotion", and both reward kinds borrow the endurance medallion's layout.
    const char* layout;
    const char* name;
    const char* description;
    const char* shopkeeper;
    int cost;
    // In most rows this is 70 percent of the cost rounded down, so 35 gives 24 and 5 gives 3. The
    // maps and the ring do not follow that: a map costing 100 is worth 1, and the ring costing 42
    // is worth 40. That is why the value is written out instead of computed.
    int marketValue;
    Flags flags;
    Priorities priorities;
    // What a single use() posts, in order and with repeats: the celerity potion posts the same
    // name twice, and the waffle posts two endurance potions and a teleportation.
    std::vector<const char*> posts;
    // Independent of the usable flag. Gold is flagged usable but its use() returns false, while a
    // key is not flagged and its use() returns true and posts.
    bool useReturns;
    const char* failResponse;
};

// The list is a local static, built once on the first call and shared by later ones.
const std::vector<KindCase>& kindCases() {
    // A type may have several rows when its power changes its facts. A map is the world at -1,
    // FRAUST at 0 and a treasure map at 3 or 9; a heart is the Rusher's at 1 and the Eidolon's at
    // 0 and 2.
    static const std::vector<KindCase> cases = {
    {Item::Goal, 5, 0, "Goal", "PuzzleGoal", "goal", ERROR_TEXT, "", 0, 0, {false, false, false, false, false, true, false}, {0,0,0}, {}, false, BASE_FAIL},
    {Item::Gold, 7, 7, "Gold", "Gold", "7 gold", "Buy items with this\n", "", 7, 4, {true, false, false, false, false, true, false}, {0,0,0}, {}, false, BASE_FAIL},
    {Item::Jewel, 12, 12, "Jewel", "Jewel", "Sparkly Jewel", "A valuable item that can be sold in a [m]market[/m].", "This [m]JEWEL[/m] this is a rare find!", 12, 8, {true, false, false, false, false, false, false}, {0,0,5}, {}, false, BASE_FAIL},
    {Item::EndurancePotion, 5, 0, "EndurancePotion", "EndurancePotion", "Endurance Potion", "Gives you an extra, random [m]piece[/m].", "[m]ENDURANCE POTION[/m] gives you an extra, random piece.", 20, 14, {true, false, true, false, true, true, false}, {5,0,0}, {N::ENDURANCE_POTION_USED}, true, BASE_FAIL},
    {Item::StunCrystal, 1, 0, "StunCrystal", "StunCrystal", "Stun Crystal", "[m]Stuns[/m] all [m]Creatures[/m] in a puzzle for one turn.", "A [m]STUN CRYSTAL[/m] stuns all Creatures in a puzzle for one turn.", 30, 21, {true, false, true, false, true, true, false}, {3,0,0}, {N::STUN_CRYSTAL_USED}, true, "There are no [m]Creatures[/m] in this puzzle!"},
    {Item::CrystalOfBlizzard, 1, 0, "CrystalOfBlizzard", "CrystalOfBlizzard", "Blizzard Crystal", "[m]Freezes[/m] all [m]Creatures[/m] in a puzzle for 3 [m]turns[/m].", "A [m]BLIZZARD CRYSTAL[/m] freezes all Creatures in a puzzle for 3 turns.", 85, 59, {true, false, true, false, true, true, false}, {3,0,0}, {N::CRYSTAL_OF_BLIZZARD_USED}, true, "There are no [m]Creatures[/m] in the puzzle!"},
    {Item::LiquidLuck, 1, 0, "LiquidLuck", "LiquidLuck", "Liquid Luck", "Swaps out your [m]pieces[/m] for new ones.", "[m]LIQUID LUCK[/m] swaps out your [m]pieces[/m] for new ones.", 12, 8, {true, false, true, false, true, true, false}, {3,0,0}, {N::LIQUID_LUCK_USED}, true, "You don't have any [m]pieces[/m]!"},
    {Item::BalanceCrystal, 1, 0, "BalanceCrystal", "BalanceCrystal", "Stability Crystal", "[m]Stabilizes[/m] any [m]unstable[/m] tiles next to you.", "A [m]STABILITY CRYSTAL[/m] stabilizes puzzle tiles around you.", 35, 24, {true, false, true, false, true, true, false}, {4,0,0}, {N::BALANCE_CRYSTAL_USED}, true, "You are not standing next to any [m]unstable[/m] tiles!"},
    {Item::BeamScroll, 1, 1, "BeamScroll", "BeamScroll", "Beam Scroll", "Converts [m]pieces[/m].", "The [m]BEAM SCROLL[/m] converts Lines to Beams.", 70, 49, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::CrossScroll, 1, 1, "CrossScroll", "CrossScroll", "Cross Scroll", "Converts [m]Pieces[/m].", "The [m]CROSS SCROLL[/m] converts T's to Crosses.", 60, 42, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::WallScroll, 1, 1, "WallScroll", "WallScroll", "Wall Scroll", "Converts [m]pieces[/m].", "The [m]WALL SCROLL[/m] converts Blocks to Walls.", 120, 84, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::SnakeScroll, 1, 1, "SnakeScroll", "SnakeScroll", "Snake Scroll", "Converts [m]pieces[/m].", "The [m]SNAKE SCROLL[/m] converts Lightning to Snakes.", 60, 42, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::ArrowheadScroll, 1, 1, "ArrowheadScroll", "ArrowheadScroll", "Arrowhead Scroll", "Converts [m]pieces[/m].", "The [m]ARROWHEAD SCROLL[/m] converts Lightnings to Arrowheads.", 80, 56, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::AxeScroll, 1, 1, "AxeScroll", "AxeScroll", "Axe Scroll", "Converts [m]pieces[/m].", "The [m]AXE SCROLL[/m] converts L Shapes to Axes.", 80, 56, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::HalberdScroll, 1, 1, "HalberdScroll", "HalberdScroll", "Halberd Scroll", "Converts [m]Pieces[/m].", "The [m]HALBERD SCROLL[/m] converts L Shapes to Halberds.", 90, 63, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::Entrance, 3, 0, "Entrance", "PuzzleEntrance", "entrance", ERROR_TEXT, "", 0, 0, {false, false, false, false, false, true, false}, {0,0,0}, {}, false, BASE_FAIL},
    {Item::MoonScroll, 1, 1, "MoonScroll", "MoonScroll", "Moon Scroll", "Converts [m]pieces[/m].", "The [m]MOON SCROLL[/m] converts L Shapes to Moons.", 60, 42, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::CobraScroll, 1, 1, "CobraScroll", "CobraScroll", "Cobra Scroll", "Converts [m]pieces[/m].", "The [m]COBRA SCROLL[/m] converts L Shapes to Cobras.", 80, 56, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::PinnacleScroll, 1, 1, "PinnacleScroll", "PinnacleScroll", "Pinnacle Scroll", "Converts [m]pieces[/m].", "The [m]PINNACLE SCROLL[/m] converts L Shapes to Pinnacles.", 90, 63, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::WhirlwindScroll, 1, 1, "WhirlwindScroll", "WhirlwindScroll", "Whirlwind Scroll", "Converts [m]pieces[/m].", "The [m]WHIRLWIND SCROLL[/m] converts Thumbs Up Shapes into Whirlwinds.", 150, 105, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::FlagScroll, 1, 1, "FlagScroll", "FlagScroll", "Flag Scroll", "Converts [m]pieces[/m].", "The [m]FLAG SCROLL[/m] converts PickAxe Shapes into Flags.", 180, 126, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::BowScroll, 1, 1, "BowScroll", "BowScroll", "Bow Scroll", "Converts [m]pieces[/m].", "The [m]BOW SCROLL[/m] converts Circle Shapes into Bows.", 170, 119, {true, false, true, true, false, true, false}, {-1,0,3}, {N::SCROLL_ON}, true, SHAPE_TEXT},
    {Item::TeleportationCrystal, 1, 0, "TeleportationCrystal", "TeleportationCrystal", "Teleportation Crystal", "Teleports you to a random tile on the puzzle.", "Use a [m]TELEPORTATION CRYSTAL[/m] to randomly teleport to an empty tile in a puzzle.", 35, 24, {true, false, true, false, true, true, false}, {3,0,0}, {N::TELEPORTATION_CRYSTAL_USED}, true, "There are no walkable tiles to teleport to!"},
    {Item::Key, 1, 1, "Key", "Key", "Key", "An Alvertist's key, to open [m]ruined spires[/m]", "A [m]KEY[/m] can open many doors. This one looks like it was made by Alvertists.", 5, 3, {true, false, false, false, false, false, false}, {0,4,0}, {N::KEY_USED}, true, BASE_FAIL},
    {Item::EnduranceMedallion, 1, 1, "EnduranceMedallion", "EnduranceMedallion", "Endurance Medallion", "Carrying this increases your # [e]endurance[/e] by 1.", "Carrying an [m]ENDURANCE MEDALLION[/m] increases your # [e]endurance[/e] by 1.", 120, 84, {true, true, false, false, false, false, false}, {0,1,2}, {}, true, BASE_FAIL},
    {Item::KnowledgeMedallion, 1, 1, "KnowledgeMedallion", "KnowledgeMedallion", "Knowledge Medallion", "Carrying this increases your @ [k]knowledge[/k] by 1.", "Carrying a [m]KNOWLEDGE MEDALLION[/m] increases your @ [k]knowledge[/k] by 1.", 120, 84, {true, true, false, false, false, false, false}, {0,1,2}, {}, true, BASE_FAIL},
    {Item::CelerityPotion, 1, 0, "CelerityPotion", "CelerityPotion", "Celerity Potion", "Your next action will not use up a turn.", "Use [m]CELERITY POTION[/m] to use an action in a puzzle without using a turn.", 18, 12, {true, false, true, false, true, true, false}, {3,0,0}, {N::ADD_ONE_PLAYER_TURN, N::ADD_ONE_PLAYER_TURN}, true, BASE_FAIL},
    {Item::EmpoweredPotion, 1, 0, "EmpoweredPotion", "PowerPotion", "Potion of Focus", "Gain 1 [m]piece[/m] at the cost of piece diversity.", "The [m]Potion of Focus[/m] gives you an extra piece at the cost of piece diversity.", 18, 12, {true, false, true, false, true, true, false}, {3,0,0}, {N::EMPOWERED_POTION_USED}, true, "This item requires at least 2 different [m]piece[/m] shapes."},
    {Item::WaffleItem, 1, 0, "WaffleItem", "Waffle", "Tasty Waffle", "Mmmm...delicious griddled goodness!", "Something called a [m]WAFFLE[/m]. It's weird and square....", 45, 31, {true, false, true, false, true, true, false}, {3,0,0}, {N::ENDURANCE_POTION_USED, N::ENDURANCE_POTION_USED, N::TELEPORTATION_CRYSTAL_USED}, true, BASE_FAIL},
    {Item::FreeAttributeItem, 1, 1, "FreeAttributeItem", "EnduranceMedallion", "1 free attribute point", "Gain free points to improve your stats\n", "This [m]FREE ATTRIBUTE ITEM[/m] gives you an extra * [a]attribute point[/a]", 1, 0, {true, false, false, false, false, true, false}, {0,0,0}, {}, false, BASE_FAIL},
    {Item::FreeLevel, 10, 10, "FreeLevel", "EnduranceMedallion", "Free Level Up", "Gain the experience required to level up\n", "A [m]FREE LEVEL[/m] levels you up instantaneously.", 10, 7, {true, false, false, false, false, true, false}, {0,0,0}, {}, false, BASE_FAIL},
    {Item::MapItem, 3, 3, "MapItem", "MapItem", "Treasure Map", "Treasure Map", "A [m]MAP[/m] of a supposed treasure cache.", 100, 1, {true, false, false, false, false, false, true}, {0,5,0}, {}, true, BASE_FAIL},
    {Item::GolemHeart, 1, 1, "GolemHeart", "GolemHeart", "Rusher's Heart", "[m]Conjure[/m] a harmony Rusher [m]Eidolon[/m] next to you.", "An amazing artifact, the Heart of a Rusher [m]EIDOLON[/m] spirit.", 75, 52, {true, false, true, false, true, true, false}, {3,0,0}, {N::RUSHERS_HEART_USED}, true, "No available tiles to conjure the Eidolon upon!"},
    {Item::RusherRing, 1, 1, "RusherRing", "RusherRing", "Rusher's Ring", "Causes [m]pieces[/m] to set the moment you lift your finger.", "The [m]RUSHER'S RING[/m] causes [m]pieces[/m] to set the moment you lift your finger. Perfect for advanced Alvertists!", 42, 40, {true, false, true, true, false, true, true}, {-2,0,3}, {N::RUSHER_RING_USED}, true, SHAPE_TEXT},
    {Item::MapItem, -1, -1, "MapItem", "MapItem", "Map of Sunyata", "Map of Sunyata", "A [m]MAP[/m] of our world, SUNYATA.", 5, 5, {true, false, false, false, false, false, true}, {0,5,0}, {}, true, BASE_FAIL},
    {Item::MapItem, 0, 0, "MapItem", "MapItem", "Map of FRAUST", "Map of FRAUST", "A [m]MAP[/m] of our FRAUST and its borders.", 10, 10, {true, false, false, false, false, false, true}, {0,5,0}, {}, true, BASE_FAIL},
    {Item::MapItem, 9, 9, "MapItem", "MapItem", "Treasure Map", "Treasure Map", "A [m]MAP[/m] of a supposed treasure cache.", 100, 1, {true, false, false, false, false, false, true}, {0,5,0}, {}, true, BASE_FAIL},
    {Item::GolemHeart, 0, 0, "GolemHeart", "GolemHeart", "Eidolon's Heart", "[m]Conjure[/m] a harmony [m]Eidolon[/m] next to you.", "An amazing artifact, the Heart of an [m]EIDOLON[/m] spirit.", 75, 52, {true, false, true, false, true, true, false}, {3,0,0}, {N::GOLEMS_HEART_USED}, true, "No available tiles to conjure the Eidolon upon!"},
    {Item::GolemHeart, 2, 2, "GolemHeart", "GolemHeart", "Eidolon's Heart", "[m]Conjure[/m] a harmony [m]Eidolon[/m] next to you.", "An amazing artifact, the Heart of an [m]EIDOLON[/m] spirit.", 75, 52, {true, false, true, false, true, true, false}, {3,0,0}, {N::GOLEMS_HEART_USED}, true, "No available tiles to conjure the Eidolon upon!"},
    {Item::Jewel, 1, 2, "Jewel", "Jewel", "Sparkly Jewel", "A valuable item that can be sold in a [m]market[/m].", "This [m]JEWEL[/m] this is a rare find!", 2, 1, {true, false, false, false, false, false, false}, {0,0,5}, {}, false, BASE_FAIL},
    };
    return cases;
}

// The names the tests listen for. A kind that posts a new name needs it added here as well as in
// its row. Names that no row expects, such as SCROLL_OFF, are listed so that an unwanted post
// shows up as a difference.
const std::vector<const char*> EVERY_POST = {
    N::PATH_CLEARED, N::PATH_CLOSED, N::GOAL_REACHED, N::ENTRANCE_REACHED, N::KEY_USED,
    N::ENDURANCE_POTION_USED, N::STUN_CRYSTAL_USED, N::CRYSTAL_OF_BLIZZARD_USED, N::LIQUID_LUCK_USED,
    N::BALANCE_CRYSTAL_USED, N::TELEPORTATION_CRYSTAL_USED, N::ADD_ONE_PLAYER_TURN, N::EMPOWERED_POTION_USED,
    N::GOLEMS_HEART_USED, N::RUSHERS_HEART_USED, N::RUSHER_RING_USED, N::SCROLL_ON, N::SCROLL_OFF,
};

// Runs against the game's own layouts and adds a leak check: the count of live game objects must
// be the same after a test as before it.
class ItemKindTest : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Has to be set before the first item is made, since an item loads its layout from these
        // folders.
        eng::FileUtils::getInstance()->setSearchPaths(gftest::gameAssetFolders());
        // Taken after the base set-up, so objects that exist by then are not held against the
        // test.
        _liveObjectsAtStart = Debug::NB_GAME_OBJECTS;
    }
    void TearDown() override {
        // Objects that only the autorelease pool still holds would count as leaks, so the pool is
        // emptied before the count is compared.
        eng::AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Debug::NB_GAME_OBJECTS, _liveObjectsAtStart) << "an item was not freed";
        GameTest::TearDown();
    }
    // Passes on whatever the factory returns, including null for CreatureGoal. Callers put the
    // result in a RefHolder so that it lives through the test and is let go at the end.
    static Item* make(Item::ItemType type, int power = 0) { return ItemGenerator::getItemFromType(type, power); }
    int _liveObjectsAtStart = 0;
};

// Turns the constants into strings so that posts are compared by their text and not by pointer.
std::vector<std::string> names(const std::vector<const char*>& posts) { return {posts.begin(), posts.end()}; }

// --- the table over every type ---

TEST_F(ItemKindTest, EveryTypeMakesItsKindWithItsFacts) {
    std::set<int> covered;
    for (const KindCase& c : kindCases()) {
        // The power is part of the trace because a type can have several rows.
        SCOPED_TRACE(std::string(c.className) + " power " + std::to_string(c.power));
        covered.insert(c.type);
        // Must exist before the item is made: a missing layout is logged while the item is being
        // built.
        eng::LogCapture log;
        kit::RefHolder<Item> item(make(c.type, c.power));
        // A null item ends the whole test here, so the rows after it are not checked until this
        // one is mended.
        ASSERT_TRUE(item);
        const ItemKindRow* row = itemKindRow(c.type);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->className, c.className);
        EXPECT_STREQ(row->layout, c.layout);
        EXPECT_EQ(log.gameLog().find("is missing"), std::string::npos) << "its layout is not in the assets";
        EXPECT_FALSE(item->getDisplayNode()->getChildren().empty());
        EXPECT_EQ(item->getType(), c.type);
        EXPECT_EQ(item->getPower(), c.expectedPower);
        EXPECT_EQ(item->toString(), c.name);
        EXPECT_EQ(item->getDescription(), c.description);
        EXPECT_EQ(item->getShopkeeperDescription(), c.shopkeeper);
        EXPECT_EQ(item->getUsageFailResponse(), c.failResponse);
        EXPECT_EQ(item->getCost(), c.cost);
        EXPECT_EQ(item->getMarketValue(), c.marketValue);
        EXPECT_EQ(item->isCollectible(), c.flags.collectible);
        EXPECT_EQ(item->isMedallion(), c.flags.medallion);
        EXPECT_EQ(item->getCanBeUsedInPuzzle(), c.flags.usableInPuzzle);
        EXPECT_EQ(item->isTogglable(), c.flags.togglable);
        // Needs no column of its own: the togglable kinds are the scrolls and the ring, and the
        // ring converts no shapes that a diagram could show.
        EXPECT_EQ(item->hasScrollDiagram(), c.flags.togglable && c.type != Item::RusherRing);
        EXPECT_EQ(item->isConsumable(), c.flags.consumable);
        EXPECT_EQ(item->isUsable(), c.flags.usable);
        EXPECT_EQ(item->isUnique(), c.flags.unique);
        EXPECT_EQ(item->hasFullScreenDescription(), c.type == Item::MapItem);
        // The same for every row, even the celerity potion whose text promises an action without a
        // turn.
        EXPECT_TRUE(item->usesPlayerAction());
        EXPECT_EQ(item->getPriorityInPuzzle(), c.priorities.puzzle);
        EXPECT_EQ(item->getPriorityInMap(), c.priorities.map);
        EXPECT_EQ(item->getPriorityInShop(), c.priorities.shop);
        // Starts listening only now, so what is heard comes from use() and not from building or
        // querying the item.
        gftest::Posts heard(EVERY_POST);
        EXPECT_EQ(item->use(), c.useReturns);
        EXPECT_EQ(heard.posts, names(c.posts));
    }
    // Walks the whole range of the enum, so a type added without a row fails here. CreatureGoal is
    // left out because the factory returns null for it.
    for (int type = Item::FIRST_TYPE; type <= Item::LAST_TYPE; ++type)
        if (type != Item::CreatureGoal) EXPECT_TRUE(covered.count(type)) << "no case for type " << type;
}

// The one null the factory keeps; the fish puzzle builds its goal itself.
TEST_F(ItemKindTest, TheCreatureGoalComesOnlyFromItsOwnConstructor) {
    EXPECT_EQ(make(Item::CreatureGoal), nullptr);
    // Made by hand, so the test does the steps itself: release() gives up the reference that came
    // with new and leaves the holder as owner, and init() must succeed before the goal is used.
    // Without the release the live object count in TearDown() would not come back to its start.
    kit::RefHolder<CreatureGoal> goal(new CreatureGoal());
    goal->release();
    ASSERT_TRUE(goal->init());
    EXPECT_EQ(goal->toString(), "creature goal");
    EXPECT_FALSE(goal->isCollectible());
    gftest::Posts heard(EVERY_POST);
    // Unlike the plain goal, this one goes through all four events without a post and without
    // hiding.
    goal->onReachable();
    goal->onReached();
    goal->onUnreachable();
    goal->onDestroyed();
    EXPECT_TRUE(heard.posts.empty());
    EXPECT_TRUE(goal->getNode()->isVisible());
}

// --- goal and entrance ---

TEST_F(ItemKindTest, TheGoalPostsOnlyOnChangesAndWhenReached) {
    // Six events give four posts. The second onReachable() and the second onUnreachable() change
    // nothing and stay silent; after the path closes, the next onReachable() is a change again and
    // posts.
    kit::RefHolder<Item> goal(make(Item::Goal));
    gftest::Posts heard(EVERY_POST);
    goal->onReachable();
    goal->onReachable();
    EXPECT_TRUE(goal->isPulsing());
    goal->onUnreachable();
    goal->onUnreachable();
    EXPECT_FALSE(goal->isPulsing());
    goal->onReachable();
    goal->onReached();
    // The texts are spelled out instead of using the constants, so a change to the text behind a
    // constant is noticed here.
    EXPECT_EQ(heard.posts, (std::vector<std::string>{"Path Cleared", "Path Closed", "Path Cleared", "Goal Reached"}));
    // The goal was pulsing when it was reached, so onReached() has to end the pulse itself; no
    // onUnreachable() follows.
    EXPECT_FALSE(goal->isPulsing());
    EXPECT_TRUE(goal->getNode()->isVisible()) << "the goal stays on its tile";
}

// Listeners get "Path Cleared" before "Goal Reached" even when no onReachable() came first, so
// they can rely on that order.
TEST_F(ItemKindTest, ReachingAGoalNeverReachableClearsThePathFirst) {
    kit::RefHolder<Item> goal(make(Item::Goal));
    gftest::Posts heard(EVERY_POST);
    goal->onReached();
    EXPECT_EQ(heard.posts, (std::vector<std::string>{"Path Cleared", "Goal Reached"}));
}

// Differs from the goal in two ways: it starts hidden, and it does not filter repeats, so two
// onReachable() calls give two "Path Cleared" posts.
TEST_F(ItemKindTest, TheEntranceShowsOnceReachedOrPassedAndPostsOnEveryCall) {
    kit::RefHolder<Item> entrance(make(Item::Entrance));
    EXPECT_FALSE(entrance->getNode()->isVisible());
    EXPECT_TRUE(static_cast<Entrance*>(entrance.get())->pulsesWhenReachable());
    gftest::Posts heard(EVERY_POST);
    entrance->onReachable();
    entrance->onReachable();
    EXPECT_TRUE(entrance->isPulsing());
    entrance->onUnreachable();
    EXPECT_FALSE(entrance->isPulsing());
    // Passing makes the entrance visible but posts nothing, which is why the expected list has no
    // entry between "Path Closed" and "Entrance Reached".
    entrance->onPassed();
    EXPECT_TRUE(entrance->getNode()->isVisible());
    entrance->onReached();
    EXPECT_EQ(heard.posts,
              (std::vector<std::string>{"Path Cleared", "Path Cleared", "Path Closed", "Entrance Reached"}));
}

// The factory's entrance pulses from the start, as the test above shows. One constructed with
// false becomes reachable without pulsing until shrinkAndGrowOnReachable() has been called.
TEST_F(ItemKindTest, APlainEntrancePulsesOnlyOnceAsked) {
    kit::RefHolder<Entrance> entrance(new Entrance(false));
    // Gives up the reference from new, as for the creature goal, so that the holder alone keeps
    // the entrance alive.
    entrance->release();
    entrance->init();
    entrance->onReachable();
    EXPECT_FALSE(entrance->isPulsing());
    entrance->onUnreachable();
    entrance->shrinkAndGrowOnReachable();
    entrance->onReachable();
    EXPECT_TRUE(entrance->isPulsing());
    entrance->stopShrinkingAndGrowingNode();
}

// --- gold ---

class GoldTest : public ItemKindTest {
protected:
    void SetUp() override {
        ItemKindTest::SetUp();
        // Replaces the clock before the pile is made, so its first interval is measured on the
        // test's time too. From here on time moves only when a test changes _nowMs.
        ZelbarTime::setClockSource([this] { return _nowMs; });
        gold.reset(make(Item::Gold, 25));
    }
    void TearDown() override {
        // The pile must go before the base TearDown() counts the live objects, or it would be
        // reported as not freed.
        gold.reset();
        ItemKindTest::TearDown();
    }
    // For the members that only Gold has; the cast is valid because SetUp() asks the factory for
    // Item::Gold.
    Gold* pile() const { return static_cast<Gold*>(gold.get()); }
    // The name of the animation now running on the pile, or an empty text when there is none.
    std::string timeline() const {
        return eng::getAnimationManager(gold->getDisplayNode())->getRunningTimelineName();
    }
    // In milliseconds, while the pile reports its interval and elapsed time in seconds.
    int64_t _nowMs = 1000;
    kit::RefHolder<Item> gold;
};

TEST_F(GoldTest, SparklesWhenItsIntervalHasPassedAndDrawsANewOne) {
    // Drawn at random from a half-open range: the minimum can occur, the maximum cannot. The test
    // reads the drawn value and sets its clock by it, so it works for any draw.
    const double interval = pile()->getSparkleInterval();
    EXPECT_GE(interval, Gold::SPARKLE_MIN_SECONDS);
    EXPECT_LT(interval, Gold::SPARKLE_MAX_SECONDS);
    // Stops 10 ms short of the interval. The cast drops a fraction of a millisecond, so after the
    // further 20 ms the clock is at least 9 ms past it.
    _nowMs += int64_t(interval * 1000) - 10;
    // The argument is 0 throughout, so any progress must come from the clock and not from the
    // frame time passed in.
    gold->update(0);
    EXPECT_EQ(timeline(), "");
    _nowMs += 20;
    gold->update(0);
    EXPECT_EQ(timeline(), "Sparkle");
    // The update that starts the sparkle still shows the old interval's time, about 10 ms over;
    // the 0.05 leaves room for rounding.
    EXPECT_LT(pile()->getSecondsElapsed(), interval + 0.05);
    // The clock has not moved since the sparkle, so a count that restarted there reads almost 0.
    gold->update(0);
    EXPECT_LT(pile()->getSecondsElapsed(), 0.001) << "a new interval began at the sparkle";
}

// Ten minutes paused: the elapsed seconds are carried in milliseconds, so the pile goes on
// where it was instead of sparkling at once.
TEST_F(GoldTest, APileUnpausedAfterTenMinutesDoesNotSparkleAtOnce) {
    // Half a second runs before the pause. The 600000 ms that follow fall between pause() and
    // unpause() and must not count, so the elapsed time is still 0.5 s.
    _nowMs += 500;
    gold->update(0);
    gold->pause();
    _nowMs += 10 * 60 * 1000;
    gold->unpause();
    gold->update(0);
    EXPECT_NEAR(pile()->getSecondsElapsed(), 0.5, 1e-9);
    EXPECT_EQ(timeline(), "");
}

// The pile has to stay visible for its "Collect" animation to be seen, where the key simply hides.
TEST_F(GoldTest, CollectingKeepsThePileShownAndPlaysItsTimeline) {
    gftest::Posts heard(EVERY_POST);
    gold->onReached();
    EXPECT_TRUE(gold->getNode()->isVisible());
    EXPECT_EQ(timeline(), "Collect");
    // Once collected, the pile ignores a path that reaches it again.
    gold->onReachable();
    EXPECT_FALSE(gold->isReachable());
    gold->onDestroyed();
    EXPECT_EQ(timeline(), "Destroy");
    EXPECT_TRUE(heard.posts.empty());
}

// --- jewel ---

TEST_F(ItemKindTest, AJewelShowsThePictureOfItsValueBand) {
    struct Case {
        int value;
        // Every picture the value may show. Where there are several, the choice is random, and
        // over the forty copies each of them has to turn up.
        std::set<int> tags;
    };
    // The values sit on both sides of the band edges: 5 and 6, 10 and 11, 20 and 21, 30 and 31.
    // Above 30 there is one picture, however large the value.
    const Case cases[] = {{0, {40}},  {1, {40}},  {5, {40}},  {6, {30, 31, 32, 33, 34}}, {10, {30, 31, 32, 33, 34}},
                          {11, {2}},  {20, {2}},  {21, {10, 11}}, {30, {10, 11}},        {31, {0}}, {200, {0}}};
    const int allTags[] = {40, 30, 31, 32, 33, 34, 2, 10, 11, 0};
    // A fixed seed makes the draws repeat from run to run. With random ones, forty copies could
    // now and then miss one of the five pictures of the 6 to 10 band.
    ZelbarUtilities::setSafeRandomSeed(9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        kit::RefHolder<Item> jewel(make(Item::Jewel, c.value));
        std::set<int> seen;
        for (int copy = 0; copy < 40; ++copy) {
            // The first round looks at the item's own node, the others at fresh nodes made from
            // the same item, which have to follow the same band.
            eng::Node* node = copy == 0 ? jewel->getDisplayNode() : jewel->getNewNode();
            kit::RefHolder<eng::Node> keep(node);
            // Stays -1 if no picture is visible. That value then lands in the set and makes the
            // comparison with the expected tags fail, so a blank jewel is caught too.
            int shown = -1;
            for (int tag : allTags) {
                eng::Node* picture = node->getChildByTag(tag);
                ASSERT_NE(picture, nullptr) << "tag " << tag;
                if (!picture->isVisible()) continue;
                EXPECT_EQ(shown, -1) << "two pictures shown";
                shown = tag;
            }
            seen.insert(shown);
        }
        EXPECT_EQ(seen, c.tags);
    }
}

// --- key and maps ---

TEST_F(ItemKindTest, TheKeyHidesWhenPickedUp) {
    kit::RefHolder<Item> key(make(Item::Key));
    key->onReached();
    EXPECT_FALSE(key->getNode()->isVisible());
    // The key counts as reachable after the pickup although onReachable() was never called, unlike
    // the collected gold pile.
    EXPECT_TRUE(key->isReachable());
}

TEST_F(ItemKindTest, AMapPutsItsPictureInTheInfoBoxLiftedByItsSlot) {
    struct Case {
        int variant;
        // A float so that std::min can take it together with 1.5f; the call to the map converts it
        // to int.
        float slot;
        int pictureChildren;  // the layout's own, and the treasure map's image when it has one
    };
    // Variants 1 and 8 have five children, the four of the layout and a treasure image, while 9
    // and 100 have the four alone. The slots run past the limit on the lift: slot 1 puts the
    // picture at 100, and slots 2 and 3 both at 130, since only 1.5 slots of 60 count on top of
    // the 40.
    const Case cases[] = {{-1, 0, 6}, {0, 1, 5}, {1, 3, 5}, {8, 1, 5}, {9, 1, 4}, {100, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        kit::RefHolder<Item> map(make(Item::MapItem, c.variant));
        kit::RefHolder<eng::Node> infoBox(eng::Node::create());
        map->setUpFullScreenDescription(infoBox.get(), int(c.slot));
        eng::Node* picture = infoBox->getChildByTag(MapItem::TAG_PICTURE);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getLocalZOrder(), MapItem::PICTURE_Z);
        EXPECT_EQ(int(picture->getChildren().size()), c.pictureChildren);
        EXPECT_FLOAT_EQ(picture->getPositionY(), 40 + 60 * std::min(c.slot, 1.5f));
        // Called while the info box still exists, since the map has put its picture into it.
        map->onDeselect();
    }
    EXPECT_EQ(MapItem::treasureMapImage(3), "treasure-map_cascaides_0.png");
    EXPECT_EQ(MapItem::treasureMapImage(9), "");
    EXPECT_EQ(MapItem::treasureMapImage(0), "");
}

// --- hearts, rewards, the ring ---

TEST_F(ItemKindTest, TheTwoHeartsAreDifferentItemsWithTheirOwnPictures) {
    // Both hearts have the same type, so the power alone separates them: isEqual() must take it
    // into account, or a Rusher's heart would pass for an Eidolon's. Each layout contains both
    // pictures and shows one.
    kit::RefHolder<Item> rusher(make(Item::GolemHeart, 1));
    kit::RefHolder<Item> eidolon(make(Item::GolemHeart, 0));
    EXPECT_FALSE(rusher->isEqual(eidolon.get()));
    EXPECT_TRUE(rusher->getDisplayNode()->getChildByTag(GolemHeart::TAG_RUSHER)->isVisible());
    EXPECT_FALSE(rusher->getDisplayNode()->getChildByTag(GolemHeart::TAG_EIDOLON)->isVisible());
    EXPECT_TRUE(eidolon->getDisplayNode()->getChildByTag(GolemHeart::TAG_EIDOLON)->isVisible());
    EXPECT_FALSE(eidolon->getDisplayNode()->getChildByTag(GolemHeart::TAG_RUSHER)->isVisible());
}

// The counterpart of the hearts: here the power means nothing, so it is dropped when the item is
// made. Kept at 5, it would make two identical crystals unequal.
TEST_F(ItemKindTest, AConsumableMadeWithAPowerStillEqualsItsKind) {
    kit::RefHolder<Item> a(make(Item::StunCrystal, 5));
    kit::RefHolder<Item> b(make(Item::StunCrystal, 0));
    EXPECT_EQ(a->getPower(), 0);
    EXPECT_TRUE(a->isEqual(b.get()));
}

TEST_F(ItemKindTest, FreeAttributePointsAreNamedByTheirCount) {
    // The plural starts above 1, so a count of 0 takes the singular form.
    const std::pair<int, const char*> cases[] = {{1, "1 free attribute point"}, {3, "3 free attribute points"},
                                                 {0, "0 free attribute point"}};
    for (auto [count, name] : cases) {
        kit::RefHolder<Item> item(make(Item::FreeAttributeItem, count));
        EXPECT_EQ(item->toString(), name);
        EXPECT_EQ(static_cast<FreeAttributeItem*>(item.get())->getCount(), count);
    }
    // The free level also keeps the power it was made with as its count.
    kit::RefHolder<Item> level(make(Item::FreeLevel, 2));
    EXPECT_EQ(static_cast<FreeLevel*>(level.get())->getCount(), 2);
}

TEST_F(ItemKindTest, TheRingShowsTheDrawingOptionAndFlipsWithIt) {
    for (bool option : {false, true}) {
        SCOPED_TRACE(option);
        // Set before the ring is made, because the new ring takes its toggle mode from this
        // option.
        DrawOptions::taplessSet = option;
        kit::RefHolder<Item> ring(make(Item::RusherRing));
        EXPECT_EQ(ring->getToggleMode(), option);
        // Exactly one of the two toggle pictures is visible, and it agrees with the mode.
        EXPECT_EQ(ring->getDisplayNode()->getChildByTag(Item::TAG_TOGGLE_ON)->isVisible(), option);
        EXPECT_EQ(ring->getDisplayNode()->getChildByTag(Item::TAG_TOGGLE_OFF)->isVisible(), !option);
        // The ring is built on Scroll but converts nothing, which fits the missing diagram in the
        // table test.
        EXPECT_EQ(static_cast<Scroll*>(ring.get())->getShapeChanges().size(), 0u);
        // Listens from just before use(), so the single expected post belongs to the flip and not
        // to the making of the ring.
        gftest::Posts heard(EVERY_POST);
        EXPECT_TRUE(ring->use());
        EXPECT_EQ(ring->getToggleMode(), !option) << "its own mode flips before the post";
        EXPECT_EQ(heard.posts, (std::vector<std::string>{"Rusher Ring Used"}));
    }
}

}  // namespace
