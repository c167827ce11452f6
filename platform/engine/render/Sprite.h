#pragma once
#include <string>

#include "engine/render/BlendFunc.h"
#include "engine/render/TextureProtocol.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

// A textured quad. Its content size is the untrimmed size of what it shows; a trimmed frame is
// placed by its offset inside that size. Anchored at its centre by default.
class Sprite : public Node, public TextureProtocol {
public:
    static Sprite* create();
    // Null when the image file cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the sprite-frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // Null gives the 2 x 2 white texture of the texture cache.
    void setTexture(Texture2D* texture) override;
    // Loads the image through the texture cache; the texture rectangle becomes the whole image.
    virtual void setTexture(const std::string& filename);
    Texture2D* getTexture() const override { return _texture; }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    virtual void setVertexRect(const Rect& rect);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const;
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) override { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    // Sprites here always draw one quad; polygon meshes are not made.
    bool isPolygonMode() const { return false; }

    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    // Set by a batch node that draws the sprite in its atlas.
    virtual void setBatchNode(SpriteBatchNode* batchNode);
    SpriteBatchNode* getBatchNode() const { return _batchNode; }
    std::size_t getAtlasIndex() const { return _atlasIndex; }
    void setAtlasIndex(std::size_t index) { _atlasIndex = index; }
    // The quad in the batch node's space.
    V3F_C4B_T2F_Quad getQuadInBatchSpace() const;

    void setOpacityModifyRGB(bool modify) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    std::string getDescription() const;

protected:
    Sprite();

    void updateColor() override;
    virtual void setTextureCoords(const Rect& rect);
    virtual void updateBlendFunc();
    void updateQuadVertices();
    // Queues the sprite's quad as one triangles command (what draw() does once the sprite is
    // known to be visible).
    void addTrianglesCommand(Renderer* renderer, const Mat4& transform, uint32_t flags);

    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    SpriteBatchNode* _batchNode = nullptr;
    std::size_t _atlasIndex = 0;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offsetPosition;
    Vec2 _unflippedOffsetPositionFromCenter;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    V3F_C4B_T2F_Quad _quad;
    unsigned short _quadIndices[6] = {0, 1, 2, 3, 2, 1};
    TrianglesCommand _trianglesCommand;
    bool _insideBounds = true;
};

}  // namespace engine
