// The app's crash manager as the real-JVM test sees it: hands the dump directory to native code.
package com.ZelbarWorks.GlimmerfoldR;

public class NativeCrashManager {
    public native void setUpBreakpad(String dumpDirectory);
}
