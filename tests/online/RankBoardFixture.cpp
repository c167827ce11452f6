/*
 * Puts the global state the leaderboard code reads into a known condition before a test and puts
 * it back afterwards. SetUp saves the server settings before overwriting them, and TearDown
 * restores them after dropping both singletons and the recorded tags. In between, tests drive the
 * engine through the two waiting helpers, which run frames until a condition holds or real time
 * runs out.
 */
#include "online/RankBoardFixture.h"

#include <chrono>
#include <set>
#include <thread>

#include "engine/io/HttpClient.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/Http.h"
#include "orvelCore/core/SingletonT.h"

namespace online_test {

void RankBoardTest::SetUp() {
    RankBoardSystem::destroyInstance();
    _savedServerUrl = SDKConfig::serverUrl;
    _savedAppid = SDKConfig::appid;
    _savedUuid = SDKConfig::uuid;
    _savedLookupUrl = SDKConfig::lookupUrl;
    SDKConfig::serverUrl = "https://s";
    SDKConfig::appid = "7";
    SDKConfig::uuid = "u-1";
    SDKConfig::lookupUrl = "https://geo.test/json/";
    NormalGameMode::UserData = NormalGameMode::UserGameData{};
    NormalGameMode::UserData.historyScore = {0, 0, 0, 0, 0};
    NormalGameMode::UserData.gameTime = 56;
    setBest(1234);
    uiData* user = kx::SingletonT<uiData>::getInstance();
    user->nickName = "Bob 1";
    user->countryCode = "WW";
    user->isFirstPopNickName = false;
}

void RankBoardTest::TearDown() {
    engine::HttpClient::destroyInstance();
    RankBoardSystem::destroyInstance();
    // Copied first, because removeTag changes the recorded set while the loop runs.
    const std::set<std::string> tags = Http::getTags();
    for (const std::string& tag : tags) Http::removeTag(tag);
    SDKConfig::serverUrl = _savedServerUrl;
    SDKConfig::appid = _savedAppid;
    SDKConfig::uuid = _savedUuid;
    SDKConfig::lookupUrl = _savedLookupUrl;
    NormalGameMode::UserData = NormalGameMode::UserGameData{};
}

void RankBoardTest::setBest(int best) {
    // Sized before the write, so the index is valid even if the list was empty; existing entries
    // are kept.
    NormalGameMode::UserData.historyScore.resize(NormalGameMode::UserGameData::kPeriodCount);
    NormalGameMode::UserData.historyScore[RankBoardSystem::kAllTimeBestIndex] = best;
}

bool RankBoardTest::stepUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        // Measured on the steady clock, not the fixture's fake one. The condition is tested first,
        // so a result that is already there counts even past the deadline.
        if (std::chrono::steady_clock::now() > deadline) return false;
        harness.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool RankBoardTest::stepUntilIdle(double seconds) {
    return stepUntil([] { return engine::HttpClient::getInstance()->getPendingCount() == 0; }, seconds);
}

}  // namespace online_test
