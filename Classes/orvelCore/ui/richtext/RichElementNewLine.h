#pragma once

#include <cstdint>

#include "orvelCore/ui/richtext/RichElement.h"

namespace kx {

// A line break: the next element starts a new row.
class RichElementNewLine : public RichElement {
public:
    static RichElementNewLine* create(int tag, const engine::Color3B& color, uint8_t opacity);

private:
    RichElementNewLine() : RichElement(Type::NEWLINE) {}
};

}  // namespace kx
