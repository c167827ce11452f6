// Dealing a tray: createModeVec_softMode with the layer's split of the pool by
// MapCheck::isModeTypeCanDown (t, 0), over boards from seeded self-play at
// fills of 0 to 90 %, with the sample pack's pools (natural pressure, and
// forced pressure: every deal tries a hard combination at level 1 or 2), a
// 26-type pool, and pools whose every set is rejected. Per deal: median, 99th
// percentile and worst, in us. softHard alone is measured with the checker's
// masks and with the literal cell-by-cell counts of tests/board/LiteralChecks.h.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "board/BlockMap.h"
#include "board/BoardContext.h"
#include "board/MapCheck.h"
#include "board/ModeManager.h"
#include "board/ModeRotate.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "bench/support/PackBench.h"
#include "tests/board/LiteralChecks.h"
#include "tests/support/BoardLayer.h"

namespace {

// Joins a piece generator to the board layer, whose board and check members the measurements use.
// The generator is handed this object's address, which stays valid because layer() keeps the one
// instance on the heap and gives out references.
struct Layer : testsupport::BoardLayer {
    explicit Layer(engine::Node* root)
        : BoardLayer(root, {engine::Vec2(160, 150), engine::Vec2(360, 150), engine::Vec2(560, 150)}) {
        ai.setGameLayer(this);
    }
    ProduceModeAI ai;
};

// Empty until the first call of layer() fills it, so a benchmark has to call layer() before it
// reads this list or plays a board from it.
std::vector<int> g_all;

// Builds the layer on the first call and returns the same one afterwards, so the benchmarks share
// its board and generator. The callers fetch it before their timing loops, which keeps the loading
// of the tables out of the figures.
Layer& layer() {
    static std::unique_ptr<Layer> l;
    if (l) return *l;
    engine::Scene* scene = packbench::setUpDirector();
    kx::EditorDataManager::getInstance()->initGameDataWithFile("gamedata.bin");
    kx::SingletonT<orvel::RunDataManager>::getInstance()->initDatas();
    g_all = packbench::packTypes();
    l = std::make_unique<Layer>(scene);
    return *l;
}

void playTo(Layer& l, int fill, unsigned seed) { packbench::playTo(l.board, l.check, g_all, fill, seed); }

// Sorts the samples in place and picks by rank: 300 samples give index 150 for the median, 297 for
// the 99th percentile and 299 for the worst. With 100 samples or fewer the percentile's index is
// the last one, so it equals the worst. An empty list sets no counters.
void report(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["worst_us"] = us.back();
}

// Forced writes 100 into the generator's pressure before each deal and alternates two scores;
// Natural does not write the pressure and lets the score follow the fill.
enum class Pressure { Natural, Forced };

void deals(benchmark::State& state, Pressure pressure, bool allTypes, int mode) {
    Layer& l = layer();
    uiData::CurrentGameMode = mode;
    std::vector<double> us;
    for (auto _ : state) {
        // Ten fills by ten seeds make 100 deals per iteration, so three iterations give 300
        // samples.
        for (int fill = 0; fill <= 90; fill += 10)
            for (unsigned seed = 1; seed <= 10; ++seed) {
                // The sum differs for each pair of fill and seed, from 31 (seed 1, fill 0) to 400
                // (seed 10, fill 90), so no two boards of an iteration share a self-play seed.
                playTo(l, fill, seed * 31 + static_cast<unsigned>(fill));
                // Both callbacks draw from this one engine, and their shared ownership keeps it
                // alive after this pass ends. Seeding it anew per deal makes the draws independent
                // of how many the previous deal used.
                auto source = std::make_shared<std::minstd_rand>(seed);
                l.ai.setRandomSource({[source] { return static_cast<int>((*source)() & 0x7fffffff); },
                                      [source] { return static_cast<uint32_t>((*source)()); }});
                if (pressure == Pressure::Forced) l.ai.pressure = 100.f;
                const int score = pressure == Pressure::Forced ? (seed % 2 ? 3000 : 9000) : fill * 100;
                // The clock starts after the self-play and the seeding, so a sample holds the
                // split of the pool and the deal itself.
                const auto t0 = std::chrono::steady_clock::now();
                std::vector<int> fits, nowhere;
                for (int t : allTypes ? g_all : l.ai.getBaseModuleBlockIds())
                    (l.check.isModeTypeCanDown(t, 0) ? fits : nowhere).push_back(t);
                benchmark::DoNotOptimize(l.ai.createModeVec_softMode(score, l.board.getEmptyCount(), fits, nowhere));
                us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            }
    }
    // The mode is a global that softHardAlone does not set, so it goes back to 0 after the run
    // with mode 2.
    uiData::CurrentGameMode = 0;
    report(state, us);
}

void BM_deal_pack_pools_natural(benchmark::State& s) { deals(s, Pressure::Natural, false, 0); }
void BM_deal_pack_pools_forced(benchmark::State& s) { deals(s, Pressure::Forced, false, 0); }
void BM_deal_26_types_forced(benchmark::State& s) { deals(s, Pressure::Forced, true, 0); }
void BM_deal_every_set_rejected(benchmark::State& s) { deals(s, Pressure::Natural, false, 2); }
// The count is fixed because the benchmark's own time also covers the self-play; the counters set
// by report() hold the cost of the deals.
BENCHMARK(BM_deal_pack_pools_natural)->Iterations(3);
BENCHMARK(BM_deal_pack_pools_forced)->Iterations(3);
BENCHMARK(BM_deal_26_types_forced)->Iterations(2);
BENCHMARK(BM_deal_every_set_rejected)->Iterations(2);

// softHard's simulation with the masks, and the same counts cell by cell.
void softHardAlone(benchmark::State& state, bool literalCounts) {
    Layer& l = layer();
    literal::LiteralChecks slow(l.board);
    std::vector<double> us;
    for (auto _ : state) {
        // Fifty boards per iteration: the masks' two iterations give 100 samples and the literal
        // counts' single one gives 50.
        for (int fill = 0; fill <= 90; fill += 10)
            for (unsigned seed = 1; seed <= 5; ++seed) {
                playTo(l, fill, seed * 131 + static_cast<unsigned>(fill));
                // Unlike in deals(), the fitting types are gathered before the clock starts, so
                // both variants are timed on a ready list.
                std::vector<int> fits;
                for (int t : g_all)
                    if (l.check.isModeTypeCanDown(t, 0)) fits.push_back(t);
                const auto t0 = std::chrono::steady_clock::now();
                if (literalCounts) {
                    ProduceModeAI::SoftHardData data;
                    for (size_t i = 0; i < fits.size(); ++i) {
                        // Each candidate is counted against the rest of the list. The erase goes
                        // by position, so just the candidate's own entry drops out, and the copy
                        // is part of the measured time.
                        std::vector<int> others = fits;
                        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
                        std::map<int, std::pair<int, int>> counts;
                        slow.counts(l.check, fits[i], others, counts, 0);
                        data.readMapCheckResult(fits[i], counts, 1.2f);
                    }
                    benchmark::DoNotOptimize(data);
                } else {
                    benchmark::DoNotOptimize(l.ai.softHard(1, fits));
                }
                us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            }
    }
    report(state, us);
}
void BM_softHard_masks(benchmark::State& s) { softHardAlone(s, false); }
void BM_softHard_literal(benchmark::State& s) { softHardAlone(s, true); }
BENCHMARK(BM_softHard_masks)->Iterations(2);
BENCHMARK(BM_softHard_literal)->Iterations(1);

}  // namespace
