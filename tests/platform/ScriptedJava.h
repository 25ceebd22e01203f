// A stand-in Java VM and environment for tests without a JVM: each test sets the answers,
// and the counters tell what the code under test asked for. One at a time; it installs
// itself as the stored VM and removes itself when it goes.
#pragma once

#include <jni.h>

#include "platform/java/JniHelper.h"

struct ScriptedJava {
    jint getEnvResult = JNI_OK;
    jint attachResult = JNI_OK;
    bool classFound = true;
    bool methodFound = true;
    bool exceptionPending = false;
    jlong clockValue = 0;
    int attachCalls = 0;
    int detachCalls = 0;
    // When set, GetEnv answers JNI_OK on a thread attached through AttachCurrentThread (until
    // it detaches), instead of getEnvResult.
    bool trackAttachedThreads = false;
    int findClassCalls = 0;
    int exceptionClears = 0;
    int deletedLocalRefs = 0;
    int deletedGlobalRefs = 0;

    JNIInvokeInterface_ vmTable{};
    JavaVM vm{};
    JNINativeInterface_ envTable{};
    JNIEnv env{};
    int classObject = 0;  // its address stands for the class reference and the method id

    static bool& threadAttached() {
        thread_local bool attached = false;
        return attached;
    }
    static ScriptedJava*& current() {
        static ScriptedJava* active = nullptr;
        return active;
    }

    ScriptedJava() {
        current() = this;
        vmTable.GetEnv = [](JavaVM*, void** out, jint) -> jint {
            const bool attached = current()->trackAttachedThreads && threadAttached();
            if (current()->getEnvResult == JNI_OK || attached) *out = &current()->env;
            return attached ? JNI_OK : current()->getEnvResult;
        };
        vmTable.AttachCurrentThread = [](JavaVM*, void** out, void*) -> jint {
            ++current()->attachCalls;
            if (current()->attachResult == JNI_OK) {
                *out = &current()->env;
                threadAttached() = true;
            }
            return current()->attachResult;
        };
        vmTable.DetachCurrentThread = [](JavaVM*) -> jint {
            ++current()->detachCalls;
            threadAttached() = false;
            return JNI_OK;
        };
        vm.functions = &vmTable;
        envTable.FindClass = [](JNIEnv*, const char*) -> jclass {
            ++current()->findClassCalls;
            if (current()->classFound) return reinterpret_cast<jclass>(&current()->classObject);
            current()->exceptionPending = true;
            return nullptr;
        };
        envTable.GetStaticMethodID = [](JNIEnv*, jclass, const char*, const char*) -> jmethodID {
            if (current()->methodFound) return reinterpret_cast<jmethodID>(&current()->classObject);
            current()->exceptionPending = true;
            return nullptr;
        };
        envTable.ExceptionCheck = [](JNIEnv*) -> jboolean { return current()->exceptionPending ? JNI_TRUE : JNI_FALSE; };
        envTable.ExceptionClear = [](JNIEnv*) {
            current()->exceptionPending = false;
            ++current()->exceptionClears;
        };
        envTable.DeleteLocalRef = [](JNIEnv*, jobject) { ++current()->deletedLocalRefs; };
        envTable.NewGlobalRef = [](JNIEnv*, jobject object) -> jobject { return object; };
        envTable.DeleteGlobalRef = [](JNIEnv*, jobject) { ++current()->deletedGlobalRefs; };
        // The C++ wrappers of jni.h forward the variadic calls to the va_list forms.
        envTable.CallStaticLongMethodV = [](JNIEnv*, jclass, jmethodID, va_list) -> jlong { return current()->clockValue; };
        env.functions = &envTable;
        gfjni::setJavaVM(&vm);
    }
    ~ScriptedJava() {
        gfjni::setJavaVM(nullptr);
        current() = nullptr;
    }
    ScriptedJava(const ScriptedJava&) = delete;
    ScriptedJava& operator=(const ScriptedJava&) = delete;
};
