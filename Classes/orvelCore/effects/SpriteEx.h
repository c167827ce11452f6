#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Camera;
}

namespace kx {

// The sprite of a clip player's modules: the engine sprite with a texture
// setter that keeps a custom shader's program state, and a draw that reuses
// its last visibility answer while neither its transform, its size nor the
// default camera changed.
class SpriteEx : public engine::Sprite {
public:
    // An empty sprite (no texture: it draws nothing).
    static SpriteEx* create();

    // With an empty shader name the sprite first gets the engine's
    // position-texture-colour program state; with a name it keeps the state
    // it has (the custom shader's). A null texture means the 2 x 2 white
    // texture of the texture cache. A new texture also updates the blending
    // (callers that want another blending set it afterwards).
    virtual void setTextureWithCustomGLShader(engine::Texture2D* texture, const std::string& shaderName);

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    // Whether the box of the size under the transform meets the visible
    // area of the renderer.
    bool checkVisibility(const engine::Mat4& transform, const engine::Size& size) const;

protected:
    SpriteEx() = default;

private:
    // What the cached visibility answer was found for.
    const engine::Camera* _visibilityCamera = nullptr;
    engine::Rect _visibilityArea;
    bool _visibilityKnown = false;
};

}  // namespace kx
