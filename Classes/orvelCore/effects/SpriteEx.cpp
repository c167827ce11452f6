/*
 * Swaps textures on a sprite and leaves out its triangles while its box lies outside the visible
 * area. Drawing does nothing until a texture is set. While the default camera, or none, is
 * visiting, the visibility answer is kept between draws; for another camera it is found anew at
 * each draw.
 */
#include "orvelCore/effects/SpriteEx.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace kx {

SpriteEx* SpriteEx::create() {
    auto* sprite = new SpriteEx();
    if (!sprite->init()) {
        delete sprite;
        return nullptr;
    }
    // Empty until a module is shown.
    engine::safeRelease(sprite->_texture);
    sprite->autorelease();
    return sprite;
}

// The program state is set ahead of the early return, so an empty name resets it even when the
// texture stays the same.
void SpriteEx::setTextureWithCustomGLShader(engine::Texture2D* texture, const std::string& shaderName) {
    if (shaderName.empty())
        setGLProgramState(engine::GLProgramState::getOrCreateWithGLProgramName(
            engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    // Replaced before the comparison below, so a second null in a row changes nothing.
    if (!texture) texture = engine::Director::getInstance()->getTextureCache()->getWhiteTexture();
    if (isPolygonMode() || texture == _texture) return;
    engine::safeAssign(_texture, texture);
    updateBlendFunc();
}

bool SpriteEx::checkVisibility(const engine::Mat4& transform, const engine::Size& size) const {
    return engine::Director::getInstance()->getRenderer()->checkVisibility(transform, size);
}

void SpriteEx::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!_texture || !renderer) return;
    const engine::Camera* camera = engine::Camera::getVisitingCamera();
    const engine::Camera* defaultCamera = engine::Camera::getDefaultCamera();
    if (!camera || camera == defaultCamera) {
        const engine::Rect& area = renderer->getVisibleRect();
        if (!_visibilityKnown || (flags & FLAGS_DIRTY_MASK) || camera != _visibilityCamera ||
            !area.equals(_visibilityArea)) {
            _insideBounds = renderer->checkVisibility(transform, _contentSize);
            _visibilityCamera = camera;
            _visibilityArea = area;
            _visibilityKnown = true;
        }
    } else {
        _insideBounds = checkVisibility(transform, _contentSize);
        // Drops the kept answer, since _insideBounds now belongs to another camera and the next
        // default-camera draw must test again.
        _visibilityKnown = false;
    }
    if (_insideBounds) addTrianglesCommand(renderer, transform, flags);
}

}  // namespace kx
