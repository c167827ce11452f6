#pragma once
// The static bridge between the game and the app's Java SDK class
// "com/android/client/Vanta".
//
// Calls to Java are synchronous static JNI calls on the engine thread; each
// has a result of its own for a phone whose Java side lacks the method.
// Results from Java arrive through the class's native methods
// (Java_com_android_client_Vanta_*), which copy their arguments into a
// closure queued on the engine thread; the closure calls one of the
// callback slots below, looked up when it runs, so the game sees SDK results
// only between frames.

#include <cstdint>
#include <functional>
#include <string>

class VantaSDK {
public:
    static constexpr const char* SDK_CLASS_NAME_ = "com/android/client/Vanta";
    // The app's main activity (of the app's Android project).
    static constexpr const char* ACTIVITY_CLASS_NAME_ = "com/android/client/MainActivity";

    static constexpr const char* AD_GAME_START = "start";
    static constexpr const char* AD_GAME_PAUSE = "pause";
    static constexpr const char* AD_GAME_PASSLEVEL = "passlevel";  // the placement of every ad request of the game
    static constexpr const char* AD_GAME_CUSTOM = "custom";
    static constexpr const char* AD_GAME_STARTAD = "startad";
    static constexpr const char* AD_GAME_HOMECUSTOM = "homecustom";

    // Callback slots: empty at start, set by game code, called only on the
    // engine thread, never cleared by the bridge.
    static std::function<void(bool success, int rewardId)> onRewardAdResultCallback;
    static std::function<void(int adKind, const std::string& placement)> onAdshowdCallback;
    static std::function<void(int adKind, const std::string& placement)> onAdClosedCallback;
    static std::function<void(int type, bool success, int extra)> onSNSCallback;
    static std::function<void(bool success)> onLoginCallback;

    // --- hooks without a Java call on this platform ---
    static void onCreate();
    static void loadFullAd(const std::string& placement);
    static void loadRewardAd(const std::string& placement);
    static void cancelAllLocalNotifications();
    static int getScreenWidth();
    static int getScreenHeight();
    static int getScreenDesignWidth();
    static int getScreenDesignHeight();
    static bool justShowFullAd();
    static bool isIPhoneX();
    static bool hasNotch();

    // --- calls of the SDK class ---
    static void onQuit();
    static void toast(const std::string& text);
    static bool hasRewardAd(const std::string& placement);
    static void showRewardAd(const std::string& placement, int rewardId);
    static bool hasFullAd(const std::string& placement);
    static void showFullAd(const std::string& placement);
    static void rateUs();
    static void getApp(const std::string& text);
    // Configuration item by number; empty when the method is missing.
    static std::string getConfig(int item);
    // Remote settings. Int, long and double: the default when the method is
    // missing or answers 0. Boolean: false when the method is missing (the
    // default is not used), otherwise the answer. String: "{}" when the
    // method is missing, the default when the answer is empty.
    static int getRemoteConfigInt(const std::string& key, int def);
    static int64_t getRemoteConfigLong(const std::string& key, int64_t def);
    static double getRemoteConfigDouble(const std::string& key, double def);
    static bool getRemoteConfigBoolean(const std::string& key, bool def);
    static std::string getRemoteConfigString(const std::string& key, const std::string& def);
    static void pushLocalMessage(const std::string& key, const std::string& title, const std::string& content,
                                 int delaySeconds, int intervalSeconds, bool repeating, const std::string& action,
                                 const std::string& extra);
    static void cancelLocalNotification(const std::string& key);
    // An analytics event; the first form sends the detail "default,default".
    static void trackEvent(const std::string& event);
    static void trackEvent(const std::string& event, const std::string& detail);
    static bool hasBanner(const std::string& placement);
    static void showBanner(int position);
    static void closeBanner();
    static bool isNetworkConnected();
    // Stores the function in onLoginCallback (whether or not the Java side
    // has a login), then asks Java to log in.
    static void login(std::function<void(bool success)> done);
    static void logout();
    static bool isLogin();
    static std::string me();
    static std::string friends();
    static void like();
    static void invite();
    static void share();
    static void checkUpdate();
    static std::string getExtraData();
    static void copyToClipboard(const std::string& text);
    // Asks Java to download and cache a file; "{}" when the method is missing.
    static std::string cacheUrl(const std::string& url);
    static void setUserProperty(const std::string& name, const std::string& value);

    // --- the second ad kind: a native banner and a native icon ---
    static bool hasNativeBanner();
    static void showNativeBanner(int x, int y, int width, int height, const std::string& placement);
    static void closeNativeBanner();
    static bool hasNativeIcon();
    static void showNativeIcon(int x, int y, int width, int height, const std::string& placement);
    static void closeNativeIcon();

    // --- calls of the main activity ---
    static void postEmail(const std::string& address, const std::string& text);
    static bool isIPad();

    // --- any static method of the SDK class by name ---
    static void callVoidMethod(const std::string& name);
    static void callVoidMethod(const std::string& name, const std::string& text);
    static void callVoidMethod(const std::string& name, int value);
    static void callVoidMethod(const std::string& name, const std::string& text, int value);
    static void callVoidMethod(const std::string& name, const std::string& text1, const std::string& text2);
    static void callVoidMethod(const std::string& name, int a, int b, int c, int d, const std::string& text);
    static void callVoidUTFMethod(const std::string& name, const std::string& text);
    static bool callBoolMethod(const std::string& name);
    static bool callBoolMethod(const std::string& name, const std::string& text);
    static int callIntMethod(const std::string& name, const std::string& text);
    static int64_t callLongMethod(const std::string& name, const std::string& text);
    static double callDoubleMethod(const std::string& name, const std::string& text);
    static std::string callUTFMethod(const std::string& name);
    static std::string callUTFMethod(const std::string& name, int value);
    static std::string callUTFMethod(const std::string& name, const std::string& text);
};
