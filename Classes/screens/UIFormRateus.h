#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The rating request ("rate_us"). Building it stamps today's day number as
// the day it was shown ("PopUpRateFormDay"), shown or not. "bt6" rates: the
// user data remembers it ("IsRatetused") and the Java side is asked for the
// store's rating page, the popup staying open; "bt7" plays the form's exit.
class UIFormRateus : public kx::CreateSimpleT<UIFormRateus, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "rate_us";

    explicit UIFormRateus(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormRateus() override;
};
