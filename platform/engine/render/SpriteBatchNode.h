#pragma once
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class TextureAtlas;
class Texture2D;

// Draws all its sprites (children and their sprite children) with one quad command from its
// texture atlas. Each sprite's atlas index is its place in drawing order; a hidden sprite, or one
// below a hidden node, keeps its place with a disabled quad.
class SpriteBatchNode : public Node {
public:
    static constexpr std::size_t DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* create(const std::string& fileImage, std::size_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = DEFAULT_CAPACITY);
    ~SpriteBatchNode() override;

    bool initWithTexture(Texture2D* texture, std::size_t capacity = DEFAULT_CAPACITY);
    bool initWithFile(const std::string& fileImage, std::size_t capacity = DEFAULT_CAPACITY);

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    Texture2D* getTexture() const;
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }

    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Brings the atlas up to date with the sprites (also done by every visit).
    void updateAtlas();
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    SpriteBatchNode();

private:
    void collect(Node* node, std::size_t& index, bool shown);

    TextureAtlas* _textureAtlas = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    QuadCommand _quadCommand;
};

}  // namespace engine
