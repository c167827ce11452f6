#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The notice shown while an advertisement is prepared ("vedio"). Its own
// form data closes it; the back key leaves it open.
class UIFormVideo : public kx::CreateSimpleT<UIFormVideo, kx::UICustomBase> {
public:
    explicit UIFormVideo(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormVideo() override;
};
