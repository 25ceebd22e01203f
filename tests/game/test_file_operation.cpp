// The save-slot files: names, round trips, settling a slot an interrupted save left behind, a
// save failed at each of its steps (the slot's pair of files read as the old save or the new
// one, and as the save said), bounds on a file's size, and categories and slots that must touch
// no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/SaveFileSystem.h"
#include "support/TestSupport.h"
#include "tests/game/SaveDirectory.h"
#include "tests/game/SaveFileSystems.h"

namespace {

using gftest::FaultyFileSystem;
using gftest::SaveDirectory;
using Categories = std::map<std::string, std::string>;

// A main text as a save writes it, whole.
std::string wholeMain(const std::string& name) {
    // The text ends with the closing shopInventories tag, so a copy that is even one character
    // short no longer ends as a finished main does. The left-over cases below rely on that to
    // build half-written files.
    return "<?xml version='1.0' ?><player><name>" + name + "</name></player><shopInventories></shopInventories>";
}

// Fixture shared by the plain tests and, through SaveFaultTest, by the parameterised fault test.
// GoogleTest builds a new fixture object for each test, so each one gets its own `dir`.
class FileOperationTest : public gftest::EngineTest {
protected:
    // The tests install file systems that live on their own stack. A test left early by a failed
    // ASSERT would leave that pointer installed after its object is gone, so it is dropped here
    // before the base class tears down.
    void TearDown() override {
        SaveFileSystem::install(nullptr);
        gftest::EngineTest::TearDown();
    }
    SaveDirectory dir;
};

// A slot file is named from the slot number and the category, and the version still being written
// has "_new" before the extension. A region's category may hold a minus sign, as in "-1_3", which
// must come through unchanged.
TEST_F(FileOperationTest, NamesEachCategoryFileOfASlotInTheStorageDirectory) {
    EXPECT_EQ(FileOperation::getSaveSlotCategoryPath(2, "main"), dir.file("slot_2_main.xml").string());
    EXPECT_EQ(FileOperation::getSaveSlotCategoryPathNew(0, "-1_3"), dir.file("slot_0_-1_3_new.xml").string());
    EXPECT_EQ(FileOperation::getGeneralDataFilePath(), dir.file("generalData.xml").string());
}

TEST_F(FileOperationTest, WrittenCategoriesReadBackAndOnlyTheFinalNamesStay) {
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(1, {{"main", "<player/>"}, {"0_2", "region text"}}));
    EXPECT_TRUE(FileOperation::doesSaveSlotExist(1));
    EXPECT_FALSE(FileOperation::doesSaveSlotExist(0));
    EXPECT_EQ(FileOperation::readSaveSlot(1, std::vector<std::string>{"main", "0_2"}),
              (Categories{{"main", "<player/>"}, {"0_2", "region text"}}));
    // The "_new" names exist only while a save is under way. One still there after a successful
    // save would look like an interrupted save to the next read.
    EXPECT_FALSE(dir.has("slot_1_main_new.xml"));
    EXPECT_FALSE(dir.has("slot_1_0_2_new.xml"));
}

// An empty category name is skipped and the save still succeeds. That differs from a malformed
// name, which makes the whole save fail.
TEST_F(FileOperationTest, AMissingCategoryIsLeftOutAndAnEmptyNameIsNeitherWrittenNorRead) {
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(0, {{"", "nameless"}, {"main", "m"}}));
    EXPECT_FALSE(dir.has("slot_0_.xml"));
    eng::LogCapture log;
    // Asking for several categories gives a map without a key for the missing one, while asking
    // for a single category gives an empty string. A caller that must tell "missing" from "empty"
    // needs the map or readSlot.
    EXPECT_EQ(FileOperation::readSaveSlot(0, std::vector<std::string>{"", "main", "4_4"}), (Categories{{"main", "m"}}));
    EXPECT_TRUE(log.contains("Error: could not find a file for category 4_4"));
    EXPECT_EQ(FileOperation::readSaveSlot(0, "4_4"), "");
}

// What an interrupted save can leave in the folder, and what a read then finds.
struct LeftOver {
    const char* name;
    std::map<std::string, std::string> files;  // file name -> content; "->" starts a link's target
    Categories read;                           // main and 3_4 as read
    // A fragment that must appear in the log during the first read. It tells a save that was
    // rolled forward from one that was thrown away.
    const char* logged;
};

const std::string OLD_MAIN = wholeMain("old"), NEW_MAIN_TEXT = wholeMain("new");

// The new main decides every case. It is written after the regions, so a whole one proves that the
// new regions were complete, and the read finishes the renames. With a cut or absent new main, the
// remaining "_new" files are removed and the old pair stands. The cuts differ on purpose: the
// first 30 characters end right after the opening player tag, while the last case lacks just the
// final character.
std::vector<LeftOver> leftOvers() {
    return {
        {"a whole new main without its old file",
         {{"slot_0_main_new.xml", NEW_MAIN_TEXT}},
         {{"main", NEW_MAIN_TEXT}},
         "New save file was not renamed"},
        {"a whole new pair before its renames",
         {{"slot_0_main.xml", OLD_MAIN}, {"slot_0_3_4.xml", "old region"}, {"slot_0_main_new.xml", NEW_MAIN_TEXT},
          {"slot_0_3_4_new.xml", "new region"}},
         {{"main", NEW_MAIN_TEXT}, {"3_4", "new region"}},
         "New save file was not renamed"},
        {"a whole new main after its region's rename",
         {{"slot_0_main.xml", OLD_MAIN}, {"slot_0_3_4.xml", "new region"}, {"slot_0_main_new.xml", NEW_MAIN_TEXT}},
         {{"main", NEW_MAIN_TEXT}, {"3_4", "new region"}},
         "New save file was not renamed"},
        {"a half-written new main",
         {{"slot_0_main.xml", OLD_MAIN}, {"slot_0_3_4.xml", "old region"},
          {"slot_0_main_new.xml", NEW_MAIN_TEXT.substr(0, 30)}, {"slot_0_3_4_new.xml", "new region"}},
         {{"main", OLD_MAIN}, {"3_4", "old region"}},
         "new saved file of an unfinished save removed, not read"},
        {"a new region whose main was never written",
         {{"slot_0_main.xml", OLD_MAIN}, {"slot_0_3_4.xml", "old region"}, {"slot_0_3_4_new.xml", "new region"}},
         {{"main", OLD_MAIN}, {"3_4", "old region"}},
         "new saved file of an unfinished save removed, not read"},
        {"an empty old main beside a whole new one",
         {{"slot_0_main.xml", ""}, {"slot_0_main_new.xml", NEW_MAIN_TEXT}},
         {{"main", NEW_MAIN_TEXT}},
         "New save file was not renamed"},
        {"a dangling link for the old main beside a whole new one",
         {{"slot_0_main.xml", "->nowhere.xml"}, {"slot_0_main_new.xml", NEW_MAIN_TEXT}},
         {{"main", NEW_MAIN_TEXT}},
         "New save file was not renamed"},
        {"a first save's half-written main",
         {{"slot_0_main_new.xml", NEW_MAIN_TEXT.substr(0, NEW_MAIN_TEXT.size() - 1)}},
         {},
         "new saved file of an unfinished save removed, not read"},
    };
}

TEST_F(FileOperationTest, AWholeNewMainRollsItsSaveForwardAndAnUnfinishedSaveIsRemovedUnread) {
    for (const LeftOver& left : leftOvers()) {
        SCOPED_TRACE(left.name);
        // Each case starts from an empty folder, so files settled in the case before cannot
        // influence this one.
        std::filesystem::remove_all(dir.data);
        std::filesystem::create_directories(dir.data);
        for (const auto& [name, text] : left.files) {
            // rfind with position 0 can match only at the start, so this is a "starts with" test.
            // The rest of the text after the arrow is the link's target, which need not exist:
            // "->nowhere.xml" gives a dangling link.
            if (text.rfind("->", 0) == 0) std::filesystem::create_symlink(dir.file(text.substr(2)), dir.file(name));
            else SaveDirectory::write(dir.file(name), text);
        }
        // Asked before any read has settled the slot, so the answer must come from the files as
        // the interruption left them and still agree with what the read then returns.
        EXPECT_EQ(FileOperation::doesSaveSlotExist(0), left.read.count("main") == 1);
        eng::LogCapture log;
        EXPECT_EQ(FileOperation::readSaveSlot(0, std::vector<std::string>{"main", "3_4"}), left.read);
        EXPECT_TRUE(log.contains(left.logged));
        EXPECT_FALSE(dir.has("slot_0_main_new.xml"));
        EXPECT_FALSE(dir.has("slot_0_3_4_new.xml"));
        // Settled once: a second read finds the same and changes nothing.
        const auto settled = dir.snapshot();
        EXPECT_EQ(FileOperation::readSaveSlot(0, std::vector<std::string>{"main", "3_4"}), left.read);
        EXPECT_EQ(dir.snapshot(), settled);
    }
}

TEST_F(FileOperationTest, AnOldFileThatCannotBeReadGivesTheErrorTextAndStays) {
    const std::string oldPath = dir.file("slot_0_main.xml").string();
    SaveDirectory::write(oldPath, OLD_MAIN);
    FaultyFileSystem files;
    files.unreadable = {oldPath};
    SaveFileSystem::install(&files);
    eng::LogCapture log;
    // The same failure is reported in two ways: the text overload returns a fixed error text, and
    // readSlot returns a status. Neither may look like a missing file, since the old save is still
    // on disk.
    EXPECT_EQ(FileOperation::readSaveSlot(0, "main"), FileOperation::READ_ERROR_TEXT);
    EXPECT_EQ(FileOperation::readSlot(0, {"main"})["main"].status, FileOperation::ReadStatus::UNREADABLE);
    EXPECT_TRUE(log.contains("cannot open file " + oldPath));
    SaveFileSystem::install(nullptr);
    EXPECT_EQ(SaveDirectory::read(oldPath), OLD_MAIN);
}

// Comparing the complete text of 1,200,000 characters shows a read that stops at some buffer size.
TEST_F(FileOperationTest, ALongTextIsReadWhole) {
    const std::string text(1'200'000, 'x');
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(2, {{"7_7", text}}));
    EXPECT_EQ(FileOperation::readSaveSlot(2, "7_7"), text);
}

TEST_F(FileOperationTest, AFileLongerThanAnySaveIsNeitherWrittenNorRead) {
    const std::string tooLong(FileOperation::MAX_CATEGORY_BYTES + 1, '[');
    eng::LogCapture log;
    // One category over the limit fails the whole save. The valid main beside it must not reach
    // the disk either, or the slot would hold half a save.
    EXPECT_FALSE(FileOperation::saveCategoriesToSlot(0, {{"main", wholeMain("m")}, {"7_7", tooLong}}));
    EXPECT_TRUE(log.contains("longer than a save may be"));
    EXPECT_FALSE(dir.has("slot_0_main.xml"));
    // Put on disk directly, because the save refuses this text and the read's own limit has to be
    // tested separately.
    SaveDirectory::write(dir.file("slot_0_7_7.xml"), tooLong);
    const auto read = FileOperation::readSlot(0, {"7_7"});
    EXPECT_EQ(read.at("7_7").status, FileOperation::ReadStatus::TOO_LONG);
    EXPECT_EQ(read.at("7_7").text, "");
    EXPECT_TRUE(log.contains("more than any save holds"));
    // The limit is inclusive: a file of exactly MAX_CATEGORY_BYTES is read, and one byte more
    // gives TOO_LONG with an empty text.
    const std::string atTheBound(FileOperation::MAX_CATEGORY_BYTES, ']');
    SaveDirectory::write(dir.file("slot_0_7_7.xml"), atTheBound);
    EXPECT_EQ(FileOperation::readSaveSlot(0, "7_7"), atTheBound);
}

// A reader that took just the first line would return "<player><name>two" here.
TEST_F(FileOperationTest, ALineBreakInsideAValueDoesNotCutTheText) {
    const std::string text = "<player><name>two\nlines</name><level>3</level></player>";
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(0, {{"main", text}}));
    EXPECT_EQ(FileOperation::readSaveSlot(0, "main"), text);
}

TEST_F(FileOperationTest, DeletingASlotRemovesItsMainFileOnly) {
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(1, {{"main", "m"}, {"0_2", "r"}}));
    SaveDirectory::write(dir.file("slot_1_main_new.xml"), "left over");
    FileOperation::deleteSaveSlot(1);
    EXPECT_FALSE(FileOperation::doesSaveSlotExist(1));
    EXPECT_EQ(FileOperation::readSaveSlot(1, "main"), "");  // the left-over new file is gone too
    EXPECT_EQ(FileOperation::readSaveSlot(1, "0_2"), "r");
    // The region file that outlived the deletion must not get in the way of a later save to the
    // same slot, which replaces it.
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(1, {{"main", "m2"}, {"0_2", "r2"}}));
    EXPECT_EQ(FileOperation::readSaveSlot(1, "0_2"), "r2");
}

TEST_F(FileOperationTest, GeneralDataFileWritesReadsAndDeletes) {
    EXPECT_FALSE(FileOperation::doesGeneralDataFileExist());
    EXPECT_EQ(FileOperation::readGeneralDataFile(), FileOperation::GENERAL_DATA_MISSING_TEXT);
    ASSERT_TRUE(FileOperation::writeToGeneralDataFile("<lastLoadedSaveSlot>2</lastLoadedSaveSlot>"));
    EXPECT_EQ(FileOperation::readGeneralDataFile(), "<lastLoadedSaveSlot>2</lastLoadedSaveSlot>");
    FileOperation::deleteGeneralDataFile();
    EXPECT_FALSE(FileOperation::doesGeneralDataFileExist());
}

TEST_F(FileOperationTest, AFailedGeneralDataWriteKeepsTheLastGoodFile) {
    ASSERT_TRUE(FileOperation::writeToGeneralDataFile("one"));
    // create, write, sync, close, rename (the folder's sync follows a rename already made)
    for (int step = 0; step < 5; ++step) {
        // The number is the index of the step that fails: 0 is the create and 4 is the rename.
        // Until the rename has happened the old file keeps its name and content, so each of these
        // failures must still read back "one".
        FaultyFileSystem files(step);
        SaveFileSystem::install(&files);
        EXPECT_FALSE(FileOperation::writeToGeneralDataFile("two")) << files.steps.back();
        SaveFileSystem::install(nullptr);
        EXPECT_EQ(FileOperation::readGeneralDataFile(), "one") << files.steps.back();
    }
}

// ---- a save failed at each step ----

// Three write pieces for the main text, one for the region.
const std::string NEW_MAIN = wholeMain(std::string(2 * FileOperation::WRITE_CHUNK_BYTES + 100, 'n'));
// Both saves use the same two categories with different contents, so a slot that mixes the old
// main with the new region equals neither map.
const Categories NEW_SAVE = {{"main", NEW_MAIN}, {"3_4", "new region"}};
const Categories OLD_SAVE = {{"main", OLD_MAIN}, {"3_4", "old region"}};

// Runs one save with no fault and returns the names of the steps it took. The fault test takes its
// loop bound from this list, so it follows along if the save gains or loses a step. The new save
// stays in slot 0 afterwards.
std::vector<std::string> stepsOfOneSave() {
    FaultyFileSystem files;
    SaveFileSystem::install(&files);
    EXPECT_TRUE(FileOperation::saveCategoriesToSlot(0, NEW_SAVE));
    SaveFileSystem::install(nullptr);
    return files.steps;
}

// The order is what makes recovery possible. The region is on disk before main is begun, and main
// is renamed last, so while any rename is outstanding the whole new main is still there to tell a
// read to finish the job. The list has 16 steps, and the folder sync at index 11 is the commit.
TEST_F(FileOperationTest, ASaveGoesThroughEveryCheckedStep) {
    // The region ("3_4") first, the folder synced, then the three pieces of "main" and the
    // folder again (the commit); the region's rename, the folder, main's rename, the folder.
    EXPECT_EQ(stepsOfOneSave(),
              (std::vector<std::string>{"create", "write", "sync", "close", "syncFolder", "create", "write", "write",
                                        "write", "sync", "close", "syncFolder", "rename", "syncFolder", "rename",
                                        "syncFolder"}));
}

struct FaultCase {
    const char* name;
    bool oldSaveExists;
    bool crash;  // every step after the failed one fails too
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FaultCase's namespace.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class SaveFaultTest : public FileOperationTest, public ::testing::WithParamInterface<FaultCase> {};

// Runs the same save again and again, failing it one step later each time, and then reads the slot
// as a restarted game would. With 16 steps in a clean save, failAt runs from 0 to 16.
TEST_P(SaveFaultTest, AfterAFailureAtAnyStepTheSlotReadsAsTheOldPairOrTheNewPairAsTheSaveSaid) {
    const FaultCase& param = GetParam();
    // One step more than a clean save: the folder's sync after the left-over below is removed.
    const size_t stepCount = stepsOfOneSave().size() + 1;
    const Categories none;
    // Both operands are const lvalues of one type, so this binds to the chosen map without a copy.
    // `none` has to be a named variable that outlives the loop.
    const Categories& before = param.oldSaveExists ? OLD_SAVE : none;
    for (size_t failAt = 0; failAt < stepCount; ++failAt) {
        std::filesystem::remove_all(dir.data);
        std::filesystem::create_directories(dir.data);
        if (param.oldSaveExists) {
            // Made before the faulty file system is installed, so its steps are neither counted
            // nor failed.
            ASSERT_TRUE(FileOperation::saveCategoriesToSlot(0, OLD_SAVE));
        }
        // Left by an earlier save that was cut short: never to be taken for part of this one.
        SaveDirectory::write(dir.file("slot_0_9_9_new.xml"), "an interrupted save's region");

        FaultyFileSystem files(int(failAt), param.crash);
        SaveFileSystem::install(&files);
        eng::LogCapture quiet;
        const bool saved = FileOperation::saveCategoriesToSlot(0, NEW_SAVE);
        SaveFileSystem::install(nullptr);
        // A save may end before it reaches step failAt, so the index is checked before the name is
        // looked up.
        const std::string failedStep = files.steps.size() > failAt ? files.steps[failAt] : "none";
        SCOPED_TRACE("failed at step " + std::to_string(failAt) + " (" + failedStep + ")");
        // A save that says it failed took its new files with it.
        if (!saved && !param.crash) {
            EXPECT_FALSE(dir.has("slot_0_main_new.xml"));
            EXPECT_FALSE(dir.has("slot_0_3_4_new.xml"));
        }

        // "9_9" is asked for as well, so that the stale region, if it were taken up, would appear
        // as a third key and match neither pair.
        const Categories read = FileOperation::readSaveSlot(0, std::vector<std::string>{"main", "3_4", "9_9"});
        EXPECT_TRUE(read == before || read == NEW_SAVE) << "main " << read.count("main") << ", region "
                                                        << (read.count("3_4") ? read.at("3_4") : "none");
        // A save that says it failed left the old save; one that says it saved, the new one.
        if (!param.crash) {
            // After a crash the returned value is not compared, because the save may have been
            // unable to undo its work and the read may still roll it forward. Old or new as a
            // whole pair is all that is required then.
            EXPECT_EQ(read, saved ? NEW_SAVE : before);
        }
        EXPECT_EQ(FileOperation::doesSaveSlotExist(0), read.count("main") == 1);
        // The read above has settled the slot, so no "_new" file of any category may remain, the
        // stale "9_9" one included.
        for (const auto& entry : std::filesystem::directory_iterator(dir.data))
            EXPECT_EQ(entry.path().filename().string().find("_new"), std::string::npos) << entry.path();
    }
}

// The two flags in all four combinations. The names become part of the test names, so they may
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Steps, SaveFaultTest,
                         ::testing::Values(FaultCase{"OverAnOldSave", true, false},
                                           FaultCase{"FirstSave", false, false},
                                           FaultCase{"CrashOverAnOldSave", true, true},
                                           FaultCase{"CrashOnAFirstSave", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- categories and slots that are refused ----

TEST_F(FileOperationTest, HostileCategoriesAndBadSlotsTouchNoFile) {
    // Besides paths out of the folder, the list holds near misses of a valid name. "01_2" and
    // "+1_2" would parse as numbers and give one region a second file name, and "99999999999_1"
    // does not fit a 32-bit int. The explicit length 6 keeps the NUL and the "x" after it; without
    // it the string would be plain "main", which is valid.
    const std::vector<std::string> hostile = {
        "x/../../other", "../other", "/etc/passwd", "main/../../other", "1_2/../../sibling/slot_0_main",
        "../sibling/slot_0_main", "main.xml", "01_2", "+1_2", "1_2 ", " 1_2", "1_2_3", "1__2", "_1", "1_",
        "99999999999_1", std::string(5000, 'a'), std::string("main\0x", 6), "%s%s%s%n", "MAIN"};
    const auto before = dir.snapshot();
    for (const std::string& category : hostile) {
        SCOPED_TRACE(category.substr(0, 40));
        eng::LogCapture log;
        EXPECT_FALSE(FileOperation::saveCategoriesToSlot(0, {{category, "payload"}}));
        EXPECT_TRUE(FileOperation::readSaveSlot(0, std::vector<std::string>{category}).empty());
        EXPECT_EQ(FileOperation::getSaveSlotCategoryPath(0, category), "");
        EXPECT_TRUE(log.contains("Refused save category"));
        // A refused category also stops the categories written with it.
        EXPECT_FALSE(FileOperation::saveCategoriesToSlot(0, {{"main", "m"}, {category, "payload"}}));
    }
    // The valid slots are 0 to 2, so -1 and 3 are the nearest values outside. The last one is the
    // smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    for (int slot : {-1, 3, 100, -2147483647 - 1}) {
        eng::LogCapture log;
        EXPECT_FALSE(FileOperation::saveCategoriesToSlot(slot, {{"main", "m"}}));
        EXPECT_TRUE(FileOperation::readSaveSlot(slot, std::vector<std::string>{"main"}).empty());
        EXPECT_FALSE(FileOperation::doesSaveSlotExist(slot));
        FileOperation::deleteSaveSlot(slot);
        EXPECT_TRUE(log.contains("Refused save slot " + std::to_string(slot)));
    }
    // One comparison covers both loops: no refused save, read or deletion may have created,
    // changed or removed a file.
    EXPECT_EQ(dir.snapshot(), before);
}

TEST_F(FileOperationTest, WithoutAStorageDirectoryNothingIsWritten) {
    // Takes away the storage directory the game asks for, while the test's folder stays on disk
    // and can still be compared.
    PlatformServices::clear();
    const auto before = dir.snapshot();
    eng::LogCapture log;
    EXPECT_FALSE(FileOperation::saveCategoriesToSlot(0, {{"main", "m"}}));
    EXPECT_FALSE(FileOperation::writeToGeneralDataFile("g"));
    EXPECT_TRUE(log.contains("No storage directory"));
    EXPECT_EQ(dir.snapshot(), before);
}

}  // namespace
