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
#include "bench/support/PackBench.h"
#include "tests/board/LiteralChecks.h"
#include "tests/support/BoardLayer.h"

namespace {

// A board layer with three tray places side by side, 200 apart, and the first one marked as
// touched.
struct Layer : testsupport::BoardLayer {
    explicit Layer(engine::Node* root)
        : BoardLayer(root, {engine::Vec2(160, 150), engine::Vec2(360, 150), engine::Vec2(560, 150)}) {
        touchedIndex = 0;
    }
};

// Empty until layer() has run for the first time; a benchmark must call that before it indexes
// this list or divides by its size.
std::vector<int> g_types;

// Builds the director's scene, the type list and the layer on first use, then returns the same
// layer to every benchmark. Tray pieces and the touched index thus carry over from one benchmark
// to the next, and each sets up what it needs.
Layer& layer() {
    static std::unique_ptr<Layer> l;
    if (l) return *l;
    engine::Scene* scene = packbench::setUpDirector();
    g_types = packbench::packTypes();
    l = std::make_unique<Layer>(scene);
    return *l;
}

void playTo(Layer& l, int fill, unsigned seed) { packbench::playTo(l.board, l.check, g_types, fill, seed); }

// Each iteration takes 200 samples, ten fills by twenty seeds. Playing the board to its fill
// happens outside the clock readings but inside the benchmark's own loop, so the counters give the
// cost of a call and the library's time column does not.
template <class F>
void timeCalls(benchmark::State& state, F call) {
    Layer& l = layer();
    std::vector<double> ns;
    for (auto _ : state) {
        for (int fill = 0; fill <= 90; fill += 10)
            for (unsigned seed = 1; seed <= 20; ++seed) {
                // The factor 97 is larger than the highest fill, 90, so no two pairs share a seed:
                // seed 2 at fill 30 gives 224. The masks and the literal version meet the same
                // seeds.
                playTo(l, fill, seed * 97 + static_cast<unsigned>(fill));
                const auto t0 = std::chrono::steady_clock::now();
                call(l);
                ns.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
            }
    }
    std::sort(ns.begin(), ns.end());
    // Indexes into the sorted samples: 20 iterations give 4000, with the median at 2000 and the
    // 99th percentile at 3960. At least one iteration must have run.
    state.counters["median_ns"] = ns[ns.size() / 2];
    state.counters["p99_ns"] = ns[ns.size() * 99 / 100];
    state.counters["worst_ns"] = ns.back();
}

void dragMove(Layer& l) {
    benchmark::DoNotOptimize(l.touchedCell = l.check.getCurrentTouchCanDownXY());
    // A negative x means that no cell was found; a fixed cell takes its place so that the line
    // check is still timed.
    if (l.touchedCell.x < 0) l.touchedCell = engine::Vec2(4, 4);
    MapCheck::CheckResult r = l.check.checkCurrentTouchFull();
    benchmark::DoNotOptimize(r);
}

// Prepares the touched piece once, before any timing. The quarter turn is given both to the blocks
// node and to the rotate mode, so the two agree on the angle.
void liftTurnedPiece(Layer& l) {
    ObjMode* p = l.tray.setMode(0, 10, false, 2);
    p->setScale(0.8f);
    p->getBlocksNode()->setRotation(90);
    l.rotate.on();
    l.rotate.rotateMode(p, 0, 90, false);
    p->setPosition(350, 600);
    l.touchedIndex = 0;
}

void BM_drag_move_masks(benchmark::State& state) {
    liftTurnedPiece(layer());
    timeCalls(state, dragMove);
}
BENCHMARK(BM_drag_move_masks)->Iterations(20);

void BM_tray_fit_masks(benchmark::State& state) {
    Layer& l = layer();
    // Chooses list positions 3, 10 and 17, wrapped to the size of the list; the literal version
    // repeats the formula to test the same pieces.
    for (int i = 0; i < 3; ++i) l.tray.setMode(i, g_types[static_cast<size_t>(i * 7 + 3) % g_types.size()], false, 1);
    // One sample covers twelve questions, three pieces at four angles each.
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
        // The scan returns a list of placements, and a list that is not empty answers the same
        // question as isObjModeCanDown.
        for (int i = 0; i < 3; ++i)
            for (int a = 0; a < 360; a += 90) benchmark::DoNotOptimize(!slow.scan(l.tray.at(i)->getModeType(), a).empty());
    });
}
BENCHMARK(BM_tray_fit_literal)->Iterations(5);

void BM_pool_split_masks(benchmark::State& state) {
    // A sample is one pass over the whole type list, not a single query.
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
    // The map and the list of other types are built inside the timed call; the literal version
    // does the same, so the ratio includes this cost on both sides.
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
// A single iteration leaves 200 samples, so the 99th percentile, index 198, is simply the second
// slowest call.
BENCHMARK(BM_after_drop_literal)->Iterations(1);

}  // namespace
