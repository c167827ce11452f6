// The action registry over the sample pack's "gameaction.bin":
// - BM_RunPopUpEnter: runActionByNode of the popup entrance (id 0: initial
//   state, then a spawn of an eased scale and a fade) on a fresh node, with
//   the prototype already built. Reports the time per call (goal: at most 2 us).
// - BM_BuildEveryPrototype: the action of every id of the pack built from
//   its tree once (and dropped). Reports the time for the whole pack (goal: at most
//   100 us).

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"

namespace {

constexpr int kPopUpEnter = 0;
constexpr int kBatch = 256;

std::string samplePack() {
    std::ifstream in(std::string(BENCH_ASSET_PACK_DIR) + "/gameaction.bin", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool load(kx::VantaActionDataManager& data, const std::string& bytes) {
    kx::InputStream s(bytes.data(), bytes.size());
    return data.init(s) && !data.getControlActions().empty();
}

void BM_RunPopUpEnter(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    const std::string bytes = samplePack();
    kx::VantaActionDataManager data;
    kx::VantaActionCreater creater;
    if (!load(data, bytes)) return state.SkipWithError("no sample pack gameaction.bin");
    creater.init(data);
    if (!data.getGameActionBy(kPopUpEnter)) return state.SkipWithError("the popup entrance gives no action");
    engine::AutoreleasePool::getInstance()->clear();

    std::vector<engine::Node*> nodes(kBatch);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto*& n : nodes) {
            n = engine::Node::create();
            n->retain();
        }
        state.ResumeTiming();
        for (auto* n : nodes) data.runActionByNode(n, kPopUpEnter, 100);
        state.PauseTiming();
        benchmark::DoNotOptimize(nodes.back()->getNumberOfRunningActions());
        for (auto* n : nodes) {
            n->stopAllActions();
            n->release();
        }
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBatch,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BuildEveryPrototype(benchmark::State& state) {
    engine::Director::getInstance()->reset();
    const std::string bytes = samplePack();
    kx::VantaActionDataManager data;
    kx::VantaActionCreater creater;
    if (!load(data, bytes)) return state.SkipWithError("no sample pack gameaction.bin");
    creater.init(data);
    const auto& ids = data.getControlActions();
    for (auto _ : state) {
        for (const auto& id : ids) benchmark::DoNotOptimize(data.createGameActionBy(id.action));
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.counters["ids"] = static_cast<double>(ids.size());
    state.counters["per_pack"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_RunPopUpEnter);
BENCHMARK(BM_BuildEveryPrototype);
