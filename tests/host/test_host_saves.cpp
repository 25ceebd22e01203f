// Scripted saves: the script's save and load commands, a run that saves, quits, starts again and
// loads, a damaged slot that is neither loaded nor written over, the exit status of a failed
// line, the map's game saved and loaded, a relative data folder; and games killed in the middle
// of saving a game that differs from the stored one, after which the slot holds the old game or
// the new one, every file of it: the real host, and a saver of the game's own save code killed
// hundreds of times.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/bridge/PlatformServices.h"
#include "game/save/FileOperation.h"
#include "game/save/GameSaves.h"
#include "host/HostLoop.h"
#include "host/HostOptions.h"
#include "host/InputScript.h"
#include "launch/NativeEntries.h"
#include "support/GameTest.h"
#include "tests/game/SaveDirectory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using gftest::SaveDirectory;

constexpr const char* GAME_SAVED = "******* GAME SAVED *******";

TEST(HostSaveScript, SaveAndLoadTakeASlotNumber) {
    eng::LogCapture quiet;
    const ParsedScript script = parseInputScript("save 2\nload 0\nsave\nload one\nsave -4\n");
    ASSERT_EQ(script.commands.size(), 3u);
    EXPECT_EQ(script.commands[0].kind, ScriptCommand::Kind::Save);
    EXPECT_EQ(script.commands[0].slot, 2);
    EXPECT_EQ(script.commands[1].kind, ScriptCommand::Kind::Load);
    EXPECT_EQ(script.commands[2].slot, -4);  // refused by the save image, with its log line
    EXPECT_EQ(script.errors.size(), 2u);
    const std::vector<ScriptStep> steps = expandScript(script.commands);
    ASSERT_EQ(steps.size(), 3u);  // no frames
    EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Load);
    EXPECT_EQ(steps[1].slot, 0);
}

class HostSaves : public gftest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        base = fs::temp_directory_path() / ("gf_host_saves_" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base);
        dataDir = base / "data";
    }
    void TearDown() override {
        PlatformServices::clear();
        fs::remove_all(base);
        GameTest::TearDown();
    }
    fs::path writeScript(const std::string& name, const std::string& text) const {
        const fs::path path = base / name;
        std::ofstream(path) << text;
        return path;
    }
    // One run of the host in this process.
    int runInProcess(const fs::path& script) const {
        HostOptions options;
        options.scriptPath = script.string();
        options.dataDir = dataDir.string();
        options.assetsDir = gftest::sourcePath("");
        const int code = runHost(options);
        NativeEntries::shutdownForTests();
        return code;
    }
    std::string slotFile(const std::string& name) const { return SaveDirectory::read(dataDir / name); }
    // One run of the host in this process with the game's map (--map).
    int runMapInProcess(const fs::path& script) const {
        HostOptions options;
        options.scriptPath = script.string();
        options.dataDir = dataDir.string();
        options.assetsDir = gftest::sourcePath("");
        options.map = true;
        const int code = runHost(options);
        NativeEntries::shutdownForTests();
        return code;
    }

    fs::path base, dataDir;
};

TEST_F(HostSaves, ARunSavesQuitsAndTheNextRunLoadsTheSameGame) {
    eng::LogCapture log;
    ASSERT_EQ(runInProcess(writeScript("save.txt", "save 2\nquit\n")), 0);
    ASSERT_TRUE(log.contains(GAME_SAVED));
    const std::string main = slotFile("slot_2_main.xml");
    const std::string region = slotFile("slot_2_0_2.xml");
    EXPECT_NE(main.find("<name>Scripted</name>"), std::string::npos);
    EXPECT_NE(region.find(":["), std::string::npos);

    log.clear();
    ASSERT_EQ(runInProcess(writeScript("load.txt", "load 2\nsave 2\n")), 0);
    EXPECT_TRUE(log.contains("Script: loaded slot 2: Scripted, level 1, region 0_2"));
    EXPECT_TRUE(log.contains(GAME_SAVED));
    EXPECT_EQ(slotFile("slot_2_main.xml"), main);
    EXPECT_EQ(slotFile("slot_2_0_2.xml"), region);
    EXPECT_EQ(slotFile("generalData.xml"), "<?xml version='1.0' ?><lastLoadedSaveSlot>2</lastLoadedSaveSlot>");
}

TEST_F(HostSaves, ADamagedSlotIsNeitherLoadedNorWrittenOverAndTheRunSaysSo) {
    fs::create_directories(dataDir);
    const std::string junk = "<?xml version='1.0' ?><player><name>Half a game";
    SaveDirectory::write(dataDir / "slot_0_main.xml", junk);
    SaveDirectory::write(dataDir / "slot_0_0_2.xml", "the region of the real game");
    eng::LogCapture log;
    testing::internal::CaptureStdout();
    const int code = runInProcess(writeScript("load.txt", "load 0\nsave 0\n"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(log.contains("Script: slot 0 was not loaded; the running game goes on"));
    EXPECT_TRUE(log.contains("slot 0 holds a save; nothing is written over it"));
    EXPECT_FALSE(log.contains("Script: loaded slot 0"));
    EXPECT_FALSE(log.contains(GAME_SAVED));
    EXPECT_EQ(slotFile("slot_0_main.xml"), junk);
    EXPECT_EQ(slotFile("slot_0_0_2.xml"), "the region of the real game");
}

TEST_F(HostSaves, AFailedSaveLineGivesAFailingExitStatus) {
    // A folder where the new main file goes: the save cannot be made.
    fs::create_directories(dataDir / "slot_1_main_new.xml" / "in-the-way");
    eng::LogCapture log;
    EXPECT_EQ(runInProcess(writeScript("save.txt", "save 1\n")), 1);
    EXPECT_TRUE(log.contains("Script: the game was not saved into slot 1"));
    EXPECT_TRUE(log.contains("Host: 1 save or load line(s) of the script failed"));
    EXPECT_FALSE(fs::exists(dataDir / "slot_1_main.xml"));
    log.clear();
    EXPECT_EQ(runInProcess(writeScript("good.txt", "save 2\nload 2\n")), 0);
}

TEST_F(HostSaves, SaveAndLoadActOnTheMapsGame) {
    eng::LogCapture log;
    ASSERT_EQ(runMapInProcess(writeScript("save.txt", "wait 60\nsave 2\nquit\n")), 0);
    EXPECT_FALSE(log.contains("Script: no game is running"));
    EXPECT_NE(slotFile("slot_2_main.xml").find("<name>Wanderer</name>"), std::string::npos);

    log.clear();
    ASSERT_EQ(runMapInProcess(writeScript("load.txt", "wait 60\nload 2\nwait 120\nquit\n")), 0);
    EXPECT_TRUE(log.contains("Host: the map of the game loaded from slot 2 is shown"));
    EXPECT_EQ(slotFile("generalData.xml"), "<?xml version='1.0' ?><lastLoadedSaveSlot>2</lastLoadedSaveSlot>");
    EXPECT_NE(slotFile("slot_2_main.xml").find("<name>Wanderer</name>"), std::string::npos);
}

TEST_F(HostSaves, ARelativeDataFolderHoldsTheSaves) {
    const fs::path workingFolder = fs::current_path();
    fs::current_path(base);
    HostOptions options;
    std::string error;
    ASSERT_TRUE(parseHostOptions({"--data-dir", "saves/here"}, currentHostEnvironment(), options, error)) << error;
    EXPECT_EQ(options.dataDir, (base / "saves" / "here").string());
    options.assetsDir = gftest::sourcePath("");
    options.scriptPath = writeScript("save.txt", "save 0\nload 0\n").string();
    eng::LogCapture log;
    const int code = runHost(options);
    NativeEntries::shutdownForTests();
    fs::current_path(workingFolder);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(log.contains("Script: loaded slot 0: Scripted"));
    EXPECT_TRUE(fs::exists(base / "saves" / "here" / "slot_0_main.xml"));
}

// ---- games killed while they save ----

std::string readWhole(const fs::path& path) { return fs::exists(path) ? SaveDirectory::read(path) : ""; }

// Starts a program with its output in `logFile`; -1 when it cannot start.
pid_t startProgram(const std::string& program, std::vector<std::string> args, const fs::path& logFile) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

pid_t startHost(const fs::path& script, const fs::path& dataDir, const fs::path& logFile) {
    return startProgram(std::string(GF_BINARY_DIR) + "/host/glimmerfold",
                        {"--headless", "--script", script.string(), "--data-dir", dataDir.string(), "--assets",
                         gftest::sourcePath("")},
                        logFile);
}

using Tuple = std::map<std::string, std::string>;

// Two whole games of the real host in slots 1 and 2 that differ in the main text and in the
// region's text, slot 0 holding the first.
class KilledSaves : public HostSaves {
protected:
    void SetUp() override {
        HostSaves::SetUp();
        eng::LogCapture quiet;
        ASSERT_EQ(runInProcess(writeScript("first.txt", "save 1\nquit\n")), 0);
        // The second: another name, and the region's last unrevealed tile revealed; saved once by
        // the host so it is in the form the host writes it.
        std::string main = slotFile("slot_1_main.xml");
        std::string region = slotFile("slot_1_0_2.xml");
        const size_t name = main.find("<name>Scripted</name>");
        ASSERT_NE(name, std::string::npos);
        main.replace(name, 21, "<name>Other</name>");
        const size_t hidden = region.rfind("_0_0]");
        ASSERT_NE(hidden, std::string::npos);
        region.replace(hidden, 5, "_1_0]");
        SaveDirectory::write(dataDir / "slot_2_main.xml", main);
        SaveDirectory::write(dataDir / "slot_2_0_2.xml", region);
        ASSERT_EQ(runInProcess(writeScript("second.txt", "load 2\nsave 2\nquit\n")), 0);
        for (int slot : {1, 2}) {
            const std::string prefix = "slot_" + std::to_string(slot);
            games[slot] = {{"main", slotFile(prefix + "_main.xml")}, {"0_2", slotFile(prefix + "_0_2.xml")}};
        }
        ASSERT_NE(games[1].at("main"), games[2].at("main"));
        ASSERT_NE(games[1].at("0_2"), games[2].at("0_2"));
        ASSERT_GT(games[1].at("0_2").size(), 2 * FileOperation::WRITE_CHUNK_BYTES);
        fs::copy_file(dataDir / "slot_1_main.xml", dataDir / "slot_0_main.xml");
        fs::copy_file(dataDir / "slot_1_0_2.xml", dataDir / "slot_0_0_2.xml");
    }

    // Slot 0 of a data folder as a restarted game reads it; which of the two games it is (0:
    // neither); the folder's stray files are reported.
    int gameInSlotZero(const fs::path& folder, std::string& problem) {
        PlatformServices::install(PlatformServices::desktop(folder.string()));
        eng::LogCapture quiet;
        const Tuple read = FileOperation::readSaveSlot(0, std::vector<std::string>{"main", "0_2"});
        const bool loads = GameSaves::loadFromSaveSlot(0);
        PlatformServices::clear();
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("slot_0_", 0) == 0 && name.find("_new") != std::string::npos) problem += " left " + name;
        }
        if (!loads) problem += " the slot does not load";
        for (int slot : {1, 2}) {
            if (read == games[slot]) return slot;
        }
        problem += " main " + std::to_string(read.count("main") ? read.at("main").size() : 0) + " bytes, region " +
                   std::to_string(read.count("0_2") ? read.at("0_2").size() : 0) + " bytes";
        return 0;
    }

    std::map<int, Tuple> games;
};

TEST_F(KilledSaves, AHostKilledWhileSavingLeavesTheOldGameOrTheNewOneWhole) {
    constexpr int MAX_KILLS = 8;
    constexpr int MIN_KILLS = 4;
    // The budget bounds the extra kills past the minimum; a machine busy enough that a host
    // takes long to start still gets the minimum, up to the hard limit.
    constexpr auto TIME_BUDGET = std::chrono::seconds(20);
    constexpr auto HARD_LIMIT = std::chrono::seconds(150);
    const fs::path logFile = base / "host.log";
    std::minstd_rand draw(20261227);  // the same kill points on every run of the test
    const auto start = std::chrono::steady_clock::now();
    int kills = 0, stored = 1;
    const auto mayGoOn = [&] {
        const auto spent = std::chrono::steady_clock::now() - start;
        return kills < MAX_KILLS && spent < HARD_LIMIT && (kills < MIN_KILLS || spent < TIME_BUDGET);
    };
    while (mayGoOn()) {
        // Load the game slot 0 does not hold and save it there, then the other, and so on.
        const int other = 3 - stored;
        std::string script;
        for (int i = 0; i < 4; ++i) script += "load " + std::to_string(i % 2 ? stored : other) + "\nsave 0\n";
        const pid_t pid = startHost(writeScript("saves.txt", script), dataDir, logFile);
        ASSERT_GT(pid, 0) << "the host program could not start";
        // Killed a random moment after its first load, while it saves the other game.
        int status = 0;
        bool loaded = false;
        while (!loaded && waitpid(pid, &status, WNOHANG) == 0) {
            loaded = readWhole(logFile).find("Script: loaded slot") != std::string::npos;
            if (!loaded) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(loaded) << "the host ended before loading:\n" << readWhole(logFile);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(draw)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        std::string problem;
        stored = gameInSlotZero(dataDir, problem);
        ASSERT_NE(stored, 0) << "after kill " << kills << ":" << problem;
        EXPECT_EQ(problem, "") << "after kill " << kills;
        if (WIFSIGNALED(status)) ++kills;
    }
    EXPECT_GE(kills, MIN_KILLS);
}

TEST_F(KilledSaves, TwoHundredKillsOfAGameSavingLeaveTheOldGameOrTheNewOneWhole) {
    constexpr int KILLS = 200;
    constexpr int AT_ONCE = 4;  // savers running side by side, each in a data folder of its own
    constexpr auto TIME_BUDGET = std::chrono::seconds(45);
    const std::string saver = std::string(GF_BINARY_DIR) + "/tests/gf_save_loop";
    struct Saver {
        fs::path folder, ready, log;
        pid_t pid = -1;
        std::chrono::steady_clock::time_point killAt;
        bool armed = false;
    };
    std::vector<Saver> savers(AT_ONCE);
    for (int i = 0; i < AT_ONCE; ++i) {
        Saver& s = savers[i];
        s.folder = base / ("saver" + std::to_string(i));
        fs::copy(dataDir, s.folder);
        s.ready = base / ("ready" + std::to_string(i));
        s.log = base / ("saver" + std::to_string(i) + ".log");
    }
    std::minstd_rand draw(20261228);  // the same kill delays on every run of the test
    std::map<int, int> landedIn;      // the game slot 0 held after each kill
    const auto start = std::chrono::steady_clock::now();
    int kills = 0;
    while (kills < KILLS && std::chrono::steady_clock::now() - start < TIME_BUDGET) {
        for (Saver& s : savers) {
            if (s.pid < 0) {
                fs::remove(s.ready);
                s.pid = startProgram(saver, {s.folder.string(), s.ready.string()}, s.log);
                ASSERT_GT(s.pid, 0) << "the saver could not start";
                s.armed = false;
                continue;
            }
            int status = 0;
            if (waitpid(s.pid, &status, WNOHANG) == s.pid) FAIL() << "the saver ended by itself:\n" << readWhole(s.log);
            if (!s.armed) {
                if (!fs::exists(s.ready)) continue;
                s.killAt = std::chrono::steady_clock::now() +
                           std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(draw));
                s.armed = true;
            }
            if (std::chrono::steady_clock::now() < s.killAt) continue;
            ASSERT_EQ(kill(s.pid, SIGKILL), 0);
            ASSERT_EQ(waitpid(s.pid, &status, 0), s.pid);
            s.pid = -1;
            ++kills;
            std::string problem;
            const int game = gameInSlotZero(s.folder, problem);
            ++landedIn[game];
            ASSERT_NE(game, 0) << "after kill " << kills << ":" << problem;
            EXPECT_EQ(problem, "") << "after kill " << kills;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    for (Saver& s : savers) {
        if (s.pid < 0) continue;
        kill(s.pid, SIGKILL);
        waitpid(s.pid, nullptr, 0);
    }
    EXPECT_GE(kills, KILLS) << "in the time allowed";
    // Both games were found after kills: the kills landed on both sides of saves.
    EXPECT_GT(landedIn[1], 0);
    EXPECT_GT(landedIn[2], 0);
}

}  // namespace
