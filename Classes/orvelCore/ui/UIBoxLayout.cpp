/*
 * Copies an element's layout record onto the element, with UIManager as the source of each value.
 * The lookup goes by form index and element index, so both must be in place before either method
 * is called.
 */
#include "orvelCore/ui/UIBoxLayout.h"

#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

int valueOf(const UIBase& element, int type) {
    return SingletonT<UIManager>::getInstance()->getBlockDataByType(element.getFormIndex(), element.getElementIndex(),
                                                                    type);
}

}  // namespace

void UIBoxLayout::place(UIBase& element) {
    const float x = valueOf(element, UIManager::RectX), y = valueOf(element, UIManager::RectY);
    const float w = valueOf(element, UIManager::RectWidth), h = valueOf(element, UIManager::RectHeight);
    element.setEditorRect(engine::Rect(x, y, w, h));
    element.setUILocalZOrder(valueOf(element, UIManager::LocalZOrder));
    element.setLocalZOrder(element.getUILocalZOrder());
    // The halves are taken in float, so an odd size keeps its half unit: x 10 and width 5 give a
    // centre of 12.5.
    const engine::Vec2 centre = Tools::ConvertPointFromGL(engine::Vec2(x + w / 2, y + h / 2));
    element.setPosition(centre);
    element.setBasePosition(centre);
    element.setAnchorType(UIBase::Anchor_Center);
    element.setContentSize(engine::Size(w, h));
}

void UIBoxLayout::hideWhenAsked(UIBase& element) {
    // Only the value 1 acts. Other values leave the visibility as it is and do not show a hidden
    // element.
    if (valueOf(element, UIManager::StartHidden) == 1) element.setVisible(false);
}

}  // namespace kx
