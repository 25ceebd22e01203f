// The save-slot files: names, round trips, recovery of an interrupted save, a save failed at
// each of its steps, and categories and slots that must touch no file.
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

namespace {

using gftest::SaveDirectory;
using Categories = std::map<std::string, std::string>;

// The standard file system with one step made to fail: the n-th fallible call of a save (open
// for writing, each write, flush, sync, close, rename), counted from 0. With `crash` every call
// from that one on fails too, as if the device had died there.
class FaultyFileSystem : public SaveFileSystem {
public:
    explicit FaultyFileSystem(int failAt = -1, bool crash = false) : _failAt(failAt), _crash(crash) {}

    File* openForWrite(const std::string& path) override {
        return step("open") ? nullptr : real().openForWrite(path);
    }
    File* openForRead(const std::string& path) override {
        if (_dead || unreadable.count(path)) return nullptr;
        if (unreadableOnce.erase(path)) return nullptr;
        return real().openForRead(path);
    }
    bool write(File* file, std::string_view chunk) override {
        if (step("write")) {
            // A torn write: half of the piece reaches the file.
            real().write(file, chunk.substr(0, chunk.size() / 2));
            return false;
        }
        return real().write(file, chunk);
    }
    bool flush(File* file) override { return !step("flush") && real().flush(file); }
    bool sync(File* file) override { return !step("sync") && real().sync(file); }
    bool close(File* file) override {
        const bool failed = step("close");
        return real().close(file) && !failed;
    }
    bool readAll(File* file, std::string& out) override { return !_dead && real().readAll(file, out); }
    bool rename(const std::string& from, const std::string& to) override {
        return !step("rename") && real().rename(from, to);
    }
    bool remove(const std::string& path) override { return !_dead && real().remove(path); }
    bool exists(const std::string& path) override { return real().exists(path); }

    std::vector<std::string> steps;  // the fallible calls seen, in order
    std::set<std::string> unreadable;
    std::set<std::string> unreadableOnce;  // fails the first open only

private:
    static SaveFileSystem& real() { return SaveFileSystem::standard(); }
    // True when this call fails.
    bool step(const char* name) {
        steps.push_back(name);
        const int index = int(steps.size()) - 1;
        const bool fails = index == _failAt || (_crash && _failAt >= 0 && index > _failAt);
        if (fails && _crash) _dead = true;
        return fails;
    }
    int _failAt;
    bool _crash;
    bool _dead = false;
};

class FileOperationTest : public gftest::EngineTest {
protected:
    void TearDown() override {
        SaveFileSystem::install(nullptr);
        gftest::EngineTest::TearDown();
    }
    SaveDirectory dir;
};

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
    EXPECT_FALSE(dir.has("slot_1_main_new.xml"));
    EXPECT_FALSE(dir.has("slot_1_0_2_new.xml"));
}

TEST_F(FileOperationTest, AMissingCategoryIsLeftOutAndAnEmptyNameIsNeitherWrittenNorRead) {
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(0, {{"", "nameless"}, {"main", "m"}}));
    EXPECT_FALSE(dir.has("slot_0_.xml"));
    eng::LogCapture log;
    EXPECT_EQ(FileOperation::readSaveSlot(0, std::vector<std::string>{"", "main", "4_4"}), (Categories{{"main", "m"}}));
    EXPECT_TRUE(log.contains("Error: could not find a file for category 4_4"));
    EXPECT_EQ(FileOperation::readSaveSlot(0, "4_4"), "");
}

TEST_F(FileOperationTest, ANewFileLeftWithoutItsOldFileIsRecoveredUnderTheOldName) {
    SaveDirectory::write(dir.file("slot_0_main_new.xml"), "the new text");
    eng::LogCapture log;
    EXPECT_EQ(FileOperation::readSaveSlot(0, "main"), "the new text");
    EXPECT_TRUE(log.contains("New save file was not renamed"));
    EXPECT_EQ(SaveDirectory::read(dir.file("slot_0_main.xml")), "the new text");
    EXPECT_FALSE(dir.has("slot_0_main_new.xml"));
    EXPECT_TRUE(FileOperation::doesSaveSlotExist(0));
}

TEST_F(FileOperationTest, AnUnreadableOldFileGivesWayToItsNewFileOrToTheErrorText) {
    const std::string oldPath = dir.file("slot_0_main.xml").string();
    const std::string newPath = dir.file("slot_0_main_new.xml").string();
    SaveDirectory::write(oldPath, "old");
    FaultyFileSystem files;
    SaveFileSystem::install(&files);
    {
        files.unreadable = {oldPath};
        eng::LogCapture log;
        EXPECT_EQ(FileOperation::readSaveSlot(0, "main"), FileOperation::READ_ERROR_TEXT);
        EXPECT_TRUE(log.contains("cannot open file " + oldPath));
    }
    SaveDirectory::write(newPath, "new");
    {
        files.unreadable = {oldPath, newPath};
        eng::LogCapture log;
        EXPECT_EQ(FileOperation::readSaveSlot(0, "main"), FileOperation::READ_ERROR_TEXT);
        EXPECT_TRUE(log.contains("CRITICAL ERROR: Both old and new save file corrupted for main"));
    }
    {
        files.unreadable.clear();
        files.unreadableOnce = {oldPath};
        EXPECT_EQ(FileOperation::readSaveSlot(0, "main"), "new");
        EXPECT_EQ(SaveDirectory::read(oldPath), "new");
        EXPECT_FALSE(dir.has("slot_0_main_new.xml"));
    }
}

TEST_F(FileOperationTest, ALongTextIsReadWhole) {
    const std::string text(1'200'000, 'x');
    ASSERT_TRUE(FileOperation::saveCategoriesToSlot(2, {{"7_7", text}}));
    EXPECT_EQ(FileOperation::readSaveSlot(2, "7_7"), text);
}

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
    for (int step = 0; step < 5; ++step) {
        FaultyFileSystem files(step);
        SaveFileSystem::install(&files);
        EXPECT_FALSE(FileOperation::writeToGeneralDataFile("two")) << files.steps.back();
        SaveFileSystem::install(nullptr);
        EXPECT_EQ(FileOperation::readGeneralDataFile(), "one") << files.steps.back();
    }
}

// ---- a save failed at each step ----

// Three write pieces for the main text, one for the region.
const std::string NEW_MAIN = std::string(2 * FileOperation::WRITE_CHUNK_BYTES + 100, 'n');
const Categories NEW_SAVE = {{"main", NEW_MAIN}, {"3_4", "new region"}};
const Categories OLD_SAVE = {{"main", "old main"}, {"3_4", "old region"}};

std::vector<std::string> stepsOfOneSave(SaveDirectory& dir) {
    FaultyFileSystem files;
    SaveFileSystem::install(&files);
    EXPECT_TRUE(FileOperation::saveCategoriesToSlot(0, NEW_SAVE));
    SaveFileSystem::install(nullptr);
    return files.steps;
}

TEST_F(FileOperationTest, ASaveGoesThroughEveryCheckedStep) {
    const std::vector<std::string> steps = stepsOfOneSave(dir);
    // The region ("3_4") comes first in the category map, then the three pieces of "main".
    EXPECT_EQ(steps, (std::vector<std::string>{"open", "write", "flush", "sync", "close", "open", "write", "write",
                                                "write", "flush", "sync", "close", "rename", "rename"}));
}

struct FaultCase {
    const char* name;
    bool oldSaveExists;
    bool crash;  // every step after the failed one fails too
};

void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.name; }

class SaveFaultTest : public FileOperationTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SaveFaultTest, AfterAFailureAtAnyStepEachCategoryReadsAsItsOldOrItsNewTextWhole) {
    const FaultCase& param = GetParam();
    const size_t stepCount = stepsOfOneSave(dir).size();
    for (size_t failAt = 0; failAt < stepCount; ++failAt) {
        std::filesystem::remove_all(dir.data);
        std::filesystem::create_directories(dir.data);
        if (param.oldSaveExists) {
            ASSERT_TRUE(FileOperation::saveCategoriesToSlot(0, OLD_SAVE));
        }

        FaultyFileSystem files(int(failAt), param.crash);
        SaveFileSystem::install(&files);
        const bool saved = FileOperation::saveCategoriesToSlot(0, NEW_SAVE);
        SaveFileSystem::install(nullptr);
        const std::string failedStep = files.steps.size() > failAt ? files.steps[failAt] : "none";
        SCOPED_TRACE("failed at step " + std::to_string(failAt) + " (" + failedStep + ")");
        EXPECT_FALSE(saved);

        const Categories read = FileOperation::readSaveSlot(0, std::vector<std::string>{"main", "3_4"});
        for (const auto& [category, newText] : NEW_SAVE) {
            const auto found = read.find(category);
            if (found == read.end()) {
                EXPECT_FALSE(param.oldSaveExists) << category << " lost";
                continue;
            }
            const std::string oldText = param.oldSaveExists ? OLD_SAVE.at(category) : "";
            EXPECT_TRUE(found->second == newText || (param.oldSaveExists && found->second == oldText))
                << category << " reads " << found->second.size() << " bytes";
        }
        // Before the renames nothing new may show: the old save is still the save.
        if (failedStep != "rename" && param.oldSaveExists) {
            EXPECT_EQ(read, OLD_SAVE);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, SaveFaultTest,
                         ::testing::Values(FaultCase{"OverAnOldSave", true, false},
                                           FaultCase{"FirstSave", false, false},
                                           FaultCase{"CrashOverAnOldSave", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- categories and slots that are refused ----

TEST_F(FileOperationTest, HostileCategoriesAndBadSlotsTouchNoFile) {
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
    for (int slot : {-1, 3, 100, -2147483647 - 1}) {
        eng::LogCapture log;
        EXPECT_FALSE(FileOperation::saveCategoriesToSlot(slot, {{"main", "m"}}));
        EXPECT_TRUE(FileOperation::readSaveSlot(slot, std::vector<std::string>{"main"}).empty());
        EXPECT_FALSE(FileOperation::doesSaveSlotExist(slot));
        FileOperation::deleteSaveSlot(slot);
        EXPECT_TRUE(log.contains("Refused save slot " + std::to_string(slot)));
    }
    EXPECT_EQ(dir.snapshot(), before);
}

TEST_F(FileOperationTest, WithoutAStorageDirectoryNothingIsWritten) {
    PlatformServices::clear();
    const auto before = dir.snapshot();
    eng::LogCapture log;
    EXPECT_FALSE(FileOperation::saveCategoriesToSlot(0, {{"main", "m"}}));
    EXPECT_FALSE(FileOperation::writeToGeneralDataFile("g"));
    EXPECT_TRUE(log.contains("No storage directory"));
    EXPECT_EQ(dir.snapshot(), before);
}

}  // namespace
