/*
 * Checks the game's Java bridge from a table of calls: what the Java side logs for a call, what
 * comes back, and what comes back when the Java method throws. Three of the tests walk the table;
 * the other asks for methods the VM cannot find. The fixture's java object is told the answer
 * before a call and asked for its log after it. Results are wrapped as JavaValue, so void, number
 * and text calls compare in the same way. Taking the log or the VM's output empties it, so the
 * lines of one step do not count for the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/VantaSDK.h"
#include "jni/JavaValue.h"
#include "jni/JniHelper.h"
#include "jvm/JvmTest.h"
#include "support/LogCapture.h"

using engine::JavaValue;

namespace jvmtest {
namespace {

// A text with letters outside ASCII and an emoji, as the game sends it
// (UTF-8) and as Java receives it (the log's UTF-16 escapes).
const std::string kRich = "caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80";
// The raw literal keeps each backslash, so this is the text of the log itself and not the letters.
// The emoji lies above U+FFFF and needs two escapes: the four bytes F0 9F 98 80 are U+1F600, which
// UTF-16 writes as d83d followed by de00.
const std::string kRichInJava = R"(caf\u00e9 \u4e2d\u6587 \ud83d\ude00)";
// Bytes that are not UTF-8 reach Java as U+FFFD.
const std::string kBroken = "bad \xFF byte";
// FF can neither begin nor continue a UTF-8 sequence, so that one byte becomes one replacement
// character and the text on both sides of it stays.
const std::string kBrokenInJava = R"(bad \ufffd byte)";

// Adds the double quotes that the Java log writes around a text argument. Nothing inside is
// escaped, so the text must already be in the log's form: rows pass kRichInJava here, not kRich.
std::string q(const std::string& text) { return "\"" + text + "\""; }

// One call of the bridge: how the Java side answers, what Java logs, what
// the bridge gives back with the method answering and with it throwing.
struct BridgeCall {
    // Labels the row in failure messages. It tells overloads apart, which the Java name cannot do:
    // seven rows end in the Java method ping.
    const char* op;
    // The name of the method in Java, which can differ from the bridge's: hasFullAd calls hasFull,
    // copyToClipboard calls copyText. It is the key for fail() and part of the logged error, so it
    // has to match the Java spelling.
    const char* javaMethod;
    // Runs before the call. The key it sets is the method name alone or the name followed by an
    // argument, as in "getConfig 9" or "probe t".
    std::function<void(JavaSide&)> answer;
    std::function<JavaValue()> call;
    // The exact line expected in the Java log, with texts in quotes and numbers and booleans bare,
    // as in showRewardAd("passlevel", 2). Arguments the bridge fills in itself show up too:
    // trackEvent with only a name logs "default,default" as its second argument.
    std::string logged;
    // In rows with a result this differs from whenThrowing, so a fallback value cannot pass for an
    // answer.
    JavaValue answered;
    // The remote config rows for int, long and double expect the default their call passes in: 3,
    // 7 and 1.5. Other rows with a result expect a fixed value such as false, 0, "" or "{}", and
    // void rows the empty JavaValue.
    JavaValue whenThrowing;
};

// Fits a call without a result into the table by giving back an empty JavaValue after it. For such
// rows the comparison of results shows only that the call returned; the logged line is the real
// check. The lambda holds its own copy of f, because it runs after this function has returned.
std::function<JavaValue()> v(std::function<void()> f) {
    return [f] {
        f();
        return JavaValue();
    };
}

// For rows with no answer to prepare. The tests call answer on each row without asking whether it
// is set, and calling an empty std::function throws, so this gives a function that does nothing.
std::function<void(JavaSide&)> none() {
    return [](JavaSide&) {};
}

// Builds a new table on each call. The long rows spell their values as int64_t to match what the
// bridge returns, and the shift needs it as well: 1 << 40 does not fit a 32-bit int. A result cut
// to 32 bits on the way would turn 2^40 into 0 and fail the row.
std::vector<BridgeCall> bridgeCalls() {
    // The lambdas capture this by value. They run after this function has returned, when a
    // reference to the local would dangle.
    const std::string pl = VantaSDK::AD_GAME_PASSLEVEL;
    // Equal to what v() gives back, so it stands as the expected result of void calls.
    const JavaValue nothing;
    // Text answers go in as UTF-16 and are expected back as UTF-8. The answer of
    // getRemoteConfigString ends in the lone surrogate D83D, which has no UTF-8 form, so it is
    // expected as EF BF BD, the bytes of U+FFFD.
    return {
        {"onQuit", "onQuit", none(), v([] { VantaSDK::onQuit(); }), "onQuit()", nothing, nothing},
        {"toast", "toast", none(), v([] { VantaSDK::toast(kRich); }), "toast(" + q(kRichInJava) + ")", nothing, nothing},
        {"hasRewardAd", "hasRewardAd", [](JavaSide& j) { j.answerBoolean("hasRewardAd passlevel", true); },
         [pl] { return JavaValue(VantaSDK::hasRewardAd(pl)); }, R"(hasRewardAd("passlevel"))", true, false},
        {"showRewardAd", "showRewardAd", none(), v([pl] { VantaSDK::showRewardAd(pl, 2); }),
         R"(showRewardAd("passlevel", 2))", nothing, nothing},
        {"hasFullAd", "hasFull", [](JavaSide& j) { j.answerBoolean("hasFull", true); },
         [pl] { return JavaValue(VantaSDK::hasFullAd(pl)); }, R"(hasFull("passlevel"))", true, false},
        {"showFullAd", "showFullAd", none(), v([pl] { VantaSDK::showFullAd(pl); }), R"(showFullAd("passlevel"))",
         nothing, nothing},
        {"rateUs", "rate", none(), v([] { VantaSDK::rateUs(); }), "rate()", nothing, nothing},
        {"getApp", "getApp", none(), v([] { VantaSDK::getApp("com.example.puzzle"); }),
         R"(getApp("com.example.puzzle"))", nothing, nothing},
        {"getConfig", "getConfig", [](JavaSide& j) { j.answerText("getConfig 9", u"1.2.3 \U0001F600"); },
         [] { return JavaValue(VantaSDK::getConfig(9)); }, "getConfig(9)", "1.2.3 \xF0\x9F\x98\x80", ""},
        {"getRemoteConfigInt", "getRemoteConfigInt", [](JavaSide& j) { j.answerInt("getRemoteConfigInt", 5); },
         [] { return JavaValue(VantaSDK::getRemoteConfigInt("interstitialNumber", 3)); },
         R"(getRemoteConfigInt("interstitialNumber"))", 5, 3},
        {"getRemoteConfigLong", "getRemoteConfigLong",
         [](JavaSide& j) { j.answerLong("getRemoteConfigLong", int64_t{1} << 40); },
         [] { return JavaValue(VantaSDK::getRemoteConfigLong("k", 7)); }, R"(getRemoteConfigLong("k"))",
         int64_t{1} << 40, int64_t{7}},
        {"getRemoteConfigDouble", "getRemoteConfigDouble", [](JavaSide& j) { j.answerDouble("getRemoteConfigDouble", 2.5); },
         [] { return JavaValue(VantaSDK::getRemoteConfigDouble("k", 1.5)); }, R"(getRemoteConfigDouble("k"))", 2.5, 1.5},
        {"getRemoteConfigBoolean", "getRemoteConfigBoolean",
         [](JavaSide& j) { j.answerBoolean("getRemoteConfigBoolean", true); },
         [] { return JavaValue(VantaSDK::getRemoteConfigBoolean("pauseAds", true)); },
         R"(getRemoteConfigBoolean("pauseAds"))", true, false},
        {"getRemoteConfigString", "getRemoteConfigString",
         [](JavaSide& j) { j.answerText("getRemoteConfigString", u"2.0 \xD83D"); },
         [] { return JavaValue(VantaSDK::getRemoteConfigString("new_version", "1.0.0")); },
         R"(getRemoteConfigString("new_version"))", "2.0 \xEF\xBF\xBD", "{}"},
        {"pushLocalMessage", "pushLocalMessage", none(),
         v([] { VantaSDK::pushLocalMessage("daily", kRich, "content", 60, 3600, true, "open", ""); }),
         R"(pushLocalMessage("daily", ")" + kRichInJava + R"(", "content", 60, 3600, true, "open", ""))", nothing,
         nothing},
        {"cancelLocalNotification", "cancelLocalMessage", none(), v([] { VantaSDK::cancelLocalNotification("daily"); }),
         R"(cancelLocalMessage("daily"))", nothing, nothing},
        {"trackEvent(name)", "trackEvent", none(), v([] { VantaSDK::trackEvent("clickStart"); }),
         R"(trackEvent("clickStart", "default,default"))", nothing, nothing},
        {"trackEvent(name, detail)", "trackEvent", none(), v([] { VantaSDK::trackEvent("interstitial", kRich); }),
         R"(trackEvent("interstitial", ")" + kRichInJava + R"("))", nothing, nothing},
        {"hasBanner", "hasBanner", [](JavaSide& j) { j.answerBoolean("hasBanner", true); },
         [pl] { return JavaValue(VantaSDK::hasBanner(pl)); }, R"(hasBanner("passlevel"))", true, false},
        {"showBanner", "showBanner", none(), v([] { VantaSDK::showBanner(4); }), "showBanner(4)", nothing, nothing},
        {"closeBanner", "closeBanner", none(), v([] { VantaSDK::closeBanner(); }), "closeBanner()", nothing, nothing},
        {"isNetworkConnected", "isNetworkConnected", [](JavaSide& j) { j.answerBoolean("isNetworkConnected", true); },
         [] { return JavaValue(VantaSDK::isNetworkConnected()); }, "isNetworkConnected()", true, false},
        {"login", "login", none(), v([] { VantaSDK::login([](bool) {}); }), "login()", nothing, nothing},
        {"logout", "logout", none(), v([] { VantaSDK::logout(); }), "logout()", nothing, nothing},
        {"isLogin", "isLogin", [](JavaSide& j) { j.answerBoolean("isLogin", true); },
         [] { return JavaValue(VantaSDK::isLogin()); }, "isLogin()", true, false},
        {"me", "me", [](JavaSide& j) { j.answerText("me", u"{\"name\":\"Jos\u00e9 \U0001F600\"}"); },
         [] { return JavaValue(VantaSDK::me()); }, "me()", "{\"name\":\"Jos\xC3\xA9 \xF0\x9F\x98\x80\"}", ""},
        {"friends", "friends", [](JavaSide& j) { j.answerText("friends", u"[]"); },
         [] { return JavaValue(VantaSDK::friends()); }, "friends()", "[]", ""},
        {"like", "like", none(), v([] { VantaSDK::like(); }), "like()", nothing, nothing},
        {"invite", "invite", none(), v([] { VantaSDK::invite(); }), "invite()", nothing, nothing},
        {"share", "share", none(), v([] { VantaSDK::share(); }), "share()", nothing, nothing},
        {"checkUpdate", "checkUpdate", none(), v([] { VantaSDK::checkUpdate(); }), "checkUpdate()", nothing, nothing},
        {"getExtraData", "getExtraData", [](JavaSide& j) { j.answerText("getExtraData", u"\u4e2d"); },
         [] { return JavaValue(VantaSDK::getExtraData()); }, "getExtraData()", "\xE4\xB8\xAD", ""},
        {"copyToClipboard", "copyText", none(), v([] { VantaSDK::copyToClipboard(kBroken); }),
         "copyText(" + q(kBrokenInJava) + ")", nothing, nothing},
        {"cacheUrl", "cacheUrl", [](JavaSide& j) { j.answerText("cacheUrl", u"{\"path\":\"/cache/a.png\"}"); },
         [] { return JavaValue(VantaSDK::cacheUrl("https://cdn.example.org/a.png")); },
         R"(cacheUrl("https://cdn.example.org/a.png"))", "{\"path\":\"/cache/a.png\"}", "{}"},
        {"setUserProperty", "setUserProperty", none(), v([] { VantaSDK::setUserProperty("tier", "gold"); }),
         R"(setUserProperty("tier", "gold"))", nothing, nothing},
        {"hasNativeBanner", "hasNativeBanner", [](JavaSide& j) { j.answerBoolean("hasNativeBanner", true); },
         [] { return JavaValue(VantaSDK::hasNativeBanner()); }, "hasNativeBanner()", true, false},
        {"showNativeBanner", "showNativeBanner", none(), v([pl] { VantaSDK::showNativeBanner(1, 2, 300, 50, pl); }),
         R"(showNativeBanner(1, 2, 300, 50, "passlevel"))", nothing, nothing},
        {"closeNativeBanner", "closeNativeBanner", none(), v([] { VantaSDK::closeNativeBanner(); }),
         "closeNativeBanner()", nothing, nothing},
        {"hasNativeIcon", "hasNativeIcon", [](JavaSide& j) { j.answerBoolean("hasNativeIcon", true); },
         [] { return JavaValue(VantaSDK::hasNativeIcon()); }, "hasNativeIcon()", true, false},
        {"showNativeIcon", "showNativeIcon", none(), v([pl] { VantaSDK::showNativeIcon(-5, 6, 70, 80, pl); }),
         R"(showNativeIcon(-5, 6, 70, 80, "passlevel"))", nothing, nothing},
        {"closeNativeIcon", "closeNativeIcon", none(), v([] { VantaSDK::closeNativeIcon(); }), "closeNativeIcon()",
         nothing, nothing},
        {"postEmail", "PostEmail", none(), v([] { VantaSDK::postEmail("a@example.org", kRich); }),
         R"(PostEmail("a@example.org", ")" + kRichInJava + R"("))", nothing, nothing},
        {"isIPad", "isPad", [](JavaSide& j) { j.answerBoolean("isPad", true); },
         [] { return JavaValue(VantaSDK::isIPad()); }, "isPad()", true, false},
        {"callVoidMethod()", "ping", none(), v([] { VantaSDK::callVoidMethod("ping"); }), "ping()", nothing, nothing},
        {"callVoidMethod(text)", "ping", none(), v([] { VantaSDK::callVoidMethod("ping", kRich); }),
         "ping(" + q(kRichInJava) + ")", nothing, nothing},
        {"callVoidMethod(int)", "ping", none(), v([] { VantaSDK::callVoidMethod("ping", -3); }), "ping(-3)", nothing,
         nothing},
        {"callVoidMethod(text, int)", "ping", none(), v([] { VantaSDK::callVoidMethod("ping", "t", 3); }),
         R"(ping("t", 3))", nothing, nothing},
        {"callVoidMethod(text, text)", "ping", none(),
         v([] { VantaSDK::callVoidMethod("ping", std::string("a"), std::string("b")); }), R"(ping("a", "b"))", nothing,
         nothing},
        {"callVoidMethod(4 ints, text)", "ping", none(), v([] { VantaSDK::callVoidMethod("ping", 1, 2, 3, 4, "t"); }),
         R"(ping(1, 2, 3, 4, "t"))", nothing, nothing},
        {"callVoidUTFMethod", "ping", none(), v([] { VantaSDK::callVoidUTFMethod("ping", kBroken); }),
         "ping(" + q(kBrokenInJava) + ")", nothing, nothing},
        {"callBoolMethod()", "probe", [](JavaSide& j) { j.answerBoolean("probe", true); },
         [] { return JavaValue(VantaSDK::callBoolMethod("probe")); }, "probe()", true, false},
        {"callBoolMethod(text)", "probe", [](JavaSide& j) { j.answerBoolean("probe t", true); },
         [] { return JavaValue(VantaSDK::callBoolMethod("probe", "t")); }, R"(probe("t"))", true, false},
        {"callIntMethod", "count", [](JavaSide& j) { j.answerInt("count", -9); },
         [] { return JavaValue(VantaSDK::callIntMethod("count", "t")); }, R"(count("t"))", -9, 0},
        {"callLongMethod", "total", [](JavaSide& j) { j.answerLong("total", INT64_MIN); },
         [] { return JavaValue(VantaSDK::callLongMethod("total", "t")); }, R"(total("t"))", JavaValue(INT64_MIN),
         int64_t{0}},
        {"callDoubleMethod", "ratio", [](JavaSide& j) { j.answerDouble("ratio", 0.25); },
         [] { return JavaValue(VantaSDK::callDoubleMethod("ratio", "t")); }, R"(ratio("t"))", 0.25, 0.0},
        {"callUTFMethod()", "label", [](JavaSide& j) { j.answerText("label", u"r"); },
         [] { return JavaValue(VantaSDK::callUTFMethod("label")); }, "label()", "r", ""},
        {"callUTFMethod(int)", "label", [](JavaSide& j) { j.answerText("label 4", u"four \u00e9"); },
         [] { return JavaValue(VantaSDK::callUTFMethod("label", 4)); }, "label(4)", "four \xC3\xA9", ""},
        {"callUTFMethod(text)", "label", [](JavaSide& j) { j.answerText("label", u"r"); },
         [] { return JavaValue(VantaSDK::callUTFMethod("label", std::string("t"))); }, R"(label("t"))", "r", "{}"},
    };
}

using JvmCallTable = JvmTest;

// Runs each row with its Java method answering normally. The checks are EXPECTs labelled with op,
// so one broken row does not hide the rows after it.
TEST_F(JvmCallTable, EveryCallReachesItsJavaMethodAndGivesItsAnswer) {
    for (const auto& c : bridgeCalls()) {
        java->reset();
        c.answer(*java);
        EXPECT_EQ(c.call(), c.answered) << c.op;
        expectNoPendingException(c.op);
        // Comparing the whole list instead of searching it also catches a second call, or a call
        // to some other method.
        EXPECT_EQ(java->takeCalls(), std::vector<std::string>{c.logged}) << c.op;
    }
}

// Makes the Java method of each row throw. An exception left pending would make most later JNI
// calls illegal, so the bridge has to clear it before it returns its fallback.
TEST_F(JvmCallTable, AJavaMethodThatThrowsGivesTheMissingResultAndLeavesNoException) {
    testsupport::LogCapture log;
    for (const auto& c : bridgeCalls()) {
        java->reset();
        // The normal answer is set although the method is going to throw. hasBanner has true
        // waiting, so getting false shows that the result comes from the failure and not from an
        // answer nobody gave.
        c.answer(*java);
        java->fail(c.javaMethod, "SDK not ready");
        EXPECT_EQ(c.call(), c.whenThrowing) << c.op;
        expectNoPendingException(c.op);
        // The call is logged on the Java side even though it throws, so the arguments are checked
        // here just as in the normal case.
        EXPECT_EQ(java->takeCalls(), std::vector<std::string>{c.logged}) << c.op << ": the method was reached";
        // The dot and the word after the name pin it at both ends: for rate the log must hold
        // ".rate threw", which a longer method name containing rate would not match.
        EXPECT_TRUE(log.contains(std::string(".") + c.javaMethod + " threw")) << c.op;
        // Several rows throw from the same method. Without this, the message of the first ping row
        // would satisfy the later ones too.
        log.clear();
        // The bridge has the VM describe the exception; nothing else is printed.
        EXPECT_EQ(jvm->takeOutput(), "Exception in thread \"main\" ") << c.op;
    }
}

// JNI finds a method by its name and its full signature, return type included, so one that exists
// is still not found when asked for with other types. A failed lookup leaves an exception in the
// VM, which the bridge has to clear as well.
TEST_F(JvmCallTable, MethodsTheVmDoesNotHaveAreNotCalled) {
    struct Case {
        const char* what;
        std::function<JavaValue()> call;
        // Depends on the overload, as in the table: callUTFMethod gives "{}" when called with a
        // text and "" when called with an int.
        JavaValue expected;
    } cases[] = {
        {"void, no such name", v([] { VantaSDK::callVoidMethod("noSuchMethod", "t"); }), JavaValue()},
        {"boolean, no such name", [] { return JavaValue(VantaSDK::callBoolMethod("noSuchMethod")); }, false},
        {"text, no such name", [] { return JavaValue(VantaSDK::callUTFMethod("noSuchMethod", std::string("t"))); },
         "{}"},
        {"a void method asked for a boolean", [] { return JavaValue(VantaSDK::callBoolMethod("toast", "t")); }, false},
        {"an int method asked for a long", [] { return JavaValue(VantaSDK::callLongMethod("count", "t")); },
         int64_t{0}},
        {"a text method asked with an int", [] { return JavaValue(VantaSDK::callUTFMethod("me", 1)); }, ""},
        {"no such class",
         [] {
             // Goes to the JNI helper directly, because the class is a parameter there. A call
             // that could not be made comes back without a value, so has_value() is expected to be
             // false.
             return JavaValue(engine::JniHelper::callStaticBooleanMethod("com/android/client/NoSuchClass", "isPad",
                                                                         "()Z")
                                  .has_value());
         },
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.what;
        expectNoPendingException(c.what);
    }
    // Checked once after all the cases: had one of them reached toast, count or me, Java would
    // have logged a line.
    EXPECT_TRUE(java->takeCalls().empty());
}

// Every call looks its class and method up and makes its strings anew; run
// in a frame of 16 local references, one reference left behind per call
// would outgrow it many times over, and the VM would report it.
TEST_F(JvmCallTable, TenThousandCallsLeaveNoLocalReferenceBehind) {
    // Built once outside the loop, so that the loop repeats only the calls and their answers.
    const auto calls = bridgeCalls();
    size_t made = 0;
    // Tested between passes only, so the last pass is finished: with 58 rows the loop ends after
    // 173 passes and 10034 calls.
    while (made < 10000) {
        for (const auto& c : calls) {
            // Setting the answer goes through JNI too, so the test's own helper must not leave
            // references behind either.
            c.answer(*java);
            // The result is dropped here; the first test compares the values.
            c.call();
            ++made;
        }
        // An ASSERT, since the passes after a broken one would tell nothing new. Taking the log on
        // each pass also keeps it from growing over thousands of calls.
        ASSERT_EQ(java->takeCalls().size(), calls.size());
        // The strict JNI checking reports through the VM's output, so a single warning ends the
        // test, and the message tells how many calls it took.
        ASSERT_EQ(jvm->takeOutput(), "") << "after " << made << " calls";
    }
}

}  // namespace
}  // namespace jvmtest
