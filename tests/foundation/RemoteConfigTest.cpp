/*
 * Checks how RemoteConfig and SDKConfig turn answers from the Java side into C++ values, with
 * InProcessJava playing Java inside the test process. A test defines or removes static methods on
 * the kSdk class, calls a getter, then compares the result and often the recorded calls and log
 * lines too. Removing a method is how the tests reach the fallback values. SDKConfig keeps its
 * values in static members that outlive a test, so its tests set a known address first and pass an
 * empty one to return to the default.
 */
#include <gtest/gtest.h>

#include <functional>

#include "foundation/RemoteConfig.h"
#include "foundation/SDKConfig.h"
#include "jni/InProcessJava.h"
#include "support/LogCapture.h"

using engine::InProcessJava;
using engine::JavaCall;
using engine::JavaValue;

namespace {

// JNI finds a static method by class, name and signature together, so the same strings must be
// used to define a method and to remove it again.
const char* const kSdk = "com/android/client/Vanta";
const char* const kBool = "(Ljava/lang/String;)Z";
const char* const kInt = "(Ljava/lang/String;)I";
const char* const kText = "(Ljava/lang/String;)Ljava/lang/String;";

// GoogleTest builds a new fixture object for each test, so methods defined on java and calls
// recorded by it do not carry over to the next test.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override { java.install(); }
    // Java answers `value` for `key` and the Java default for any other key.
    void remoteText(const std::string& key, JavaValue value) {
        // The lambda runs after remoteText has returned, so key and value are captured by copy. A
        // getter that asks for a wrong key receives empty text and falls back to its defaults, so
        // the rows that expect other numbers are the ones that prove the key.
        java.defineStatic(kSdk, "getRemoteConfigString", kText, [key, value](const JavaCall& c) {
            return c.args[0].asString() == key ? value : JavaValue("");
        });
    }
    InProcessJava java;
};

// Fallback works member by member once the text parses to an object: {"low":2} changes low and
// leaves high at 3 and stageScore at 5000. A member of the wrong type keeps its own default, so
// 2.5 does not become 2 and "2" is not converted. Text that fails to parse is dropped whole: the
// truncated {"low":2 leaves low at 1.
TEST_F(RemoteConfigTest, DeathModeFromRemoteText) {
    struct Case {
        const char* what;
        JavaValue text;  // void: the Java method is missing
        bool open;
        int low, high, stageScore;
    } cases[] = {
        {"missing method", JavaValue(), true, 1, 3, 5000},
        {"empty text", "", true, 1, 3, 5000},
        {"empty object", "{}", true, 1, 3, 5000},
        {"only low", "{\"low\":2}", true, 2, 3, 5000},
        {"every member", "{\"open\":false,\"low\":4,\"high\":9,\"stageScore\":800}", false, 4, 9, 800},
        {"members of the wrong type", "{\"open\":1,\"low\":\"2\",\"high\":2.5,\"stageScore\":null}", true, 1, 3, 5000},
        {"not JSON", "deathMode=on", true, 1, 3, 5000},
        {"truncated", "{\"low\":2", true, 1, 3, 5000},
        {"array root", "[2,3]", true, 1, 3, 5000},
        {"number root", "7", true, 1, 3, 5000},
    };
    for (const auto& c : cases) {
        // Removing the method first clears the previous row's answer. A row whose text is Void
        // then defines nothing and really runs without the Java method.
        java.removeStatic(kSdk, "getRemoteConfigString", kText);
        if (c.text.kind() != JavaValue::Kind::Void) remoteText("deathMode", c.text);
        auto config = RemoteConfig::getDeathModeConfig();
        EXPECT_EQ(config.open, c.open) << c.what;
        EXPECT_EQ(config.low, c.low) << c.what;
        EXPECT_EQ(config.high, c.high) << c.what;
        EXPECT_EQ(config.stageScore, c.stageScore) << c.what;
    }
}

// Same scheme as the death mode test, with defaults 500, 200 and 5000. The partial row changes
// step alone, the unknown member "other" is ignored, and a long run of unclosed brackets has to
// end in the defaults like other malformed text.
TEST_F(RemoteConfigTest, ModePolicyFromRemoteText) {
    struct Case {
        const char* what;
        JavaValue text;
        int start, step, end;
    } cases[] = {
        {"missing method", JavaValue(), 500, 200, 5000},
        {"empty text", "", 500, 200, 5000},
        {"empty object", "{}", 500, 200, 5000},
        {"not JSON", "not json", 500, 200, 5000},
        {"partial", "{\"step\":50}", 500, 50, 5000},
        {"every member", "{\"start\":1,\"step\":2,\"end\":3,\"other\":4}", 1, 2, 3},
        {"nested depth", "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[", 500, 200, 5000},
    };
    for (const auto& c : cases) {
        java.removeStatic(kSdk, "getRemoteConfigString", kText);
        if (c.text.kind() != JavaValue::Kind::Void) remoteText("mode_policy", c.text);
        auto config = RemoteConfig::getModePolicyConfig();
        EXPECT_EQ(config.start, c.start) << c.what;
        EXPECT_EQ(config.step, c.step) << c.what;
        EXPECT_EQ(config.end, c.end) << c.what;
    }
}

// Tags 2 to 7 each have a Java switch; -1, 0, 1 and 8 lie around that range and must report open
// without asking Java or writing to the log.
TEST_F(RemoteConfigTest, IsFullAdOpenForEveryTag) {
    struct Case {
        int tag;
        const char* key;  // null: no switch, always open
        const char* logName;
    } cases[] = {
        {0, nullptr, nullptr},
        {1, nullptr, nullptr},
        {2, "gameOverAds", "Full_GameOverAds"},
        {3, "settingsRestartAds", "Full_SettingsRestartAds"},
        {4, "settingsHomeAds", "Full_SettingsHomeAds"},
        {5, "unlockscreenAds", "Full_UnlockscreenAds"},
        {6, "dailyChallenge", "Full_DailyChallengeWinOrLose"},
        {7, "dailyChallengeExit", "Full_DailyChallengeExit"},
        {8, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const ADTag tag = static_cast<ADTag>(c.tag);
        for (bool answer : {true, false}) {
            // A new capture and cleared calls for each answer let the checks below count exactly
            // one call and one log line per query.
            testsupport::LogCapture log;
            java.clearCalls();
            java.answer(kSdk, "getRemoteConfigBoolean", kBool, answer);
            bool open = RemoteConfig::isFullAdOpen(tag);
            if (!c.key) {
                EXPECT_TRUE(open) << c.tag;
                EXPECT_TRUE(java.calls().empty()) << c.tag << ": no switch, no question";
                EXPECT_TRUE(log.lines().empty()) << c.tag;
                // key and logName are null for these tags, so the checks that build strings from
                // them must be skipped.
                continue;
            }
            EXPECT_EQ(open, answer) << c.tag;
            auto calls = java.callsTo("getRemoteConfigBoolean");
            // This has to be an ASSERT because calls[0] is read next; the log check below guards
            // lines()[0] in the same way.
            ASSERT_EQ(calls.size(), 1u) << c.tag;
            EXPECT_EQ(calls[0].args[0].asString(), c.key);
            ASSERT_EQ(log.lines().size(), 1u) << c.tag;
            // For tag 2 and the answer true, the expected line is "isFullAdOpen Full_GameOverAds
            // true".
            EXPECT_EQ(log.lines()[0], std::string("isFullAdOpen ") + c.logName + (answer ? " true" : " false"));
        }
        if (c.key) {
            // Without the Java method the switch is off, whatever the default.
            testsupport::LogCapture log;
            java.removeStatic(kSdk, "getRemoteConfigBoolean", kBool);
            EXPECT_FALSE(RemoteConfig::isFullAdOpen(tag)) << c.tag;
            EXPECT_TRUE(log.contains(std::string(c.logName) + " false"));
        }
    }
}

// An int getter treats the answer 0 like a missing method and returns its default, so
// openDailyChallenge answering 0 gives 1000 while 7 comes through as 7. Boolean getters pass the
// answer on and give false when the method is gone.
TEST_F(RemoteConfigTest, PlainGettersAskTheirKeyEveryTime) {
    struct Case {
        const char* key;
        bool isInt;
        int def;  // the default of an int key (boolean keys give the answer, false when missing)
        std::function<int()> get;
    } cases[] = {
        {"openDailyChallenge", true, 1000, [] { return RemoteConfig::getOpenDailyChallengeScore(); }},
        {"interstitialNumber", true, 3, [] { return RemoteConfig::getInterstitialNumber(); }},
        {"gameOverInChallenge", true, 1, [] { return RemoteConfig::getGameOverInChallenge(); }},
        {"appOpenAds", false, 0, [] { return int(RemoteConfig::getAppOpenAds()); }},
        {"bombVideo", false, 0, [] { return int(RemoteConfig::isBombVideoOpen()); }},
        {"pauseAds", false, 0, [] { return int(RemoteConfig::isPauseAdsOpen()); }},
        {"homeAds", false, 0, [] { return int(RemoteConfig::isHomeAdsOpen()); }},
    };
    for (const auto& c : cases) {
        InProcessJava side;
        side.install();
        // The lambda below holds this variable by reference, so assigning to it between two getter
        // calls changes what Java answers without defining the method again.
        int answer = 0;
        const std::string key = c.key;
        side.defineStatic(kSdk, c.isInt ? "getRemoteConfigInt" : "getRemoteConfigBoolean", c.isInt ? kInt : kBool,
                          [&answer, key, isInt = c.isInt](const JavaCall& call) {
                              // A wrong key shows up in the results: -99 matches no expected int,
                              // and a constant false fails the later check that expects 1.
                              if (call.args[0].asString() != key) return isInt ? JavaValue(-99) : JavaValue(false);
                              return isInt ? JavaValue(answer) : JavaValue(answer != 0);
                          });
        if (c.isInt) {
            EXPECT_EQ(c.get(), c.def) << c.key << " answering 0";
            answer = 7;
            EXPECT_EQ(c.get(), 7) << c.key;
        } else {
            EXPECT_EQ(c.get(), 0) << c.key;
            answer = 1;
            EXPECT_EQ(c.get(), 1) << c.key;
        }
        // One call for each of the two queries so far. The count is taken before the method is
        // removed, so the query for the missing method does not enter into it.
        EXPECT_EQ(side.calls().size(), 2u) << c.key << ": nothing is cached";
        side.removeStatic(kSdk, c.isInt ? "getRemoteConfigInt" : "getRemoteConfigBoolean", c.isInt ? kInt : kBool);
        EXPECT_EQ(c.get(), c.isInt ? c.def : 0) << c.key << " missing";
        // side is destroyed at the end of this iteration, so the fixture's java is installed again
        // before that happens.
        java.install();
    }
}

// Java answers item n with the text "item" plus n, so each field reveals which number it was read
// from: uuid holding "item11" means that it asked for 11.
TEST_F(RemoteConfigTest, InitSDKConfigReadsItemsInOrder) {
    java.defineStatic(kSdk, "getConfig", "(I)Ljava/lang/String;",
                      [](const JavaCall& c) { return JavaValue("item" + std::to_string(c.args[0].asInt())); });
    ASSERT_TRUE(SDKConfig::setRankServerUrl("http://127.0.0.1:8080/"));
    SDKConfig::initSDKConfig();
    EXPECT_EQ(SDKConfig::appid, "item1");
    EXPECT_EQ(SDKConfig::uuid, "item11");
    EXPECT_EQ(SDKConfig::api, "item3");
    EXPECT_EQ(SDKConfig::land, "item7");
    EXPECT_EQ(SDKConfig::language, "item6");
    EXPECT_EQ(SDKConfig::version, "item9");
    // The trailing slash of the address set above is gone by the time it reaches serverUrl.
    EXPECT_EQ(SDKConfig::serverUrl, "http://127.0.0.1:8080");
    std::vector<int> order;
    for (const auto& c : java.calls()) order.push_back(c.args[0].asInt());
    // Comparing the whole list checks the order and also that no further item was requested.
    EXPECT_EQ(order, (std::vector<int>{1, 11, 3, 7, 6, 9}));

    java.removeStatic(kSdk, "getConfig", "(I)Ljava/lang/String;");
    ASSERT_TRUE(SDKConfig::setRankServerUrl(""));
    SDKConfig::initSDKConfig();
    // The fields still held "item..." texts from the first run, so an empty concatenation shows
    // that a missing method overwrites old values with empty text.
    EXPECT_EQ(SDKConfig::appid + SDKConfig::uuid + SDKConfig::api + SDKConfig::land + SDKConfig::language +
                  SDKConfig::version,
              "");
    EXPECT_EQ(SDKConfig::serverUrl, SDKConfig::DEFAULT_RANK_SERVER_URL);
}

TEST(SDKConfig, ServerSettingsTakeOnlyPlainHttpAddresses) {
    struct Case {
        const char* url;
        bool taken;
        const char* stored;
    } cases[] = {
        {"https://rank.example.org", true, "https://rank.example.org"},
        {"http://localhost:8080/", true, "http://localhost:8080"},
        {"http://[::1]:9000/base//", true, "http://[::1]:9000/base"},
        {"https://rank.example.org/v2", true, "https://rank.example.org/v2"},
        {"ftp://rank.example.org", false, nullptr},
        {"rank.example.org", false, nullptr},
        {"https://", false, nullptr},
        {"https:///path", false, nullptr},
        {"https://user@evil.example", false, nullptr},
        {"https://rank.example.org/?x=1", false, nullptr},
        {"https://rank.example.org/a b", false, nullptr},
        {"https://rank.example.org\r\nHost: x", false, nullptr},
    };
    for (const auto& c : cases) {
        // Starting from a known address makes a refusal visible: the setter returns false and this
        // earlier value must still be there.
        ASSERT_TRUE(SDKConfig::setRankServerUrl("https://before.example.org"));
        EXPECT_EQ(SDKConfig::setRankServerUrl(c.url), c.taken) << c.url;
        EXPECT_EQ(SDKConfig::getRankServerUrl(), c.taken ? c.stored : "https://before.example.org") << c.url;
    }
    SDKConfig::setRankServerUrl("");
    EXPECT_EQ(SDKConfig::getRankServerUrl(), "https://rank.example.org");

    // The lookup takes the same addresses, kept whole (its path is its own).
    for (const auto& c : cases) {
        ASSERT_TRUE(SDKConfig::setLookupServerUrl("https://before.example.org/json/"));
        EXPECT_EQ(SDKConfig::setLookupServerUrl(c.url), c.taken) << c.url;
        EXPECT_EQ(SDKConfig::getLookupServerUrl(), c.taken ? c.url : "https://before.example.org/json/") << c.url;
    }
    ASSERT_TRUE(SDKConfig::setLookupServerUrl(""));
    EXPECT_EQ(SDKConfig::getLookupServerUrl(), "https://geoip.example.org/json/");
    ASSERT_TRUE(SDKConfig::setLookupServerUrl("http://127.0.0.1:9/json/"));
    // lookupUrl is compared after initSDKConfig has run, since that call brings the configured
    // address into the field.
    SDKConfig::initSDKConfig();
    EXPECT_EQ(SDKConfig::lookupUrl, "http://127.0.0.1:9/json/");
    SDKConfig::setLookupServerUrl("");
    SDKConfig::initSDKConfig();
    EXPECT_EQ(SDKConfig::lookupUrl, SDKConfig::DEFAULT_LOOKUP_URL);
}

}  // namespace
