/*
 * Keeps a picture in an RGBA byte buffer and passes clearing, triangles and clipping to a software
 * rasterizer that writes into that buffer. Rows are stored bottom first, in line with a pixel y
 * that counts upward, so the read methods flip them for callers who count from the top.
 */
#include "engine/render/FrameCanvas.h"

#include <algorithm>

#include "engine/render/Image.h"

namespace engine {

FrameCanvas::FrameCanvas(int width, int height)
    : _width(std::clamp(width, 1, kMaxSide)), _height(std::clamp(height, 1, kMaxSide)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0) {
    // The rasterizer keeps drawing through this raw pointer, so _pixels must not be resized or
    // reallocated after construction.
    _raster.setTarget(_pixels.data(), _width, _height);
}

void FrameCanvas::setViewTransform(float scaleX, float scaleY, float offsetX, float offsetY) {
    _raster.setViewTransform(scaleX, scaleY, offsetX, offsetY);
}

void FrameCanvas::beginFrame(const Color4F& clearColor) {
    _raster.resetClipping();
    _raster.clear(clearColor);
}

Color4B FrameCanvas::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color4B(0, 0, 0, 0);
    // On a 4 by 3 canvas, (1, 0) is stored in row 2: (2 * 4 + 1) * 4 gives byte 36.
    const size_t i = (static_cast<size_t>(_height - 1 - y) * static_cast<size_t>(_width) + static_cast<size_t>(x)) * 4;
    return Color4B(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]);
}

std::vector<unsigned char> FrameCanvas::getRowsTopFirst() const {
    std::vector<unsigned char> rows(_pixels.size());
    const size_t stride = static_cast<size_t>(_width) * 4;
    for (int y = 0; y < _height; ++y)
        std::copy_n(_pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(_height - 1 - y) * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * stride));
    return rows;
}

Image* FrameCanvas::newImage() const {
    std::vector<unsigned char> rows = getRowsTopFirst();
    auto* img = new Image();
    if (!img->initWithRawData(rows.data(), static_cast<std::ptrdiff_t>(rows.size()), _width, _height, 8, true)) {
        // Drops the reference from new, so a failed image does not leak.
        img->release();
        return nullptr;
    }
    return img;
}

void FrameCanvas::drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                                const Mat4& modelView, Texture2D* texture, const BlendFunc& blend) {
    _raster.drawTriangles(verts, vertCount, indices, indexCount, modelView, texture, blend);
}

}  // namespace engine
