// The save image: the main text of a fixed game, save-load-save round trips, loading a slot
// whole, the general data file, summaries, failed saves, refused slots and hostile saves that
// must touch no file outside the slot's own names.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/SaveBlock.h"
#include "game/save/SaveFileSystem.h"
#include "tests/game/SaveFileSystems.h"
#include "tests/game/SavedGameSupport.h"

namespace {

using gftest::REGION_KEY;
using gftest::REGION_TEXT;
using gftest::SaveDirectory;

// Checks what GameSaves writes to files and reads back from them. A test fills a slot either
// through the fixture's saveGame or by writing the file text by hand, then compares files, log and
// save image with fixed expectations. The image (mainSaveData, mapSaveData, slotLoaded and the
// blocks) is shared by the whole process, so values of an earlier step stay until a load replaces
// them or clearSaveData drops them. Snapshots of the whole save directory show that nothing else
// was created, changed or removed.
class GameSavesTest : public gftest::SavedGameTest {
protected:
    // A slot holding only a main text with this player block.
    void slotWithPlayer(int slot, const std::string& playerBlock) const {
        // The text goes straight to the file and not through GameSaves, so it may be one that no
        // save would write. The player block is pasted in raw, which lets a caller append further
        // blocks such as an inventory. No region file and no general data file is written.
        writeFile("slot_" + std::to_string(slot) + "_main.xml",
                  std::string(GameSaves::XML_DECLARATION) + playerBlock + "<shopInventories></shopInventories>");
    }
};

// The literals join without any white space between them, and the comparison is byte for byte, so
// a field added, dropped or moved in any block needs a change here too. The name holds the five
// characters XML must escape, plus %s%n, which would be altered if the text were ever used as a
// format string. Shop 4 shows that a shop with nothing in it still gets its entry.
const char* const GOLDEN_MAIN =
    "<?xml version='1.0' ?>"
    "<player><name>Ada &lt;&amp;&gt; &quot;Quill&quot; &apos;Moss&apos; %s%n</name><gender>1</gender>"
    "<element>Blue</element><hasRedPower>0</hasRedPower><hasYellowPower>0</hasYellowPower>"
    "<hasBluePower>1</hasBluePower><knowledge>2</knowledge><endurance>0</endurance><xp>7</xp><wisdomPt>0</wisdomPt>"
    "<level>1</level><abilities></abilities><unlockedRegions><r>0_2</r></unlockedRegions><muteSFX>0</muteSFX>"
    "<muteMusic>0</muteMusic><taplessDrop>0</taplessDrop></player>"
    "<inventory><gold>40</gold><stolen_gold>0</stolen_gold><items><item value=\"5\">24</item>"
    "<item value=\"14\">2</item></items><stolen_items></stolen_items></inventory>"
    "<currentRegion>0_2</currentRegion><currentPos>25_10</currentPos>"
    "<state><inTutorial>1</inTutorial><nbTutorialsLeft>6</nbTutorialsLeft><everflectShrineFloor>0</everflectShrineFloor>"
    "<cascaidesShrineFloor>0</cascaidesShrineFloor><redYellowShrineFloor>0</redYellowShrineFloor><hasVisitedVillage>0</hasVisitedVillage>"
    "<lastHavenRegion>-1_-1</lastHavenRegion><lastHavenPosition>-1_-1</lastHavenPosition><lastHaven>0</lastHaven>"
    "<solvedPuzzleCount>3</solvedPuzzleCount><questRuinPuzzleCount>0</questRuinPuzzleCount>"
    "<beasleyConvoIndex>0</beasleyConvoIndex><eastWestVillagesSolved>0</eastWestVillagesSolved>"
    "<hasRetreatedPuzzle>0</hasRetreatedPuzzle><hasRestartedPuzzle>0</hasRestartedPuzzle>"
    "<showYellowMiniTutorial>0</showYellowMiniTutorial><showRedMiniTutorial>0</showRedMiniTutorial>"
    "<showCantSolveMiniTutorial>1</showCantSolveMiniTutorial><hasSeenTowerEntrance>0</hasSeenTowerEntrance>"
    "<hasSeenVortex>0</hasSeenVortex><hasSeenScavenge>0</hasSeenScavenge><hasSeenTreasureVault>0</hasSeenTreasureVault>"
    "<hasSeenRuinEscape>0</hasSeenRuinEscape><hasSeenGatedRuinEscape>0</hasSeenGatedRuinEscape>"
    "<hasSeenStormyPathfinding>0</hasSeenStormyPathfinding><hasSeenVillage>0</hasSeenVillage>"
    "<hasClosedSanctuaryPortal>0</hasClosedSanctuaryPortal><hasShownStoryFinishedPopup>0</hasShownStoryFinishedPopup>"
    "<hasShownScavengePopup>0</hasShownScavengePopup><hasShownSpirePopup>0</hasShownSpirePopup>"
    "<hasDirectionsToCampZorrel>0</hasDirectionsToCampZorrel><hasUsedAnotherColorPiece>0</hasUsedAnotherColorPiece>"
    "</state>"
    "<story><inProgress><e>3</e></inProgress><completed><e>0</e><e>1</e></completed></story>"
    "<shopInventories>"
    "<shop><havenType>1</havenType><inventory><item value=\"20\">3</item></inventory></shop>"
    "<shop><havenType>4</havenType><inventory></inventory></shop>"
    "</shopInventories>";

TEST_F(GameSavesTest, AFixedGameWritesTheGoldenMainTextAndItsRegion) {
    newGame();
    ASSERT_TRUE(saveGame(2, REGION_TEXT));
    EXPECT_EQ(file("slot_2_main.xml"), GOLDEN_MAIN);
    // A region's text is stored exactly as handed in, without the XML declaration that opens the
    // other two files.
    EXPECT_EQ(file("slot_2_0_2.xml"), REGION_TEXT);
    // Saving also makes the slot the last loaded one, both in this file and in slotLoaded.
    EXPECT_EQ(file("generalData.xml"), "<?xml version='1.0' ?><lastLoadedSaveSlot>2</lastLoadedSaveSlot>");
    EXPECT_EQ(GameSaves::slotLoaded, 2);
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), 2);
}

TEST_F(GameSavesTest, SaveLoadAndSaveAgainWritesTheSameFiles) {
    newGame();
    ASSERT_TRUE(saveGame(1, REGION_TEXT));
    // The snapshot maps file names to contents, so the comparison at the end also fails on an
    // extra or a missing file.
    const auto firstSave = saves->snapshot();

    // Without this the image would still hold the values of the save above, and the checks below
    // could pass without the files having been read.
    GameSaves::clearSaveData();
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(1));
    EXPECT_EQ(GameSaves::mainSaveData, GOLDEN_MAIN);
    // The player and the state are rebuilt from the loaded blocks here, so the second save prints
    // parsed values again instead of passing the loaded text through.
    gameFromImage();
    EXPECT_EQ(player->getName(), "Ada <&> \"Quill\" 'Moss' %s%n");
    EXPECT_EQ(player->getInventory()->getGold(), 40);
    EXPECT_EQ(StateManager::_instance->solvedPuzzleCount, 3);
    // There is no world in this test to produce the region's text, so it is taken from the loaded
    // image.
    ASSERT_TRUE(saveGame(1, GameSaves::getRegionSaveData(REGION_KEY)));

    EXPECT_EQ(saves->snapshot(), firstSave);
}

TEST_F(GameSavesTest, ALoadedImageNamesItsRegionTaggedSoASaveWithoutTheWorldKeepsIt) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    // The getter gives the whole element, not the bare key. The next save puts this block into the
    // main text as it stands, so a bare 0_2 kept after loading would be written back without its
    // tags.
    EXPECT_EQ(GameSaves::getCurrentRegionSaveData(), "<currentRegion>0_2</currentRegion>");
    EXPECT_EQ(GameSaves::getCurrentPosSaveData(), "<currentPos>25_10</currentPos>");
    // Written straight back: the main text is what was read.
    ASSERT_EQ(GameSaves::writeToSaveSlot(0, REGION_KEY), GameSaves::SaveResult::SAVED);
    EXPECT_EQ(file("slot_0_main.xml"), GOLDEN_MAIN);
}

TEST_F(GameSavesTest, TheMainTextNamesTheRegionWrittenWithIt) {
    newGame();
    // The position comes first and the region key second. Both have the same form, so swapped
    // arguments would compile; the different values 3_4 and 1_3 make a swap show in the main text
    // and in the file name.
    GameSaves::updateRegionSaveData("3_4", "1_3", "5:[...]\n");
    ASSERT_EQ(GameSaves::writeToSaveSlot(0, "1_3"), GameSaves::SaveResult::SAVED);
    EXPECT_NE(file("slot_0_main.xml").find("<currentRegion>1_3</currentRegion><currentPos>3_4</currentPos>"),
              std::string::npos);
    EXPECT_EQ(file("slot_0_1_3.xml"), "5:[...]\n");
}

TEST_F(GameSavesTest, ARegionWithoutAStoredTextKeepsItsSavedFile) {
    writeFile("slot_0_4_4.xml", "an earlier visit");
    newGame();
    eng::LogCapture log;
    // The image has no text for 4_4, yet the save counts as done: the main file is written, the
    // gap is logged, and the region's older file is left alone. Writing an empty text instead
    // would wipe out the earlier visit.
    ASSERT_EQ(GameSaves::writeToSaveSlot(0, "4_4"), GameSaves::SaveResult::SAVED);
    EXPECT_EQ(file("slot_0_4_4.xml"), "an earlier visit");
    EXPECT_TRUE(log.contains("no text for region 4_4"));
    EXPECT_TRUE(saves->has("slot_0_main.xml"));
}

TEST_F(GameSavesTest, LoadingReadsTheListedRegionsAndReplacesTheWholeImage) {
    // Leftovers of another game: region 1_1 is not in the list loaded below and the loaded main
    // text has no story, so either one surviving would show that the load merged instead of
    // replaced.
    GameSaves::updateRegionSaveData("1_1", "9_9", "a region of the game before");
    GameSaves::updateStorySaveData("<story><old/></story>");
    writeFile("slot_1_0_2.xml", "region 0_2");
    writeFile("slot_1_-1_3.xml", "region -1_3");
    writeFile("slot_1_1_1.xml", "not listed");
    // The list decides what is read. 0_2 stands twice and gives one entry, -1_3 has a negative
    // coordinate, 5_5 has no file and is skipped without failing the load, and 1_1 has a file but
    // is not listed.
    slotWithPlayer(1, "<player><unlockedRegions><r>0_2</r><r>-1_3</r><r>0_2</r><r>5_5</r></unlockedRegions></player>");

    ASSERT_TRUE(GameSaves::loadFromSaveSlot(1));
    EXPECT_EQ(GameSaves::mapSaveData, (std::map<std::string, std::string>{{"0_2", "region 0_2"}, {"-1_3", "region -1_3"}}));
    EXPECT_EQ(GameSaves::getStorySaveData(), "");  // the main text has no story
    EXPECT_EQ(GameSaves::getShopSaveData(1), "");
    EXPECT_EQ(GameSaves::slotLoaded, 1);
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), 1);
}

TEST_F(GameSavesTest, ADamagedBlockInsideAWholeMainTextReadsAsAnEmptyBlock) {
    slotWithPlayer(0, "<player><name>Kept</name></player><inventory><gold>x</gold><items><item></inventory>");
    eng::LogCapture log;
    testing::internal::CaptureStdout();
    // The result is kept in a variable so that the capture is ended before anything is asserted.
    // Googletest allows one stdout capture at a time, so each start needs its end.
    const bool loaded = GameSaves::loadFromSaveSlot(0);
    testing::internal::GetCapturedStdout();
    // The unclosed item breaks the whole text, which is then no save to load.
    EXPECT_FALSE(loaded);
    // Here the XML is well formed and only the gold value is no number. Loading splits the text
    // into blocks without judging their values, so the x comes back unchanged.
    slotWithPlayer(0, "<player><name>Kept</name></player><inventory><gold>x</gold></inventory>");
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    EXPECT_EQ(GameSaves::getInventorySaveData(), "<inventory><gold>x</gold></inventory>");
    EXPECT_EQ(GameSaves::getStateSaveData(), "");
    EXPECT_EQ(GameSaves::slotLoaded, 0);
}

TEST_F(GameSavesTest, ShopBlocksAreStoredByTheirHavenType) {
    // Shop 4 stands before shop 1 in the file, so a lookup by position would return the wrong
    // block.
    writeFile("slot_0_main.xml", std::string(GameSaves::XML_DECLARATION) + "<player/><shopInventories>" + gftest::SHOP_4 +
                                     gftest::SHOP_1 + "</shopInventories>");
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    EXPECT_EQ(GameSaves::getShopSaveData(1), gftest::SHOP_1);
    EXPECT_EQ(GameSaves::getShopSaveData(4), gftest::SHOP_4);
    EXPECT_EQ(GameSaves::getShopSaveData(7), "");
}

TEST_F(GameSavesTest, ABlockNestedVeryDeepLoadsAndIsWrittenBackWhole) {
    // A reader or writer that called itself once per level would run out of stack at this depth.
    // The nested text is 200000 * (3 + 4) + 1 = 1400001 characters long and must come back
    // unchanged.
    constexpr int DEPTH = 200000;
    std::string nested;
    for (int i = 0; i < DEPTH; ++i) nested += "<e>";
    nested += "x";
    for (int i = 0; i < DEPTH; ++i) nested += "</e>";
    writeFile("slot_0_main.xml", std::string(GameSaves::XML_DECLARATION) + "<player/><story>" + nested + "</story>");
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    EXPECT_EQ(GameSaves::getStorySaveData(), "<story>" + nested + "</story>");
}

TEST_F(GameSavesTest, TextOfWhiteSpaceAloneIsLeftOutSoABlockReadsBackToItself) {
    // A damaged section that leaves only a tab behind must print as a second read would see it.
    writeFile("slot_0_main.xml",
              std::string(GameSaves::XML_DECLARATION) + "<player/><story><![CDATA[\t]]><e> a </e>\n</story>");
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    // The tab from the CDATA section and the line break after the inner element are white space
    // alone and vanish. The spaces around the a stay, because that text holds more than white
    // space.
    EXPECT_EQ(GameSaves::getStorySaveData(), "<story><e> a </e></story>");
}

// ---- the general data file and the slots ----

TEST_F(GameSavesTest, TheLastLoadedSlotFallsBackToTheLowestExistingSlot) {
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), GameSaves::NO_SLOT);  // no file
    slotWithPlayer(2, "<player/>");
    struct Case {
        const char* fileText;
        int expected;
    };
    // Slot 2 is the only one that exists. The first row names it; the others reach it by falling
    // back, from an empty slot, from numbers outside 0 to 2, from a word, and from a text that is
    // not XML at all.
    const Case cases[] = {
        {"<?xml version='1.0' ?><lastLoadedSaveSlot>2</lastLoadedSaveSlot>", 2},
        {"<?xml version='1.0' ?><lastLoadedSaveSlot>1</lastLoadedSaveSlot>", 2},   // slot 1 is empty
        {"<?xml version='1.0' ?><lastLoadedSaveSlot>7</lastLoadedSaveSlot>", 2},   // no slot
        {"<?xml version='1.0' ?><lastLoadedSaveSlot>-5</lastLoadedSaveSlot>", 2},  // no slot
        {"<?xml version='1.0' ?><lastLoadedSaveSlot>two</lastLoadedSaveSlot>", 2},
        {"garbage", 2},
    };
    for (const Case& c : cases) {
        writeFile("generalData.xml", c.fileText);
        eng::LogCapture quiet;
        testing::internal::CaptureStdout();
        // A failed EXPECT does not leave the loop, so the capture begun above is closed on every
        // pass.
        EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), c.expected) << c.fileText;
        testing::internal::GetCapturedStdout();
    }
    writeFile("generalData.xml", "<?xml version='1.0' ?><lastLoadedSaveSlot>9</lastLoadedSaveSlot>");
    eng::LogCapture log;
    GameSaves::getLastLoadedSaveSlot();
    EXPECT_TRUE(log.contains("names slot 9, which is no slot"));
}

TEST_F(GameSavesTest, DeletingTheOnlySlotRemovesTheGeneralDataFile) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    slotWithPlayer(2, "<player/>");
    // The deleted slot is also the loaded one, so slotLoaded must not go on naming it.
    GameSaves::deleteSaveSlot(0);
    EXPECT_EQ(GameSaves::slotLoaded, GameSaves::NO_SLOT);
    EXPECT_TRUE(saves->has("generalData.xml"));  // slot 2 is left
    EXPECT_TRUE(saves->has("slot_0_0_2.xml"));   // region files stay
    // The general data file was written for slot 0, which is gone, so the answer comes from the
    // search for an existing slot.
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), 2);
    GameSaves::deleteSaveSlot(2);
    EXPECT_FALSE(saves->has("generalData.xml"));
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), GameSaves::NO_SLOT);
    // Slot 0's region file is still in the directory, yet the count is 0: a region file alone does
    // not make a slot exist.
    EXPECT_EQ(GameSaves::getNumExistingSaveSlots(), 0);
    EXPECT_EQ(GameSaves::getFirstValidSaveSlotNum(), GameSaves::NO_SLOT);
}

TEST_F(GameSavesTest, SummariesGiveThePlayersValuesOfEachExistingSlot) {
    newGame();
    ASSERT_TRUE(saveGame(1, REGION_TEXT));
    slotWithPlayer(2, "<player><name>Bo</name><gender>0</gender><level>4</level><hasRedPower>1</hasRedPower></player>");
    // One row per slot, with an empty row for slot 0, so a row's index is its slot number. The
    // values begin with name, gender, level and hasRedPower. Bo's last value is empty because his
    // block lacks that element, which is kept apart from a stored 0.
    const std::vector<std::vector<std::string>> expected = {
        {},
        {"Ada <&> \"Quill\" 'Moss' %s%n", "1", "1", "0", "0"},
        {"Bo", "0", "4", "1", ""},
    };
    EXPECT_EQ(GameSaves::getSaveSlotSummaries(), expected);
    EXPECT_EQ(GameSaves::getNumExistingSaveSlots(), 2);
    EXPECT_EQ(GameSaves::getFirstValidSaveSlotNum(), 1);
}

// ---- failures and refusals ----

TEST_F(GameSavesTest, AFailedFirstSaveReportsFalseAndRecordsNoSlot) {
    newGame();
    GameSaves::slotLoaded = 0;  // as the title screen sets it for a new game
    gftest::FullDisk disk;
    // From here saves go through the failing file system. It is a local object installed by
    // address, so it has to be taken out again before the test ends.
    SaveFileSystem::install(&disk);
    eng::LogCapture log;
    EXPECT_FALSE(saveGame(1, REGION_TEXT));
    EXPECT_TRUE(log.contains("could not be saved into slot 1"));
    // Still the value set above, not 1: a slot becomes the loaded one only when its save succeeds.
    EXPECT_EQ(GameSaves::slotLoaded, 0);
    SaveFileSystem::install(nullptr);
    EXPECT_FALSE(saves->has("generalData.xml"));
    EXPECT_FALSE(GameSaves::doesSaveSlotExist(1));
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), GameSaves::NO_SLOT);
}

TEST_F(GameSavesTest, AFailedSaveKeepsTheSlotsLastSave) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    const auto lastSave = saves->snapshot();
    // The game now has 1040 gold where the saved one has 40, and the region text below differs
    // too, so a save that got only partly through would change the snapshot.
    player->getInventory()->increaseGold(1000);
    gftest::FullDisk disk;
    SaveFileSystem::install(&disk);
    eng::LogCapture quiet;
    EXPECT_FALSE(saveGame(0, "2:[changed]\n"));
    SaveFileSystem::install(nullptr);
    EXPECT_EQ(saves->snapshot(), lastSave);
}

TEST_F(GameSavesTest, SlotNumbersOutsideTheThreeSlotsAreRefusedAndTouchNothing) {
    newGame();
    GameSaves::updateRegionSaveData("1_1", REGION_KEY, REGION_TEXT);
    // A valid slot other than NO_SLOT, so that both a reset and an overwrite with the refused
    // number would be noticed after the loop.
    GameSaves::slotLoaded = 1;
    const std::string imageBefore = GameSaves::mainSaveData;
    const auto filesBefore = saves->snapshot();
    // The valid slots are 0 to 2, so -1 and 3 are the nearest wrong ones. The two int limits would
    // expose arithmetic done on the number before its range is checked.
    for (int slot : {-1, 3, 4, 100, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(slot);
        // A new capture for each slot, so the message looked for below has to come from this pass.
        eng::LogCapture log;
        EXPECT_EQ(GameSaves::writeToSaveSlot(slot, REGION_KEY), GameSaves::SaveResult::NOT_SAVED);
        EXPECT_FALSE(GameSaves::loadFromSaveSlot(slot));
        EXPECT_FALSE(GameSaves::writeLastLoadedSaveSlotToGeneralDataFile(slot));
        EXPECT_TRUE(GameSaves::getSaveSlotSummary(slot).empty());
        EXPECT_FALSE(GameSaves::doesSaveSlotExist(slot));
        GameSaves::deleteSaveSlot(slot);
        EXPECT_TRUE(log.contains("refused save slot " + std::to_string(slot)));
    }
    EXPECT_EQ(GameSaves::slotLoaded, 1);
    EXPECT_EQ(GameSaves::mainSaveData, imageBefore);
    EXPECT_EQ(saves->snapshot(), filesBefore);
}

// ---- hostile saves ----

struct HostileKey {
    const char* listed;   // the text of an <r> element in the saved player block
    const char* readAs;   // the key it is read under, "" when it is left out
};

// Accepted rows show the rewriting: spaces, a line break, a plus sign and leading zeros go, so
// "+4_007" becomes 4_7. In "0_2/../../other" and "1_2_3" a valid key comes first, so reading must
// not stop after two integers. 99999999999 is above 2147483647, the largest 32-bit int. Two tests
// share the table, and one relies on its order.
const HostileKey HOSTILE_KEYS[] = {
    {"x/../../other", ""},
    {"0_2/../../other", ""},
    {"../sibling/slot_0_main", ""},
    {"/etc/passwd", ""},
    {"0_/etc/passwd", ""},
    {"1_2_3", ""},
    {"1_2\n", "1_2"},
    {" -1_ 3", "-1_3"},
    {"+4_007", "4_7"},
    {"99999999999_1", ""},
    {"%s%s%s%n_%d", ""},
    {"", ""},
};

TEST_F(GameSavesTest, HostileRegionKeysAreReadAsTwoIntegersOrLeftOut) {
    std::string block = "<player><unlockedRegions>";
    // Escaping keeps the block well formed whatever characters a row holds, so that the key rules
    // are tested and not the XML reader.
    for (const HostileKey& key : HOSTILE_KEYS) block += "<r>" + SaveBlockWriter::escape(key.listed) + "</r>";
    // A number of 100000 digits fits no integer type. It has no row in the table, so the expected
    // list holds nothing for it.
    block += "<r>" + std::string(100000, '7') + "_1</r></unlockedRegions></player>";
    std::vector<std::string> expected;
    for (const HostileKey& key : HOSTILE_KEYS) {
        if (*key.readAs) expected.push_back(key.readAs);
    }
    eng::LogCapture log;
    EXPECT_EQ(GameSaves::getRegionCoordinatesToLoad(block), expected);
    // The percent signs must reach the log unchanged, which shows that the key is logged as data
    // and not used as a format.
    EXPECT_TRUE(log.contains("Saved region key \"%s%s%s%n_%d\" is not a region key"));
    EXPECT_TRUE(log.contains("Saved region key \"x/../../other\" is not a region key"));
}

TEST_F(GameSavesTest, AHostileSaveTouchesNoFileOutsideTheSlotsOwnNames) {
    std::string block = "<player><name>%n%n%s</name><unlockedRegions>";
    for (const HostileKey& key : HOSTILE_KEYS) block += "<r>" + SaveBlockWriter::escape(key.listed) + "</r>";
    block += "<r>" + std::string(5000, '1') + "_" + std::string(5000, '2') + "</r>";
    block += "</unlockedRegions></player>";
    slotWithPlayer(0, block);
    writeFile("slot_0_1_2.xml", "region 1_2");
    // The list holds " -1_ 3", which is read as -1_3, so this file belongs to a region the load
    // asks for. Only the absence of a new main file keeps it from being taken.
    writeFile("slot_0_-1_3_new.xml", "region -1_3, saved before its rename");
    auto before = saves->snapshot();

    eng::LogCapture log;
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    // The new region file without a whole new main file is an unfinished save's: removed, not read.
    EXPECT_EQ(GameSaves::mapSaveData, (std::map<std::string, std::string>{{"1_2", "region 1_2"}}));
    // Summaries read the slots again, including the name made of format marks, and must leave the
    // files as they are.
    GameSaves::getSaveSlotSummaries();

    // What the load may change: the general data file, and the unfinished save's file removed.
    auto after = saves->snapshot();
    // Snapshot names begin with the data directory, unlike the bare names given to writeFile.
    EXPECT_EQ(after["data/generalData.xml"], "<?xml version='1.0' ?><lastLoadedSaveSlot>0</lastLoadedSaveSlot>");
    after.erase("data/generalData.xml");
    before.erase("data/slot_0_-1_3_new.xml");
    // With the two permitted changes taken out, equal maps mean that no other file was added,
    // altered or removed.
    EXPECT_EQ(after, before);

    // A hostile key handed to a save is refused before any file is named.
    for (const HostileKey& key : HOSTILE_KEYS) {
        // Rows that can be read as a key are not refusal cases.
        if (*key.readAs) continue;
        EXPECT_EQ(GameSaves::writeToSaveSlot(0, key.listed), GameSaves::SaveResult::NOT_SAVED) << key.listed;
    }
    after = saves->snapshot();
    after.erase("data/generalData.xml");
    EXPECT_EQ(after, before);
}

}  // namespace
