#pragma once

#include <string>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// The control of a type whose widget the framework does not have: a plain
// element named by its pair, placed at its editor rectangle's centre with
// the rectangle's size and its layout z-order, hidden when the layout says
// so. It reads no parameters (their layouts differ by type), so it has no
// anchor type and no actions; its children are built under it as usual.
class UIPlaceholderControl : public CreateSimpleT<UIPlaceholderControl, UIBase> {
public:
    UIPlaceholderControl(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    int getControlType() const { return _controlType; }

private:
    int _controlType = -1;
};

}  // namespace kx
