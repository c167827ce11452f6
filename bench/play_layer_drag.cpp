// The play layer's drag work on the sample pack: one touch-moved step of a
// lifted five-cell piece over a half-filled board (snap, drop shadow, line
// preview), and one lift (with the only-place hint search). Reports the
// median and worst per step, in us.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/BenchDisplay.h"
#include "board/ObjMode.h"
#include "engine/events/Touch.h"
#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"

namespace {

// Deals the five-cell L (type 9 of the pack) into every slot.
class BenchMode : public BaseGameMode {
public:
    void initBoardAndBlockMap() override {}
    bool isGameOver() override { return false; }
    bool isGameWin() override { return false; }
    void saveGameData(bool) override {}
    void createMode(bool) override {
        for (int i = 0; i < 3; ++i) gameLayer->produceNewMode(i, 9, false, ObjJewel::Red);
    }
};

GameLayer* g_layer = nullptr;

GameLayer* setUp() {
    if (g_layer) return g_layer;
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);
    engine::FileUtils::getInstance()->setAssetProvider(
        std::make_shared<engine::DirectoryAssetProvider>(BENCH_ASSET_PACK_DIR));
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/imgs.plist");
    kx::SingletonT<uiData>::getInstance()->loadJewelsData();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    GameLayer::setModeFactory([](int) { return new BenchMode(); });
    packbench::BenchDisplay* display = packbench::BenchDisplay::create();
    scene->addChild(display);
    g_layer = GameLayer::create(display);
    display->addChild(g_layer, UIFormBaseGame::kGameLayerZOrder);
    d->mainLoop(1.f / 60.f);
    // Half the board filled, leaving rows and columns nearly full.
    std::srand(3);
    g_layer->blockMap.foreachMap([](int, int, ObjJewel* c) { c->setId(std::rand() % 2 ? 9 : 0); });
    return g_layer;
}

void report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["worst_us"] = us.back();
}

engine::Touch* touchAt(float x, float y) {
    static engine::Touch* t = [] {
        auto* touch = new engine::Touch();
        return touch;
    }();
    // Screen pixels: y down.
    t->setTouchInfo(0, x, 1280.f - y);
    return t;
}

void BM_touch_moved_step(benchmark::State& state) {
    GameLayer* layer = setUp();
    layer->onTouchBegan(touchAt(360, 280), nullptr);
    std::vector<double> us;
    int step = 0;
    for (auto _ : state) {
        // Wander over the board in whole and half cells.
        const float x = 160.f + static_cast<float>((step * 37) % 400);
        const float y = 250.f + static_cast<float>((step * 53) % 300);
        ++step;
        const auto t0 = std::chrono::steady_clock::now();
        layer->onTouchMoved(touchAt(x, y), nullptr);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    layer->onTouchCancelled(touchAt(0, 0), nullptr);
    engine::Director::getInstance()->mainLoop(0.2f);
    report(state, us);
}
BENCHMARK(BM_touch_moved_step)->Iterations(2000);

void BM_lift(benchmark::State& state) {
    GameLayer* layer = setUp();
    std::vector<double> us;
    for (auto _ : state) {
        layer->touchedModeIndex = 1;
        const auto t0 = std::chrono::steady_clock::now();
        layer->initTouchBegan(1);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        layer->blockMap.hideOneFullTips();
    }
    report(state, us);
}
BENCHMARK(BM_lift)->Iterations(2000);

}  // namespace
