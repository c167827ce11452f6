#pragma once
#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class Texture2D;

// Something that receives the triangles drawn while it is the renderer's current target (a
// render texture paints them into its pixels, a frame canvas into a picture of the screen).
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    // Called once per triangle list; indices are checked against vertCount by the renderer.
    virtual void drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                               const Mat4& modelView, Texture2D* texture, const BlendFunc& blend) = 0;
    virtual int getTargetNumber() const = 0;

    // Stencil clipping of a clipping node drawn into the target: the triangles between
    // beginStencil() and beginClippedContent() are its stencil, those after it are clipped to it
    // until endStencil(). Targets that do not clip ignore these.
    virtual void beginStencil(bool inverted, float alphaThreshold) {}
    virtual void beginClippedContent() {}
    virtual void endStencil() {}
};

}  // namespace engine
