// One frame of a scene of 1,000 sprites and 100 labels of 12 letters: the visit, the recorded
// draws and the frame's record. Reports the time per drawn node of one Director::mainLoop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/MemoryAssetProvider.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace {

constexpr int kSprites = 1000;
constexpr int kLabels = 100;

void BM_SpriteFrame(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    auto assets = std::make_shared<engine::MemoryAssetProvider>();
    assets->addFile("f.ttf", "font");
    engine::FileUtils::getInstance()->setAssetProvider(assets);
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.f / 60.f);

    // Four RGBA pixels: white, red, green and blue. All sprites share this one texture.
    const unsigned char px[16] = {255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    auto* image = new engine::Image();
    image->initWithRawData(px, sizeof px, 2, 2, 8, true);
    engine::Texture2D* tex = d->getTextureCache()->addImage(image, "bench/tile");
    image->release();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(tex);
        // Rows of 40 at a step of 18 give 25 rows, reaching x = 702 and y = 432.
        s->setPosition(static_cast<float>(i % 40) * 18.f, static_cast<float>(i / 40) * 18.f);
        // Runs from 128 to 255, so it fits the byte, and all but one sprite in 128 are
        // translucent.
        s->setOpacity(static_cast<uint8_t>(128 + i % 128));
        // The order value changes with each sprite, so the order of adding is not the drawing
        // order. Labels use 8, above the highest sprite value of 6.
        scene->addChild(s, i % 7);
    }
    for (int i = 0; i < kLabels; ++i) {
        // Six characters of "Score " and six digits keep each label at 12 letters.
        engine::Label* l = engine::Label::createWithTTF("Score " + std::to_string(100000 + i), "f.ttf", 24);
        l->setPosition(360.f, static_cast<float>(i) * 12.f);
        scene->addChild(l, 8);
    }
    // The new nodes' first frame runs before the clock starts.
    d->mainLoop(1.f / 60.f);

    for (auto _ : state) d->mainLoop(1.f / 60.f);
    // Reported as items per second, 1,100 a frame: a 550 us frame reads as 2 million.
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
    d->reset();
}

}  // namespace

BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMicrosecond);
