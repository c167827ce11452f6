/*
 * Keeps one quad of four vertices up to date and hands it to the renderer or to a batch node.
 * Initialisers funnel into the three-argument initWithTexture, and later changes of texture,
 * rectangle, frame or flip rewrite only the affected part of the quad. Texture coordinates depend
 * on the current texture, rectangle, rotation and flips, while positions depend on content size,
 * rectangle, frame offset and flips, so those inputs must be stored before the quad is recomputed.
 * At draw time the quad goes out as a triangles command, unless the batch node is still an
 * ancestor.
 */
#include "engine/render/Sprite.h"

#include <cstdio>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {


// A failed init drops the reference held since construction, while a successful one passes it to
// autorelease, so a caller who wants to keep the sprite must retain it.
Sprite* Sprite::create() {
    auto* s = new Sprite();
    if (s->init()) {
        s->autorelease();
        return s;
    }
    s->release();
    return nullptr;
}

// Expands to a whole function body with its own returns, so it has to be the last thing in a
// factory. The argument is pasted after s->, which is why it is written as a bare init call.
#define ENGINE_SPRITE_CREATE(call)   \
    auto* s = new Sprite();          \
    if (s->call) {                   \
        s->autorelease();            \
        return s;                    \
    }                                \
    s->release();                    \
    return nullptr

Sprite* Sprite::create(const std::string& filename) { ENGINE_SPRITE_CREATE(initWithFile(filename)); }
Sprite* Sprite::create(const std::string& filename, const Rect& rect) { ENGINE_SPRITE_CREATE(initWithFile(filename, rect)); }
Sprite* Sprite::createWithTexture(Texture2D* texture) { ENGINE_SPRITE_CREATE(initWithTexture(texture)); }
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    ENGINE_SPRITE_CREATE(initWithTexture(texture, rect, rotated));
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { ENGINE_SPRITE_CREATE(initWithSpriteFrame(frame)); }
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    ENGINE_SPRITE_CREATE(initWithSpriteFrameName(frameName));
}
#undef ENGINE_SPRITE_CREATE

Sprite::Sprite() = default;

// Only the frame and texture are released; the batch node is a plain pointer without a reference.
Sprite::~Sprite() {
    safeRelease(_spriteFrame);
    safeRelease(_texture);
}

// Passes null straight to the three-argument form, which accepts it, and the zero rectangle gives
// a quad without area until a texture rectangle is set.
bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

// Null is refused here because the texture's size is needed for the rectangle.
bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    // Cleared before setTexture below, which returns early while a batch node is set.
    _batchNode = nullptr;
    _flippedX = _flippedY = false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _offsetPosition = Vec2::ZERO;
    _unflippedOffsetPositionFromCenter = Vec2::ZERO;
    _quad = V3F_C4B_T2F_Quad{};
    for (auto* v : {&_quad.tl, &_quad.bl, &_quad.tr, &_quad.br}) v->colors = Color4B(255, 255, 255, 255);
    // The name made once: every sprite asks for it, and it is too long to
    // build without an allocation.
    static const std::string program(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(program));
    // The texture must be in place before the rectangle, since setTextureCoords divides by the
    // texture's pixel size and does nothing without a texture.
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) return false;
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!t) return false;
    return initWithTexture(t);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (filename.empty()) return false;
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!t) return false;
    return initWithTexture(t, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // The init above used the trimmed size as content size; this call replaces it with the
    // original size and adds the frame's offset and anchor point.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (frameName.empty()) return false;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(filename);
    setTexture(t);
    Rect r;
    if (t) r.size = t->getContentSize();
    setTextureRect(r);
}

// Changing to a different texture also runs updateBlendFunc, which overwrites a blend function
// chosen through setBlendFunc, so a custom blend has to be set afterwards. Passing the current
// texture leaves it alone.
void Sprite::setTexture(Texture2D* texture) {
    if (!texture) texture = Director::getInstance()->getTextureCache()->getWhiteTexture();
    if (_batchNode) return;  // a batched sprite keeps the batch node's texture
    if (_texture != texture) {
        safeAssign(_texture, texture);
        updateBlendFunc();
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Rotation, content size and rectangle are stored first because the last two calls read them.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);
    updateQuadVertices();
}

void Sprite::setVertexRect(const Rect& rect) { _rect = rect; }

// Centres the trimmed rectangle in the content size, then shifts it by the frame offset. With
// content 100 x 80, rectangle 60 x 40 and offset (10, -5), the quad spans (30, 15) to (90, 55).
// Flipped in x, the offset becomes -10 and the span 10 to 70, the mirror image within the same
// 100.
void Sprite::updateQuadVertices() {
    Vec2 rel = _unflippedOffsetPositionFromCenter;
    if (_flippedX) rel.x = -rel.x;
    if (_flippedY) rel.y = -rel.y;
    _offsetPosition.x = rel.x + (_contentSize.width - _rect.size.width) / 2;
    _offsetPosition.y = rel.y + (_contentSize.height - _rect.size.height) / 2;
    const float x1 = _offsetPosition.x, y1 = _offsetPosition.y;
    const float x2 = x1 + _rect.size.width, y2 = y1 + _rect.size.height;
    _quad.bl.vertices = Vec3(x1, y1, 0);
    _quad.br.vertices = Vec3(x2, y1, 0);
    _quad.tl.vertices = Vec3(x1, y2, 0);
    _quad.tr.vertices = Vec3(x2, y2, 0);
}

void Sprite::setTextureCoords(const Rect& rect) {
    if (!_texture) return;
    const float w = static_cast<float>(_texture->getPixelsWide());
    const float h = static_cast<float>(_texture->getPixelsHigh());
    if (w <= 0 || h <= 0) return;
    if (_rectRotated) {
        // Stored turned a quarter clockwise: the picture's left edge is the stored top edge.
        float left = rect.origin.x / w, right = (rect.origin.x + rect.size.height) / w;
        // The rectangle keeps the upright size, so height runs along u and width along v. For a 40
        // x 20 picture at (64, 32) in a 256 x 128 texture, u goes from 0.25 to 84/256 and v from
        // 0.25 to 72/128.
        float top = rect.origin.y / h, bottom = (rect.origin.y + rect.size.width) / h;
        // The picture's horizontal axis lies along v here, so an x flip swaps top and bottom, the
        // reverse of the unrotated case.
        if (_flippedX) std::swap(top, bottom);
        if (_flippedY) std::swap(left, right);
        _quad.bl.texCoords = {left, top};
        _quad.br.texCoords = {left, bottom};
        _quad.tl.texCoords = {right, top};
        _quad.tr.texCoords = {right, bottom};
    } else {
        float left = rect.origin.x / w, right = (rect.origin.x + rect.size.width) / w;
        float top = rect.origin.y / h, bottom = (rect.origin.y + rect.size.height) / h;
        if (_flippedX) std::swap(left, right);
        if (_flippedY) std::swap(top, bottom);
        _quad.bl.texCoords = {left, bottom};
        _quad.br.texCoords = {right, bottom};
        _quad.tl.texCoords = {left, top};
        _quad.tr.texCoords = {right, top};
    }
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame) setSpriteFrame(frame);
}

// The offset is stored before setTextureRect, which uses it to place the quad. Passing the same
// frame again still reapplies its rectangle, and a frame without an anchor point keeps the
// sprite's current one.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (_spriteFrame != frame) safeAssign(_spriteFrame, frame);
    _unflippedOffsetPositionFromCenter = frame->getOffset();
    Texture2D* t = frame->getTexture();
    if (t != _texture) setTexture(t);
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
}

SpriteFrame* Sprite::getSpriteFrame() const { return _spriteFrame; }

// Compares texture and rectangle, not the pointer, so a different frame object showing the same
// area also matches.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    return frame->getTexture() == _texture && frame->getRect().equals(_rect);
}

// Both steps are needed: the coordinates mirror the picture, and the vertices mirror the offset of
// a trimmed frame.
void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    setTextureCoords(_rect);
    updateQuadVertices();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    setTextureCoords(_rect);
    updateQuadVertices();
}

// Blend function and colour scaling change together: premultiplied blending adds the source colour
// unscaled, so vertex colours must already carry the opacity or a fading sprite would stay too
// bright.
void Sprite::updateBlendFunc() {
    if (!_texture || !_texture->hasPremultipliedAlpha()) {
        _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
        setOpacityModifyRGB(false);
    } else {
        _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
        setOpacityModifyRGB(true);
    }
}

void Sprite::setOpacityModifyRGB(bool modify) {
    if (_opacityModifyRGB == modify) return;
    _opacityModifyRGB = modify;
    updateColor();
}

void Sprite::updateColor() {
    Color4B c(_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity);
    if (_opacityModifyRGB) {
        // Truncates: red 200 at opacity 128 becomes 100.
        c.r = static_cast<uint8_t>(c.r * _displayedOpacity / 255);
        c.g = static_cast<uint8_t>(c.g * _displayedOpacity / 255);
        c.b = static_cast<uint8_t>(c.b * _displayedOpacity / 255);
    }
    for (auto* v : {&_quad.tl, &_quad.bl, &_quad.tr, &_quad.br}) v->colors = c;
}

void Sprite::setBatchNode(SpriteBatchNode* batchNode) { _batchNode = batchNode; }

V3F_C4B_T2F_Quad Sprite::getQuadInBatchSpace() const {
    V3F_C4B_T2F_Quad q = _quad;
    // The sprite's transform up to the batch node (its parent chain below the batch node).
    Mat4 m = getNodeToParentTransform();
    // Each ancestor is multiplied on the left, so the sprite's own transform applies first and the
    // batch node's own is left out.
    for (const Node* p = getParent(); p && p != static_cast<const Node*>(_batchNode); p = p->getParent())
        m = p->getNodeToParentTransform() * m;
    for (auto* v : {&q.tl, &q.bl, &q.tr, &q.br}) v->vertices = m.transformPoint(v->vertices);
    // A hidden sprite still returns a quad, collapsed to a single point so that it covers no
    // pixels.
    if (!isVisible()) q.tl.vertices = q.bl.vertices = q.tr.vertices = q.br.vertices = Vec3();
    return q;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (_batchNode) {
        // Still drawn by the batch node only while below it.
        const Node* p = getParent();
        while (p && p != static_cast<const Node*>(_batchNode)) p = p->getParent();
        if (p) return;
        // The walk reached the root without meeting the batch node, so the sprite forgets it and
        // draws itself from now on.
        _batchNode = nullptr;
    }
    if (!_texture || !renderer) return;
    _insideBounds = renderer->checkVisibility(transform, _contentSize);
    if (_insideBounds) addTrianglesCommand(renderer, transform, flags);
}

void Sprite::addTrianglesCommand(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    TrianglesCommand::Triangles tri;
    // The four vertices are read as an array starting at tl, so this relies on the quad's corners
    // lying contiguously from there. The indices form two triangles sharing the edge between
    // vertices 1 and 2.
    tri.verts = &_quad.tl;
    tri.vertCount = 4;
    tri.indices = _quadIndices;
    tri.indexCount = 6;
    // There is one command per sprite, re-initialised on each call, and its triangles point at the
    // sprite's own quad and indices.
    _trianglesCommand.init(_globalZOrder, _texture, getGLProgramState(), _blendFunc, tri, transform, flags);
    _trianglesCommand.setOwner(this);
    renderer->addCommand(&_trianglesCommand);
}

std::string Sprite::getDescription() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "<Sprite | Tag = %d, TextureID = %u>", _tag, _texture ? _texture->getName() : 0u);
    return buf;
}

}  // namespace engine
