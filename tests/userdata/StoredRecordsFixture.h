#pragma once
// Each test of this folder starts from an empty settings store, an empty
// asset root, a fake clock in UTC and the stored records of the user data,
// the modes and the tools back at their program-start values.

#include <gtest/gtest.h>

#include <ctime>

#include "board/ModeBomb.h"
#include "board/ModeRotate.h"
#include "engine/base/Clock.h"
#include "engine/base/FakeClock.h"
#include "engine/io/UserDefault.h"
#include "foundation/GameDate.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/SingletonT.h"
#include "support/MemoryAssets.h"
#include "support/TempSettingsFile.h"

namespace userdata_test {

// A calendar date as people write it (month 1 to 12).
inline GameDate date(int year, int month, int day) { return GameDate{year - 1900, month - 1, day}; }

inline void resetStoredRecords() {
    NormalGameMode::UserData = NormalGameMode::UserGameData();
    ChallengeGameMode::UserData = ChallengeGameMode::UserGameData();
    ChallengeGameMode::LevelData = ChallengeGameMode::LevelGameData();
    ChallengeGameMode::SelectLevel = 0;
    ModeRotate::UserData = ModeRotate::UserGameData();
    ModeBomb::UserData = ModeBomb::UserGameData();
    *kx::SingletonT<uiData>::getInstance() = uiData();
    SDKConfig::version.clear();
}

class StoredRecords : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::setTimeZone("UTC0");
        engine::Clock::setInstance(&clock);
        resetStoredRecords();
    }
    void TearDown() override {
        resetStoredRecords();
        engine::Clock::setInstance(nullptr);
        engine::Clock::setTimeZone("");
    }

    // Sets the fake clock to a local time of the zone in use.
    void setLocalTime(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_sec = second;
        t.tm_isdst = -1;
        clock.setSeconds(engine::Clock::makeTime(&t));
    }

    // The date the current game date of the user data reads.
    void setGameDate(int year, int month, int day) {
        kx::SingletonT<uiData>::getInstance()->currentDate = date(year, month, day);
    }

    engine::UserDefault& store() { return *engine::UserDefault::getInstance(); }

    testsupport::TempSettingsFile settings;
    testsupport::MemoryAssets assets;
    engine::FakeClock clock;
};

}  // namespace userdata_test
