/*
 * Checks what the game's configuration getters make of Java's answers. Each test scripts answers
 * under a method name and its argument, calls the getters, and compares both the values and the
 * log of Java calls. The log is compared as a whole list, which fixes the number and the order of
 * the calls as well. Some keys are left unscripted on purpose, so that Java's own false or empty
 * text comes back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ADTag.h"
#include "foundation/RemoteConfig.h"
#include "foundation/SDKConfig.h"
#include "foundation/VantaSDK.h"
#include "jvm/JvmTest.h"
#include "support/LogCapture.h"

namespace jvmtest {
namespace {

using JvmRemoteConfig = JvmTest;

TEST_F(JvmRemoteConfig, RemoteValuesAskJavaEachTimeWithTheirDefaults) {
    java->answerInt("getRemoteConfigInt interstitialNumber", 0);  // 0 gives the default
    java->answerInt("getRemoteConfigInt openDailyChallenge", 2500);
    // Expected back as -1, so a negative answer counts as a real value and is not replaced the way
    // 0 is.
    java->answerInt("getRemoteConfigInt gameOverInChallenge", -1);
    java->answerBoolean("getRemoteConfigBoolean pauseAds", false);
    java->answerBoolean("getRemoteConfigBoolean bombVideo", true);
    // The object holds low but not open, high or stageScore, so 2 comes from Java and the other
    // three keep their defaults: true, 3 and 5000.
    java->answerText("getRemoteConfigString deathMode", u"{\"low\":2,\"note\":\"\u00e9\U0001F600\"}");
    // Text that cannot be parsed leaves the whole policy at its defaults 500, 200 and 5000.
    java->answerText("getRemoteConfigString mode_policy", u"not JSON \xD83D");

    EXPECT_EQ(RemoteConfig::getInterstitialNumber(), 3);
    EXPECT_EQ(RemoteConfig::getOpenDailyChallengeScore(), 2500);
    EXPECT_EQ(RemoteConfig::getGameOverInChallenge(), -1);
    EXPECT_FALSE(RemoteConfig::isPauseAdsOpen());
    EXPECT_TRUE(RemoteConfig::isBombVideoOpen());
    EXPECT_FALSE(RemoteConfig::isHomeAdsOpen()) << "Java's own default answer, false, is taken as it is";
    const auto death = RemoteConfig::getDeathModeConfig();
    EXPECT_TRUE(death.open);
    EXPECT_EQ(death.low, 2);
    EXPECT_EQ(death.high, 3);
    EXPECT_EQ(death.stageScore, 5000);
    const auto policy = RemoteConfig::getModePolicyConfig();
    EXPECT_EQ(policy.start, 500);
    EXPECT_EQ(policy.step, 200);
    EXPECT_EQ(policy.end, 5000);
    EXPECT_EQ(VantaSDK::getRemoteConfigString("new_version", "1.0.0"), "1.0.0") << "an empty answer";

    // The logged calls carry the key alone: defaults such as 3 and "1.0.0" are filled in on the
    // native side after Java has answered.
    EXPECT_EQ(java->takeCalls(), (std::vector<std::string>{
                                     R"(getRemoteConfigInt("interstitialNumber"))",
                                     R"(getRemoteConfigInt("openDailyChallenge"))",
                                     R"(getRemoteConfigInt("gameOverInChallenge"))",
                                     R"(getRemoteConfigBoolean("pauseAds"))",
                                     R"(getRemoteConfigBoolean("bombVideo"))",
                                     R"(getRemoteConfigBoolean("homeAds"))",
                                     R"(getRemoteConfigString("deathMode"))",
                                     R"(getRemoteConfigString("mode_policy"))",
                                     R"(getRemoteConfigString("new_version"))",
                                 }));
}

TEST_F(JvmRemoteConfig, InterstitialSwitchesByReason) {
    testsupport::LogCapture log;
    java->answerBoolean("getRemoteConfigBoolean gameOverAds", true);
    java->answerBoolean("getRemoteConfigBoolean dailyChallengeExit", true);
    EXPECT_TRUE(RemoteConfig::isFullAdOpen(ADTag::GameOver));
    // settingsHomeAds has no scripted answer, so this false is Java's default.
    EXPECT_FALSE(RemoteConfig::isFullAdOpen(ADTag::SettingsHome));
    EXPECT_TRUE(RemoteConfig::isFullAdOpen(ADTag::DailyChallengeExit));
    EXPECT_TRUE(RemoteConfig::isFullAdOpen(ADTag::Banner)) << "a reason without a switch";
    // Four questions but three calls: Banner is answered with true without asking Java.
    EXPECT_EQ(java->takeCalls(), (std::vector<std::string>{R"(getRemoteConfigBoolean("gameOverAds"))",
                                                           R"(getRemoteConfigBoolean("settingsHomeAds"))",
                                                           R"(getRemoteConfigBoolean("dailyChallengeExit"))"}));
    // The log line names the reason by its Full_ tag, not by the key Java was asked for.
    EXPECT_TRUE(log.contains("isFullAdOpen Full_GameOverAds true"));
    EXPECT_TRUE(log.contains("isFullAdOpen Full_SettingsHomeAds false"));
    EXPECT_TRUE(log.contains("isFullAdOpen Full_DailyChallengeExit true"));
}

TEST_F(JvmRemoteConfig, AppSettingsAreReadFromTheConfigurationItemsInOrder) {
    java->answerText("getConfig 1", u"appid-42");
    java->answerText("getConfig 11", u"user-\u00e9\U0001F600");
    java->answerNullText("getConfig 3");
    java->answerText("getConfig 6", u"\u4e2d\u6587");
    java->answerText("getConfig 9", u"2.1.0");
    SDKConfig::initSDKConfig();
    EXPECT_EQ(SDKConfig::appid, "appid-42");
    // Standard UTF-8 is expected here: the emoji takes the four bytes F0 9F 98 80, where JNI's
    // modified UTF-8 would give two three-byte surrogates.
    EXPECT_EQ(SDKConfig::uuid, "user-\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_EQ(SDKConfig::api, "") << "a null answer";
    EXPECT_EQ(SDKConfig::land, "") << "no answer: Java's empty text";
    EXPECT_EQ(SDKConfig::language, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(SDKConfig::version, "2.1.0");
    // Comes from getRankServerUrl and not from a configuration item, so the call list below has no
    // entry for it.
    EXPECT_EQ(SDKConfig::serverUrl, SDKConfig::getRankServerUrl());
    // The items are read as 1, 11, 3, 7, 6, 9, not in ascending order; 7 is the unscripted one
    // behind land.
    EXPECT_EQ(java->takeCalls(), (std::vector<std::string>{"getConfig(1)", "getConfig(11)", "getConfig(3)",
                                                           "getConfig(7)", "getConfig(6)", "getConfig(9)"}));
}

}  // namespace
}  // namespace jvmtest
