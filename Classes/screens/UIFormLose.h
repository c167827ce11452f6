#pragma once

#include <functional>

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"
#include "screens/BackKeyResultPopUp.h"

namespace kx {
class Spine;
}
namespace orvel {
struct HistoryScoreInfo;
}

// The result of a finished endless game ("lose"): the score in "tb2", the
// badge of the best period the score reached in "or5" with its title in
// "tb3", the leaderboard's red dot "or4", close "bt2", restart "bt4",
// leaderboard "bt5", the peek button "bt1", and the daily-challenge button
// in two looks: "bt3" while fewer than 25 days of the month are finished,
// "bt7" from then on.
//
// While the daily challenge is locked its button wears the chain
// "dailybt_chain" (in "or6") and a press shows, once at a time, the tip with
// the score that opens it (the element "or14" of the form "battle"). The
// first result after the challenge opened plays the chain's unlock once:
// the stored flag is written before it plays, the form takes no touch until
// it ends, and then a spotlight over "bt3" leads into the challenge. From the
// start of that sequence the popup is left only through the spotlight (the
// back key leaves it open, see isNeedShowEffect).
class UIFormLose : public kx::CreateSimpleT<UIFormLose, kx::UICustomBase>, public BackKeyResultPopUp {
public:
    static constexpr const char* kFormName = "lose";
    // Fired by the back key; runs the close callback in the next queue drain.
    static constexpr const char* kCloseEvent = "NormalGameFormLoseClose";
    static constexpr const char* kChainSkeleton = "dailybt_chain";
    static constexpr const char* kChainStandAnimation = "lock_stand";
    static constexpr const char* kChainUnlockAnimation = "unlock_show";
    static constexpr const char* kLockedTipForm = "battle";
    static constexpr const char* kLockedTipElement = "or14";
    // From this many finished days of the month on, "bt7" replaces "bt3".
    static constexpr int kMonthFinishCountForSecondLook = 25;
    // The leaderboard red dot shows in this state of the endless profile.
    static constexpr int kRankRedDotState = 2;
    // The game action the spotlight's tap runs on "bt3", and the wait after
    // it before the challenge starts.
    static constexpr int kSpotlightTapActionId = 5;
    static constexpr float kSpotlightTapDelay = 0.2f;
    // The spotlight's centre from the centre of "bt3", design units.
    static constexpr float kSpotlightOffsetX = -3.f;
    static constexpr float kSpotlightOffsetY = 24.f;

    explicit UIFormLose(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormLose() override;

    // Binds "bt3", "bt7", "bt5" and the peek button "bt1".
    void initButton();
    // Fills the popup for the score and its period record; see the class.
    void initUI(int score, const orvel::HistoryScoreInfo& record);
    // Kept for the close event and bound to "bt2".
    void setCloseCallback(std::function<void()> callback);
    // Bound to "bt4".
    void setRestartCallback(std::function<void()> callback);
    // Into the daily challenge when it is open, else the locked tip.
    void tryToChallengeMode();
    // True from the start of the unlock sequence on: the game over then
    // starts neither the rating request nor an ad, and the back key leaves
    // the popup open.
    bool isNeedShowEffect() const override { return unlockEffectPlaying; }

    bool isChallengeClickable() const { return challengeClickable; }
    // Null until the locked tip was first needed.
    kx::UIBase* getLockedTip() const { return lockedTip; }

private:
    void bindPeekButton();
    // Starts the unlock on the chain (null when it could not be made).
    void playUnlockEffect(kx::Spine* chain);
    // The end of the unlock: touch back on, the spotlight, the chain goes.
    void finishUnlockEffect(kx::Spine* chain);
    void showSpotlight();
    void showLockedTip();
    // Midway between "bt1" and "bt5" at the height of "bt1" (world
    // positions); the design centre without either.
    engine::Vec2 lockedTipPoint();

    bool challengeClickable = true;
    bool unlockEffectPlaying = false;
    kx::UIBase* rankRedDot = nullptr;  // "or4", a child element
    kx::UIBase* lockedTip = nullptr;   // retained once built
    std::function<void()> closeCallback;
};
