// The dormant abilities: the thirteen kinds and their icons, the set's save text and loading,
// availability by requirement words, the haven's spire lists, the purchase display with its hit
// test, and buying an ability at the spire.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/widgets/LabelTTF.h"
#include "frame/values/Notifications.h"
#include "game/Haven.h"
#include "game/abilities/AbilityKinds.h"
#include "game/abilities/AbilityOffers.h"
#include "game/abilities/PlayerAbilities.h"
#include "game/player/BluePlayer.h"
#include "game/player/Spire.h"
#include "game/state/StateManager.h"
#include "puzzle/pieces/AbilityPiece.h"
#include "puzzle/pieces/TetrisPiece.h"
#include "support/NotificationPosts.h"
#include "tests/game/BlockTestSupport.h"

namespace {

using A = Ability;
using H = WorldTileTypes;

// The display, icon and save tests here need real layouts and real pieces, so this fixture puts
// the layout folders on the search path and installs the piece maker before every test. A test may
// change these settings without putting them back, as the one that clears the piece maker does,
// because the next SetUp sets them again.
class AbilityTest : public gftest::SaveBlockTest {
protected:
    void SetUp() override {
        // The base goes first, so that the search path, the new-game flag and the piece maker
        // below are set on top of whatever state it leaves.
        SaveBlockTest::SetUp();
        eng::FileUtils::getInstance()->setSearchPaths(
            {"assets/layoutResources/Abilities", "assets/layoutResources/PuzzleScreenResources",
             "assets/layoutResources/Common", "assets/layoutResources/Common/PlayerIcons"});
        GameSaves::isNewGame = true;
        Ability::setPieceMaker(AbilityPiece::make);
    }
    // Every kind, each once, in type order, in the set.
    static void addEveryKind(PlayerAbilities& set) {
        // Adding in type order makes an ability's index in the set equal to its type number. The
        // display and buying tests rely on this when they write getAbilitySet()[A::Frost], so a
        // change of order here would make them look at the wrong ability. The false makes the
        // abilities locked.
        for (int type = 0; type < A::TYPE_COUNT; ++type) set.addAbility(AbilityKinds::make(A::TYPE(type), false));
    }
};

// ---- the kinds ----

TEST_F(AbilityTest, EachKindHasItsNameCostPassiveFlagWordsAndPostsItsNotification) {
    // The words are compared as a vector, so their order counts as well as their text:
    // availability tests them from first to last and stops at the first that fails.
    struct Case {
        A::TYPE type;
        const char* name;
        int cost;
        bool passive;
        std::vector<std::string> words;
        const char* posts;
    };
    namespace N = Notifications;
    // The shown name can differ from the type's name: TsunamiWave is sold as EROSION and
    // TsunamiBlast as WATER BLAST. The requirement words follow the type's name, so WATER BLAST
    // asks for HAS_TSUNAMI_WAVE and not for a word with EROSION in it.
    const Case cases[] = {
        {A::GoWithTheFlow, "GO WITH THE FLOW", 1, false, {"CHOSE_YOUR_OWN_LUCK"}, N::GO_WITH_THE_FLOW_USED},
        {A::ChoseYourOwnLuck, "CHOSE YOUR OWN LUCK", 1, false, {}, N::CHOSE_YOUR_OWN_LUCK_USED},
        {A::TsunamiWave, "EROSION", 2, false, {}, N::TSUNAMI_WAVE_USED},
        {A::Freeze, "FREEZE", 1, false, {"FIRST_VILLAGE"}, N::FREEZE_USED},
        {A::Frost, "FROST", 2, true, {"HAS_FREEZE"}, N::FROST_USED},
        {A::Icebolt, "ICE BOLT", 2, true, {"HAS_TSUNAMI_WAVE", "HAS_FREEZE"}, N::ICEBOLT_USED},
        {A::Blizzard, "BLIZZARD", 3, false, {"HAS_FROST", "HAS_ICEBOLT"}, N::BLIZZARD_USED},
        {A::Geyser, "GEYSER", 2, false, {"HAS_TSUNAMI_WAVE", "HAS_RED"}, N::GEYSER_USED},
        {A::AquaticLife, "AQUATIC LIFE", 2, false, {"HAS_GO_WITH_THE_FLOW", "HAS_YELLOW"}, N::AQUATIC_LIFE_USED},
        {A::FreshWinds, "FRESH WINDS", 2, false, {"HAS_GO_WITH_THE_FLOW", "HAS_RED"}, N::FRESH_WINDS_USED},
        {A::Rainbow, "RAINBOW", 3, false, {"HAS_FREEZE", "HAS_YELLOW"}, N::RAINBOW_USED},
        {A::FrozenLuck, "FROZEN LUCK", 2, false, {"HAS_FREEZE", "HAS_GO_WITH_THE_FLOW"}, N::FROZEN_LUCK_USED},
        {A::TsunamiBlast, "WATER BLAST", 3, true, {"HAS_TSUNAMI_WAVE"}, N::TSUNAMI_BLAST_USED},
    };
    // A kind added to the enum without a row here stops the test at this point, instead of going
    // untested.
    ASSERT_EQ(std::size(cases), size_t(A::TYPE_COUNT));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder must listen before use() is called below. Its list is then compared whole,
        // so a notification posted twice fails as surely as one not posted.
        gftest::Posts posts({c.posts});
        kit::KeepAlive<Ability> ability(AbilityKinds::make(c.type, false));
        ASSERT_NE(ability.get(), nullptr);
        EXPECT_EQ(ability.get()->getType(), c.type);
        EXPECT_EQ(ability.get()->getName(), c.name);
        EXPECT_EQ(ability.get()->getCost(), c.cost);
        EXPECT_EQ(ability.get()->isPassive(), c.passive);
        EXPECT_EQ(ability.get()->getRequirementsForAvailability(), c.words);
        // A new ability is both locked and not on offer. These are two separate states:
        // makeAvailableForPurchase puts it on offer, and unlocking is what a purchase does.
        EXPECT_FALSE(ability.get()->isUnlocked());
        EXPECT_FALSE(ability.get()->isAvailableForPurchase());
        EXPECT_FALSE(ability.get()->getDescription().empty());
        // The ability is still locked here, yet use() succeeds and posts. The lock is therefore
        // not checked by use() itself, and a caller that cares about it has to ask isUnlocked
        // first.
        EXPECT_TRUE(ability.get()->use());
        EXPECT_EQ(posts.posts, std::vector<std::string>{c.posts});
    }
    // The types run from 0 to 12, so 13 is the first number past the end. The factory answers it
    // with null, which callers that turn a number from outside into a type must be ready for.
    EXPECT_EQ(AbilityKinds::make(A::TYPE(13), false), nullptr);
    EXPECT_TRUE(kit::KeepAlive<Ability>(AbilityKinds::make(A::Freeze, true)).get()->isUnlocked());
}

// The piece icons hold exactly their cells (as water, shape 24); the layout icons have no piece.
TEST_F(AbilityTest, IconsAreBluePiecesOfTheirCellsOrTheirLayouts) {
    struct Case {
        A::TYPE type;
        std::vector<ZelbarGridPosition> cells;  // none: a layout icon
    };
    // A cell is a column and a row, both counted from 0. The order within a row of the table is
    // free, since the check below looks cells up: Blizzard's five cells could be listed in any
    // order.
    const Case cases[] = {
        {A::GoWithTheFlow, {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 4}}},
        {A::ChoseYourOwnLuck, {{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {4, 4}}},
        {A::TsunamiWave, {{0, 1}, {1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 4}}},
        {A::Freeze, {{0, 1}, {1, 1}, {1, 0}, {2, 1}, {3, 1}, {3, 0}, {4, 1}}},
        {A::Blizzard, {{0, 0}, {1, 1}, {2, 2}, {1, 3}, {2, 4}}},
        {A::Geyser, {{0, 3}, {1, 3}, {2, 2}, {2, 1}, {2, 0}}},
        {A::AquaticLife, {{1, 1}, {1, 3}, {2, 2}, {3, 1}, {3, 3}, {4, 1}, {4, 2}, {4, 3}}},
        {A::FreshWinds, {{0, 0}, {1, 1}, {0, 2}, {2, 2}, {1, 3}, {3, 3}, {2, 4}}},
        {A::Rainbow, {{1, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 2}, {4, 1}}},
        {A::Frost, {}},
        {A::Icebolt, {}},
        {A::FrozenLuck, {}},
        {A::TsunamiBlast, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(A::rowFor(c.type).className);
        // A capture for each pass keeps one kind's log lines from failing the check of the next.
        eng::LogCapture log;
        kit::KeepAlive<Ability> ability(AbilityKinds::make(c.type, false));
        ASSERT_NE(ability.get()->getNode(), nullptr);
        ASSERT_NE(ability.get()->getDescriptionNode(), nullptr);
        TetrisPiece* piece = ability.get()->getPiece();
        // The two sorts of icon use their nodes differently. A layout icon has a picture in its
        // node and another in its description node, and the two must be separate objects. A piece
        // icon shares the piece's own node and leaves the description node empty.
        if (c.cells.empty()) {
            EXPECT_EQ(piece, nullptr);
            EXPECT_GT(ability.get()->getNode()->getChildrenCount(), 0u) << "the layout's picture";
            EXPECT_GT(ability.get()->getDescriptionNode()->getChildrenCount(), 0u);
            EXPECT_NE(ability.get()->getNode(), ability.get()->getDescriptionNode());
            EXPECT_FALSE(log.contains("Assert failed"));
            continue;
        }
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(ability.get()->getNode(), piece->getNode());
        EXPECT_EQ(piece->getBaseShape(), ZelbarEnums::SHAPE_24);
        EXPECT_EQ(piece->getType(), PuzzleTile::WATER);
        // The count looks at the piece as a whole, while the loop below visits just the icon's
        // columns and rows. Together they also catch a cell filled outside that area.
        EXPECT_EQ(piece->getNumTilesFilled(), int(c.cells.size()));
        EXPECT_EQ(ability.get()->getDescriptionNode()->getChildrenCount(), 0u) << "an empty node";
        // Both answers are compared with the table for every cell, the unlisted ones too, so an
        // extra cell fails like a missing one. The piece and the ability's own icon data must
        // agree: for Freeze, (1,0) is filled in both and (0,0) in neither.
        for (int x = 0; x < A::ICON_COLUMNS; ++x) {
            for (int y = 0; y < A::ICON_ROWS; ++y) {
                const bool listed = std::find(c.cells.begin(), c.cells.end(), ZelbarGridPosition(x, y)) != c.cells.end();
                EXPECT_EQ(piece->isFilledAt(x, y), listed) << x << "," << y;
                EXPECT_EQ(ability.get()->hasIconCell(x, y), listed) << x << "," << y;
            }
        }
    }
}

// Without a maker the loss is limited to the picture. The node is still made, so code that places
// or hides icons needs no null check for this case, and the log names the ability concerned.
TEST_F(AbilityTest, WithoutAPieceMakerAnIconIsAnEmptyNodeAndTheGameGoesOn) {
    Ability::setPieceMaker(nullptr);
    eng::LogCapture log;
    kit::KeepAlive<Ability> ability(AbilityKinds::make(A::Freeze, false));
    EXPECT_EQ(ability.get()->getPiece(), nullptr);
    ASSERT_NE(ability.get()->getNode(), nullptr);
    EXPECT_TRUE(log.contains("Ability: no piece maker for the icon of FREEZE"));
}

// ---- the set and its save text ----

TEST_F(AbilityTest, ANewSetIsEmptyAndSavesAnEmptyElement) {
    // An empty set still writes its element instead of leaving it out, and reading that element
    // back gives an empty set again, so the text survives a round trip unchanged.
    PlayerAbilities set;
    EXPECT_TRUE(set.getAbilitySet().empty());
    EXPECT_EQ(set.getDataAsString(), "<abilities></abilities>");
    BluePlayer player("Kira", false, 0, 2, 1);
    EXPECT_NE(player.saveText().find("<abilities></abilities>"), std::string::npos);
    pugi::xml_document document;
    document.load_string("<player><abilities></abilities></player>");
    // The constructor is given the player element and finds the abilities block inside it. Passing
    // the block itself would be one level too deep.
    PlayerAbilities loaded(document.child("player"));
    EXPECT_TRUE(loaded.getAbilitySet().empty());
    EXPECT_EQ(loaded.getDataAsString(), "<abilities></abilities>");
}

// The set may hold two abilities of one type, and unlocking goes by type, so both Freezes open at
// once. Frost stays locked and is left out of the text, while Rainbow was made unlocked and is in
// it. The text is thus 3, 3, 10: the type numbers in the order the abilities were added,
// duplicates kept.
TEST_F(AbilityTest, UnlockingUnlocksEveryAbilityOfTheTypeAndTheSaveTextListsThemInSetOrder) {
    PlayerAbilities set;
    set.addAbility(AbilityKinds::make(A::Freeze, false));
    set.addAbility(AbilityKinds::make(A::Frost, false));
    set.addAbility(AbilityKinds::make(A::Freeze, false));
    set.addAbility(AbilityKinds::make(A::Rainbow, true));
    EXPECT_FALSE(set.isAbilityUnlocked(A::Freeze));
    set.unlockAbility(A::Freeze);
    EXPECT_TRUE(set.isAbilityUnlocked(A::Freeze));
    EXPECT_FALSE(set.isAbilityUnlocked(A::Frost));
    // Two Freezes and the Rainbow. The list counts abilities, not different types.
    EXPECT_EQ(set.getUnlockedAbilities().size(), 3u);
    EXPECT_EQ(set.getDataAsString(),
              "<abilities><ability>3</ability><ability>3</ability><ability>10</ability></abilities>");
}

// A loaded set unlocks the saved types among its abilities; the empty set of a normal game stays
// empty whatever the block says, and damaged entries are logged and skipped.
TEST_F(AbilityTest, ALoadedBlockUnlocksTheSavedTypesAndSkipsDamagedEntries) {
    struct Case {
        const char* block;
        std::string saved;
        const char* logged;
    };
    // In the first row type 3 is a valid Freeze, but the loaded set has no Freeze to unlock, so
    // nothing is saved back. Loading unlocks abilities that are present and never adds one. In the
    // second row "x" is no number, 13 is one past the last type and -1 lies below the first; the
    // text looked for in the log is the one about "x".
    const Case cases[] = {
        {"<player><abilities><ability>3</ability></abilities></player>", "<abilities></abilities>", ""},
        {"<player><abilities><ability>x</ability><ability>13</ability><ability>-1</ability></abilities></player>",
         "<abilities></abilities>", "\"x\" in player/abilities is not an ability type"},
        {"<player></player>", "<abilities></abilities>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        eng::LogCapture log;
        pugi::xml_document document;
        document.load_string(c.block);
        PlayerAbilities loaded(document.child("player"));
        EXPECT_EQ(loaded.getDataAsString(), c.saved);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

// ---- availability ----

// What a case grants the game: colour powers, the first village, unlocked kinds.
struct Grants {
    // Everything is off by default, so a row of the table names just what it grants and the rest
    // counts as missing.
    bool red = false, yellow = false, village = false;
    std::vector<A::TYPE> unlocked;
};

// The set is filled here, but the returned progress holds a pointer to it and not a copy. The
// caller must therefore keep the set alive for as long as it uses the progress. The third power is
// on in every case; red and yellow are the ones that vary.
AbilityOffers::Progress progressWith(const Grants& grants, PlayerAbilities& set) {
    for (A::TYPE type : grants.unlocked) set.addAbility(AbilityKinds::make(type, true));
    AbilityOffers::Progress progress;
    progress.unlockedPowers = Element(grants.red, grants.yellow, true);
    progress.hasVisitedVillage = grants.village;
    progress.abilities = &set;
    return progress;
}

TEST_F(AbilityTest, AvailabilityByRequirementWords) {
    struct Case {
        A::TYPE type;
        Grants grants;
        bool available;
    };
    // Every kind with two working words has a row in which one of them is missing. Icebolt fails
    // with Freeze alone and with Erosion alone, and passes with both. The colours are told apart
    // too: Fresh Winds wants red, so yellow with Go With The Flow is refused, and Rainbow wants
    // yellow, so red with Freeze is refused.
    const Case cases[] = {
        // The one word of GO WITH THE FLOW names no requirement: it is never available.
        {A::GoWithTheFlow, {true, true, true, {A::ChoseYourOwnLuck}}, false},
        {A::ChoseYourOwnLuck, {}, true},
        {A::TsunamiWave, {}, true},
        {A::Freeze, {}, false},
        {A::Freeze, {.village = true}, true},
        {A::Frost, {}, false},
        {A::Frost, {.unlocked = {A::Freeze}}, true},
        {A::Icebolt, {.unlocked = {A::Freeze}}, false},
        {A::Icebolt, {.unlocked = {A::TsunamiWave}}, false},
        {A::Icebolt, {.unlocked = {A::TsunamiWave, A::Freeze}}, true},
        {A::Blizzard, {.unlocked = {A::Frost}}, false},
        {A::Blizzard, {.unlocked = {A::Icebolt}}, false},
        {A::Blizzard, {.unlocked = {A::Frost, A::Icebolt}}, true},
        {A::Geyser, {.unlocked = {A::TsunamiWave}}, false},
        {A::Geyser, {.red = true}, false},
        {A::Geyser, {.red = true, .unlocked = {A::TsunamiWave}}, true},
        {A::AquaticLife, {.yellow = true}, false},
        {A::AquaticLife, {.yellow = true, .unlocked = {A::GoWithTheFlow}}, true},
        {A::FreshWinds, {.yellow = true, .unlocked = {A::GoWithTheFlow}}, false},
        {A::FreshWinds, {.red = true, .unlocked = {A::GoWithTheFlow}}, true},
        {A::Rainbow, {.red = true, .unlocked = {A::Freeze}}, false},
        {A::Rainbow, {.yellow = true, .unlocked = {A::Freeze}}, true},
        {A::FrozenLuck, {.unlocked = {A::Freeze}}, false},
        {A::FrozenLuck, {.unlocked = {A::Freeze, A::GoWithTheFlow}}, true},
        {A::TsunamiBlast, {}, false},
        {A::TsunamiBlast, {.unlocked = {A::TsunamiWave}}, true},
        // A locked ability of a kind does not count as having it.
        {A::Frost, {.unlocked = {}}, false},
    };
    for (const Case& c : cases) {
        // A kind appears in several rows, so its name alone would not tell which one failed. The
        // distance from the start of the table gives the row's number.
        SCOPED_TRACE(testing::Message() << A::rowFor(c.type).className << " case " << (&c - cases));
        // A new set for each case, or the unlocked kinds of earlier rows would count for later
        // ones and the refusals would turn into passes.
        PlayerAbilities set;
        const AbilityOffers::Progress progress = progressWith(c.grants, set);
        kit::KeepAlive<Ability> ability(AbilityKinds::make(c.type, false));
        EXPECT_EQ(AbilityOffers::isAvailable(*ability.get(), progress), c.available);
    }
}

// An unknown word counts as not met, so a misspelt requirement keeps an ability off sale instead
// of giving it away. The error in the log is what tells such a word from a requirement that is
// simply not met yet.
TEST_F(AbilityTest, AnUnknownWordIsLoggedAndStopsTheTest) {
    PlayerAbilities set;
    const AbilityOffers::Progress progress = progressWith({}, set);
    eng::LogCapture log;
    kit::KeepAlive<Ability> ability(AbilityKinds::make(A::GoWithTheFlow, false));
    EXPECT_FALSE(AbilityOffers::isAvailable(*ability.get(), progress));
    EXPECT_TRUE(log.contains("ERROR: 'CHOSE_YOUR_OWN_LUCK' not a valid ability availability requirement"));
    // The words are tested in order and the first failure ends it: Geyser's HAS_RED is never reached.
    log.clear();
    // Nothing is granted here, so Geyser already fails at HAS_TSUNAMI_WAVE. That is a known word
    // which is not met, and so it leaves no error in the log.
    kit::KeepAlive<Ability> geyser(AbilityKinds::make(A::Geyser, false));
    EXPECT_FALSE(AbilityOffers::isAvailable(*geyser.get(), progress));
    EXPECT_FALSE(log.contains("ERROR"));
}

// The flag lives in the StateManager, so the instance is made before the progress is read. The
// progress holds the flag's value from the moment it was made, which is why progressOf is called
// again after the village has been visited.
TEST_F(AbilityTest, TheFirstVillageWordReadsTheProgressFlags) {
    BluePlayer player("Kira", false, 0, 2, 1);
    Element blue = Element::blue();
    StateManager::createInstance(&blue);
    kit::KeepAlive<Ability> freeze(AbilityKinds::make(A::Freeze, false));
    EXPECT_FALSE(AbilityOffers::isAvailable(*freeze.get(), AbilityOffers::progressOf(player)));
    StateManager::_instance->hasVisitedVillage = true;
    EXPECT_TRUE(AbilityOffers::isAvailable(*freeze.get(), AbilityOffers::progressOf(player)));
}

// ---- the havens' spire lists ----

TEST_F(AbilityTest, SpireListsByHavenType) {
    // The longer lists are built by adding to the shorter ones, as the havens' lists share their
    // beginnings. They are compared as vectors, so the order counts here, although the purchase
    // display sorts by the set's order and not by this one.
    const std::vector<A::TYPE> first = {A::Freeze, A::TsunamiWave, A::GoWithTheFlow, A::TsunamiBlast, A::Frost};
    std::vector<A::TYPE> blue = first;
    blue.insert(blue.end(), {A::Icebolt, A::FrozenLuck, A::Blizzard});
    std::vector<A::TYPE> cazmir = blue, tallisk = blue;
    cazmir.insert(cazmir.end(), {A::Geyser, A::FreshWinds});
    tallisk.insert(tallisk.end(), {A::AquaticLife, A::Rainbow});
    const std::pair<int, std::vector<A::TYPE>> table[] = {
        {H::NO_HAVEN, {}},
        {H::QUELMAR, first},
        {H::TREVASK, blue},
        {H::OSTREL, blue},
        {H::TUVO, {A::Geyser, A::FreshWinds}},
        {H::DALUMERIN, {A::Geyser, A::FreshWinds}},
        {H::SELOVARI, {A::Geyser, A::FreshWinds}},
        {H::WESKARO, {A::AquaticLife, A::Rainbow}},
        {H::VIMO, {A::AquaticLife, A::Rainbow}},
        {H::TOLVANI, {A::AquaticLife, A::Rainbow}},
        {H::CAZMIR_OUTPOST, cazmir},
        {H::CAMP_TALLISK, tallisk},
        {H::FORT_NEMBO, {A::Freeze}},
        {13, {}},
    };
    // One haven of type NO_HAVEN answers for all the types in the table: getSpirelist goes by the
    // type it is passed and not by the haven's own. A number past the known types, 13 here, gives
    // an empty list.
    const Haven haven(H::NO_HAVEN);
    EXPECT_EQ(haven.getType(), H::NO_HAVEN);
    for (const auto& [type, kinds] : table) EXPECT_EQ(haven.getSpirelist(H::HavenTypes(type)), kinds) << type;
}

// ---- the purchase display ----

TEST_F(AbilityTest, TheDisplayShowsTheListedLockedAvailableAbilitiesInARowWithTheirCosts) {
    PlayerAbilities set;
    addEveryKind(set);
    // This puts the abilities on offer directly, without a look at their requirement words, so the
    // test is about the display alone.
    for (Ability* ability : set.getAbilitySet()) ability->makeAvailableForPurchase();
    // Erosion is in the list below but already unlocked. It must stay hidden, because what is
    // owned is not offered again.
    set.unlockAbility(A::TsunamiWave);
    const std::vector<Ability*>& all = set.getAbilitySet();
    // Freeze is not in the list below, so starting the display has to hide icons as well as show
    // them. Otherwise an icon left over from an earlier haven would stay on screen.
    all[A::Freeze]->getNode()->setVisible(true);  // shown by an earlier display
    set.initDisplayFromList({A::Frost, A::TsunamiWave, A::Geyser, A::Blizzard});

    eng::Node* display = set.getDisplayNode();
    // The expected place of each icon is summed from the widths before it. Frost stands at 0 and
    // is 50 wide, so Blizzard starts at 50 plus DISPLAY_SPACING.
    float x = 0;
    for (A::TYPE type : {A::Frost, A::Blizzard, A::Geyser}) {  // set order; Erosion is unlocked
        SCOPED_TRACE(A::rowFor(type).className);
        eng::Node* icon = all[type]->getNode();
        EXPECT_EQ(icon->getParent(), display);
        EXPECT_TRUE(icon->isVisible());
        EXPECT_FLOAT_EQ(icon->getScale(), 0.25f);
        EXPECT_FLOAT_EQ(icon->getPositionX(), x);
        EXPECT_FLOAT_EQ(icon->getPositionY(), 0);
        x += icon->getBoundingBox().size.width + PlayerAbilities::DISPLAY_SPACING;
    }
    EXPECT_FLOAT_EQ(all[A::Frost]->getNode()->getBoundingBox().size.width, 50) << "a 200-point icon at 0.25";
    for (A::TYPE hidden : {A::TsunamiWave, A::Freeze, A::Rainbow}) EXPECT_FALSE(all[hidden]->getNode()->isVisible());
    // After the loop x includes the spacing behind the last icon too, and the display's width adds
    // another 40 to that.
    EXPECT_EQ(display->getContentSize(), eng::Size(x + 40, 10));

    ASSERT_EQ(set.getCostLabels().size(), 3u);
    // The cost labels follow the icons' order and not the type numbers. Index 1 is the second icon
    // shown, Blizzard with its cost of 3.
    auto* blizzardCost = dynamic_cast<eng::LabelTTF*>(set.getCostLabels()[1].get());
    ASSERT_NE(blizzardCost, nullptr);
    EXPECT_EQ(blizzardCost->getString(), "3\n");
    EXPECT_EQ(blizzardCost->getFontName(), "Cochin");
    EXPECT_FLOAT_EQ(blizzardCost->getFontSize(), 15);
    EXPECT_EQ(blizzardCost->getParent(), display);
    const eng::Rect blizzard = all[A::Blizzard]->getNode()->getBoundingBox();
    EXPECT_FLOAT_EQ(blizzardCost->getPositionX(), blizzard.getMidX());
    EXPECT_FLOAT_EQ(blizzardCost->getPositionY(), blizzard.getMidY() - 20);

    // Without a list every locked, available ability shows.
    set.cleanupDisplay();
    // Cleaning up takes the icons and labels off the display but leaves the abilities in the set,
    // so they can be shown again at once.
    EXPECT_EQ(display->getChildrenCount(), 0u);
    EXPECT_TRUE(set.getCostLabels().empty());
    set.initDisplay();
    // Twelve of the thirteen: Erosion was unlocked above and has no price to show.
    EXPECT_EQ(set.getCostLabels().size(), size_t(A::TYPE_COUNT - 1));
}

TEST_F(AbilityTest, TheHitTestFindsTheShownIconUnderAPoint) {
    PlayerAbilities set;
    addEveryKind(set);
    for (Ability* ability : set.getAbilitySet()) ability->makeAvailableForPurchase();
    set.initDisplayFromList({A::Frost, A::Icebolt});
    // A starting value the hit test never gives, so the checks below prove that the index was
    // written.
    int index = 99;
    const eng::Rect icebolt = set.getAbilitySet()[A::Icebolt]->getNode()->getBoundingBox();
    EXPECT_EQ(set.hitAbility(eng::Vec2(icebolt.getMidX(), icebolt.getMidY()), index), set.getAbilitySet()[A::Icebolt]);
    EXPECT_EQ(index, int(A::Icebolt));
    // A miss gives null and also sets the index to -1. The 5 left from the hit on Icebolt must not
    // stay behind, or a caller looking at the index alone would take the miss for a hit.
    EXPECT_EQ(set.hitAbility(eng::Vec2(icebolt.getMaxX() + 3, icebolt.getMidY()), index), nullptr) << "the gap";
    EXPECT_EQ(index, -1);
    // A hidden icon is not hit even where it lies.
    set.getAbilitySet()[A::Icebolt]->getNode()->setVisible(false);
    EXPECT_EQ(set.hitAbility(eng::Vec2(icebolt.getMidX(), icebolt.getMidY()), index), nullptr);
}

// ---- buying at the spire ----

TEST_F(AbilityTest, BuyingAnAbilityPaysUnlocksAndShowsTheHavensListAgain) {
    BluePlayer player("Kira", false, 0, 2, 1);
    Element blue = Element::blue();
    StateManager::createInstance(&blue);
    PlayerAbilities& set = *player.getAbilities();
    addEveryKind(set);
    Haven haven(H::QUELMAR);
    // The progress is read once, before the purchase, and used for the first display. The display
    // after the purchase is made by the spire itself in buy().
    const AbilityOffers::Progress progress = AbilityOffers::progressOf(player);
    AbilityOffers::show(set, progress, haven);
    Ability* erosion = set.getAbilitySet()[A::TsunamiWave];
    // Quelmar's list, available now: Erosion alone (Freeze wants the first village, the rest
    // other kinds).
    EXPECT_TRUE(erosion->getNode()->isVisible());
    EXPECT_EQ(set.getCostLabels().size(), 1u);

    Spire spire(&player, &haven);
    int index = -1;
    const eng::Rect box = erosion->getNode()->getBoundingBox();
    // The hit test just finds the ability under the point. Paying and unlocking are left to buy(),
    // so the game can show the description in between.
    EXPECT_EQ(spire.tryingToBuy(eng::Vec2(box.getMidX(), box.getMidY()), index), erosion);
    EXPECT_EQ(index, int(A::TsunamiWave));
    EXPECT_EQ(Spire::getShortDescription(erosion), "EROSION");

    // Erosion costs 2, so a single point is not enough. The refusal must leave everything as it
    // was: the point is kept, the ability stays locked and its icon stays on show.
    player.grantAttributePoints(1);
    eng::LogCapture log;
    EXPECT_FALSE(spire.canAfford(erosion));
    spire.buy(erosion);
    EXPECT_TRUE(log.contains("NOT enough attribute points"));
    EXPECT_FALSE(erosion->isUnlocked());
    EXPECT_EQ(player.getAttributePoints(), 1);
    EXPECT_TRUE(erosion->getNode()->isVisible());

    // Now there are 1 + 2 = 3 points, and the price of 2 leaves 1.
    player.grantAttributePoints(2);
    EXPECT_TRUE(spire.canAfford(erosion));
    spire.buy(erosion);
    EXPECT_TRUE(erosion->isUnlocked());
    EXPECT_EQ(player.getAttributePoints(), 1);
    EXPECT_TRUE(set.isAbilityUnlocked(A::TsunamiWave));
    // Shown again: Erosion bought, Water Blast (it wanted Erosion) now on offer; Frost is
    // available but only by its own words, which want Freeze.
    EXPECT_FALSE(erosion->getNode()->isVisible());
    EXPECT_TRUE(set.getAbilitySet()[A::TsunamiBlast]->getNode()->isVisible());
    EXPECT_FALSE(set.getAbilitySet()[A::Frost]->getNode()->isVisible());
    EXPECT_EQ(set.getCostLabels().size(), 1u);
    EXPECT_EQ(set.getDisplayNode()->getChildrenCount(), 2u) << "Water Blast's icon and its cost";
    // The purchase reaches the player's save text as Erosion's type number, 2. Water Blast is on
    // offer but not bought, so it is not listed.
    EXPECT_NE(player.saveText().find("<abilities><ability>2</ability></abilities>"), std::string::npos);
}

}  // namespace
