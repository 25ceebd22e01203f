// The native entries: thin C++ functions and their exported JNI names.
#include "launch/NativeEntries.h"

#include <jni.h>
#include <unistd.h>

#include <memory>

#include "engine/Engine.h"
#include "launch/AppDelegate.h"
#include "frame/bridge/GFNative.h"
#include "frame/kit/SingleInstance.h"
#include "platform/crash/CrashHandler.h"
#include "platform/java/JniHelper.h"

namespace {

// Passes calls from the Java side, or from plain C++ callers, to the engine's director, its touch
// dispatcher and the application object. The exported functions at the end turn JNI types into C++
// ones and call the NativeEntries statics, which hold the logic. Whether AppDelegate::_instance
// exists is the shared state: it makes an init either a launch or a context re-creation, and it
// decides whether pause and resume do anything. The crash handler is separate from that and lives
// in one file-level pointer.
constexpr const char* VIEW_NAME = "Glimmerfold";
constexpr const char* DUMP_PATH_PREFIX = "Dump path: ";

std::unique_ptr<gfcrash::CrashHandler> g_crashHandler;
// The bool exists only so that the registration runs during static initialisation; the callback
// destroys the handler through the pointer defined just above.
const bool crashHandlerResetRegistered = kit::registerInstanceReset("CrashHandler", [] { g_crashHandler.reset(); });

// The view maps frame pixels to design coordinates. Before a view exists the point passes through
// unchanged, so (100, 50) stays (100, 50).
eng::Vec2 toDesign(float xPixels, float yPixels) {
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    return view ? view->frameToDesign(eng::Vec2{xPixels, yPixels}) : eng::Vec2{xPixels, yPixels};
}

eng::TouchDispatcher* touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

void NativeEntries::rendererInit(int widthPixels, int heightPixels) {
    // An existing application object means the game is already running and only its GL context was
    // lost, so making a second view or application here would discard the running state.
    if (AppDelegate::_instance) {
        AppDelegate::recreateGraphicsContext();
        return;
    }
    // The view of the frame size is made here and nowhere else, on the device and the host alike.
    eng::GLView* view = eng::GLView::create(VIEW_NAME);
    // The size is set before the director gets the view and before the launch runs, so neither
    // meets a view without its frame size.
    view->setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    eng::Director::getInstance()->setOpenGLView(view);
    // The instance is stored before the launch call, so code that runs during the launch can
    // already find it.
    AppDelegate::_instance = new AppDelegate();
    AppDelegate::_instance->applicationDidFinishLaunching();
}

void NativeEntries::render() { eng::Director::getInstance()->mainLoop(); }

void NativeEntries::render(float dt) { eng::Director::getInstance()->mainLoop(dt); }

void NativeEntries::touchBegan(int id, float xPixels, float yPixels) { touches()->touchBegan(id, toDesign(xPixels, yPixels)); }

void NativeEntries::touchMoved(int id, float xPixels, float yPixels) { touches()->touchMoved(id, toDesign(xPixels, yPixels)); }

void NativeEntries::touchEnded(int id, float xPixels, float yPixels) { touches()->touchEnded(id, toDesign(xPixels, yPixels)); }

void NativeEntries::touchCancelled(int id, float xPixels, float yPixels) {
    touches()->touchCancelled(id, toDesign(xPixels, yPixels));
}

// Key code 4 reaches the director and answers true; any other code, such as 24, answers false
// without the director hearing of it.
bool NativeEntries::keyDown(int keyCode) {
    if (keyCode != KEYCODE_BACK) return false;
    eng::Director::getInstance()->onBackKey();
    return true;
}

// Does nothing until rendererInit has made the application object, since a pause can arrive before
// the first init.
void NativeEntries::onPause() {
    if (AppDelegate::_instance) AppDelegate::_instance->applicationDidEnterBackground();
}

void NativeEntries::onResume() {
    if (AppDelegate::_instance) AppDelegate::_instance->applicationWillEnterForeground();
}

void NativeEntries::setUpCrashDumps(const std::string& dumpDirectory) {
    // This returns before the reset below, so an empty directory leaves an already installed
    // handler in place.
    if (dumpDirectory.empty()) {
        eng::log("Crash dumps are off: no dump directory was given");
        return;
    }
    // The old handler is destroyed first. Assignment alone would build the new one while the old
    // one still existed, then destroy the old one last.
    g_crashHandler.reset();
    g_crashHandler = std::make_unique<gfcrash::CrashHandler>(dumpDirectory, &NativeEntries::dumpCallback, nullptr);
}

bool NativeEntries::dumpCallback(const char* dumpPath, void*, bool succeeded) {
    // Runs inside the signal handler: plain writes instead of printf.
    gfcrash::writeAll(STDOUT_FILENO, DUMP_PATH_PREFIX);
    // A null path prints as empty text, so the line is still completed by the newline that
    // follows.
    gfcrash::writeAll(STDOUT_FILENO, dumpPath ? dumpPath : "");
    gfcrash::writeAll(STDOUT_FILENO, "\n");
    // The outcome is handed back as it came; printing does not change it.
    return succeeded;
}

// The application goes first, so the crash handler is still installed while it is torn down.
void NativeEntries::shutdownForTests() {
    AppDelegate::resetInstance();
    g_crashHandler.reset();
}

// ---- Exported JNI names ----

extern "C" {

// The Java VM calls this when it loads the library. The VM pointer is kept because a JNIEnv
// belongs to one thread, while the VM can be used from every thread. An unsupported version as the
// answer makes the load fail.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    gfjni::setJavaVM(vm);
    return gfjni::JNI_VERSION;
}

// The VM finds this function by its name, which spells out package, class and method. Renaming
// either side alone breaks the link, and the Java call then throws UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                                  jint height) {
    NativeEntries::rendererInit(width, height);
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeRender(JNIEnv*, jobject) {
    NativeEntries::render();
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                                          jfloat x, jfloat y) {
    NativeEntries::touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id,
                                                                                         jfloat x, jfloat y) {
    NativeEntries::touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                                        jfloat x, jfloat y) {
    NativeEntries::touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id,
                                                                                           jfloat x, jfloat y) {
    NativeEntries::touchCancelled(id, x, y);
}

JNIEXPORT jboolean JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeKeyDown(JNIEnv*, jobject,
                                                                                         jint keyCode) {
    return NativeEntries::keyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeOnPause(JNIEnv*, jobject) {
    NativeEntries::onPause();
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_EngineRenderer_nativeOnResume(JNIEnv*, jobject) {
    NativeEntries::onResume();
}

// The Java string is converted here, while env is valid for the calling thread, so the code behind
// it needs no JNI.
JNIEXPORT void JNICALL Java_com_ZelbarWorks_GlimmerfoldR_NativeCrashManager_setUpBreakpad(JNIEnv* env, jobject,
                                                                                          jstring directory) {
    NativeEntries::setUpCrashDumps(gfjni::jstringToString(env, directory));
}

JNIEXPORT void JNICALL Java_com_ZelbarWorks_Glimmerfold_GFNative_alertViewButtonPressed(JNIEnv*, jobject, jint,
                                                                                       jstring) {
    GFNative::alertViewButtonPressed(0, "test");
}

}  // extern "C"
