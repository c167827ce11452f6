#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The title's quit confirmation ("gameexit"): "bt2" ends the application,
// "bt1" plays the form's exit action, which closes it. The first press of
// either decides; later presses do nothing.
class UIFormGameExit : public kx::CreateSimpleT<UIFormGameExit, kx::UICustomBase> {
public:
    explicit UIFormGameExit(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormGameExit() override;

    bool isExiting() const { return exiting; }

private:
    bool exiting = false;
};
