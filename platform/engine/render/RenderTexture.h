#pragma once
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GroupCommand.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// A texture that nodes are drawn into. Between begin() and end() the visited nodes' commands
// go to the texture; when the renderer runs them (at the frame's render), their triangles are
// painted into its pixels: world point (x, y) is pixel (x, y) counted from the bottom-left
// corner, painted by the software rasteriser (textures sampled at their filters and wrap modes,
// vertex colours, blend functions, the stencil clipping of clipping nodes). As on a GPU, the texture's rows are kept
// bottom row first, so its sprite is flipped vertically; newImage() and saveToFile() give the
// picture the right way up.
class RenderTexture : public Node, public RenderTarget {
public:
    static constexpr int kMaxSide = 4096;

    // Null for a size of 0 or above kMaxSide.
    static RenderTexture* create(int w, int h, Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
                                 unsigned depthStencilFormat = 0);
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, unsigned depthStencilFormat = 0);

    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue);
    virtual void end();
    // Clears the pixels at the next render.
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);
    Texture2D* getTexture() const { return _texture; }

    // A new image (the caller releases it) of the pixels as they are now, top row first when
    // flipped (the default).
    Image* newImage(bool flipImage = true) const;
    // Saves under the writable folder after the next render (PNG or JPEG by the extension), then
    // calls back with the full path (empty when writing failed). False for an unknown extension.
    bool saveToFile(const std::string& filename, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);
    // The same with the format given (PNG or JPG); the file name is used as it is.
    bool saveToFile(const std::string& filename, Image::Format format, bool isRGBA = true,
                    std::function<void(RenderTexture*, const std::string&)> callback = nullptr);
    // The pixel at (x, y) from the bottom-left corner (transparent black outside).
    Color4B getPixel(int x, int y) const;

    void setAutoDraw(bool autoDraw) { _autoDraw = autoDraw; }
    bool isAutoDraw() const { return _autoDraw; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setClearColor(const Color4F& color) { _clearColor = color; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // RenderTarget
    void drawTriangles(const V3F_C4B_T2F* verts, int vertCount, const unsigned short* indices, int indexCount,
                       const Mat4& modelView, Texture2D* texture, const BlendFunc& blend) override;
    int getTargetNumber() const override { return _number; }
    void beginStencil(bool inverted, float alphaThreshold) override;
    void beginClippedContent() override;
    void endStencil() override;

protected:
    RenderTexture();

private:
    void fill(const Color4F& color);
    bool queueSave(const std::string& filename, bool png, bool isRGBA,
                   std::function<void(RenderTexture*, const std::string&)> callback);
    Renderer* renderer() const;
    SoftwareRasterizer& raster();

    Texture2D* _texture = nullptr;
    Sprite* _sprite = nullptr;
    int _width = 0;
    int _height = 0;
    int _number = 0;
    bool _autoDraw = false;
    Color4F _clearColor{0, 0, 0, 0};
    Color4F _pendingClear{0, 0, 0, 0};
    GroupCommand _groupCommand;
    CustomCommand _beginCommand;
    CustomCommand _clearCommand;
    CustomCommand _endCommand;
    CustomCommand _saveCommand;
    SoftwareRasterizer _raster;
    const unsigned char* _rasterPixels = nullptr;
    std::string _saveFile;
    bool _saveRGBA = true;
    std::function<void(RenderTexture*, const std::string&)> _saveCallback;
};

}  // namespace engine
