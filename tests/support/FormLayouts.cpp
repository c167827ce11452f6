/*
 * Fills one layout record for the form writer from a name, a parent and a rectangle.
 */
#include "support/FormLayouts.h"

#include "orvelCore/ui/UIManager.h"

namespace testsupport {

datawriter::UIFormWriter::Element layoutElement(const std::string& name, const std::string& parent, int x, int y,
                                                int width, int height) {
    datawriter::UIFormWriter::Element e;
    e.name = name;
    e.parent = parent;
    // Every value starts at -1, and the ones set below are the exceptions; a newly needed field
    // must be set after this fill.
    e.values.fill(-1);
    e.values[kx::UIManager::ElementKind] = 0;
    e.values[kx::UIManager::LocalZOrder] = 1;
    e.values[kx::UIManager::StartHidden] = 0;
    // Rectangle values are stored in 16 bits, so they must lie within -32768 to 32767.
    e.values[kx::UIManager::RectX] = static_cast<int16_t>(x);
    e.values[kx::UIManager::RectY] = static_cast<int16_t>(y);
    e.values[kx::UIManager::RectWidth] = static_cast<int16_t>(width);
    e.values[kx::UIManager::RectHeight] = static_cast<int16_t>(height);
    e.values[kx::UIManager::ReadyLayout] = 0;
    return e;
}

}  // namespace testsupport
