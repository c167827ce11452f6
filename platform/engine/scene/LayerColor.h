#pragma once
// A layer filled with one colour (its colour and opacity are the node's).
// Drawn as one custom command named "LayerColor" owned by the layer.

#include "engine/base/Color.h"
#include "engine/render/CustomCommand.h"
#include "engine/scene/Layer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Transparent black, window size.
    static LayerColor* create();
    // The window size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // The displayed colour with the displayed opacity.
    Color4B getDisplayedColor4B() const { return Color4B(_displayedColor, _displayedOpacity); }
    // Times the layer was drawn.
    unsigned long getDrawCount() const { return _drawCount; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;

    CustomCommand _customCommand;
    unsigned long _drawCount = 0;
};

}  // namespace engine
