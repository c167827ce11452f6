#pragma once

#include <string>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine::ui {
class Slider;
}

namespace kx {

// Control type 11: the UI toolkit's slider, built from the definition. It
// reports its changes through the toolkit's own events (getSlider()).
//
// Parameters, by position: 0 anchor type, 1 enter and 2 out action id, 3 bar
// image (file), 4 bar colour and opacity (0xAARRGGBB; 0 hides the bar image),
// 5 progress image (file), 6 ball image (file; no pressed or disabled
// image), 7 initial percent, 8 maximum percent.
class UISlider : public CreateT<UISlider, UIBase> {
public:
    UISlider(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UISlider() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // Also enables or disables the slider widget.
    void setEnableUserTouch(bool enable) override;

    engine::ui::Slider* getSlider() const { return _slider; }

private:
    engine::ui::Slider* _slider = nullptr;  // a child
};

}  // namespace kx
