#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"

// A sprite drawn with a fragment shader of its own (a state made through
// ShaderManager over the shader's source) and a set-up function that the
// node calls with itself at each per-frame update its owner schedules, so
// it can set its uniforms every frame.
class ShaderNode : public engine::Sprite {
public:
    using SetUpFunction = std::function<void(engine::Sprite*)>;

    // Null when the sprite cannot be made (an image that does not load). A
    // shader that does not load leaves the sprite's own program state.
    static ShaderNode* create(const std::string& imageFile, const std::string& fragmentName,
                              const SetUpFunction& setUp);
    // An empty sprite.
    static ShaderNode* create(const std::string& fragmentName, const SetUpFunction& setUp);
    static ShaderNode* create(engine::Texture2D* texture, const std::string& fragmentName,
                              const SetUpFunction& setUp);
    static ShaderNode* create(engine::Texture2D* texture, const engine::Rect& rect, const std::string& fragmentName,
                              const SetUpFunction& setUp);

    // Replaces the texture (nothing for null or the same one); the rectangle
    // and the program state stay.
    void setTexture(engine::Texture2D* texture) override;
    // Calls the set-up function with the sprite.
    void update(float delta) override;

    void setFshFileName(const std::string& fragmentName) { _fragmentName = fragmentName; }
    const std::string& getFshFileName() const { return _fragmentName; }
    void setGLFunc(const SetUpFunction& setUp) { _setUp = setUp; }
    // Builds the program state of the fragment shader.
    void initGLProgram();

protected:
    ShaderNode() = default;

private:
    template <class Init>
    static ShaderNode* make(const std::string& fragmentName, const SetUpFunction& setUp, Init init);

    std::string _fragmentName;
    SetUpFunction _setUp;
};
