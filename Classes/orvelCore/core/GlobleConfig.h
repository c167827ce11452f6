#pragma once

#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "orvelCore/core/SingletonT.h"

namespace kx {

// Global configuration of the framework: editor and design sizes, the asset
// path formats and the clip-animation switches. The launch sets the design
// size and the packed-image switch.
class GlobleConfig {
public:
    // Path getters: each formats its format with the name as the only "%s"
    // argument. Results are capped at 511 bytes (a longer name is cut, never
    // written past the end).
    std::string getAnimationImagePath(const std::string& name) const;
    std::string getAnimationDataPath(const std::string& name) const;
    std::string getSpineAnimationDataPath(const std::string& name) const;
    std::string getSceneDataPath(const std::string& name) const;
    std::string getSpineJsonDataPath(const std::string& name) const;
    std::string getSpineAtlasDataPath(const std::string& name) const;
    std::string getSpineImageDataPath_(const std::string& name) const;

    static constexpr size_t kPathBufferSize = 512;
    // printf-style "%s" substitution into a buffer of kPathBufferSize bytes.
    static std::string formatPath(const std::string& format, const std::string& name);

    engine::Size editorSize{854.f, 480.f};
    engine::Size designSize{854.f, 480.f};
    engine::Vec2 designCenter{427.f, 240.f};
    std::string animationImageFormat = "vfs/%s";
    std::string animationDataFormat = "ANIMATION/%s.actor";
    std::string spineAnimationDataFormat = "ANIMATION/%s.sp";
    std::string sceneDataFormat = "Scene/%s.sc";
    std::string spineJsonFormat = "EFFECT/%s.json";
    std::string spineAtlasFormat = "EFFECT/%s.atlas";
    std::string atlasMapPath = "EFFECT/atlas.map";
    std::string spineImageFormat = "EFFECT/%s";
    float clipFrameScale = 1.0f;
    bool packedImages = false;
};

}  // namespace kx
