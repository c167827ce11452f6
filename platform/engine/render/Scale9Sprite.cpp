/*
 * Turns a picture into a stretched mesh of triangles and queues it with the renderer. Changes to
 * size, insets, flip, colour or frame only store state and raise _dirty; rebuild() makes the mesh
 * in _verts and _indices again at the next draw() or getSliceVertices(). The picture has to be set
 * before its cap insets, because the right and bottom insets are measured from _originalSize,
 * which setTextureRect() stores. A size set from outside becomes the preferred size and outlives
 * picture changes, while one set during setTextureRect() does not count as chosen.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

// Has to be the whole body of a factory, since it returns on both paths. A failed init releases
// the new object and gives null.
#define ENGINE_S9_CREATE(call)  \
    auto* s = new Scale9Sprite(); \
    if (s->call) {              \
        s->autorelease();       \
        return s;               \
    }                           \
    s->release();               \
    return nullptr

Scale9Sprite* Scale9Sprite::create() { ENGINE_S9_CREATE(init()); }
Scale9Sprite* Scale9Sprite::create(const std::string& file) { ENGINE_S9_CREATE(initWithFile(file)); }
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    ENGINE_S9_CREATE(initWithFile(file, rect, capInsets));
}
Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    ENGINE_S9_CREATE(initWithFile(file, Rect::ZERO, capInsets));
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    ENGINE_S9_CREATE(initWithSpriteFrame(frame, capInsets));
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!f) return nullptr;
    return createWithSpriteFrame(f, capInsets);
}
#undef ENGINE_S9_CREATE

bool Scale9Sprite::init() {
    // Cleared before the base init, so a setTextureRect() reached from there adopts the picture's
    // size instead of restoring an older one.
    _hasPreferredSize = false;
    return Sprite::init();
}

bool Scale9Sprite::initWithFile(const std::string& file) { return initWithFile(file, Rect::ZERO, Rect::ZERO); }

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    _hasPreferredSize = false;
    Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
    if (!t) return false;
    Rect r = rect;
    // A rect without area, such as Rect::ZERO from the shorter overloads, stands for the whole
    // texture.
    if (r.size.width <= 0 || r.size.height <= 0) r = Rect(Vec2::ZERO, t->getContentSize());
    if (!Sprite::initWithTexture(t, r, false)) return false;
    setCapInsets(capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame) { return initWithSpriteFrame(frame, Rect::ZERO); }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    _hasPreferredSize = false;
    if (!Sprite::initWithSpriteFrame(frame)) return false;
    setCapInsets(capInsets);
    return true;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return f && initWithSpriteFrame(f, Rect::ZERO);
}

void Scale9Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The picture's own size is kept; a chosen preferred size stays.
    _originalSize = untrimmedSize;
    const Size keep = _preferredSize;
    // While this is set, setContentSize() passes the size to the node and stops, so a size set by
    // the base class is not mistaken for a chosen one.
    _building = true;
    Sprite::setTextureRect(rect, rotated, untrimmedSize);
    _building = false;
    if (_hasPreferredSize)
        setContentSize(keep);
    else
        _preferredSize = untrimmedSize;
    _dirty = true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    Sprite::setSpriteFrame(frame);
    _dirty = true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // The frame goes first: setCapInsets() subtracts from the _originalSize of the new picture.
    setSpriteFrame(frame);
    setCapInsets(capInsets);
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_building) return;
    _preferredSize = size;
    _hasPreferredSize = true;
    _dirty = true;
}

// Converts the centre rect to four edge distances. With a 30 x 30 original, insets (10, 8, 6, 12)
// give left 10, top 8, right 30 - 10 - 6 = 14 and bottom 30 - 8 - 12 = 10. A zero rect stores four
// zeros, though rebuild() then cuts at the thirds.
void Scale9Sprite::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    if (insets.equals(Rect::ZERO)) {
        _insetLeft = _insetTop = _insetRight = _insetBottom = 0.f;
    } else {
        _insetLeft = insets.origin.x;
        _insetTop = insets.origin.y;
        _insetRight = _originalSize.width - insets.origin.x - insets.size.width;
        _insetBottom = _originalSize.height - insets.origin.y - insets.size.height;
    }
    _dirty = true;
}

// The reverse of setCapInsets(): left 10 and the rest 0 on a 30 x 30 original give the centre (10,
// 0, 20, 30). Four zeros give the full picture rect, not Rect::ZERO, so rebuild() does not fall
// back to thirds.
void Scale9Sprite::updateCapInsets() {
    _capInsets = Rect(_insetLeft, _insetTop, _originalSize.width - _insetLeft - _insetRight,
                      _originalSize.height - _insetTop - _insetBottom);
    _dirty = true;
}

void Scale9Sprite::setInsetLeft(float v) {
    _insetLeft = v;
    updateCapInsets();
}

void Scale9Sprite::setInsetTop(float v) {
    _insetTop = v;
    updateCapInsets();
}

void Scale9Sprite::setInsetRight(float v) {
    _insetRight = v;
    updateCapInsets();
}

void Scale9Sprite::setInsetBottom(float v) {
    _insetBottom = v;
    updateCapInsets();
}

float Scale9Sprite::getInsetLeft() const { return _insetLeft; }
float Scale9Sprite::getInsetTop() const { return _insetTop; }
float Scale9Sprite::getInsetRight() const { return _insetRight; }
float Scale9Sprite::getInsetBottom() const { return _insetBottom; }

void Scale9Sprite::setFlippedX(bool flipped) {
    Sprite::setFlippedX(flipped);
    _dirty = true;
}

void Scale9Sprite::setFlippedY(bool flipped) {
    Sprite::setFlippedY(flipped);
    _dirty = true;
}

void Scale9Sprite::setScale9Enabled(bool enabled) { setRenderingType(enabled ? RenderingType::SLICE : RenderingType::SIMPLE); }

void Scale9Sprite::setRenderingType(RenderingType type) {
    _renderingType = type;
    _dirty = true;
}

void Scale9Sprite::updateColor() {
    Sprite::updateColor();
    // The colour is copied into every vertex by rebuild(), so a new colour needs a new mesh.
    _dirty = true;
}

// Texture coordinates of a point of the picture, (px, py) from its top-left corner.
Tex2F Scale9Sprite::texCoordAt(float px, float py) const {
    if (!_texture || _texture->getPixelsWide() <= 0 || _texture->getPixelsHigh() <= 0) return {};
    const float w = static_cast<float>(_texture->getPixelsWide()), h = static_cast<float>(_texture->getPixelsHigh());
    // The picture's x runs down the texture and its y runs leftwards. For a 10 x 20 picture at (4,
    // 6), its top-left corner is texel position (24, 6) and its bottom-right corner (4, 16).
    if (_rectRotated)  // stored turned a quarter clockwise
        return {(_rect.origin.x + _rect.size.height - py) / w, (_rect.origin.y + px) / h};
    return {(_rect.origin.x + px) / w, (_rect.origin.y + py) / h};
}

void Scale9Sprite::rebuild() {
    _dirty = false;
    _verts.clear();
    _indices.clear();
    const float pw = _rect.size.width, ph = _rect.size.height;  // the picture in the texture
    const float W = _preferredSize.width, H = _preferredSize.height;
    const Color4B colour = _quad.bl.colors;
    // A flipped sprite: the same mesh mirrored within the preferred size.
    auto mirror = [&] {
        for (auto& v : _verts) {
            if (_flippedX) v.vertices.x = W - v.vertices.x;
            if (_flippedY) v.vertices.y = H - v.vertices.y;
        }
    };
    // (x, y) is measured up from the node's bottom-left corner, (px, py) down from the picture's
    // top-left corner.
    auto vertex = [&](float x, float y, float px, float py) {
        V3F_C4B_T2F v;
        v.vertices = Vec3(x, y, 0);
        v.colors = colour;
        v.texCoords = texCoordAt(px, py);
        _verts.push_back(v);
    };
    if (_renderingType == RenderingType::SIMPLE || pw <= 0 || ph <= 0) {
        vertex(0, 0, 0, ph);
        vertex(W, 0, pw, ph);
        vertex(0, H, 0, 0);
        vertex(W, H, pw, 0);
        for (unsigned short k : {2, 0, 3, 1, 3, 0}) _indices.push_back(k);
        mirror();
        return;
    }
    Rect ci = _capInsets;
    // The origin counts too: insets (10, 10, 0, 0) keep their cuts at 10 and have an empty centre.
    if (ci.size.width <= 0 && ci.size.height <= 0 && ci.origin.x == 0 && ci.origin.y == 0)
        ci = Rect(pw / 3, ph / 3, pw / 3, ph / 3);
    // Each extent is limited to what the one before it leaves, so the three parts are never
    // negative and add up to the picture. For a width of 30, a centre at 20 that is 15 wide
    // becomes left 20, centre 10, right 0.
    float left = std::clamp(ci.origin.x, 0.f, pw);
    float centreW = std::clamp(ci.size.width, 0.f, pw - left);
    float right = pw - left - centreW;
    float top = std::clamp(ci.origin.y, 0.f, ph);
    float centreH = std::clamp(ci.size.height, 0.f, ph - top);
    float bottom = ph - top - centreH;
    // Drawn widths of the caps; they shrink together when the size is smaller than both.
    float l = left, r = right, t = top, b = bottom;
    // Caps of 10 and 20 in a width of 15 are scaled by 0.5 to 5 and 10, leaving the middle column
    // no width. The second test prevents a division by zero when the width is negative.
    if (l + r > W && l + r > 0) {
        const float f = std::max(0.f, W) / (l + r);
        l *= f;
        r *= f;
    }
    if (t + b > H && t + b > 0) {
        const float f = std::max(0.f, H) / (t + b);
        t *= f;
        b *= f;
    }
    const float xs[4] = {0, l, std::max(l, W - r), std::max(l, W - r) + r};
    const float ys[4] = {0, b, std::max(b, H - t), std::max(b, H - t) + t};
    const float pxs[4] = {0, left, left + centreW, pw};
    // Runs from ph down to 0 because row 0 of the mesh is the bottom one, while picture rows count
    // from the top.
    const float pys[4] = {ph, ph - bottom, top, 0};  // picture rows from the top
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) vertex(xs[col], ys[row], pxs[col], pys[row]);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Vertices lie four to a row, so the cell above has indices 4 higher: the centre cell
            // uses 5, 6, 9 and 10. Nine cells give 54 indices, cells of no size included.
            const auto bl = static_cast<unsigned short>(row * 4 + col);
            const auto br = static_cast<unsigned short>(bl + 1);
            const auto tl = static_cast<unsigned short>(bl + 4);
            const auto tr = static_cast<unsigned short>(bl + 5);
            for (unsigned short k : {tl, bl, tr, br, tr, bl}) _indices.push_back(k);
        }
    }
    // Only positions move; texture coordinates stay with their vertices. Mirroring one axis
    // reverses the winding of the triangles.
    mirror();
}

// The reference shows the cached mesh, whose contents change with the next rebuild.
const std::vector<V3F_C4B_T2F>& Scale9Sprite::getSliceVertices() {
    if (_dirty) rebuild();
    return _verts;
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!_texture || !renderer) return;
    if (_dirty) rebuild();
    if (_verts.empty() || !renderer->checkVisibility(transform, _contentSize)) return;
    TrianglesCommand::Triangles tri;
    // These point into the sprite's own vectors; tri owns nothing.
    tri.verts = _verts.data();
    tri.vertCount = static_cast<int>(_verts.size());
    tri.indices = _indices.data();
    tri.indexCount = static_cast<int>(_indices.size());
    _trianglesCommand.init(_globalZOrder, _texture, getGLProgramState(), _blendFunc, tri, transform, flags);
    _trianglesCommand.setOwner(this);
    // The renderer queues a pointer to this member, so the sprite has to live until the queue has
    // been run or dropped.
    renderer->addCommand(&_trianglesCommand);
}

}  // namespace engine
