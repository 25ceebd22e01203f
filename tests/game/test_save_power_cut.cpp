// A save cut by a power failure at every step, on a stand-in disk that keeps only what was
// synced (and, in further rounds, any part of what was not): over an old save and on a first
// save, the slot then reads as the old game or the new one, whole, every region included; and
// a read whose settling of the slot is itself cut finds the same afterwards.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"
#include "tests/game/PowerCutFileSystem.h"
#include "tests/game/SavedGameSupport.h"

namespace {

using gftest::PowerCutFileSystem;
using Tuple = std::map<std::string, std::string>;
const std::vector<std::string> CATEGORIES = {"main", "0_2", "1_1"};

// A game of the image alone: the player's name, the region the save is made in and its text.
void imageOfGame(const std::string& name, const std::string& regionKey, const std::string& regionText) {
    GameSaves::clearSaveData();
    GameSaves::updatePlayerSaveData("<player><name>" + name +
                                    "</name><unlockedRegions><r>0_2</r><r>1_1</r></unlockedRegions></player>");
    GameSaves::updateStorySaveData("<story><completed><e>1</e></completed></story>");
    GameSaves::updateRegionSaveData("3_3", regionKey, regionText);
}

class PowerCutTest : public gftest::SavedGameTest {
protected:
    void TearDown() override {
        SaveFileSystem::install(nullptr);
        SavedGameTest::TearDown();
    }

    // The slot's files as a restarted game reads them.
    static Tuple readSlot(PowerCutFileSystem& disk) {
        SaveFileSystem::install(&disk);
        eng::LogCapture quiet;
        const Tuple read = FileOperation::readSaveSlot(0, CATEGORIES);
        SaveFileSystem::install(nullptr);
        return read;
    }

    // The old save made whole on `disk` (nothing when `firstSave`); then the tuples before and after.
    void oldSave(PowerCutFileSystem& disk, bool firstSave) {
        SaveFileSystem::install(&disk);
        eng::LogCapture quiet;
        if (!firstSave) {
            imageOfGame("Old", "1_1", "old 1_1");
            ASSERT_EQ(GameSaves::writeToSaveSlot(0, "1_1"), GameSaves::SaveResult::SAVED);
            imageOfGame("Old", "0_2", "old 0_2");
            ASSERT_EQ(GameSaves::writeToSaveSlot(0, "0_2"), GameSaves::SaveResult::SAVED);
        }
        SaveFileSystem::install(nullptr);
    }

    void cutEveryStep(bool firstSave) {
        // The whole new save once, uncut, for its tuple and its number of steps.
        PowerCutFileSystem whole;
        oldSave(whole, firstSave);
        const Tuple before = readSlot(whole);
        const int callsBefore = whole.calls;
        SaveFileSystem::install(&whole);
        {
            eng::LogCapture quiet;
            imageOfGame("New", "0_2", "new 0_2");
            ASSERT_EQ(GameSaves::writeToSaveSlot(0, "0_2"), GameSaves::SaveResult::SAVED);
        }
        SaveFileSystem::install(nullptr);
        const int saveSteps = whole.calls - callsBefore;
        const Tuple after = readSlot(whole);
        ASSERT_NE(before, after);
        ASSERT_EQ(after.at("0_2"), "new 0_2");
        if (!firstSave) ASSERT_EQ(after.at("1_1"), "old 1_1");

        int restarts = 0, readsOfNew = 0;
        for (int cut = 0; cut <= saveSteps; ++cut) {
            PowerCutFileSystem disk;
            oldSave(disk, firstSave);
            disk.cutAt = disk.calls + cut;
            SaveFileSystem::install(&disk);
            {
                eng::LogCapture quiet;
                imageOfGame("New", "0_2", "new 0_2");
                GameSaves::writeToSaveSlot(0, "0_2");
            }
            SaveFileSystem::install(nullptr);
            ASSERT_LT(disk.unsyncedChanges(), 12u);

            // Only what was synced, then each part of the rest that the disk may also have kept.
            const unsigned subsets = 1u << disk.unsyncedChanges();
            for (unsigned kept = 0; kept < subsets; ++kept) {
                for (const bool keptData : {false, true}) {
                    SCOPED_TRACE("cut before call " + std::to_string(cut) + " of " + std::to_string(saveSteps) +
                                 ", unsynced entry changes kept " + std::to_string(kept) +
                                 (keptData ? ", unsynced data kept" : ", unsynced data lost"));
                    std::unique_ptr<PowerCutFileSystem> restarted = disk.restarted(kept, keptData);
                    const Tuple read = readSlot(*restarted);
                    ++restarts;
                    readsOfNew += read == after ? 1 : 0;
                    ASSERT_TRUE(read == before || read == after)
                        << "main " << (read.count("main") ? read.at("main").substr(0, 60) : "none") << ", 0_2 "
                        << (read.count("0_2") ? read.at("0_2") : "none");
                    // The game loads that slot, or finds no game in it on a first save.
                    SaveFileSystem::install(restarted.get());
                    {
                        eng::LogCapture quiet;
                        EXPECT_EQ(GameSaves::loadFromSaveSlot(0), read.count("main") == 1);
                        EXPECT_EQ(GameSaves::doesSaveSlotExist(0), read.count("main") == 1);
                    }
                    SaveFileSystem::install(nullptr);
                    if (kept != 0 && kept + 1 != subsets) continue;

                    // The read's own settling of the slot cut at each of its steps: afterwards
                    // the slot reads the same.
                    for (int settleCut = 0;; ++settleCut) {
                        std::unique_ptr<PowerCutFileSystem> again = disk.restarted(kept, keptData);
                        again->cutAt = settleCut;
                        readSlot(*again);
                        const bool finished = again->calls <= settleCut;
                        for (const bool keptAgain : {false, true}) {
                            std::unique_ptr<PowerCutFileSystem> later =
                                again->restarted(keptAgain ? ~0u : 0u, keptAgain);
                            ASSERT_EQ(readSlot(*later), read) << "settling cut before call " << settleCut;
                        }
                        if (finished) break;
                    }
                }
            }
        }
        // Cut early the old game stands, cut late the new one: both were seen.
        EXPECT_GT(readsOfNew, 0);
        EXPECT_LT(readsOfNew, restarts);
    }
};

TEST_F(PowerCutTest, ASaveCutAtAnyStepOverAnOldSaveLeavesTheOldGameOrTheNewOneWhole) { cutEveryStep(false); }

TEST_F(PowerCutTest, AFirstSaveCutAtAnyStepLeavesNoGameOrTheNewOneWhole) { cutEveryStep(true); }

TEST_F(PowerCutTest, AFinishedSaveIsOnTheDiskEvenIfThePowerGoesRightAfter) {
    PowerCutFileSystem disk;
    oldSave(disk, false);
    SaveFileSystem::install(&disk);
    {
        // The slot's files alone, then the whole save with the general data file.
        eng::LogCapture quiet;
        imageOfGame("Newer", "0_2", "newer 0_2");
        ASSERT_TRUE(FileOperation::saveCategoriesToSlot(0, {{"main", GameSaves::mainSaveData}, {"0_2", "newer 0_2"}}));
        EXPECT_EQ(disk.unsyncedChanges(), 0u);
        imageOfGame("New", "0_2", "new 0_2");
        ASSERT_EQ(GameSaves::writeToSaveSlot(0, "0_2"), GameSaves::SaveResult::SAVED);
    }
    SaveFileSystem::install(nullptr);
    EXPECT_EQ(disk.unsyncedChanges(), 0u);
    std::unique_ptr<PowerCutFileSystem> restarted = disk.restarted(0, false);
    EXPECT_EQ(readSlot(*restarted).at("0_2"), "new 0_2");
    SaveFileSystem::install(restarted.get());
    eng::LogCapture quiet;
    EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), 0);
}

}  // namespace
