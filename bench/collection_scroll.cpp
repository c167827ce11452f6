// The trophy collection over 120 months on the sample pack, its list
// scrolled steadily from the top to the bottom, one frame per step (the
// pooled rows rebound as they come into view): the time per frame, and the
// live nodes of the scene at the end, which must not grow with the distance
// scrolled (goal: under 1 ms per frame).

#include <benchmark/benchmark.h>

#include <functional>

#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/RuntimeConfigManager.h"
#include "screens/UIFormCollect.h"

namespace {

constexpr int kMonths = 120;
constexpr float kFrame = 1.f / 60.f;

int countNodes(engine::Node* node) {
    int n = 1;
    for (engine::Node* child : node->getChildren()) n += countNodes(child);
    return n;
}

// The pack's forms, actions and form classes on a scene with the form
// system's layers, and the collection open over 120 months.
kx::UIListView* openCollection() {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);
    engine::FileUtils::getInstance()->setAssetProvider(
        std::make_shared<engine::DirectoryAssetProvider>(BENCH_ASSET_PACK_DIR));
    kx::SingletonT<kx::GlobleConfig>::getInstance()->designSize = engine::Size(720, 1280);
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUIDataWithFile("UI/uiform.bin");
    ui->initUIControlDataWithFile("UI/uicontrol.bin");
    kx::SingletonT<kx::VantaActionDataManager>::getInstance()->initWithFile("gameaction.bin");
    kx::SingletonT<kx::VantaActionCreater>::getInstance()->init();
    kx::SingletonT<orvel::RuntimeConfigManager>::getInstance()->registerUI();
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    ui->initUISystem(scene);
    d->mainLoop(kFrame);

    auto& finished = ChallengeGameMode::UserData.finishData;
    finished.clear();
    for (int m = 0; m < kMonths; ++m)
        for (int day = 1; day <= 1 + (m * 7) % 30; ++day) finished[126 - m / 12][11 - m % 12][day] = 1;
    auto* collect = dynamic_cast<UIFormCollect*>(ui->popUpFormByName("collect", false));
    if (!collect) return nullptr;
    collect->initUI(false);
    for (int i = 0; i < 60; ++i) d->mainLoop(kFrame);
    return dynamic_cast<kx::UIListView*>(collect->findChildByName("collect", "tb1"));
}

void BM_CollectionScroll(benchmark::State& state) {
    kx::UIListView* list = openCollection();
    if (!list) {
        state.SkipWithError("the collection could not be opened");
        return;
    }
    engine::Director* d = engine::Director::getInstance();
    engine::Node* container = list->getInnerContainer();
    const float top = container->getPositionY();
    // Steadily down by 20 units a frame (about 7 rows a second), and over
    // again from the top when the end is reached.
    const float end = top + container->getContentSize().height - list->getContentSize().height;
    float y = top;
    int frames = 0;
    const int nodesAtStart = countNodes(d->getRunningScene());
    for (auto _ : state) {
        y += 20.f;
        if (y > end) y = top;
        container->setPositionY(y);
        d->mainLoop(kFrame);
        ++frames;
    }
    state.counters["frames"] = frames;
    state.counters["live_nodes_start"] = nodesAtStart;
    state.counters["live_nodes_end"] = countNodes(d->getRunningScene());
    state.counters["rows_scrolled"] = frames * 20.f / 140.f;
}
BENCHMARK(BM_CollectionScroll)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
