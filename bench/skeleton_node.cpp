// The framework's skeleton nodes against the runtime's bare node, one frame of the director
// (update, apply, world transforms, drawing into the recording renderer):
// - 300 kx::Spine nodes looping an animation, 20 of them with two nodes hung on a slot;
// - the same 300 as bare spine::SkeletonAnimation nodes (as in bench/spine.cpp);
// - one renderer hook call (clipEnd) on a slot without a slot node, of a node that has slot
//   nodes elsewhere and of one that has none.
// Reports microseconds per frame and nanoseconds per node or per call.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonAnimation.h"
#include "spine/Slot.h"
#include "tests/spine/SampleSkeleton.h"

namespace {

constexpr int kNodes = 300;
constexpr int kWithSlotNodes = 20;

void setUpDirector() {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);

    auto assets = std::make_shared<engine::MemoryAssetProvider>();
    assets->addFile("EFFECT/sample.atlas", sample::kAtlas);
    assets->addFile("EFFECT/sample.json", sample::kSkeleton);
    engine::FileUtils::getInstance()->setAssetProvider(assets);

    std::vector<unsigned char> pixels(128 * 64 * 4, 255);
    auto* image = new engine::Image();
    image->initWithRawData(pixels.data(), std::ptrdiff_t(pixels.size()), 128, 64, 8);
    d->getTextureCache()->addImage(image, "EFFECT/skeleton.png");
    image->release();
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
}

engine::Sprite* square() {
    engine::Sprite* s = engine::Sprite::create();
    s->setTextureRect(engine::Rect(0, 0, 8, 8));
    return s;
}

void frames(benchmark::State& state, engine::Director* d) {
    d->mainLoop(1.f / 60.f);
    d->mainLoop(1.f / 60.f);
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    state.counters["per_node"] = benchmark::Counter(kNodes, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    state.counters["vertices"] = double(d->getRenderer()->getDrawnVertices());
    d->reset();
}

void frameworkNodes(benchmark::State& state, int withSlotNodes) {
    setUpDirector();
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        kx::Spine* node = kx::Spine::create("sample", "");
        if (!node) {
            state.SkipWithError("skeleton did not load");
            return;
        }
        node->setPosition(float(i % 20) * 36, float(i / 20) * 50);
        node->setAnimation(0, i % 2 ? "swing" : "move", true);
        node->setCompleteListener([](spine::TrackEntry*) {}, nullptr);
        if (i < withSlotNodes) {
            node->addSlotChild("armSlot", square());
            node->addSlotChild("armSlot", square());
        }
        scene->addChild(node);
    }
    frames(state, d);
}

void BM_FrameworkSpineNodes(benchmark::State& state) { frameworkNodes(state, kWithSlotNodes); }
// The same without slot nodes: what the framework's node costs over the bare one by itself.
void BM_FrameworkSpineNodesWithoutSlotNodes(benchmark::State& state) { frameworkNodes(state, 0); }

void BM_BareRuntimeNodes(benchmark::State& state) {
    setUpDirector();
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        auto* node = spine::SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas");
        if (!node) {
            state.SkipWithError("skeleton did not load");
            return;
        }
        node->setPosition(float(i % 20) * 36, float(i / 20) * 50);
        node->setAnimation(0, i % 2 ? "swing" : "move", true);
        scene->addChild(node);
    }
    frames(state, d);
}

// One clipEnd call, through the renderer's hook, on the slot "body" (no slot node).
void clipEndCalls(benchmark::State& state, bool slotNodesElsewhere) {
    setUpDirector();
    kx::SkeletonAnimation* node = kx::SkeletonAnimation::createWithFile("sample", "");
    if (!node) {
        state.SkipWithError("skeleton did not load");
        return;
    }
    node->retain();
    if (slotNodesElsewhere) node->getSlotNode("armSlot")->addChild(square());
    spine::SkeletonRenderer* renderer = node;
    spine::Slot* slot = node->findSlot("body");
    engine::Renderer* target = engine::Director::getInstance()->getRenderer();
    const engine::Mat4 transform = engine::Mat4::IDENTITY;
    for (auto _ : state) {
        benchmark::DoNotOptimize(slot);
        renderer->clipEnd(target, transform, 0, slot);
    }
    state.counters["per_call"] =
        benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    node->release();
    engine::Director::getInstance()->reset();
}

void BM_ClipEndOnASlotWithoutSlotNode(benchmark::State& state) { clipEndCalls(state, true); }
void BM_ClipEndOnANodeWithoutSlotNodes(benchmark::State& state) { clipEndCalls(state, false); }

BENCHMARK(BM_FrameworkSpineNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameworkSpineNodesWithoutSlotNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRuntimeNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClipEndOnASlotWithoutSlotNode);
BENCHMARK(BM_ClipEndOnANodeWithoutSlotNodes);

}  // namespace
