// The native entries the Java side calls, as plain C++ for the desktop host and the tests;
// NativeEntries.cpp also exports them under their JNI names:
//   JNI_OnLoad                                            stores the VM, answers JNI 1.4
//   com.ZelbarWorks.GlimmerfoldR.EngineRenderer           static natives of the engine's renderer:
//     nativeInit(II)V  nativeRender()V  nativeOnPause()V  nativeOnResume()V  nativeKeyDown(I)Z
//     nativeTouchesBegin(IFF)V  nativeTouchesMove(IFF)V  nativeTouchesEnd(IFF)V
//     nativeTouchesCancel(IFF)V  (id, frame pixels, origin top left)
//   com.ZelbarWorks.GlimmerfoldR.NativeCrashManager       setUpBreakpad(Ljava/lang/String;)V
//   com.ZelbarWorks.Glimmerfold.GFNative                  alertViewButtonPressed(ILjava/lang/String;)V
#pragma once

#include <string>

class NativeEntries {
public:
    // Android's key code of the back key.
    static constexpr int KEYCODE_BACK = 4;

    // First call: a new GL view of the frame size (the only place one is made), the
    // application object (AppDelegate::_instance), launch and title scene. Later calls (the application object exists): the GL
    // context was re-created; only GL state, shaders and textures come back.
    static void rendererInit(int widthPixels, int heightPixels);
    static void render();  // one frame at the director's interval
    static void render(float dt);  // one frame of dt seconds (the host's fixed step)
    static void touchBegan(int id, float xPixels, float yPixels);
    static void touchMoved(int id, float xPixels, float yPixels);
    static void touchEnded(int id, float xPixels, float yPixels);
    static void touchCancelled(int id, float xPixels, float yPixels);
    // Answers whether the key was taken (only the back key is).
    static bool keyDown(int keyCode);
    static void onPause();   // the app went to the background
    static void onResume();  // the app came back

    // Installs the one process-wide crash handler writing dumps into the directory; a later
    // call replaces it. An empty directory installs nothing (dumps would land in "/").
    static void setUpCrashDumps(const std::string& dumpDirectory);
    // The crash handler's report: prints "Dump path: <file>\n" to standard output.
    static bool dumpCallback(const char* dumpPath, void* context, bool succeeded);

    // Tests only: drops the application object and the crash handler.
    static void shutdownForTests();
};
