#pragma once

#include <map>
#include <string>

#include "orvelCore/ui/BlockTreeData.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// What a custom creator gets: the control type index (-1 when a whole form
// is built), the form and element names, the form's control definitions by
// element name and the element's tree node. The pointers refer to the form
// system's tables and are valid for the call.
struct CustomControlCreateFuncParameters {
    int controlType = -1;
    const std::string* formName = nullptr;
    const std::string* elementName = nullptr;
    const std::map<std::string, UISourceControlData>* controlDatas = nullptr;
    const BlockTreeData* treeData = nullptr;
};

}  // namespace kx
