/*
 * Declares a node that collects shapes through its draw calls and keeps them only as plain lines
 * and triangles. Vertices are made from these at each draw, so a change of opacity needs no shape
 * to be added again.
 */
#pragma once
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"

namespace engine {

// Lines and filled shapes in the node's space. Shapes are kept until clear(); outlines are
// drawn as strips of the line width, fills as triangles (fans for polygons).
class DrawNode : public Node {
public:
    struct Line {
        Vec2 from, to;
        Color4F color;
        // Full width in the node's units, fixed when the line is recorded.
        float width;
    };
    struct Triangle {
        Vec2 a, b, c;
        Color4F color;
    };

    static DrawNode* create(float defaultLineWidth = 1.f);
    ~DrawNode() override;

    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color);
    // Null points, fewer than 2 or more than 65536 draw nothing.
    void drawPoly(const Vec2* poli, unsigned int numberOfPoints, bool closePolygon, const Color4F& color);
    // The angle is in radians and places the first point, which is also where the line from the
    // centre goes. Fewer than 3 segments draw nothing.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                    const Color4F& color);
    // The ends are cut square at both points, not rounded.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidPoly(const Vec2* poli, unsigned int numberOfPoints, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments, const Color4F& color);
    // A fill or border with zero alpha is skipped, and so is a border whose width is not positive.
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth, const Color4F& borderColor);
    // Draws a filled square with sides of twice the radius.
    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void clear();

    void setLineWidth(float lineWidth);
    float getLineWidth() const { return _lineWidth; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // Applies to the whole node, including shapes recorded before; vertex colours are
    // premultiplied whichever function is set.
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }

    const std::vector<Line>& getLines() const { return _lines; }
    const std::vector<Triangle>& getTriangles() const { return _triangles; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    DrawNode();
    bool initWithLineWidth(float lineWidth);

private:
    void rebuild();

    float _lineWidth = 1.f;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Line> _lines;
    std::vector<Triangle> _triangles;
    bool _dirty = true;
    // Refilled at each draw; as members they outlive the call that puts pointers to them into
    // _command.
    std::vector<V3F_C4B_T2F> _verts;
    std::vector<unsigned short> _indices;
    TrianglesCommand _command;
};

}  // namespace engine
