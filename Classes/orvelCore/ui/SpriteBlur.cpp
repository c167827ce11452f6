/*
 * Gives a sprite its own blur program state and keeps the uniforms in step with the stored radius
 * and sample number. Initialisation stores both values, registers for renderer recreation and then
 * builds the program; the recreation event runs that last step again. The stored values therefore
 * have to be kept up to date even while no program state exists.
 */
#include "orvelCore/ui/SpriteBlur.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

// The cost per pixel grows with the square of the sample number. Radius 8 with 4 samples steps by
// 2 from -8 to 6, which is 8 positions per axis and 64 texture reads; 8 samples make 256. The
// per-axis weights are then 0, 2, 4, 6, 8, 6, 4, 2, and dividing by their summed products keeps
// the brightness. The guard on the sample number also keeps the step from dividing by zero. The
// varying names must match those the vertex shader writes.
const char* const SpriteBlur::kFragmentShader = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_Texture0;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

vec4 blur(vec2 p) {
    if (blurRadius > 0.0 && sampleNum > 1.0) {
        vec4 col = vec4(0.0);
        vec2 unit = 1.0 / resolution.xy;
        float r = blurRadius;
        float sampleStep = r / sampleNum;
        float count = 0.0;
        for (float x = -r; x < r; x += sampleStep) {
            for (float y = -r; y < r; y += sampleStep) {
                float weight = (r - abs(x)) * (r - abs(y));
                col += texture2D(u_Texture0, p + vec2(x * unit.x, y * unit.y)) * weight;
                count += weight;
            }
        }
        return col / count;
    }
    return texture2D(u_Texture0, p);
}

void main() {
    gl_FragColor = blur(v_texCoord) * v_fragmentColor;
}
)";

SpriteBlur* SpriteBlur::createWithTexture(engine::Texture2D* texture, float radius, float sampleNum) {
    if (!texture) return nullptr;
    auto* sprite = new SpriteBlur();
    const engine::Size size = texture->getContentSize();
    return engine::autoreleaseIfInited(
        sprite, sprite->initWithTexture(texture, engine::Rect(0, 0, size.width, size.height), radius, sampleNum));
}

// A sprite that shows only part of its texture still yields the whole texture, and one without a
// texture yields null.
SpriteBlur* SpriteBlur::create(engine::Sprite* sprite, float radius, float sampleNum) {
    return sprite ? createWithTexture(sprite->getTexture(), radius, sampleNum) : nullptr;
}

SpriteBlur* SpriteBlur::create(const std::string& file) {
    auto* sprite = new SpriteBlur();
    return engine::autoreleaseIfInited(sprite, sprite->initWithFile(file));
}

// The listener's callback holds a bare pointer to this sprite, so it has to leave the dispatcher
// before the sprite is gone. The release then gives back the reference retained at registration.
SpriteBlur::~SpriteBlur() {
    if (_rendererRecreatedListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_rendererRecreatedListener);
        engine::safeRelease(_rendererRecreatedListener);
    }
}

// Passes on the stored values, which by default are 0 and 0, so the sprite draws plain texels
// until a setter raises both.
bool SpriteBlur::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) {
    return initWithTexture(texture, rect, _blurRadius, _blurSampleNum);
}

bool SpriteBlur::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, float radius,
                                 float sampleNum) {
    if (!texture || !engine::Sprite::initWithTexture(texture, rect)) return false;
    _blurRadius = radius;
    _blurSampleNum = sampleNum;
    // Initialising the same sprite again keeps the one listener, so one recreation rebuilds the
    // program once.
    if (!_rendererRecreatedListener) {
        // A fixed-priority listener: the sprite may be drawn without ever
        // being in a running scene (the form system's backdrop is).
        _rendererRecreatedListener = engine::EventListenerCustom::create(
            engine::Renderer::EVENT_RENDERER_RECREATED, [this](engine::EventCustom*) { initGLProgram(); });
        _rendererRecreatedListener->retain();
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            _rendererRecreatedListener, -1);
    }
    initGLProgram();
    return getGLProgramState() != nullptr;
}

void SpriteBlur::initGLProgram() {
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::GLProgram::VERT_POSITION_TEXTURE_COLOR_NO_MVP, kFragmentShader);
    // On failure here or below, the sprite keeps the program state it had.
    if (!program) return;
    engine::GLProgramState* state = engine::GLProgramState::create(program);
    if (!state) return;
    setGLProgramState(state);
    // The new state carries none of the values set on the former one, so all three are written
    // again.
    setUniforms();
}

// The resolution is in pixels because the shader turns 1 / resolution into the width of a texel.
// For a 256 wide texture, an offset of -8 moves the coordinate by -8 / 256 = -0.03125.
void SpriteBlur::setUniforms() {
    engine::GLProgramState* state = getGLProgramState();
    if (!state) return;
    engine::Vec2 resolution;
    if (_texture)
        resolution = engine::Vec2(static_cast<float>(_texture->getPixelsWide()),
                                  static_cast<float>(_texture->getPixelsHigh()));
    state->setUniformVec2("resolution", resolution);
    state->setUniformFloat("blurRadius", _blurRadius);
    state->setUniformFloat("sampleNum", _blurSampleNum);
}

// The field is written first so that a later initGLProgram() picks the value up, even when there
// is no state to receive it now.
void SpriteBlur::setBlurRadius(float radius) {
    _blurRadius = radius;
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("blurRadius", radius);
}

void SpriteBlur::setBlurSampleNum(float sampleNum) {
    _blurSampleNum = sampleNum;
    if (engine::GLProgramState* state = getGLProgramState()) state->setUniformFloat("sampleNum", sampleNum);
}
