// Test-only natives (from the probe library) that make the game's bridge calls on demand.
package com.ZelbarWorks.GlimmerfoldR;

public class BridgeProbe {
    public static native long elapsedRealtime();
    public static native String filesDir();
    public static native int displayWidth();
    public static native void vibrate(int milliseconds);
    // vibrate from a native thread that ends right after the call.
    public static native void vibrateFromNativeThread(int milliseconds);
    public static native void openURL(String url);
    public static native void alert(String title, String message, String firstButton, String secondButton);
    // The Android log written since the probe library was loaded.
    public static native String androidLog();
}
