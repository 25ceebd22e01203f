// The vibrate and alert calls into Java, logged on the Android log under the bridge's tag.
#include "frame/bridge/GFAndroidNative.h"

#include <string>

#include "engine/base/Log.h"
#include "frame/bridge/JniBridge.h"
#include "frame/bridge/PlatformServices.h"
#include "platform/java/JniHelper.h"

namespace {

// Each public call takes one route: the helper class's static method when there is a Java VM, else
// the matching PlatformServices entry if it is set. The Java route gives gfjni::callStaticMethod a
// name, a signature and a lambda that makes the call, with false as the result when the method is
// not found. The signatures must match the Java declarations exactly: one int, or four strings,
// both returning void.
constexpr const char* VIBRATE_SIGNATURE = "(I)V";
constexpr const char* ALERT_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

void logDebug(const char* message) { eng::androidLog(eng::LogPriority::Debug, gfjni::LOG_TAG, "%s", message); }

// A std::string must not be built from a null pointer, so a missing text becomes an empty one.
std::string orEmpty(const char* text) { return text ? text : ""; }

void vibrateJNI(long milliseconds) {
    logDebug("Vibrate");
    gfjni::callStaticMethod<bool>(JniBridge::JAVA_HELPER_CLASS, "vibrate", VIBRATE_SIGNATURE, false,
                                  [milliseconds](gfjni::StaticMethodInfo& info) {
                                      info.env->CallStaticVoidMethod(info.classID, info.methodID,
                                                                     static_cast<jint>(milliseconds));
                                      return true;
                                  });
}

void alertJNI(const std::string (&texts)[4]) {
    logDebug("Alert");
    const bool found = gfjni::callStaticMethod<bool>(
        JniBridge::JAVA_HELPER_CLASS, "alert", ALERT_SIGNATURE, false, [&texts](gfjni::StaticMethodInfo& info) {
            logDebug("Found Method");
            jstring strings[4];
            bool made = true;
            // Runs through all four even after a failure, so every entry is set before the
            // clean-up loop reads it.
            for (int i = 0; i < 4; ++i) {
                strings[i] = gfjni::newJString(info.env, texts[i]);
                made = made && strings[i];
            }
            if (made)
                info.env->CallStaticVoidMethod(info.classID, info.methodID, strings[0], strings[1], strings[2],
                                               strings[3]);
            // Local references are deleted even when the call was skipped, so they do not pile up
            // on the thread.
            for (jstring text : strings)
                if (text) info.env->DeleteLocalRef(text);
            // True means the method was found, even if a string could not be made, so the message
            // below is kept for a failed look-up.
            return true;
        });
    if (!found) logDebug("Couldn't find method");
}

}  // namespace

void GFAndroidNative::vibrate(long milliseconds) {
    if (JniBridge::hasJavaVM()) {
        vibrateJNI(milliseconds);
    } else if (PlatformServices::get().vibrate) {
        PlatformServices::get().vibrate(milliseconds);
    }
}

void GFAndroidNative::alert(const char* title, const char* message, const char* firstButton, const char* secondButton) {
    const std::string texts[4] = {orEmpty(title), orEmpty(message), orEmpty(firstButton), orEmpty(secondButton)};
    if (JniBridge::hasJavaVM()) {
        alertJNI(texts);
    } else if (PlatformServices::get().alert) {
        PlatformServices::get().alert(texts[0], texts[1], texts[2], texts[3]);
    }
}
