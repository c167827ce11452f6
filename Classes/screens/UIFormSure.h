#pragma once

#include <functional>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The two-text confirmation of the daily challenge ("sure"): one of the
// texts "tb1" (leave the challenge) or "tb4" (restart it) shows, "bt1" runs
// the opener's OK callback and "bt2" cancels, playing the form's exit. The
// form does not close itself on OK: the callback decides.
class UIFormSure : public kx::CreateSimpleT<UIFormSure, kx::UICustomBase> {
public:
    enum Type : int {
        LeaveChallenge = 0,    // shows "tb1"
        RestartChallenge = 1,  // shows "tb4"
    };

    static constexpr const char* kFormName = "sure";

    explicit UIFormSure(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormSure() override;

    // Binds the cancel button "bt2".
    void initButton();
    // Hides both texts, then shows the one of the type; a value outside the
    // enumeration leaves both hidden.
    void setShowType(int type);
    // "bt1" runs the function (click interval 1000 ms).
    void setOKButtonCallback(std::function<void()> callback);
};
