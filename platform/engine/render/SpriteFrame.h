#pragma once
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture2D;

// A rectangle of a texture shown by a sprite. The rectangle is in texture pixels; when rotated it
// is stored turned by 90 degrees clockwise in the texture (its width and height are those of the
// unrotated picture). The offset moves the trimmed picture from the centre of its original size.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    SpriteFrame();
    ~SpriteFrame() override;

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);
    bool initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize);

    // The texture (loaded through the texture cache on first use when made from a file name).
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return _textureFilename; }

    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    const Rect& getRectInPixels() const { return _rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Vec2& getOffsetInPixels() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }
    const Size& getOriginalSizeInPixels() const { return _originalSize; }

    // The anchor point the sheet gave the frame, when it gave one.
    bool hasAnchorPoint() const { return _hasAnchor; }
    const Vec2& getAnchorPoint() const { return _anchor; }
    void setAnchorPoint(const Vec2& anchor) {
        _anchor = anchor;
        _hasAnchor = true;
    }

    SpriteFrame* clone() const;

private:
    Texture2D* _texture = nullptr;
    std::string _textureFilename;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
    Vec2 _anchor;
    bool _hasAnchor = false;
};

}  // namespace engine
