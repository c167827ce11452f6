// The ad pacing: interstitial requests, the background minute, the result
// handlers, the rewarded video and the analytics events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "foundation/ADsLogic.h"
#include "foundation/VantaSDK.h"
#include "foundation/VantaSDKNatives.h"
#include "foundation/uiData.h"
#include "helpers/HelperFixture.h"
#include "orvelCore/core/SingletonT.h"
#include "support/JavaThread.h"

using namespace helpers_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

const std::string kPlacement = VantaSDK::AD_GAME_PASSLEVEL;

// Adds to the common helper fixture the handlers that ADsLogic::init sets up. The tests then play
// both sides: the game asking for an ad and Java reporting back. Tests that need no handlers use
// HelperTest directly.
class AdPacing : public HelperTest {
protected:
    AdPacing() { ADsLogic::init(); }

    // Read from the shared uiData, which some tests also write directly to start the day at a
    // chosen count.
    int dailyCount() const { return kx::SingletonT<uiData>::getInstance()->todayTryShowInterstitialAdCount; }
    // A request whose done counts into `done`.
    void request(ADTag reason = ADTag::GameOver) {
        // done goes up either at once, when the request shows nothing, or after Java has reported
        // the ad as shown. Tests tell the two apart by when they look at it.
        ADsLogic::showFullAd(reason, kPlacement, [this] { ++done; });
    }
    // The Java side reports the interstitial as shown, from a Java thread.
    void reportShown(const std::string& placement = kPlacement) {
        // Kind 1 is the interstitial. The placement has to be the requested one, because waiting
        // functions are kept per placement.
        testsupport::onJavaThread(java, kSdk, [&](JNIEnv* env, jclass cls) {
            jstring p = env->NewStringUTF(placement.c_str());
            Java_com_android_client_Vanta_aws(env, cls, 1, p);
            env->DeleteLocalRef(p);
        });
    }

    int done = 0;
};

}  // namespace

// Requests one and two only raise the count and run done at once. The third brings the count to
// the required 3, so Java is asked and done waits at 2 for the report.
TEST_F(AdPacing, TheDaysFirstRequestsShowNothingAndTheThirdShowsAnAd) {
    request();
    request();
    EXPECT_EQ(done, 2);
    EXPECT_THAT(javaCalls("showFullAd"), IsEmpty());
    EXPECT_EQ(dailyCount(), 2);

    log.clear();
    request();
    EXPECT_EQ(done, 2);
    EXPECT_THAT(javaCalls("showFullAd"), ElementsAre("\"passlevel\""));
    EXPECT_EQ(ADsLogic::_currentShowAD, ADTag::GameOver);
    // The time is taken when the ad is asked for, before any report that it was shown.
    EXPECT_EQ(ADsLogic::_showAdTime, ADsLogic::getCurrentTime());
    EXPECT_THAT(logLines("showFullAd"), ElementsAre("showFullAd 2 passlevel",
                                                    "showFullAd check interstitial number local:3, remote:3"));
    // The count is stored.
    settings.restart();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("TodayTryShowInterstitialAdCount", 0), 3);

    // Shown: the report reaches the engine thread, the functions run a pass
    // of the queue later.
    reportShown();
    // The first step handles the report: it sends the event and clears the current ad. The waiting
    // functions need the second step, so done is still 2 between the two.
    harness.step();
    EXPECT_TRUE(log.contains("registerAdShowdCallback 1, passlevel"));
    EXPECT_THAT(events(), ElementsAre("interstitial|gameOver,1"));
    EXPECT_EQ(ADsLogic::_currentShowAD, ADTag::None);
    EXPECT_EQ(done, 2);
    harness.step();
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(ADsLogic::FullAdCallBacks.empty());
}

// The interval is 10 seconds with its end included: 9.9 is refused and 10.0 goes through. A
// refused request leaves the daily count at 0, so hasty requests do not bring the first ad nearer.
TEST_F(AdPacing, RequestsWithinTheIntervalRunDoneAndAreNotCounted) {
    ADsLogic::_showAdTime = ADsLogic::getCurrentTime();
    at(9.9);
    request();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dailyCount(), 0);
    EXPECT_TRUE(log.contains("showFullAd intervalTime"));
    at(10.0);
    request();
    EXPECT_EQ(dailyCount(), 1);
}

TEST_F(AdPacing, EveryRefusalRunsDoneAtOnce) {
    // The reason's switch is off.
    java.answer(kSdk, "getRemoteConfigBoolean", "(Ljava/lang/String;)Z", false);
    // The count stays 0 below, so a reason that is switched off does not use up one of the day's
    // free requests.
    request();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.contains("showFullAd !isFullAdOpen"));
    EXPECT_EQ(dailyCount(), 0);
    java.answer(kSdk, "getRemoteConfigBoolean", "(Ljava/lang/String;)Z", true);

    // No ad to show, past the count.
    kx::SingletonT<uiData>::getInstance()->todayTryShowInterstitialAdCount = 5;
    // With the count already at 5 the request is past the daily threshold, so the refusal can only
    // come from this answer.
    java.answer(kSdk, "hasFull", "(Ljava/lang/String;)Z", false);
    request();
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log.contains("showFullAd !hasFullAd"));
    EXPECT_THAT(javaCalls("showFullAd"), IsEmpty());

    // An empty done is allowed.
    ADsLogic::showFullAd(ADTag::GameOver, kPlacement, nullptr);
}

TEST_F(AdPacing, AReturnToTheAppShowsTheNoticeAndTheAd1Point2SecondsLater) {
    // Makes the next request the day's third, the first that may show an ad.
    kx::SingletonT<uiData>::getInstance()->todayTryShowInterstitialAdCount = 2;
    request(ADTag::UnlockScreen);
    EXPECT_TRUE(log.contains("showFullAd show ui_video"));
    EXPECT_NE(ui->getPopUpForm("vedio"), nullptr);
    // The two waits enclose the delay: nothing has been asked for after 1.15 seconds, and the ad
    // has been by 1.25.
    harness.stepSeconds(1.15f);
    EXPECT_THAT(javaCalls("showFullAd"), IsEmpty());
    harness.stepSeconds(0.1f);
    EXPECT_THAT(javaCalls("showFullAd"), ElementsAre("\"passlevel\""));
    EXPECT_EQ(ADsLogic::_currentShowAD, ADTag::UnlockScreen);
    EXPECT_EQ(done, 0);
    reportShown();
    // One step delivers the report and the next runs the waiting function.
    harness.step(2);
    EXPECT_EQ(done, 1);
    EXPECT_THAT(events(), ElementsAre("interstitial|unlockScreen,1"));
}

TEST_F(AdPacing, TheBackgroundMinute) {
    struct Case {
        // An ad asked for shortly before leaving suppresses the request on return: 1.0 second
        // before does, 1.5 seconds before does not.
        double adAskedBeforeLeaving;  // seconds; negative: none
        double away;
        bool request;
    };
    // Away for 59.9 seconds asks for nothing, and exactly 60.0 is enough. The fourth row is away
    // just as long but had an ad 1.0 second before leaving, so it stays silent.
    const Case cases[] = {
        {-1, 59.9, false}, {-1, 60.0, true}, {-1, 3600, true}, {1.0, 60.0, false}, {1.5, 60.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.adAskedBeforeLeaving << " " << c.away);
        log.clear();
        at(1000);
        // Zero stands for "no ad asked for". Otherwise the time is set back from the moment of
        // leaving, so 1.5 gives an ad asked for one and a half seconds earlier.
        ADsLogic::_showAdTime = c.adAskedBeforeLeaving < 0 ? 0 : ADsLogic::getCurrentTime() - c.adAskedBeforeLeaving;
        ADsLogic::enterBackground();
        EXPECT_EQ(ADsLogic::_showAdTime, 0);
        at(1000 + c.away);
        ADsLogic::enterForeground();
        // The log is checked and not the Java call, because the first requests of a day are
        // counted without reaching Java.
        EXPECT_EQ(log.contains("showFullAd 5 passlevel"), c.request);
        EXPECT_FALSE(ADsLogic::_enterBG);
        EXPECT_FALSE(ADsLogic::_isAdShow);
        // A foreground without a background asks for nothing.
        log.clear();
        ADsLogic::enterForeground();
        EXPECT_FALSE(log.contains("showFullAd"));
    }
}

TEST_F(AdPacing, AFunctionRegisteredWhileTheFunctionsRunWaitsForTheNextReport) {
    std::vector<std::string> ran;
    // The function adds another one for the same placement while the list is being worked through.
    // Running the live list would risk invalid iterators or run the new entry in the same pass; it
    // has to wait.
    ADsLogic::AddFullAdCallBack(kPlacement, [&] {
        ran.push_back("first");
        ADsLogic::AddFullAdCallBack(kPlacement, [&] { ran.push_back("late"); });
    });
    ADsLogic::AddFullAdCallBack(kPlacement, nullptr);  // ignored
    ADsLogic::AddFullAdCallBack("other", [&] { ran.push_back("other"); });
    reportShown();
    harness.step(2);
    EXPECT_THAT(ran, ElementsAre("first"));
    // Checked before the lookup by key, since operator[] would create a missing entry.
    ASSERT_EQ(ADsLogic::FullAdCallBacks.count(kPlacement), 1u);
    EXPECT_EQ(ADsLogic::FullAdCallBacks[kPlacement].size(), 1u);
    reportShown();
    harness.step(2);
    EXPECT_THAT(ran, ElementsAre("first", "late"));
    // The whole entry is gone once its functions have run, not just emptied.
    EXPECT_EQ(ADsLogic::FullAdCallBacks.count(kPlacement), 0u);
    EXPECT_EQ(ADsLogic::FullAdCallBacks.count("other"), 1u);  // never reported: it stays

    // The banner's report sends its event and runs nothing.
    VantaSDK::onAdshowdCallback(3, "banner");
    harness.step(2);
    EXPECT_THAT(ran, ElementsAre("first", "late"));
    EXPECT_EQ(events().back(), "banner|default,default");
}

TEST_F(AdPacing, OnlyAGrantedReviveFiresNormalGameContinue) {
    kx::UIBase* owner = ui->createFormByName("f", false);
    scene->addChild(owner);
    int continues = 0;
    ui->registerUIRefreshFunctionWithName("NormalGameContinue", owner, [&] { ++continues; });
    // Success flag, reward id and expected number of calls. The first row fails on the flag and
    // the second on the id, so only success together with id 2 continues the game.
    const std::tuple<bool, int, int> cases[] = {{false, 2, 0}, {true, 1, 0}, {true, 2, 1}};
    for (const auto& [success, rewardId, expected] : cases) {
        continues = 0;
        testsupport::onJavaThread(java, kSdk, [&](JNIEnv* env, jclass cls) {
            Java_com_android_client_Vanta_rr(env, cls, success ? JNI_TRUE : JNI_FALSE, rewardId);
        });
        harness.step(2);
        EXPECT_EQ(continues, expected) << success << " " << rewardId;
    }
    // Every result is logged, including the two that fire nothing.
    EXPECT_THAT(logLines("registerRewardAdCallback"),
                ElementsAre("registerRewardAdCallback fail, 2", "registerRewardAdCallback success, 1",
                            "registerRewardAdCallback success, 2"));
}

TEST_F(AdPacing, TheRewardedVideoIsAskedForWhenTheNoticeLeaves) {
    at(50);
    ADsLogic::showRewardAd(kPlacement, 2);
    ASSERT_NE(ui->getPopUpForm("vedio"), nullptr);
    // Passing frames alone do not start the video while the notice is open.
    harness.step(3);
    EXPECT_THAT(javaCalls("showRewardAd"), IsEmpty());
    at(52);
    ui->removePopUpFormByName("vedio");
    harness.step();
    EXPECT_THAT(javaCalls("showRewardAd"), ElementsAre("\"passlevel\",2"));
    // The clock stands at 52 here, so the stored time is that of asking Java and not the 50 at
    // which the game made its request.
    EXPECT_EQ(ADsLogic::_showAdTime, ADsLogic::getCurrentTime());

    // Without the notice the video is asked for at once.
    ui->clearSceneState();  // no popup layer
    at(80);
    ADsLogic::showRewardAd(kPlacement, 3);
    EXPECT_THAT(javaCalls("showRewardAd"), ElementsAre("\"passlevel\",2", "\"passlevel\",3"));
    EXPECT_EQ(ADsLogic::_showAdTime, ADsLogic::getCurrentTime());
}

TEST_F(HelperTest, AdEventsAndTheBanner) {
    // Nine tags go in and seven events come out: None and the unknown value 9 send nothing.
    for (ADTag tag : {ADTag::None, ADTag::Banner, ADTag::GameOver, ADTag::SettingsRestart, ADTag::SettingsHome,
                      ADTag::UnlockScreen, ADTag::DailyChallenge, ADTag::DailyChallengeExit, static_cast<ADTag>(9)})
        ADsLogic::trackADEvent(tag);
    EXPECT_THAT(events(), ElementsAre("banner|default,default", "interstitial|gameOver,1",
                                      "interstitial|settingsRestart,1", "interstitial|settingsHome,1",
                                      "interstitial|unlockScreen,1", "interstitial|dailyChallenge,1",
                                      "interstitial|dailyChallengeExit,1"));
    ADsLogic::showBanner(4);
    EXPECT_THAT(javaCalls("showBanner"), ElementsAre("4"));
}

TEST_F(HelperTest, VideoEventsByKindAndStage) {
    // Fifteen kinds are tried but only twelve show events are expected, so three of the numbers
    // have no event and must stay silent.
    for (int kind = 0; kind <= 14; ++kind)
        ADsLogic::trackVideo(static_cast<ADsLogic::VideoTrackType>(kind), ADsLogic::Show);
    ADsLogic::trackVideo(ADsLogic::Revival, ADsLogic::Click);
    ADsLogic::trackVideo(ADsLogic::Revival, ADsLogic::Success);
    // A stage outside the known ones is sent as success, which is why that event stands twice at
    // the end of the list.
    ADsLogic::trackVideo(ADsLogic::Revival, static_cast<ADsLogic::VideoTrackDataType>(7));
    EXPECT_THAT(events(),
                ElementsAre("retry_levelin_video_show|default,default", "retry_pause_video_show|default,default",
                            "retry_video_show|default,default", "revival_video_show|default,default",
                            "revival_levelin_video_show|default,default", "sign_video_show|default,default",
                            "doublecoin_video_show|default,default", "pre_level_video_show|default,default",
                            "challenge_prelevel_video_show|default,default",
                            "challenge_revival_video_show|default,default", "event_prelevel_video_show|default,default",
                            "event_revival_video_show|default,default", "revival_video_click|default,default",
                            "revival_video_success|default,default", "revival_video_success|default,default"));
}

TEST_F(HelperTest, VideoButtonsShowOneAndTrackIt) {
    kx::UIBase* form = ui->createFormByName("f", false);
    scene->addChild(form);
    kx::UIBase* a = form->findChildByName("f", "bt1");
    kx::UIBase* b = form->findChildByName("f", "bt2");

    // The flag picks the button: true shows a and hides b, false hides a.
    ADsLogic::adBtnVisibleLogic(ADsLogic::Retry, a, b, true);
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    ADsLogic::adBtnVisibleLogic(ADsLogic::Retry, a, b, false);
    EXPECT_FALSE(a->isVisible());
    // b is hidden now: no event.
    ADsLogic::trackVideo(ADsLogic::Sign, a);
    b->setVisible(true);
    ADsLogic::adBtnVisibleLogic(ADsLogic::Sign, b);
    ADsLogic::trackVideo(ADsLogic::Sign, nullptr);
    // The two Retry calls together send one event, and so do the three Sign calls, so showing or
    // hiding a button does not by itself mean an event.
    EXPECT_THAT(events(), ElementsAre("retry_video_show|default,default", "sign_video_show|default,default"));
}
