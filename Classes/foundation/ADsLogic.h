#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/ADTag.h"

namespace kx {
class UIBase;
}

// The pacing of interstitial ads, and the banner and rewarded-video
// requests.
//
// Screens ask for an interstitial with a reason, a placement and a function
// to run afterwards. A request passes the reason's remote switch, a minimum
// interval since the last ad and the day's request count before an ad is
// shown; every refusal runs the function at once, a shown ad runs it once
// the Java side reports the ad as shown. The app's background and
// foreground times offer an interstitial when the player comes back after a
// minute or more. init() installs the game's handlers of the SDK's
// rewarded-video and ad-shown results. Static; engine thread only.
class ADsLogic {
public:
    // The video buttons whose "show", "click" and "success" events are sent.
    enum VideoTrackType : int {
        RetryLevelIn = 0,
        RetryPause = 1,
        Retry = 2,
        Revival = 3,
        RevivalLevelIn = 4,
        Sign = 5,
        DoubleCoin = 6,
        PreLevel = 7,
        ChallengePreLevel = 8,
        ChallengeRevival = 9,
        EventPreLevel = 10,
        Untracked = 11,
        EventRevival = 12,
    };
    enum VideoTrackDataType : int {
        Show = 0,
        Click = 1,
        Success = 2,  // and any other value
    };

    // The notice popup shown before a video.
    static constexpr const char* kVideoNoticeForm = "vedio";
    // Seconds between the notice and the interstitial of a return to the app.
    static constexpr float kUnlockScreenNoticeSeconds = 1.2f;
    // A return after this many seconds in the background offers an ad ...
    static constexpr double kUnlockScreenSeconds = 60.0;
    // ... unless an ad was asked for less than this before leaving.
    static constexpr double kAdShowBeforeBackgroundSeconds = 1.5;
    // The reward id of the endless mode's revive.
    static constexpr int kReviveRewardId = 2;

    static double _intervalTime;        // minimum seconds between two interstitials (10)
    static double _showAdTime;          // when an ad was last asked to show; 0 after the background
    static double _inactivesStartTime;  // when the app entered the background
    static bool _isAdShow;              // an ad was asked for just before the background
    static bool _enterBG;               // the app was in the background since the last foreground
    static ADTag _currentShowAD;        // reason of the interstitial being shown
    // Functions to run when the interstitial of a placement is reported shown.
    static std::map<std::string, std::vector<std::function<void()>>> FullAdCallBacks;

    // Installs the two result handlers in VantaSDK's slots, replacing
    // whatever was there.
    static void init();

    // The interstitial request (see the class comment). `done` may be empty.
    static void showFullAd(ADTag reason, const std::string& placement, const std::function<void()>& done);
    static void showBanner(int position);
    // Opens the notice popup; the video is requested when the popup leaves
    // the scene, or at once when it cannot be opened.
    static void showRewardAd(const std::string& placement, int rewardId);
    // Appends a non-empty function to the placement's list.
    static void AddFullAdCallBack(const std::string& placement, const std::function<void()>& fn);
    static void trackADEvent(ADTag tag);

    // Called by the app delegate before the frame loop stops and before it
    // restarts.
    static void enterBackground();
    static void enterForeground();

    // System clock seconds, the microseconds taken as a float.
    static double getCurrentTime();

    // The analytics event of a video button at a stage; nothing for kinds 11
    // and above 12.
    static void trackVideo(VideoTrackType kind, VideoTrackDataType stage);
    // The "show" event when the button is visible.
    static void trackVideo(VideoTrackType kind, kx::UIBase* button);
    // Hides b when the flag is set and a otherwise, then sends the "show"
    // event when the other button is visible.
    static void adBtnVisibleLogic(VideoTrackType kind, kx::UIBase* a, kx::UIBase* b, bool flag);
    // The "show" event when the button is visible.
    static void adBtnVisibleLogic(VideoTrackType kind, kx::UIBase* button);

    // The handlers init() installs.
    static void onRewardAdResult(bool success, int rewardId);
    static void onAdShowed(int adKind, const std::string& placement);

private:
    // Step 8 of a request: the ad is asked to show now.
    static void showNow(ADTag reason, const std::string& placement, const std::function<void()>& done);
    // The functions of a reported placement: those registered before the
    // report run and leave the list; later ones wait for the next report.
    static void runFullAdCallBacks(const std::string& placement);
};
