// The real-JVM test: loads the game's shared library and checks that its bridge calls reach
// the Java helper class, or, with a helper that lacks vibrate, that vibrate does nothing and
// says why. Arguments: <game library> <probe library> full|missing <scratch directory>.
package com.ZelbarWorks.GlimmerfoldR;

import com.ZelbarWorks.Glimmerfold.GFNative;

public class JvmBridgeTest {
    private static int failures = 0;

    private static void check(boolean condition, String what) {
        System.out.println((condition ? "ok   " : "FAIL ") + what);
        if (!condition) failures++;
    }

    private static boolean called(String call) { return ZelbarNativeHelper.calls.contains(call); }

    public static void main(String[] args) {
        System.load(args[0]);
        System.load(args[1]);
        boolean helperHasVibrate = args[2].equals("full");

        long first = BridgeProbe.elapsedRealtime();
        long second = BridgeProbe.elapsedRealtime();
        check(first == ZelbarNativeHelper.CLOCK_START + 16 && second == first + 16,
              "clock comes from getElapsedRealtime: " + first + ", " + second);
        check(BridgeProbe.filesDir().equals(ZelbarNativeHelper.FILES_DIR), "files directory comes from getFilesDir");
        check(BridgeProbe.displayWidth() == 1136, "display width comes from getDisplayWidth");
        BridgeProbe.openURL("https://example.invalid/store");
        check(called("openURL https://example.invalid/store"), "openURL reaches Java with the link");
        BridgeProbe.alert("Title", "Message", "Yes", "No");
        check(called("alert Title|Message|Yes|No"), "alert reaches Java with its four texts");
        check(BridgeProbe.androidLog().contains("Found Method"), "alert logs Found Method");

        BridgeProbe.vibrate(1000);
        String log = BridgeProbe.androidLog();
        if (helperHasVibrate) {
            check(called("vibrate 1000"), "vibrate reaches Java");
        } else {
            check(!ZelbarNativeHelper.calls.stream().anyMatch(c -> c.startsWith("vibrate")), "vibrate has no effect");
            check(log.contains("Failed to find static method id of vibrate"), "the missing method is logged");
        }

        // A native thread the bridge attached must be gone from the VM once it has ended: on a
        // device, a thread that ends attached aborts the process.
        int threadsBefore = Thread.getAllStackTraces().size();
        for (int i = 0; i < 3; i++) BridgeProbe.vibrateFromNativeThread(250 + i);
        int threadsAfter = Thread.getAllStackTraces().size();
        check(threadsAfter <= threadsBefore,
              "native threads detach before they end: " + threadsBefore + " threads before, " + threadsAfter + " after");
        if (helperHasVibrate) check(called("vibrate 252"), "vibrate from a native thread reaches Java");

        new NativeCrashManager().setUpBreakpad(args[3]);
        GFNative.alertViewButtonPressed(1, "OK");

        if (helperHasVibrate) {
            long clockReads = ZelbarNativeHelper.calls.stream().filter(c -> c.equals("getElapsedRealtime")).count();
            EngineRenderer.nativeInit(1136, 640);
            for (int frame = 0; frame < 3; frame++) EngineRenderer.nativeRender();
            EngineRenderer.nativeOnPause();
            EngineRenderer.nativeOnResume();
            EngineRenderer.nativeRender();
            long clockReadsAfter = ZelbarNativeHelper.calls.stream().filter(c -> c.equals("getElapsedRealtime")).count();
            check(clockReadsAfter > clockReads, "the launch starts its clock from getElapsedRealtime");
            check(EngineRenderer.nativeKeyDown(4), "the back key is taken");
        }

        System.out.println(failures == 0 ? "JVM bridge test passed" : failures + " checks failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
