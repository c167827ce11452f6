/*
 * Fills a custom form or control from its tree data, either directly or under an inner control
 * created from the element's own definition.
 */
#include "orvelCore/ui/UICustomBase.h"

#include "orvelCore/ui/UIManager.h"

namespace kx {

void UICustomBase::initWith(CustomControlCreateFuncParameters&& parameters) {
    // Without a form name the element stays unnamed and nothing is built.
    if (!parameters.formName) return;
    const std::string& formName = *parameters.formName;
    setUIElementName(formName, formName);
    if (!parameters.controlDatas) return;
    UIManager* ui = SingletonT<UIManager>::getInstance();
    const UIManager::FormControlDatas& datas = *parameters.controlDatas;

    if (parameters.controlType >= 0 && parameters.elementName) {
        auto definition = datas.find(*parameters.elementName);
        if (definition != datas.end()) {
            UIBase* inner = ui->createUIControlBySourceControlType(definition->second.controlType, formName,
                                                                   *parameters.elementName, definition->second);
            // When the inner control cannot be created, its children are not built either.
            if (!inner) return;
            // The inner control joins this element before its own children are built.
            addElement(inner);
            ui->createElementByBlockTreeData(parameters.treeData, inner, datas);
            return;
        }
    }
    ui->createElementByBlockTreeData(parameters.treeData, this, datas);
}

}  // namespace kx
