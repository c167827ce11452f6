/*
 * Passes the game's requests to static Java methods over JNI, nearly all of them on the SDK class
 * and two on the main activity, while the first group of hooks does nothing or returns a fixed
 * value. The small templates below supply the SDK class name, and callBool also turns a missing
 * answer into false; text and number calls pick their own fallback. Answers that come later go
 * through the static callback slots, of which login alone is filled here. Each JNI signature is
 * written by hand and must agree with the Java method and with the arguments after it.
 */
#include "foundation/VantaSDK.h"

#include "jni/JniHelper.h"

using engine::JniHelper;

// The slots are constructed when the library's static objects are. Another source file's static
// initialiser should not assign them, because the order between files is not fixed.
std::function<void(bool, int)> VantaSDK::onRewardAdResultCallback;
std::function<void(int, const std::string&)> VantaSDK::onAdshowdCallback;
std::function<void(int, const std::string&)> VantaSDK::onAdClosedCallback;
std::function<void(int, bool, int)> VantaSDK::onSNSCallback;
std::function<void(bool)> VantaSDK::onLoginCallback;

namespace {

const char* const kSdk = VantaSDK::SDK_CLASS_NAME_;
const char* const kActivity = VantaSDK::ACTIVITY_CLASS_NAME_;

// The arguments' C++ types have to fit the signature text, in the same order; the compiler cannot
// check the text against them. The same holds for the two templates below.
template <typename... Args>
void callVoid(const char* name, const char* signature, const Args&... args) {
    JniHelper::callStaticVoidMethod(kSdk, name, signature, args...);
}

// A false result can mean either that Java said no or that no answer came; callers cannot tell the
// two apart.
template <typename... Args>
bool callBool(const char* name, const char* signature, const Args&... args) {
    return JniHelper::callStaticBooleanMethod(kSdk, name, signature, args...).value_or(false);
}

// Leaves the optional open, because callers differ in their fallback: some use an empty text,
// others "{}".
template <typename... Args>
std::optional<std::string> callText(const char* name, const char* signature, const Args&... args) {
    return JniHelper::callStaticStringMethod(kSdk, name, signature, args...);
}

}  // namespace

// --- hooks without a Java call ---

void VantaSDK::onCreate() {}
void VantaSDK::loadFullAd(const std::string&) {}
void VantaSDK::loadRewardAd(const std::string&) {}
void VantaSDK::cancelAllLocalNotifications() {}
// The four size queries answer 0 here, so a caller must not divide by them.
int VantaSDK::getScreenWidth() { return 0; }
int VantaSDK::getScreenHeight() { return 0; }
int VantaSDK::getScreenDesignWidth() { return 0; }
int VantaSDK::getScreenDesignHeight() { return 0; }
bool VantaSDK::justShowFullAd() { return false; }
bool VantaSDK::isIPhoneX() { return false; }
bool VantaSDK::hasNotch() { return false; }

// --- calls of the SDK class ---

void VantaSDK::onQuit() { callVoid("onQuit", "()V"); }

void VantaSDK::toast(const std::string& text) { callVoid("toast", "(Ljava/lang/String;)V", text); }

// The answer is about the placement passed in, so ask with the same text that showRewardAd will be
// given.
bool VantaSDK::hasRewardAd(const std::string& placement) {
    return callBool("hasRewardAd", "(Ljava/lang/String;)Z", placement);
}

// Returns nothing about the ad itself; the outcome is reported through onRewardAdResultCallback,
// which carries a reward id too.
void VantaSDK::showRewardAd(const std::string& placement, int rewardId) {
    callVoid("showRewardAd", "(Ljava/lang/String;I)V", placement, rewardId);
}

// The Java method is named "hasFull", unlike the C++ one.
bool VantaSDK::hasFullAd(const std::string& placement) { return callBool("hasFull", "(Ljava/lang/String;)Z", placement); }

void VantaSDK::showFullAd(const std::string& placement) {
    callVoid("showFullAd", "(Ljava/lang/String;)V", placement);
}

// The Java name is "rate".
void VantaSDK::rateUs() { callVoid("rate", "()V"); }

void VantaSDK::getApp(const std::string& text) { callVoid("getApp", "(Ljava/lang/String;)V", text); }

std::string VantaSDK::getConfig(int item) {
    return callText("getConfig", "(I)Ljava/lang/String;", item).value_or("");
}

int VantaSDK::getRemoteConfigInt(const std::string& key, int def) {
    auto answer = JniHelper::callStaticIntMethod(kSdk, "getRemoteConfigInt", "(Ljava/lang/String;)I", key);
    // The empty optional is tested before it is read. With def = 30, no answer and an answer of 0
    // both give 30, while 5 gives 5.
    return (!answer || *answer == 0) ? def : *answer;
}

// Same rule as the int form, but the signature ends in J, the JNI letter for a 64-bit long.
int64_t VantaSDK::getRemoteConfigLong(const std::string& key, int64_t def) {
    auto answer = JniHelper::callStaticLongMethod(kSdk, "getRemoteConfigLong", "(Ljava/lang/String;)J", key);
    return (!answer || *answer == 0) ? def : *answer;
}

double VantaSDK::getRemoteConfigDouble(const std::string& key, double def) {
    auto answer = JniHelper::callStaticDoubleMethod(kSdk, "getRemoteConfigDouble", "(Ljava/lang/String;)D", key);
    // Only an exact 0.0 selects the default; a small value such as 0.001 is returned as it is.
    return (!answer || *answer == 0.0) ? def : *answer;
}

// The second parameter has no name because callBool already settles the missing case with false.
bool VantaSDK::getRemoteConfigBoolean(const std::string& key, bool) {
    return callBool("getRemoteConfigBoolean", "(Ljava/lang/String;)Z", key);
}

std::string VantaSDK::getRemoteConfigString(const std::string& key, const std::string& def) {
    auto answer = callText("getRemoteConfigString", "(Ljava/lang/String;)Ljava/lang/String;", key);
    // Two fallbacks: no answer at all gives an empty JSON object, whatever def is, and only an
    // answer that is an empty text gives def.
    if (!answer) return "{}";
    return answer->empty() ? def : *answer;
}

void VantaSDK::pushLocalMessage(const std::string& key, const std::string& title, const std::string& content,
                                int delaySeconds, int intervalSeconds, bool repeating, const std::string& action,
                                const std::string& extra) {
    // The signature reads as three texts, two ints, a boolean and two texts. A parameter added or
    // moved has to change in the signature, in the argument list and in the Java method together.
    callVoid("pushLocalMessage",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIZLjava/lang/String;Ljava/lang/String;)V", key,
             title, content, delaySeconds, intervalSeconds, repeating, action, extra);
}

// Java calls this "cancelLocalMessage"; the key is the text that names the message, as in
// pushLocalMessage.
void VantaSDK::cancelLocalNotification(const std::string& key) {
    callVoid("cancelLocalMessage", "(Ljava/lang/String;)V", key);
}

// Goes through the two-text form, so Java needs only one trackEvent method.
void VantaSDK::trackEvent(const std::string& event) { trackEvent(event, "default,default"); }

void VantaSDK::trackEvent(const std::string& event, const std::string& detail) {
    callVoid("trackEvent", "(Ljava/lang/String;Ljava/lang/String;)V", event, detail);
}

bool VantaSDK::hasBanner(const std::string& placement) {
    return callBool("hasBanner", "(Ljava/lang/String;)Z", placement);
}

void VantaSDK::showBanner(int position) { callVoid("showBanner", "(I)V", position); }

void VantaSDK::closeBanner() { callVoid("closeBanner", "()V"); }

bool VantaSDK::isNetworkConnected() { return callBool("isNetworkConnected", "()Z"); }

void VantaSDK::login(std::function<void(bool)> done) {
    // Stored before Java is called, so the slot is ready whenever the result arrives. There is one
    // slot: a second login replaces the first function, and an empty function leaves nothing to
    // call.
    onLoginCallback = std::move(done);
    callVoid("login", "()V");
}

void VantaSDK::logout() { callVoid("logout", "()V"); }

bool VantaSDK::isLogin() { return callBool("isLogin", "()Z"); }

// An empty text stands for no answer here, and likewise in friends and getExtraData.
std::string VantaSDK::me() { return callText("me", "()Ljava/lang/String;").value_or(""); }

std::string VantaSDK::friends() { return callText("friends", "()Ljava/lang/String;").value_or(""); }

void VantaSDK::like() { callVoid("like", "()V"); }
void VantaSDK::invite() { callVoid("invite", "()V"); }
void VantaSDK::share() { callVoid("share", "()V"); }
void VantaSDK::checkUpdate() { callVoid("checkUpdate", "()V"); }

std::string VantaSDK::getExtraData() { return callText("getExtraData", "()Ljava/lang/String;").value_or(""); }

// The Java name is "copyText".
void VantaSDK::copyToClipboard(const std::string& text) { callVoid("copyText", "(Ljava/lang/String;)V", text); }

std::string VantaSDK::cacheUrl(const std::string& url) {
    // Falls back to an empty JSON object, unlike the empty text of me and friends.
    return callText("cacheUrl", "(Ljava/lang/String;)Ljava/lang/String;", url).value_or("{}");
}

void VantaSDK::setUserProperty(const std::string& name, const std::string& value) {
    callVoid("setUserProperty", "(Ljava/lang/String;Ljava/lang/String;)V", name, value);
}

// --- the second ad kind ---

bool VantaSDK::hasNativeBanner() { return callBool("hasNativeBanner", "()Z"); }

void VantaSDK::showNativeBanner(int x, int y, int width, int height, const std::string& placement) {
    callVoid("showNativeBanner", "(IIIILjava/lang/String;)V", x, y, width, height, placement);
}

void VantaSDK::closeNativeBanner() { callVoid("closeNativeBanner", "()V"); }

bool VantaSDK::hasNativeIcon() { return callBool("hasNativeIcon", "()Z"); }

void VantaSDK::showNativeIcon(int x, int y, int width, int height, const std::string& placement) {
    callVoid("showNativeIcon", "(IIIILjava/lang/String;)V", x, y, width, height, placement);
}

void VantaSDK::closeNativeIcon() { callVoid("closeNativeIcon", "()V"); }

// --- the main activity ---

void VantaSDK::postEmail(const std::string& address, const std::string& text) {
    // Goes to the activity class, so callVoid, which is tied to the SDK class, cannot be used. The
    // Java name starts with a capital P, and JNI looks names up by exact case.
    JniHelper::callStaticVoidMethod(kActivity, "PostEmail", "(Ljava/lang/String;Ljava/lang/String;)V", address, text);
}

// Also asks the activity, under the name "isPad"; no answer counts as false.
bool VantaSDK::isIPad() { return JniHelper::callStaticBooleanMethod(kActivity, "isPad", "()Z").value_or(false); }

// --- generic calls ---

void VantaSDK::callVoidMethod(const std::string& name) { callVoid(name.c_str(), "()V"); }

// The overload chosen fixes the signature, so the Java method must take exactly these parameters
// and return void. A method of the same name with other parameters is a different one to JNI.
void VantaSDK::callVoidMethod(const std::string& name, const std::string& text) {
    callVoid(name.c_str(), "(Ljava/lang/String;)V", text);
}

void VantaSDK::callVoidMethod(const std::string& name, int value) { callVoid(name.c_str(), "(I)V", value); }

// Text first, then the int, as in showRewardAd's signature.
void VantaSDK::callVoidMethod(const std::string& name, const std::string& text, int value) {
    callVoid(name.c_str(), "(Ljava/lang/String;I)V", text, value);
}

void VantaSDK::callVoidMethod(const std::string& name, const std::string& text1, const std::string& text2) {
    callVoid(name.c_str(), "(Ljava/lang/String;Ljava/lang/String;)V", text1, text2);
}

void VantaSDK::callVoidMethod(const std::string& name, int a, int b, int c, int d, const std::string& text) {
    callVoid(name.c_str(), "(IIIILjava/lang/String;)V", a, b, c, d, text);
}

// Makes the same call as callVoidMethod with one text.
void VantaSDK::callVoidUTFMethod(const std::string& name, const std::string& text) {
    callVoid(name.c_str(), "(Ljava/lang/String;)V", text);
}

bool VantaSDK::callBoolMethod(const std::string& name) { return callBool(name.c_str(), "()Z"); }

bool VantaSDK::callBoolMethod(const std::string& name, const std::string& text) {
    return callBool(name.c_str(), "(Ljava/lang/String;)Z", text);
}

int VantaSDK::callIntMethod(const std::string& name, const std::string& text) {
    // A missing answer gives 0, with no default to pass in; use getRemoteConfigInt where 0 should
    // be replaced.
    return JniHelper::callStaticIntMethod(kSdk, name.c_str(), "(Ljava/lang/String;)I", text).value_or(0);
}

int64_t VantaSDK::callLongMethod(const std::string& name, const std::string& text) {
    return JniHelper::callStaticLongMethod(kSdk, name.c_str(), "(Ljava/lang/String;)J", text).value_or(0);
}

double VantaSDK::callDoubleMethod(const std::string& name, const std::string& text) {
    return JniHelper::callStaticDoubleMethod(kSdk, name.c_str(), "(Ljava/lang/String;)D", text).value_or(0.0);
}

std::string VantaSDK::callUTFMethod(const std::string& name) {
    // This form and the int form fall back to an empty text.
    return callText(name.c_str(), "()Ljava/lang/String;").value_or("");
}

std::string VantaSDK::callUTFMethod(const std::string& name, int value) {
    return callText(name.c_str(), "(I)Ljava/lang/String;", value).value_or("");
}

std::string VantaSDK::callUTFMethod(const std::string& name, const std::string& text) {
    // The form with a text argument falls back to "{}" instead, so a caller testing for an empty
    // result has to know which overload it used.
    return callText(name.c_str(), "(Ljava/lang/String;)Ljava/lang/String;", text).value_or("{}");
}
