#pragma once
#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class Texture2D;

// Something that receives the triangles drawn while it is the renderer's current target (a
// render texture paints them into its pixels).
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // Called once per triangle list; indices are checked against vertCount by the renderer.
    virtual void drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                               const Mat4& modelView, Texture2D* texture, const BlendFunc& blend) = 0;
    virtual int getTargetNumber() const = 0;
};

}  // namespace engine
