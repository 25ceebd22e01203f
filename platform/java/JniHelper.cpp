// Java VM storage, per-thread environments and static-method look-up.
#include "platform/java/JniHelper.h"

#include <atomic>

#include "engine/base/Log.h"

namespace gfjni {

namespace {
// Set once by the load entry on a Java thread, read by the render thread and any other.
std::atomic<JavaVM*> g_vm{nullptr};

void logDebug(const char* format, const char* value) {
    eng::androidLog(eng::LogPriority::Debug, LOG_TAG, format, value);
}

// A native thread that getEnv attached detaches when it ends: on a device a thread that ends
// still attached aborts the process. Armed once per thread, at its attach.
class DetachAtThreadExit {
public:
    void arm(JavaVM* vm) { _vm = vm; }
    ~DetachAtThreadExit() {
        // The VM this thread was attached to must still be the stored one, and the thread
        // must still be attached (it may have detached itself).
        if (!_vm || _vm != g_vm.load()) return;
        void* env = nullptr;
        if (_vm->GetEnv(&env, JNI_VERSION) == JNI_EDETACHED) return;
        _vm->DetachCurrentThread();
    }

private:
    JavaVM* _vm = nullptr;
};
thread_local DetachAtThreadExit t_detachAtExit;
}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* getJavaVM() { return g_vm.load(); }

JNIEnv* getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) {
        eng::androidLog(eng::LogPriority::Debug, LOG_TAG, "No Java VM: cannot get the Java environment");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION);
    if (result == JNI_OK) return env;
    if (result == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
            t_detachAtExit.arm(vm);
            return env;
        }
        eng::androidLog(eng::LogPriority::Debug, LOG_TAG, "Failed to get the environment using AttachCurrentThread()");
        return nullptr;
    }
    if (result == JNI_EVERSION)
        eng::androidLog(eng::LogPriority::Debug, LOG_TAG, "JNI interface version 1.4 not supported");
    eng::androidLog(eng::LogPriority::Debug, LOG_TAG, "Failed to get the environment using GetEnv()");
    return nullptr;
}

bool clearPendingException(JNIEnv* env) {
    if (!env || !env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

bool getStaticMethodInfo(StaticMethodInfo& info, const char* classPath, const char* methodName,
                         const char* signature) {
    info = StaticMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = env->FindClass(classPath);
    if (!classID) {
        // A failed FindClass leaves a NoClassDefFoundError pending; the next JNI call must not see it.
        clearPendingException(env);
        logDebug("Failed to find class of %s", classPath);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        clearPendingException(env);
        env->DeleteLocalRef(classID);
        logDebug("Failed to find static method id of %s", methodName);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

std::string jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return "";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearPendingException(env);
        return "";
    }
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

jstring newJString(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    jstring result = env->NewStringUTF(text.c_str());
    if (!result) clearPendingException(env);
    return result;
}

}  // namespace gfjni
