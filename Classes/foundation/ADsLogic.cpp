/*
 * Decides whether a requested ad may show and carries each request through to its report. showNow
 * leaves the reason in _currentShowAD and the follow-up function in FullAdCallBacks; onAdShowed
 * picks both up when the SDK reports back, so init has to install the handlers first. _showAdTime
 * links the parts: ad requests set it, the interval check reads it, and going to the background
 * uses it and then zeroes it.
 */
#include "foundation/ADsLogic.h"

#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "foundation/DcUtil.h"
#include "foundation/RemoteConfig.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

double ADsLogic::_intervalTime = 10.0;
// Zero lies far in the past on the system clock, so the first request passes the interval check.
double ADsLogic::_showAdTime = 0;
double ADsLogic::_inactivesStartTime = 0;
bool ADsLogic::_isAdShow = false;
bool ADsLogic::_enterBG = false;
ADTag ADsLogic::_currentShowAD = ADTag::None;
std::map<std::string, std::vector<std::function<void()>>> ADsLogic::FullAdCallBacks;

namespace {

// The ad kinds of the ad-shown report.
constexpr int kInterstitialShown = 1;
constexpr int kBannerShown = 3;

// Calling an empty std::function throws, and callers may pass an empty one.
void call(const std::function<void()>& fn) {
    if (fn) fn();
}

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

}  // namespace

void ADsLogic::init() {
    VantaSDK::onRewardAdResultCallback = &ADsLogic::onRewardAdResult;
    VantaSDK::onAdshowdCallback = &ADsLogic::onAdShowed;
}

double ADsLogic::getCurrentTime() {
    long seconds = 0, micros = 0;
    engine::Clock::getTimeOfDay(&seconds, &micros);
    return static_cast<double>(seconds) + static_cast<double>(static_cast<float>(micros) * 1e-6f);
}

void ADsLogic::showFullAd(ADTag reason, const std::string& placement, const std::function<void()>& done) {
    engine::log("showFullAd %d %s", static_cast<int>(reason), placement.c_str());
    if (!RemoteConfig::isFullAdOpen(reason)) {
        engine::log("showFullAd !isFullAdOpen");
        call(done);
        return;
    }
    // With an ad at second 1000, a request at 1006 is refused (10 > 6) and one at 1010 passes. A
    // refusal here comes before the counter, so it does not add to the day's requests.
    if (_intervalTime > getCurrentTime() - _showAdTime) {
        engine::log("showFullAd intervalTime");
        call(done);
        return;
    }
    uiData* user = kx::SingletonT<uiData>::getInstance();
    // Counted and saved before the comparison, so requests that are refused below still bring the
    // next ad closer. With a remote number of 3, the first two requests are refused and the third
    // and later ones go on.
    ++user->todayTryShowInterstitialAdCount;
    user->saveUserData();
    const int local = user->todayTryShowInterstitialAdCount;
    const int remote = RemoteConfig::getInterstitialNumber();
    engine::log("showFullAd check interstitial number local:%d, remote:%d", local, remote);
    if (local < remote) {
        call(done);
        return;
    }
    if (!VantaSDK::hasFullAd(placement)) {
        engine::log("showFullAd !hasFullAd");
        call(done);
        return;
    }
    // Only a return to the app is announced: the notice opens first and the ad follows after the
    // delay. The lambda copies its arguments because the references end with this call.
    if (reason == ADTag::UnlockScreen) {
        engine::log("showFullAd show ui_video");
        ui()->popUpFormByName(kVideoNoticeForm, false);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene) {
            scene->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kUnlockScreenNoticeSeconds),
                 engine::CallFunc::create([placement, reason, done] { showNow(reason, placement, done); })}));
            return;
        }
        // Without a scene to wait on, the ad shows at once rather than never.
    }
    showNow(reason, placement, done);
}

// The reason and the function are stored before the SDK is asked, so a report finds them however
// soon it comes.
void ADsLogic::showNow(ADTag reason, const std::string& placement, const std::function<void()>& done) {
    _currentShowAD = reason;
    _showAdTime = getCurrentTime();
    AddFullAdCallBack(placement, done);
    VantaSDK::showFullAd(placement);
}

void ADsLogic::showBanner(int position) { VantaSDK::showBanner(position); }

void ADsLogic::showRewardAd(const std::string& placement, int rewardId) {
    // Stamping _showAdTime makes a rewarded video hold back interstitials for the interval too,
    // and lets enterBackground recognise that an ad was just requested.
    auto request = [placement, rewardId] {
        VantaSDK::showRewardAd(placement, rewardId);
        _showAdTime = getCurrentTime();
    };
    kx::UIBase* notice = ui()->popUpFormByName(kVideoNoticeForm, false);
    if (!notice) {
        // No notice to wait for: the video is asked for now rather than never.
        request();
        return;
    }
    notice->setOnExitCallback(request);
}

// Functions for one placement queue up in order, duplicates included, and one report runs them
// all.
void ADsLogic::AddFullAdCallBack(const std::string& placement, const std::function<void()>& fn) {
    if (!fn) return;
    FullAdCallBacks[placement].push_back(fn);
}

void ADsLogic::trackADEvent(ADTag tag) {
    const char* key = nullptr;
    switch (tag) {
        case ADTag::Banner: VantaSDK::trackEvent("banner"); return;
        case ADTag::GameOver: key = "gameOver"; break;
        case ADTag::SettingsRestart: key = "settingsRestart"; break;
        case ADTag::SettingsHome: key = "settingsHome"; break;
        case ADTag::UnlockScreen: key = "unlockScreen"; break;
        case ADTag::DailyChallenge: key = "dailyChallenge"; break;
        case ADTag::DailyChallengeExit: key = "dailyChallengeExit"; break;
        // None sends nothing.
        default: return;
    }
    DcUtil::trackEvent("interstitial", key, "1");
}

void ADsLogic::onRewardAdResult(bool success, int rewardId) {
    engine::log("registerRewardAdCallback %s, %d", success ? "success" : "fail", rewardId);
    // Other reward ids and failures are only logged here.
    if (success && rewardId == kReviveRewardId) ui()->callUIRefreshFunctionsWithName("NormalGameContinue", true);
}

void ADsLogic::onAdShowed(int adKind, const std::string& placement) {
    engine::log("registerAdShowdCallback %d, %s", adKind, placement.c_str());
    if (adKind == kBannerShown) {
        trackADEvent(ADTag::Banner);
    } else if (adKind == kInterstitialShown) {
        trackADEvent(_currentShowAD);
        // Cleared once tracked, so another report without a new request is not counted under the
        // old reason.
        _currentShowAD = ADTag::None;
        // The functions are handed to the engine thread rather than run inside the SDK's report;
        // placement is copied since the reference may be gone by then.
        engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
            [placement] { runFullAdCallBacks(placement); });
    }
}

void ADsLogic::runFullAdCallBacks(const std::string& placement) {
    auto it = FullAdCallBacks.find(placement);
    if (it == FullAdCallBacks.end()) return;
    // A function may register another for the same placement, and growing the vector would
    // invalidate a loop over the original.
    const std::vector<std::function<void()>> copied = it->second;
    for (const auto& fn : copied) call(fn);
    // Only what ran leaves: a function registered for this placement during
    // the calls waits for the next report. The list only grows at its end
    // meanwhile, so what ran is its front.
    it = FullAdCallBacks.find(placement);
    if (it == FullAdCallBacks.end()) return;
    auto& list = it->second;
    // If two functions ran and one was added meanwhile, the first two of three are erased and the
    // new one stays. The min keeps the range valid should the list have become shorter.
    list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(copied.size(), list.size())));
    if (list.empty()) FullAdCallBacks.erase(it);
}

void ADsLogic::enterBackground() {
    _enterBG = true;
    const double now = getCurrentTime();
    // Must be worked out before _showAdTime is zeroed below. An ad asked for 1.0 second ago gives
    // true, one from 2 seconds ago false.
    _isAdShow = now - _showAdTime < kAdShowBeforeBackgroundSeconds;
    // Lets a request made on return pass the interval check.
    _showAdTime = 0;
    _inactivesStartTime = now;
}

void ADsLogic::enterForeground() {
    // _enterBG rules out a foreground call with no background before it, when the start time would
    // be stale. An absence that began with an ad offers no second one.
    if (_enterBG && getCurrentTime() - _inactivesStartTime >= kUnlockScreenSeconds && !_isAdShow)
        showFullAd(ADTag::UnlockScreen, VantaSDK::AD_GAME_PASSLEVEL, nullptr);
    _enterBG = false;
    _isAdShow = false;
}

void ADsLogic::trackVideo(VideoTrackType kind, VideoTrackDataType stage) {
    const char* prefix = nullptr;
    switch (kind) {
        case RetryLevelIn: prefix = "retry_levelin_video_"; break;
        case RetryPause: prefix = "retry_pause_video_"; break;
        case Retry: prefix = "retry_video_"; break;
        case Revival: prefix = "revival_video_"; break;
        case RevivalLevelIn: prefix = "revival_levelin_video_"; break;
        case Sign: prefix = "sign_video_"; break;
        case DoubleCoin: prefix = "doublecoin_video_"; break;
        case PreLevel: prefix = "pre_level_video_"; break;
        case ChallengePreLevel: prefix = "challenge_prelevel_video_"; break;
        case ChallengeRevival: prefix = "challenge_revival_video_"; break;
        case EventPreLevel: prefix = "event_prelevel_video_"; break;
        case EventRevival: prefix = "event_revival_video_"; break;
        default: return;
    }
    // The stage completes the prefix: Retry with Click sends "retry_video_click".
    const char* stageName = stage == Show ? "show" : stage == Click ? "click" : "success";
    VantaSDK::trackEvent(std::string(prefix) + stageName);
}

void ADsLogic::trackVideo(VideoTrackType kind, kx::UIBase* button) {
    if (button && button->isVisible()) trackVideo(kind, Show);
}

// With the flag set, b is hidden and a is reported. The other button is not made visible here, so
// it counts only if it already was; null buttons are skipped.
void ADsLogic::adBtnVisibleLogic(VideoTrackType kind, kx::UIBase* a, kx::UIBase* b, bool flag) {
    kx::UIBase* hidden = flag ? b : a;
    kx::UIBase* other = flag ? a : b;
    if (hidden) hidden->setVisible(false);
    trackVideo(kind, other);
}

void ADsLogic::adBtnVisibleLogic(VideoTrackType kind, kx::UIBase* button) { trackVideo(kind, button); }
