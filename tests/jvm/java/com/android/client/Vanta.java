package com.android.client;

import jvmtest.JavaSide;

/**
 * The app's SDK class as the native library calls it: a static method of
 * exactly each name and signature the library uses, each recording its call
 * and answering from the test's table, and the natives through which the SDK
 * hands its results to the library.
 */
public final class Vanta {
    private Vanta() {}

    // --- ads, rating, app ---
    public static void onQuit() { JavaSide.record("onQuit"); }
    public static void toast(String text) { JavaSide.record("toast", text); }
    public static boolean hasRewardAd(String placement) { return JavaSide.bool("hasRewardAd", placement); }
    public static void showRewardAd(String placement, int rewardId) {
        JavaSide.record("showRewardAd", placement, rewardId);
    }
    public static boolean hasFull(String placement) { return JavaSide.bool("hasFull", placement); }
    public static void showFullAd(String placement) { JavaSide.record("showFullAd", placement); }
    public static void rate() { JavaSide.record("rate"); }
    public static void getApp(String name) { JavaSide.record("getApp", name); }
    public static boolean hasBanner(String placement) { return JavaSide.bool("hasBanner", placement); }
    public static void showBanner(int position) { JavaSide.record("showBanner", position); }
    public static void closeBanner() { JavaSide.record("closeBanner"); }

    // --- configuration ---
    public static String getConfig(int item) { return JavaSide.text("getConfig", item); }
    public static int getRemoteConfigInt(String key) { return JavaSide.integer("getRemoteConfigInt", key); }
    public static long getRemoteConfigLong(String key) { return JavaSide.longValue("getRemoteConfigLong", key); }
    public static double getRemoteConfigDouble(String key) {
        return JavaSide.doubleValue("getRemoteConfigDouble", key);
    }
    public static boolean getRemoteConfigBoolean(String key) { return JavaSide.bool("getRemoteConfigBoolean", key); }
    public static String getRemoteConfigString(String key) { return JavaSide.text("getRemoteConfigString", key); }

    // --- notifications, analytics, network, clipboard, files ---
    public static void pushLocalMessage(String key, String title, String content, int delay, int interval,
                                        boolean repeating, String action, String extra) {
        JavaSide.record("pushLocalMessage", key, title, content, delay, interval, repeating, action, extra);
    }
    public static void cancelLocalMessage(String key) { JavaSide.record("cancelLocalMessage", key); }
    public static void trackEvent(String event, String detail) { JavaSide.record("trackEvent", event, detail); }
    public static boolean isNetworkConnected() { return JavaSide.bool("isNetworkConnected"); }
    public static void copyText(String text) { JavaSide.record("copyText", text); }
    public static String cacheUrl(String url) { return JavaSide.text("cacheUrl", url); }
    public static void setUserProperty(String name, String value) { JavaSide.record("setUserProperty", name, value); }

    // --- social ---
    public static void login() { JavaSide.record("login"); }
    public static void logout() { JavaSide.record("logout"); }
    public static boolean isLogin() { return JavaSide.bool("isLogin"); }
    public static String me() { return JavaSide.text("me"); }
    public static String friends() { return JavaSide.text("friends"); }
    public static void like() { JavaSide.record("like"); }
    public static void invite() { JavaSide.record("invite"); }
    public static void share() { JavaSide.record("share"); }
    public static void checkUpdate() { JavaSide.record("checkUpdate"); }
    public static String getExtraData() { return JavaSide.text("getExtraData"); }

    // --- the native banner and icon ---
    public static boolean hasNativeBanner() { return JavaSide.bool("hasNativeBanner"); }
    public static void showNativeBanner(int x, int y, int width, int height, String placement) {
        JavaSide.record("showNativeBanner", x, y, width, height, placement);
    }
    public static void closeNativeBanner() { JavaSide.record("closeNativeBanner"); }
    public static boolean hasNativeIcon() { return JavaSide.bool("hasNativeIcon"); }
    public static void showNativeIcon(int x, int y, int width, int height, String placement) {
        JavaSide.record("showNativeIcon", x, y, width, height, placement);
    }
    public static void closeNativeIcon() { JavaSide.record("closeNativeIcon"); }

    // --- methods the library reaches by name only (its generic calls) ---
    public static void ping() { JavaSide.record("ping"); }
    public static void ping(String text) { JavaSide.record("ping", text); }
    public static void ping(int value) { JavaSide.record("ping", value); }
    public static void ping(String text, int value) { JavaSide.record("ping", text, value); }
    public static void ping(String first, String second) { JavaSide.record("ping", first, second); }
    public static void ping(int a, int b, int c, int d, String text) { JavaSide.record("ping", a, b, c, d, text); }
    public static boolean probe() { return JavaSide.bool("probe"); }
    public static boolean probe(String text) { return JavaSide.bool("probe", text); }
    public static int count(String text) { return JavaSide.integer("count", text); }
    public static long total(String text) { return JavaSide.longValue("total", text); }
    public static double ratio(String text) { return JavaSide.doubleValue("ratio", text); }
    public static String label() { return JavaSide.text("label"); }
    public static String label(int value) { return JavaSide.text("label", value); }
    public static String label(String text) { return JavaSide.text("label", text); }

    // --- results of the SDK, handed to the native library ---
    static native void rr(boolean success, int rewardId);
    static native void sns(int type, boolean success, int extra);
    static native void aws(int adKind, String placement);
    static native void awd(int adKind, String placement);
    static native void lb(int a, int b, String c, String d);
    static native void sr(int a, int b, String c);
    static native void url(int a, int b, String c);
    static native void awc(int a, String b);
    static native void lar(String a);
    static native void pe(String a);
    static native void ps(String a);
    static native void nd(String a);
    static native void hal();
    static native void gr();
    static native void pv();

    /**
     * Calls every native once on the calling thread, as the SDK does when ads,
     * logins and downloads finish: a rewarded-video result (granted when the
     * round is odd, with the round as reward id), a login result and another
     * social result, the ad shown and closed for the round as ad kind, and the
     * natives the library ignores.
     */
    public static void sendResults(int round, String placement) {
        rr(round % 2 == 1, round);
        sns(1, true, round);
        sns(2, false, round);
        aws(round, placement);
        awd(round, placement);
        lb(round, round, placement, placement);
        sr(round, round, placement);
        url(round, round, placement);
        awc(round, placement);
        lar(placement);
        pe(placement);
        ps(placement);
        nd(placement);
        hal();
        gr();
        pv();
    }

    /** The same on a new Java thread, which has ended when this returns; what it threw is thrown here. */
    public static void sendResultsOnNewThread(int round, String placement) throws Throwable {
        Throwable[] thrown = new Throwable[1];
        Thread sender = new Thread(() -> {
            try {
                sendResults(round, placement);
            } catch (Throwable t) {
                thrown[0] = t;
            }
        }, "sdk-results");
        sender.start();
        sender.join();
        if (thrown[0] != null) throw thrown[0];
    }
}
