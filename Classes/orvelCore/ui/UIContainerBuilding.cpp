/*
 * Holds the building steps that layout containers share: a common start that names, places and
 * orders an element, and a final step that applies the hidden flag.
 */
#include "orvelCore/ui/UIContainerBuilding.h"

#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

void buildContainerElement(UIBase& element, const std::string& formName, const std::string& elementName) {
    // The qualified call runs UIBase's own init even where the element's class overrides it.
    element.UIBase::init();
    element.setUIElementName(formName, elementName);
    element.placeByEditorRect();
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    const int z = ui->getBlockDataByType(element.getFormIndex(), element.getElementIndex(), UIManager::LocalZOrder);
    element.setUILocalZOrder(z);
    element.setLocalZOrder(z);
    element.setAnchorType(UIBase::Anchor_Center);
}

void hideWhenTheLayoutSays(UIBase& element) {
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    // Only the value 1 hides; other values leave the visibility unchanged.
    if (ui->getBlockDataByType(element.getFormIndex(), element.getElementIndex(), UIManager::StartHidden) == 1)
        element.setVisible(false);
}

}  // namespace kx
