/*
 * Holds what is known about one atlas image: how it should be sampled, its size and the loaded
 * texture. EngineTextureLoader reads the filter and wrap settings, then stores the texture back
 * into the page, from where AtlasAttachmentLoader hands it to region attachments.
 */
#pragma once

#include <string>

namespace spine {

enum Format {
    Format_Alpha,
    Format_Intensity,
    Format_LuminanceAlpha,
    Format_RGB565,
    Format_RGBA4444,
    Format_RGB888,
    Format_RGBA8888,
};

enum TextureFilter {
    TextureFilter_Unknown,
    TextureFilter_Nearest,
    TextureFilter_Linear,
    TextureFilter_MipMap,
    TextureFilter_MipMapNearestNearest,
    TextureFilter_MipMapLinearNearest,
    TextureFilter_MipMapNearestLinear,
    TextureFilter_MipMapLinearLinear,
};

enum TextureWrap {
    TextureWrap_MirroredRepeat,
    TextureWrap_ClampToEdge,
    TextureWrap_Repeat,
};

// One texture page of an atlas.
class AtlasPage {
public:
    explicit AtlasPage(const std::string& inName) : name(inName) {}

    std::string name;
    std::string texturePath;
    // These initial values stay in force for any setting that is not assigned later.
    Format format = Format_RGBA8888;
    TextureFilter minFilter = TextureFilter_Nearest;
    TextureFilter magFilter = TextureFilter_Nearest;
    TextureWrap uWrap = TextureWrap_ClampToEdge;
    TextureWrap vWrap = TextureWrap_ClampToEdge;
    bool pma = false;
    // If either size is zero or less, EngineTextureLoader replaces both with the texture's pixel
    // size.
    int width = 0;
    int height = 0;

    void* getRendererObject() const { return _rendererObject; }
    void setRendererObject(void* object) { _rendererObject = object; }

private:
    // Untyped so that the page does not depend on a renderer. The page has no destructor that
    // releases it; that takes a TextureLoader's unload().
    void* _rendererObject = nullptr;
};

}  // namespace spine
