// The game's calls into the app's Java helper class (clock, files directory, display, memory,
// links). Without a Java VM each call falls back to the installed PlatformServices table, and
// with neither it gives the failure result: 0, "" or nothing.
//
// getFilesDir() answering "" means there is no storage directory: callers must not build a
// save path on it (it would land at the file-system root).
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>

class JniBridge {
public:
    static constexpr const char* JAVA_HELPER_CLASS = "com/ZelbarWorks/GlimmerfoldR/ZelbarNativeHelper";

    // Milliseconds of a monotonic clock. The Java look-up is kept after the first success
    // and repeated while any of env, helperClass and methodIDGetElapsed is still empty.
    static int64_t getElapsedRealtime();
    // Whether the Java side has the clock method (looks it up once and keeps it).
    static bool canReadElapsedRealtime();
    static std::string getFilesDir();
    static std::string getExpAPKFilesDir();
    static int getDisplayWidth();
    static int getDisplayHeight();
    static int64_t getUsedMemorySize();
    static int64_t getFreeMemorySize();
    // Logs "Used Memory (bytes): %ld" and "Free Memory (bytes): %ld".
    static void printMemoryUsage();
    static void openURL(const char* url);

    // Whether a Java VM was handed over: the calls then go to Java and never to the table.
    static bool hasJavaVM();
    // Drops the cached clock look-up (the VM went away; tests).
    static void resetCache();

    // The clock's cached look-up; empty until the first successful clock read.
    static JNIEnv* env;
    static jclass helperClass;  // a global reference
    static jmethodID methodIDGetElapsed;
};
