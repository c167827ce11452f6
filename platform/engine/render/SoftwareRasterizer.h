#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"

namespace engine {

class Texture2D;

// Paints triangles into an RGBA8888 pixel buffer the way the GPU would: rows are kept bottom row
// first (as a framebuffer), a pixel is covered when its centre is inside the triangle, vertex
// colours are interpolated, textures are sampled at their filter (nearest, or bilinear for
// GL_LINEAR) with their wrap modes, and the blend function combines the result with what is
// there. World point (x, y) (after the model-view transform) lands on pixel
// (x * scaleX + offsetX, y * scaleY + offsetY).
//
// Stencil clipping: between beginStencil() and beginClippedContent() triangles paint nothing but
// mark the stencil's shape (pixels whose alpha passes the threshold, when the threshold is below
// 1); after it, triangles are painted only inside the shape (outside it when inverted) and inside
// every enclosing clip; endStencil() closes the clip. Unbalanced calls are ignored.
class SoftwareRasterizer {
public:
    SoftwareRasterizer() = default;
    // The buffer is not owned: it must hold width x height x 4 bytes while it is the target.
    SoftwareRasterizer(unsigned char* pixels, int width, int height) { setTarget(pixels, width, height); }

    void setTarget(unsigned char* pixels, int width, int height);
    void setViewTransform(float scaleX, float scaleY, float offsetX, float offsetY);
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }

    // Fills every pixel (clipping does not apply).
    void clear(const Color4F& color);

    // Indices past vertCount are skipped with their triangle. A null texture (or one without
    // readable pixels) draws the vertex colours alone. `texture` equal to `self` is not sampled
    // (a target cannot read itself while it is drawn into).
    void drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                       const Mat4& modelView, Texture2D* texture, const BlendFunc& blend,
                       const Texture2D* self = nullptr);

    void beginStencil(bool inverted, float alphaThreshold);
    void beginClippedContent();
    void endStencil();
    // Drops every open clip (at the start of a frame).
    void resetClipping();
    int getClipDepth() const { return static_cast<int>(_clips.size()); }

private:
    struct Clip {
        std::vector<uint8_t> shape;  // 1 where the stencil drew
        std::vector<uint8_t> mask;   // 1 where the content may draw (set by beginClippedContent)
        bool inverted = false;
        float alphaThreshold = 1.f;
        bool drawingShape = true;
    };

    unsigned char* _pixels = nullptr;
    int _width = 0;
    int _height = 0;
    float _scaleX = 1.f, _scaleY = 1.f, _offsetX = 0.f, _offsetY = 0.f;
    std::vector<Clip> _clips;
};

}  // namespace engine
