// Slots a load must refuse rather than start a blank game from, and what must then stay on the
// disk; links at the names a save writes; the bound on region texts and listed regions; and a
// save whose general data file failed saying so.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <functional>

#include "engine/base/Log.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"
#include "tests/game/SaveFileSystems.h"
#include "tests/game/SavedGameSupport.h"

namespace {

namespace fs = std::filesystem;
using gftest::REGION_KEY;
using gftest::REGION_TEXT;
using gftest::SaveDirectory;

class SaveDamageTest : public gftest::SavedGameTest {
protected:
    // Every file outside the data folder, as it is now.
    std::map<std::string, std::string> outside() const {
        std::map<std::string, std::string> files = saves->snapshot();
        // The snapshot's keys are paths relative to the root, and rfind with position 0 tests for
        // a prefix. erase returns the next iterator, so the loop steps forward only when it keeps
        // an entry.
        for (auto at = files.begin(); at != files.end();) at = at->first.rfind("data", 0) == 0 ? files.erase(at) : ++at;
        return files;
    }
};

// ---- damaged main files ----

struct DamagedSlot {
    const char* name;
    // Damages slot 0 in the data folder; `real` is the game saved there, `fresh` another whole
    // save of it.
    std::function<void(const fs::path& data, gftest::FaultyFileSystem&, const std::string& real,
                       const std::string& fresh)>
        damage;
    // True where a whole slot_0_main_new.xml stands beside the damaged main file: the load must
    // then succeed from it. False where the load must be refused.
    bool takesTheNewSave;
};

void linkNowhere(const fs::path& link) {
    fs::remove(link);
    fs::create_symlink(link.parent_path() / "gone.xml", link);
}

// Each row damages the slot in one way, either by changing the files or by listing a path in
// `unreadable`, which leaves the file's bytes alone. The lambdas copy the two name pointers; these
// point to string literals, so they stay valid after this function returns.
std::vector<DamagedSlot> damagedSlots() {
    using Fault = gftest::FaultyFileSystem;
    using S = const std::string&;
    const char* main = "slot_0_main.xml";
    const char* newMain = "slot_0_main_new.xml";
    return {
        {"a main file that cannot be read (an I/O error)",
         [=](const fs::path& d, Fault& f, S, S) { f.unreadable = {(d / main).string()}; }, false},
        {"an empty main file", [=](const fs::path& d, Fault&, S, S) { SaveDirectory::write(d / main, ""); }, false},
        {"a junk main file",
         [=](const fs::path& d, Fault&, S, S) { SaveDirectory::write(d / main, std::string("\x7f\0<<junk>>&&", 13)); },
         false},
        {"half a main file",
         [=](const fs::path& d, Fault&, S real, S) { SaveDirectory::write(d / main, real.substr(0, real.size() / 2)); },
         false},
        {"a main text without a player block",
         [=](const fs::path& d, Fault&, S, S) {
             // The blocks here are well formed, so the missing player block is the reason to
             // refuse the text.
             SaveDirectory::write(d / main, "<?xml version='1.0' ?><inventory><gold>9</gold></inventory>"
                                            "<shopInventories></shopInventories>");
         },
         false},
        {"a main file that is a link pointing nowhere", [=](const fs::path& d, Fault&, S, S) { linkNowhere(d / main); },
         false},
        {"a listed region that cannot be read",
         [=](const fs::path& d, Fault& f, S, S) { f.unreadable = {(d / "slot_0_0_2.xml").string()}; }, false},
        {"an empty old main beside a whole new one",
         [=](const fs::path& d, Fault&, S, S fresh) {
             SaveDirectory::write(d / main, "");
             SaveDirectory::write(d / newMain, fresh);
         },
         true},
        {"a junk old main beside a whole new one",
         [=](const fs::path& d, Fault&, S, S fresh) {
             SaveDirectory::write(d / main, "junk");
             SaveDirectory::write(d / newMain, fresh);
         },
         true},
        {"a dangling link for the old main beside a whole new one",
         [=](const fs::path& d, Fault&, S, S fresh) {
             linkNowhere(d / main);
             SaveDirectory::write(d / newMain, fresh);
         },
         true},
    };
}

// Only the files of slot 0.
std::map<std::string, std::string> slotZero(std::map<std::string, std::string> files) {
    // Keeps the matching entries and erases the rest. The next save changes slot 1 and the general
    // data file, so a comparison of the whole folder would fail even with slot 0 untouched.
    for (auto at = files.begin(); at != files.end();) at = at->first.rfind("data/slot_0_", 0) == 0 ? ++at : files.erase(at);
    return files;
}

TEST_F(SaveDamageTest, ADamagedSlotIsNotLoadedAndItsFilesOutliveTheNextSave) {
    for (const DamagedSlot& row : damagedSlots()) {
        SCOPED_TRACE(row.name);
        fs::remove_all(saves->data);
        fs::create_directories(saves->data);
        eng::LogCapture log;
        // The real game in slot 0, another whole save of it (more gold) to stand as a new file,
        // and the running game, loaded from slot 1.
        newGame();
        // The order of the three saves matters. Slot 0 holds 40 gold, slot 2 holds 540 and lends
        // its main file as the new save, and slot 1 holds 541. Slot 1 comes last so that it is the
        // running game's slot, and 540 gold in memory can then only have come from the new file.
        ASSERT_TRUE(saveGame(0, REGION_TEXT));
        const std::string realMain = file("slot_0_main.xml");
        player->getInventory()->increaseGold(500);
        ASSERT_TRUE(saveGame(2, REGION_TEXT));
        const std::string newMain = file("slot_2_main.xml");
        player->getInventory()->increaseGold(1);
        ASSERT_TRUE(saveGame(1, REGION_TEXT));

        gftest::FaultyFileSystem files;
        row.damage(saves->data, files, realMain, newMain);
        SaveFileSystem::install(&files);
        // Taken after the damage and before the load, so it records the damaged state that a
        // refused load and the save after it must leave alone.
        const auto filesBefore = slotZero(saves->snapshot());
        const std::string imageBefore = GameSaves::mainSaveData;

        // Drops what the three saves logged, so the refusal looked for below comes from this load.
        log.clear();
        const bool loaded = GameSaves::loadFromSaveSlot(0);
        EXPECT_EQ(loaded, row.takesTheNewSave);
        // The running game saves again, into its own slot (or, once the new save is taken, into 0).
        const GameSaves::SaveResult next = GameSaves::writeToSaveSlot(GameSaves::slotLoaded, REGION_KEY);
        // `files` lives for one pass of the loop, so it is uninstalled before any branch leaves
        // the pass.
        SaveFileSystem::install(nullptr);
        if (row.takesTheNewSave) {
            EXPECT_EQ(GameSaves::slotLoaded, 0);
            EXPECT_NE(GameSaves::getInventorySaveData().find("<gold>540</gold>"), std::string::npos);
            EXPECT_EQ(next, GameSaves::SaveResult::SAVED);
            // The save after the load writes an unchanged game, so the main file equals the new
            // save byte for byte, and the _new name is gone once it has taken the main file's
            // place.
            EXPECT_EQ(file("slot_0_main.xml"), newMain);
            EXPECT_FALSE(saves->has("slot_0_main_new.xml"));
            continue;
        }
        EXPECT_TRUE(log.contains("nothing is loaded")) << log.gameLog();
        EXPECT_EQ(GameSaves::slotLoaded, 1);
        EXPECT_EQ(GameSaves::mainSaveData, imageBefore);
        EXPECT_EQ(next, GameSaves::SaveResult::SAVED);
        // Slot 0 as it was: every file, byte for byte (slot 1 and the general data file moved on).
        EXPECT_EQ(slotZero(saves->snapshot()), filesBefore);
    }
}

TEST_F(SaveDamageTest, ASlotWithNoGameDoesNotLoad) {
    // Puts something recognisable in the image, so that a refused load which cleared or replaced
    // it would show.
    GameSaves::updateStorySaveData("<story>running</story>");
    const std::string before = GameSaves::mainSaveData;
    eng::LogCapture log;
    EXPECT_FALSE(GameSaves::loadFromSaveSlot(2));
    EXPECT_TRUE(log.contains("Save slot 2 holds no game: nothing is loaded"));
    EXPECT_EQ(GameSaves::mainSaveData, before);
    EXPECT_EQ(GameSaves::slotLoaded, GameSaves::NO_SLOT);
    EXPECT_FALSE(saves->has("generalData.xml"));
}

// ---- links at the names a save writes ----

TEST_F(SaveDamageTest, ALinkAtAnyNameASaveWritesIsReplacedAndNothingOutsideTheFolderChanges) {
    // A save writes each file under its _new name and then puts it in place of the final one, so a
    // link can stand in the way at either step, for the main, the region and the general data
    // file.
    const char* const names[] = {"slot_0_main_new.xml", "slot_0_0_2_new.xml", "generalData_new.xml",
                                 "slot_0_main.xml",     "slot_0_0_2.xml",     "generalData.xml"};
    for (const char* name : names) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(name) + (dangling ? " -> a missing file outside" : " -> a file outside"));
            fs::remove_all(saves->data);
            fs::create_directories(saves->data);
            // Writing through the dangling link would create made-outside.xml; writing through the
            // other would change other.xml. Both lie outside the data folder.
            const fs::path target = saves->root / (dangling ? "made-outside.xml" : "other.xml");
            fs::create_symlink(target, saves->file(name));
            const auto outsideBefore = outside();

            eng::LogCapture quiet;
            newGame();
            ASSERT_TRUE(saveGame(0, REGION_TEXT));
            EXPECT_EQ(outside(), outsideBefore);
            EXPECT_FALSE(fs::exists(saves->root / "made-outside.xml"));
            // is_symlink looks at the name itself and does not follow it, so this shows that a
            // real file took the link's place.
            EXPECT_FALSE(fs::is_symlink(saves->file(name)));
            ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
            EXPECT_EQ(GameSaves::getRegionSaveData(REGION_KEY), REGION_TEXT);
            EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), 0);
        }
    }
}

TEST_F(SaveDamageTest, AFolderInTheWayOfANewFileFailsTheSaveAndKeepsTheOldOne) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    const std::string oldMain = file("slot_0_main.xml");
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear the
    // name for the new file.
    fs::create_directories(saves->file("slot_0_main_new.xml") / "inside");
    player->getInventory()->increaseGold(3);
    eng::LogCapture log;
    // The region text differs from the saved one, so finding REGION_TEXT on the disk afterwards
    // shows that the failed save did not replace the region file either.
    EXPECT_FALSE(saveGame(0, "2:[other]\n"));
    EXPECT_EQ(file("slot_0_main.xml"), oldMain);
    EXPECT_EQ(file("slot_0_0_2.xml"), REGION_TEXT);
}

// ---- the outcome said ----

// Writes fail for the general data file alone.
class NoGeneralData : public gftest::ForwardingFileSystem {
public:
    // Returning null stands for a file that could not be created. The match is on part of the
    // path, so it covers generalData_new.xml as well as generalData.xml; other files are created
    // for real.
    File* createNew(const std::string& path) override {
        return path.find("generalData") != std::string::npos ? nullptr : real().createNew(path);
    }
};

TEST_F(SaveDamageTest, ASaveWhoseGeneralDataFileFailedSaysTheSlotWasSavedAndTheRest) {
    newGame();
    NoGeneralData disk;
    SaveFileSystem::install(&disk);
    eng::LogCapture log;
    GameSaves::updateRegionSaveData("25_10", REGION_KEY, REGION_TEXT);
    player->updateSaveData();
    // The slot's own files are written and only the note of which slot was last used is lost, so
    // the result is neither a plain success nor a failure, and slotLoaded still moves to 1.
    EXPECT_EQ(GameSaves::writeToSaveSlot(1, REGION_KEY), GameSaves::SaveResult::SAVED_SLOT_NOT_REMEMBERED);
    EXPECT_TRUE(log.contains("The game was saved into slot 1, but the general data file does not name it"));
    EXPECT_FALSE(log.contains("the slot keeps its last save"));
    SaveFileSystem::install(nullptr);
    EXPECT_EQ(GameSaves::slotLoaded, 1);
    EXPECT_TRUE(GameSaves::loadFromSaveSlot(1));
}

// ---- bounds ----

// Processor time of this process: the bounds below catch work that grows out of proportion,
// and wall time would also count the other programs of a busy machine.
std::chrono::milliseconds processorTime() {
    // Multiplies before dividing, since integer division first would drop everything below a
    // second: with 1000000 ticks a second, 250000 ticks give 250 ms, not 0.
    return std::chrono::milliseconds(std::clock() * 1000 / CLOCKS_PER_SEC);
}

// ru_maxrss is the highest resident size so far, in kilobytes on Linux. It does not go down, so a
// difference of two readings shows only growth beyond the earlier peak.
long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(SaveDamageTest, AHugeRegionFileCostsLittleTimeAndMemoryAndTheRegionIsMadeAnew) {
    newGame();
    ASSERT_TRUE(saveGame(0, REGION_TEXT));
    {
        std::ofstream huge(saves->file("slot_0_0_2.xml"), std::ios::binary);
        // Writes 100 MiB from a single 1 MiB block. Building the whole text in memory would raise
        // the peak before it is measured and hide what the load itself uses. The inner scope
        // closes the file before the load.
        const std::string block(1 << 20, '[');
        for (int i = 0; i < 100; ++i) huge << block;
    }
    // Empties the image, so that the region text checked below cannot be left over from the save.
    GameSaves::clearSaveData();
    const long peakBefore = peakResidentKilobytes();
    const auto start = processorTime();
    eng::LogCapture log;
    ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
    const auto took = processorTime() - start;
    EXPECT_LT(took, std::chrono::milliseconds(500));
    // The limit is 64 MiB, less than the file's 100 MiB, so reading the file whole would exceed
    // it.
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 64 * 1024);
    EXPECT_TRUE(log.contains("more than any save holds: it is not read"));
    // An oversized region is dropped and the load still succeeds, unlike a listed region that
    // cannot be read, which refuses the whole slot.
    EXPECT_EQ(GameSaves::getRegionSaveData(REGION_KEY), "");
    EXPECT_EQ(player->getName(), "Ada <&> \"Quill\" 'Moss' %s%n");
}

TEST_F(SaveDamageTest, APlayerListingMoreRegionsThanTheWorldHoldsIsReadUpToThatCount) {
    std::string block = "<player><unlockedRegions>";
    // 200 rows of 100 columns give 20000 different keys, more than the 129 * 129 = 16641 that are
    // accepted, so the last 3359 are left out.
    for (int row = -100; row < 100; ++row)
        for (int col = 0; col < 100; ++col) block += "<r>" + std::to_string(row) + "_" + std::to_string(col) + "</r>";
    block += "</unlockedRegions></player>";
    eng::LogCapture log;
    const auto start = processorTime();
    const std::vector<std::string> keys = GameSaves::getRegionCoordinatesToLoad(block);
    EXPECT_LT(processorTime() - start, std::chrono::seconds(1));
    EXPECT_EQ(keys.size(), size_t(129 * 129));
    // Keys keep the order of the text, so the cut falls at the end and the first one listed stays
    // first.
    EXPECT_EQ(keys.front(), "-100_0");
    EXPECT_TRUE(log.contains("more regions than the world can hold: the first 16641 are read"));
}

}  // namespace
