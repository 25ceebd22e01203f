// Scripted saves: the script's save and load commands, a run that saves, quits, starts again and
// loads, and a real host process killed in the middle of saving, many times, after which the
// slot still loads whole.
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

// ---- a real host killed while it saves ----

std::string readWhole(const fs::path& path) { return fs::exists(path) ? SaveDirectory::read(path) : ""; }

// Starts the host program with its output in `logFile`; -1 when it cannot start.
pid_t startHost(const fs::path& script, const fs::path& dataDir, const fs::path& logFile) {
    const std::string program = std::string(GF_BINARY_DIR) + "/host/glimmerfold";
    std::vector<std::string> args = {program, "--headless", "--script", script.string(), "--data-dir",
                                     dataDir.string(), "--assets", gftest::sourcePath("")};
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

TEST_F(HostSaves, AHostKilledWhileSavingLeavesAWholeSlot) {
    constexpr int MAX_KILLS = 10;
    constexpr int MIN_KILLS = 3;
    constexpr auto TIME_BUDGET = std::chrono::seconds(40);
    constexpr int SAVES_PER_RUN = 400;
    const fs::path logFile = base / "host.log";

    // One whole save first: every later save of this unchanged game writes the same texts.
    const fs::path firstScript = writeScript("first.txt", "save 0\nquit\n");
    pid_t pid = startHost(firstScript, dataDir, logFile);
    ASSERT_GT(pid, 0) << "the host program could not start";
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readWhole(logFile);
    const std::string wholeMain = slotFile("slot_0_main.xml");
    const std::string wholeRegion = slotFile("slot_0_0_2.xml");
    ASSERT_NE(wholeMain.find("</shopInventories>"), std::string::npos);
    ASSERT_GT(wholeRegion.size(), 100000u);

    std::string script = "load 0\n";
    for (int i = 0; i < SAVES_PER_RUN; ++i) script += "save 0\n";
    const fs::path saveScript = writeScript("saves.txt", script);

    std::minstd_rand draw(20261227);  // the same kill points on every run of the test
    const auto start = std::chrono::steady_clock::now();
    int kills = 0;
    while (kills < MAX_KILLS && std::chrono::steady_clock::now() - start < TIME_BUDGET) {
        pid = startHost(saveScript, dataDir, logFile);
        ASSERT_GT(pid, 0);
        // Kill it a random moment after its first save of this run.
        bool saving = false;
        while (!saving && waitpid(pid, &status, WNOHANG) == 0) {
            saving = readWhole(logFile).find(GAME_SAVED) != std::string::npos;
            if (!saving) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(saving) << "the host ended before saving:\n" << readWhole(logFile);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(draw)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (!WIFSIGNALED(status)) continue;  // it finished every save first
        ++kills;

        // What a restarted game loads: never a torn or an empty slot.
        PlatformServices::install(PlatformServices::desktop(dataDir.string()));
        eng::LogCapture quiet;
        ASSERT_TRUE(GameSaves::doesSaveSlotExist(0) || fs::exists(dataDir / "slot_0_main_new.xml"));
        ASSERT_TRUE(GameSaves::loadFromSaveSlot(0));
        ASSERT_EQ(GameSaves::mainSaveData, wholeMain) << "kill " << kills;
        ASSERT_EQ(GameSaves::getRegionSaveData("0_2"), wholeRegion) << "kill " << kills;
        EXPECT_EQ(GameSaves::getLastLoadedSaveSlot(), 0);
        for (const auto& entry : fs::directory_iterator(dataDir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "slot_0_main.xml" || name == "slot_0_0_2.xml" || name == "generalData.xml" ||
                        name == "slot_0_main_new.xml" || name == "slot_0_0_2_new.xml" ||
                        name == "generalData_new.xml")
                << name;
        }
        PlatformServices::clear();
    }
    EXPECT_GE(kills, MIN_KILLS);
}

}  // namespace
