#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class EventListenerCustom;
}

// A sprite drawn through a box-blur shader: the colour at a texture
// coordinate is the mean of the texels around it, from -radius up to (not
// including) radius in steps of radius / sample number on both axes, each
// weighted by (radius - |x|) * (radius - |y|); with a radius of 0 or a
// sample number of 1 or less it is the plain texel. The shader is rebuilt
// when the renderer is recreated ("event_renderer_recreated").
class SpriteBlur : public engine::Sprite {
public:
    static constexpr float kDefaultBlurRadius = 0.0f;
    static constexpr float kDefaultSampleNum = 0.0f;

    // Null when the texture or the sprite is null, or the file cannot be
    // loaded.
    static SpriteBlur* createWithTexture(engine::Texture2D* texture, float radius, float sampleNum);
    // The sprite's texture, whole.
    static SpriteBlur* create(engine::Sprite* sprite, float radius, float sampleNum);
    static SpriteBlur* create(const std::string& file);

    ~SpriteBlur() override;

    using engine::Sprite::initWithTexture;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect) override;
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, float radius, float sampleNum);
    // A new program state of the blur program with the current uniforms.
    void initGLProgram();

    void setBlurRadius(float radius);
    void setBlurSampleNum(float sampleNum);
    float getBlurRadius() const { return _blurRadius; }
    float getBlurSampleNum() const { return _blurSampleNum; }

    static const char* const kFragmentShader;

protected:
    SpriteBlur() = default;

private:
    void setUniforms();

    float _blurRadius = kDefaultBlurRadius;
    float _blurSampleNum = kDefaultSampleNum;
    engine::EventListenerCustom* _rendererRecreatedListener = nullptr;  // retained
};
