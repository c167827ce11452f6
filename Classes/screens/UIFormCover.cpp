/*
 * Runs the title screen, which starts with a counted loading phase the first time it is built and
 * is ready at once on later builds. The constructor looks up the controls, binds the buttons and
 * then takes one of these two paths. While loading, update advances a counter until onLoadingEnd
 * either enters the endless tutorial or brings in the title's buttons and skeletons. The handlers
 * that start a game write the mode into uiData's static fields and then replace the scene.
 */
#include "screens/UIFormCover.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/io/Application.h"
#include "foundation/ADsLogic.h"
#include "foundation/CommonTools.h"
#include "foundation/SDKConfig.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "screens/SoundButtonLook.h"

// Shared by all title forms of the running process, so coming back from a game finds it false and
// skips the loading phase.
bool UIFormCover::IsFirstEnterCover = true;

namespace {

void openPage(const std::string& url) {
    engine::Application* app = engine::Application::getInstance();
    if (app) app->openURL(url);
}

bool soundOn() { return kx::SingletonT<kx::SoundManager>::getInstance()->isSoundCanPlay(); }

}  // namespace

UIFormCover::UIFormCover(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    kx::SingletonT<uiData>::getInstance()->updateGameDate();
    RankBoardSystem::getInstance()->updateUserInfo();
    // Must run before initButton and the branches below: they work on the control pointers stored
    // here, and the loading path hides and locks the buttons that initButton finds.
    initUI();
    initButton();
    if (IsFirstEnterCover) {
        IsFirstEnterCover = false;
        onLoadingBegin();
        scheduleUpdate();
    } else {
        // The update is not scheduled on this path, so the bar is filled directly and both
        // skeletons start in the loops that thenLoop reaches after a loading phase.
        if (loadingBar) loadingBar->setPercent(100, false);
        addSkeleton("logo", "stand", true, logoParent);
        addSkeleton("play", "stand2", true, playParent);
        playButtonEnterAction();
        tryShowUpdateForm();
    }
    // Decided once, at construction: finishing the tutorial later has no effect on the banner
    // until a title is built again.
    if (NormalGameMode::UserData.guideCompleted)
        CommonTools::delayTimeDo(this, kBannerDelaySeconds, [] { ADsLogic::showBanner(kBannerPosition); });
}

UIFormCover::~UIFormCover() = default;

kx::UIBase* UIFormCover::control(const char* name) {
    kx::UIBase* element = findChildByName(getFormName(), name);
    if (!element) engine::log("UIFormCover: the form has no %s", name);
    return element;
}

void UIFormCover::setVisible(kx::UIBase* element, bool visible) {
    if (element) element->setVisible(visible);
}

void UIFormCover::initUI() {
    loadingPanel = control("or9");
    kx::UIBase* bar = control("tb4");
    // A missing control or one of another type leaves the pointer null; loading then still runs on
    // its counter, just without a bar.
    loadingBar = dynamic_cast<kx::UIProgressBar*>(bar);
    if (bar && !loadingBar) engine::log("UIFormCover: tb4 is not a progress bar");
    kx::UIBase* label = control("or13");
    loadingLabel = dynamic_cast<kx::UILabelTTF*>(label);
    if (label && !loadingLabel) engine::log("UIFormCover: or13 is not a TrueType label");
    loadingEnd = control("tb5");
    rankRedDot = control("or19");
    logoParent = control("or5");
    playParent = control("or18");
    setVisible(loadingPanel, true);
    setVisible(bar, true);
    setVisible(rankRedDot, NormalGameMode::UserData.rankRedTipsState == 2);
}

// Looks up the named button and gives it a logged, rate-limited click handler. The log line and
// the member pointer are copied into the callback, which outlives this call. A missing button
// gives null, which setVisible and the button loops skip.
kx::UIBase* UIFormCover::bindButton(const char* name, void (UIFormCover::*handler)()) {
    const std::string line = std::string("UIFormCover::initButton ") + name;
    kx::UIBase* button = STools::ButtonBindCallback(
        this, name,
        [this, line, handler] {
            engine::log("%s", line.c_str());
            (this->*handler)();
        },
        kClickIntervalMs);
    if (!button) engine::log("UIFormCover: the form has no %s", name);
    return button;
}

void UIFormCover::initButton() {
    playButton = bindButton("bt1", &UIFormCover::onPlay);
    soundButton = bindButton("bt10", &UIFormCover::onSound);
    rankButton = bindButton("bt11", &UIFormCover::onRankBoard);
    tutorialButton = bindButton("bt12", &UIFormCover::onTutorial);
    privacyButton = bindButton("bt15", &UIFormCover::onPrivacyPolicy);
    termsButton = bindButton("bt14", &UIFormCover::onTermsOfUse);
    // Only looked up, with no click handler bound here; it is hidden and brought in together with
    // the other buttons.
    button13 = control("bt13");
    updateVoiceButton(soundOn());
}

void UIFormCover::updateVoiceButton(bool on) { SoundButtonLook::show(soundButton, on); }

void UIFormCover::onPlay() {
    // These fields are written before the scene is replaced, so they are in place whenever the
    // play scene reads them.
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameFrom = 0;
    // Resume the stored endless game when there is one.
    uiData::CurrentIntoGameState = 0;
    CommonTools::replaceScene(GameStateId::Game, kSceneFadeSeconds);
}

void UIFormCover::onSound() {
    // Read once before the switch, so the setting and the button's look both get the same opposite
    // value.
    const bool on = soundOn();
    kx::SingletonT<uiData>::getInstance()->setSoundCanPlay(!on);
    updateVoiceButton(!on);
}

void UIFormCover::onRankBoard() {
    // The red dot stays until the title is built again.
    NormalGameMode::UserData.tryUpdateRankRedTipsState();
    kx::SingletonT<kx::UIManager>::getInstance()->popUpFormByName("rank", false);
}

void UIFormCover::onTutorial() {
    uiData::CurrentGameMode = 3;
    CommonTools::replaceScene(GameStateId::Game, kSceneFadeSeconds);
}

void UIFormCover::onPrivacyPolicy() { openPage(SDKConfig::siteUrl + SDKConfig::PRIVACY_POLICY_PATH); }

void UIFormCover::onTermsOfUse() { openPage(SDKConfig::siteUrl + SDKConfig::TERMS_OF_USE_PATH); }

kx::Spine* UIFormCover::addSkeleton(const char* skeleton, const char* animation, bool loop, kx::UIBase* parent) {
    // Without a parent no skeleton is created at all. Callers get null for that and for a failed
    // creation alike, and thenLoop accepts null.
    kx::Spine* spine = parent ? STools::CreateSpine(skeleton) : nullptr;
    if (!spine) {
        engine::log("UIFormCover: no skeleton %s shown", skeleton);
        return nullptr;
    }
    spine->setAnimation(0, animation, loop);
    parent->addChild(spine);
    return spine;
}

// Lets the current animation finish once and then loops the next one.
void UIFormCover::thenLoop(kx::Spine* spine, const char* next) {
    if (!spine) return;
    // Deferred callbacks run only while the skeleton exists.
    spine->setCompleteListener(
        [spine, next](spine::TrackEntry*) {
            spine->setAnimation(0, next, true);
            // A looping animation also reports completion after every round, so the listener has
            // to go or it would restart the loop each time. It is cleared last because that may
            // destroy this lambda with its captured spine and next.
            spine->setCompleteListener(nullptr, nullptr);
        },
        nullptr);
}

void UIFormCover::onLoadingBegin() {
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(kLoadingSound, false, 1.0f);
    setVisible(loadingPanel, true);
    setVisible(loadingLabel, true);
    for (kx::UIBase* hidden : {soundButton, rankButton, tutorialButton, button13, loadingEnd, privacyButton, termsButton})
        setVisible(hidden, false);
    // The play button is not among the hidden ones; it is only locked until onLoadingEnd unlocks
    // it.
    if (playButton) playButton->setEnableUserTouch(false);
    // No field keeps this skeleton, so the tag is how onLoadingEnd finds it again under
    // playParent.
    if (kx::Spine* play = addSkeleton("play", "stand1", true, playParent)) play->setTag(kPlaySkeletonTag);
}

void UIFormCover::update(float) {
    // Counts frames, not time, so the length of the phase follows the frame rate. The count
    // doubles as the percentage: frame 37 shows "37%".
    ++loadingCount;
    if (loadingBar) loadingBar->setPercent(static_cast<float>(loadingCount), false);
    if (loadingLabel) loadingLabel->setString(std::to_string(loadingCount) + "%");
    if (loadingCount >= kLoadingFrames) {
        onLoadingEnd();
        // Ends the counting in the same call that reached the limit, so onLoadingEnd runs once per
        // title.
        unscheduleUpdate();
    }
}

void UIFormCover::onLoadingEnd() {
    if (!NormalGameMode::UserData.guideCompleted) {
        // A player who has not finished the endless tutorial goes straight into it.
        uiData::CurrentGameMode = 3;
        CommonTools::replaceScene(GameStateId::Game, kSceneFadeSeconds);
        // Leaves the buttons hidden and play locked while the scene changes, and skips the update
        // check.
        return;
    }
    setVisible(loadingLabel, false);
    setVisible(loadingEnd, true);
    if (playButton) playButton->setEnableUserTouch(true);
    playButtonEnterAction();
    tryShowUpdateForm();
    auto* play = playParent ? dynamic_cast<kx::Spine*>(playParent->getChildByTag(kPlaySkeletonTag)) : nullptr;
    if (play) {
        // The skeleton from the loading phase goes on from "stand1" to "show" once and then loops
        // "stand2". The logo has no loading look and is created only now.
        play->setAnimation(0, "show", false);
        thenLoop(play, "stand2");
    }
    thenLoop(addSkeleton("logo", "show", false, logoParent), "stand");
}

void UIFormCover::playButtonEnterAction() {
    auto* actions = kx::SingletonT<kx::VantaActionDataManager>::getInstance();
    for (kx::UIBase* button : {soundButton, rankButton, tutorialButton, button13, privacyButton, termsButton})
        if (button) actions->runActionByNode(button, kButtonEnterAction, -1);
}

void UIFormCover::tryShowUpdateForm() {
    const std::string newVersion = VantaSDK::getRemoteConfigString("new_version", "1.0.0");
    auto* user = kx::SingletonT<uiData>::getInstance();
    engine::log("puzzle update cur version %s, new version %s, has check version %s", SDKConfig::version.c_str(),
                newVersion.c_str(), user->lastShowUpdateTipsVersion.c_str());
    if (STools::EqualsVersion(newVersion, SDKConfig::version) != 1) return;
    // Each version is offered once: after "1.2.0" has been shown, later titles stay quiet until
    // the remote value names a different newer one.
    if (newVersion == user->lastShowUpdateTipsVersion) return;
    // Stored and saved before the popup opens, so the version counts as shown whatever the player
    // does with the form.
    user->lastShowUpdateTipsVersion = newVersion;
    user->saveUserData();
    kx::SingletonT<kx::UIManager>::getInstance()->popUpFormByName("update", false);
}
