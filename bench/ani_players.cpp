// The animation players as the game runs them (packed clip images on):
// - a clip step that keeps its sequence, and one that changes it (drawing the new sequence's
//   four modules: textures, rectangles, blending, colour and placement), each over 500 players
//   stepped by hand; nanoseconds per step;
// - one frame of the director with 500 self-updating clip players of four modules a frame,
//   holding their sequence or changing it every frame (stepping and drawing 2,000 sprites);
// - one frame with 300 skeletal players (kx::SpineAniPlayer) looping an animation, against the
//   same 300 as bare spine::SkeletonAnimation nodes (as in bench/spine.cpp); microseconds per
//   frame and per player or node.

#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <memory>
#include <string>
#include <vector>

#include "datawriter/ActorWriter.h"
#include "datawriter/PackedImageWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "datawriter/SkeletonActionWriter.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationID.h"
#include "orvelCore/effects/ClipAniPlayer.h"
#include "orvelCore/effects/SpineAniPlayer.h"
#include "spine/SkeletonAnimation.h"
#include "tests/spine/SampleSkeleton.h"

namespace {

constexpr int kClipPlayers = 500;
constexpr int kSkeletalPlayers = 300;
// The class numbers follow the order of config.classes in setUpDirector: "bench" comes first,
// "sample" second.
constexpr int kClipClass = 0;
constexpr int kSkeletonClass = 1;
// Actions of the clip animation: one long sequence, or sequences of one unit each.
constexpr int kHeld = 0;
// Both action numbers are positions in the w.actions list of actorFile, so reordering that list
// would swap what the benchmarks measure.
constexpr int kChanging = 1;

// Write callback for stb_image_write. The context is the std::string handed to
// stbi_write_png_to_func, and appending keeps the file whole however many pieces it arrives in.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Makes a w x h picture with every RGBA byte at 200, encodes it as a PNG in memory and packs that.
// The last stb argument is the row length in bytes, 256 for a width of 64.
std::string packedPicture(int w, int h) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4), 200);
    std::string png;
    stbi_write_png_to_func(appendBytes, &png, w, h, 4, pixels.data(), w * 4);
    const auto packed = datawriter::PackedImageWriter::packFile(std::vector<uint8_t>(png.begin(), png.end()));
    return std::string(packed.begin(), packed.end());
}

// Two images, four modules; frames of four placed modules (turned, mirrored, one with a
// colour transform); action 0 one sequence of 255 units, action 1 four sequences of one unit.
std::string actorFile() {
    using W = datawriter::ActorWriter;
    W w;
    w.images = {{"bench_a.png", {}, {}}, {"bench_b.png", {}, {}}};
    // Modules 0 and 1 are the halves of the 64 x 32 image, modules 2 and 3 those of the 32 x 48
    // one. The rectangles therefore depend on the sizes setUpDirector passes to packedPicture.
    w.modules = {{0, 0, 0, 32, 32}, {0, 32, 0, 32, 32}, {1, 0, 0, 16, 48}, {1, 16, 0, 16, 48}};
    w.colorTransforms = {{30, 1.25, 1.25, 0xc0ffe080u}};
    w.collisionBoxes = {{-16, -16, 16, 16}};
    w.attackBoxes = {{0, 0, 0, 0}};
    // The first two values of a placed module follow f + m, so every slot differs from one frame
    // to the next: slot 3 holds 3 and 3 in frame 0, then 4 and 0 in frame 1. Only slot 3 names
    // colour transform 0; the others carry -1 for none.
    for (int f = 0; f < 4; ++f) {
        W::Frame frame;
        for (int m = 0; m < 4; ++m)
            frame.modules.push_back({static_cast<int8_t>((f + m) % 8), static_cast<uint16_t>((f + m) % 4),
                                     static_cast<int16_t>(m * 10 - 20), static_cast<int16_t>(f * 4), 0, 0,
                                     static_cast<int16_t>(m == 3 ? 0 : -1), 0});
        w.frames.push_back(frame);
    }
    // The duration is a uint8_t, so the 255 units of action 0 are the longest a single sequence
    // can last.
    auto seq = [](int16_t frame, uint8_t duration) {
        W::Sequence s;
        s.frame = frame;
        s.duration = duration;
        return s;
    };
    w.actions = {{0, {seq(0, 255)}, {}, {}}, {0, {seq(0, 1), seq(1, 1), seq(2, 1), seq(3, 1)}, {}, {}}};
    const auto bytes = w.build();
    return std::string(bytes.begin(), bytes.end());
}

// Gives every run the same start: a reset director with a 720 x 1280 view, files held in memory, a
// fresh class table and empty animation caches. It has to come before any player is created, since
// the players are built from these files and tables.
void setUpDirector() {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);

    auto assets = std::make_shared<engine::MemoryAssetProvider>();
    assets->addFile("EFFECT/sample.atlas", sample::kAtlas);
    assets->addFile("EFFECT/sample.json", sample::kSkeleton);
    datawriter::SkeletonActionWriter actions;
    // The order matters to skeletonFrames, where action 0 has to be "swing" and action 1 "move"
    // for the players to match the bare nodes.
    actions.actions = {{"swing", {}, {}}, {"move", {}, {}}};
    const auto sp = actions.build();
    assets->addFile("ANIMATION/sample.sp", std::string(sp.begin(), sp.end()));
    assets->addFile("ANIMATION/bench.actor", actorFile());
    // The packed pictures carry the base names of the images listed in actorFile, "bench_a" and
    // "bench_b".
    assets->addFile("vfs/bench_a.bin", packedPicture(64, 32));
    assets->addFile("vfs/bench_b.bin", packedPicture(32, 48));
    engine::FileUtils::getInstance()->setAssetProvider(assets);

    // An opaque white 128 x 64 image goes straight into the texture cache under the path of the
    // skeleton's picture, as the provider holds no such file.
    std::vector<unsigned char> pixels(128 * 64 * 4, 255);
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), std::ptrdiff_t(pixels.size()), 128, 64, 8);
    d->getTextureCache()->addImage(image, "EFFECT/skeleton.png");
    image->release();

    datawriter::SceneConfigWriter config;
    config.classes = {{false, 0, 0, 0, "bench"}, {false, 1, 0, 0, "sample"}};
    const auto bytes = config.build();
    kx::InputStream s(bytes.data(), bytes.size());
    kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->init(s);
    // Animations cached by an earlier benchmark would otherwise be reused instead of being loaded
    // under the settings of this one.
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    kx::SingletonT<kx::GlobleConfig>::getInstance()->packedImages = true;
}

// The flag and the caches live in singletons that outlast a benchmark, so they are put back here
// for whichever runs next. Counters that read the renderer must be taken before this reset.
void tearDown() {
    kx::SingletonT<kx::GlobleConfig>::getInstance()->packedImages = false;
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    engine::Director::getInstance()->reset();
}

// Turns the total time into time per item: the library multiplies the count by the iterations,
// divides by the time and inverts the rate. With 500 items, an iteration of 50 us shows as 100 ns.
void perItem(benchmark::State& state, const char* name, int items) {
    state.counters[name] =
        benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Returns an empty list as soon as one player cannot be created, which the callers report as a
// load failure. The pointers are borrowed: the scene keeps the players alive as its children.
std::vector<kx::ClipAniPlayer*> clipPlayers(engine::Scene* scene, int action, bool selfUpdate) {
    std::vector<kx::ClipAniPlayer*> players;
    for (int i = 0; i < kClipPlayers; ++i) {
        kx::ClipAniPlayer* p =
            kx::ClipAniPlayer::create(kClipClass, action, 0, selfUpdate, kx::PlayLoop, kx::PlayForward);
        if (!p) return {};
        // Twenty players a row, 36 apart across and 50 apart upwards, keep all 500 inside the
        // view: the last, number 499, stands in column 19 of row 24, at (704, 1220).
        p->setPosition(float(i % 20) * 36 + 20, float(i / 20) * 50 + 20);
        scene->addChild(p);
        players.push_back(p);
    }
    return players;
}

// One step of each of 500 players stepped by hand (no drawing).
void handSteps(benchmark::State& state, int action) {
    setUpDirector();
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    // Self-updating is off, so the players advance only through the update calls below.
    const std::vector<kx::ClipAniPlayer*> players = clipPlayers(scene, action, false);
    if (players.empty()) {
        state.SkipWithError("the clip animation did not load");
        return;
    }
    // One frame before the timed loop keeps the first-frame work of the new scene out of the
    // result.
    d->mainLoop(1.f / 60.f);
    for (kx::ClipAniPlayer* p : players) p->update(0);  // the first sequence drawn
    for (auto _ : state)
        for (kx::ClipAniPlayer* p : players) p->update(0);
    perItem(state, "per_step", kClipPlayers);
    tearDown();
}

void BM_ClipStepHoldingTheSequence(benchmark::State& state) { handSteps(state, kHeld); }
void BM_ClipStepChangingTheSequence(benchmark::State& state) { handSteps(state, kChanging); }

// One frame of the director with 500 self-updating clip players.
void clipFrames(benchmark::State& state, int action) {
    setUpDirector();
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    // The returned list is needed only for the check. The scene holds the players, and they step
    // themselves during each frame of the director.
    if (clipPlayers(scene, action, true).empty()) {
        state.SkipWithError("the clip animation did not load");
        return;
    }
    d->mainLoop(1.f / 60.f);
    d->mainLoop(1.f / 60.f);
    // The fixed step makes every frame advance by the same 1/60 s, however long the previous one
    // really took.
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    perItem(state, "per_player", kClipPlayers);
    state.counters["draws"] = double(d->getRenderer()->getDraws().size());
    tearDown();
}

void BM_ClipPlayersFrameHolding(benchmark::State& state) { clipFrames(state, kHeld); }
void BM_ClipPlayersFrameChanging(benchmark::State& state) { clipFrames(state, kChanging); }

// Builds the same grid from either kind of node, so the difference between the two results is the
// cost the player adds to the bare skeleton.
void skeletonFrames(benchmark::State& state, bool players) {
    setUpDirector();
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    for (int i = 0; i < kSkeletalPlayers; ++i) {
        engine::Node* node = nullptr;
        if (players) {
            // Odd and even players take different actions, 150 each; the bare branch alternates
            // "swing" and "move" by the same i % 2.
            node = kx::SpineAniPlayer::create(kx::AnimationID(kSkeletonClass, i % 2, 0, true, kx::PlayLoop));
        } else if (auto* bare = spine::SkeletonAnimation::createWithJsonFile("EFFECT/sample.json",
                                                                              "EFFECT/sample.atlas")) {
            bare->setAnimation(0, i % 2 ? "move" : "swing", true);
            node = bare;
        }
        if (!node) {
            state.SkipWithError("the skeleton did not load");
            return;
        }
        node->setPosition(float(i % 20) * 36, float(i / 20) * 50);
        scene->addChild(node);
    }
    d->mainLoop(1.f / 60.f);
    d->mainLoop(1.f / 60.f);
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    perItem(state, players ? "per_player" : "per_node", kSkeletalPlayers);
    // Holds the vertices of the last frame, which lets the two variants be compared for equal
    // drawing work.
    state.counters["vertices"] = double(d->getRenderer()->getDrawnVertices());
    tearDown();
}

void BM_SkeletalPlayersFrame(benchmark::State& state) { skeletonFrames(state, true); }
void BM_BareRuntimeNodesFrame(benchmark::State& state) { skeletonFrames(state, false); }

BENCHMARK(BM_ClipStepHoldingTheSequence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipStepChangingTheSequence)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipPlayersFrameHolding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipPlayersFrameChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletalPlayersFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRuntimeNodesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
