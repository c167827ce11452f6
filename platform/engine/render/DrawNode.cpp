/*
 * Records lines and triangles and turns them into one triangles command per draw. Outline calls
 * end in drawLine and filled ones in drawTriangle, which append to _lines and _triangles; draw
 * then has rebuild turn both lists into vertices and 16-bit indices and passes these buffers on.
 * Triangles are emitted before lines, so outlines come after fills whatever the order of the
 * calls.
 */
#include "engine/render/DrawNode.h"

#include <cmath>

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
constexpr unsigned kMaxPoints = 1u << 16;
// A multiple of both 3 and 4; the highest index is then 65531, which fits an unsigned short.
constexpr size_t kMaxVertices = 65532;  // 16-bit indices

// Clamps alpha and channels to 0..1, then scales both by the opacity. Red 1 with alpha 0.5 and
// opacity 128 gives a = 0.251, so red and alpha both become 64. A NaN ends up as 0, because fmax
// returns its other argument.
Color4B premultiplied(const Color4F& c, uint8_t opacity) {
    const float a = std::fmin(1.f, std::fmax(0.f, c.a)) * static_cast<float>(opacity) / 255.f;
    auto ch = [&](float v) { return static_cast<uint8_t>(std::lround(std::fmin(1.f, std::fmax(0.f, v)) * a * 255.f)); };
    return Color4B(ch(c.r), ch(c.g), ch(c.b), static_cast<uint8_t>(std::lround(a * 255.f)));
}
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* n = new DrawNode();
    if (n->initWithLineWidth(defaultLineWidth)) {
        n->autorelease();
        return n;
    }
    n->release();
    return nullptr;
}

DrawNode::DrawNode() = default;
DrawNode::~DrawNode() = default;

bool DrawNode::initWithLineWidth(float lineWidth) {
    if (!Node::init()) return false;
    // A width of zero or below, or NaN, becomes 1 here, whereas setLineWidth keeps the old width
    // and also turns down infinity.
    _lineWidth = lineWidth > 0 ? lineWidth : 1.f;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR));
    return true;
}

void DrawNode::setLineWidth(float lineWidth) {
    if (lineWidth > 0 && std::isfinite(lineWidth)) _lineWidth = lineWidth;
}

void DrawNode::drawLine(const Vec2& a, const Vec2& b, const Color4F& color) {
    // The current width is stored with the line, so a later setLineWidth does not change it.
    // drawSegment and drawPolygon rely on this when they swap _lineWidth for a moment.
    _lines.push_back({a, b, color, _lineWidth});
    _dirty = true;
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    drawRect(origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y), color);
}

void DrawNode::drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color) {
    drawLine(p1, p2, color);
    drawLine(p2, p3, color);
    drawLine(p3, p4, color);
    drawLine(p4, p1, color);
}

void DrawNode::drawPoly(const Vec2* p, unsigned int n, bool close, const Color4F& color) {
    if (!p || n < 2 || n > kMaxPoints) return;
    for (unsigned i = 0; i + 1 < n; ++i) drawLine(p[i], p[i + 1], color);
    // Two points are not closed, as that would draw the same line twice. Four points give three
    // lines open and four closed.
    if (close && n > 2) drawLine(p[n - 1], p[0], color);
}

void DrawNode::drawCircle(const Vec2& c, float r, float angle, unsigned int segments, bool toCenter, const Color4F& color) {
    if (segments < 3 || segments > kMaxPoints) return;
    std::vector<Vec2> pts;
    for (unsigned i = 0; i < segments; ++i) {
        // The first point is not repeated at the end, since drawPoly closes the ring. Four
        // segments with angle 0 give points at 0, 90, 180 and 270 degrees.
        const float t = angle + 2.f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        pts.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
    }
    drawPoly(pts.data(), segments, true, color);
    if (toCenter) drawLine(c, pts[0], color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const float saved = _lineWidth;
    _lineWidth = radius * 2 > 0 ? radius * 2 : saved;
    drawLine(from, to, color);
    _lineWidth = saved;
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    _triangles.push_back({a, b, c, color});
    _dirty = true;
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    const Vec2 v[4] = {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)};
    drawSolidPoly(v, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* p, unsigned int n, const Color4F& color) {
    if (!p || n < 3 || n > kMaxPoints) return;
    // A fan around p[0]: five points give the triangles 0-1-2, 0-2-3 and 0-3-4. It matches the
    // outline when that is convex.
    for (unsigned i = 1; i + 1 < n; ++i) drawTriangle(p[0], p[i], p[i + 1], color);
}

void DrawNode::drawSolidCircle(const Vec2& c, float r, float angle, unsigned int segments, const Color4F& color) {
    if (segments < 3 || segments > kMaxPoints) return;
    std::vector<Vec2> pts;
    for (unsigned i = 0; i < segments; ++i) {
        const float t = angle + 2.f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
        pts.emplace_back(c.x + r * std::cos(t), c.y + r * std::sin(t));
    }
    drawSolidPoly(pts.data(), segments, color);
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth, const Color4F& border) {
    if (!verts || count < 3 || static_cast<unsigned>(count) > kMaxPoints) return;
    if (fill.a > 0) drawSolidPoly(verts, static_cast<unsigned>(count), fill);
    if (borderWidth > 0 && border.a > 0) {
        const float saved = _lineWidth;
        _lineWidth = borderWidth * 2;
        drawPoly(verts, static_cast<unsigned>(count), true, border);
        _lineWidth = saved;
    }
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    drawSolidRect(Vec2(pos.x - radius, pos.y - radius), Vec2(pos.x + radius, pos.y + radius), color);
}

void DrawNode::clear() {
    _lines.clear();
    _triangles.clear();
    _dirty = true;
}

void DrawNode::rebuild() {
    _verts.clear();
    _indices.clear();
    auto add = [&](const Vec2& p, const Color4B& c) {
        V3F_C4B_T2F v;
        v.vertices = Vec3(p.x, p.y, 0);
        v.colors = c;
        _verts.push_back(v);
    };
    for (const Triangle& t : _triangles) {
        // The first shape that would pass the limit ends its loop, so later ones are left out of
        // the buffers but stay recorded. Lines get only the room the triangles leave.
        if (_verts.size() + 3 > kMaxVertices) break;
        const Color4B c = premultiplied(t.color, _displayedOpacity);
        const auto base = static_cast<unsigned short>(_verts.size());
        add(t.a, c);
        add(t.b, c);
        add(t.c, c);
        for (unsigned short k = 0; k < 3; ++k) _indices.push_back(static_cast<unsigned short>(base + k));
    }
    for (const Line& l : _lines) {
        if (_verts.size() + 4 > kMaxVertices) break;
        Vec2 d = l.to - l.from;
        const float len = d.length();
        // n is the unit normal times half the width: a line from (0,0) to (10,0) of width 2 has n
        // = (0,1) and corners (0,1), (0,-1), (10,1) and (10,-1). A line of zero length has no
        // direction, so a fixed sideways offset avoids dividing by zero.
        Vec2 n = len > 0 ? Vec2(-d.y / len, d.x / len) * (l.width / 2) : Vec2(l.width / 2, 0);
        const Color4B c = premultiplied(l.color, _displayedOpacity);
        const auto base = static_cast<unsigned short>(_verts.size());
        add(l.from + n, c);
        add(l.from - n, c);
        add(l.to + n, c);
        add(l.to - n, c);
        // Corners 0-1-2 and 3-2-1 are the two halves of the strip, sharing the edge 1-2.
        for (unsigned short k : {0, 1, 2, 3, 2, 1}) _indices.push_back(static_cast<unsigned short>(base + k));
    }
    _dirty = false;
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || (_lines.empty() && _triangles.empty())) return;
    rebuild();  // colours follow the displayed opacity
    if (_verts.empty()) return;
    TrianglesCommand::Triangles tri;
    // These point into the member vectors, which the next rebuild overwrites.
    tri.verts = _verts.data();
    tri.vertCount = static_cast<int>(_verts.size());
    tri.indices = _indices.data();
    tri.indexCount = static_cast<int>(_indices.size());
    _command.init(_globalZOrder, nullptr, getGLProgramState(), _blendFunc, tri, transform, flags);
    _command.setOwner(this);
    renderer->addCommand(&_command);
}

}  // namespace engine
