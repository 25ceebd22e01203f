// The crash handler writes a dump and reports it when a child process dies of a fatal signal.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/crash/CrashHandler.h"

namespace fs = std::filesystem;

namespace {

// The callback writes what the game's callback prints, with write() as a signal handler must.
bool reportDump(const char* path, void* context, bool succeeded) {
    // strlen runs on the context unchecked, so it has to be a NUL-terminated string:
    // runCrashingChild hands its static prefix to the handler for this.
    const char* prefix = static_cast<const char*>(context);
    ssize_t ignored = write(STDOUT_FILENO, prefix, strlen(prefix));
    ignored = write(STDOUT_FILENO, path, strlen(path));
    // The newline closes the report, so a second report would show up as a second line in the
    // captured file, which the tests compare as a whole.
    ignored = write(STDOUT_FILENO, "\n", 1);
    (void)ignored;
    return succeeded;
}

// Reads through the stream buffer, which keeps newlines as they are. A file that cannot be opened
// gives an empty string rather than an error, so a missing file shows up as a failed comparison in
// the caller.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks only at the top level of the directory and skips the child's stdout.txt by its extension.
// The iteration order is unspecified, which is why callers check that there is exactly one dump
// before they use the first.
std::vector<fs::path> dumpsIn(const fs::path& dir) {
    std::vector<fs::path> dumps;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".dmp") dumps.push_back(entry.path());
    return dumps;
}

// Set by slowReport once the dump is written and its report has begun.
std::atomic<bool> g_reportStarted{false};

// A report that takes a while, as writing a large dump would; async-signal-safe like the real one.
bool slowReport(const char* path, void* context, bool succeeded) {
    // Raised before the pause, not after it: the other thread waits for this flag and must crash
    // while the report is still under way.
    g_reportStarted.store(true);
    timespec pause{0, 300 * 1000 * 1000};
    // When a signal interrupts the sleep, nanosleep stores the time left in its second argument.
    // Passing the same variable twice makes the loop go on with the remainder, so the full 300 ms
    // pass.
    while (nanosleep(&pause, &pause) != 0) {
    }
    return reportDump(path, context, succeeded);
}

class CrashHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char pattern[] = "/tmp/gf_crash_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `crash` in a child with the handler installed and its standard output in a file;
    // answers the child's wait status.
    template <class Crash>
    int runCrashingChild(Crash crash, gfcrash::DumpCallback report = &reportDump) {
        // Text still buffered here would be copied into the child by fork and come out twice, once
        // from each process.
        fflush(stdout);
        pid_t child = fork();
        if (child == 0) {
            // The callback writes to descriptor 1 and not to the stream, so the redirection has to
            // hold at descriptor level. The file lies in the test's directory, where the parent
            // reads it later.
            FILE* out = freopen((dir / "stdout.txt").c_str(), "w", stdout);
            // _exit skips the exit handlers and stream flushing the child inherited from the test
            // program. The codes 100 and 101 tell a failed redirection from a crash that did not
            // kill, and appear in the assertion messages.
            if (!out) _exit(100);
            static char prefix[] = "Dump path: ";
            // Never deleted, because the destructor puts the old signal actions back and the
            // handler has to stay installed until the child dies.
            new gfcrash::CrashHandler(dir.string(), report, prefix);
            crash();
            _exit(101);  // the crash did not end the process
        }
        int status = 0;
        // Blocks until the child is gone, so the dump and the captured output are complete when
        // the caller reads them.
        waitpid(child, &status, 0);
        return status;
    }

    fs::path dir;
};

struct SignalCase {
    const char* name;
    int signalNumber;
};

class CrashBySignal : public CrashHandlerTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(CrashBySignal, WritesDumpReportsItAndDiesOfTheSignal) {
    int signalNumber = GetParam().signalNumber;
    int status = runCrashingChild([signalNumber] { raise(signalNumber); });

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    auto dumps = dumpsIn(dir);
    ASSERT_EQ(dumps.size(), 1u);
    std::string dump = readFile(dumps[0]);
    // rfind with position 0 can match only at the very start, so this tests a prefix. For signal
    // 11 the dump has to open with "signal 11", a newline and "time ".
    EXPECT_EQ(dump.rfind("signal " + std::to_string(signalNumber) + "\ntime ", 0), 0u) << dump;
    EXPECT_NE(dump.find("backtrace:\n"), std::string::npos);
    EXPECT_EQ(readFile(dir / "stdout.txt"), "Dump path: " + dumps[0].string() + "\n");
}

INSTANTIATE_TEST_SUITE_P(FatalSignals, CrashBySignal,
                         ::testing::Values(SignalCase{"SEGV", SIGSEGV}, SignalCase{"ABRT", SIGABRT},
                                           SignalCase{"FPE", SIGFPE}, SignalCase{"ILL", SIGILL},
                                           SignalCase{"BUS", SIGBUS}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrashHandlerTest, RealMemoryFaultIsCaughtOnTheAlternateStack) {
    int status = runCrashingChild([] {
        // A page without any access rights makes the write fault in earnest, where the other tests
        // only raise the signal. The volatile write keeps the compiler from dropping a store
        // nobody reads.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int*>(page) = 1;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    ASSERT_EQ(dumpsIn(dir).size(), 1u);
    EXPECT_NE(readFile(dir / "stdout.txt").find("Dump path: " + dir.string() + "/"), std::string::npos);
}

// The first thread spends 300 ms in its report while the main thread raises a different signal.
// Using two signals makes the outcome readable: death by SIGSEGV means the first crash ended the
// process, while SIGABRT would mean the second cut it short.
TEST_F(CrashHandlerTest, SecondThreadCrashingDuringADumpLetsTheFirstDumpFinish) {
    int status = runCrashingChild(
        [] {
            std::thread first([] { raise(SIGSEGV); });
            while (!g_reportStarted.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            raise(SIGABRT);  // while the first thread is still reporting its dump
            // Should raise come back, the join still keeps the child from reaching _exit(101)
            // while the first thread is reporting.
            first.join();
        },
        &slowReport);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    auto dumps = dumpsIn(dir);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(readFile(dir / "stdout.txt"), "Dump path: " + dumps[0].string() + "\n");
}

TEST_F(CrashHandlerTest, DumpIntoMissingDirectoryFailsAndIsReportedAsFailed) {
    // This handler lives in the test process itself and no signal is raised: writeDump is called
    // directly and has to return false without creating the directory.
    gfcrash::CrashHandler handler((dir / "missing").string(), &reportDump, nullptr);
    char path[gfcrash::MAX_DUMP_PATH];
    EXPECT_FALSE(handler.writeDump(SIGSEGV, path, sizeof(path)));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(CrashHandlerTest, DestructorPutsBackTheActionsItFound) {
    struct sigaction before {};
    // With a null new action sigaction only reads the current one, so the three queries change
    // nothing. The inner block matters: its end runs the destructor between the second query and
    // the third.
    sigaction(SIGBUS, nullptr, &before);
    {
        gfcrash::CrashHandler handler(dir.string(), &reportDump, nullptr);
        EXPECT_TRUE(handler.isInstalled());
        struct sigaction during {};
        sigaction(SIGBUS, nullptr, &during);
        EXPECT_NE(during.sa_sigaction, before.sa_sigaction);
    }
    struct sigaction after {};
    sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
}

}  // namespace
