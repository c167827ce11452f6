/*
 * Shows part of a sprite's picture, as a bar or as a pie slice, by building triangles over the
 * sprite's quad. The setters store a value and mark the geometry dirty. rebuild() works out the
 * visible shape in fractions of the quad, from 0 to 1 on both axes, and vertexAt() turns each
 * point into a position, texture coordinates and a colour. getVertexData() rebuilds only when
 * dirty, whereas draw() does so on every call, because the sprite can change without telling the
 * timer.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    if (p->initWithSprite(sprite)) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() { safeRelease(_sprite); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    // A timer cannot start without a sprite, although setSprite() accepts null later and rebuild()
    // then yields no geometry.
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _percentage = 0;
    _type = Type::RADIAL;
    _reverseDirection = false;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1, 1);
    setSprite(sprite);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == _sprite) return;
    safeAssign(_sprite, sprite);
    // The size is taken once, at assignment. With a null sprite the previous size remains.
    if (_sprite) setContentSize(_sprite->getContentSize());
    _dirty = true;
}

void ProgressTimer::setType(Type type) {
    if (type == _type) return;
    _type = type;
    _dirty = true;
}

void ProgressTimer::setPercentage(float percentage) {
    // NaN has to be caught here because it would pass through the clamp unchanged. Infinities are
    // ignored too and do not become 0 or 100.
    if (!std::isfinite(percentage)) return;
    percentage = std::clamp(percentage, 0.f, 100.f);
    if (percentage == _percentage) return;
    _percentage = percentage;
    _dirty = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverse == _reverseDirection) return;
    _reverseDirection = reverse;
    _dirty = true;
}

void ProgressTimer::setMidpoint(const Vec2& p) {
    // The radial code measures distances from the midpoint to the box's edges, which only works if
    // the point lies in the box.
    _midpoint = Vec2(std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f));
    _dirty = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
    _barChangeRate = Vec2(std::clamp(r.x, 0.f, 1.f), std::clamp(r.y, 0.f, 1.f));
    _dirty = true;
}

void ProgressTimer::setColor(const Color3B& color) {
    // The colour is kept on the sprite and not on the node. vertexAt() multiplies it by the node's
    // displayed colour, so storing it in both places would apply it twice.
    if (_sprite) _sprite->setColor(color);
    _dirty = true;
}

const Color3B& ProgressTimer::getColor() const { return _sprite ? _sprite->getColor() : Node::getColor(); }

void ProgressTimer::setOpacity(uint8_t opacity) {
    // The sprite carries the timer's own opacity; the node's displayed opacity brings the
    // parents' (when they cascade).
    if (_sprite)
        _sprite->setOpacity(opacity);
    else
        Node::setOpacity(opacity);
    _dirty = true;
}

uint8_t ProgressTimer::getOpacity() const { return _sprite ? _sprite->getOpacity() : Node::getOpacity(); }

// Colours are part of the vertices, so a colour change coming from a parent also calls for a
// rebuild.
void ProgressTimer::updateColor() { _dirty = true; }

// The sprite's vertex at a point given in fractions of its quad (0..1 on both axes).
V3F_C4B_T2F ProgressTimer::vertexAt(const Vec2& a) const {
    V3F_C4B_T2F v;
    const V3F_C4B_T2F_Quad& q = _sprite->getQuad();
    auto lerp = [](float x, float y, float t) { return x + (y - x) * t; };
    // Interpolates along the bottom and top edges by a.x, then between the two results by a.y.
    // Point (0.5, 1) is the middle of the top edge. Texture coordinates go the same way, so a
    // flipped or rotated picture needs no special case.
    const float bx = lerp(q.bl.vertices.x, q.br.vertices.x, a.x), tx = lerp(q.tl.vertices.x, q.tr.vertices.x, a.x);
    const float by = lerp(q.bl.vertices.y, q.br.vertices.y, a.x), ty = lerp(q.tl.vertices.y, q.tr.vertices.y, a.x);
    v.vertices = Vec3(lerp(bx, tx, a.y), lerp(by, ty, a.y), 0);
    const float bu = lerp(q.bl.texCoords.u, q.br.texCoords.u, a.x), tu = lerp(q.tl.texCoords.u, q.tr.texCoords.u, a.x);
    const float bv = lerp(q.bl.texCoords.v, q.br.texCoords.v, a.x), tv = lerp(q.tl.texCoords.v, q.tr.texCoords.v, a.x);
    v.texCoords = {lerp(bu, tu, a.y), lerp(bv, tv, a.y)};
    // The sprite carries the timer's own colour; a parent that cascades its colour tints it.
    const Color3B own = _sprite->getColor();
    // Integer arithmetic that rounds down: 200 under a parent value of 128 gives 100, and under
    // 255 it stays 200.
    const Color3B c(static_cast<uint8_t>(own.r * _displayedColor.r / 255), static_cast<uint8_t>(own.g * _displayedColor.g / 255),
                    static_cast<uint8_t>(own.b * _displayedColor.b / 255));
    const uint8_t o = static_cast<uint8_t>(_sprite->getOpacity() * _displayedOpacity / 255);
    // The multiplication uses the combined opacity o, so a parent's fading darkens premultiplied
    // colours as well.
    if (_sprite->isOpacityModifyRGB())
        v.colors = Color4B(static_cast<uint8_t>(c.r * o / 255), static_cast<uint8_t>(c.g * o / 255), static_cast<uint8_t>(c.b * o / 255), o);
    else
        v.colors = Color4B(c.r, c.g, c.b, o);
    return v;
}

void ProgressTimer::rebuild() {
    // Cleared before the early returns, so an empty result counts as up to date.
    _dirty = false;
    _verts.clear();
    _indices.clear();
    if (!_sprite) return;
    const float alpha = _percentage / 100.f;
    if (_type == Type::BAR) {
        // Half the bar's extent on each axis. A rate of 1 follows the percentage, so 25% gives
        // 0.125 each side. A rate of 0 gives 0.5, the full extent at any percentage.
        const Vec2 offset(((1.f - _barChangeRate.x) + alpha * _barChangeRate.x) / 2,
                          ((1.f - _barChangeRate.y) + alpha * _barChangeRate.y) / 2);
        Vec2 lo = _midpoint - offset, hi = _midpoint + offset;
        // A bar that sticks out is shifted back inside at full length. With the midpoint at x = 0
        // and 50%, -0.25..0.25 becomes 0..0.5, so the bar grows from the left. The extent is at
        // most 1, so the shift cannot push it out on the other side.
        if (lo.x < 0) {
            hi.x -= lo.x;
            lo.x = 0;
        }
        if (hi.x > 1) {
            lo.x -= hi.x - 1;
            hi.x = 1;
        }
        if (lo.y < 0) {
            hi.y -= lo.y;
            lo.y = 0;
        }
        if (hi.y > 1) {
            lo.y -= hi.y - 1;
            hi.y = 1;
        }
        auto quad = [&](Vec2 a, Vec2 b) {
            // Indices are relative to the vertices already present, so a second quad starts at 4.
            // The two triangles share the diagonal between vertices 1 and 2.
            const auto base = static_cast<unsigned short>(_verts.size());
            _verts.push_back(vertexAt(Vec2(a.x, a.y)));
            _verts.push_back(vertexAt(Vec2(a.x, b.y)));
            _verts.push_back(vertexAt(Vec2(b.x, a.y)));
            _verts.push_back(vertexAt(Vec2(b.x, b.y)));
            for (unsigned short k : {0, 1, 2, 3, 2, 1}) _indices.push_back(static_cast<unsigned short>(base + k));
        };
        // An axis with a rate below 1 still has some extent at 0%, so the empty bar is handled
        // separately.
        if (alpha <= 0 && !_reverseDirection) return;
        if (!_reverseDirection) {
            quad(lo, hi);
        } else {
            // The parts outside the grown bar.
            if (lo.x > 0 || lo.y > 0) quad(Vec2(0, 0), Vec2(lo.x > 0 ? lo.x : 1, lo.y > 0 ? lo.y : 1));
            // For a horizontal bar at 50% around the centre, the first quad covers x 0 to 0.25 and
            // this one 0.75 to 1, both at full height.
            if (hi.x < 1 || hi.y < 1) quad(Vec2(hi.x < 1 ? hi.x : 0, hi.y < 1 ? hi.y : 0), Vec2(1, 1));
        }
        return;
    }
    // Radial: from the midpoint, the sweep starts at (mid.x, 1) and turns clockwise.
    if (alpha <= 0) return;
    const float sweep = (_reverseDirection ? -1.f : 1.f) * alpha * 2.f * 3.14159265358979f;
    const Vec2 m = _midpoint;
    // Points on the unit box's border: walk its corners in sweep order from the top middle.
    std::vector<Vec2> pts{m, Vec2(m.x, 1)};
    // The order matters: the points are joined in the order they are added, so corners out of
    // sequence would make the slice fold over itself.
    const Vec2 cornersCw[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    const Vec2 cornersCcw[4] = {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)};
    const Vec2* corners = _reverseDirection ? cornersCcw : cornersCw;
    // Clockwise angle of a point around the midpoint, from straight up, in [0, 2pi).
    auto angleOf = [&](const Vec2& p) {
        // With x as the first argument, atan2 measures from straight up and clockwise. From the
        // centre, corner (1, 1) gives 45 degrees and (0, 1) gives -45, which becomes 315.
        float a = std::atan2(p.x - m.x, p.y - m.y);
        if (!_reverseDirection && a < 0) a += 2.f * 3.14159265358979f;
        if (_reverseDirection) {
            a = -a;
            if (a < 0) a += 2.f * 3.14159265358979f;
        }
        return a;
    };
    const float target = std::fabs(sweep);
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = corners[i];
        const float a = angleOf(c);
        // Both comparisons are strict. A corner at angle 0 lies on the starting ray, and one
        // exactly at the target is added as the end point.
        if (a > 0 && a < target) pts.push_back(c);
    }
    if (alpha >= 1.f) {
        // A full turn closes on the starting point itself, which avoids rounding in the sine and
        // cosine of a whole circle.
        pts.push_back(Vec2(m.x, 1));
    } else {
        // End point: the ray at the sweep angle meets the box border.
        const float dx = std::sin(sweep), dy = std::cos(sweep);
        // The smallest t is the first edge the ray meets. At 25% from the centre the ray points
        // right, t is 0.5 and the end point is (1, 0.5). Directions close to zero are skipped so
        // that they are not divided by.
        float t = 1e30f;
        if (dx > 1e-6f) t = std::min(t, (1 - m.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (0 - m.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (1 - m.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (0 - m.y) / dy);
        if (t > 1e29f) t = 0;
        pts.push_back(Vec2(std::clamp(m.x + dx * t, 0.f, 1.f), std::clamp(m.y + dy * t, 0.f, 1.f)));
    }
    for (const Vec2& p : pts) _verts.push_back(vertexAt(p));
    // A fan around vertex 0: four points give two triangles. Writing i + 1 < size avoids
    // subtracting from an unsigned size, which would wrap around for an empty list.
    for (size_t i = 1; i + 1 < _verts.size(); ++i) {
        _indices.push_back(0);
        _indices.push_back(static_cast<unsigned short>(i));
        _indices.push_back(static_cast<unsigned short>(i + 1));
    }
}

const std::vector<V3F_C4B_T2F>& ProgressTimer::getVertexData() {
    // The returned reference is to the member vector, so its contents change with the next
    // rebuild.
    if (_dirty) rebuild();
    return _verts;
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    rebuild();  // colours and geometry follow the sprite
    if (!renderer || _verts.empty() || _indices.empty() || !_sprite) return;
    // Holds bare pointers into _verts and _indices, so those vectors must not be refilled while
    // the pointers are in use.
    TrianglesCommand::Triangles tri;
    tri.verts = _verts.data();
    tri.vertCount = static_cast<int>(_verts.size());
    tri.indices = _indices.data();
    tri.indexCount = static_cast<int>(_indices.size());
    // Texture and blend function come from the sprite, while the program state is the timer's own.
    _command.init(_globalZOrder, _sprite->getTexture(), getGLProgramState(), _sprite->getBlendFunc(), tri, transform, flags);
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

}  // namespace engine
