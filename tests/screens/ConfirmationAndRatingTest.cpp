// The daily challenge's two-text confirmation and the rating request.
#include <string>
#include <vector>

#include "engine/io/UserDefault.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"
#include "screens/EndPopUpsFixture.h"
#include "screens/UIFormRateus.h"
#include "screens/UIFormSure.h"

using namespace screens_test;

namespace {

using Confirmation = EndPopUpsTest;
using RatingRequest = EndPopUpsTest;

TEST_F(Confirmation, TheTypeShowsOneTextOrNone) {
    struct Case {
        int type;
        bool leave;
        bool restart;
    };
    UIFormSure* sure = popUp<UIFormSure>("sure");
    ASSERT_NE(sure, nullptr);
    // One form serves all the cases, so setting a type must also hide the text of the type before
    // it. Type 7 is neither of the two and hides both, and the last case shows that a text comes
    // back after that.
    for (const Case& c : {Case{UIFormSure::LeaveChallenge, true, false}, Case{UIFormSure::RestartChallenge, false, true},
                          Case{7, false, false}, Case{UIFormSure::LeaveChallenge, true, false}}) {
        SCOPED_TRACE(c.type);
        sure->setShowType(c.type);
        EXPECT_EQ(child(sure, "tb1")->isVisible(), c.leave);
        EXPECT_EQ(child(sure, "tb4")->isVisible(), c.restart);
    }
}

TEST_F(Confirmation, OKRunsTheCallbackAndLeavesTheClosingToItCancelCloses) {
    UIFormSure* sure = popUp<UIFormSure>("sure");
    ASSERT_NE(sure, nullptr);
    int oks = 0;
    sure->setOKButtonCallback([&oks] { ++oks; });
    harness.step(10);
    tap(child(sure, "bt1"));
    EXPECT_EQ(oks, 1);
    // Half a second is longer than the 0.3 s in which cancel closes the form below, so an exit
    // started by OK would have finished by now.
    wait(0.5f);
    EXPECT_EQ(ui->getPopUpForm("sure"), sure) << "OK does not close the form itself";

    tap(child(sure, "bt2"));
    EXPECT_TRUE(log.contains("UIFormSure::initButton bt2"));
    wait(0.3f);
    EXPECT_EQ(ui->getPopUpForm("sure"), nullptr) << "cancel played the exit, which closed it";
    // Still one: cancel closes the form without running the OK callback.
    EXPECT_EQ(oks, 1);
}

TEST_F(RatingRequest, BuildingItStampsTodaysDayNumber) {
    // Whole days since 1 January of year 1; 2028 is a leap year.
    struct Case {
        int year, month, day;
        int dayNumber;
    };
    // 1 January of year 1 is day 0. The 2027 full years before 2028 hold 740346 days, and 28
    // February adds 31 + 27, giving 740404. The 29th then takes a number of its own, and 31
    // December and 1 January differ by one across the year's end.
    for (const Case& c : {Case{2028, 2, 28, 740404}, Case{2028, 2, 29, 740405}, Case{2028, 3, 1, 740406},
                          Case{2028, 12, 31, 740711}, Case{2029, 1, 1, 740712}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // The clock is set before the popup because building the form is what reads the day.
        clock.clock().setMicroseconds(utcMicros(c.year, c.month, c.day));
        ASSERT_NE(popUp<UIFormRateus>("rate_us"), nullptr);
        EXPECT_EQ(kx::SingletonT<uiData>::getInstance()->popUpRateFormDay, c.dayNumber);
        // The day has to reach the stored settings as well as the object in memory. The default of
        // 0 matches none of the cases, so a missing key fails.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("PopUpRateFormDay", 0), c.dayNumber);
    }
}

TEST_F(RatingRequest, TwiceOnOneDayStoresTheSameDayAndTheRuleRefusesAThird) {
    auto* user = kx::SingletonT<uiData>::getInstance();
    ASSERT_NE(popUp<UIFormRateus>("rate_us"), nullptr);
    const int first = user->popUpRateFormDay;
    // An hour later the form is built at another time of the same day, so the stored number must
    // not move.
    clock.clock().advanceSeconds(3600);
    ASSERT_NE(popUp<UIFormRateus>("rate_us"), nullptr);
    EXPECT_EQ(user->popUpRateFormDay, first);
    // Building the form is enough to count as having asked: no button was pressed, yet the rule
    // now refuses.
    EXPECT_FALSE(user->canPopupRateForm(true));
}

TEST_F(RatingRequest, RateRemembersItAndAsksTheJavaSideLaterCloses) {
    UIFormRateus* rate = popUp<UIFormRateus>("rate_us");
    ASSERT_NE(rate, nullptr);
    harness.step(10);
    tap(child(rate, "bt6"));
    EXPECT_TRUE(log.contains("UIFormRateus::UIFormRateus bt6"));
    // The flag is set in memory and also stored, and the rule below refuses from then on. The Java
    // side must be called exactly once for the press.
    EXPECT_TRUE(kx::SingletonT<uiData>::getInstance()->isRatetused);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("IsRatetused", false));
    EXPECT_EQ(javaCallCount("rate"), 1u);
    wait(0.5f);
    EXPECT_EQ(ui->getPopUpForm("rate_us"), rate) << "the popup stays open after rating";
    EXPECT_FALSE(kx::SingletonT<uiData>::getInstance()->canPopupRateForm(true));

    tap(child(rate, "bt7"));
    EXPECT_TRUE(log.contains("UIFormRateus::UIFormRateus bt7"));
    wait(0.3f);
    EXPECT_EQ(ui->getPopUpForm("rate_us"), nullptr);
}

}  // namespace
