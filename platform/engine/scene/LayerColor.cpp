/*
 * Fills a rectangle of the layer's content size with the node's displayed colour and opacity.
 * Initialisation writes the colour into the node's own colour fields, and draw() only records a
 * command. The vertices are built when the renderer runs that command, so the layer must still be
 * alive then.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Director.h"

namespace engine {

LayerColor* LayerColor::create() {
    auto* l = new LayerColor();
    return autoreleaseIfInited(l, l->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    return autoreleaseIfInited(l, l->initWithColor(color, width, height));
}

// Opacity 0 makes the layer invisible until its opacity is raised.
bool LayerColor::init() {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base init sets the window size, so it has to run before the requested size is applied.
    if (!Layer::init()) return false;
    // Real and displayed values are both set, with alpha kept apart as the opacity, before
    // updateColor() runs.
    _displayedColor = _realColor = Color3B(color.r, color.g, color.b);
    _displayedOpacity = _realOpacity = color.a;
    setContentSize(Size(width, height));
    updateColor();
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    // Counts recorded draws, not runs of the command.
    ++_drawCount;
    _customCommand.init(_globalZOrder, transform, flags);
    _customCommand.setOwner(this);
    _customCommand.name = "LayerColor";
    // Painted (into a render texture or a picture of the screen) when the command runs.
    _customCommand.func = [this, renderer, transform] {
        // Colour and size are read when the command runs, while the transform was copied when
        // draw() was called.
        const Color4B c(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
        const float w = _contentSize.width, h = _contentSize.height;
        // The corners are top left, bottom left, top right and bottom right, with y up. The two
        // triangles share the diagonal from corner 1 to corner 2 and have the same winding.
        const V3F_C4B_T2F verts[4] = {{Vec3(0, h, 0), c, {}}, {Vec3(0, 0, 0), c, {}}, {Vec3(w, h, 0), c, {}}, {Vec3(w, 0, 0), c, {}}};
        static const unsigned short kIndices[6] = {0, 1, 2, 3, 2, 1};
        // The colour is passed without being multiplied by its alpha, which is why the
        // non-premultiplied blend is used.
        renderer->paintTriangles(verts, 4, kIndices, 6, transform, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    };
    renderer->addCommand(&_customCommand);
}

}  // namespace engine
