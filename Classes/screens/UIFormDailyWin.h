#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"
#include "screens/CollectProgressManager.h"

// The popup of a won daily level ("daliy_win", spelled so): the month's
// trophy progress, animated after a newly finished day. "bt1" (and the back
// key, through "ChallengeGameFormWinClose") goes back to the stored endless
// game, "bt3" plays the latest unfinished day on the same display.
class UIFormDailyWin : public kx::CreateSimpleT<UIFormDailyWin, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "daliy_win";
    static constexpr const char* kCloseEvent = "ChallengeGameFormWinClose";

    explicit UIFormDailyWin(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormDailyWin() override;

    // The trophy progress on "tb1" (bar), "tb4" (count), "tb6" (milestone)
    // and "or3" (trophy); `animated` when the win finished a day not
    // finished before: a reached milestone then unlocks the trophy stage and
    // opens the collection over this popup.
    void initProgress(bool animated);
    // Back to the stored endless game, queued to the engine thread.
    void toNormalGame();

    CollectProgressManager& getProgress() { return _progress; }

private:
    CollectProgressManager _progress;
};
