#pragma once

#include <string>
#include <vector>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

// The targets of the level about to be played ("tips_other"), one slot per
// target in the level's order. No buttons: the form's data closes it, and
// the back key leaves it alone.
class UIFormTipsOther : public kx::CreateSimpleT<UIFormTipsOther, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "tips_other";

    explicit UIFormTipsOther(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormTipsOther() override;

    // The slot containers for a number of targets (1 to 4), in target
    // order; empty otherwise. Four targets put the third into "or18" and
    // the fourth into "or17".
    static std::vector<std::string> slotGroupNames(int targetCount);

private:
    void addTipsTargetItem(int kind, int count, kx::UIBase* container);
};
