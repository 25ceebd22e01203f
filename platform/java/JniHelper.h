// Glue for calls between native code and the Java side: the stored Java VM, the calling
// thread's environment, static-method look-up and string conversion.
#pragma once

#include <jni.h>

#include <string>

namespace gfjni {

// The JNI version the game asks for and answers from the load entry.
constexpr jint JNI_VERSION = JNI_VERSION_1_4;
// Tag of the bridge's lines on the Android log.
constexpr const char* LOG_TAG = "ZelbarNativeHelper";

// The VM the load entry hands over; null until then (always null on the desktop host).
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment, attaching the thread when it is not attached yet; a thread
// attached here is detached again when it ends. Null (after an Android-log line) when there
// is no VM or the VM refuses.
JNIEnv* getEnv();

// Clears and reports a pending Java exception; answers whether there was one.
bool clearPendingException(JNIEnv* env);

// A found static method. classID is a local reference the caller deletes when done.
struct StaticMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Looks up a static method by class path ("a/b/C"), name and JNI signature. On failure the
// pending Java exception is cleared, a line is logged, nothing is kept and false comes back.
bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature);

// Looks up a static method and answers call(info); afterwards any pending Java exception is
// cleared and the class reference released. Answers fallback when the look-up fails.
template <class Result, class Call>
Result callStaticMethod(const char* classPath, const char* methodName, const char* signature, Result fallback,
                        Call call) {
    StaticMethodInfo info;
    if (!getStaticMethodInfo(info, classPath, methodName, signature)) return fallback;
    Result result = call(info);
    clearPendingException(info.env);
    info.env->DeleteLocalRef(info.classID);
    return result;
}

// Java string to UTF-8; "" for null.
std::string jstringToString(JNIEnv* env, jstring text);
// A new local Java string (the caller deletes it); null when the VM cannot make one.
jstring newJString(JNIEnv* env, const std::string& text);

}  // namespace gfjni
