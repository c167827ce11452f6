/*
 * Wraps the toolkit's slider widget in a control that is placed from layout data and styled from
 * the definition's parameters. initWith() sets up the control itself first and then fills the
 * widget, which becomes a child. If the widget cannot be created, the control remains as an empty,
 * placed element.
 */
#include "orvelCore/ui/UISlider.h"

#include "engine/ui/Slider.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Parameter : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    BarImage = 3,
    BarColour = 4,
    ProgressImage = 5,
    BallImage = 6,
    InitialPercent = 7,
    MaximumPercent = 8,
};

}  // namespace

UISlider::UISlider(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UISlider::~UISlider() = default;

void UISlider::initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    UIBase::init();
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    // Comes first because the layout lookups use the form and element index.
    setUIElementName(formName, elementName);
    auto layout = [&](int type) { return ui->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    placeByEditorRect();
    const int z = layout(UIManager::LocalZOrder);
    setUILocalZOrder(z);
    setLocalZOrder(z);

    const UIControlParameters p(data);
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));

    _slider = engine::ui::Slider::create();
    if (_slider) {
        // The slider takes its touches itself.
        _slider->setTouchEnabled(true);
        _slider->loadBarTexture(p.optionalTextAt(BarImage));
        _slider->setCascadeColorEnabled(true);
        _slider->setCascadeOpacityEnabled(true);
        const unsigned int barColour = p.uintAt(BarColour);
        if (engine::Node* bar = _slider->getVirtualRenderer()) {
            // Just the whole value 0 hides the bar. 0x80FF0000 tints it red at opacity 128, while
            // 0x00FFFFFF leaves it visible with opacity 0.
            if (barColour == 0) {
                bar->setVisible(false);
            } else {
                const engine::Color4B colour = engine::Color4B::fromARGB(barColour);
                bar->setColor(engine::Color3B(colour));
                bar->setOpacity(colour.a);
            }
        }
        _slider->loadSlidBallTextureNormal(p.optionalTextAt(BallImage));
        _slider->loadProgressBarTexture(p.optionalTextAt(ProgressImage));
        // The maximum goes before the percent, so that an initial 150 of 200 is set against its
        // own range and not the widget's default one.
        _slider->setMaxPercent(p.intAt(MaximumPercent));
        _slider->setPercent(p.intAt(InitialPercent));
        addChild(_slider);
    }
    if (layout(UIManager::StartHidden) == 1) setVisible(false);
}

// The widget handles its touches itself, so the base flag alone would not stop it from being
// dragged.
void UISlider::setEnableUserTouch(bool enable) {
    UIBase::setEnableUserTouch(enable);
    if (_slider) _slider->setEnabled(enable);
}

}  // namespace kx
