#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"
#include "screens/BackKeyPauseMenu.h"

class UIFormGame;

// The endless display's pause menu ("option2"): the leaderboard's red dot
// "or4" (shown while a new best is unseen), the app version in "tb3", and the
// buttons Home ("bt2", the title and an interstitial), RankBoard ("bt3", the
// leaderboard over the menu), Restart ("bt4", a new game on the display) and
// Close ("bt1"). The opener binds the buttons with initButton right after
// opening it.
class UIFormOption : public kx::CreateSimpleT<UIFormOption, kx::UICustomBase>, public BackKeyPauseMenu {
public:
    static constexpr const char* kFormName = "option2";
    static constexpr int kButtonIntervalMs = 1000;

    explicit UIFormOption(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormOption() override;

    void initUI();
    // Binds the four buttons by role; Restart restarts on `display` (nothing
    // once the display is gone).
    void initButton(UIFormGame* display);
    // The play scene's back key: initButton with the display when it is the
    // endless display.
    void initButtonForDisplay(kx::UIBase* display) override;

    kx::UIBase* getRankRedDot() const { return rankRedDot; }

private:
    kx::UIBase* rankRedDot = nullptr;  // "or4"
};
