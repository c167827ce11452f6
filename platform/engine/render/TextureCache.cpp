/*
 * Loads image files into textures and shares them by key, so a file is decoded once for as long as
 * its texture stays cached. A request tries the exact key, then a remembered alias, then the
 * resolved path, and loads the file when all three miss. The map owns one reference per entry;
 * returned pointers carry none, so a caller that keeps a texture must retain it. Aliases hold
 * names alone, may outlive their texture and are dropped when a lookup finds them stale.
 */
#include "engine/render/TextureCache.h"

#include <cstdio>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/FileBytes.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace engine {

const char* const TextureCache::WHITE_TEXTURE_KEY = "/engine_white_2x2";

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = resolveAssetPath(path);
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto* t = getTextureForKey(path)) return t;
    const std::string key = keyFor(path);
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageFile(key)) {
        texture = new Texture2D();
        if (texture->initWithImage(image)) {
            texture->setPath(key);
            // The creation reference passes to the map, so no retain is needed here.
            _textures[key] = texture;
            if (key != path) _resolvedKeys[path] = key;  // generation brought up to date above
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image || key.empty()) return nullptr;
    // The key is taken as given and not resolved as a path, unlike in the overload for files.
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    // Loaded at once; the callback comes on the engine thread's queue, as a real loader's would.
    Texture2D* t = addImage(path);
    if (!callback) return;
    // The queued function runs later, and the texture may leave the cache before then; this
    // reference keeps it alive until the callback returns. A failed load passes null.
    if (t) t->retain();
    Director::getInstance()->getScheduler()->performFunctionInEngineThread([t, callback] {
        callback(t);
        if (t) t->release();
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    const std::uint64_t generation = FileUtils::resolutionGeneration();
    // A new generation may resolve names differently, so the remembered aliases are thrown away
    // before one is used.
    if (generation != _resolvedGeneration) {
        _resolvedKeys.clear();
        _resolvedGeneration = generation;
    }
    if (auto alias = _resolvedKeys.find(key); alias != _resolvedKeys.end()) {
        it = _textures.find(alias->second);
        if (it != _textures.end()) return it->second;
        _resolvedKeys.erase(alias);
    }
    const std::string full = resolveAssetPath(key);
    if (full.empty() || full == key) return nullptr;
    it = _textures.find(full);
    if (it == _textures.end()) return nullptr;
    // Hits alone are remembered; a miss resolves the name again next time, so a texture added
    // later is found.
    _resolvedKeys[key] = full;
    return it->second;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty()) return;
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        // Adding the same texture again must not take a second reference, and releasing it first
        // could destroy it.
        if (it->second == texture) return;
        it->second->release();
    }
    texture->retain();
    if (texture->getPath().empty()) texture->setPath(key);
    _textures[key] = texture;
}

std::string TextureCache::getTextureFilePath(Texture2D* texture) const {
    for (const auto& [k, t] : _textures)
        if (t == texture) return k;
    return {};
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        const std::string full = resolveAssetPath(key);
        if (full.empty()) return;
        it = _textures.find(full);
        if (it == _textures.end()) return;
    }
    Texture2D* t = it->second;
    _textures.erase(it);
    t->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // addTexture can put one texture under several keys, each with its own reference, so the
    // search goes on after a match.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the cache's own reference. A texture kept under two keys counts 2 and
        // stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    // The map is emptied before the releases, so code run by a texture's destruction finds no
    // entry that is about to go.
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& [k, t] : textures) t->release();
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string info;
    size_t bytes = 0;
    for (const auto& [k, t] : _textures) {
        char line[512];
        std::snprintf(line, sizeof line, "\"%s\" rc=%u id=%u %d x %d\n", k.c_str(), t->getReferenceCount(),
                      t->getName(), t->getPixelsWide(), t->getPixelsHigh());
        info += line;
        bytes += t->getPixels().size();
    }
    char total[128];
    std::snprintf(total, sizeof total, "TextureCache: %zu textures, %zu KB\n", _textures.size(), bytes / 1024);
    return info + total;
}

// Made on first use and again after it has been removed from the cache; 2 x 2 pixels of 4 bytes
// give the 16 bytes.
Texture2D* TextureCache::getWhiteTexture() {
    if (auto* t = getTextureForKey(WHITE_TEXTURE_KEY)) return t;
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto* image = new Image();
    Texture2D* t = nullptr;
    if (image->initWithRawData(white, sizeof white, 2, 2, 8, true)) t = addImage(image, WHITE_TEXTURE_KEY);
    image->release();
    return t;
}

}  // namespace engine
