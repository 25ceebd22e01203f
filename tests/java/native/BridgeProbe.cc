// Test-only natives for the real-JVM test: each makes one of the game's bridge calls.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "frame/bridge/GFNative.h"
#include "frame/bridge/JniBridge.h"
#include "platform/java/JniHelper.h"

namespace {
// Everything logged from the moment the probe is loaded; lives as long as the process.
eng::LogCapture* g_capture = new eng::LogCapture();
}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_elapsedRealtime(JNIEnv*, jclass) {
    return JniBridge::getElapsedRealtime();
}

JNIEXPORT jstring JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_filesDir(JNIEnv* env, jclass) {
    return gfjni::newJString(env, JniBridge::getFilesDir());
}

JNIEXPORT jint JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_displayWidth(JNIEnv*, jclass) {
    return JniBridge::getDisplayWidth();
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_vibrate(JNIEnv*, jclass, jint milliseconds) {
    GFNative::vibrate(milliseconds);
}

// A native thread of the game's own (as the sound loader is) that calls into Java and ends.
JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_vibrateFromNativeThread(JNIEnv*, jclass,
                                                                                            jint milliseconds) {
    std::thread([milliseconds] { GFNative::vibrate(milliseconds); }).join();
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_openURL(JNIEnv* env, jclass, jstring url) {
    JniBridge::openURL(gfjni::jstringToString(env, url).c_str());
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_alert(JNIEnv* env, jclass, jstring title,
                                                                          jstring message, jstring first,
                                                                          jstring second) {
    GFNative::displayAlert(gfjni::jstringToString(env, title).c_str(), gfjni::jstringToString(env, message).c_str(),
                           gfjni::jstringToString(env, first).c_str(), gfjni::jstringToString(env, second).c_str());
}

JNIEXPORT jstring JNICALL Java_com_ZelbarWorks_GlimmerfoldR_BridgeProbe_androidLog(JNIEnv* env, jclass) {
    return gfjni::newJString(env, g_capture->androidLog());
}

}  // extern "C"
