// The exported entries: the load entry, the crash-dump set-up with the game's dump report,
// the ignored alert answer and the back key.
#include <jni.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "launch/NativeEntries.h"
#include "platform/java/JniHelper.h"

// Declared by hand so the test can call the entry. C linkage keeps the name as Java's look-up by
// name expects it, and the parameters must match the definition.
extern "C" JNIEXPORT void JNICALL Java_com_ZelbarWorks_Glimmerfold_GFNative_alertViewButtonPressed(JNIEnv*, jobject,
                                                                                                  jint, jstring);

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NativeEntriesTest, LoadEntryStoresTheVmAndAnswersVersion14) {
    JavaVM vm{};
    EXPECT_EQ(JNI_OnLoad(&vm, nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(gfjni::getJavaVM(), &vm);
    // The VM is a local, so the stored pointer must be dropped before it goes out of scope.
    gfjni::setJavaVM(nullptr);
}

TEST(NativeEntriesTest, AlertAnswerIsIgnored) {
    eng::LogCapture log;
    Java_com_ZelbarWorks_Glimmerfold_GFNative_alertViewButtonPressed(nullptr, nullptr, 1, nullptr);
    EXPECT_EQ(log.gameLog() + log.androidLog(), "");
}

TEST(NativeEntriesTest, CrashAfterSetUpWritesADumpAndPrintsItsPath) {
    char pattern[] = "/tmp/gf_dumps_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    fs::path dir = pattern;
    // Text still buffered at the fork would be copied into the child and could be written twice.
    fflush(stdout);
    // The signal kills the process that gets it, so the crash happens in a child. Exit codes 100
    // and 101 tell a failed redirect from a signal that did not kill.
    pid_t child = fork();
    if (child == 0) {
        if (!freopen((dir / "stdout.txt").c_str(), "w", stdout)) _exit(100);
        NativeEntries::setUpCrashDumps(dir.string());
        raise(SIGSEGV);
        _exit(101);
    }
    int status = 0;
    waitpid(child, &status, 0);

    // Writing the dump must not swallow the signal: the child still has to die of SIGSEGV.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    fs::path dump;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".dmp") dump = entry.path();
    ASSERT_FALSE(dump.empty());
    // Death by signal flushes no stdio buffers, so the path line must have been written out before
    // the child ended.
    EXPECT_EQ(readFile(dir / "stdout.txt"), "Dump path: " + dump.string() + "\n");
    fs::remove_all(dir);
}

TEST(NativeEntriesTest, EmptyDumpDirectoryInstallsNoHandler) {
    struct sigaction before {}, after {};
    // With a null new action, sigaction just reads the current handler, so the two reads can be
    // compared.
    sigaction(SIGILL, nullptr, &before);
    eng::LogCapture log;
    NativeEntries::setUpCrashDumps("");
    sigaction(SIGILL, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    EXPECT_TRUE(log.contains("no dump directory"));
}

TEST(NativeEntriesTest, OnlyTheBackKeyIsTaken) {
    EXPECT_TRUE(NativeEntries::keyDown(NativeEntries::KEYCODE_BACK));
    EXPECT_FALSE(NativeEntries::keyDown(82));  // the menu key
}

}  // namespace
