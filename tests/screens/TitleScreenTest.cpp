// The title screen over the sample pack, after the loading scene: the loading
// animation, the buttons by taps, the update notice, the popups it opens and
// the back key.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/FakeClock.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/io/HttpClient.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "foundation/SDKConfig.h"
#include "foundation/uiData.h"
#include "jni/InProcessJava.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "screens/CoverScene.h"
#include "screens/GameScene.h"
#include "screens/PreloadScene.h"
#include "screens/UIFormCover.h"
#include "screens/UIFormGameExit.h"
#include "screens/UIFormOptionInCover.h"
#include "screens/UIFormUpdate.h"
#include "support/DirectorHarness.h"
#include "support/FakeClockScope.h"
#include "support/InputInjector.h"
#include "support/LogCapture.h"
#include "support/RecordingHttpTransport.h"
#include "support/SamplePack.h"
#include "support/TempSettingsFile.h"

namespace {

// The Java class whose static methods the fixture answers. Calls are matched by class, method name
// and signature together.
constexpr const char* kSdk = "com/android/client/Vanta";
// The JNI descriptor of a Java string. Wrapped as "(" + kS + ")" + kS it describes a method that
// takes one string and returns one.
constexpr const char* kS = "Ljava/lang/String;";

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

// The application object the open-URL service goes through.
class TitleApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Runs the real title over the sample pack, with the Java side, the network, the clock and the
// settings file replaced. Tests usually call load, then finishLoading, then wait a second for the
// buttons to finish entering before tapping them.
class TitleScreen : public ::testing::Test {
protected:
    // Clears what an earlier test may have left in statics before anything loads: the rank system,
    // the first-title flag and the device's list of opened addresses, which one test compares as a
    // whole.
    TitleScreen() : root(testsupport::SamplePack::get().dir) {
        EXPECT_TRUE(testsupport::SamplePack::get().compiled);
        RankBoardSystem::destroyInstance();
        http = testsupport::RecordingHttpTransport::install();
        UIFormCover::resetFirstEnterCover();
        engine::Device::reset();
        java.install();
        // The lambda captures the fixture and reads its strings at the moment of the call, so a
        // test can set userId first and load afterwards. Items other than 9 and 11 get an empty
        // string.
        java.defineStatic(kSdk, "getConfig", "(I)Ljava/lang/String;", [this](const engine::JavaCall& c) {
            const int item = c.args[0].asInt();
            return engine::JavaValue(item == 9 ? appVersion : item == 11 ? userId : std::string());
        });
        // Answers "new_version" alone; any other key gets an empty string.
        java.defineStatic(kSdk, "getRemoteConfigString", std::string("(") + kS + ")" + kS,
                          [this](const engine::JavaCall& c) {
                              return engine::JavaValue(c.args[0].asString() == "new_version" ? remoteVersion
                                                                                             : std::string());
                          });
        // These two return nothing to the caller. They are answered so that the calls can be
        // counted later through callsTo.
        for (const auto& [name, sig] : std::vector<std::pair<std::string, std::string>>{
                 {"showBanner", "(I)V"}, {"rate", "()V"}})
            java.answer(kSdk, name, sig, engine::JavaValue());
    }
    // The reset of the first-title flag is repeated here, so a later test in the same process
    // starts with the loading animation again.
    ~TitleScreen() override {
        ui()->clearSceneState();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::HttpClient::destroyInstance();
        RankBoardSystem::destroyInstance();
        UIFormCover::resetFirstEnterCover();
    }

    // The loading scene's eight steps; the title form is then built.
    UIFormCover* load(bool tutorialDone, int rankRedTipsState = 1) {
        auto* store = engine::UserDefault::getInstance();
        store->setBoolForKey("GuideCompleted", tutorialDone);
        store->setIntegerForKey("RankRedTipsState", rankRedTipsState);
        harness.runScene(orvel::PreloadScene::create());
        harness.step(orvel::PreloadScene::kStepCount - 1);
        EXPECT_EQ(dynamic_cast<orvel::CoverScene*>(harness.director()->getRunningScene()), nullptr);
        harness.step();
        EXPECT_NE(dynamic_cast<orvel::CoverScene*>(harness.director()->getRunningScene()), nullptr);
        return title();
    }
    // Asked anew each time, because a scene switch can take the form away; the cast then gives
    // null instead of a stale pointer.
    static UIFormCover* title() { return dynamic_cast<UIFormCover*>(ui()->getRunningForm(0)); }
    // Accepts a null form and passes the null on, so the caller's own assertion reports the
    // problem.
    static kx::UIBase* element(kx::UIBase* form, const char* name) {
        return form ? form->findChildByName(form->getFormName(), name) : nullptr;
    }
    // The fallback text keeps a missing label from crashing the test and shows up readably in the
    // failed comparison.
    static std::string labelText(kx::UIBase* form, const char* name) {
        auto* label = dynamic_cast<kx::UILabelBase*>(element(form, name));
        return label ? label->getString() : "(no label)";
    }
    // The clip action the button's look shows.
    static int look(kx::UIBase* button) {
        // Goes from the button's box to its player and on to the inner player that knows the
        // action. If a link is missing the result is -1, which equals neither of the sound looks 9
        // and 10.
        auto* box = dynamic_cast<kx::UIAniBox*>(button);
        if (!box || !box->getPlayer() || !box->getPlayer()->getPlayer()) return -1;
        return box->getPlayer()->getPlayer()->getActionID();
    }
    // Aims at the middle of the element's touch area in world coordinates, so the tap passes
    // through normal hit testing and can miss a disabled button. The step lets the result take
    // effect. A failed ASSERT leaves this helper, not the calling test.
    void tap(kx::UIBase* form, const char* name) {
        kx::UIBase* e = element(form, name);
        ASSERT_NE(e, nullptr) << name;
        const engine::Rect r = e->getTouchRectInWorldTransform();
        testsupport::InputInjector::tap(engine::Vec2(r.getMidX(), r.getMidY()));
        harness.step();
    }
    // Frames until the loading animation has ended.
    void finishLoading() {
        // Ends at 100 or when the title is gone, which happens if the loading leads straight into
        // another scene. The frame limit stops the loop if the count gets stuck.
        for (int i = 0; i < UIFormCover::kLoadingFrames + 5 && title() && title()->getLoadingCount() < 100; ++i)
            harness.step();
    }
    // Compares whole lines and counts them, so a test can tell one accepted click from two.
    int logged(const std::string& line) const {
        int n = 0;
        for (const std::string& l : log.lines()) n += l == line;
        return n;
    }

    testsupport::DirectorHarness harness;
    testsupport::TempSettingsFile settings;
    testsupport::AssetRootScope root;
    testsupport::FakeClockScope clock;
    testsupport::LogCapture log;
    testsupport::RecordingHttpTransport* http = nullptr;
    engine::InProcessJava java;
    TitleApp app;
    // Read by the Java answers at each call. Changing one during a test affects the calls that
    // follow.
    std::string appVersion = "1.0.0";
    std::string userId;
    std::string remoteVersion;
};

// The sound button's looks in the pack's clip animation.
constexpr int kSoundOnLook = 9;
// The two looks differ by one action id, and the tests tell the sound button's states apart by
// them.
constexpr int kSoundOffLook = 10;

TEST_F(TitleScreen, EachRegisteredNameBuildsItsClassAndOthersAPlainForm) {
    ASSERT_NE(load(true), nullptr);
    EXPECT_NE(dynamic_cast<UIFormCover*>(ui()->createFormByName("cover", false)), nullptr);
    EXPECT_NE(dynamic_cast<UIFormOptionInCover*>(ui()->createFormByName("option", false)), nullptr);
    EXPECT_NE(dynamic_cast<UIFormUpdate*>(ui()->createFormByName("update", false)), nullptr);
    EXPECT_NE(dynamic_cast<UIFormGameExit*>(ui()->createFormByName("gameexit", false)), nullptr);
    kx::UIBase* plain = ui()->createFormByName("sample_popup", false);
    ASSERT_NE(plain, nullptr);
    // A cast to UIBase would succeed for the special forms as well; typeid shows that this one is
    // exactly the base class. The null check above matters, since typeid on a null pointer's
    // target throws.
    EXPECT_EQ(typeid(*plain), typeid(kx::UIBase));
}

TEST_F(TitleScreen, TheFirstTitleCountsTo100WithOnlyAnUntouchablePlayButtonThenOffersTheButtons) {
    UIFormCover* cover = load(true);
    ASSERT_NE(cover, nullptr);
    // The flag has been used up by building the first title, which is why the second form below
    // skips the counting.
    EXPECT_FALSE(UIFormCover::IsFirstEnterCover);
    for (const char* name : {"bt10", "bt11", "bt12", "bt13", "tb5", "bt15", "bt14"})
        EXPECT_FALSE(element(cover, name)->isVisible()) << name;
    EXPECT_TRUE(element(cover, "or9")->isVisible());
    EXPECT_TRUE(element(cover, "or13")->isVisible());
    auto* play = dynamic_cast<kx::Spine*>(element(cover, "or18")->getChildByTag(UIFormCover::kPlaySkeletonTag));
    ASSERT_NE(play, nullptr) << "the play skeleton stands during the loading";

    // One frame brings the count to 1. The tap that follows steps a frame of its own, so the
    // frames add up from there.
    harness.step();
    EXPECT_EQ(labelText(cover, "or13"), "1%");
    tap(cover, "bt1");  // dead while loading
    EXPECT_EQ(logged("UIFormCover::initButton bt1"), 0);
    harness.step(35);
    // The expected value comes from the form, so this checks that label, bar and count agree,
    // without fixing the speed of the animation.
    EXPECT_EQ(labelText(cover, "or13"), std::to_string(cover->getLoadingCount()) + "%");
    EXPECT_EQ(dynamic_cast<kx::UIProgressBar*>(element(cover, "tb4"))->getPercent(), cover->getLoadingCount());

    finishLoading();
    EXPECT_EQ(cover->getLoadingCount(), 100);
    EXPECT_EQ(labelText(cover, "or13"), "100%");
    // Twenty more frames must not push the count past 100, nor start the entering of the buttons
    // over.
    harness.step(20);
    EXPECT_EQ(cover->getLoadingCount(), 100) << "the update stops at 100";
    EXPECT_FALSE(element(cover, "or13")->isVisible());
    EXPECT_TRUE(element(cover, "tb5")->isVisible());
    for (const char* name : {"bt10", "bt11", "bt12", "bt13", "bt15", "bt14"}) {
        kx::UIBase* button = element(cover, name);
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_GT(button->getNumberOfRunningActions(), 0u) << name << " enters by action 145";
    }
    EXPECT_TRUE(element(cover, "bt1")->getEnableUserTouch());
    // Long enough for the entering action to end, which must leave the buttons fully opaque and at
    // normal scale.
    harness.stepSeconds(1.f);
    for (const char* name : {"bt10", "bt15"}) {
        EXPECT_EQ(element(cover, name)->getOpacity(), 255) << name;
        EXPECT_EQ(element(cover, name)->getScale(), 1.f) << name;
    }
    ASSERT_EQ(element(cover, "or5")->getChildrenCount(), 1u) << "the logo";
    EXPECT_EQ(java.callsTo("showBanner").size(), 1u);

    // A second title form of the run starts at 100 with the buttons entering.
    auto* second = dynamic_cast<UIFormCover*>(ui()->createFormByName("cover", true));
    ASSERT_NE(second, nullptr);
    // Checked without stepping a frame, so the full bar comes from building the form and not from
    // an update.
    EXPECT_EQ(dynamic_cast<kx::UIProgressBar*>(element(second, "tb4"))->getPercent(), 100);
    EXPECT_TRUE(element(second, "bt12")->isVisible());
    EXPECT_GT(element(second, "bt12")->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(element(second, "or5")->getChildrenCount(), 1u);
    EXPECT_EQ(element(second, "or18")->getChildrenCount(), 1u);
}

TEST_F(TitleScreen, EveryTitleFormRegistersThePlayerWithTheRankServer) {
    userId = "u-1";
    // Counts over the whole list of transfers at each call, so it gives a running total. Each
    // comparison adds 0 or 1.
    auto registrations = [this] {
        int n = 0;
        for (const auto& t : http->transfers()) n += t.url.find("/api/rank/setUserInfo") != std::string::npos;
        return n;
    };
    // Does the work of load by hand, because the count has to be taken between the last two
    // loading steps.
    harness.runScene(orvel::PreloadScene::create());
    harness.step(orvel::PreloadScene::kStepCount - 1);
    EXPECT_EQ(registrations(), 0) << "the loading scene only looks the country up";
    harness.step();
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(registrations(), 1);
}

TEST_F(TitleScreen, APlayerWithoutTheTutorialGoesStraightIntoItAfterTheFade) {
    ASSERT_NE(load(false), nullptr);
    finishLoading();
    // The mode is already 3 when the count ends; the running scene changes only once the fade is
    // over, hence the wait before the cast.
    EXPECT_EQ(uiData::CurrentGameMode, 3);
    harness.stepSeconds(0.7f);
    auto* play = dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->shownGameMode, 3);
    // The banner belongs to the title that offers its buttons, and this player never gets that
    // far.
    EXPECT_TRUE(java.callsTo("showBanner").empty());
}

TEST_F(TitleScreen, TheButtonsByTaps) {
    UIFormCover* cover = load(true, 2);
    ASSERT_NE(cover, nullptr);
    finishLoading();
    harness.stepSeconds(1.f);
    kx::UIBase* sound = element(cover, "bt10");
    auto* sounds = kx::SingletonT<kx::SoundManager>::getInstance();
    // The starting point for what follows: with nothing stored yet, the sound is on.
    ASSERT_TRUE(sounds->isSoundCanPlay());
    EXPECT_EQ(look(sound), kSoundOnLook);

    // Two presses of the sound button, a second apart, restore the switch,
    // the look and the store.
    tap(cover, "bt10");
    EXPECT_FALSE(sounds->isSoundCanPlay());
    EXPECT_EQ(look(sound), kSoundOffLook);
    // The default passed in is the opposite of the expected value, here and in the later check
    // with false. A missing entry would therefore fail instead of passing by accident.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("UserDefault_IsSoundCanPlay", true));
    tap(cover, "bt10");  // inside the click interval: ignored
    EXPECT_FALSE(sounds->isSoundCanPlay());
    // The click interval follows the fake clock, which the frames between taps do not move far
    // enough. Moving it by 1.1 seconds makes the next tap count.
    clock.clock().advanceSeconds(1.1);
    tap(cover, "bt10");
    EXPECT_TRUE(sounds->isSoundCanPlay());
    EXPECT_EQ(look(sound), kSoundOnLook);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("UserDefault_IsSoundCanPlay", false));
    // Three taps, two clicks: the middle one fell inside the interval and left no line.
    EXPECT_EQ(logged("UIFormCover::initButton bt10"), 2);

    // The leaderboard: the red dot's state moves on, the dot stays.
    EXPECT_TRUE(element(cover, "or19")->isVisible());
    tap(cover, "bt11");
    // Loaded as 2, the state moves to 3 in memory, and the next line finds the same value in the
    // store.
    EXPECT_EQ(NormalGameMode::UserData.rankRedTipsState, 3);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("RankRedTipsState", 0), 3);
    EXPECT_TRUE(element(cover, "or19")->isVisible());
    // It opened the leaderboard; its close button takes it away again.
    kx::UIBase* rank = kx::SingletonT<kx::UIManager>::getInstance()->getPopUpForm("rank");
    ASSERT_NE(rank, nullptr);
    clock.clock().advanceSeconds(1.1);
    tap(rank, "bt1");
    // Sixty frames give the leaderboard time to play its exit before it is looked up again.
    harness.step(60);
    EXPECT_EQ(kx::SingletonT<kx::UIManager>::getInstance()->getPopUpForm("rank"), nullptr);

    tap(cover, "bt15");
    // No clock change is needed after "bt15", because the click interval holds for each button
    // separately. Both addresses arrive, in the order of the taps.
    tap(cover, "bt14");
    EXPECT_EQ(engine::Device::getOpenedURLs(),
              (std::vector<std::string>{SDKConfig::siteUrl + "/index.php/privacy-policy/",
                                        SDKConfig::siteUrl + "/index.php/terms-of-use/"}));

    // Play, twice within a second: one switch to the play scene in mode 0.
    uiData::CurrentGameMode = 2;
    tap(cover, "bt1");
    tap(cover, "bt1");
    EXPECT_EQ(logged("UIFormCover::initButton bt1"), 1);
    EXPECT_EQ(uiData::CurrentGameMode, 0);
    EXPECT_EQ(uiData::CurrentIntoGameState, 0);
    harness.stepSeconds(0.7f);
    EXPECT_NE(dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene()), nullptr);
}

TEST_F(TitleScreen, TheTutorialButtonStartsTheEndlessTutorial) {
    UIFormCover* cover = load(true);
    ASSERT_NE(cover, nullptr);
    finishLoading();
    harness.stepSeconds(1.f);
    // Here the tutorial is already marked as done, so mode 3 comes from the button and not from
    // the end of the loading.
    tap(cover, "bt12");
    EXPECT_EQ(uiData::CurrentGameMode, 3);
    harness.stepSeconds(0.7f);
    auto* play = dynamic_cast<orvel::GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->shownGameMode, 3);
}

// Calls the check directly with chosen versions. A notice needs a remote version above the app's
// that differs from the one last shown: 1.1.9 against 1.2.0 opens it once, while equal and older
// versions do not.
TEST_F(TitleScreen, TheUpdateNoticeOpensOncePerAnnouncedNewerVersion) {
    UIFormCover* cover = load(true);
    ASSERT_NE(cover, nullptr);
    auto* user = kx::SingletonT<uiData>::getInstance();
    const struct {
        const char* app;
        const char* remote;
        const char* last;
        const char* stored;  // null: nothing stored, no notice
    } cases[] = {
        {"1.1.9", "1.2.0", "", "1.2.0"},
        {"1.1.9", "1.2.0", "1.2.0", nullptr},
        {"1.1.0", "1.0.0", "", nullptr},
        {"1.1.0", "1.1.0", "", nullptr},
        {"0.9.0", "", "", "1.0.0"},  // no remote setting: "1.0.0"
        {"1.0.0", "2.0", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.app) + " " + c.remote + " " + c.last);
        // Drops the notice of the previous row and steps a frame, so that top below can only come
        // from this row.
        ui()->removeAllPopUpForm();
        harness.step();
        SDKConfig::version = c.app;
        remoteVersion = c.remote;
        // The last shown version lives both in memory and in the store. Both are set, so no row
        // inherits the value the row before it wrote.
        user->lastShowUpdateTipsVersion = c.last;
        engine::UserDefault::getInstance()->setStringForKey("LastShowUpdateTipsVersion", c.last);
        log.clear();
        cover->tryShowUpdateForm();
        EXPECT_TRUE(log.contains(std::string("puzzle update cur version ") + c.app + ", new version " +
                                 (*c.remote ? c.remote : "1.0.0") + ", has check version " + c.last));
        kx::UIBase* top = ui()->getTopPopUpForm();
        if (c.stored) {
            EXPECT_NE(dynamic_cast<UIFormUpdate*>(top), nullptr);
            EXPECT_EQ(user->lastShowUpdateTipsVersion, c.stored);
            EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("LastShowUpdateTipsVersion"), c.stored);
            // Asked again, nothing more opens.
            const size_t open = ui()->getPopUpForms().size();
            // Opening the notice recorded its version, so the same version no longer counts as
            // new. The number of popups is compared because a second notice on top would be of the
            // same class.
            cover->tryShowUpdateForm();
            EXPECT_EQ(ui()->getPopUpForms().size(), open);
        } else {
            EXPECT_EQ(top, nullptr);
            EXPECT_EQ(user->lastShowUpdateTipsVersion, c.last);
        }
    }
}

TEST_F(TitleScreen, TheUpdateNoticeSendsToTheStoreAndATapOutsideItsPanelClosesIt) {
    ASSERT_NE(load(true), nullptr);
    auto* notice = dynamic_cast<UIFormUpdate*>(ui()->popUpFormByName("update", false));
    ASSERT_NE(notice, nullptr);
    // Lets the notice finish entering, so that the buttons are at their final place when tap works
    // out the middle.
    harness.stepSeconds(0.5f);
    tap(notice, "bt2");
    EXPECT_TRUE(log.contains("UIFormUpdate::initButton bt2"));
    EXPECT_EQ(java.callsTo("rate").size(), 1u);
    // Going to the store leaves the notice open; the tap outside the panel is what closes it.
    EXPECT_EQ(ui()->getTopPopUpForm(), notice);
    testsupport::InputInjector::tap(engine::Vec2(360, 100));
    harness.stepSeconds(0.5f);
    EXPECT_FALSE(ui()->isPopUpFormExit());
}

TEST_F(TitleScreen, TheSettingsPopUpSwitchesTheSound) {
    ASSERT_NE(load(true), nullptr);
    auto* sounds = kx::SingletonT<kx::SoundManager>::getInstance();
    // Switched off before the popup is built, so the off look shows that the button takes its
    // first state from the setting.
    kx::SingletonT<uiData>::getInstance()->setSoundCanPlay(false);
    auto* option = dynamic_cast<UIFormOptionInCover*>(ui()->popUpFormByName("option", false));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(look(option->getSoundButton()), kSoundOffLook);
    harness.stepSeconds(0.5f);
    tap(option, "bt1");
    EXPECT_TRUE(log.contains("UIFormOptionInCover::UIFormOptionInCover bt1"));
    EXPECT_TRUE(sounds->isSoundCanPlay());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("UserDefault_IsSoundCanPlay", false));
    EXPECT_EQ(look(option->getSoundButton()), kSoundOnLook);
    // Changes the look from code, without a tap, and gives the same off look that the popup had at
    // the start.
    option->updateVoiceButton(false);
    EXPECT_EQ(look(option->getSoundButton()), kSoundOffLook);
    tap(option, "bt2");
    tap(option, "bt3");
    EXPECT_TRUE(log.contains("UIFormOptionInCover::UIFormOptionInCover bt2"));
    EXPECT_TRUE(log.contains("UIFormOptionInCover::UIFormOptionInCover bt3"));
    // The other two buttons log their click but leave the popup on top.
    EXPECT_EQ(ui()->getTopPopUpForm(), option);
}

TEST_F(TitleScreen, BackOpensTheQuitConfirmationWhoseStayClosesItAfterItsExitAction) {
    ASSERT_NE(load(true), nullptr);
    finishLoading();
    testsupport::InputInjector::pressBack();
    harness.step();
    auto* exit = dynamic_cast<UIFormGameExit*>(ui()->getTopPopUpForm());
    ASSERT_NE(exit, nullptr);
    harness.stepSeconds(0.5f);
    // Stay, then quit before the exit action has ended: the game goes on.
    tap(exit, "bt1");
    tap(exit, "bt2");
    EXPECT_FALSE(harness.director()->isEnded());
    harness.stepSeconds(0.5f);
    EXPECT_FALSE(ui()->isPopUpFormExit());

    // Back twice: the second closes the confirmation after its exit action.
    testsupport::InputInjector::pressBack();
    harness.step();
    ASSERT_NE(dynamic_cast<UIFormGameExit*>(ui()->getTopPopUpForm()), nullptr);
    testsupport::InputInjector::pressBack();
    // The form remains in the list while its exit plays. Half a second later it is gone, so code
    // that asks for popups sees a closing one as open.
    EXPECT_TRUE(ui()->isPopUpFormExit()) << "playing its exit";
    harness.stepSeconds(0.5f);
    EXPECT_FALSE(ui()->isPopUpFormExit());

    // The ad notice stays until it closes itself.
    ASSERT_NE(ui()->popUpFormByName("vedio", false), nullptr);
    testsupport::InputInjector::pressBack();
    harness.step();
    ASSERT_NE(ui()->getTopPopUpForm(), nullptr);
    EXPECT_EQ(ui()->getTopPopUpForm()->getFormName(), "vedio");
    // Nothing is pressed in these two seconds, so the notice goes away by itself.
    harness.stepSeconds(2.f);
    EXPECT_FALSE(ui()->isPopUpFormExit());
}

}  // namespace
