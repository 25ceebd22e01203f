// The save image built with its build switches on (one program per setting: the embedded save,
// the upload, both). With the embedded save on, every load first copies the packaged save into
// the slot and the last loaded slot is 0; with the upload on and the embedded save off, every
// save that wrote the slot posts it, and only when an endpoint is set.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/save/SaveBuildSwitches.h"
#include "tests/game/SavePathsSupport.h"
#include "tests/game/SavedGameSupport.h"
#include "tests/game/SaveFileSystems.h"

namespace {

using gftest::REGION_KEY;
using gftest::REGION_TEXT;
using gftest::SaveDirectory;

constexpr bool EMBEDDED = SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA;
// With both switches on this is false, so the program built with both expects the same results as
// the one with the embedded save alone: no posts.
constexpr bool UPLOADS = SaveBuildSwitches::UPLOAD_SAVE_FILE_TO_CLOUD && !SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA;

// The position 3_4 differs from the 25_10 that saveGame stores, so a test can tell from the
// position alone which of the two saves was loaded.
const std::string EMBEDDED_MAIN =
    std::string(GameSaves::XML_DECLARATION) +
    "<player><name>Embedded</name><level>4</level><unlockedRegions><r>1_1</r></unlockedRegions></player>"
    "<currentRegion>1_1</currentRegion><currentPos>3_4</currentPos><shopInventories></shopInventories>";
const std::string EMBEDDED_REGION = "1:[6_42_NULL_NULL_1_0_0]\n";

class SaveSwitchesTest : public gftest::SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        packaged = gftest::packagedFolder(*saves);
        // An endpoint is set before each test, so a missing post comes from the switches and not
        // from an empty address. The upload test clears it itself for its last part.
        gftest::installEndpoint(*saves, "https://saves.example.org");
    }
    void TearDown() override {
        // A test may install a file system that lives on its own stack. Clearing it here keeps the
        // pointer from outliving that object if the test body ends early.
        SaveFileSystem::install(nullptr);
        SavedGameTest::TearDown();
    }
    // The text is a run of categories, each a name in braces followed by its contents, as in
    // {main}...{1_1}....
    void package(const std::string& text) const { SaveDirectory::write(packaged / GameSaves::EMBEDDED_SAVE_FILE, text); }
    std::filesystem::path packaged;
};

// With both switches off the other tests would take their plain branches and still pass, having
// tried neither switch.
TEST(SaveSwitches, AtLeastOneIsOnInThisProgram) {
    EXPECT_TRUE(SaveBuildSwitches::USE_EMBEDDED_SAVE_DATA || SaveBuildSwitches::UPLOAD_SAVE_FILE_TO_CLOUD);
}

TEST_F(SaveSwitchesTest, ALoadFirstCopiesTheEmbeddedSaveIntoTheSlot) {
    newGame();
    // The slot needs a game of its own first: without the embedded save, that is the game the load
    // must return.
    ASSERT_TRUE(saveGame(1, REGION_TEXT));
    package("{main}" + EMBEDDED_MAIN + "{1_1}" + EMBEDDED_REGION);
    eng::LogCapture log;
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(1));
    if (EMBEDDED) {
        EXPECT_TRUE(log.contains("added category: main"));
        // The file on disk is compared as well as the loaded values, since the load replaces the
        // slot itself and not just what is in memory.
        EXPECT_EQ(SaveDirectory::read(saves->file("slot_1_main.xml")), EMBEDDED_MAIN);
        EXPECT_EQ(GameSaves::getCurrentPosSaveData(), "<currentPos>3_4</currentPos>");
        EXPECT_EQ(GameSaves::getRegionSaveData("1_1"), EMBEDDED_REGION);
    } else {
        EXPECT_FALSE(log.contains("added category: "));
        EXPECT_EQ(GameSaves::getCurrentPosSaveData(), "<currentPos>25_10</currentPos>");
        EXPECT_EQ(GameSaves::getRegionSaveData(REGION_KEY), REGION_TEXT);
    }
    // The slot asked for is recorded in either build, even where getLastLoadedSaveSlot answers 0.
    EXPECT_EQ(GameSaves::slotLoaded, 1);
}

TEST_F(SaveSwitchesTest, ADamagedEmbeddedSaveIsNotCopiedAndTheSlotsOwnGameLoads) {
    newGame();
    ASSERT_TRUE(saveGame(1, REGION_TEXT));
    // The package made next has a good main part before a category whose name climbs out of the
    // folder. An unchanged main file therefore shows that the parts are checked before the first
    // one is written.
    const std::string mainBefore = SaveDirectory::read(saves->file("slot_1_main.xml"));
    package("{main}" + EMBEDDED_MAIN + "{../../other}x");
    eng::LogCapture log;
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(1));
    // Compared with the switch and not just expected true: without the embedded save the damaged
    // package must not even be mentioned.
    EXPECT_EQ(log.contains("The embedded save is damaged"), EMBEDDED);
    EXPECT_EQ(SaveDirectory::read(saves->file("slot_1_main.xml")), mainBefore);
    EXPECT_EQ(SaveDirectory::read(saves->root / "other.xml"), "outside");
    EXPECT_EQ(GameSaves::getRegionSaveData(REGION_KEY), REGION_TEXT);
}

TEST_F(SaveSwitchesTest, WithTheEmbeddedSaveTheLastLoadedSlotIsZero) {
    newGame();
    ASSERT_TRUE(saveGame(2, REGION_TEXT));
    // No load happens here, so the 2 comes from the save alone.
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), EMBEDDED ? 0 : 2);
}

TEST_F(SaveSwitchesTest, ASaveThatWroteTheSlotPostsItAndOnlyThen) {
    newGame();
    ASSERT_TRUE(saveGame(2, REGION_TEXT));
    // An assertion and not an expectation, because front() below must not run on an empty list.
    ASSERT_EQ(gftest::sentRequests().size(), UPLOADS ? 1u : 0u);
    if (UPLOADS) {
        const gfhttp::SentRequest& sent = gftest::sentRequests().front();
        EXPECT_EQ(sent.url, "https://saves.example.org/post_game.php");
        const auto fields = gftest::bodyFields(sent.body);
        ASSERT_EQ(fields.size(), 5u);
        EXPECT_EQ(fields[2], std::make_pair(std::string("saveslot"), std::string("2")));
        // The body uses the package's form, with the region before main, and main must match the
        // file just written.
        EXPECT_EQ(fields[4].second, "{0_2}" + REGION_TEXT + "{main}" + SaveDirectory::read(saves->file("slot_2_main.xml")));
    }

    // A save that wrote nothing posts nothing.
    gftest::FullDisk full;
    // The request list is not cleared, so the count must stay at 1 in an uploading build and not
    // fall to 0.
    SaveFileSystem::install(&full);
    EXPECT_FALSE(saveGame(2, REGION_TEXT));
    // The real file system has to be back before the last save, which must succeed for the missing
    // endpoint to be the sole reason that nothing is posted.
    SaveFileSystem::install(nullptr);
    EXPECT_EQ(gftest::sentRequests().size(), UPLOADS ? 1u : 0u);

    // Nor does one with no endpoint set.
    gftest::installEndpoint(*saves, "");
    eng::LogCapture log;
    ASSERT_TRUE(saveGame(2, REGION_TEXT));
    EXPECT_EQ(gftest::sentRequests().size(), UPLOADS ? 1u : 0u);
    EXPECT_EQ(log.contains("no collection endpoint is set"), UPLOADS);
}

}  // namespace
