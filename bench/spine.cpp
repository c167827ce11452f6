// One frame of the director with 500 skeleton nodes: update, apply, world
// transforms and drawing into the recording renderer. Each node plays a
// looping animation; for comparison, the nodes stand in their set-up pose with
// no animation at all (drawn, then hidden: what an idle node costs beyond its
// drawing), or hidden holding the last pose of an animation played once.
// Reports microseconds per frame.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "spine/SkeletonAnimation.h"
#include "tests/spine/SampleSkeleton.h"

namespace {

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
}

enum class Play { None, Looping, Finished };

void runFrames(benchmark::State& state, Play play, bool visible = true) {
    setUpDirector();
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    for (int i = 0; i < 500; ++i) {
        auto* node = spine::SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas");
        if (!node) {
            state.SkipWithError("skeleton did not load");
            return;
        }
        node->setPosition(float(i % 20) * 36, float(i / 20) * 50);
        if (play != Play::None) node->setAnimation(0, i % 2 ? "swing" : "move", play == Play::Looping);
        node->setVisible(visible);
        scene->addChild(node);
    }
    d->mainLoop(play == Play::Finished ? 3.f : 1.f / 60.f);  // past the end of both animations
    d->mainLoop(1.f / 60.f);
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    state.counters["vertices"] = double(d->getRenderer()->getDrawnVertices());
    d->reset();
}

void BM_SkeletonNodesAnimated(benchmark::State& state) { runFrames(state, Play::Looping); }
void BM_SkeletonNodesIdle(benchmark::State& state) { runFrames(state, Play::None); }
void BM_SkeletonNodesIdleHidden(benchmark::State& state) { runFrames(state, Play::None, false); }
// Played once to its end and hidden, as a board cell's effect after it has run.
void BM_SkeletonNodesFinishedHidden(benchmark::State& state) { runFrames(state, Play::Finished, false); }

BENCHMARK(BM_SkeletonNodesAnimated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonNodesIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonNodesIdleHidden)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkeletonNodesFinishedHidden)->Unit(benchmark::kMicrosecond);

}  // namespace
