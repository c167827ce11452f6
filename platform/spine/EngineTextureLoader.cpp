/*
 * Connects atlas pages to engine textures. Loading fetches the image through the texture cache,
 * takes a reference, applies the page's sampling settings and stores the texture in the page;
 * unloading gives that reference back.
 */
#include "spine/EngineTextureLoader.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "spine/AtlasPage.h"

namespace spine {

namespace {

GLuint filterFor(TextureFilter f) {
    switch (f) {
        case TextureFilter_Nearest:
        case TextureFilter_MipMapNearestNearest:
        case TextureFilter_MipMapNearestLinear:
            return GL_NEAREST;
        // Unknown and the remaining mipmap filters become plain linear. No mipmap filter is ever
        // passed to GL, so textures need no mip levels.
        default:
            return GL_LINEAR;
    }
}

GLuint wrapFor(TextureWrap w) {
    switch (w) {
        case TextureWrap_Repeat:
            return GL_REPEAT;
        case TextureWrap_MirroredRepeat:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_CLAMP_TO_EDGE;
    }
}

}  // namespace

void EngineTextureLoader::load(AtlasPage& page, const std::string& path) {
    engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(path);
    if (!texture) return;  // the page draws nothing
    // Balanced by the release() in unload(), so each successful load needs one unload.
    texture->retain();
    engine::Texture2D::TexParams params;
    params.minFilter = filterFor(page.minFilter);
    params.magFilter = filterFor(page.magFilter);
    params.wrapS = wrapFor(page.uWrap);
    params.wrapT = wrapFor(page.vWrap);
    // The settings belong to the texture, so pages sharing one texture would share the last
    // settings applied.
    texture->setTexParameters(params);
    page.setRendererObject(texture);
    if (page.width <= 0 || page.height <= 0) {
        page.width = texture->getPixelsWide();
        page.height = texture->getPixelsHigh();
    }
}

// The pointer must be one that load() stored, as the cast is unchecked. Null is accepted for pages
// whose image failed to load.
void EngineTextureLoader::unload(void* texture) {
    if (texture) static_cast<engine::Texture2D*>(texture)->release();
}

}  // namespace spine
