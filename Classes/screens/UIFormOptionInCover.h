#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

namespace kx {
class UIAniBox;
}

// The title's settings popup ("option"): "bt1" switches the sound effects
// and shows look 0 while they are on, look 1 while they are off; "bt2" and
// "bt3" only log. Registered, though no screen opens it.
class UIFormOptionInCover : public kx::CreateSimpleT<UIFormOptionInCover, kx::UICustomBase> {
public:
    explicit UIFormOptionInCover(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormOptionInCover() override;

    // Look 0 when on, 1 when off (played once).
    void updateVoiceButton(bool on);

    kx::UIBase* getSoundButton() const { return soundButton; }

private:
    // "bt1"; null when the form data lacks it.
    kx::UIBase* soundButton = nullptr;
};
