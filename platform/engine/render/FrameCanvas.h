#pragma once
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

class Image;

// A picture of the screen. While it is the renderer's screen target (Renderer::setScreenTarget)
// every frame rendered paints into it what it draws to the screen: it is cleared to the
// renderer's clear colour when the frame's render starts, then the frame's triangles are
// rasterised in drawing order (render textures keep painting their own pixels; their sprites
// are sampled from them), with the stencil clipping of clipping nodes.
class FrameCanvas : public RenderTarget {
public:
    // Sides are clamped to 1 .. kMaxSide.
    static constexpr int kMaxSide = 16384;
    FrameCanvas(int width, int height);

    // Design units to pixels, as the view maps them: pixel x = x * scaleX + offsetX, pixel y
    // (from the bottom) = y * scaleY + offsetY.
    void setViewTransform(float scaleX, float scaleY, float offsetX, float offsetY);

    // Called by the renderer when a frame's render starts.
    void beginFrame(const Color4F& clearColor);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // The pixel at (x, y) counted from the top-left corner (transparent black outside).
    Color4B getPixel(int x, int y) const;
    // The pixels as RGBA rows, top row first.
    std::vector<unsigned char> getRowsTopFirst() const;
    // A new image of the picture (the caller releases it).
    Image* newImage() const;

    // RenderTarget
    void drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                       const Mat4& modelView, Texture2D* texture, const BlendFunc& blend) override;
    int getTargetNumber() const override { return 0; }
    void beginStencil(bool inverted, float alphaThreshold) override { _raster.beginStencil(inverted, alphaThreshold); }
    void beginClippedContent() override { _raster.beginClippedContent(); }
    void endStencil() override { _raster.endStencil(); }

private:
    int _width;
    int _height;
    std::vector<unsigned char> _pixels;  // bottom row first
    SoftwareRasterizer _raster;
};

}  // namespace engine
