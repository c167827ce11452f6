#include <gtest/gtest.h>

#include <functional>

#include "foundation/VantaSDK.h"
#include "jni/InProcessJava.h"
#include "support/LogCapture.h"

using engine::InProcessJava;
using engine::JavaCall;
using engine::JavaValue;

namespace {

const char* const kSdk = "com/android/client/Vanta";
const char* const kActivity = "com/android/client/MainActivity";
const char* const kS = "Ljava/lang/String;";

// Builds a JNI method descriptor: sig("I", kS) gives "(I)Ljava/lang/String;".
std::string sig(const std::string& params, const std::string& result) { return "(" + params + ")" + result; }
// Repeats the string descriptor n times for methods with several text parameters. JNI puts no
// separator between parameter types, so plain joining is right.
std::string str(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kS;
    return s;
}

// One call of the bridge: the Java method it reaches, the answer the Java
// side gives, the arguments Java must receive, and what the bridge returns
// with the method present and with it missing.
struct BridgeCall {
    // Only a label for failure messages; it also tells overloads apart, as in
    // "callVoidMethod(int)".
    const char* op;
    const char* cls;
    // Can differ from the C++ name: hasFullAd reaches "hasFull", rateUs reaches "rate" and isIPad
    // reaches "isPad".
    const char* method;
    // Part of the method's identity, since Java overloads share a name. The four "trackEvent" and
    // "callBoolMethod" rows depend on it to find the right one.
    std::string signature;
    JavaValue answer;
    std::vector<JavaValue> args;
    // Runs the bridge function and wraps its result, so that rows with different return types fit
    // into one table.
    std::function<JavaValue()> call;
    JavaValue present;
    // Not simply zero or empty: getRemoteConfigInt falls back to the caller's 3, while
    // getRemoteConfigString, cacheUrl and callUTFMethod(text) give "{}".
    JavaValue missing;
};

// The void value. It serves both as the answer of a void Java method and as the expected result of
// a void bridge call.
JavaValue none() { return JavaValue(); }

std::vector<BridgeCall> bridgeCalls() {
    // A local copy that the closures below capture by value, because they run after this function
    // has returned.
    const std::string pl = VantaSDK::AD_GAME_PASSLEVEL;
    // Adapts a void bridge call to the table: it runs the call and returns a void JavaValue, which
    // then compares equal to none().
    auto v = [](std::function<void()> f) {
        return [f] {
            f();
            return JavaValue();
        };
    };
    // Some rows carry more than their name says. The long answer 1 << 40 does not fit into 32
    // bits, so a cut to int would show. getRemoteConfigBoolean is called with default true and
    // still gives false when the method is missing. trackEvent without a detail sends
    // "default,default". The login row passes a function without captures, so it can stay in the
    // static slot without referring to anything that has ended. postEmail and isIPad go to the
    // activity class, the others to the SDK class.
    return {
        {"onQuit", kSdk, "onQuit", "()V", none(), {}, v([] { VantaSDK::onQuit(); }), none(), none()},
        {"toast", kSdk, "toast", sig(kS, "V"), none(), {"h\xC3\xA9llo"}, v([] { VantaSDK::toast("h\xC3\xA9llo"); }),
         none(), none()},
        {"hasRewardAd", kSdk, "hasRewardAd", sig(kS, "Z"), true, {pl},
         [pl] { return JavaValue(VantaSDK::hasRewardAd(pl)); }, true, false},
        {"showRewardAd", kSdk, "showRewardAd", sig(std::string(kS) + "I", "V"), none(), {pl, 2},
         v([pl] { VantaSDK::showRewardAd(pl, 2); }), none(), none()},
        {"hasFullAd", kSdk, "hasFull", sig(kS, "Z"), true, {pl}, [pl] { return JavaValue(VantaSDK::hasFullAd(pl)); },
         true, false},
        {"showFullAd", kSdk, "showFullAd", sig(kS, "V"), none(), {pl}, v([pl] { VantaSDK::showFullAd(pl); }), none(),
         none()},
        {"rateUs", kSdk, "rate", "()V", none(), {}, v([] { VantaSDK::rateUs(); }), none(), none()},
        {"getApp", kSdk, "getApp", sig(kS, "V"), none(), {"pkg"}, v([] { VantaSDK::getApp("pkg"); }), none(), none()},
        {"getConfig", kSdk, "getConfig", sig("I", kS), "1.2.3", {9}, [] { return JavaValue(VantaSDK::getConfig(9)); },
         "1.2.3", ""},
        {"getRemoteConfigInt", kSdk, "getRemoteConfigInt", sig(kS, "I"), 5, {"interstitialNumber"},
         [] { return JavaValue(VantaSDK::getRemoteConfigInt("interstitialNumber", 3)); }, 5, 3},
        {"getRemoteConfigLong", kSdk, "getRemoteConfigLong", sig(kS, "J"), int64_t{1} << 40, {"k"},
         [] { return JavaValue(VantaSDK::getRemoteConfigLong("k", 7)); }, int64_t{1} << 40, int64_t{7}},
        {"getRemoteConfigDouble", kSdk, "getRemoteConfigDouble", sig(kS, "D"), 2.5, {"k"},
         [] { return JavaValue(VantaSDK::getRemoteConfigDouble("k", 1.5)); }, 2.5, 1.5},
        {"getRemoteConfigBoolean", kSdk, "getRemoteConfigBoolean", sig(kS, "Z"), true, {"pauseAds"},
         [] { return JavaValue(VantaSDK::getRemoteConfigBoolean("pauseAds", true)); }, true, false},
        {"getRemoteConfigString", kSdk, "getRemoteConfigString", sig(kS, kS), "1.2.0", {"new_version"},
         [] { return JavaValue(VantaSDK::getRemoteConfigString("new_version", "1.0.0")); }, "1.2.0", "{}"},
        {"pushLocalMessage", kSdk, "pushLocalMessage", sig(str(3) + "IIZ" + str(2), "V"), none(),
         {"key", "title", "content", 60, 3600, true, "open", "extra"},
         v([] { VantaSDK::pushLocalMessage("key", "title", "content", 60, 3600, true, "open", "extra"); }), none(),
         none()},
        {"cancelLocalNotification", kSdk, "cancelLocalMessage", sig(kS, "V"), none(), {"key"},
         v([] { VantaSDK::cancelLocalNotification("key"); }), none(), none()},
        {"trackEvent(name)", kSdk, "trackEvent", sig(str(2), "V"), none(), {"clickStart", "default,default"},
         v([] { VantaSDK::trackEvent("clickStart"); }), none(), none()},
        {"trackEvent(name, detail)", kSdk, "trackEvent", sig(str(2), "V"), none(), {"interstitial", "gameOver,1"},
         v([] { VantaSDK::trackEvent("interstitial", "gameOver,1"); }), none(), none()},
        {"hasBanner", kSdk, "hasBanner", sig(kS, "Z"), true, {pl}, [pl] { return JavaValue(VantaSDK::hasBanner(pl)); },
         true, false},
        {"showBanner", kSdk, "showBanner", "(I)V", none(), {4}, v([] { VantaSDK::showBanner(4); }), none(), none()},
        {"closeBanner", kSdk, "closeBanner", "()V", none(), {}, v([] { VantaSDK::closeBanner(); }), none(), none()},
        {"isNetworkConnected", kSdk, "isNetworkConnected", "()Z", true, {},
         [] { return JavaValue(VantaSDK::isNetworkConnected()); }, true, false},
        {"login", kSdk, "login", "()V", none(), {}, v([] { VantaSDK::login([](bool) {}); }), none(), none()},
        {"logout", kSdk, "logout", "()V", none(), {}, v([] { VantaSDK::logout(); }), none(), none()},
        {"isLogin", kSdk, "isLogin", "()Z", true, {}, [] { return JavaValue(VantaSDK::isLogin()); }, true, false},
        {"me", kSdk, "me", sig("", kS), "{\"id\":1}", {}, [] { return JavaValue(VantaSDK::me()); }, "{\"id\":1}", ""},
        {"friends", kSdk, "friends", sig("", kS), "[]", {}, [] { return JavaValue(VantaSDK::friends()); }, "[]", ""},
        {"like", kSdk, "like", "()V", none(), {}, v([] { VantaSDK::like(); }), none(), none()},
        {"invite", kSdk, "invite", "()V", none(), {}, v([] { VantaSDK::invite(); }), none(), none()},
        {"share", kSdk, "share", "()V", none(), {}, v([] { VantaSDK::share(); }), none(), none()},
        {"checkUpdate", kSdk, "checkUpdate", "()V", none(), {}, v([] { VantaSDK::checkUpdate(); }), none(), none()},
        {"getExtraData", kSdk, "getExtraData", sig("", kS), "x", {}, [] { return JavaValue(VantaSDK::getExtraData()); },
         "x", ""},
        {"copyToClipboard", kSdk, "copyText", sig(kS, "V"), none(), {"\xE4\xB8\xAD"},
         v([] { VantaSDK::copyToClipboard("\xE4\xB8\xAD"); }), none(), none()},
        {"cacheUrl", kSdk, "cacheUrl", sig(kS, kS), "{\"ok\":1}", {"https://cdn.example.org/a.png"},
         [] { return JavaValue(VantaSDK::cacheUrl("https://cdn.example.org/a.png")); }, "{\"ok\":1}", "{}"},
        {"setUserProperty", kSdk, "setUserProperty", sig(str(2), "V"), none(), {"tier", "gold"},
         v([] { VantaSDK::setUserProperty("tier", "gold"); }), none(), none()},
        {"hasNativeBanner", kSdk, "hasNativeBanner", "()Z", true, {},
         [] { return JavaValue(VantaSDK::hasNativeBanner()); }, true, false},
        {"showNativeBanner", kSdk, "showNativeBanner", sig(std::string("IIII") + kS, "V"), none(), {1, 2, 3, 4, pl},
         v([pl] { VantaSDK::showNativeBanner(1, 2, 3, 4, pl); }), none(), none()},
        {"closeNativeBanner", kSdk, "closeNativeBanner", "()V", none(), {}, v([] { VantaSDK::closeNativeBanner(); }),
         none(), none()},
        {"hasNativeIcon", kSdk, "hasNativeIcon", "()Z", true, {}, [] { return JavaValue(VantaSDK::hasNativeIcon()); },
         true, false},
        {"showNativeIcon", kSdk, "showNativeIcon", sig(std::string("IIII") + kS, "V"), none(), {5, 6, 7, 8, pl},
         v([pl] { VantaSDK::showNativeIcon(5, 6, 7, 8, pl); }), none(), none()},
        {"closeNativeIcon", kSdk, "closeNativeIcon", "()V", none(), {}, v([] { VantaSDK::closeNativeIcon(); }), none(),
         none()},
        {"postEmail", kActivity, "PostEmail", sig(str(2), "V"), none(), {"a@example.org", "hi"},
         v([] { VantaSDK::postEmail("a@example.org", "hi"); }), none(), none()},
        {"isIPad", kActivity, "isPad", "()Z", true, {}, [] { return JavaValue(VantaSDK::isIPad()); }, true, false},
        {"callVoidMethod()", kSdk, "m", "()V", none(), {}, v([] { VantaSDK::callVoidMethod("m"); }), none(), none()},
        {"callVoidMethod(text)", kSdk, "m", sig(kS, "V"), none(), {"t"}, v([] { VantaSDK::callVoidMethod("m", "t"); }),
         none(), none()},
        {"callVoidMethod(int)", kSdk, "m", "(I)V", none(), {3}, v([] { VantaSDK::callVoidMethod("m", 3); }), none(),
         none()},
        {"callVoidMethod(text, int)", kSdk, "m", sig(std::string(kS) + "I", "V"), none(), {"t", 3},
         v([] { VantaSDK::callVoidMethod("m", "t", 3); }), none(), none()},
        {"callVoidMethod(text, text)", kSdk, "m", sig(str(2), "V"), none(), {"a", "b"},
         v([] { VantaSDK::callVoidMethod("m", std::string("a"), std::string("b")); }), none(), none()},
        {"callVoidMethod(4 ints, text)", kSdk, "m", sig(std::string("IIII") + kS, "V"), none(), {1, 2, 3, 4, "t"},
         v([] { VantaSDK::callVoidMethod("m", 1, 2, 3, 4, "t"); }), none(), none()},
        {"callVoidUTFMethod", kSdk, "m", sig(kS, "V"), none(), {"t"}, v([] { VantaSDK::callVoidUTFMethod("m", "t"); }),
         none(), none()},
        {"callBoolMethod()", kSdk, "m", "()Z", true, {}, [] { return JavaValue(VantaSDK::callBoolMethod("m")); }, true,
         false},
        {"callBoolMethod(text)", kSdk, "m", sig(kS, "Z"), true, {"t"},
         [] { return JavaValue(VantaSDK::callBoolMethod("m", "t")); }, true, false},
        {"callIntMethod", kSdk, "m", sig(kS, "I"), 9, {"t"}, [] { return JavaValue(VantaSDK::callIntMethod("m", "t")); },
         9, 0},
        {"callLongMethod", kSdk, "m", sig(kS, "J"), int64_t{-9}, {"t"},
         [] { return JavaValue(VantaSDK::callLongMethod("m", "t")); }, int64_t{-9}, int64_t{0}},
        {"callDoubleMethod", kSdk, "m", sig(kS, "D"), 0.25, {"t"},
         [] { return JavaValue(VantaSDK::callDoubleMethod("m", "t")); }, 0.25, 0.0},
        {"callUTFMethod()", kSdk, "m", sig("", kS), "r", {}, [] { return JavaValue(VantaSDK::callUTFMethod("m")); }, "r",
         ""},
        {"callUTFMethod(int)", kSdk, "m", sig("I", kS), "r", {4},
         [] { return JavaValue(VantaSDK::callUTFMethod("m", 4)); }, "r", ""},
        {"callUTFMethod(text)", kSdk, "m", sig(kS, kS), "r", {"t"},
         [] { return JavaValue(VantaSDK::callUTFMethod("m", std::string("t"))); }, "r", "{}"},
    };
}

// The same method with another result type: to the registry a different
// method, so the bridge must treat it as missing.
std::string wrongSignature(const std::string& s) {
    // Keeps everything up to and including the closing bracket, so the parameters stay the same
    // and only the result type changes.
    std::string params = s.substr(0, s.find(')') + 1);
    // "(I)V" becomes "(I)Z" and "()Z" becomes "()V". An object result ends in ";", so a last "V"
    // can only mean void and the new type always differs from the old one.
    return params + (s.back() == 'V' ? "Z" : "V");
}

// Run after each case, because a leaked reference or a string left pinned would not change the
// returned value and would otherwise go unnoticed. The op text names the case, as the callers loop
// over many.
void expectClean(const InProcessJava& java, const char* op) {
    EXPECT_EQ(java.liveLocalReferences(), 0u) << op;
    EXPECT_EQ(java.pinnedStrings(), 0u) << op;
    EXPECT_TRUE(java.faults().empty()) << op << ": " << (java.faults().empty() ? "" : java.faults()[0]);
}

TEST(VantaSDK, EveryCallReachesItsJavaMethod) {
    for (const auto& c : bridgeCalls()) {
        // Made anew for each row, so the list of calls read below holds this row's call alone.
        InProcessJava java;
        java.install();
        ASSERT_TRUE(java.answer(c.cls, c.method, c.signature, c.answer)) << c.op;
        EXPECT_EQ(c.call(), c.present) << c.op;
        auto calls = java.calls();
        // Has to stop the test on a mismatch: the lines below index calls[0], which does not exist
        // if nothing reached Java.
        ASSERT_EQ(calls.size(), 1u) << c.op;
        EXPECT_EQ(calls[0].classPath, c.cls) << c.op;
        EXPECT_EQ(calls[0].name, c.method) << c.op;
        // Compares values and order, so two swapped text arguments, such as the name and detail of
        // trackEvent, would fail here.
        EXPECT_EQ(calls[0].args, c.args) << c.op;
        expectClean(java, c.op);
    }
}

TEST(VantaSDK, MissingMethodsGiveTheirOwnResults) {
    testsupport::LogCapture log;
    for (const auto& c : bridgeCalls()) {
        InProcessJava java;
        java.install();
        // The bridge has to notice the failed lookup itself and still return the row's own
        // fallback.
        EXPECT_EQ(c.call(), c.missing) << c.op << " with nothing registered";
        // The name and parameters match and only the result type is wrong, so a lookup that
        // ignored the signature would find this method and call it.
        java.answer(c.cls, c.method, wrongSignature(c.signature), c.answer);
        EXPECT_EQ(c.call(), c.missing) << c.op << " registered as " << wrongSignature(c.signature);
        // A Java method that throws gives the same result, and the exception
        // does not stay pending.
        java.answer(c.cls, c.method, c.signature, JavaValue::exception("java/lang/RuntimeException", "down"));
        EXPECT_EQ(c.call(), c.missing) << c.op << " throwing";
        // Three calls were made, but only the throwing one got as far as Java. The lookups with
        // nothing registered and with the wrong signature must not be recorded.
        EXPECT_EQ(java.calls().size(), 1u) << c.op;
        expectClean(java, c.op);
    }
    // Without any Java side at all.
    for (const auto& c : bridgeCalls()) EXPECT_EQ(c.call(), c.missing) << c.op << " without a VM";
}

// For numbers and texts, 0, empty and null count as "no value" and give the caller's default,
// while -1 is a real answer and is kept. A boolean has no such spare value, so a false answer wins
// over the default true. A missing method follows rules of its own: the boolean gives false and
// the text gives "{}", both without regard to the default.
TEST(VantaSDK, RemoteValueRules) {
    struct Case {
        // Tells the rows apart in failure messages, since several of them call the same method.
        const char* what;
        const char* method;
        std::string signature;
        JavaValue answer;  // void: the method is missing
        std::function<JavaValue()> call;
        // Must hold the same kind of value as the call returns, which is why the long rows spell
        // out int64_t.
        JavaValue expected;
    } cases[] = {
        {"int answer 0 gives the default", "getRemoteConfigInt", sig(kS, "I"), 0,
         [] { return JavaValue(VantaSDK::getRemoteConfigInt("interstitialNumber", 3)); }, 3},
        {"negative int answer is kept", "getRemoteConfigInt", sig(kS, "I"), -1,
         [] { return JavaValue(VantaSDK::getRemoteConfigInt("k", 3)); }, -1},
        {"long answer 0 gives the default", "getRemoteConfigLong", sig(kS, "J"), int64_t{0},
         [] { return JavaValue(VantaSDK::getRemoteConfigLong("k", 12)); }, int64_t{12}},
        {"double answer 0 gives the default", "getRemoteConfigDouble", sig(kS, "D"), 0.0,
         [] { return JavaValue(VantaSDK::getRemoteConfigDouble("k", 0.5)); }, 0.5},
        {"boolean false answer with default true", "getRemoteConfigBoolean", sig(kS, "Z"), false,
         [] { return JavaValue(VantaSDK::getRemoteConfigBoolean("k", true)); }, false},
        {"boolean true answer with default false", "getRemoteConfigBoolean", sig(kS, "Z"), true,
         [] { return JavaValue(VantaSDK::getRemoteConfigBoolean("k", false)); }, true},
        {"boolean missing with default true", "getRemoteConfigBoolean", sig(kS, "Z"), JavaValue(),
         [] { return JavaValue(VantaSDK::getRemoteConfigBoolean("k", true)); }, false},
        {"empty text gives the default", "getRemoteConfigString", sig(kS, kS), "",
         [] { return JavaValue(VantaSDK::getRemoteConfigString("new_version", "1.0.0")); }, "1.0.0"},
        {"null text gives the default", "getRemoteConfigString", sig(kS, kS), JavaValue::null(),
         [] { return JavaValue(VantaSDK::getRemoteConfigString("new_version", "1.0.0")); }, "1.0.0"},
        {"missing text gives {}", "getRemoteConfigString", sig(kS, kS), JavaValue(),
         [] { return JavaValue(VantaSDK::getRemoteConfigString("new_version", "1.0.0")); }, "{}"},
        {"null config item is empty", "getConfig", sig("I", kS), JavaValue::null(),
         [] { return JavaValue(VantaSDK::getConfig(1)); }, ""},
    };
    for (const auto& c : cases) {
        InProcessJava java;
        java.install();
        // Void can serve as the mark for "do not register" because none of the methods in this
        // table returns void.
        if (c.answer.kind() != JavaValue::Kind::Void) java.answer(kSdk, c.method, c.signature, c.answer);
        EXPECT_EQ(c.call(), c.expected) << c.what;
        expectClean(java, c.what);
    }
}

// No login method is registered, so the call into Java finds nothing. The function must be stored
// all the same, because the slot is what a later login result is delivered to.
TEST(VantaSDK, LoginStoresItsFunctionEvenWithoutJava) {
    InProcessJava java;
    java.install();
    bool called = false;
    VantaSDK::login([&](bool) { called = true; });
    // Calling an empty std::function throws, so the test stops here if the slot was not filled.
    ASSERT_TRUE(VantaSDK::onLoginCallback);
    VantaSDK::onLoginCallback(true);
    EXPECT_TRUE(called);
    // The slot is static and its closure refers to the local variable called, so it has to be
    // emptied before this function returns.
    VantaSDK::onLoginCallback = nullptr;
}

}  // namespace
