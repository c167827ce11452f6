#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// A form class built from its data alone. No data name is registered for it.
class UIFormExitTips : public kx::CreateSimpleT<UIFormExitTips, kx::UICustomBase> {
public:
    explicit UIFormExitTips(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormExitTips() override;
};
