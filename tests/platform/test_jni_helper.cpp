// The JNI helpers against a scripted stand-in VM: environment, attach, look-up failures and their log lines.
#include <jni.h>

#include <initializer_list>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "platform/java/JniHelper.h"
#include "platform/ScriptedJava.h"

namespace {

// The bridge's Android-log lines, as debug lines under its tag.
std::string debugLines(std::initializer_list<const char*> messages) {
    std::string text;
    for (const char* message : messages) text += std::string("D/") + gfjni::LOG_TAG + ": " + message + "\n";
    return text;
}


TEST(JniHelper, WithoutVmThereIsNoEnvironment) {
    gfjni::setJavaVM(nullptr);
    eng::LogCapture log;
    EXPECT_EQ(gfjni::getEnv(), nullptr);
    EXPECT_NE(log.androidLog().find("Java environment"), std::string::npos);
}

struct EnvCase {
    const char* name;
    jint getEnvResult;
    jint attachResult;
    bool gotEnv;
    int attachCalls;
    std::string expectedLog;  // the Android log, exactly
};

// Keeps the test listing readable: the case's name instead of its bytes.
void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

class JniEnvCases : public ::testing::TestWithParam<EnvCase> {};

TEST_P(JniEnvCases, AnswersAndLogsAsTheVmDoes) {
    const EnvCase& c = GetParam();
    ScriptedJava java;
    java.getEnvResult = c.getEnvResult;
    java.attachResult = c.attachResult;
    eng::LogCapture log;

    JNIEnv* env = gfjni::getEnv();

    EXPECT_EQ(env != nullptr, c.gotEnv);
    EXPECT_EQ(java.attachCalls, c.attachCalls);
    EXPECT_EQ(log.androidLog(), c.expectedLog);
}

INSTANTIATE_TEST_SUITE_P(
    GetEnv, JniEnvCases,
    ::testing::Values(
        EnvCase{"Attached", JNI_OK, JNI_OK, true, 0, debugLines({})},
        EnvCase{"DetachedThenAttached", JNI_EDETACHED, JNI_OK, true, 1, debugLines({})},
        EnvCase{"AttachFails", JNI_EDETACHED, JNI_ERR, false, 1,
                debugLines({"Failed to get the environment using AttachCurrentThread()"})},
        EnvCase{"VersionNotSupported", JNI_EVERSION, JNI_OK, false, 0,
                debugLines({"JNI interface version 1.4 not supported", "Failed to get the environment using GetEnv()"})},
        EnvCase{"OtherError", JNI_ERR, JNI_OK, false, 0, debugLines({"Failed to get the environment using GetEnv()"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JniHelper, MissingClassIsLoggedWithItsPathAndItsExceptionCleared) {
    ScriptedJava java;
    java.classFound = false;
    eng::LogCapture log;
    gfjni::StaticMethodInfo info;

    EXPECT_FALSE(gfjni::getStaticMethodInfo(info, "com/example/Missing", "vibrate", "(I)V"));

    EXPECT_EQ(log.androidLog(), debugLines({"Failed to find class of com/example/Missing"}));
    EXPECT_FALSE(java.exceptionPending);
    EXPECT_EQ(info.classID, nullptr);
}

TEST(JniHelper, MissingMethodIsLoggedWithItsNameAndTheClassReleased) {
    ScriptedJava java;
    java.methodFound = false;
    eng::LogCapture log;
    gfjni::StaticMethodInfo info;

    EXPECT_FALSE(gfjni::getStaticMethodInfo(info, "com/example/Helper", "vibrate", "(I)V"));

    EXPECT_EQ(log.androidLog(), debugLines({"Failed to find static method id of vibrate"}));
    EXPECT_FALSE(java.exceptionPending);
    EXPECT_EQ(java.deletedLocalRefs, 1);
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
}

TEST(JniHelper, FoundMethodFillsAllThree) {
    ScriptedJava java;
    gfjni::StaticMethodInfo info;
    ASSERT_TRUE(gfjni::getStaticMethodInfo(info, "com/example/Helper", "vibrate", "(I)V"));
    EXPECT_EQ(info.env, &java.env);
    EXPECT_NE(info.classID, nullptr);
    EXPECT_NE(info.methodID, nullptr);
    EXPECT_EQ(java.deletedLocalRefs, 0);
}

// A native thread that the helper attached must not end attached (on a device that aborts
// the process): it detaches as it ends, once, and only if the helper attached it.
TEST(JniHelper, AThreadTheHelperAttachedDetachesWhenItEnds) {
    ScriptedJava java;
    java.getEnvResult = JNI_EDETACHED;
    java.trackAttachedThreads = true;
    std::thread([] {
        EXPECT_NE(gfjni::getEnv(), nullptr);
        EXPECT_NE(gfjni::getEnv(), nullptr);  // attached now: no second attach
    }).join();
    EXPECT_EQ(java.attachCalls, 1);
    EXPECT_EQ(java.detachCalls, 1);

    // A thread that detached itself is not detached twice.
    std::thread([&java] {
        EXPECT_NE(gfjni::getEnv(), nullptr);
        java.vm.functions->DetachCurrentThread(&java.vm);
    }).join();
    EXPECT_EQ(java.attachCalls, 2);
    EXPECT_EQ(java.detachCalls, 2);
}

TEST(JniHelper, AThreadAttachedByItsOwnerIsLeftAttached) {
    ScriptedJava java;  // GetEnv answers JNI_OK: the thread came attached
    std::thread([] { EXPECT_NE(gfjni::getEnv(), nullptr); }).join();
    EXPECT_EQ(java.attachCalls, 0);
    EXPECT_EQ(java.detachCalls, 0);
}

}  // namespace
