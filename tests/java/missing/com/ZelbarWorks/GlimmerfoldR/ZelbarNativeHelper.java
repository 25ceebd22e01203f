// A helper class without vibrate, as an older app build would ship it.
package com.ZelbarWorks.GlimmerfoldR;

import java.util.ArrayList;
import java.util.List;

public class ZelbarNativeHelper {
    public static final long CLOCK_START = 5000000000L;
    public static final String FILES_DIR = "/data/data/glimmerfold/files";
    public static final List<String> calls = new ArrayList<>();
    private static long clock = CLOCK_START;

    public static long getElapsedRealtime() { calls.add("getElapsedRealtime"); clock += 16; return clock; }
    public static String getFilesDir() { calls.add("getFilesDir"); return FILES_DIR; }
    public static String getExpAPKFilesDir() { calls.add("getExpAPKFilesDir"); return "/obb"; }
    public static int getDisplayWidth() { calls.add("getDisplayWidth"); return 1136; }
    public static int getDisplayHeight() { calls.add("getDisplayHeight"); return 640; }
    public static long getUsedMemorySize() { calls.add("getUsedMemorySize"); return 1L << 20; }
    public static long getFreeMemorySize() { calls.add("getFreeMemorySize"); return 1L << 21; }
    public static void openURL(String url) { calls.add("openURL " + url); }
    public static void alert(String title, String message, String first, String second) {
        calls.add("alert " + title + "|" + message + "|" + first + "|" + second);
    }
}
