/*
 * Builds frames that get their texture in one of two ways: handed over at creation, or loaded from
 * a file name when getTexture is first called. The factories return autoreleased objects, and the
 * destructor gives up the frame's hold on its texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    // An untrimmed picture: no rotation, no offset, and an original size equal to the rectangle's.
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    auto* f = new SpriteFrame();
    // Only stores the name, so a missing image is not noticed here; it shows later as a null from
    // getTexture.
    if (f->initWithTextureFilename(filename, rect, rotated, offset, originalSize)) {
        f->autorelease();
        return f;
    }
    f->release();
    return nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* f = new SpriteFrame();
    if (f->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        f->autorelease();
        return f;
    }
    f->release();
    return nullptr;
}

SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() { safeRelease(_texture); }

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize) {
    safeAssign(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

bool SpriteFrame::initWithTextureFilename(const std::string& filename, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize) {
    // A texture kept from an earlier init would otherwise win over the new file name in
    // getTexture.
    safeRelease(_texture);
    _textureFilename = filename;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

Texture2D* SpriteFrame::getTexture() {
    if (!_texture && !_textureFilename.empty()) {
        // A failed load leaves the texture unset, so the next call tries again.
        if (Texture2D* t = Director::getInstance()->getTextureCache()->addImage(_textureFilename)) safeAssign(_texture, t);
    }
    return _texture;
}

void SpriteFrame::setTexture(Texture2D* texture) { safeAssign(_texture, texture); }

SpriteFrame* SpriteFrame::clone() const {
    auto* f = new SpriteFrame();
    // Passes the field rather than calling getTexture, so cloning loads nothing. An unloaded frame
    // gives an unloaded copy, which needs the file name set below to load for itself.
    f->initWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
    f->_textureFilename = _textureFilename;
    f->_anchor = _anchor;
    f->_hasAnchor = _hasAnchor;
    f->autorelease();
    return f;
}

}  // namespace engine
