package com.android.client;

import jvmtest.JavaSide;

/**
 * The app's main activity as the native library sees it: starting it loads
 * the library (whose load hook receives the VM), and it has the two static
 * methods the library calls.
 */
public final class MainActivity {
    static {
        System.loadLibrary("blockpuzzle");
    }

    private MainActivity() {}

    /** Starts the app; the class's start has loaded the native library by then. */
    public static void launch() {}

    public static void PostEmail(String address, String text) { JavaSide.record("PostEmail", address, text); }

    public static boolean isPad() { return JavaSide.bool("isPad"); }
}
