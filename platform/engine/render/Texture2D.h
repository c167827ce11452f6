#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/GLConstants.h"

namespace engine {

class Image;

// A texture. Headless: no GPU object exists, but the pixels (RGBA), sizes, sampling parameters
// and border colour are kept and readable.
class Texture2D : public Ref {
public:
    enum class PixelFormat { AUTO, BGRA8888, RGBA8888, RGB888, RGB565, A8, I8, AI88, RGBA4444, RGB5A1, DEFAULT = RGBA8888, NONE = -1 };

    struct TexParams {
        GLuint minFilter = GL_LINEAR;
        GLuint magFilter = GL_LINEAR;
        GLuint wrapS = GL_CLAMP_TO_EDGE;
        GLuint wrapT = GL_CLAMP_TO_EDGE;
    };

    Texture2D();
    ~Texture2D() override;

    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);
    // Raw pixels in the given format (only RGBA8888 pixels are kept for reading; other formats
    // keep their size and format). dataLen must cover pixelsWide x pixelsHigh pixels.
    bool initWithData(const void* data, std::ptrdiff_t dataLen, PixelFormat format, int pixelsWide,
                      int pixelsHigh, const Size& contentSize);

    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // Size in points (pixels at a content scale factor of 1).
    Size getContentSize() const { return _contentSize; }
    const Size& getContentSizeInPixels() const { return _contentSize; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    bool hasPremultipliedAlpha() const { return _hasPremultipliedAlpha; }
    void setPremultipliedAlpha(bool on) { _hasPremultipliedAlpha = on; }
    GLuint getName() const { return _name; }
    float getMaxS() const { return 1.f; }
    float getMaxT() const { return 1.f; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return _texParams; }
    // Linear filtering on both, or nearest on both.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void setBorderColor(const Color4F& color) { _borderColor = color; }
    const Color4F& getBorderColor() const { return _borderColor; }
    void generateMipmap() { _hasMipmaps = true; }
    bool hasMipmaps() const { return _hasMipmaps; }

    // The RGBA8888 pixels, top row first (empty for other formats).
    const std::vector<unsigned char>& getPixels() const { return _pixels; }
    // For the engine's own drawing into the texture (render textures): the RGBA8888 pixels.
    std::vector<unsigned char>& getPixelsForWriting() { return _pixels; }
    // The path or key the texture was loaded under (set by the texture cache).
    const std::string& getPath() const { return _path; }
    void setPath(const std::string& path) { _path = path; }

    std::string getDescription() const;

private:
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    Size _contentSize;
    PixelFormat _pixelFormat = PixelFormat::RGBA8888;
    bool _hasPremultipliedAlpha = false;
    bool _hasMipmaps = false;
    GLuint _name = 0;
    TexParams _texParams;
    Color4F _borderColor{0.f, 0.f, 0.f, 0.f};
    std::vector<unsigned char> _pixels;
    std::string _path;
};

}  // namespace engine
