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
// - the clip animation "dancer" (dancerActor below) with its images
//   "vfs/red.png" (64 x 32, the alternative "vfs/red_alt.png"),
//   "vfs/blue.png" (16 x 16) and "vfs/glow.png" (8 x 8, drawn additively);
// - "twin", with both a clip file (the dancer's) and a skeleton action file;
// - the sound list "sounds/pop.ogg", "sounds/ding.ogg";
// - the scene configuration: class 0 "knight", 1 "slime", 2 "nothing"
//   (neither file), 3 "dancer", 4 "twin".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/ActorWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SkeletonActionWriter.h"
#include "datawriter/SoundListWriter.h"
#include "engine/io/AudioEngine.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

namespace aniplayer_test {

inline constexpr int kKnight = 0;
inline constexpr int kSlime = 1;
inline constexpr int kNothing = 2;
inline constexpr int kDancer = 3;
inline constexpr int kTwin = 4;

// Actions of the dancer.
enum DancerAction : int {
    kThreeSteps = 0,   // frames 0, 1, 2 for 2, 1, 1 units; sound 0 on the first
    kFourSteps = 1,    // frames 0, 1, 2, 4 for 1 unit each
    kOneStep = 2,      // frame 1 for 1 unit, sound 1
    kNoSequences = 3,  // no sequences at all
    kDamaged = 4,      // frame 3: a module of an image the file lacks, a module it lacks, a colour transform it lacks
    kLostFrame = 5,    // a sequence of a frame the file lacks
    kMirrored = 6,     // frame 4 for 1 unit, custom zone of type 2
    kToAttack = 7,     // frames 0, 1, 4 for 2, 3, 1 units: only the last has an attack box
};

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

// Modules: 0 red (0, 0, 40, 30), 1 blue (0, 0, 16, 16), 2 glow (0, 0, 8, 8),
// 3 of image 5 (not in the file). Frames:
//   0: module 0, code 1, at (10, 20)           (collision box 0, attack box 0)
//   1: module 1 at (0, 0), colour transform 0  (30 degrees, scale 1.5 x 0.5, alpha 128, red)
//   2: module 2 at (-4, -4), module 1 at (5, 5)
//   3: module 3, module 9 (not in the file), module 1 with colour transform 7 (not in the file)
//   4: module 0, code 0, at (10, 20)           (attack box 1: (5, 5)-(15, 25))
inline datawriter::ActorWriter dancerActor() {
    using W = datawriter::ActorWriter;
    W w;
    w.images = {{"red.png", {"red_alt"}, {}}, {"blue.png", {}, {}}, {"glow.png", {}, {}}};
    w.modules = {{0, 0, 0, 40, 30}, {1, 0, 0, 16, 16}, {2, 0, 0, 8, 8}, {5, 0, 0, 4, 4}};
    w.colorTransforms = {{30, 1.5, 0.5, 0x80ff0000u}};
    w.collisionBoxes = {{0, 0, 10, 10}};
    w.attackBoxes = {{0, 0, 0, 0}, {5, 5, 15, 25}};
    W::PlacedModule turned{1, 0, 10, 20, 0, 0, -1, 0};
    W::PlacedModule tinted{0, 1, 0, 0, 0, 0, 0, 0};
    W::PlacedModule glow{0, 2, -4, -4, 0, 0, -1, 0};
    W::PlacedModule blue{0, 1, 5, 5, 0, 0, -1, 0};
    W::PlacedModule lostImage{0, 3, 0, 0, 0, 0, -1, 0};
    W::PlacedModule lostModule{0, 9, 0, 0, 0, 0, -1, 0};
    W::PlacedModule lostTransform{0, 1, 0, 0, 0, 0, 7, 0};
    W::PlacedModule plain{0, 0, 10, 20, 0, 0, -1, 0};
    w.frames = {{0, 0, {turned}, {}, {}},
                {0, 0, {tinted}, {}, {}},
                {0, 0, {glow, blue}, {}, {}},
                {0, 0, {lostImage, lostModule, lostTransform}, {}, {}},
                {0, 1, {plain}, {}, {}}};
    auto seq = [](int16_t frame, uint8_t duration, int16_t sound = -1) {
        W::Sequence s;
        s.frame = frame;
        s.duration = duration;
        s.sound = sound;
        return s;
    };
    W::Sequence mirrored = seq(4, 1);
    mirrored.zones = {{2, 1, 2, 3, 4}};
    mirrored.base[1] = 5;
    mirrored.custom = {{7, 70}};
    w.actions = {{0, {seq(0, 2, 0), seq(1, 1), seq(2, 1)}, {}, {}},
                 {0, {seq(0, 1), seq(1, 1), seq(2, 1), seq(4, 1)}, {}, {}},
                 {0, {seq(1, 1, 1)}, {}, {}},
                 {0, {}, {}, {}},
                 {0, {seq(3, 1)}, {}, {}},
                 {0, {seq(99, 1)}, {}, {}},
                 {0, {mirrored}, {}, {}},
                 {0, {seq(0, 2), seq(1, 3), seq(4, 1)}, {}, {}}};
    return w;
}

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
            .add("ANIMATION/slime.sp", bytesOf(slime.build()))
            .add("ANIMATION/dancer.actor", bytesOf(dancerActor().build()))
            .add("ANIMATION/twin.actor", bytesOf(dancerActor().build()))
            .add("ANIMATION/twin.sp", bytesOf(slime.build()))
            .add("vfs/red.png", pngBytes(64, 32, {255, 0, 0, 255}))
            .add("vfs/red_alt.png", pngBytes(64, 32, {255, 128, 0, 255}))
            .add("vfs/blue.png", pngBytes(16, 16, {0, 0, 255, 255}))
            .add("vfs/glow.png", pngBytes(8, 8, {255, 255, 255, 128}))
            .add("sounds/pop.ogg", "x")
            .add("sounds/ding.ogg", "x");
        const auto soundList = datawriter::SoundListWriter::build({"pop.ogg", "ding.ogg"});
        kx::InputStream sounds(soundList.data(), soundList.size());
        sound()->init(sounds);
        classes = {{false, 1, 0, 0, "knight"},
                   {false, 1, 0, 0, "slime"},
                   {false, 1, 0, 0, "nothing"},
                   {false, 0, 0, 0, "dancer"},
                   {false, 0, 0, 0, "twin"}};
        additiveImages = {"glow.png"};
        loadClasses();
        scene = harness.runScene();
    }
    ~AniPlayerTest() override {
        resetCaches();
        kx::InputStream empty(nullptr, 0);
        sceneConfig()->init(empty);
        kx::InputStream noSounds(nullptr, 0);
        sound()->init(noSounds);
        engine::AudioEngine::end();
    }

    static kx::EditorDataManager* cache() { return kx::SingletonT<kx::EditorDataManager>::getInstance(); }
    static kx::SoundManager* sound() { return kx::SingletonT<kx::SoundManager>::getInstance(); }
    static kx::SceneCommonDataManager* sceneConfig() {
        return kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    }
    static void resetCaches() {
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
    }

    // Writes the scene configuration of `classes` (and `additiveImages`, names
    // below "vfs/").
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
