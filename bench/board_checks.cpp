// The checker's calls on boards from seeded random play at fills of 0 to 90 %,
// timed one call at a time (median, 99th percentile and worst, in ns), for
// the mask-based MapCheck and for the literal cell-by-cell version of the
// tests (tests/board/LiteralChecks.h); each literal benchmark reports its
// ratio to the masks.
//   drag_move   snapping a lifted, half-scaled, turned piece and the line check
//   tray_fit    three pieces at four angles (the grey and game-over tests)
//   pool_split  26 types at angle 0 (the generator's base pool)
//   after_drop  one type's placements against 25 others (the generator's loop)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/MapCheck.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"
#include "tests/board/LiteralChecks.h"

namespace {

struct Layer : BoardContext {
    BlockMap board;
    ModeManager tray;
    ModeRotate rotate;
    MapCheck check;
    int touched = 0;
    engine::Vec2 cell;
    BlockMap* getBlockMap() override { return &board; }
    ModeManager* getModeManager() override { return &tray; }
    ModeRotate* getModeRotate() override { return &rotate; }
    MapCheck* getMapCheck() override { return &check; }
    BaseGameMode* getGameMode() override { return nullptr; }
    int getTouchedModeIndex() const override { return touched; }
    engine::Vec2 getTouchedCell() const override { return cell; }
};

std::vector<int> g_types;

Layer& layer() {
    static std::unique_ptr<Layer> l;
    if (l) return *l;
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);
    engine::FileUtils::getInstance()->setAssetProvider(std::make_shared<engine::DirectoryAssetProvider>(BENCH_ASSET_PACK_DIR));
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/imgs.plist");
    kx::SingletonT<uiData>::getInstance()->loadJewelsData();
    for (const auto& [t, cells] : kx::SingletonT<uiData>::getInstance()->shapes) g_types.push_back(t);
    uiData::engineRow = uiData::engineCol = 10;
    uiData::engineModeCount = 3;
    uiData::engineSpaceW = uiData::engineSpaceH = 64;
    uiData::engineStarX = 72;
    uiData::engineStarY = 940;
    uiData::engineEndX = 72 + 9 * 64;
    uiData::engineEndY = 940 - 9 * 64;
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.f / 60.f);
    l = std::make_unique<Layer>();
    l->board.setNodeRoot(scene);
    l->board.init();
    l->tray.setNodeRoot(scene);
    l->tray.init({engine::Vec2(160, 150), engine::Vec2(360, 150), engine::Vec2(560, 150)});
    l->rotate.init(l.get());
    l->check.init(l.get());
    return *l;
}

// Random play until about `fill` of the board is occupied.
void playTo(Layer& l, int fillPercent, unsigned seed) {
    std::srand(seed);
    l.board.setAllId(0, true);
    for (int tries = 0; tries < 400 && 100 - l.board.getEmptyCount() < fillPercent; ++tries) {
        const int type = g_types[static_cast<size_t>(std::rand()) % g_types.size()];
        const auto spots = l.check.getModeTypeCanDownXY(type, true, 0);
        if (spots.empty()) continue;
        const engine::Vec2 at = spots[static_cast<size_t>(std::rand()) % spots.size()];
        for (const RowColData& c : ObjMode::GetRowColDatas(type))
            l.board.at(static_cast<int>(at.x) + c.col, static_cast<int>(at.y) + c.row)->justSetId(2 * (1 + std::rand() % 6) + 1);
        MapCheck::CheckResult r = l.check.checkFull();
        for (const auto& [x, y] : r.cellsToClear) l.board.at(x, y)->justDie();
    }
}

template <class F>
void timeCalls(benchmark::State& state, F call) {
    Layer& l = layer();
    std::vector<double> ns;
    for (auto _ : state) {
        for (int fill = 0; fill <= 90; fill += 10)
            for (unsigned seed = 1; seed <= 20; ++seed) {
                playTo(l, fill, seed * 97 + static_cast<unsigned>(fill));
                const auto t0 = std::chrono::steady_clock::now();
                call(l);
                ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
            }
    }
    std::sort(ns.begin(), ns.end());
    state.counters["median_ns"] = ns[ns.size() / 2];
    state.counters["p99_ns"] = ns[ns.size() * 99 / 100];
    state.counters["worst_ns"] = ns.back();
}

void dragMove(Layer& l) {
    benchmark::DoNotOptimize(l.cell = l.check.getCurrentTouchCanDownXY());
    if (l.cell.x < 0) l.cell = engine::Vec2(4, 4);
    MapCheck::CheckResult r = l.check.checkCurrentTouchFull();
    benchmark::DoNotOptimize(r);
}

void liftTurnedPiece(Layer& l) {
    ObjMode* p = l.tray.setMode(0, 10, false, 2);
    p->setScale(0.8f);
    p->getBlocksNode()->setRotation(90);
    l.rotate.on();
    l.rotate.rotateMode(p, 0, 90, false);
    p->setPosition(350, 600);
    l.touched = 0;
}

void BM_drag_move_masks(benchmark::State& state) {
    liftTurnedPiece(layer());
    timeCalls(state, dragMove);
}
BENCHMARK(BM_drag_move_masks)->Iterations(20);

void BM_tray_fit_masks(benchmark::State& state) {
    Layer& l = layer();
    for (int i = 0; i < 3; ++i) l.tray.setMode(i, g_types[static_cast<size_t>(i * 7 + 3) % g_types.size()], false, 1);
    timeCalls(state, [](Layer& l) {
        for (int i = 0; i < 3; ++i)
            for (int a = 0; a < 360; a += 90) benchmark::DoNotOptimize(l.check.isObjModeCanDown(l.tray.at(i), a));
    });
}
BENCHMARK(BM_tray_fit_masks)->Iterations(20);

void BM_tray_fit_literal(benchmark::State& state) {
    Layer& l = layer();
    literal::LiteralChecks slow(l.board);
    for (int i = 0; i < 3; ++i) l.tray.setMode(i, g_types[static_cast<size_t>(i * 7 + 3) % g_types.size()], false, 1);
    timeCalls(state, [&slow](Layer& l) {
        for (int i = 0; i < 3; ++i)
            for (int a = 0; a < 360; a += 90) benchmark::DoNotOptimize(!slow.scan(l.tray.at(i)->getModeType(), a).empty());
    });
}
BENCHMARK(BM_tray_fit_literal)->Iterations(5);

void BM_pool_split_masks(benchmark::State& state) {
    timeCalls(state, [](Layer& l) {
        for (int t : g_types) benchmark::DoNotOptimize(l.check.isModeTypeCanDown(t, 0));
    });
}
BENCHMARK(BM_pool_split_masks)->Iterations(20);

void BM_pool_split_literal(benchmark::State& state) {
    literal::LiteralChecks slow(layer().board);
    timeCalls(state, [&slow](Layer&) {
        for (int t : g_types) benchmark::DoNotOptimize(!slow.scan(t, 0).empty());
    });
}
BENCHMARK(BM_pool_split_literal)->Iterations(5);

void BM_after_drop_masks(benchmark::State& state) {
    timeCalls(state, [](Layer& l) {
        std::map<int, std::pair<int, int>> counts;
        std::vector<int> others(g_types.begin() + 1, g_types.end());
        l.check.getModeTypeDownAfterCantDownModeTypes(g_types[0] + 5, others, counts, 0);
        benchmark::DoNotOptimize(counts);
    });
}
BENCHMARK(BM_after_drop_masks)->Iterations(5);

void BM_after_drop_literal(benchmark::State& state) {
    literal::LiteralChecks slow(layer().board);
    timeCalls(state, [&slow](Layer& l) {
        std::map<int, std::pair<int, int>> counts;
        std::vector<int> others(g_types.begin() + 1, g_types.end());
        slow.counts(l.check, g_types[0] + 5, others, counts, 0);
        benchmark::DoNotOptimize(counts);
    });
}
BENCHMARK(BM_after_drop_literal)->Iterations(1);

}  // namespace
