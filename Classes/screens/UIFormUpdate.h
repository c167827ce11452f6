#pragma once

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The new-version notice ("update") the title opens once per announced
// version: "bt2" sends the player to the app's store page. Its form data
// closes it.
class UIFormUpdate : public kx::CreateSimpleT<UIFormUpdate, kx::UICustomBase> {
public:
    explicit UIFormUpdate(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormUpdate() override;

    void initButton();
};
