#pragma once

#include <string>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

class UIBase;

// The default control creator of a widget class T: constructs T from (form
// name, element name, definition), runs its init (null when it fails) and
// hands it to the engine's reference counting.
template <class T>
UIBase* createUIControl(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    return createZeroedAndInit<T>(formName, elementName, data);
}

// Registers the framework's 24 default creators for the control type
// indices 0 to 23, in index order, with the form system.
void registerUIDefaultCreater();

}  // namespace kx
