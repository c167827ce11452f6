#pragma once
// Each test of this folder starts with a fresh director and scene, a captured
// log, an empty audio engine, an in-memory asset root holding the skeleton
// "hero" below (its atlas, page and a sound) and empty skeleton caches.
//
// "hero": bones root -> arm (at (30, 40), rotated 90, scale (2, 0.5)) -> tip
// (10 along the arm); slots in set-up order: back (root), mask (root, a
// clipping square of side 100 around the root, ending at front), hold (arm,
// colour ff800080, no attachment: where nodes hang), front (tip), top (root);
// skins "default" and "gold" (back shows back_gold); events "boom" (audio
// sounds/boom.ogg) and "mark" (no audio); animations "idle" (1 s: boom at
// 0.2, mark at 0.5, boom at volume 0 at 0.8) and "wave" (0.5 s, arm rotates
// to 45).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/SkeletonActionWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

namespace skeleton_test {

inline const char* kHeroAtlas =
    "\n"
    "hero.png\n"
    "size: 64,32\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "back\n"
    "  xy: 0, 0\n"
    "  size: 20, 20\n"
    "back_gold\n"
    "  xy: 20, 0\n"
    "  size: 20, 20\n"
    "front\n"
    "  xy: 40, 0\n"
    "  size: 10, 10\n"
    "top\n"
    "  xy: 50, 0\n"
    "  size: 10, 10\n";

inline const char* kHeroSkeleton = R"({
"skeleton": {"spine": "3.8.99", "width": 100, "height": 100},
"bones": [
  {"name": "root"},
  {"name": "arm", "parent": "root", "x": 30, "y": 40, "rotation": 90, "scaleX": 2, "scaleY": 0.5},
  {"name": "tip", "parent": "arm", "x": 10}
],
"slots": [
  {"name": "back", "bone": "root", "attachment": "back"},
  {"name": "mask", "bone": "root", "attachment": "mask"},
  {"name": "hold", "bone": "arm", "color": "ff800080"},
  {"name": "front", "bone": "tip", "attachment": "front"},
  {"name": "top", "bone": "root", "attachment": "top"}
],
"skins": [
  {"name": "default", "attachments": {
    "back": {"back": {"width": 20, "height": 20}},
    "mask": {"mask": {"type": "clipping", "end": "front", "vertexCount": 4,
                      "vertices": [-50, -50, 50, -50, 50, 50, -50, 50]}},
    "front": {"front": {"width": 10, "height": 10}},
    "top": {"top": {"width": 10, "height": 10}}
  }},
  {"name": "gold", "attachments": {
    "back": {"back": {"path": "back_gold", "width": 20, "height": 20}}
  }}
],
"events": {
  "boom": {"audio": "sounds/boom.ogg"},
  "mark": {"int": 1}
},
"animations": {
  "idle": {
    "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
    "events": [{"time": 0.2, "name": "boom"}, {"time": 0.5, "name": "mark"},
               {"time": 0.8, "name": "boom", "volume": 0}]
  },
  "wave": {
    "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 45}]}}
  }
}
})";

inline std::string pngBytes(int w, int h, testsupport::Rgba colour) {
    auto png = testsupport::encodePng(testsupport::solidPixels(w, h, colour), w, h);
    return std::string(png.begin(), png.end());
}

inline std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

class SkeletonTest : public ::testing::Test {
protected:
    SkeletonTest() {
        engine::AudioEngine::end();
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
        assets.add("EFFECT/hero.json", kHeroSkeleton)
            .add("EFFECT/hero.atlas", kHeroAtlas)
            .add("EFFECT/hero.png", pngBytes(64, 32, {255, 255, 255, 255}))
            .add("sounds/boom.ogg", "x");
        scene = harness.runScene();
    }
    ~SkeletonTest() override {
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
        engine::AudioEngine::end();
    }

    static kx::EditorDataManager* cache() { return kx::SingletonT<kx::EditorDataManager>::getInstance(); }
    static kx::SoundManager* sound() { return kx::SingletonT<kx::SoundManager>::getInstance(); }

    // The audio calls of one kind since the audio engine was last cleared.
    static std::vector<engine::AudioEngine::Call> audioCalls(const std::string& op) {
        std::vector<engine::AudioEngine::Call> out;
        for (const auto& c : engine::AudioEngine::getCalls())
            if (c.op == op) out.push_back(c);
        return out;
    }

    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

}  // namespace skeleton_test
