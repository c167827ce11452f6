#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace kx {

// One piece of a rich text's content, in the order the widget lays them
// out: a text run, an image, a custom node or a line break.
class RichElement : public engine::Ref {
public:
    enum class Type : int {
        TEXT = 0,
        IMAGE = 1,
        CUSTOM = 2,
        NEWLINE = 3,
    };

    bool init(int tag, const engine::Color3B& color, uint8_t opacity);
    bool equalType(Type type) const { return _type == type; }
    void setColor(const engine::Color3B& color) { _color = color; }

    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const engine::Color3B& getColor() const { return _color; }
    uint8_t getOpacity() const { return _opacity; }

protected:
    explicit RichElement(Type type) : _type(type) {}

    Type _type;
    int _tag = 0;
    engine::Color3B _color = engine::Color3B::WHITE;
    uint8_t _opacity = 255;
};

}  // namespace kx
