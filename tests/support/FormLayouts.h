#pragma once
// Layout records for form data written in tests: an element of kind 0 at a
// rectangle (editor units, top left, y downwards), z-order 1, shown, without
// animations, alignment or ready layout.

#include <string>

#include "datawriter/UIFormWriter.h"

namespace testsupport {

datawriter::UIFormWriter::Element layoutElement(const std::string& name, const std::string& parent, int x, int y,
                                                int width, int height);

}  // namespace testsupport
