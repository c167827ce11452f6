/*
 * Reads the game's tuned values through VantaSDK under fixed keys, each with a default to fall
 * back on. Plain switches and numbers are one call each, while the two tuning records arrive as
 * JSON text that is parsed over a record already holding its defaults. Nothing is stored between
 * calls, so two calls in a row may give different values if the Java side's answer changes.
 */
#include "foundation/RemoteConfig.h"

#include "engine/base/Log.h"
#include "foundation/VantaSDK.h"

RemoteConfig::DeathModeConfig::~DeathModeConfig() = default;

// The results of the member reads are ignored on purpose of the defaults: a reader stores only on
// success, so a missing or wrongly typed member leaves its field alone. With {"low":2,"high":"x"}
// low becomes 2 and high stays 3. No check is made that low is at most high.
bool RemoteConfig::DeathModeConfig::read(const rapidjson::Value& value) {
    rapidjson::Utils::read(value, "open", open);
    rapidjson::Utils::read(value, "low", low);
    rapidjson::Utils::read(value, "high", high);
    rapidjson::Utils::read(value, "stageScore", stageScore);
    return true;
}

RemoteConfig::ModePolicyConfig::~ModePolicyConfig() = default;

bool RemoteConfig::ModePolicyConfig::read(const rapidjson::Value& value) {
    rapidjson::Utils::read(value, "start", start);
    rapidjson::Utils::read(value, "step", step);
    rapidjson::Utils::read(value, "end", end);
    return true;
}

int RemoteConfig::getOpenDailyChallengeScore() { return VantaSDK::getRemoteConfigInt("openDailyChallenge", 1000); }

int RemoteConfig::getInterstitialNumber() { return VantaSDK::getRemoteConfigInt("interstitialNumber", 3); }

bool RemoteConfig::isFullAdOpen(ADTag tag) {
    const char* key = nullptr;
    const char* name = nullptr;
    switch (tag) {
    case ADTag::GameOver: key = "gameOverAds"; name = "Full_GameOverAds"; break;
    case ADTag::SettingsRestart: key = "settingsRestartAds"; name = "Full_SettingsRestartAds"; break;
    case ADTag::SettingsHome: key = "settingsHomeAds"; name = "Full_SettingsHomeAds"; break;
    case ADTag::UnlockScreen: key = "unlockscreenAds"; name = "Full_UnlockscreenAds"; break;
    case ADTag::DailyChallenge: key = "dailyChallenge"; name = "Full_DailyChallengeWinOrLose"; break;
    case ADTag::DailyChallengeExit: key = "dailyChallengeExit"; name = "Full_DailyChallengeExit"; break;
    // Returning here also keeps the null key and name from reaching the lookup and the log below;
    // a new tag with a switch needs its own case above.
    default: return true;
    }
    bool open = VantaSDK::getRemoteConfigBoolean(key, true);
    engine::log("isFullAdOpen %s %s", name, open ? "true" : "false");
    return open;
}

RemoteConfig::DeathModeConfig RemoteConfig::getDeathModeConfig() {
    DeathModeConfig config;
    // The result of from can be dropped because config already holds usable defaults: the empty
    // fallback text fails to parse and leaves them all in place.
    config.from(VantaSDK::getRemoteConfigString("deathMode", ""));
    return config;
}

RemoteConfig::ModePolicyConfig RemoteConfig::getModePolicyConfig() {
    ModePolicyConfig config;
    config.from(VantaSDK::getRemoteConfigString("mode_policy", ""));
    return config;
}

bool RemoteConfig::getAppOpenAds() { return VantaSDK::getRemoteConfigBoolean("appOpenAds", false); }

bool RemoteConfig::isBombVideoOpen() { return VantaSDK::getRemoteConfigBoolean("bombVideo", false); }

bool RemoteConfig::isPauseAdsOpen() { return VantaSDK::getRemoteConfigBoolean("pauseAds", true); }

bool RemoteConfig::isHomeAdsOpen() { return VantaSDK::getRemoteConfigBoolean("homeAds", true); }

int RemoteConfig::getGameOverInChallenge() { return VantaSDK::getRemoteConfigInt("gameOverInChallenge", 1); }
