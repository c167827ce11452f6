#pragma once
// Each test of this folder starts with a fresh director and scene, an empty
// audio engine, empty animation caches and an in-memory asset root holding:
//
// - the skeleton "knight" (its atlas and page): root bone at (10, 20) scaled
//   (2, 3); slots body (a region), hit (the bounding box "hit", a 10 x 10
//   square from (0, 0)), guard (the bounding box "guard"); skins "default" and
//   "gold"; animations "idle" (1 s, the event "step" at 0.5 and the sound
//   event "clank" at 0.25) and "attack" (0.5 s); action file: 0 "idle"
//   (collision box (0, 0)-(40, 60), attack box (5, 5)-(15, 25)), 1 "attack",
//   2 "" (no animation);
// - the skeleton "slime" with one animation "idle" (0.5 s); action file:
//   0 "idle";
// - the scene configuration: class 0 "knight", 1 "slime", 2 "nothing"
//   (neither file).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SkeletonActionWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

namespace aniplayer_test {

inline constexpr int kKnight = 0;
inline constexpr int kSlime = 1;
inline constexpr int kNothing = 2;

inline const char* kAtlas =
    "\n"
    "players.png\n"
    "size: 32,32\n"
    "format: RGBA8888\n"
    "filter: Linear,Linear\n"
    "repeat: none\n"
    "body\n"
    "  xy: 0, 0\n"
    "  size: 16, 16\n"
    "body_gold\n"
    "  xy: 16, 0\n"
    "  size: 16, 16\n"
    "blob\n"
    "  xy: 0, 16\n"
    "  size: 8, 8\n";

inline const char* kKnightSkeleton = R"({
"skeleton": {"spine": "3.8.99", "width": 40, "height": 60},
"bones": [{"name": "root", "x": 10, "y": 20, "scaleX": 2, "scaleY": 3}],
"slots": [
  {"name": "body", "bone": "root", "attachment": "body"},
  {"name": "hit", "bone": "root", "attachment": "hit"},
  {"name": "guard", "bone": "root", "attachment": "guard"}
],
"skins": [
  {"name": "default", "attachments": {
    "body": {"body": {"width": 16, "height": 16}},
    "hit": {"hit": {"type": "boundingbox", "vertexCount": 4, "vertices": [0, 0, 10, 0, 10, 10, 0, 10]}},
    "guard": {"guard": {"type": "boundingbox", "vertexCount": 3, "vertices": [20, 20, 30, 20, 20, 30]}}
  }},
  {"name": "gold", "attachments": {
    "body": {"body": {"path": "body_gold", "width": 16, "height": 16}}
  }}
],
"events": {"step": {"int": 1}, "clank": {"audio": "sounds/clank.ogg"}},
"animations": {
  "idle": {
    "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
    "events": [{"time": 0.25, "name": "clank"}, {"time": 0.5, "name": "step"}]
  },
  "attack": {
    "bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}}
  }
}
})";

inline const char* kSlimeSkeleton = R"({
"skeleton": {"spine": "3.8.99", "width": 8, "height": 8},
"bones": [{"name": "root"}],
"slots": [{"name": "blob", "bone": "root", "attachment": "blob"}],
"skins": [{"name": "default", "attachments": {"blob": {"blob": {"width": 8, "height": 8}}}}],
"animations": {
  "idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}}
}
})";

inline std::string bytesOf(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

inline std::string pngBytes(int w, int h, testsupport::Rgba colour) {
    auto png = testsupport::encodePng(testsupport::solidPixels(w, h, colour), w, h);
    return std::string(png.begin(), png.end());
}

class AniPlayerTest : public ::testing::Test {
protected:
    AniPlayerTest() {
        engine::AudioEngine::end();
        resetCaches();
        datawriter::SkeletonActionWriter knight;
        knight.actions = {{"idle", {5, 5, 15, 25}, {0, 0, 40, 60}}, {"attack", {}, {-10, -10, 10, 10}}, {"", {}, {}}};
        datawriter::SkeletonActionWriter slime;
        slime.actions = {{"idle", {}, {}}};
        assets.add("EFFECT/knight.json", kKnightSkeleton)
            .add("EFFECT/knight.atlas", kAtlas)
            .add("EFFECT/slime.json", kSlimeSkeleton)
            .add("EFFECT/slime.atlas", kAtlas)
            .add("EFFECT/players.png", pngBytes(32, 32, {255, 255, 255, 255}))
            .add("sounds/clank.ogg", "x")
            .add("ANIMATION/knight.sp", bytesOf(knight.build()))
            .add("ANIMATION/slime.sp", bytesOf(slime.build()));
        classes = {{false, 1, 0, 0, "knight"}, {false, 1, 0, 0, "slime"}, {false, 1, 0, 0, "nothing"}};
        loadClasses();
        scene = harness.runScene();
    }
    ~AniPlayerTest() override {
        resetCaches();
        kx::InputStream empty(nullptr, 0);
        sceneConfig()->init(empty);
        engine::AudioEngine::end();
    }

    static kx::EditorDataManager* cache() { return kx::SingletonT<kx::EditorDataManager>::getInstance(); }
    static kx::SceneCommonDataManager* sceneConfig() {
        return kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    }
    static void resetCaches() {
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
    }

    // Writes the scene configuration of `classes` (and `additiveImages`).
    void loadClasses() {
        datawriter::SceneConfigWriter config;
        config.classes = classes;
        for (const std::string& image : additiveImages) config.images.push_back({image, true});
        const auto bytes = config.build();
        kx::InputStream s(bytes.data(), bytes.size());
        ASSERT_TRUE(sceneConfig()->init(s));
    }

    // The audio calls of one kind since the audio engine was last cleared.
    static std::vector<engine::AudioEngine::Call> audioCalls(const std::string& op) {
        std::vector<engine::AudioEngine::Call> out;
        for (const auto& c : engine::AudioEngine::getCalls())
            if (c.op == op) out.push_back(c);
        return out;
    }

    std::vector<datawriter::SceneConfigWriter::ActorClass> classes;
    std::vector<std::string> additiveImages;
    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    engine::Scene* scene = nullptr;
};

}  // namespace aniplayer_test
