/*
 * Puts the desktop's scripted Java side beneath the game's own wrappers and checks what they read
 * from it and get back. A side serves those wrappers from its construction until it is destroyed,
 * so each test creates its own before calling them. Settings go in as key=value strings through
 * the runner options. Ad results arrive later, so a test that expects one keeps stepping the
 * director's main loop until its callback has run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "desktop/ScriptedJavaSide.h"
#include "engine/scene/Director.h"
#include "foundation/RemoteConfig.h"
#include "foundation/SDKConfig.h"
#include "foundation/VantaSDK.h"
#include "support/LogCapture.h"

namespace {

desktop::RunnerOptions withRemote(std::vector<std::string> remote) {
    desktop::RunnerOptions o;
    o.remoteSettings = std::move(remote);
    return o;
}

// Steps frames until `done` holds (the Java side answers from its own
// thread), for at most two seconds.
bool framesUntil(const std::function<bool()>& done) {
    // The condition is checked after a frame, so one frame runs even if it already held. False
    // means the time ran out.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The inner scope destroys the side with the defaults before the one with given settings is built,
// so the two never overlap.
TEST(ScriptedJavaSide, RemoteSettingsAreTheGameDefaultsUnlessGiven) {
    {
        desktop::ScriptedJavaSide side(withRemote({}));
        EXPECT_EQ(RemoteConfig::getInterstitialNumber(), 3);
        EXPECT_EQ(RemoteConfig::getOpenDailyChallengeScore(), 1000);
        EXPECT_TRUE(RemoteConfig::isFullAdOpen(ADTag::GameOver));
        EXPECT_TRUE(RemoteConfig::isPauseAdsOpen());
        EXPECT_FALSE(RemoteConfig::isBombVideoOpen());
        EXPECT_EQ(VantaSDK::getRemoteConfigString("new_version", "0"), "1.0.0");
        EXPECT_EQ(RemoteConfig::getModePolicyConfig().start, 500);
        EXPECT_TRUE(side.java().faults().empty());
    }
    // Values arrive as text and are converted on reading: "TRUE" counts as true in capitals too,
    // and mode_policy is a JSON object from which start is taken.
    desktop::ScriptedJavaSide side(withRemote({"interstitialNumber=5", "gameOverAds=false", "bombVideo=TRUE",
                                               "mode_policy={\"start\":700}", "new_version=2.0.1",
                                               "openDailyChallenge=lots"}));
    EXPECT_EQ(RemoteConfig::getInterstitialNumber(), 5);
    EXPECT_FALSE(RemoteConfig::isFullAdOpen(ADTag::GameOver));
    EXPECT_TRUE(RemoteConfig::isBombVideoOpen());
    EXPECT_EQ(RemoteConfig::getModePolicyConfig().start, 700);
    EXPECT_EQ(VantaSDK::getRemoteConfigString("new_version", "0"), "2.0.1");
    EXPECT_EQ(RemoteConfig::getOpenDailyChallengeScore(), 1000) << "not a number: the game's default";
}

TEST(ScriptedJavaSide, ConfigurationItems) {
    desktop::ScriptedJavaSide side(withRemote({}));
    // Fills the static fields checked below, so the side has to exist first.
    SDKConfig::initSDKConfig();
    EXPECT_FALSE(SDKConfig::appid.empty());
    EXPECT_FALSE(SDKConfig::uuid.empty());
    EXPECT_EQ(SDKConfig::version, "1.0.0");
    EXPECT_EQ(SDKConfig::language, "en");
}

TEST(ScriptedJavaSide, AdsAreShownAndVideosGrantedLater) {
    desktop::ScriptedJavaSide side(withRemote({}));
    // Long enough for the result to come after the call, yet far below the two seconds framesUntil
    // allows.
    side.setResultDelay(std::chrono::milliseconds(20));
    EXPECT_TRUE(VantaSDK::hasFullAd(VantaSDK::AD_GAME_PASSLEVEL));
    EXPECT_TRUE(VantaSDK::hasRewardAd(VantaSDK::AD_GAME_PASSLEVEL));

    // Both callbacks append to one list, which therefore also records their order. "reward 1 2" is
    // a granted video (true prints as 1) with the id 2 passed to showRewardAd.
    std::vector<std::string> seen;
    VantaSDK::onRewardAdResultCallback = [&](bool ok, int id) { seen.push_back("reward " + std::to_string(ok) + " " + std::to_string(id)); };
    VantaSDK::onAdshowdCallback = [&](int kind, const std::string& p) { seen.push_back("shown " + std::to_string(kind) + " " + p); };
    VantaSDK::showRewardAd(VantaSDK::AD_GAME_PASSLEVEL, 2);
    EXPECT_TRUE(framesUntil([&] { return !seen.empty(); }));
    VantaSDK::showFullAd(VantaSDK::AD_GAME_PASSLEVEL);
    EXPECT_TRUE(framesUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"reward 1 2", "shown 1 passlevel"}));
    // The callbacks are static and capture the local list by reference, so they must be cleared
    // before it goes out of scope.
    VantaSDK::onRewardAdResultCallback = nullptr;
    VantaSDK::onAdshowdCallback = nullptr;
    EXPECT_TRUE(side.java().faults().empty());
}

TEST(ScriptedJavaSide, PendingResultsAreDroppedAtShutdown) {
    auto side = desktop::installScriptedJavaSide(withRemote({}));
    // With an hour's delay the result is certainly still pending at the reset, and a shutdown that
    // waited for it would hang the test.
    side->setResultDelay(std::chrono::hours(1));
    VantaSDK::showRewardAd(VantaSDK::AD_GAME_PASSLEVEL, 2);
    EXPECT_EQ(side->pendingResults(), 1u);
    side.reset();  // returns at once
    EXPECT_FALSE(VantaSDK::hasFullAd(VantaSDK::AD_GAME_PASSLEVEL)) << "no Java side any more";
}

TEST(ScriptedJavaSide, AnalyticsEventsGoToTheLog) {
    desktop::ScriptedJavaSide side(withRemote({}));
    testsupport::LogCapture log;
    // An event sent without details is logged with "default,default" in their place; given details
    // appear unchanged.
    VantaSDK::trackEvent("clickStart");
    VantaSDK::trackEvent("interstitial", "gameOver,1");
    EXPECT_TRUE(log.contains("Java trackEvent clickStart default,default"));
    EXPECT_TRUE(log.contains("Java trackEvent interstitial gameOver,1"));
}

}  // namespace
