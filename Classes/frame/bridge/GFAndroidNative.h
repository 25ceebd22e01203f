// Vibration and the native alert through the Java helper class, with their own method look-up
// (it attaches the calling thread when needed). Without a Java VM they go to the installed
// PlatformServices table, and with neither they do nothing.
#pragma once

class GFAndroidNative {
public:
    static void vibrate(long milliseconds);
    static void alert(const char* title, const char* message, const char* firstButton, const char* secondButton);
};
