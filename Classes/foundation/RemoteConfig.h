#pragma once
// The game's remotely tuned values. Every getter asks the Java side through
// VantaSDK each time it is called, with a built-in default; nothing is
// cached. Engine thread only.

#include <string>

#include "foundation/ADTag.h"
#include "foundation/RapidJsonUtils.h"

class RemoteConfig {
public:
    // Tuning of the generator's hard phase ("deathMode").
    class DeathModeConfig : public rapidjson::Utils::Serialize {
    public:
        DeathModeConfig() = default;
        DeathModeConfig(const DeathModeConfig&) = default;
        DeathModeConfig& operator=(const DeathModeConfig&) = default;
        ~DeathModeConfig() override;
        // Each member present overwrites its field; always succeeds.
        bool read(const rapidjson::Value& value) override;

        bool open = true;
        int low = 1;
        int high = 3;
        int stageScore = 5000;
    };

    // Score steps of the generator's policy ("mode_policy").
    class ModePolicyConfig : public rapidjson::Utils::Serialize {
    public:
        ModePolicyConfig() = default;
        ModePolicyConfig(const ModePolicyConfig&) = default;
        ModePolicyConfig& operator=(const ModePolicyConfig&) = default;
        ~ModePolicyConfig() override;
        bool read(const rapidjson::Value& value) override;

        int start = 500;
        int step = 200;
        int end = 5000;
    };

    static int getOpenDailyChallengeScore();  // "openDailyChallenge", 1000
    static int getInterstitialNumber();       // "interstitialNumber", 3
    // The interstitial switch of a reason; reasons without a switch are on.
    static bool isFullAdOpen(ADTag tag);
    // The record from the remote JSON text; defaults for whatever is
    // missing, empty or malformed.
    static DeathModeConfig getDeathModeConfig();
    static ModePolicyConfig getModePolicyConfig();
    static bool getAppOpenAds();         // "appOpenAds", false
    static bool isBombVideoOpen();       // "bombVideo", false
    static bool isPauseAdsOpen();        // "pauseAds", true
    static bool isHomeAdsOpen();         // "homeAds", true
    static int getGameOverInChallenge();  // "gameOverInChallenge", 1
};
