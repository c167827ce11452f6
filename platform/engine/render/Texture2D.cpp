/*
 * Holds texture state in ordinary memory. Both image overloads end in initWithData, which checks
 * sizes, copies the pixels and resets format and alpha flag; the image's own values are applied
 * after it.
 */
#include "engine/render/Texture2D.h"

#include <atomic>
#include <cstdio>

#include "engine/render/Image.h"

namespace engine {

namespace {
// Starts at 1 because OpenGL reserves name 0 for no texture; atomic so that textures made on
// several threads get different names.
std::atomic<GLuint> gNextName{1};

int bytesPerPixel(Texture2D::PixelFormat f) {
    switch (f) {
        case Texture2D::PixelFormat::BGRA8888:
        case Texture2D::PixelFormat::RGBA8888: return 4;
        case Texture2D::PixelFormat::RGB888: return 3;
        case Texture2D::PixelFormat::RGB565:
        case Texture2D::PixelFormat::AI88:
        case Texture2D::PixelFormat::RGBA4444:
        case Texture2D::PixelFormat::RGB5A1: return 2;
        case Texture2D::PixelFormat::A8:
        case Texture2D::PixelFormat::I8: return 1;
        // AUTO and NONE would end here, but initWithData replaces them with RGBA8888 first.
        default: return 0;
    }
}
}  // namespace

Texture2D::Texture2D() : _name(gNextName++) {}
Texture2D::~Texture2D() = default;

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, PixelFormat::RGBA8888); }

bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (!image || !image->getData() || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    if (format == PixelFormat::AUTO || format == PixelFormat::NONE) format = PixelFormat::RGBA8888;
    const int w = image->getWidth(), h = image->getHeight();
    // Decoded pixels are RGBA; other formats keep their name and size only.
    if (!initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, w, h, Size(float(w), float(h))))
        return false;
    // Must follow initWithData, which sets both fields itself. Only the reported format changes;
    // the stored pixels remain RGBA.
    _pixelFormat = format;
    _hasPremultipliedAlpha = image->hasPremultipliedAlpha();
    return true;
}

bool Texture2D::initWithData(const void* data, std::ptrdiff_t dataLen, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize) {
    // With this limit the largest RGBA8888 texture needs 16384 x 16384 x 4 = 1073741824 bytes,
    // which fits a signed 32-bit count.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > 16384 || pixelsHigh > 16384) return false;
    if (format == PixelFormat::AUTO || format == PixelFormat::NONE) format = PixelFormat::RGBA8888;
    const int bpp = bytesPerPixel(format);
    const std::ptrdiff_t need = static_cast<std::ptrdiff_t>(pixelsWide) * pixelsHigh * bpp;
    // Null data is allowed and means a blank texture. All checks come before the first change, so
    // a refused call leaves the old contents in place.
    if (data && dataLen < need) return false;
    _pixels.clear();
    if (format == PixelFormat::RGBA8888) {
        if (data) {
            const auto* p = static_cast<const unsigned char*>(data);
            // Copied, so the caller may free its buffer afterwards.
            _pixels.assign(p, p + need);
        } else {
            // Zero bytes are transparent black.
            _pixels.assign(static_cast<size_t>(need), 0);
        }
    }
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _contentSize = contentSize;
    _pixelFormat = format;
    _hasPremultipliedAlpha = false;
    return true;
}

void Texture2D::setTexParameters(const TexParams& params) { _texParams = params; }

void Texture2D::setAntiAliasTexParameters() {
    // The mipmap flag is read at the time of the call; a later generateMipmap does not change the
    // filter until this is called again.
    _texParams.minFilter = _hasMipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
    _texParams.magFilter = GL_LINEAR;
}

void Texture2D::setAliasTexParameters() {
    _texParams.minFilter = _hasMipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    // Magnification has no mipmap variants in OpenGL, so the flag matters only for minFilter.
    _texParams.magFilter = GL_NEAREST;
}

std::string Texture2D::getDescription() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "<Texture2D | Name = %u | Dimensions = %d x %d>", _name, _pixelsWide, _pixelsHigh);
    return buf;
}

}  // namespace engine
