#pragma once

#include <string>

namespace kx {

class UIBase;

// The first building steps shared by the layout containers: the element
// base's init, the names, the placement from the editor rectangle (centre,
// placed position, content size), the layout z-order and anchor type 0.
void buildContainerElement(UIBase& element, const std::string& formName, const std::string& elementName);
// Hides the element when its layout record says it starts hidden.
void hideWhenTheLayoutSays(UIBase& element);

}  // namespace kx
