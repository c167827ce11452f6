// A picture of one 720 x 1280 frame of 1,000 sprites (64 x 64, half of them half transparent):
// one Director::mainLoop with a FrameCanvas as the screen target, so the frame's draw commands
// are rasterised. The goal is at most 20 ms, so a script can take a shot every frame. The same
// frame without a canvas is measured too, to tell the rasterising from the visit.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/render/FrameCanvas.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kSprites = 1000;

// A scene of kSprites sprites spread over a 720 x 1280 view; `transformed` also rotates and
// scales every third one.
engine::Scene* makeScene(bool transformed) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);

    // A 64 x 64 tile with a soft edge.
    std::vector<unsigned char> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            unsigned char* p = &px[static_cast<size_t>(y * 64 + x) * 4];
            const bool edge = x < 2 || y < 2 || x > 61 || y > 61;
            const unsigned char a = edge ? 128 : 255;
            p[0] = static_cast<unsigned char>((x * 4) * a / 255);
            p[1] = static_cast<unsigned char>((y * 4) * a / 255);
            p[2] = static_cast<unsigned char>(160 * a / 255);
            p[3] = a;
        }
    auto* image = new engine::Image();
    image->initWithRawData(px.data(), static_cast<std::ptrdiff_t>(px.size()), 64, 64, 8, true);
    auto* texture = new engine::Texture2D();
    texture->initWithImage(image);
    texture->setPremultipliedAlpha(true);
    image->release();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        s->setPosition(float((i * 37) % 720), float((i * 71) % 1280));
        if (i % 2) s->setOpacity(128);
        if (transformed && i % 3 == 0) {
            s->setRotation(float(i % 90));
            s->setScale(1.5f);
        }
        scene->addChild(s);
    }
    texture->release();
    d->mainLoop(1.f / 60.f);
    return scene;
}

void runFrames(benchmark::State& state, bool withCanvas, bool transformed) {
    makeScene(transformed);
    engine::Director* d = engine::Director::getInstance();
    engine::FrameCanvas canvas(720, 1280);
    if (withCanvas) d->getRenderer()->setScreenTarget(&canvas);
    for (auto _ : state) {
        d->mainLoop(1.f / 60.f);
        benchmark::DoNotOptimize(canvas.getPixel(360, 640));
    }
    d->getRenderer()->setScreenTarget(nullptr);
    state.counters["sprites"] = kSprites;
    d->reset();
}

void BM_FrameShot_1000Sprites(benchmark::State& state) { runFrames(state, true, false); }
void BM_FrameShot_1000SpritesRotatedAndScaled(benchmark::State& state) { runFrames(state, true, true); }
void BM_Frame_1000SpritesWithoutShot(benchmark::State& state) { runFrames(state, false, false); }

BENCHMARK(BM_FrameShot_1000Sprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameShot_1000SpritesRotatedAndScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_1000SpritesWithoutShot)->Unit(benchmark::kMillisecond);

}  // namespace
