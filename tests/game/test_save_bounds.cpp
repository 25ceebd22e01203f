// Saved values beyond anything the game writes: a whole game is saved, one value of its image is
// replaced, the game is loaded from the image and a puzzle is started (and won) from it. The value
// must be refused where it is read, and the puzzle must start in bounded time.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "game/PlayerInventory.h"
#include "game/SavedItem.h"
#include "game/items/Item.h"
#include "game/items/ItemGenerator.h"
#include "game/save/SaveBlock.h"
#include "frame/values/RegionKey.h"
#include "hub/Shop.h"
#include "world/Region.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "puzzle/kinds/ShrinePuzzles.h"
#include "puzzlescene/EndPuzzleOverlay.h"
#include "puzzlescene/PuzzleLogic.h"
#include "tests/game/GameManagerFixture.h"

namespace {

using PT = PuzzleType;

class SaveBoundsTest : public gftest::GameManagerTest {
protected:
    // A new blue game, saved into the image, with `from` replaced by `to` in its player block
    // (and a medallion in the inventory when asked), loaded back.
    GameManager& loadWithPlayerValue(const std::string& from, const std::string& to, bool medallion = false) {
        GameManager& fresh = newGame();
        if (medallion) fresh.getPlayer()->getInventory()->addItemToInventory(ItemGenerator::getItemFromType(Item::EnduranceMedallion, 0));
        fresh.updateAllSaveData(true);  // no slot: the image alone is written
        std::string block = GameSaves::getPlayerSaveData();
        const size_t at = block.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) block.replace(at, from.size(), to);
        GameSaves::updatePlayerSaveData(block);
        return loadGame();
    }
    // The puzzle started: a path finding board of the game's own toolbox.
    TetrisToolbox& startPuzzle(GameManager& g) {
        PuzzleDifficulty difficulty(0, 0, 1, 0, 0, 0, 0, 0, 0);
        g.launchPuzzle(PT::PATHFINDING, 11.0f, &difficulty);
        g.generatePuzzle();
        auto* toolbox = dynamic_cast<TetrisToolbox*>(g.getToolbox());
        EXPECT_NE(toolbox, nullptr);
        return *toolbox;
    }
    // The running puzzle won and its end resolved, as the end overlay's button does.
    static void winCurrentPuzzle(GameManager& g) {
        auto* logic = new PuzzleLogic();
        logic->initForPuzzle(&g);
        g.getCurrentPuzzle()->getOutcome().setDefaultSolved();
        logic->onEndPuzzleOverlay();
        logic->resolveEndOfPuzzle();
        logic->release();
    }
};

struct AttributeCase {
    const char* name;
    const char* key;
    std::string value;
    int read;
    bool inTutorial;
    const char* logged;  // "" for no refusal
};

// The most the game writes: the spire's endurance and knowledge stay below what 999 levels of
// two points buy (1998); experience below what level 999 needs.
const std::string XP_OF_LEVEL_999 = std::to_string(Player::getXpToLevel(Player::MAX_SAVED_LEVEL));
const AttributeCase ATTRIBUTE_CASES[] = {
    {"EnduranceOfPlayKept", "endurance", "12", 12, false, ""},
    {"EnduranceAtTheCeilingKept", "endurance", "1998", 1998, false, ""},
    {"EnduranceBeyondTheCeilingRefused", "endurance", "1999", 0, false, "endurance out of range (1999)"},
    {"EnduranceAtTheIntLimitRefused", "endurance", "2147483647", 0, false, "endurance out of range"},
    // With the medallion, as many pieces as an int holds: the start would never end.
    {"EnduranceBelowTheIntLimitRefused", "endurance", "2147483646", 0, false, "endurance out of range"},
    {"EnduranceDoubledInTheTutorialRefused", "endurance", "1073741824", 0, true, "endurance out of range"},
    {"KnowledgeOfPlayKept", "knowledge", "20", 20, false, ""},
    {"KnowledgeNearTheIntLimitRefused", "knowledge", "2147483647", 0, false, "knowledge out of range"},
    {"XpOfTheLastLevelKept", "xp", XP_OF_LEVEL_999, Player::getXpToLevel(Player::MAX_SAVED_LEVEL), false, ""},
    {"XpNearTheIntLimitRefused", "xp", "2147483647", 0, false, "xp out of range"},
};

int readBack(const Player& p, const std::string& key) {
    if (key == "endurance") return p.getEndurance();
    if (key == "knowledge") return p.getKnowledge();
    return p.getXp();
}

class SaveBoundsAttributeTest : public SaveBoundsTest, public ::testing::WithParamInterface<AttributeCase> {};

TEST_P(SaveBoundsAttributeTest, AValueBeyondTheGamesOwnIsRefusedAndAPuzzleStartsAndIsWon) {
    const AttributeCase& c = GetParam();
    const std::string open = std::string("<") + c.key + ">";
    const std::string close = std::string("</") + c.key + ">";
    const std::string key = c.key;
    const std::string saved = open + (key == "knowledge" ? "2" : "0") + close;
    eng::LogCapture log;
    GameManager& g = loadWithPlayerValue(saved, open + c.value + close, true);
    EXPECT_EQ(readBack(player(), key), c.read);
    if (*c.logged) EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    else EXPECT_FALSE(log.contains("out of range"));
    StateManager::_instance->inTutorial = c.inTutorial;
    TetrisToolbox& toolbox = startPuzzle(g);
    const int endurance = player().getEndurance() * (c.inTutorial ? 2 : 1) + 1;  // the medallion
    EXPECT_EQ(toolbox.getPiecesLeft(), endurance);
    // The won puzzle's experience of every kind, the end overlay's climbs and the level-ups.
    for (int kind = 0; kind < PT::NO_PUZZLE; ++kind) {
        const int gained = player().calculateXpFromBonus(toolbox.getPiecesLeft(), 0, PT::Type(kind), 3);
        EXPECT_GE(gained, 0);
        EXPECT_FALSE(EndPuzzleOverlay::buildClimbs(player().getXp(), player().getLevel(), gained).empty());
    }
    player().collectPuzzleSpoils();
}

INSTANTIATE_TEST_SUITE_P(Values, SaveBoundsAttributeTest, ::testing::ValuesIn(ATTRIBUTE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// An item priced by its power (a free attribute point's) below any power the game gives, in the
// inventory and in the market: trading it keeps the gold a count of coins.
TEST_F(SaveBoundsTest, AnItemsPowerBelowAnyTheGameGivesIsReadAsZeroAndTradesKeepTheGold) {
    GameManager& fresh = newGame();
    fresh.getPlayer()->getInventory()->increaseGold(10);
    fresh.updateAllSaveData(true);
    const std::string low = "<item value=\"-2147483648\">30</item>";
    std::string inventory = GameSaves::getInventorySaveData();
    inventory.replace(inventory.find("<items>"), 7, "<items>" + low);
    GameSaves::updateInventorySaveData(inventory);
    const int haven = int(fresh.getWorldMap()->getCurrentHavenType());
    GameSaves::updateShopSaveData(haven, "<shop><havenType>" + std::to_string(haven) + "</havenType><inventory>" + low +
                                             "</inventory></shop>");
    eng::LogCapture log;
    GameManager& g = loadGame();
    EXPECT_EQ(log.count("has power -2147483648, below any item's (-1), read as 0"), 1u);
    PlayerInventory& held = *player().getInventory();
    ASSERT_EQ(held.getItems().size(), 1u);
    EXPECT_EQ(held.getItems()[0]->getPower(), 0);
    Shop shop(&g);
    EXPECT_EQ(log.count("has power -2147483648, below any item's (-1), read as 0"), 2u);
    const PlayerInventory::ItemList stock = shop.getStock();
    ASSERT_EQ(stock.size(), 1u);
    ASSERT_TRUE(shop.canAfford(stock[0].get()));
    shop.buy(stock[0].get());
    shop.sell(held.getItems()[0].get());
    EXPECT_EQ(held.getGold(), 10);
}

// Counts of the progress state at the largest int: a won puzzle and a shrine floor climbed
// count one more and keep an int; a floor so high is the summit.
TEST_F(SaveBoundsTest, ProgressCountsAtTheIntLimitStayThereWhenAPuzzleIsWon) {
    GameManager& fresh = newGame();
    StateManager::_instance->inTutorial = false;
    fresh.updateAllSaveData(true);
    const std::string top = std::to_string(INT_MAX);
    std::string state = GameSaves::getStateSaveData();
    for (const char* key : {"solvedPuzzleCount", "everflectShrineFloor", "cascaidesShrineFloor", "redYellowShrineFloor"}) {
        const std::string open = std::string("<") + key + ">";
        const size_t at = state.find(open);
        ASSERT_NE(at, std::string::npos) << key;
        state.replace(at, state.find('<', at + 1) - at, open + top);
    }
    GameSaves::updateStateSaveData(state);
    GameManager& g = loadGame();
    StateManager& flags = *StateManager::_instance;
    ASSERT_EQ(flags.solvedPuzzleCount, INT_MAX);
    startPuzzle(g);
    winCurrentPuzzle(g);
    EXPECT_EQ(flags.solvedPuzzleCount, INT_MAX);
    for (WorldTile::TileType shrine : {WorldTile::SHRINE_BLUE_RED, WorldTile::SHRINE_BLUE_YELLOW, WorldTile::SHRINE_RED_YELLOW}) {
        flags.incrementShrineFloor(shrine);
        EXPECT_EQ(flags.getShrineFloor(shrine), INT_MAX);
        if (ShrineBoards::boardFor(shrine, 0) == AuthoredPuzzle::RANDOM) continue;  // no boards of its own
        Puzzle* summit = ShrineAscentPuzzle::create(shrine);
        EXPECT_NE(dynamic_cast<ShrineFinalPuzzle*>(summit), nullptr);
        if (summit) summit->release();
    }
}

// Every tile of the saved region an elemental red tile whose danger, rocks and void are the
// largest finite floats (and their negatives): the puzzle of the player's tile starts and is won
// in bounded time.
TEST_F(SaveBoundsTest, TheLargestDifficultiesOfASavedRegionStartAPuzzle) {
    for (const std::string most : {"3.4e38", "-3.4e38"}) {
        SCOPED_TRACE(most);
        GameManager& fresh = newGame();
        StateManager::_instance->inTutorial = false;
        fresh.updateAllSaveData(true);
        const std::string regionKey = RegionKey::regionKeyText(fresh.getWorldMap()->getCurrentRegionIndex());
        const std::string cellKey = RegionKey::regionKeyText(fresh.getPlayer()->getMapPosition());
        const std::string text = GameSaves::getRegionSaveData(regionKey);
        ASSERT_FALSE(text.empty());
        // red, yellow, blue, green, purple, orange, void, rocks, danger
        const std::string difficulty = "(3.4e38,0,0,0,0,0," + most + "," + most + "," + most + ")";
        std::string region = text.substr(0, text.find(':') + 1);
        for (int cell = 0; cell < Region::CELLS; ++cell) region += "[0_7_" + difficulty + "_" + difficulty + "_0_1_0]";
        GameSaves::updateRegionSaveData(cellKey, regionKey, region + "\n");
        eng::LogCapture log;
        GameManager& g = loadGame();
        EXPECT_FALSE(log.contains("Region state text"));
        ASSERT_EQ(g.getCurrentMapTile()->getType(), WorldTile::ELEMENTAL);
        g.launchPuzzleFromMap();
        ASSERT_NE(g.getCurrentPuzzle(), nullptr);
        g.generatePuzzle();
        winCurrentPuzzle(g);
    }
}

}  // namespace
