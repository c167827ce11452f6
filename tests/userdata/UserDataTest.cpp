/*
 * Checks the user data as a whole: day numbers, the first start, the change to a new day, the
 * rating rules, the switches, the tool counts and the loading scene that ties them together.
 * loadUserData reads the stored values, and updateGameDate, also reached through init and load,
 * compares today with the last stored date; on a new day it resets the daily values, rolls the
 * mode records over and saves. The mode and tool records are statics shared by all uiData objects,
 * so a second uiData in a test stands for a later start on the same store. The tests set the fake
 * clock before a date is taken.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/GameDataWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/io/Device.h"
#include "foundation/RunDataManager.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/SoundManager.h"
#include "screens/PreloadScene.h"
#include "support/DirectorHarness.h"
#include "userdata/StoredRecordsFixture.h"

using userdata_test::date;

namespace {

class UserData : public userdata_test::StoredRecords {
protected:
    // Apart from the uiData singleton, which the loading scene fills instead. The mode and tool
    // records it loads are still the shared statics.
    uiData data;
};

// A clock that moves on by a second at every reading.
class TickingClock : public engine::Clock {
public:
    explicit TickingClock(int64_t micros) : _micros(micros) {}
    // Returns the present value and then moves on, so the first reading is exactly the start value
    // and the second is one second later.
    int64_t nowMicroseconds() const override {
        const int64_t now = _micros;
        _micros += 1000000;
        return now;
    }

private:
    // Mutable because nowMicroseconds is const and still has to advance the time.
    mutable int64_t _micros;
};

}  // namespace

// Day numbers come from plain date arithmetic, so no fixture is needed. GameDate keeps the year
// less 1900 and the month from 0, and date() converts to that form. A dayValue is one less than
// the serial: 20 May 2026 has serial 739756 and value 739755.
TEST(DayNumbers, OneMoreEachCalendarDay) {
    // The serial counts days from 1 January of year 1 (which is day 1).
    struct Case {
        GameDate d;
        int serial;
    };
    for (const Case& c : std::vector<Case>{{date(1, 1, 1), 1},
                                           {date(2019, 1, 1), 737060},
                                           {date(2019, 12, 31), 737424},
                                           {date(2020, 1, 1), 737425},
                                           {date(2020, 2, 29), 737484},
                                           {date(2020, 3, 1), 737485},
                                           {date(1900, 3, 1), 693655},  // 1900: no leap day
                                           {date(2000, 3, 1), 730180},  // 2000: leap day
                                           {date(2026, 5, 20), 739756}}) {
        EXPECT_EQ(uiData::daySerial(c.d), c.serial) << c.d.year + 1900 << "-" << c.d.month + 1 << "-" << c.d.day;
        EXPECT_EQ(uiData::dayValue(c.d), c.serial - 1);
    }
    // Odd months never index past the month table.
    EXPECT_EQ(uiData::daySerial(GameDate{119, 12, 1}), 737060 + 365);
    // A month below 0 adds no days, so this equals 1 January 2019. Month 12 above adds the full
    // 365 days of 2019 and lands on 1 January 2020.
    EXPECT_EQ(uiData::daySerial(GameDate{119, -3, 1}), 737060);
}

TEST_F(UserData, FirstRunStoresTodayAsFirstDay) {
    setLocalTime(2026, 5, 20);
    data.loadUserData();
    // With nothing stored the last date is 1 February 2000 (year 100, month 1). A present-day date
    // differs from it, so the first date update counts as a new day.
    EXPECT_EQ(data.lastDate.year, 100);
    EXPECT_EQ(data.lastDate.month, 1);
    EXPECT_EQ(data.lastDate.day, 1);
    EXPECT_EQ(data.countryCode, "WW");
    EXPECT_TRUE(data.isSoundCanPlay);
    EXPECT_TRUE(data.isVibrateOpen);
    // Loading alone writes nothing; the keys appear with the date update below.
    EXPECT_FALSE(store().hasKey("Day"));

    data.updateGameDate();
    const int today = uiData::dayValue(date(2026, 5, 20));
    EXPECT_EQ(data.firstGameDay, today);
    EXPECT_EQ(data.day, today);
    EXPECT_EQ(store().getIntegerForKey("FirstGameDay"), today);
    EXPECT_EQ(store().getIntegerForKey("Day"), today);
    // The stored year is 2026 less 1900 and the month counts from 0, so May is 4.
    EXPECT_EQ(store().getIntegerForKey("Year"), 126);
    EXPECT_EQ(store().getIntegerForKey("Month"), 4);
    // The key "Week" holds the day of the month, here 20, not a week number.
    EXPECT_EQ(store().getIntegerForKey("Week"), 20);
    EXPECT_EQ(store().getStringForKey("UserDefault_CountryCode"), "WW");
    EXPECT_EQ(data.lastDate.year, 126);
    EXPECT_EQ(data.getCurrentGameDate().day, 20);
}

// The same date at a later hour is no new day. Values changed in memory after loading must then
// stay in memory: init neither resets nor saves them.
TEST_F(UserData, SecondStartOnTheSameDaySavesNothing) {
    setLocalTime(2026, 5, 20, 8);
    data.load();
    settings.restart();

    setLocalTime(2026, 5, 20, 23, 59, 59);
    uiData again;
    // Has to come before init, because it brings back the last date that init compares with today.
    again.loadUserData();
    // Values changed in memory only reach the store with a save.
    again.nickName = "probe";
    NormalGameMode::UserData.gameScore = 77;
    ChallengeGameMode::UserData.todayStartCount = 5;
    again.init();
    EXPECT_EQ(again.firstGameDay, data.firstGameDay);
    EXPECT_EQ(store().getStringForKey("UserDefault_NickName"), "");
    // The 0 was stored by the first start. The default -1 tells a stored 0 from a missing key, and
    // a save by init would have left 77.
    EXPECT_EQ(store().getIntegerForKey("GameScore", -1), 0);
    EXPECT_EQ(ChallengeGameMode::UserData.todayStartCount, 5);
    EXPECT_EQ(store().getIntegerForKey("ChallengeTodayStartCount", -1), 0);
}

TEST_F(UserData, NewDayResetsTheDailyCountersAndSaves) {
    setLocalTime(2026, 5, 17, 21);  // a Sunday
    data.load();
    // Set after load, because the roll-over of the first start would reset the daily values again.
    data.todayTryShowInterstitialAdCount = 2;
    data.saveUserData();
    NormalGameMode::UserData.gameScore = 120;
    NormalGameMode::UserData.historyScore = {300, 500, 800, 900, 1000};
    NormalGameMode::UserData.gameCounterOneDay = 4;
    NormalGameMode::UserData.save();
    ChallengeGameMode::UserData.todayStartCount = 3;
    ChallengeGameMode::UserData.gridData = {1, 2};
    ChallengeGameMode::UserData.save();
    settings.restart();

    setLocalTime(2026, 5, 18, 7);  // the Monday after
    uiData next;
    // Loads the stored records into the shared statics and then rolls them over from the stored 17
    // May to 18 May.
    next.load();
    EXPECT_EQ(next.day, uiData::dayValue(date(2026, 5, 18)));
    // The first day stays at the 17th; only the current day moves on.
    EXPECT_EQ(next.firstGameDay, uiData::dayValue(date(2026, 5, 17)));
    EXPECT_EQ(next.todayTryShowInterstitialAdCount, 0);
    EXPECT_EQ(store().getIntegerForKey("TodayTryShowInterstitialAdCount", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("Week"), 18);
    // Both mode records saw Sunday -> Monday.
    EXPECT_EQ(NormalGameMode::UserData.historyScore, (std::vector<int>{120, 120, 800, 900, 1000}));
    EXPECT_EQ(store().getIntegerForKey("GameCounterOneDay", -1), 0);
    EXPECT_EQ(store().getIntegerForKey("ChallengeTodayStartCount", -1), 0);
    EXPECT_EQ(store().getStringForKey("ChallengeGridData", "x"), "");
}

TEST_F(UserData, OneClockReadingPerDateUpdate) {
    // Half a second before midnight: a second reading would already be the
    // next day.
    setLocalTime(2026, 5, 20, 23, 59, 59);
    // Starts at 23:59:59.5 on 20 May. The first reading is still the 20th, a second one would be
    // 00:00:00.5 on the 21st. If the date and the stored values came from separate readings, they
    // would disagree below.
    TickingClock ticking(clock.nowMicroseconds() + 500000);
    engine::Clock::setInstance(&ticking);
    data.updateGameDate();
    engine::Clock::setInstance(&clock);  // `ticking` ends with this test, before the fixture's TearDown
    EXPECT_EQ(data.getCurrentGameDate().day, 20);
    EXPECT_EQ(data.day, uiData::dayValue(data.getCurrentGameDate()));
    EXPECT_EQ(store().getIntegerForKey("Week"), 20);
    EXPECT_EQ(store().getIntegerForKey("Day"), data.day);
}

// The form is never offered once rated, nor twice on one day. On the first day it takes three
// games and a beaten best, whatever the score. From the next day on it takes two games and a best
// of at least 1500 today, and a beaten best no longer matters: 1499 is refused with it, 1500
// accepted without it.
TEST_F(UserData, RatingRequestRule) {
    setLocalTime(2026, 5, 20);
    const int today = uiData::dayValue(date(2026, 5, 20));
    struct Case {
        const char* what;
        bool rated;
        int daysSinceFirst;
        int shownDaysAgo;  // -1: never
        int games;
        int todaysBest;
        bool bestBeaten;
        bool offered;
    };
    for (const Case& c : std::vector<Case>{
             {"first day, 3 games, best beaten", false, 0, -1, 3, 0, true, true},
             {"first day, best not beaten", false, 0, -1, 3, 9000, false, false},
             {"first day, 2 games", false, 0, -1, 2, 9000, true, false},
             {"first day, already shown today", false, 0, 0, 3, 0, true, false},
             {"later day, 2 games, 1500", false, 1, -1, 2, 1500, false, true},
             {"later day, 2 games, 1499", false, 1, -1, 2, 1499, true, false},
             {"later day, 1 game", false, 5, -1, 1, 5000, true, false},
             {"later day, shown yesterday", false, 5, 1, 2, 1500, false, true},
             {"later day, shown today", false, 5, 0, 2, 1500, false, false},
             {"rate button pressed", true, 5, -1, 9, 9000, true, false},
         }) {
        data.isRatetused = c.rated;
        // Days are set relative to today's value 739755, so five days since the first gives
        // 739750.
        data.firstGameDay = today - c.daysSinceFirst;
        // A popUpRateFormDay of 0 stands for never shown, as it cannot equal today's value.
        data.popUpRateFormDay = c.shownDaysAgo < 0 ? 0 : today - c.shownDaysAgo;
        NormalGameMode::UserData.gameCounterOneDay = c.games;
        // Position 0 of the bests is today's best, the score the rule looks at.
        NormalGameMode::UserData.historyScore = {c.todaysBest, 0, 0, 0, 0};
        EXPECT_EQ(data.canPopupRateForm(c.bestBeaten), c.offered) << c.what;
    }
    // A profile without bests (never loaded) counts today's best as 0.
    NormalGameMode::UserData.historyScore.clear();
    data.firstGameDay = today - 1;
    data.popUpRateFormDay = 0;
    EXPECT_FALSE(data.canPopupRateForm(true));
}

TEST_F(UserData, OlderRatingRuleOnTheThreeDaysAfterTheFirst) {
    setLocalTime(2026, 5, 20);
    const int today = uiData::dayValue(date(2026, 5, 20));
    struct Case {
        int daysSinceFirst;
        bool shownToday, rated, offered;
    };
    // The form is offered on days 1 to 3 after the first, both ends included; days 0 and 4 fall
    // outside. Day 2 lies inside, so its two cases show that a form already shown today and a
    // given rating each refuse it.
    for (const Case& c : std::vector<Case>{{0, false, false, false},
                                           {1, false, false, true},
                                           {3, false, false, true},
                                           {4, false, false, false},
                                           {2, true, false, false},
                                           {2, false, true, false}}) {
        data.firstGameDay = today - c.daysSinceFirst;
        data.popUpRateFormDay = c.shownToday ? today : 0;
        data.isRatetused = c.rated;
        EXPECT_EQ(data.canPopupRateFormOld(), c.offered) << c.daysSinceFirst << c.shownToday << c.rated;
    }
}

TEST_F(UserData, InitTakesTheAppVersionAndThisMonthsGemAnimations) {
    // A gem-animation table of three months only.
    using Writer = datawriter::GameDataWriter;
    // The gem animations are read from table 13, so fourteen tables are built and the first
    // thirteen stay empty.
    std::vector<Writer::Table> tables(14);
    for (int m = 0; m < 3; ++m) {
        Writer::Row row;
        // A row has 19 number pairs and then a text. The pair holds the month row and the column,
        // so a value read back tells where it came from.
        for (int c = 0; c < 19; ++c) row.values.push_back(std::pair<int, int>{m, c});
        row.values.push_back("month" + std::to_string(m));
        tables[13].rows.push_back(row);
    }
    // One kind per column in the order of the row values: 3 for the 19 pairs, 0 for the text at
    // the end.
    tables[13].kinds.assign(19, 3);
    tables[13].kinds.push_back(0);
    Writer writer;
    for (auto& t : tables) writer.add(t);
    const std::vector<uint8_t> bytes = writer.build();
    kx::InputStream stream(bytes.data(), bytes.size());
    kx::EditorDataManager designer;
    ASSERT_TRUE(designer.initGameData(stream));
    orvel::RunDataManager runData;
    runData.initDatas(designer);

    store().setStringForKey("CurVersion", "2.3.0");
    SDKConfig::version = "2.3.1";
    setLocalTime(2026, 2, 10);
    // Loads the stored "2.3.0" first, so that init is seen to replace it with the version from
    // SDKConfig.
    data.loadUserData();
    data.init(runData);
    EXPECT_EQ(data.curVersion, "2.3.1");
    // The month index counts from 0 and picks the row: February is 1, so the text is "month1" and
    // animation 5 is the pair (1, 5).
    EXPECT_EQ(data.monthGemAnimation.text, "month1");
    EXPECT_EQ(data.monthGemAnimation.animations[5], kx::AnimationID(1, 5));

    setLocalTime(2026, 5, 10);  // May: the table has no such month
    uiData may;
    may.init(runData);
    // May is index 4, past the three rows. The fields stay empty instead of a row being read
    // beyond the table.
    EXPECT_EQ(may.monthGemAnimation.text, "");
    EXPECT_TRUE(may.monthGemAnimation.animations[0].isEmpty());
    EXPECT_TRUE(may.monthGemAnimation.listA.empty());
}

TEST_F(UserData, SwitchesAreStored) {
    setLocalTime(2026, 5, 20);
    data.updateGameDate();
    data.setSoundCanPlay(false);
    // The default given here is the opposite of the expected value, so a key that was not written
    // would fail the check. The reads below do the same.
    EXPECT_FALSE(store().getBoolForKey("UserDefault_IsSoundCanPlay", true));
    engine::Device::reset();
    data.setVibrateOpen(false);
    EXPECT_FALSE(store().getBoolForKey("IsVibrateOpen", true));
    EXPECT_TRUE(engine::Device::getVibrations().empty());
    data.setVibrateOpen(true);
    EXPECT_TRUE(store().getBoolForKey("IsVibrateOpen", false));
    // Turning the switch on gives one short vibration of 0.1 seconds; turning it off above gave
    // none.
    EXPECT_EQ(engine::Device::getVibrations(), std::vector<float>{0.1f});
    engine::Device::reset();
}

// The switch has to reach the manager as well as the store. Off pauses a running sound and refuses
// a new one with -1; on resumes the paused sound under the same id.
TEST_F(UserData, TheSoundSwitchReachesTheSoundManager) {
    engine::AudioEngine::end();
    assets.add("sounds/rain.ogg", "x");
    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    // The manager is a singleton the fixture does not reset, so its switch is set to a known state
    // first.
    sound->setSoundCanPlay(true);
    const int rain = sound->playSound("sounds/rain.ogg", true, 1.f);
    ASSERT_NE(rain, -1);
    data.setSoundCanPlay(false);
    EXPECT_FALSE(sound->isSoundCanPlay());
    EXPECT_EQ(engine::AudioEngine::getState(rain), engine::AudioEngine::AudioState::PAUSED);
    EXPECT_EQ(sound->playSound("sounds/rain.ogg", false, 1.f), -1);
    data.setSoundCanPlay(true);
    EXPECT_TRUE(sound->isSoundCanPlay());
    EXPECT_TRUE(store().getBoolForKey("UserDefault_IsSoundCanPlay", false));
    EXPECT_EQ(engine::AudioEngine::getState(rain), engine::AudioEngine::AudioState::PLAYING);
    engine::AudioEngine::end();
}

// The stored switch is applied in the same step that loads it. Applying it earlier would pass on
// the default of a fresh uiData and lose a stored "off".
TEST_F(UserData, LoadingSceneAppliesTheStoredSoundSwitchAfterLoadingIt) {
    struct Case {
        const char* what;
        const char* stored;  // the stored value, null for none
        // The opposite of the expected value in each case, so the change in step 6 can be seen.
        bool before;         // the manager's switch when loading starts
        bool expected;
    };
    const Case cases[] = {
        {"stored off", "false", true, false},
        {"stored on", "true", false, true},
        {"nothing stored: on", nullptr, false, true},
    };
    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store().deleteValueForKey("UserDefault_IsSoundCanPlay");
        if (c.stored) store().setBoolForKey("UserDefault_IsSoundCanPlay", std::string(c.stored) == "true");
        // Gives the singleton a fresh uiData, so the value loaded by the case before cannot stand
        // in for this one.
        userdata_test::resetStoredRecords();
        testsupport::DirectorHarness harness;
        sound->setSoundCanPlay(c.before);
        orvel::PreloadScene* scene = orvel::PreloadScene::create();
        ASSERT_NE(scene, nullptr);
        harness.runScene(scene);
        harness.step(6);  // steps 0 to 5: the switch is not read yet
        EXPECT_EQ(sound->isSoundCanPlay(), c.before);
        harness.step();  // step 6
        EXPECT_EQ(kx::SingletonT<uiData>::getInstance()->isSoundCanPlay, c.expected);
        EXPECT_EQ(sound->isSoundCanPlay(), c.expected);
    }
    // Leaves the switch on for the tests that follow, as the manager outlives this one.
    sound->setSoundCanPlay(true);
}

TEST_F(UserData, StoredValuesSurviveARestart) {
    setLocalTime(2026, 5, 20);
    // Fills the day, the first day and the last date, which are compared after the restart too.
    data.updateGameDate();
    data.nickName = "Ana";
    data.countryCode = "PT";
    data.isRatetused = true;
    data.isFirstPopNickName = true;
    data.popUpRateFormDay = 1234;
    data.lastShowUpdateTipsVersion = "1.4.0";
    data.todayTryShowInterstitialAdCount = 2;
    data.curVersion = "1.4.1";
    data.saveUserData();
    settings.restart();

    // A new object with default values, so what it shows after loading has come from the store.
    uiData back;
    back.loadUserData();
    EXPECT_EQ(back.nickName, "Ana");
    EXPECT_EQ(back.countryCode, "PT");
    EXPECT_TRUE(back.isRatetused);
    EXPECT_TRUE(back.isFirstPopNickName);
    EXPECT_EQ(back.popUpRateFormDay, 1234);
    EXPECT_EQ(back.lastShowUpdateTipsVersion, "1.4.0");
    EXPECT_EQ(back.todayTryShowInterstitialAdCount, 2);
    EXPECT_EQ(back.curVersion, "1.4.1");
    EXPECT_EQ(back.day, data.day);
    EXPECT_EQ(back.firstGameDay, data.firstGameDay);
    EXPECT_EQ(back.lastDate.year, 126);
    EXPECT_EQ(back.lastDate.month, 4);
    EXPECT_EQ(back.lastDate.day, 20);
}

// changeCount holds the count between 0 and the largest int and saves the result. From 2, a change
// of -5 gives 0, not -3.
TEST_F(UserData, ToolCountsNeverGoBelowZero) {
    store().setIntegerForKey("RotatePropCount", 2);
    data.loadUserData();
    EXPECT_EQ(ModeRotate::UserData.count, 2);
    EXPECT_EQ(ModeBomb::UserData.count, 0);
    ModeRotate::UserData.changeCount(-5);
    EXPECT_EQ(ModeRotate::UserData.count, 0);
    EXPECT_EQ(store().getIntegerForKey("RotatePropCount", -1), 0);
    ModeBomb::UserData.changeCount(-1);
    // Even a change that leaves the count at 0 is saved; the default -1 would show a missing key.
    EXPECT_EQ(store().getIntegerForKey("BombPropCount", -1), 0);
    ModeBomb::UserData.changeCount(3);
    EXPECT_EQ(store().getIntegerForKey("BombPropCount"), 3);
    ModeBomb::UserData.count = 2147483600;
    // 2147483600 plus 1000 would pass the int range, so the count stops at 2147483647.
    ModeBomb::UserData.changeCount(1000);
    EXPECT_EQ(ModeBomb::UserData.count, 2147483647);
}

TEST(BoardStatics, NineByNineOnlyWhenBothSidesAreNine) {
    EXPECT_EQ(uiData::engineRow, 10);
    EXPECT_EQ(uiData::engineCol, 10);
    EXPECT_FALSE(uiData::Is9x9());
    uiData::engineCol = 9;
    EXPECT_FALSE(uiData::Is9x9());
    uiData::engineRow = 9;
    EXPECT_TRUE(uiData::Is9x9());
    // The sides are statics that the fixture does not reset either, so they are put back to 10 for
    // later tests.
    uiData::engineRow = 10;
    uiData::engineCol = 10;
}

TEST_F(UserData, LoadReadsLevelsShapesStoredValuesAndTheDate) {
    assets.add("data/levels.json", R"([{"id": 1, "pieces": [4]}])").add("data/puz.json", "[[3,2,1,0,2,0]]");
    // The keys are set before load, which reads them once and then updates the date.
    store().setStringForKey("UserDefault_NickName", "Ana");
    store().setIntegerForKey("RotatePropCount", 1);
    store().setStringForKey("HistoryScore", "1,2,3,4,5,");
    store().setBoolForKey("ChallengeGuideCompleted", true);
    setLocalTime(2026, 5, 20);
    data.load();
    EXPECT_NE(ChallengeGameMode::LevelData.findLevel(1), nullptr);
    // The element holds two cells, so the shape file was read as part of load.
    EXPECT_EQ(data.getShape(3).size(), 2u);
    EXPECT_EQ(data.nickName, "Ana");
    EXPECT_EQ(ModeRotate::UserData.count, 1);
    EXPECT_TRUE(ChallengeGameMode::UserData.guideCompleted);
    // The first run's roll-over restarted the period bests from the score 0.
    EXPECT_EQ(NormalGameMode::UserData.historyScore, (std::vector<int>{0, 0, 0, 0, 5}));
    EXPECT_EQ(data.getCurrentGameDate().year, 126);
    EXPECT_EQ(data.firstGameDay, uiData::dayValue(date(2026, 5, 20)));
}

TEST_F(UserData, LoadingSceneLoadsTheUserData) {
    testsupport::DirectorHarness harness;
    assets.add("data/puz.json", "[[7,1,2,3]]");
    setLocalTime(2026, 5, 20);
    orvel::PreloadScene* scene = orvel::PreloadScene::create();
    ASSERT_NE(scene, nullptr);
    harness.runScene(scene);
    // One step more than the scene's step count, so the loading step and the date update are
    // behind it.
    harness.step(orvel::PreloadScene::kStepCount + 1);
    // The scene loads into the singleton, so the fixture's own data object is not looked at here.
    const uiData& loaded = *kx::SingletonT<uiData>::getInstance();
    EXPECT_EQ(loaded.getShape(7).size(), 1u);
    EXPECT_EQ(loaded.getCurrentGameDate().day, 20);
    EXPECT_EQ(store().getIntegerForKey("FirstGameDay"), uiData::dayValue(date(2026, 5, 20)));
}
