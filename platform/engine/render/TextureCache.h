#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

// Textures by key: the resolved path of the image file, or a key given with the image. The cache
// holds one reference to each texture it keeps.
class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;

    // Loads (once) and returns the texture of an image file; null when it cannot be read or decoded.
    Texture2D* addImage(const std::string& path);
    // Makes a texture from a decoded image and keeps it under the key; a texture already under
    // the key is returned as it is. Null for a null image or an empty key.
    Texture2D* addImage(Image* image, const std::string& key);
    // Loads the texture and calls back on the engine thread on a later frame.
    void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);

    Texture2D* getTextureForKey(const std::string& key) const;
    // Keeps a texture made elsewhere under the key (replacing what was there).
    void addTexture(Texture2D* texture, const std::string& key);
    std::string getTextureFilePath(Texture2D* texture) const;

    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }
    std::string getCachedTextureInfo() const;

    // The 2 x 2 opaque white texture, kept under its own key.
    Texture2D* getWhiteTexture();
    static const char* const WHITE_TEXTURE_KEY;

private:
    std::string keyFor(const std::string& path) const;

    std::unordered_map<std::string, Texture2D*> _textures;
    // Names already resolved to the key of a kept texture, valid while the
    // file system's resolution generation stays the same: resolving a name
    // checks files, and effects ask for their textures at every creation.
    mutable std::unordered_map<std::string, std::string> _resolvedKeys;
    mutable std::uint64_t _resolvedGeneration = 0;
};

}  // namespace engine
