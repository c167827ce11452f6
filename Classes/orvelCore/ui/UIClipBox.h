#pragma once

#include <string>

#include "engine/base/Color.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class ClippingNode;
class LayerColor;
class Sprite;
}  // namespace engine

namespace kx {

// Control type 20: clips its child elements with a stencil image and can
// fill its rectangle with a colour under them. Its engine anchor point is
// its centre, so its own space starts at its lower left corner.
//
// Parameters by position: 0 alpha threshold, 1 fill colour (0xAARRGGBB; 0
// none), 2 enter and 3 exit action, 4 stencil image file, 5 inverted when 1.
//
// The child elements move into the clipping node on the engine thread's
// next run after they are built (while the box still exists, each kept
// alive across the move) and run their enter actions there; they stay in
// the box's child element list.
class UIClipBox : public CreateSimpleT<UIClipBox, UIBase> {
public:
    UIClipBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIClipBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    void onChildCreateComplete() override;

    engine::ClippingNode* getClippingNode() const { return _clipping; }
    engine::LayerColor* getColorLayer() const { return _colorLayer; }
    engine::Sprite* getStencil() const { return _stencil; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    bool isInverted() const { return _inverted; }

private:
    void moveChildrenIntoClipping();

    float _alphaThreshold = 0.f;
    bool _inverted = false;
    engine::Color4B _color;
    engine::ClippingNode* _clipping = nullptr;  // a child
    engine::LayerColor* _colorLayer = nullptr;  // in the clipping node
    engine::Sprite* _stencil = nullptr;         // the clipping node's stencil
    int _width = 0;
    int _height = 0;
};

}  // namespace kx
