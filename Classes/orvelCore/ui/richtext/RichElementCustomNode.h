#pragma once

#include <cstdint>

#include "orvelCore/ui/richtext/RichElement.h"

namespace engine {
class Node;
}

namespace kx {

// Any engine node laid out inline at its content size (retained while the
// element lives).
class RichElementCustomNode : public RichElement {
public:
    // Null for a null node.
    static RichElementCustomNode* create(int tag, const engine::Color3B& color, uint8_t opacity, engine::Node* node);
    ~RichElementCustomNode() override;

    engine::Node* getCustomNode() const { return _customNode; }

private:
    RichElementCustomNode() : RichElement(Type::CUSTOM) {}

    engine::Node* _customNode = nullptr;
};

}  // namespace kx
