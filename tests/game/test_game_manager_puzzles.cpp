// The game hub's puzzles and saves: the launch table with its seed rule, launching from the
// map (story puzzle, scavenge, the tile's kind), restarts, generation, the timed puzzles' clock,
// saving in order with its failures, a save read back, and the forwarding to the toolbox.
#include <climits>
#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "frame/values/RegionKey.h"
#include "frame/values/ZelbarCapsule.h"
#include "game/PlayerInventory.h"
#include "game/player/RedPlayer.h"
#include "game/save/FileOperation.h"
#include "game/save/SaveFileSystem.h"
#include "tests/game/SaveFileSystems.h"
#include "frame/values/PuzzleDifficulty.h"
#include "puzzle/pieces/Drawing.h"
#include "puzzle/PuzzleTile.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/StoryPuzzles.h"
#include "puzzle/toolbox/BeamToolbox.h"
#include "puzzle/toolbox/PuzzleToolbox.h"
#include "puzzle/toolbox/ShadowToolbox.h"
#include "puzzle/toolbox/TetrisToolbox.h"
#include "tests/game/GameManagerFixture.h"
#include "tests/game/SaveDirectory.h"
#include "tests/game/TestItems.h"

namespace {

using gftest::GameManagerTest;
using GM = GameManager;
using PT = PuzzleTypes;

// --- the launch table ---

struct LaunchCase {
    PuzzleTypes::Type type;
    // Unsigned like a tile's seed, which may be larger than an int can hold.
    unsigned tileSeed;
    // A type_info cannot be copied, but it lives as long as the program, so holding a reference is
    // enough.
    const std::type_info& kind;
    // The puzzle's own type can differ from the one asked for: TEST gives a VILLAGE_ATTACK, and
    // SCAVENGE and NO_PUZZLE give a PATHFINDING.
    PuzzleTypes::Type kindType;
    int puzzleSeed;  // after the float the seed travels through
};

// Seeds above 2^24 lose their low bits on the way; one that rounds past the largest int stays there.
const LaunchCase LAUNCH_TABLE[] = {
    {PT::PATHFINDING, 7, typeid(MapPathfindingPuzzle), PT::PATHFINDING, 7},
    {PT::TOWER_VORTEX, 7, typeid(TowerPuzzle), PT::TOWER_VORTEX, 7},
    {PT::VILLAGE_ATTACK, 16777217, typeid(RandomVillagePuzzle), PT::VILLAGE_ATTACK, 16777216},
    {PT::TREASURE_VAULT, 7, typeid(RuinScavengePuzzle), PT::TREASURE_VAULT, 7},
    {PT::TEST, 7, typeid(YourVillagePuzzle), PT::VILLAGE_ATTACK, Puzzle::RANDOM_SEED},  // the home village
    {PT::SCAVENGE, 7, typeid(MapPathfindingPuzzle), PT::PATHFINDING, 7},
    {PT::RESCUE, 123456789, typeid(RandomFishPuzzle), PT::RESCUE, 123456792},
    {PT::TOWER_ENTRANCE, 7, typeid(TowerGateOpeningPuzzle), PT::TOWER_ENTRANCE, 7},
    {PT::RUIN_ESCAPE, 9, typeid(EscapeRuinPuzzle), PT::RUIN_ESCAPE, 9},
    {PT::GATED_RUIN_ESCAPE, 11, typeid(TrappedInRuinPuzzle), PT::GATED_RUIN_ESCAPE, 11},
    {PT::STORMY_PATHFINDING, 2147483647u, typeid(TimedPathfindingPuzzle), PT::STORMY_PATHFINDING, INT_MAX},
    // Off a shrine tile a shrine has no board: an ordinary puzzle stands in.
    {PT::SHRINE, 7, typeid(MapPathfindingPuzzle), PT::PATHFINDING, 7},
    {PT::NO_PUZZLE, 7, typeid(MapPathfindingPuzzle), PT::PATHFINDING, 7},
};

TEST_F(GameManagerTest, EachKindLaunchesItsPuzzleWithTheSeedThroughAFloat) {
    GameManager& g = newGame();
    PuzzleDifficulty difficulty(0, 0, 1, 0.1f, 0, 0, 0, 0, 0);
    for (const LaunchCase& c : LAUNCH_TABLE) {
        g.launchPuzzle(c.type, float(c.tileSeed), &difficulty);
        Puzzle* puzzle = g.getCurrentPuzzle();
        // Stops the test on null, because the next line dereferences the puzzle. The type is
        // printed so that a failure names its row.
        ASSERT_NE(puzzle, nullptr) << c.type;
        // typeid on the object itself gives its exact class, so a class derived from the expected
        // one would fail here, where a dynamic_cast would let it through.
        EXPECT_EQ(typeid(*puzzle), c.kind) << c.type;
        EXPECT_EQ(puzzle->getPuzzleType(), c.kindType) << c.type;
        // A float keeps 24 significant bits. 16777217 drops to 16777216, and 123456789 lands on
        // the nearest multiple of 8, 123456792. 2147483647 becomes 2147483648, one more than an
        // int holds, and is kept at INT_MAX.
        EXPECT_EQ(puzzle->getSeed(), c.puzzleSeed) << c.type;
        EXPECT_EQ(g.getExitReason(), GM::PUZZLE_OR_SCAVENGE);
    }
    // The loop has left another puzzle as the current one, so a rescue is launched again to look
    // at the tile its fish belongs to.
    g.launchPuzzle(PT::RESCUE, 5.0f, &difficulty);
    EXPECT_EQ(dynamic_cast<RandomFishPuzzle*>(g.getCurrentPuzzle())->getFishTile(), PuzzleTileTypes::WATER);
}

TEST_F(GameManagerTest, AShrineLaunchesTheFloorOfTheShrineUnderThePlayer) {
    GameManager& g = newGame();
    const ZelbarGridPosition cell = player().getMapPosition();
    // The shrine's kind is read from the tile under the player, so that tile has to be changed
    // before the launch. The same type launched elsewhere gives the ordinary puzzle of the table.
    world().changeTile(cell, WorldTile::SHRINE_BLUE_YELLOW);
    // A shrine launches without a difficulty from the caller.
    g.launchPuzzle(PT::SHRINE, 1.0f, nullptr);
    auto* shrine = dynamic_cast<ShrineAscentPuzzle*>(g.getCurrentPuzzle());
    ASSERT_NE(shrine, nullptr);
    EXPECT_EQ(shrine->getShrineType(), WorldTile::SHRINE_BLUE_YELLOW);
}

TEST_F(GameManagerTest, ALaunchKeepsThePuzzleItReplacesAsThePreviousOne) {
    GameManager& g = newGame();
    PuzzleDifficulty difficulty(0, 0, 1, 0, 0, 0, 0, 0, 0);
    g.launchPuzzle(PT::PATHFINDING, 1.0f, &difficulty);
    Puzzle* first = g.getCurrentPuzzle();
    g.launchPuzzle(PT::TOWER_VORTEX, 2.0f, &difficulty);
    // One puzzle of history is kept. After launches 1 and 2 the previous one is 1, and after
    // launch 3 it is 2.
    EXPECT_EQ(g.getPreviousPuzzle(), first);
    // Fetched before the third launch, which moves it from current to previous.
    Puzzle* second = g.getCurrentPuzzle();
    g.launchPuzzle(PT::TOWER_VORTEX, 3.0f, &difficulty);  // the first goes now
    EXPECT_EQ(g.getPreviousPuzzle(), second);
}

// --- launching from the map ---

TEST_F(GameManagerTest, AStoryPuzzleOnOfferGoesFirst) {
    GameManager& g = newGame();
    // Any count other than 0 would do. It shows that launching from the map starts counting
    // restarts afresh.
    StateManager::_instance->restartCount = 3;
    PuzzleDifficulty difficulty(0, 0, 1, 0, 0, 0, 0, 0, 0);
    auto* storyPuzzle = new TowerPuzzle(5, &difficulty);
    story->storyPuzzle = storyPuzzle;
    g.launchPuzzleFromMap();
    // The very object the story offered becomes the current puzzle, not a copy of it.
    EXPECT_EQ(g.getCurrentPuzzle(), storyPuzzle);
    EXPECT_EQ(StateManager::_instance->restartCount, 0);
}

// The story puzzles whose remarks speak for the player read the hub's, as a story event
// launches them (and as a restart's copy is launched again).
TEST_F(GameManagerTest, AStoryPuzzleThatSpeaksForThePlayerIsHandedTheHubsOnLaunch) {
    GameManager& g = newGame();
    auto* fight = new HannaFightPuzzle();
    g.launchStoryPuzzle(fight);
    // The source is a callable and may be empty, so it is tested before the next line calls it.
    ASSERT_TRUE(fight->getPlayerSource());
    // The first pair of brackets fetches the source and the second calls it, which yields the
    // hub's player.
    EXPECT_EQ(fight->getPlayerSource()(), g.getPlayer());
    auto* village = new FirstVillagePuzzle();
    // The second way in: the story offers the puzzle and the map launch picks it up. Both ways
    // have to hand over the source.
    story->storyPuzzle = village;
    g.launchPuzzleFromMap();
    ASSERT_EQ(g.getCurrentPuzzle(), village);
    ASSERT_TRUE(village->getPlayerSource());
    EXPECT_EQ(village->getPlayerSource()(), g.getPlayer());
}

// However the hub launches a tutorial board (the loading screen, a chain, a restart), its solve
// reaches the game's player: the new player's endurance 0 becomes 4 on board 1.
TEST_F(GameManagerTest, ATutorialBoardTheHubLaunchesKeepsTheGamesPlayerPlayable) {
    GameManager& g = newGame();
    g.getPlayer()->setEndurance(0);
    auto* first = new TutorialPuzzle(AuthoredPuzzle::BLUE_TUTORIAL_1);
    // The puzzle is made without a player, so the launch is what ties its solve to the game's
    // player.
    g.launchPuzzle(first);
    first->solvePuzzle();
    EXPECT_EQ(g.getPlayer()->getEndurance(), TutorialPuzzle::FIRST_BOARD_ENDURANCE);
    // Back to 0, so that the 4 checked below has to come from solving the copy and not from the
    // first board.
    g.getPlayer()->setEndurance(0);
    g.restartCurrentPuzzle();
    // Solving the old board again would also give the 4, so the test stops unless a new one is
    // current.
    ASSERT_NE(g.getCurrentPuzzle(), first);
    g.getCurrentPuzzle()->solvePuzzle();
    EXPECT_EQ(g.getPlayer()->getEndurance(), TutorialPuzzle::FIRST_BOARD_ENDURANCE) << "the restarted copy too";
}

TEST_F(GameManagerTest, AnUnsolvedTileLaunchesItsKindWithItsRoundedSeedAndItsDifficulty) {
    GameManager& g = newGame();
    // Looks for a tile whose seed can show the rounding. Seeds up to 2^24 pass through a float
    // unchanged, and so does a multiple of 256 at this size, so both are left out. The difficulty
    // is tested for null before its danger is read, and the danger is kept at or below the storm
    // limit because an ordinary path puzzle is expected.
    const ZelbarGridPosition cell = findCell([](WorldTile* t) {
        return t->getType() == WorldTile::ELEMENTAL && !t->isSolved() && t->getPuzzleDifficulty() &&
               t->getPuzzleDifficulty()->danger <= WorldMap::STORM_DANGER_ABOVE && t->getSeed() > (1u << 24) &&
               t->getSeed() % 256 != 0;
    });
    ASSERT_GE(cell.x, 0);
    WorldTile* tile = tileAt(cell);
    g.setPlayerMapPosition(cell, false);
    g.launchPuzzleFromMap();
    Puzzle* puzzle = g.getCurrentPuzzle();
    ASSERT_NE(dynamic_cast<MapPathfindingPuzzle*>(puzzle), nullptr);
    EXPECT_EQ(puzzle->getSeed(), int(float(tile->getSeed())));
    // Makes sure the tile found really has a seed that rounding changes. Otherwise the check above
    // would also pass for a seed handed on exactly.
    EXPECT_NE(puzzle->getSeed(), int(tile->getSeed()));
    // Compares addresses: the puzzle uses the tile's own difficulty, not an equal one.
    EXPECT_EQ(puzzle->getDifficulty(), tile->getPuzzleDifficulty());
}

TEST_F(GameManagerTest, AScavengeOnASolvedTileTakesTheTilesSeedAsItStands) {
    GameManager& g = newGame();
    const ZelbarGridPosition cell = findCell([](WorldTile* t) {
        return t->getType() == WorldTile::ELEMENTAL && t->getScavengeDifficulty() && t->getSeed() > (1u << 24) &&
               t->getSeed() % 256 != 0;
    });
    ASSERT_GE(cell.x, 0);
    WorldTile* tile = tileAt(cell);
    // Being solved is what turns the launch into a scavenge, so it is set before launching. The
    // search above therefore need not ask for it.
    tile->setSolved(true);
    g.setPlayerMapPosition(cell, false);
    g.launchPuzzleFromMap();
    Puzzle* puzzle = g.getCurrentPuzzle();
    ASSERT_NE(dynamic_cast<RandomScavengePuzzle*>(puzzle), nullptr);
    // No float in between here, unlike the unsolved tile: the expected value is the seed cast
    // straight to int.
    EXPECT_EQ(puzzle->getSeed(), int(tile->getSeed()));
    EXPECT_EQ(puzzle->getDifficulty(), tile->getScavengeDifficulty());
}

// --- restart and generation ---

TEST_F(GameManagerTest, ARestartLaunchesAFreshCopyAndRestoresTheInventory) {
    GameManager& g = newGame();
    PuzzleDifficulty difficulty(0, 0, 1, 0, 0, 0, 0, 0, 0);
    g.launchPuzzle(PT::RUIN_ESCAPE, 33.0f, &difficulty);
    Puzzle* first = g.getCurrentPuzzle();
    PlayerInventory* inventory = player().getInventory();
    // The restart restores the backup kept under this name, so it is taken before the jewel is
    // added. The jewel then stands for something gained during the attempt.
    inventory->saveBackupInventory(GM::PUZZLE_RESTART_BACKUP);
    Item* used = new gftest::TestItem(Item::Jewel, 1);
    inventory->addItemToInventory(used);
    // Drops the test's own reference, leaving the jewel to the inventory. The restart may then
    // free it, so the check below asks for the kind of item and not for this pointer.
    used->release();
    g.restartCurrentPuzzle();
    EXPECT_EQ(StateManager::_instance->restartCount, 1);
    Puzzle* fresh = g.getCurrentPuzzle();
    // The old puzzle is still alive as the previous one, so two different addresses do mean two
    // objects.
    EXPECT_NE(fresh, first);
    EXPECT_EQ(g.getPreviousPuzzle(), first);
    EXPECT_EQ(typeid(*fresh), typeid(EscapeRuinPuzzle));
    // The copy keeps the seed, so the player gets the same puzzle again and not a new one.
    EXPECT_EQ(fresh->getSeed(), 33);
    EXPECT_FALSE(inventory->hasItem(Item::Jewel));
}

TEST_F(GameManagerTest, GenerationDropsThePreviousPuzzleAndPutsThePlayerOnTheBoard) {
    GameManager& g = newGame();
    PuzzleDifficulty difficulty(0, 0, 1, 0, 0, 0, 0, 0, 0);
    g.launchPuzzle(PT::PATHFINDING, 11.0f, &difficulty);
    // A second launch, so that there is a previous puzzle for the generation to drop.
    g.launchPuzzle(PT::PATHFINDING, 12.0f, &difficulty);
    g.generatePuzzle();
    EXPECT_EQ(g.getPreviousPuzzle(), nullptr);
    Puzzle* puzzle = g.getCurrentPuzzle();
    ASSERT_NE(puzzle->getBoardNode(), nullptr);
    // The player's node hung under the region's root on the map. It now belongs to the board and
    // takes the board's scale in place of the map's.
    EXPECT_EQ(player().getNode()->getParent(), puzzle->getBoardNode());
    EXPECT_FLOAT_EQ(player().getNodeScale(), Player::BOARD_NODE_SCALE);
    // Being placed on the board does not show the player yet; the node is hidden at this point.
    EXPECT_FALSE(player().getNode()->isVisible());
    EXPECT_EQ(player().getPuzzlePosition(), puzzle->getPlayerStartSpot());
}

TEST_F(GameManagerTest, TheTimerNeedsATimedPuzzle) {
    GameManager& g = newGame();
    eng::LogCapture log;
    g.startTimer();
    EXPECT_FLOAT_EQ(g.getTimeLeft(), 0.0f);
    // No puzzle has been launched, so startTimer() and getTimeLeft() have logged one line apiece,
    // and the time left is answered as 0 instead of failing.
    EXPECT_EQ(log.count("needs a timed puzzle"), 2u);
    EXPECT_FALSE(g.isPlayerAtEntrance());

    PuzzleDifficulty difficulty(0, 0, 1, 0.5f, 0, 0, 0, 0, 0);
    g.launchPuzzle(PT::STORMY_PATHFINDING, 8.0f, &difficulty);
    g.restartCurrentPuzzle();  // the fresh copy is timed too
    // Drops the two lines from above, so that the check below sees the timed puzzle's calls alone.
    log.clear();
    g.startTimer();
    // The result is not looked at, because what counts here is that the call logs no complaint.
    g.getTimeLeft();
    EXPECT_FALSE(log.contains("needs a timed puzzle"));
    EXPECT_NE(dynamic_cast<TimedPuzzle*>(g.getCurrentPuzzle()), nullptr);
}

// --- saving ---

class SaveTest : public GameManagerTest {
protected:
    // Installed after the fixture's reset of the single instances, which would drop it.
    void SetUp() override {
        GameManagerTest::SetUp();
        directory = std::make_unique<gftest::SaveDirectory>();
    }
    // The order matters: the file system is taken out before the directory behind it goes, and the
    // directory is still there while the fixture ends the game.
    void TearDown() override {
        SaveFileSystem::install(nullptr);
        GameManagerTest::TearDown();
        directory.reset();
    }
    // A pointer, because the directory has to be made in SetUp() and not together with the fixture
    // object.
    std::unique_ptr<gftest::SaveDirectory> directory;
    // Valid between SetUp() and TearDown(); outside of them there is no directory to refer to.
    gftest::SaveDirectory& saves() { return *directory; }
};

TEST_F(SaveTest, ASaveWritesTheBlocksInOrderIntoTheSlotAndItsRegion) {
    GameManager& g = newGame();
    // The slot number goes into the file names: slot_1_main.xml for the game and slot_1_0_2.xml
    // for region (0, 2).
    GameSaves::slotLoaded = 1;
    eng::LogCapture log;
    EXPECT_TRUE(g.updateAllSaveData(false));
    EXPECT_TRUE(log.contains("******* GAME SAVED *******"));
    EXPECT_FALSE(log.contains("Can't save"));
    EXPECT_TRUE(saves().has("slot_1_main.xml"));
    EXPECT_TRUE(saves().has("slot_1_0_2.xml"));
    // The file has to hold exactly the region's text kept in memory.
    EXPECT_EQ(gftest::SaveDirectory::read(saves().file("slot_1_0_2.xml")), GameSaves::getRegionSaveData("0_2"));
    EXPECT_EQ(FileOperation::readGeneralDataFile(), "<?xml version='1.0' ?><lastLoadedSaveSlot>1</lastLoadedSaveSlot>");
    const std::string main = gftest::SaveDirectory::read(saves().file("slot_1_main.xml"));
    const size_t playerAt = main.find("<player>"), inventoryAt = main.find("<inventory>"),
                 regionAt = main.find("<currentRegion>0_2</currentRegion>"),
                 posAt = main.find("<currentPos>35_25</currentPos>"), stateAt = main.find("<state>");
    // A block that is missing gives npos, the largest size_t, and so fails the comparison in which
    // it stands on the left. The state stands just on the right, where npos would pass, so it is
    // checked here by itself.
    ASSERT_NE(stateAt, std::string::npos);
    EXPECT_LT(playerAt, inventoryAt);
    EXPECT_LT(inventoryAt, regionAt);
    EXPECT_LT(regionAt, posAt);
    EXPECT_LT(posAt, stateAt);
    // rfind from position 0 can match at the very start alone, so this asks whether the file
    // begins with the XML header.
    EXPECT_EQ(main.rfind("<?xml version='1.0' ?>", 0), 0u);
    EXPECT_EQ(story->saves, 1);
}

TEST_F(SaveTest, StandingOnAnUnwalkableTileSavesThePreviousCell) {
    GameManager& g = newGame();
    openGround();
    GameSaves::slotLoaded = 0;
    const ZelbarGridPosition walkable = player().getMapPosition();
    const ZelbarGridPosition blocked = walkable.getAdjacentMapPosition(ZelbarEnums::UP);
    world().changeTile(blocked, WorldTile::UNPASSABLE);
    // Moves the player onto the blocked cell directly, which a tap would refuse. The walkable cell
    // becomes the previous position.
    player().updateMapPosition(blocked);
    g.updateAllSaveData(true);
    // Saving the blocked cell would put the player on a tile they cannot stand on when the game is
    // loaded.
    EXPECT_EQ(GameSaves::getCurrentPosSaveData(), "<currentPos>" + RegionKey::regionKeyText(walkable) + "</currentPos>");
}

TEST_F(SaveTest, SavingDuringAStoryEventLogsTheAssertionAndSavesAllTheSame) {
    GameManager& g = newGame();
    GameSaves::slotLoaded = 2;
    story->inProgressEvents = {StoryEvent::HOME_VILLAGE_ATTACK};
    {
        eng::LogCapture log;
        EXPECT_TRUE(g.updateAllSaveData(false));
        EXPECT_TRUE(log.contains("Can't save while a story event is in progress!"));
        EXPECT_TRUE(log.contains("******* GAME SAVED *******"));
    }
    eng::LogCapture log;
    // With true the save goes ahead in the same way, but the story event is not complained about.
    EXPECT_TRUE(g.updateAllSaveData(true));
    EXPECT_FALSE(log.contains("Can't save"));
}

TEST_F(SaveTest, AFailedSaveIsLoggedAsFailedAndTheOldFilesStand) {
    GameManager& g = newGame();
    GameSaves::slotLoaded = 1;
    // A good save has to come first, so that there is an old file for the failed one to leave
    // alone.
    ASSERT_TRUE(g.updateAllSaveData(true));
    const std::string oldMain = gftest::SaveDirectory::read(saves().file("slot_1_main.xml"));
    // Moves the player so that a new save would differ from the old one. Without this, equal files
    // would prove nothing.
    game->setPlayerMapPosition({36, 25}, false);
    gftest::FullDisk full;
    SaveFileSystem::install(&full);
    eng::LogCapture log;
    EXPECT_FALSE(g.updateAllSaveData(true));
    // Taken out again before full goes out of scope, since the file system is held by pointer.
    SaveFileSystem::install(nullptr);
    EXPECT_TRUE(log.contains("GAME NOT SAVED"));
    EXPECT_FALSE(log.contains("******* GAME SAVED *******"));
    EXPECT_EQ(gftest::SaveDirectory::read(saves().file("slot_1_main.xml")), oldMain);
}

TEST_F(SaveTest, WithNoSlotLoadedNothingIsWrittenAndTheSaveFails) {
    GameManager& g = newGame();
    eng::LogCapture log;
    EXPECT_FALSE(g.updateAllSaveData(true));
    EXPECT_FALSE(log.contains("******* GAME SAVED *******"));
    // -1 is what the missing slot would put into the file name if the save went ahead regardless.
    EXPECT_FALSE(saves().has("slot_-1_main.xml"));
}

TEST_F(SaveTest, ASavedGameIsReadBackFromItsSlotByANewHub) {
    GameManager& g = newGame(Element::red(), true);
    openGround();
    const ZelbarGridPosition cell = player().getMapPosition().getAdjacentMapPosition(ZelbarEnums::UP);
    // Away from the start cell, so a loaded game that merely put the player on the region's start
    // would be noticed.
    g.setPlayerMapPosition(cell, false);
    const ZelbarGridPosition solved = findCell([](WorldTile* t) { return t->getType() == WorldTile::ELEMENTAL; });
    tileAt(solved)->setSolved(true);
    GameSaves::slotLoaded = 0;
    ASSERT_TRUE(g.updateAllSaveData(true));
    endGame();
    // Empties the save data held in memory, so what the new hub reads must come from the slot's
    // files.
    GameSaves::clearSaveData();
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    GameManager& loaded = loadGame();
    EXPECT_NE(dynamic_cast<RedPlayer*>(loaded.getPlayer()), nullptr);
    EXPECT_EQ(player().getName(), "Ada");
    EXPECT_TRUE(player().getIsMale());
    EXPECT_EQ(world().getCurrentRegionIndex(), ZelbarGridPosition(1, 1));
    // The cell and the solved position are plain values, so they can still be compared although
    // the first game is gone.
    EXPECT_EQ(player().getMapPosition(), cell);
    EXPECT_TRUE(tileAt(solved)->isSolved());
}

// --- the toolbox ---

class RecordingToolbox : public PuzzleToolbox {
public:
    // The pointers may be null because the overrides below just note their arguments and do not
    // touch what the base was given.
    RecordingToolbox() : PuzzleToolbox(TETRIS, nullptr, nullptr, Element::blue(), Element::blue(), nullptr) {}
    void validateDrawing(Drawing* drawing, const ZelbarTileGrid& board, ZelbarGridPosition cell) override {
        boardColumns = int(board.size());
        playerCell = cell;
        // Leaves a mark on the drawing, so the test can see that this very drawing came through
        // and that the verdict stays on it.
        drawing->setMatchability(Drawing::VALID);
    }
    void onScrollOn(Scroll* scroll) override { scrollsOn.push_back(scroll); }
    void onScrollOff(Scroll* scroll) override { scrollsOff.push_back(scroll); }
    void displayPieceInSlot(int slot) override { slots.push_back(slot); }
    void hideAllPieces() override { ++hides; }
    void displayAllPieces() override { ++shows; }
    void resetForNewPuzzle(Puzzle* puzzle, Player*, int seed, bool inTutorial) override {
        resetFor = puzzle;
        resetSeed = seed;
        resetInTutorial = inTutorial;
    }

    std::vector<Scroll*> scrollsOn, scrollsOff;
    std::vector<int> slots;
    int hides = 0, shows = 0, boardColumns = 0, resetSeed = 0;
    // Not a cell of a board, so a field that was left untouched cannot pass for the player's
    // position.
    ZelbarGridPosition playerCell{-9, -9};
    Puzzle* resetFor = nullptr;
    bool resetInTutorial = false;
};

TEST_F(GameManagerTest, EachPureColourGetsItsToolbox) {
    // Each toolbox is looked at before the next newGame() replaces the game it belongs to.
    EXPECT_NE(dynamic_cast<TetrisToolbox*>(newGame(Element::blue()).getToolbox()), nullptr);
    EXPECT_NE(dynamic_cast<BeamToolbox*>(newGame(Element::red()).getToolbox()), nullptr);
    EXPECT_NE(dynamic_cast<ShadowToolbox*>(newGame(Element::yellow()).getToolbox()), nullptr);
}

TEST_F(GameManagerTest, ScrollsAndPieceCallsReachTheToolbox) {
    GameManager& g = newGame();
    // The game is handed this toolbox below. The test keeps the pointer to read the records and
    // does not delete it.
    auto* toolbox = new RecordingToolbox();
    g.replaceToolbox(toolbox);
    Scroll* scroll = new gftest::TestScroll(1);
    {
        // The capsule lives on the stack and ends with the braces. Posting delivers at once, so
        // the scroll has been passed on by then and the capsule itself must not be kept.
        ZelbarCapsule<Scroll*> capsule(scroll);
        eng::NotificationCenter::getInstance()->postNotification(Notifications::SCROLL_ON, &capsule);
        eng::NotificationCenter::getInstance()->postNotification(Notifications::SCROLL_OFF, &capsule);
    }
    EXPECT_EQ(toolbox->scrollsOn, std::vector<Scroll*>{scroll});
    EXPECT_EQ(toolbox->scrollsOff, std::vector<Scroll*>{scroll});
    // Released after the comparisons, because the recording toolbox stores bare pointers and holds
    // no reference of its own.
    scroll->release();
    g.displayPieceInSlot(2);
    g.hideAllPieces();
    g.displayAllPieces();
    EXPECT_EQ(toolbox->slots, std::vector<int>{2});
    EXPECT_EQ(toolbox->hides, 1);
    EXPECT_EQ(toolbox->shows, 1);

    PuzzleDifficulty difficulty(0, 0, 1, 0, 0, 0, 0, 0, 0);
    g.launchPuzzle(PT::PATHFINDING, 4.0f, &difficulty);
    // Set before the generation, which passes the flag on when it resets the toolbox.
    StateManager::_instance->inTutorial = true;
    g.generatePuzzle();
    EXPECT_EQ(toolbox->resetFor, g.getCurrentPuzzle());
    // The 4.0f of the launch arrives as the puzzle's whole number seed.
    EXPECT_EQ(toolbox->resetSeed, 4);
    EXPECT_TRUE(toolbox->resetInTutorial);
    Drawing drawing(PuzzleTile::WATER);
    // The caller gives just the drawing. The game adds the current board, 9 columns here, and the
    // player's cell on it.
    g.validateDrawing(&drawing);
    EXPECT_EQ(drawing.getMatchability(), Drawing::VALID);
    EXPECT_EQ(toolbox->boardColumns, 9);
    EXPECT_EQ(toolbox->playerCell, player().getPuzzlePosition());
}

TEST_F(GameManagerTest, WithoutAToolboxTheForwardingLogsAndGoesOn) {
    GameManager& g = newGame();
    g.replaceToolbox(nullptr);
    eng::LogCapture log;
    g.hideAllPieces();
    ZelbarCapsule<Scroll*> capsule(nullptr);
    eng::NotificationCenter::getInstance()->postNotification(Notifications::SCROLL_ON, &capsule);
    // One line from hideAllPieces() and one from the scroll. Both calls return normally, so a
    // missing toolbox costs a log entry and not a crash.
    EXPECT_EQ(log.count("Assert failed"), 2u);
}

}  // namespace
