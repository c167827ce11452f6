#pragma once

#include <functional>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The two-text confirmation of the daily challenge ("sure"): "bt1" runs the
// opener's OK callback, "bt2" closes it.
class UIFormSure : public kx::CreateSimpleT<UIFormSure, kx::UICustomBase> {
public:
    enum Type : int { LeaveChallenge = 0, RestartChallenge = 1 };

    explicit UIFormSure(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormSure() override;

    // Shows "tb1" for LeaveChallenge, "tb4" for RestartChallenge, neither
    // for another value.
    void setShowType(int type);
    void setOKButtonCallback(std::function<void()> callback);
};
