#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/Value.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, filled from plist sprite sheets (formats 0 to 3). Asking for a name
// that no sheet gave returns null; no file of that name is ever loaded in its place.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    ~SpriteFrameCache();

    // The texture is the sheet's "textureFileName" (beside the plist), else the plist's name
    // with ".png". A sheet already loaded is not read again. False when the plist gives no frames.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture);
    // Frames of an already parsed sheet; texturePath is used when texture is null.
    bool addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture, const std::string& texturePath = "");
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& frameName);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // A number that changes whenever the frame some name gives may have
    // changed (a frame or alias added or replaced, a frame removed, the cache
    // destroyed), in this cache or in one made after it. A caller that keeps
    // frames it looked up may use them while the number is the one it saw.
    static uint64_t getGeneration() { return s_generation; }
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeUnusedSpriteFrames();

private:
    static inline uint64_t s_generation = 0;
    std::unordered_map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::string> _aliases;
    // Sheet (full path) -> names of its frames.
    std::unordered_map<std::string, std::set<std::string>> _sheets;
    std::string _loadingSheet;
};

}  // namespace engine
