// The Java helper-class calls with their desktop fallbacks.
#include "frame/bridge/JniBridge.h"

#include "engine/base/Log.h"
#include "frame/kit/SingleInstance.h"
#include "frame/bridge/PlatformServices.h"
#include "platform/java/JniHelper.h"

// Each getter asks hasJavaVM() first: with a VM it calls a static method of the helper class,
// without one it takes the PlatformServices entry or a zero or empty result. The clock keeps its
// environment, class and method id in these three statics, while the other Java calls go through
// callHelper() each time. lookUpClock() fills the statics, the clock methods use them and
// resetCache() empties them. A JNIEnv is valid only on its own thread, so clock reads must stay on
// the thread that did the look-up.
JNIEnv* JniBridge::env = nullptr;
jclass JniBridge::helperClass = nullptr;
jmethodID JniBridge::methodIDGetElapsed = nullptr;

namespace {

// The constant exists so that the registration runs during static initialisation.
const bool cacheResetRegistered = kit::registerInstanceReset("JniBridge", [] { JniBridge::resetCache(); });

constexpr const char* SIGNATURE_LONG = "()J";
constexpr const char* SIGNATURE_INT = "()I";
constexpr const char* SIGNATURE_STRING = "()Ljava/lang/String;";
constexpr const char* SIGNATURE_OPEN_URL = "(Ljava/lang/String;)V";

// Runs call(info) on the helper class's static method; fallback when it cannot be found.
template <class Result, class Call>
Result callHelper(const char* method, const char* signature, Result fallback, Call call) {
    return gfjni::callStaticMethod<Result>(JniBridge::JAVA_HELPER_CLASS, method, signature, fallback, call);
}

std::string callStringGetter(const char* method) {
    return callHelper<std::string>(method, SIGNATURE_STRING, "", [](gfjni::StaticMethodInfo& info) {
        auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
        // A pending exception has to be cleared before further JNI work such as reading the
        // string. An exception and a null result both give "".
        if (gfjni::clearPendingException(info.env) || !text) return std::string();
        std::string result = gfjni::jstringToString(info.env, text);
        // The characters are already copied into result, so the Java string can go.
        info.env->DeleteLocalRef(text);
        return result;
    });
}

int callIntGetter(const char* method) {
    return callHelper<int>(method, SIGNATURE_INT, 0, [](gfjni::StaticMethodInfo& info) {
        return static_cast<int>(info.env->CallStaticIntMethod(info.classID, info.methodID));
    });
}

int64_t callLongGetter(const char* method) {
    return callHelper<int64_t>(method, SIGNATURE_LONG, 0, [](gfjni::StaticMethodInfo& info) {
        return static_cast<int64_t>(info.env->CallStaticLongMethod(info.classID, info.methodID));
    });
}

// The table's entry when it is set, else the failure result.
template <class Result, class Entry>
Result fromServices(const Entry& entry, Result fallback) {
    // An unset entry is never called, and the cast brings the answer to the type the caller named.
    return entry ? static_cast<Result>(entry()) : fallback;
}

// When the method is not found, the three statics stay as they were. If only the global reference
// fails, helperClass stays null, so the next clock read looks everything up again.
bool lookUpClock() {
    gfjni::StaticMethodInfo info;
    if (!gfjni::getStaticMethodInfo(info, JniBridge::JAVA_HELPER_CLASS, "getElapsedRealtime", SIGNATURE_LONG))
        return false;
    JniBridge::env = info.env;
    // A local class reference ends when control returns to Java, so a global one is kept. An
    // existing one is reused, so repeated look-ups do not pile up global references.
    if (!JniBridge::helperClass) JniBridge::helperClass = static_cast<jclass>(info.env->NewGlobalRef(info.classID));
    // The method id stays usable without this local reference, because the global one keeps the
    // class loaded.
    info.env->DeleteLocalRef(info.classID);
    JniBridge::methodIDGetElapsed = info.methodID;
    return JniBridge::helperClass != nullptr;
}

}  // namespace

bool JniBridge::hasJavaVM() { return gfjni::getJavaVM() != nullptr; }

void JniBridge::resetCache() {
    // The global reference must be deleted before env and helperClass are emptied. Without a VM
    // there is nothing to call, so the statics are only cleared.
    if (env && helperClass && gfjni::getJavaVM()) env->DeleteGlobalRef(helperClass);
    env = nullptr;
    helperClass = nullptr;
    methodIDGetElapsed = nullptr;
}

// A full cache answers without a new look-up. PlatformServices is not asked, so an installed
// desktop clock has no bearing on the answer.
bool JniBridge::canReadElapsedRealtime() { return (env && helperClass && methodIDGetElapsed) || lookUpClock(); }

int64_t JniBridge::getElapsedRealtime() {
    if (!hasJavaVM()) return fromServices<int64_t>(PlatformServices::get().elapsedRealtimeMs, 0);
    // One empty static is enough to repeat the whole look-up, and a failed look-up reads as time
    // 0.
    if ((!env || !helperClass || !methodIDGetElapsed) && !lookUpClock()) return 0;
    jlong now = env->CallStaticLongMethod(helperClass, methodIDGetElapsed);
    // If Java threw, now holds no usable time, so 0 is returned and the exception is cleared for
    // the next JNI call.
    if (gfjni::clearPendingException(env)) return 0;
    return static_cast<int64_t>(now);
}

std::string JniBridge::getFilesDir() {
    if (!hasJavaVM()) return fromServices<std::string>(PlatformServices::get().filesDir, "");
    return callStringGetter("getFilesDir");
}

std::string JniBridge::getExpAPKFilesDir() {
    if (!hasJavaVM()) return fromServices<std::string>(PlatformServices::get().expAPKFilesDir, "");
    return callStringGetter("getExpAPKFilesDir");
}

int JniBridge::getDisplayWidth() {
    if (!hasJavaVM()) return fromServices<int>(PlatformServices::get().displayWidth, 0);
    return callIntGetter("getDisplayWidth");
}

int JniBridge::getDisplayHeight() {
    if (!hasJavaVM()) return fromServices<int>(PlatformServices::get().displayHeight, 0);
    return callIntGetter("getDisplayHeight");
}

int64_t JniBridge::getUsedMemorySize() {
    if (!hasJavaVM()) return fromServices<int64_t>(PlatformServices::get().usedMemorySize, 0);
    return callLongGetter("getUsedMemorySize");
}

int64_t JniBridge::getFreeMemorySize() {
    if (!hasJavaVM()) return fromServices<int64_t>(PlatformServices::get().freeMemorySize, 0);
    return callLongGetter("getFreeMemorySize");
}

void JniBridge::printMemoryUsage() {
    eng::log("Used Memory (bytes): %ld", static_cast<long>(getUsedMemorySize()));
    eng::log("Free Memory (bytes): %ld", static_cast<long>(getFreeMemorySize()));
}

void JniBridge::openURL(const char* url) {
    // A null address becomes an empty string and is still passed on to the table or to Java.
    std::string link = url ? url : "";
    if (!hasJavaVM()) {
        if (PlatformServices::get().openURL) PlatformServices::get().openURL(link);
        return;
    }
    callHelper<bool>("openURL", SIGNATURE_OPEN_URL, false, [&link](gfjni::StaticMethodInfo& info) {
        jstring text = gfjni::newJString(info.env, link);
        // Without a Java string the method is not called at all; openURL() ignores the result
        // either way.
        if (!text) return false;
        info.env->CallStaticVoidMethod(info.classID, info.methodID, text);
        info.env->DeleteLocalRef(text);
        return true;
    });
}
