/*
 * Does all its work in the constructor: the names are set first, since the form and element
 * indexes used for the layout lookups belong to them, then z-order, placement and the start-hidden
 * flag follow.
 */
#include "orvelCore/ui/UIPlaceholderControl.h"

#include "orvelCore/ui/UIManager.h"

namespace kx {

UIPlaceholderControl::UIPlaceholderControl(const std::string& formName, const std::string& elementName,
                                           const UISourceControlData& data)
    : _controlType(data.controlType) {
    setUIElementName(formName, elementName);
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    setUILocalZOrder(ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::LocalZOrder));
    placeByEditorRect();
    if (ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::StartHidden) == 1) setVisible(false);
}

}  // namespace kx
