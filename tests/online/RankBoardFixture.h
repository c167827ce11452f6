#pragma once
// Each test of this folder starts with a fresh leaderboard client and a
// player "u-1" called "Bob 1" whose endless all-time best is 1234 after 56
// seconds of play, on 15 March 2024 (UTC); the rank server is "https://s"
// with app id "7". Afterwards the HTTP client (with whatever transport the
// test installed), the client and every recorded Http tag are gone again.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/FakeClock.h"
#include "online/RankBoardSystem.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/TempSettingsFile.h"

namespace online_test {

// 2024-03-15 12:00:00 UTC.
constexpr int64_t kMarch2024 = 1710504000LL * 1000000LL;

class RankBoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static RankBoardSystem* rank() { return RankBoardSystem::getInstance(); }
    // Sets the endless mode's all-time best.
    static void setBest(int best);
    // Runs frames until `done` holds (true) or `seconds` of wall time have passed (false).
    bool stepUntil(const std::function<bool()>& done, double seconds = 10.0);
    // Runs frames until no request of the HTTP client is pending (real transfers).
    bool stepUntilIdle(double seconds = 10.0);

    testsupport::DirectorHarness harness;
    testsupport::FakeClockScope clock{kMarch2024, "UTC0"};
    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    testsupport::LogCapture log;

private:
    std::string _savedServerUrl, _savedAppid, _savedUuid, _savedLookupUrl;
};

}  // namespace online_test
